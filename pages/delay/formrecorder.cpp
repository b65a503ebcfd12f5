#include "formrecorder.h"

#include "commands.h"
#include "conversions.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/formbuild.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QCoreApplication>
#include <QFont>
#include <QSignalBlocker>
#include <QSlider>

namespace
{
constexpr int LEVEL_MAX = 73; // +6.0 dB

// One level of the recorder: its device index, slider and spin box names.
struct LevelSpec {
    int index;
    const char* slider;
    const char* spin;
};
constexpr LevelSpec LEVELS[FormRecorder::LEVEL_COUNT] = {
    {RECORDER_PARAM_MUSIC, "Mus_Recorder_Slider_L", "Mus_Recorder_spinBox_L"},
    {RECORDER_PARAM_DIRECT, "Dir_Recorder_Slider_L", "Dir_Recorder_spinBox_L"},
    {RECORDER_PARAM_EFFECT, "Eff_Recorder_Slider_L", "Eff_Recorder_spinBox_L"},
    {RECORDER_PARAM_MUSIC + PARAM_PAIR_STRIDE, "Mus_Recorder_Slider_R", "Mus_Recorder_spinBox_R"},
    {RECORDER_PARAM_DIRECT + PARAM_PAIR_STRIDE, "Dir_Recorder_Slider_R", "Dir_Recorder_spinBox_R"},
    {RECORDER_PARAM_EFFECT + PARAM_PAIR_STRIDE, "Eff_Recorder_Slider_R", "Eff_Recorder_spinBox_R"},
};
// Rows of a panel: music, direct sound, effect.
constexpr int SLIDER_Y[3] = {76, 125, 174};
constexpr int SPIN_Y[3] = {79, 130, 176};
// Wide enough for "-10.0dB" in the installed fonts (the designed 69 pixels cut it).
constexpr int SPIN_WIDTH = 80;

QString tr(const char* text)
{
    return QCoreApplication::translate("FormRecorder", text);
}

QFont fontOf(std::initializer_list<QString> families, int points)
{
    QFont f;
    f.setFamilies(QStringList(families));
    f.setPointSize(points);
    return f;
}

QLabel* pageLabel(QWidget* parent, const char* name, int x, int y, int w, int h, int points, const char* text)
{
    QLabel* l = makeLabel(parent, QString::fromLatin1(name), x, y, w, h);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    l->setText(tr(text));
    return l;
}

// The "-3dB" and "+" marks of a panel.
void makeMarks(QWidget* panel, QLabel*& minus, const char* minusName, QLabel*& plus, const char* plusName)
{
    minus = makeLabel(panel, QString::fromLatin1(minusName), 567, 78, 35, 24);
    minus->setFont(
        fontOf({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")}, 12));
    minus->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    minus->setText(tr("-3dB"));
    plus = makeLabel(panel, QString::fromLatin1(plusName), 506, 131, 18, 20);
    plus->setFont(fontOf({QStringLiteral("华文琥珀"), QStringLiteral("Noto Sans CJK SC")}, 20));
    plus->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    plus->setText(tr("+"));
}
} // namespace

void Ui::FormRecorder::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormRecorder"));
    page->resize(910, 554);
    page->setWindowTitle(tr("Form"));

    LRecorderwidget = makeWidget<QWidget>(page, QStringLiteral("LRecorderwidget"), 125, 30, 687, 208);
    RRecorderwidget = makeWidget<QWidget>(page, QStringLiteral("RRecorderwidget"), 125, 270, 687, 208);
    for (int i = 0; i < ::FormRecorder::LEVEL_COUNT; ++i) {
        QWidget* panel = i < 3 ? LRecorderwidget : RRecorderwidget;
        const int row = i % 3;
        QSlider* s =
            makeWidget<QSlider>(panel, QString::fromLatin1(LEVELS[i].slider), 70, SLIDER_Y[row], 315, 28);
        s->setOrientation(Qt::Horizontal);
        s->setRange(0, LEVEL_MAX);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setFocusPolicy(Qt::WheelFocus);
        sliders[std::size_t(i)] = s;
        auto* b = makeWidget<QDoubleSpinBoxCliced>(panel, QString::fromLatin1(LEVELS[i].spin), 390,
                                                   SPIN_Y[row], SPIN_WIDTH, 23);
        QFont f = b->font();
        f.setPointSize(10);
        b->setFont(f);
        b->setDecimals(1);
        b->setRange(-30.5, 6.0);
        b->setSingleStep(0.5);
        b->setValue(-30.5);
        b->setSpecialValueText(tr("静音"));
        b->setSuffix(tr("dB"));
        spins[std::size_t(i)] = b;
        if (i == 2)
            makeMarks(LRecorderwidget, label_13, "label_13", label_16, "label_16");
    }
    makeMarks(RRecorderwidget, label_14, "label_14", label_15, "label_15");

    pageLabel(page, "label_7", 10, 20, 71, 50, 38, "左");
    pageLabel(page, "label_8", 10, 255, 51, 50, 38, "右");
    pageLabel(page, "label_9", 830, 60, 56, 25, 11, "录音左");
    pageLabel(page, "label_10", 830, 160, 56, 25, 11, "辅助左");
    pageLabel(page, "label_11", 830, 303, 56, 25, 11, "录音右");
    pageLabel(page, "label_12", 830, 396, 56, 25, 11, "辅助右");
    pageLabel(page, "label_6", 80, 446, 41, 25, 11, "效果");
    pageLabel(page, "label_5", 40, 396, 80, 25, 11, "话筒直达声");
    pageLabel(page, "label_4", 80, 350, 41, 25, 11, "音乐");
    pageLabel(page, "label_3", 80, 206, 41, 25, 11, "效果");
    pageLabel(page, "label_2", 40, 158, 80, 25, 11, "话筒直达声");
    pageLabel(page, "label", 80, 107, 41, 25, 11, "音乐");
    THR_record = makeCover(page, QStringLiteral("THR_record"), QRect(140, 10, 681, 481));
}

FormRecorder::FormRecorder(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormRecorder)
{
    ui->setupUi(this);
    using F = FormRecorder;
    using SliderSlot = void (F::*)(int);
    using SpinSlot = void (F::*)(double);
    const SliderSlot sliderSlots[LEVEL_COUNT] = {
        &F::on_Mus_Recorder_Slider_L_valueChanged, &F::on_Dir_Recorder_Slider_L_valueChanged,
        &F::on_Eff_Recorder_Slider_L_valueChanged, &F::on_Mus_Recorder_Slider_R_valueChanged,
        &F::on_Dir_Recorder_Slider_R_valueChanged, &F::on_Eff_Recorder_Slider_R_valueChanged,
    };
    const SpinSlot spinSlots[LEVEL_COUNT] = {
        &F::on_Mus_Recorder_spinBox_L_valueChanged, &F::on_Dir_Recorder_spinBox_L_valueChanged,
        &F::on_Eff_Recorder_spinBox_L_valueChanged, &F::on_Mus_Recorder_spinBox_R_valueChanged,
        &F::on_Dir_Recorder_spinBox_R_valueChanged, &F::on_Eff_Recorder_spinBox_R_valueChanged,
    };
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        connect(ui->sliders[std::size_t(i)], &QSlider::valueChanged, this, sliderSlots[i]);
        connect(ui->spins[std::size_t(i)], &QDoubleSpinBox::valueChanged, this, spinSlots[i]);
    }
    ui->THR_record->hide();
    showLevels();
}

FormRecorder::~FormRecorder()
{
    delete ui;
    ui = nullptr;
}

void FormRecorder::showLevels()
{
    // What the page shows itself is no edit, whichever control has the focus.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(ui->sliders[0]), QSignalBlocker(ui->sliders[1]), QSignalBlocker(ui->sliders[2]),
        QSignalBlocker(ui->sliders[3]), QSignalBlocker(ui->sliders[4]), QSignalBlocker(ui->sliders[5]),
        QSignalBlocker(ui->spins[0]),   QSignalBlocker(ui->spins[1]),   QSignalBlocker(ui->spins[2]),
        QSignalBlocker(ui->spins[3]),   QSignalBlocker(ui->spins[4]),   QSignalBlocker(ui->spins[5]),
    };
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const int code = levels[std::size_t(i)].value;
        setValueIfChanged(ui->sliders[std::size_t(i)], code);
        setValueIfChanged(ui->spins[std::size_t(i)], double(GainHalfDb::toDb(code)));
    }
}

void FormRecorder::sliderEdited(int level, int value)
{
    PendingByte& p = levels[std::size_t(level)];
    p.recordUnbounded(uint8_t(value));
    ui->spins[std::size_t(level)]->setValue(double(GainHalfDb::toDb(p.value)));
}

void FormRecorder::spinEdited(int level, double value)
{
    PendingByte& p = levels[std::size_t(level)];
    p.recordUnbounded(uint8_t(GainHalfDb::fromDb(value) & 0xFF));
    ui->sliders[std::size_t(level)]->setValue(p.value);
}

// Each slot acts only while its own control has the focus, so putting the value into
// the twin control counts no second edit.
void FormRecorder::on_Mus_Recorder_Slider_L_valueChanged(int value)
{
    if (focusGuard(ui->sliders[0]))
        sliderEdited(0, value);
}
void FormRecorder::on_Dir_Recorder_Slider_L_valueChanged(int value)
{
    if (focusGuard(ui->sliders[1]))
        sliderEdited(1, value);
}
void FormRecorder::on_Eff_Recorder_Slider_L_valueChanged(int value)
{
    if (focusGuard(ui->sliders[2]))
        sliderEdited(2, value);
}
void FormRecorder::on_Mus_Recorder_Slider_R_valueChanged(int value)
{
    if (focusGuard(ui->sliders[3]))
        sliderEdited(3, value);
}
void FormRecorder::on_Dir_Recorder_Slider_R_valueChanged(int value)
{
    if (focusGuard(ui->sliders[4]))
        sliderEdited(4, value);
}
void FormRecorder::on_Eff_Recorder_Slider_R_valueChanged(int value)
{
    if (focusGuard(ui->sliders[5]))
        sliderEdited(5, value);
}
void FormRecorder::on_Mus_Recorder_spinBox_L_valueChanged(double value)
{
    if (focusGuard(ui->spins[0]))
        spinEdited(0, value);
}
void FormRecorder::on_Dir_Recorder_spinBox_L_valueChanged(double value)
{
    if (focusGuard(ui->spins[1]))
        spinEdited(1, value);
}
void FormRecorder::on_Eff_Recorder_spinBox_L_valueChanged(double value)
{
    if (focusGuard(ui->spins[2]))
        spinEdited(2, value);
}
void FormRecorder::on_Mus_Recorder_spinBox_R_valueChanged(double value)
{
    if (focusGuard(ui->spins[3]))
        spinEdited(3, value);
}
void FormRecorder::on_Dir_Recorder_spinBox_R_valueChanged(double value)
{
    if (focusGuard(ui->spins[4]))
        spinEdited(4, value);
}
void FormRecorder::on_Eff_Recorder_spinBox_R_valueChanged(double value)
{
    if (focusGuard(ui->spins[5]))
        spinEdited(5, value);
}

void FormRecorder::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO:
        applyCovers({{ui->THR_record, LOCK_RECORD_PARAMS}}, device->getDeviceInfo());
        break;
    case NOTIFY_PROGRAM_LOADED:
        // The values only: an edit still pending goes out with the loaded code.
        for (int i = 0; i < LEVEL_COUNT; ++i)
            levels[std::size_t(i)].value = g_currentProgram.get(ProgramImage::recorderLevels + i);
        showLevels();
        break;
    default:
        break;
    }
}

void FormRecorder::onTimeOut()
{
    sendPendingLevels();
}

void FormRecorder::sendPendingLevels()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        stepSendWhilePending(levels[std::size_t(i)],
                             [&](uint8_t v) { device->sendRecorderParam(LEVELS[i].index, v); });
}

#include "formsubparams.h"

#include "commands.h"
#include "compressor.h"
#include "compressorcur.h"
#include "conversions.h"
#include "globaltexts.h"
#include "programimage.h"
#include "shared/leveledit.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "ui_FormSubParams.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace
{

const QString MODE_UP = QStringLiteral("image: url(:/n4/N4/sub_pop.png);");
const QString MODE_DOWN = QStringLiteral("image: url(:/n4/N4/sub_down.png);");

// Byte offsets within a 13-byte copy of the subwoofer group.
constexpr int AT_GAIN = 0;
constexpr int AT_MUSIC = 1;
constexpr int AT_DIRECT = 2;
constexpr int AT_PHASE = 12;

constexpr int copyBase(int variant)
{
    return variant == FormSubParams::MODE_DANCE ? ProgramImage::subDance : ProgramImage::subSing;
}

} // namespace

namespace
{
// The rows of the page's binding: a slider and its twin, then the two pairs of buttons that
// act on every click: the phase ("0", "180") and the compressor switch (off, on).
enum SubRowId {
    OutputGainRow,
    DirectMixRow,
    MusicMixRow,
    ThresholdRow,
    RatioRow,
    DelayRow,
    PhaseRow,
    CompSwitchRow
};
struct SubRow {
    const char* slider;
    const char* twin;
    Role twinRole;
    const Conversion* conversion;
};
const SubRow SUB_ROWS[] = {
    {"sldr_outputgain", "spinBox_outputgain", Role::Twin, &conv::gainHalfDb},
    {"sldr_directgain", "spinBox_direct_gain", Role::Twin, &conv::gainHalfDb},
    {"sldr_musicgain", "spinBox_music_gain", Role::Twin, &conv::gainHalfDb},
    {"slider_comp_threshold", "spinbox_comp_threshold", Role::Twin, &conv::thresholdOther},
    {"slider_comp_ratio", "spinbox_comp_ratio", Role::Combo, &conv::same},
    {"sldr_delay", "spinBox_delay", Role::Twin, &conv::delayTenthMs},
};
const char* const BUTTON_ROWS[][2] = {{"btn_phase_0", "btn_phase_180"}, {"btn_comp_off", "btn_comp_on"}};
} // namespace

FormSubParams::FormSubParams(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(QSize(703, 654));
    compThreshold = 40;
    compOn = 0;
    compRatio = 0;
    phase.value = 0;
    delay = 0;
    outputGain.value = 41;
    directMix.value = 41;
    musicMix.value = 41;
    modeFlag = MODE_DANCE;

    languageCache = LANGUAGE_UNSEEN;
    refreshControls();
}

void FormSubParams::buildForm()
{
    ui = new Ui::FormSubParams;
    ui->setupUi(this);

    for (const QString& ratio : CompressorRatioList)
        ui->spinbox_comp_ratio->addItem(ratio);
    curveLabels = {ui->label_in, ui->label_out,  ui->label_20dbu, ui->label_p20, ui->label_0x,
                   ui->label_0y, ui->label_m20x, ui->label_m20y,  ui->label_m40};
    connectControls();

    CompressorCur* curve = ui->Compwidget;
    curve->maxDb = CompThreshold::curveMaxDb();
    curve->update();
    curve->minDb = CompThreshold::minDb(CompThreshold::Other);
    curve->update();
    curve->ratioEditable = 1;
    curve->update();

    ui->groupBox_limit->hide();
    ui->THR_param->hide();
    ui->THR_vol->hide();
    ui->THR_subvol->hide();
    ui->pushButton_sing->setChecked(true);
    ui->pushButton_dance->setChecked(false);

    // What the page has shown so far, the gain row between the limits it took before and
    // after it was last shown.
    putCompressorAndDelay();
    gainLimits.replay([this](int maxCode) { setLevelMaximum(binding, OutputGainRow, maxCode); },
                      [this] { putSentParams(); });
    showCovers();
    if (modeButtonsSet)
        applyModeButtons();
    if (languageCache != LANGUAGE_UNSEEN)
        applyTexts();
}

FormSubParams::~FormSubParams()
{
    delete ui;
}

void FormSubParams::connectControls()
{
    Ui::FormSubParams* f = ui;
    for (const SubRow& row : SUB_ROWS)
        binding.add(this, "FormSubParams", *row.conversion,
                    {{row.slider, Role::Slider}, {row.twin, row.twinRole}});
    for (const auto& buttons : BUTTON_ROWS)
        binding.add(this, "FormSubParams", conv::same,
                    {{buttons[0], Role::Phase0}, {buttons[1], Role::Phase180}}, EditTest::Click);
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
    // Typed levels count when the user presses Enter or leaves the box: the slot sets the
    // box again to the half-decibel grid, which would fight every keystroke.
    for (QDoubleSpinBox* box : {static_cast<QDoubleSpinBox*>(f->spinBox_outputgain),
                                static_cast<QDoubleSpinBox*>(f->spinBox_direct_gain),
                                static_cast<QDoubleSpinBox*>(f->spinBox_music_gain),
                                static_cast<QDoubleSpinBox*>(f->spinbox_comp_threshold),
                                static_cast<QDoubleSpinBox*>(f->spinBox_delay)}) {
        box->setKeyboardTracking(false);
        keepEditOnFocusOut(box);
    }
}

int FormSubParams::writeVariant() const
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? MODE_DANCE : MODE_SING;
}

void FormSubParams::takeModeCopies()
{
    singDanceCopy = g_currentProgram.get(ProgramImage::singDanceSelect);
    autoFlagCopy = g_currentProgram.get(ProgramImage::autoFlag);
}

// ---- controls ---------------------------------------------------------------------

// The page's own writes into its controls are not edits: their signals are held back
// also while a control has the focus.
void FormSubParams::refreshControls()
{
    shown.compThreshold = compThreshold;
    shown.compOn = compOn;
    shown.compRatio = compRatio;
    shown.delay = delay;
    putCompressorAndDelay();
    showSentParams();
}

void FormSubParams::putCompressorAndDelay()
{
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    CompressorCur* curve = ui->Compwidget;
    curve->thresholdDb = CompThreshold::toDb(CH_SUB, shown.compThreshold);
    curve->update();
    binding.show(ThresholdRow, shown.compThreshold);
    curve->ratioIndex = shown.compRatio;
    curve->update();
    binding.show(CompSwitchRow, shown.compOn);
    binding.show(RatioRow, shown.compRatio);
    binding.show(DelayRow, shown.delay);
}

void FormSubParams::showSentParams()
{
    shown.phase = phase.value;
    shown.outputGain = outputGain.value;
    shown.directMix = directMix.value;
    shown.musicMix = musicMix.value;
    gainLimits.shown();
    putSentParams();
}

void FormSubParams::putSentParams()
{
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    binding.show(PhaseRow, shown.phase);
    binding.show(OutputGainRow, shown.outputGain);
    binding.show(DirectMixRow, shown.directMix);
    binding.show(MusicMixRow, shown.musicMix);
}

void FormSubParams::showCovers()
{
    if (!formBuilt())
        return;
    covers.show(ui->THR_vol, ui->THR_param, ui->THR_subvol);
}

void FormSubParams::applyModeButtons()
{
    QPushButton* sing = ui->pushButton_sing;
    QPushButton* dance = ui->pushButton_dance;
    if (ui->comboBox_sub_mode->currentIndex() == 0) {
        setStyleIfChanged(sing, MODE_UP);
        setStyleIfChanged(dance, MODE_UP);
        sing->setEnabled(false);
        dance->setEnabled(false);
        return;
    }
    QPushButton* named = modeFlag == MODE_DANCE ? dance : sing;
    QPushButton* other = named == dance ? sing : dance;
    setStyleIfChanged(named, MODE_DOWN);
    setStyleIfChanged(other, MODE_UP);
    sing->setEnabled(true);
    dance->setEnabled(true);
    setCheckedIfChanged(named, true);
    setCheckedIfChanged(other, false);
    if (!sing->isChecked() && !dance->isChecked())
        dance->setChecked(true);
}

void FormSubParams::applyTexts()
{
    if (!formBuilt())
        return;
    const uint8_t lang = languageCache;
    ui->label_title->setText(QString::fromUtf8("超低音"));
    ui->catt->setText(textByLanguage(lang, "上冲时间", "Attack time"));
    ui->cthr->setText(textByLanguage(lang, "阀值", "Threshold"));
    ui->crat->setText(textByLanguage(lang, "比例", "Ratio"));
    ui->crel->setText(textByLanguage(lang, "释放时间", "Release time"));
    ui->groupBox_comp->setTitle(textByLanguage(lang, "压缩", "Compressor"));
    ui->groupBox_limit->setTitle(textByLanguage(lang, "压限", "Limit"));
    ui->groupBox_phase->setText(textByLanguage(lang, "相位", "Phase"));
    ui->lthr->setText(textByLanguage(lang, "阀值", "Threshold"));
    ui->latt->setText(textByLanguage(lang, "上冲时间", "Attack time"));
    ui->lrel->setText(textByLanguage(lang, "释放时间", "Release time"));
    ui->lhol->setText(textByLanguage(lang, "保持时间", "Hold time"));
    ui->label_delay->setText(textByLanguage(lang, "延时", "Delay"));
    ui->btn_comp_on->setText(textByLanguage(lang, "开", "ON"));
    ui->btn_comp_off->setText(textByLanguage(lang, "关", "OFF"));
    ui->btn_limit_off->setText(textByLanguage(lang, "关", "OFF"));
    ui->btn_limit_on->setText(textByLanguage(lang, "开", "ON"));
}

// ---- sending ----------------------------------------------------------------------

namespace
{
struct SentParam {
    PendingByte FormSubParams::*member;
    int index;
    int at;
};
// In the order the tick sends them.
const SentParam SENT[] = {{&FormSubParams::phase, OUT_PARAM_PHASE, AT_PHASE},
                          {&FormSubParams::directMix, OUT_PARAM_DIRECT_MIX, AT_DIRECT},
                          {&FormSubParams::musicMix, OUT_PARAM_MUSIC_MIX, AT_MUSIC},
                          {&FormSubParams::outputGain, OUT_PARAM_GAIN, AT_GAIN}};

// Sends one value and writes it into the copy it belongs to.
void sendAndStore(const SentParam& s, int variant, uint8_t value)
{
    if (IDEVICE* device = topDevice())
        device->sendSubParam(s.index, value);
    g_currentProgram[static_cast<std::size_t>(copyBase(variant) + s.at)] = value;
}
} // namespace

void FormSubParams::onTimeOut()
{
    sendPendingParams();
}

void FormSubParams::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const DeviceInfoBlock info = device->getDeviceInfo();
    takeModeCopies();

    covers.takeTick(info, LOCK_SUB_PARAMS);
    showCovers();
    modeButtonsSet = true;
    if (formBuilt())
        applyModeButtons();

    if (languageChanged(languageCache, device->getLanguage()))
        applyTexts();

    PendingByte* const params[] = {&phase, &directMix, &musicMix, &outputGain};
    sendOutputParams(params, [&](std::size_t k, uint8_t value) {
        const int variant = params[k]->variant;
        sendAndStore(SENT[k], variant, value);
        // The dance copy goes one parameter a tick.
        return variant == MODE_DANCE;
    });
}

void FormSubParams::flushPending()
{
    for (const SentParam& s : SENT) {
        PendingByte& p = this->*s.member;
        if (!p.isPending())
            continue;
        sendAndStore(s, p.variant, p.value);
        p.clear();
    }
}

void FormSubParams::loadSentParams()
{
    const int variant = writeVariant();
    bool otherCopyPending = false;
    for (const SentParam& s : SENT) {
        const PendingByte& p = this->*s.member;
        otherCopyPending = otherCopyPending || (p.isPending() && !p.belongsTo(CH_SUB, variant));
    }
    if (otherCopyPending)
        flushPending();
    // Any selector but 0 shows the dance copy.
    const int base = g_currentProgram.get(ProgramImage::singDanceSelect) != 0 ? ProgramImage::subDance
                                                                              : ProgramImage::subSing;
    for (const SentParam& s : SENT) {
        PendingByte& p = this->*s.member;
        if (!p.isPending())
            p.value = g_currentProgram.get(static_cast<std::size_t>(base + s.at));
    }
}

// ---- refreshes --------------------------------------------------------------------

void FormSubParams::changedance()
{
    takeModeCopies();
    loadSentParams();
    showSentParams();
}

void FormSubParams::onRefresh(int cmd, int arg1, int arg2)
{
    takeModeCopies();
    IDEVICE* device = topDevice();
    switch (cmd) {
    case REFRESH_DEVICE_INFO: {
        if (!device)
            break;
        // While sing and dance switch automatically the parameters are covered too, until
        // the next tick.
        covers.takeDeviceInfo(device->getDeviceInfo(), LOCK_SUB_PARAMS, LOCK_SUB_VOLUME);
        covers.params = covers.manual;
        showCovers();
        break;
    }
    case NOTIFY_LIMITS_APPLIED:
        refreshControls();
        break;
    case NOTIFY_PROGRAM_LOADED: {
        // A new program: its bytes replace the members, pending ones included, and a send
        // still pending carries the loaded byte into the copy it came from.
        const ProgramImage image = g_currentProgram;
        compOn = image.get(compressorByte(CH_SUB, COMP_ENTRY_KNEE));
        compThreshold = image.get(compressorByte(CH_SUB, COMP_ENTRY_THRESHOLD));
        compRatio = image.get(compressorByte(CH_SUB, COMP_ENTRY_RATIO));
        delay = image.get(imageDelayOffset(CH_SUB));
        const int base =
            image.get(ProgramImage::singDanceSelect) != 0 ? ProgramImage::subDance : ProgramImage::subSing;
        const int variant = image.get(ProgramImage::singDanceSelect) == 1 ? MODE_DANCE : MODE_SING;
        for (const SentParam& s : SENT) {
            PendingByte& p = this->*s.member;
            p.value = image.get(static_cast<std::size_t>(base + s.at));
            p.channel = CH_SUB;
            p.variant = variant;
        }
        break;
    }
    case NOTIFY_VOLUME_LIMIT:
        if (arg2 == VOLUME_GROUP_SUB) {
            gainLimits.limit(arg1);
            if (formBuilt())
                setLevelMaximum(binding, OutputGainRow, arg1);
        }
        break;
    default:
        break;
    }
}

// ---- control slots ----------------------------------------------------------------

void FormSubParams::recordEdit(PendingByte& p, int value)
{
    p.recordCopy(static_cast<uint8_t>(value), CH_SUB, writeVariant());
}

void FormSubParams::edited(int row, int control, int code)
{
    const Role role = binding.boundControl(row, control).role;
    if (role == Role::Combo && code < 0)
        return;
    binding.show(row, code, control);
    // A typed level or threshold snaps to its grid; the box's own report of it is not a
    // second edit.
    auto snap = [&] {
        if (role != Role::Twin)
            return;
        auto* box = static_cast<QDoubleSpinBox*>(binding.control(row, control));
        const EditGate::Showing showing(binding.gate);
        box->setValue(binding.conversion(row).toDisplay(code));
    };
    switch (row) {
    case OutputGainRow:
    case DirectMixRow:
    case MusicMixRow: {
        PendingByte& level = row == OutputGainRow ? outputGain : row == DirectMixRow ? directMix : musicMix;
        level.value = static_cast<uint8_t>(code);
        snap();
        recordEdit(level, code);
        break;
    }
    case ThresholdRow:
        compThreshold = static_cast<uint8_t>(code);
        ui->Compwidget->thresholdDb = CompThreshold::toDb(CH_SUB, compThreshold);
        ui->Compwidget->update();
        snap();
        break;
    case RatioRow:
        compRatio = static_cast<uint8_t>(code);
        ui->Compwidget->ratioIndex = compRatio;
        ui->Compwidget->update();
        break;
    case DelayRow:
        delay = static_cast<uint8_t>(code);
        break;
    case PhaseRow:
        recordEdit(phase, code);
        break;
    case CompSwitchRow:
        compOn = static_cast<uint8_t>(code);
        break;
    default:
        break;
    }
}

void FormSubParams::on_comboBox_sub_mode_currentIndexChanged(int)
{
    if (!binding.gate.isUserEdit(ui->comboBox_sub_mode))
        return;
    // Either item chooses dance.
    modeFlag = MODE_DANCE;
}

void FormSubParams::on_pushButton_dance_clicked()
{
    modeFlag = MODE_DANCE;
}

void FormSubParams::on_pushButton_sing_clicked()
{
    modeFlag = MODE_SING;
}

void FormSubParams::on_spinbox_sub_sing_valueChanged(double value)
{
    if (!binding.gate.isUserEdit(ui->spinbox_sub_sing))
        return;
    subSingVolume = static_cast<uint8_t>(SubVolumeHalfDb::fromDb(value));
    ++subSingEdits;
}

void FormSubParams::on_spinbox_sub_dance_valueChanged(double value)
{
    if (!binding.gate.isUserEdit(ui->spinbox_sub_dance))
        return;
    subDanceVolume = static_cast<uint8_t>(SubVolumeHalfDb::fromDb(value));
    ++subDanceEdits;
}

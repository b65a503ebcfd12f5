#include "formsurroundparams.h"

#include "formsurroundparamsform.h"

#include "commands.h"
#include "conversions.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/formbuilder.h"
#include "shared/outputcopies.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

namespace
{

// Where each sent parameter lives: its index for the left side and its byte in the four
// copies. In the order the tick sends them.
struct SurroundParam {
    PendingByte FormSurroundParams::*member;
    int index;
    PairCopyBytes bytes; // left sing, dance, right sing, dance
};
const SurroundParam PARAMS[] = {
    {&FormSurroundParams::phase, OUT_PARAM_PHASE, {434, 448, 477, 490}},
    {&FormSurroundParams::gain, OUT_PARAM_GAIN, {422, 436, 465, 478}},
    {&FormSurroundParams::directMix, OUT_PARAM_DIRECT_MIX, {424, 438, 467, 480}},
    {&FormSurroundParams::reverbMix, OUT_PARAM_REVERB_MIX, {450, 451, 491, 492}},
    {&FormSurroundParams::echoMix, OUT_PARAM_ECHO_MIX, {425, 439, 468, 481}},
    {&FormSurroundParams::musicMix, OUT_PARAM_MUSIC_MIX, {423, 437, 466, 479}},
};
constexpr std::size_t PHASE = 0;

bool isSurroundSide(int ch)
{
    return ch == CH_SURROUND_L || ch == CH_SURROUND_R;
}

std::size_t byteOf(const SurroundParam& p, int ch, int variant)
{
    return p.bytes.of(ch == CH_SURROUND_R, variant == FormSurroundParams::DANCE);
}

} // namespace

struct FormSurroundParams::Level {
    PendingByte& value;
    QSlider* slider;
    QDoubleSpinBox* box;
};

FormSurroundParams::FormSurroundParams(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormSurroundParams)
{
    // The base has registered the page as an observer and connected its two signals.
    ui->setupUi(this);
    connectControls();
    languageCache = LANGUAGE_UNSEEN;
    ui->THR_param->hide();
    ui->THR_vol->hide();
    ui->THR_survol->hide();
    showValues();
}

FormSurroundParams::~FormSurroundParams()
{
    delete ui;
}

void FormSurroundParams::connectControls()
{
    Ui::FormSurroundParams* f = ui;
    using P = FormSurroundParams;
    auto doubleChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(f->slider_output_gain, &QSlider::valueChanged, this, &P::on_slider_output_gain_valueChanged);
    connect(f->spinbox_output_gain, doubleChanged, this, &P::on_spinbox_output_gain_valueChanged);
    connect(f->slider_direct_2, &QSlider::valueChanged, this, &P::on_slider_direct_2_valueChanged);
    connect(f->spinbox_direct_2, doubleChanged, this, &P::on_spinbox_direct_2_valueChanged);
    connect(f->slider_echo_2, &QSlider::valueChanged, this, &P::on_slider_echo_2_valueChanged);
    connect(f->spinbox_echo_2, doubleChanged, this, &P::on_spinbox_echo_2_valueChanged);
    connect(f->slider_rev, &QSlider::valueChanged, this, &P::on_slider_rev_valueChanged);
    connect(f->spinbox_rev, doubleChanged, this, &P::on_spinbox_rev_valueChanged);
    connect(f->slider_music_2, &QSlider::valueChanged, this, &P::on_slider_music_2_valueChanged);
    connect(f->spinbox_music_2, doubleChanged, this, &P::on_spinbox_music_2_valueChanged);
    connect(f->radio_surrphase_on, &QRadioButton::clicked, this, &P::on_radio_surrphase_on_clicked);
    connect(f->radio_surrphase_off, &QRadioButton::clicked, this, &P::on_radio_surrphase_off_clicked);
    connect(f->combobox_surround_mode, &QComboBox::currentIndexChanged, this,
            &P::on_combobox_surround_mode_currentIndexChanged);
    connect(f->spinbox_leftdelay, &QSpinBox::valueChanged, this, &P::on_spinbox_leftdelay_valueChanged);
    connect(f->spinbox_rightdelay, &QSpinBox::valueChanged, this, &P::on_spinbox_rightdelay_valueChanged);
    for (int i = 0; i < SOURCES; ++i)
        connectSource(i);
    // A typed level counts when the user presses Enter or leaves the box, not at every
    // keystroke.
    for (QDoubleSpinBox* box :
         {static_cast<QDoubleSpinBox*>(f->spinbox_output_gain),
          static_cast<QDoubleSpinBox*>(f->spinbox_direct_2), static_cast<QDoubleSpinBox*>(f->spinbox_echo_2),
          static_cast<QDoubleSpinBox*>(f->spinbox_rev), static_cast<QDoubleSpinBox*>(f->spinbox_music_2)}) {
        box->setKeyboardTracking(false);
        keepEditOnFocusOut(box);
    }
}

// The per-source controls of the volume tab: level slider and box, ratio slider and combo
// box, the "0" and "180" phase buttons and the mute button.
void FormSurroundParams::connectSource(int i)
{
    Ui::FormSurroundParams* f = ui;
    Source& s = sources[i];
    QSlider* level = f->sourceLevel[i];
    COKGainSpinBox* levelBox = f->sourceLevelBox[i];
    QSlider* ratio = f->sourceRatio[i];
    QComboBox* ratioBox = f->sourceRatioBox[i];
    connect(level, &QSlider::valueChanged, this, [&s, level, levelBox](int v) {
        if (!focusGuard(level))
            return;
        s.level = static_cast<uint8_t>(v);
        levelBox->setValue(v);
        ++s.levelEdits;
    });
    connect(levelBox, &QSpinBox::valueChanged, this, [&s, level, levelBox](int v) {
        if (!focusGuard(levelBox))
            return;
        s.level = static_cast<uint8_t>(v);
        level->setValue(v);
        ++s.levelEdits;
    });
    connect(ratio, &QSlider::valueChanged, this, [&s, ratio, ratioBox](int v) {
        if (!focusGuard(ratio))
            return;
        s.ratio = static_cast<uint8_t>(v);
        ratioBox->setCurrentIndex(v);
        ++s.ratioEdits;
    });
    connect(ratioBox, &QComboBox::currentIndexChanged, this, [&s, ratio, ratioBox](int index) {
        if (!focusGuard(ratioBox) || index < 0)
            return;
        s.ratio = static_cast<uint8_t>(index);
        ratio->setValue(index);
        ++s.ratioEdits;
    });
    QRadioButton* zero = f->sourcePhase0[i];
    for (QRadioButton* button : {zero, f->sourcePhase180[i]}) {
        connect(button, &QRadioButton::clicked, this, [&s, zero] {
            s.phase = zero->isChecked() ? 0 : 1;
            ++s.phaseEdits;
        });
    }
    QPushButton* mute = f->sourceMute[i];
    connect(mute, &QPushButton::clicked, this, [&s, mute] {
        s.mute = mute->isChecked() ? 1 : 0;
        ++s.muteEdits;
    });
}

void FormSurroundParams::takeCopies()
{
    singDanceCopy = g_currentProgram.get(ProgramImage::singDanceSelect);
    autoFlagCopy = g_currentProgram.get(ProgramImage::autoFlag);
    if (IDEVICE* device = topDevice())
        currentChannel = device->getSelectedChannel();
}

int FormSurroundParams::currentVariant() const
{
    // Only selector 1 is dance; every other value is sing.
    return singDanceCopy == 1 ? DANCE : SING;
}

// ---- showing ----------------------------------------------------------------------

// The page's own writes into its controls are not edits: their signals are held back
// also while a control has the focus.
void FormSurroundParams::showValues()
{
    const Level levels[] = {{directMix, ui->slider_direct_2, ui->spinbox_direct_2},
                            {echoMix, ui->slider_echo_2, ui->spinbox_echo_2},
                            {reverbMix, ui->slider_rev, ui->spinbox_rev},
                            {musicMix, ui->slider_music_2, ui->spinbox_music_2},
                            {gain, ui->slider_output_gain, ui->spinbox_output_gain}};
    for (const Level& l : levels) {
        const QSignalBlocker q1(l.slider), q2(l.box);
        setValueIfChanged(l.slider, int(l.value.value));
        setValueIfChanged(l.box, double(GainHalfDb::toDb(l.value.value)));
    }
    const QSignalBlocker q1(ui->radio_surrphase_on), q2(ui->radio_surrphase_off);
    setCheckedIfChanged(ui->radio_surrphase_off, phase.value != 0);
    setCheckedIfChanged(ui->radio_surrphase_on, phase.value == 0);
}

void FormSurroundParams::applyTexts()
{
    const uint8_t lang = languageCache;
    ui->sourceLabel[0]->setText(textByLanguage(lang, "话筒直达声", "MIC Direct"));
    ui->sourceLabel[1]->setText(textByLanguage(lang, "话筒回声", "MIC Echo"));
    ui->sourceLabel[2]->setText(textByLanguage(lang, "话筒混响", "MIC Reverb"));
    ui->sourceLabel[3]->setText(textByLanguage(lang, "音乐", "Muisc"));
    for (QPushButton* mute : ui->sourceMute)
        mute->setText(textByLanguage(lang, "静音", "Mute"));
    ui->tabWidget_2->setTabText(0, textByLanguage(lang, "空间效果", "Spatial Effect"));
    ui->tabWidget_2->setTabText(1, textByLanguage(lang, "音量", "Vol"));
    ui->label_2->setText(textByLanguage(lang, "左空间效果", "Left Spatial"));
    ui->label_3->setText(textByLanguage(lang, "右空间效果", "Right Spatial"));
    ui->groupBox_2->setTitle(textByLanguage(lang, "模式", "Mode"));
    QComboBox* mode = ui->combobox_surround_mode;
    mode->setItemText(0, textByLanguage(lang, "关", "OFF"));
    mode->setItemText(1, textByLanguage(lang, "模式 A", "Mode A"));
    mode->setItemText(2, textByLanguage(lang, "模式 B", "Mode B"));
    ui->label->setText(textByLanguage(lang, "环绕参数", "Surround Parameter"));
}

// ---- sending ----------------------------------------------------------------------

bool FormSurroundParams::sendAndStore(std::size_t k, int ch, int variant, uint8_t value)
{
    if (!isSurroundSide(ch))
        return false;
    IDEVICE* device = topDevice();
    sendPairCopy(
        [device](int index, uint8_t v) {
            if (device)
                device->sendSurroundParam(index, v);
        },
        PARAMS[k].index, PARAMS[k].bytes, ch == CH_SURROUND_R, variant == DANCE,
        g_currentProgram.get(ProgramImage::linkSurroundLR) != 0, value);
    return true;
}

void FormSurroundParams::onTimeOut()
{
    sendPendingParams();
}

void FormSurroundParams::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const DeviceInfoBlock info = device->getDeviceInfo();
    takeCopies();
    const uint8_t language = device->getLanguage();
    if (language != languageCache) {
        languageCache = language;
        applyTexts();
    }

    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    const bool ended = sendOutputParams(params, [&](std::size_t k, uint8_t value) {
        const PendingByte& p = *params[k];
        const int variant = p.variant;
        if (!sendAndStore(k, p.channel, variant, value))
            return false;
        const bool linked = g_currentProgram.get(ProgramImage::linkSurroundLR) != 0;
        if (k != PHASE)
            device->notify(NOTIFY_CHANNEL_CHANGED, currentChannel, 0);
        // A linked pair and the dance copies go one parameter a tick.
        return linked || variant == DANCE;
    });
    if (ended)
        return;
    applyCovers({{ui->THR_param, LOCK_SURROUND_PARAMS}}, info);
    setVisibleIfChanged(ui->THR_vol, autoFlagCopy == 0);
}

void FormSurroundParams::loadCurrentSide(bool programLoad)
{
    const int ch = currentChannel;
    if (!isSurroundSide(ch))
        return;
    const int variant = currentVariant();
    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    loadOutputCopy(
        params, ch, variant, programLoad, [&](std::size_t k) { return byteOf(PARAMS[k], ch, variant); },
        [this](std::size_t k, const PendingByte& p) { sendAndStore(k, p.channel, p.variant, p.value); });
}

// ---- refreshes --------------------------------------------------------------------

void FormSurroundParams::changedance()
{
    takeCopies();
    loadCurrentSide(false);
    showValues();
}

void FormSurroundParams::onRefresh(int cmd, int arg1, int arg2)
{
    takeCopies();
    switch (cmd) {
    case REFRESH_DEVICE_INFO: {
        IDEVICE* device = topDevice();
        if (!device)
            break;
        const DeviceInfoBlock info = device->getDeviceInfo();
        applyCovers({{ui->THR_param, LOCK_SURROUND_PARAMS}, {ui->THR_survol, LOCK_SURROUND_VOLUME}}, info);
        setVisibleIfChanged(ui->THR_vol, autoFlagCopy == 0);
        break;
    }
    case NOTIFY_CHANNEL_CHANGED:
        loadCurrentSide(false);
        showValues();
        break;
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    case NOTIFY_PROGRAM_LOADED:
        loadCurrentSide(true);
        break;
    case NOTIFY_VOLUME_LIMIT:
        if (arg2 == CH_SURROUND_L || arg2 == CH_SURROUND_R) {
            ui->slider_output_gain->setMaximum(arg1);
            ui->spinbox_output_gain->setMaximum(double(arg1) * 0.5 - 30.5);
        }
        break;
    default:
        break;
    }
}

// ---- control slots ----------------------------------------------------------------

void FormSurroundParams::recordEdit(PendingByte& p, int value)
{
    IDEVICE* device = topDevice();
    const int ch = device ? device->getSelectedChannel() : currentChannel;
    const int variant = g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? DANCE : SING;
    p.recordCopy(static_cast<uint8_t>(value), ch, variant);
}

void FormSurroundParams::sliderEdit(const Level& level, int value)
{
    if (!focusGuard(level.slider))
        return;
    level.box->setValue(double(GainHalfDb::toDb(value)));
    recordEdit(level.value, value);
}

void FormSurroundParams::boxEdit(const Level& level, double value)
{
    if (!focusGuard(level.box))
        return;
    // The box keeps what was typed; the byte is truncated to the half-decibel grid.
    const int byte = GainHalfDb::fromDb(value);
    level.slider->setValue(byte);
    recordEdit(level.value, byte);
}

void FormSurroundParams::on_slider_output_gain_valueChanged(int value)
{
    sliderEdit({gain, ui->slider_output_gain, ui->spinbox_output_gain}, value);
}

void FormSurroundParams::on_spinbox_output_gain_valueChanged(double value)
{
    boxEdit({gain, ui->slider_output_gain, ui->spinbox_output_gain}, value);
}

void FormSurroundParams::on_slider_direct_2_valueChanged(int value)
{
    sliderEdit({directMix, ui->slider_direct_2, ui->spinbox_direct_2}, value);
}

void FormSurroundParams::on_spinbox_direct_2_valueChanged(double value)
{
    boxEdit({directMix, ui->slider_direct_2, ui->spinbox_direct_2}, value);
}

void FormSurroundParams::on_slider_echo_2_valueChanged(int value)
{
    sliderEdit({echoMix, ui->slider_echo_2, ui->spinbox_echo_2}, value);
}

void FormSurroundParams::on_spinbox_echo_2_valueChanged(double value)
{
    boxEdit({echoMix, ui->slider_echo_2, ui->spinbox_echo_2}, value);
}

void FormSurroundParams::on_slider_rev_valueChanged(int value)
{
    sliderEdit({reverbMix, ui->slider_rev, ui->spinbox_rev}, value);
}

void FormSurroundParams::on_spinbox_rev_valueChanged(double value)
{
    boxEdit({reverbMix, ui->slider_rev, ui->spinbox_rev}, value);
}

void FormSurroundParams::on_slider_music_2_valueChanged(int value)
{
    sliderEdit({musicMix, ui->slider_music_2, ui->spinbox_music_2}, value);
}

void FormSurroundParams::on_spinbox_music_2_valueChanged(double value)
{
    boxEdit({musicMix, ui->slider_music_2, ui->spinbox_music_2}, value);
}

void FormSurroundParams::on_radio_surrphase_on_clicked(bool)
{
    const bool zero = ui->radio_surrphase_on->isChecked();
    ui->radio_surrphase_off->setChecked(!zero);
    recordEdit(phase, zero ? 0 : 1);
}

void FormSurroundParams::on_radio_surrphase_off_clicked(bool)
{
    const bool inverted = ui->radio_surrphase_off->isChecked();
    ui->radio_surrphase_on->setChecked(!inverted);
    recordEdit(phase, inverted ? 1 : 0);
}

void FormSurroundParams::on_combobox_surround_mode_currentIndexChanged(int index)
{
    if (!focusGuard(ui->combobox_surround_mode) || index < 0)
        return;
    surroundMode = static_cast<uint8_t>(index);
    ++surroundModeEdits;
}

void FormSurroundParams::on_spinbox_leftdelay_valueChanged(int value)
{
    if (!focusGuard(ui->spinbox_leftdelay))
        return;
    leftSpatial = static_cast<uint8_t>(value);
    ++leftSpatialEdits;
}

void FormSurroundParams::on_spinbox_rightdelay_valueChanged(int value)
{
    if (!focusGuard(ui->spinbox_rightdelay))
        return;
    rightSpatial = static_cast<uint8_t>(value);
    ++rightSpatialEdits;
}

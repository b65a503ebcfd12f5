#include "formsurroundparams.h"

#include "ui_FormSurroundParams.h"

#include "commands.h"
#include "compressor.h"
#include "globaltexts.h"
#include "programimage.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"
#include "shared/widgetsync.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace
{

// Where each sent parameter lives: its index for the left side and its byte in the four
// copies (left sing, dance, right sing, dance). In the order the tick sends them, the
// phase first.
const PairParam PARAMS[] = {
    {OUT_PARAM_PHASE, {434, 448, 477, 490}},      {OUT_PARAM_GAIN, {422, 436, 465, 478}},
    {OUT_PARAM_DIRECT_MIX, {424, 438, 467, 480}}, {OUT_PARAM_REVERB_MIX, {450, 451, 491, 492}},
    {OUT_PARAM_ECHO_MIX, {425, 439, 468, 481}},   {OUT_PARAM_MUSIC_MIX, {423, 437, 466, 479}},
};
const OutputPair SURROUND_PAIR{CH_SURROUND_L, CH_SURROUND_R, ProgramImage::linkSurroundLR,
                               &IDEVICE::sendSurroundParam};

// The rows of the page's binding: the five sent levels (slider and box) and the phase,
// then the controls outside the shown area, which keep their values on the page.
enum SurroundRowId {
    GainRow,
    DirectRow,
    EchoRow,
    ReverbRow,
    MusicRow,
    PhaseRow,
    LeftSpatialRow,
    RightSpatialRow,
    SurroundModeRow,
    FirstSourceRow // then each source's level row and its ratio row
};
constexpr int LEVEL_ROWS = 5;

int sourceLevelRow(int source)
{
    return FirstSourceRow + 2 * source;
}

// The values the five sent level rows edit, in row order.
PendingByte FormSurroundParams::*const LEVEL_VALUES[LEVEL_ROWS] = {
    &FormSurroundParams::gain, &FormSurroundParams::directMix, &FormSurroundParams::echoMix,
    &FormSurroundParams::reverbMix, &FormSurroundParams::musicMix};

// The per-source controls of the volume tab, direct sound, echo, reverb, music: the level
// slider and box, the ratio slider and combo box.
struct SourceRow {
    const char* level;
    const char* levelBox;
    const char* ratio;
    const char* ratioBox;
};
const SourceRow SOURCE_ROWS[FormSurroundParams::SOURCES] = {
    {"slider_direct", "spinbox_direct", "slider_direct_ratio", "comboBox_direct"},
    {"slider_echo", "spinbox_echo", "slider_echo_ratio", "comboBox_echo"},
    {"slider_reverb", "spinbox_reverb", "slider_reverb_ratio", "comboBox_reverb"},
    {"slider_music", "spinbox_music", "slider_music_ratio", "comboBox_music"},
};

} // namespace

FormSurroundParams::FormSurroundParams(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(QSize(433, 399));
    languageCache = LANGUAGE_UNSEEN;
    showValues();
}

void FormSurroundParams::buildForm()
{
    ui = new Ui::FormSurroundParams;
    ui->setupUi(this);
    for (const QString& ratio : CompressorRatioList)
        ui->spinbox_comp_ratio1->addItem(ratio);
    connectControls();
    ui->THR_param->hide();
    ui->THR_vol->hide();
    ui->THR_survol->hide();

    // What the page has shown so far, the gain row between the limits it took before and
    // after it was last shown; the texts once a tick has chosen them.
    {
        const EditGate::Showing showing(binding.gate);
        gainLimits.replay([this](int maxCode) { showGainMaximum(maxCode); },
                          [this] {
                              for (int row = GainRow; row <= PhaseRow; ++row)
                                  binding.show(row, shownCodes[size_t(row)]);
                          });
    }
    if (languageCache != LANGUAGE_UNSEEN)
        applyTexts();
    showCovers();
}

FormSurroundParams::~FormSurroundParams()
{
    delete ui;
}

void FormSurroundParams::connectControls()
{
    const char* const owner = "FormSurroundParams";
    addLevelRows(binding, this, owner,
                 {{"slider_output_gain", "spinbox_output_gain"},
                  {"slider_direct_2", "spinbox_direct_2"},
                  {"slider_echo_2", "spinbox_echo_2"},
                  {"slider_rev", "spinbox_rev"},
                  {"slider_music_2", "spinbox_music_2"}});
    binding.add(this, owner, conv::same,
                {{"radio_surrphase_on", Role::Phase0, false, true},
                 {"radio_surrphase_off", Role::Phase180, false, true}});
    binding.add(this, owner, conv::same, {{"spinbox_leftdelay", Role::Twin}});
    binding.add(this, owner, conv::same, {{"spinbox_rightdelay", Role::Twin}});
    binding.add(this, owner, conv::same, {{"combobox_surround_mode", Role::Combo}});
    for (const SourceRow& row : SOURCE_ROWS) {
        binding.add(this, owner, conv::same, {{row.level, Role::Slider}, {row.levelBox, Role::Twin}});
        binding.add(this, owner, conv::same, {{row.ratio, Role::Slider}, {row.ratioBox, Role::Combo}});
    }
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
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

// The page's own writes into its controls are not edits, also while a control has the
// focus.
void FormSurroundParams::showValues()
{
    for (int row = GainRow; row < LEVEL_ROWS; ++row)
        shownCodes[size_t(row)] = (this->*LEVEL_VALUES[row]).value;
    shownCodes[PhaseRow] = phase.value;
    gainLimits.shown();
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    for (int row = GainRow; row <= PhaseRow; ++row)
        binding.show(row, shownCodes[size_t(row)]);
}

void FormSurroundParams::showCovers()
{
    if (!formBuilt())
        return;
    setVisibleIfChanged(ui->THR_vol, covers.manual);
    setVisibleIfChanged(ui->THR_param, covers.params);
    setVisibleIfChanged(ui->THR_survol, covers.volume);
}

void FormSurroundParams::showGainMaximum(int maxCode)
{
    ui->slider_output_gain->setMaximum(maxCode);
    ui->spinbox_output_gain->setMaximum(double(maxCode) * 0.5 - 30.5);
}

void FormSurroundParams::applyTexts()
{
    if (!formBuilt())
        return;
    const uint8_t lang = languageCache;
    ui->label_6->setText(textByLanguage(lang, "话筒直达声", "MIC Direct"));
    ui->label_7->setText(textByLanguage(lang, "话筒回声", "MIC Echo"));
    ui->label_8->setText(textByLanguage(lang, "话筒混响", "MIC Reverb"));
    ui->label_9->setText(textByLanguage(lang, "音乐", "Muisc"));
    for (QPushButton* mute : {ui->btn_direct, ui->btn_echo, ui->btn_reverb, ui->btn_music})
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
        if (formBuilt())
            applyTexts();
    }

    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    const bool ended = SURROUND_PAIR.sendPending(device, params, PARAMS, currentChannel);
    if (ended)
        return;
    covers.params = info.isGroupLocked(LOCK_SURROUND_PARAMS);
    covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
    showCovers();
}

void FormSurroundParams::loadCurrentSide(bool programLoad)
{
    const int variant = currentVariant();
    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    SURROUND_PAIR.load(params, PARAMS, currentChannel, variant, variant, programLoad);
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
    case REFRESH_DEVICE_INFO:
        if (IDEVICE* device = topDevice()) {
            const DeviceInfoBlock info = device->getDeviceInfo();
            covers.params = info.isGroupLocked(LOCK_SURROUND_PARAMS);
            covers.volume = info.isGroupLocked(LOCK_SURROUND_VOLUME);
            covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
            showCovers();
        }
        break;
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
            gainLimits.limit(arg1);
            if (formBuilt())
                showGainMaximum(arg1);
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

void FormSurroundParams::edited(int row, int control, int code)
{
    if (binding.boundControl(row, control).role == Role::Combo && code < 0)
        return;
    // A typed level keeps what was typed in its box; the byte is truncated to the
    // half-decibel grid and only the slider shows it.
    binding.show(row, code, control);
    const auto byte = static_cast<uint8_t>(code);
    if (row < LEVEL_ROWS) {
        recordEdit(this->*LEVEL_VALUES[row], code);
        return;
    }
    switch (row) {
    case LeftSpatialRow:
        leftSpatial = byte;
        ++leftSpatialEdits;
        return;
    case RightSpatialRow:
        rightSpatial = byte;
        ++rightSpatialEdits;
        return;
    case SurroundModeRow:
        surroundMode = byte;
        ++surroundModeEdits;
        return;
    default:
        break;
    }
    const int source = (row - FirstSourceRow) / 2;
    Source& s = sources[source];
    if (row == sourceLevelRow(source)) {
        s.level = byte;
        ++s.levelEdits;
    } else {
        s.ratio = byte;
        ++s.ratioEdits;
    }
}

void FormSurroundParams::on_radio_surrphase_on_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_surrphase_on, ui->radio_surrphase_off, false));
}

void FormSurroundParams::on_radio_surrphase_off_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_surrphase_off, ui->radio_surrphase_on, true));
}

void FormSurroundParams::sourcePhaseClicked(int source)
{
    QRadioButton* const zero[SOURCES] = {ui->radioButton_direct0, ui->radioButton_echo0,
                                         ui->radioButton_reverb0, ui->radioButton_music0};
    Source& s = sources[source];
    s.phase = zero[source]->isChecked() ? 0 : 1;
    ++s.phaseEdits;
}

void FormSurroundParams::sourceMuteClicked(int source)
{
    QPushButton* const mute[SOURCES] = {ui->btn_direct, ui->btn_echo, ui->btn_reverb, ui->btn_music};
    Source& s = sources[source];
    s.mute = mute[source]->isChecked() ? 1 : 0;
    ++s.muteEdits;
}

void FormSurroundParams::on_radioButton_direct0_clicked()
{
    sourcePhaseClicked(0);
}

void FormSurroundParams::on_radioButton_direct180_clicked()
{
    sourcePhaseClicked(0);
}

void FormSurroundParams::on_radioButton_echo0_clicked()
{
    sourcePhaseClicked(1);
}

void FormSurroundParams::on_radioButton_echo180_clicked()
{
    sourcePhaseClicked(1);
}

void FormSurroundParams::on_radioButton_reverb0_clicked()
{
    sourcePhaseClicked(2);
}

void FormSurroundParams::on_radioButton_reverb0_2_clicked()
{
    sourcePhaseClicked(2);
}

void FormSurroundParams::on_radioButton_music0_clicked()
{
    sourcePhaseClicked(3);
}

void FormSurroundParams::on_radioButton_music180_clicked()
{
    sourcePhaseClicked(3);
}

void FormSurroundParams::on_btn_direct_clicked()
{
    sourceMuteClicked(0);
}

void FormSurroundParams::on_btn_echo_clicked()
{
    sourceMuteClicked(1);
}

void FormSurroundParams::on_btn_reverb_clicked()
{
    sourceMuteClicked(2);
}

void FormSurroundParams::on_btn_music_clicked()
{
    sourceMuteClicked(3);
}

#include "formsurroundparams.h"

#include "ui_FormSurroundParams.h"

#include "commands.h"
#include "compressor.h"
#include "globaltexts.h"
#include "programimage.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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
    FirstSourceRow // then the rows of each source, in SourceRowKind order
};
constexpr int LEVEL_ROWS = 5;
enum SourceRowKind { SourceLevel, SourceRatio, SourcePhase, SourceMute, SOURCE_ROW_KINDS };

// The values the five sent level rows edit, in row order.
PendingByte FormSurroundParams::*const LEVEL_VALUES[LEVEL_ROWS] = {
    &FormSurroundParams::gain, &FormSurroundParams::directMix, &FormSurroundParams::echoMix,
    &FormSurroundParams::reverbMix, &FormSurroundParams::musicMix};

// The per-source controls of the volume tab, direct sound, echo, reverb, music: the level
// slider and box, the ratio slider and combo box, the "0" and "180" buttons and the mute.
struct SourceRow {
    const char* level;
    const char* levelBox;
    const char* ratio;
    const char* ratioBox;
    const char* phase0;
    const char* phase180;
    const char* mute;
};
const SourceRow SOURCE_ROWS[FormSurroundParams::SOURCES] = {
    {"slider_direct", "spinbox_direct", "slider_direct_ratio", "comboBox_direct", "radioButton_direct0",
     "radioButton_direct180", "btn_direct"},
    {"slider_echo", "spinbox_echo", "slider_echo_ratio", "comboBox_echo", "radioButton_echo0",
     "radioButton_echo180", "btn_echo"},
    {"slider_reverb", "spinbox_reverb", "slider_reverb_ratio", "comboBox_reverb", "radioButton_reverb0",
     "radioButton_reverb0_2", "btn_reverb"},
    {"slider_music", "spinbox_music", "slider_music_ratio", "comboBox_music", "radioButton_music0",
     "radioButton_music180", "btn_music"},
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
        gainLimits.replay([this](int maxCode) { setLevelMaximum(binding, GainRow, maxCode); },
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
    // The buttons act on every click, focused or not.
    binding.add(this, owner, conv::same,
                {{"radio_surrphase_on", Role::Phase0}, {"radio_surrphase_off", Role::Phase180}},
                EditTest::Click);
    binding.add(this, owner, conv::same, {{"spinbox_leftdelay", Role::Twin}});
    binding.add(this, owner, conv::same, {{"spinbox_rightdelay", Role::Twin}});
    binding.add(this, owner, conv::same, {{"combobox_surround_mode", Role::Combo}});
    for (const SourceRow& row : SOURCE_ROWS) {
        binding.add(this, owner, conv::same, {{row.level, Role::Slider}, {row.levelBox, Role::Twin}});
        binding.add(this, owner, conv::same, {{row.ratio, Role::Slider}, {row.ratioBox, Role::Combo}});
        binding.add(this, owner, conv::same, {{row.phase0, Role::Phase0}, {row.phase180, Role::Phase180}},
                    EditTest::Click);
        binding.add(this, owner, conv::same, {{row.mute, Role::Toggle}}, EditTest::Click);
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
    covers.show(ui->THR_vol, ui->THR_param, ui->THR_survol);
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
    if (languageChanged(languageCache, device->getLanguage()))
        applyTexts();

    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    const bool ended = SURROUND_PAIR.sendPending(device, params, PARAMS, currentChannel);
    if (ended)
        return;
    covers.takeTick(info, LOCK_SURROUND_PARAMS);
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
            covers.takeDeviceInfo(device->getDeviceInfo(), LOCK_SURROUND_PARAMS, LOCK_SURROUND_VOLUME);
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
                setLevelMaximum(binding, GainRow, arg1);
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
    if (row == PhaseRow) {
        recordEdit(phase, code);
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
    Source& s = sources[(row - FirstSourceRow) / SOURCE_ROW_KINDS];
    switch ((row - FirstSourceRow) % SOURCE_ROW_KINDS) {
    case SourceLevel:
        s.level = byte;
        ++s.levelEdits;
        break;
    case SourceRatio:
        s.ratio = byte;
        ++s.ratioEdits;
        break;
    case SourcePhase:
        s.phase = byte;
        ++s.phaseEdits;
        break;
    default:
        s.mute = byte;
        ++s.muteEdits;
        break;
    }
}

/*
 * Runs the surround output page. The constructor declares one binding per own row, and setUpForm
 * builds the form and attaches its controls to those rows. Each tick in sendPendingParams
 * refreshes the cached sing/dance selector, channel and language, sends the six pending mix bytes
 * through the surround pair, then takes the lock covers. Channel changes, program loads and
 * sing/dance switches reload the pending bytes from the matching copy in the current program
 * through loadCurrentSide. Edits of the controls outside the shown area reach ownRowEdited, which
 * only stores and counts them.
 */
#include "formsurroundparams.h"

#include "ui_FormSurroundParams.h"

#include "commands.h"
#include "compressor.h"
#include "globaltexts.h"
#include "programimage.h"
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
// Pairs the surround left and right channels with the program's link flag and the device's
// surround write; PARAMS supplies the index and bytes for each send.
const OutputPair SURROUND_PAIR{CH_SURROUND_L, CH_SURROUND_R, ProgramImage::linkSurroundLR,
                               &IDEVICE::sendSurroundParam};

// The 433 x 399 size is the same as the one setupUi resizes the page to. The two lock values and
// the channel pair are handed to OutputMixPage.
const OutputPageKind SURROUND{
    QSize(433, 399), LOCK_SURROUND_PARAMS, LOCK_SURROUND_VOLUME, {CH_SURROUND_L, CH_SURROUND_R}};

// The page's own rows, after the mix: the controls outside the shown area, which keep
// their values on the page.
enum SurroundRowId {
    // The own rows continue right after the mix rows of OutputMixPage. Their numbers only line up
    // if the constructor adds bindings in this same order: three own rows, then four per source.
    LeftSpatialRow = OutputMixPage::FIRST_OWN_ROW,
    RightSpatialRow,
    SurroundModeRow,
    FirstSourceRow // then the rows of each source, in SourceRowKind order
};
// A source row is FirstSourceRow + source * SOURCE_ROW_KINDS + kind. The reverb ratio, for
// example, is FirstSourceRow + 2 * 4 + 1 = FirstSourceRow + 9.
enum SourceRowKind { SourceLevel, SourceRatio, SourcePhase, SourceMute, SOURCE_ROW_KINDS };

} // namespace

FormSurroundParams::FormSurroundParams(QWidget* parent) : OutputMixPage(parent, SURROUND, 0)
{
    // Adds the bindings in SurroundRowId order: the left spatial, right spatial and mode rows
    // first, then level, ratio, phase and mute for each source.
    binding.add(conv::same);
    binding.add(conv::same);
    binding.add(conv::same);
    for (int source = 0; source < SOURCES; ++source) {
        binding.add(conv::same);
        binding.add(conv::same);
        // The buttons act on every click, focused or not.
        binding.add(conv::same, {}, EditTest::Click);
        binding.add(conv::same, {}, EditTest::Click);
    }
    // Until a tick replaces LANGUAGE_UNSEEN, applyTexts is not called, so the form keeps the texts
    // setupUi gave it.
    languageCache = LANGUAGE_UNSEEN;
    showValues();
}

void FormSurroundParams::setUpForm()
{
    // The form is built here, not in the constructor; ui and form() stay nullptr until this runs,
    // and the destructor deletes it.
    ui = new Ui::FormSurroundParams;
    ui->setupUi(this);
    for (const QString& ratio : CompressorRatioList)
        ui->spinbox_comp_ratio1->addItem(ratio);

    using namespace bind;
    const Ui::FormSurroundParams& u = *ui;
    // The five slider and box pairs go to the mix rows in the order gain, direct, echo, reverb,
    // music, followed by the 0° and 180° phase buttons.
    attachMixRows({{u.slider_output_gain, u.spinbox_output_gain},
                   {u.slider_direct_2, u.spinbox_direct_2},
                   {u.slider_echo_2, u.spinbox_echo_2},
                   {u.slider_rev, u.spinbox_rev},
                   {u.slider_music_2, u.spinbox_music_2}},
                  u.radio_surrphase_on, u.radio_surrphase_off);
    binding.attach(LeftSpatialRow, {box(u.spinbox_leftdelay)});
    binding.attach(RightSpatialRow, {box(u.spinbox_rightdelay)});
    binding.attach(SurroundModeRow, {combo(u.combobox_surround_mode)});
    // The per-source controls of the volume tab, direct sound, echo, reverb, music: the
    // level slider and box, the ratio slider and combo box, the "0" and "180" buttons and
    // the mute.
    struct SourceControls {
        QAbstractSlider* level;
        QSpinBox* levelBox;
        QAbstractSlider* ratio;
        QComboBox* ratioBox;
        QAbstractButton* phase0;
        QAbstractButton* phase180;
        QAbstractButton* mute;
    };
    // Entries follow SOURCES order: direct, echo, reverb, music.
    const SourceControls sourceControls[SOURCES] = {
        {u.slider_direct, u.spinbox_direct, u.slider_direct_ratio, u.comboBox_direct, u.radioButton_direct0,
         u.radioButton_direct180, u.btn_direct},
        {u.slider_echo, u.spinbox_echo, u.slider_echo_ratio, u.comboBox_echo, u.radioButton_echo0,
         u.radioButton_echo180, u.btn_echo},
        {u.slider_reverb, u.spinbox_reverb, u.slider_reverb_ratio, u.comboBox_reverb, u.radioButton_reverb0,
         u.radioButton_reverb0_2, u.btn_reverb},
        {u.slider_music, u.spinbox_music, u.slider_music_ratio, u.comboBox_music, u.radioButton_music0,
         u.radioButton_music180, u.btn_music},
    };
    // row steps by SOURCE_ROW_KINDS per source, so the echo rows start at FirstSourceRow + 4 and
    // the music rows at FirstSourceRow + 12.
    int row = FirstSourceRow;
    for (const SourceControls& s : sourceControls) {
        binding.attach(row + SourceLevel, {slider(s.level), box(s.levelBox)});
        binding.attach(row + SourceRatio, {slider(s.ratio), combo(s.ratioBox)});
        binding.attach(row + SourcePhase, {phase0(s.phase0), phase180(s.phase180)});
        binding.attach(row + SourceMute, {toggle(s.mute)});
        row += SOURCE_ROW_KINDS;
    }
    attachCovers(u.THR_vol, u.THR_param, u.THR_survol);
}

void FormSurroundParams::showFormExtras()
{
    // The texts once a tick has chosen them.
    if (languageCache != LANGUAGE_UNSEEN)
        applyTexts();
}

FormSurroundParams::~FormSurroundParams()
{
    delete ui;
}

void FormSurroundParams::takeCopies()
{
    // Reads the selector and the auto flag from the current program on every call. The channel
    // keeps its last value, -1 at first, while no device is present.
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

// Prefers the device's live selection, so an edit goes to the channel chosen now; without a device
// it uses the channel cached by the last takeCopies.
int FormSurroundParams::editChannel() const
{
    IDEVICE* device = topDevice();
    return device ? device->getSelectedChannel() : currentChannel;
}

// ---- showing ----------------------------------------------------------------------

void FormSurroundParams::showValues()
{
    // These six rows are the ones carried by the six bytes of each tick. The spatial, mode and
    // source rows are not rewritten here.
    showRows({GainRow, DirectRow, EchoRow, ReverbRow, MusicRow, PhaseRow});
}

void FormSurroundParams::applyTexts()
{
    // A tick can call this before setUpForm has built ui. The early return avoids dereferencing
    // it, and showFormExtras applies the texts once the form exists.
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
    // Item indexes 0 to 2 are in the order setupUi added OFF, Mode A and Mode B.
    mode->setItemText(0, textByLanguage(lang, "关", "OFF"));
    mode->setItemText(1, textByLanguage(lang, "模式 A", "Mode A"));
    mode->setItemText(2, textByLanguage(lang, "模式 B", "Mode B"));
    ui->label->setText(textByLanguage(lang, "环绕参数", "Surround Parameter"));
}

// ---- sending ----------------------------------------------------------------------

void FormSurroundParams::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // The device info is read at the start of the tick and kept for takeTickCovers.
    const DeviceInfoBlock info = device->getDeviceInfo();
    takeCopies();
    // Texts are reapplied only when the device reports a language other than the cached one.
    if (languageChanged(languageCache, device->getLanguage()))
        applyTexts();

    // Entry k of this array is sent with the index and bytes of PARAMS[k], so both must stay in
    // the same order, phase first.
    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    // Sends on the channel that takeCopies has just cached. When sendPending reports that the tick
    // ended, the covers are left unchanged.
    const bool ended = SURROUND_PAIR.sendPending(device, params, PARAMS, currentChannel);
    if (ended)
        return;
    takeTickCovers(info);
}

void FormSurroundParams::loadCurrentSide(bool programLoad)
{
    const int variant = currentVariant();
    PendingByte* const params[] = {&phase, &gain, &directMix, &reverbMix, &echoMix, &musicMix};
    // The same variant goes to both sides, so left and right both load their sing copy or both
    // load their dance copy.
    SURROUND_PAIR.load(params, PARAMS, currentChannel, variant, variant, programLoad);
}

// ---- refreshes --------------------------------------------------------------------

void FormSurroundParams::changedance()
{
    // takeCopies runs first, so the variant comes from the selector now stored in the program
    // rather than the one cached at the last tick.
    takeCopies();
    loadCurrentSide(false);
    showValues();
}

void FormSurroundParams::onRefresh(int cmd, int arg1, int arg2)
{
    takeCopies();
    switch (cmd) {
    case NOTIFY_CHANNEL_CHANGED:
        loadCurrentSide(false);
        showValues();
        break;
    case NOTIFY_PROGRAM_LOADED:
        // A program load reloads with programLoad set and does not call showValues here.
        loadCurrentSide(true);
        break;
    default:
        // Every other notification goes to OutputPage::onRefresh after the copies have been
        // refreshed.
        OutputPage::onRefresh(cmd, arg1, arg2);
        break;
    }
}

// ---- control slots ----------------------------------------------------------------

void FormSurroundParams::ownRowEdited(int row, int code)
{
    // The code is cut to its low byte; a code of 300 would be stored as 44.
    const auto byte = static_cast<uint8_t>(code);
    switch (row) {
    case LeftSpatialRow:
        leftSpatial = byte;
        countEdit(leftSpatialEdits);
        return;
    case RightSpatialRow:
        rightSpatial = byte;
        countEdit(rightSpatialEdits);
        return;
    case SurroundModeRow:
        surroundMode = byte;
        countEdit(surroundModeEdits);
        return;
    // Rows that are not own rows fall through to the source rows below.
    default:
        break;
    }
    // The source and the kind come from the offset past FirstSourceRow. Row FirstSourceRow + 6,
    // for example, is source 1 (echo) and kind 2 (phase).
    Source& s = sources[(row - FirstSourceRow) / SOURCE_ROW_KINDS];
    switch ((row - FirstSourceRow) % SOURCE_ROW_KINDS) {
    case SourceLevel:
        s.level = byte;
        countEdit(s.levelEdits);
        break;
    case SourceRatio:
        s.ratio = byte;
        countEdit(s.ratioEdits);
        break;
    case SourcePhase:
        s.phase = byte;
        countEdit(s.phaseEdits);
        break;
    // The default case takes SourceMute, the only kind left below SOURCE_ROW_KINDS.
    default:
        s.mute = byte;
        countEdit(s.muteEdits);
        break;
    }
}

/*
 * Runs the subwoofer output page: rows are registered on a binding at construction and wired to
 * the form's widgets in setUpForm. Edits arrive in edited, which stores the four sent parameters
 * (phase, direct mix, music mix, output gain) as PendingByte values tagged with their sing or
 * dance copy, and the rest as plain page bytes. Each tick, sendPendingParams reads the device,
 * sets covers, mode buttons and texts, then sends pending bytes. Every send also writes the byte
 * into g_currentProgram at the copy's base plus its offset. Program loads and sing/dance changes
 * reload those members from the image.
 */
#include "formsubparams.h"

#include "commands.h"
#include "compressor.h"
#include "compressorcur.h"
#include "conversions.h"
#include "globaltexts.h"
#include "programimage.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "ui_FormSubParams.h"

#include <QComboBox>
#include <QGroupBox>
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

// Maps a variant to the image base of its 13-byte copy; any value other than MODE_DANCE falls to
// the sing copy, so a dance phase lands at subDance + 12.
constexpr int copyBase(int variant)
{
    return variant == FormSubParams::MODE_DANCE ? ProgramImage::subDance : ProgramImage::subSing;
}

// While sing and dance switch automatically a device-information refresh covers the
// parameters too, until the next tick.
const OutputPageKind SUB{
    QSize(703, 654), LOCK_SUB_PARAMS, LOCK_SUB_VOLUME, {VOLUME_GROUP_SUB, VOLUME_GROUP_SUB}, true};

// The page's rows after the gain and the covers.
enum SubRow {
    DirectMixRow = OutputPage::FIRST_PAGE_ROW,
    MusicMixRow,
    ThresholdRow,
    RatioRow,
    DelayRow,
    PhaseRow,      // "0", "180": every click
    CompSwitchRow, // off, on: every click
    ModeRow,
    SingVolumeRow,
    DanceVolumeRow,
};

// Each row's Conversion turns a stored code into the shown value and back; rows not listed, such
// as RatioRow, PhaseRow, CompSwitchRow and ModeRow, pass codes through unchanged.
const Conversion& rowConversion(int row)
{
    // The sing and dance volumes in dB.
    static const Conversion subVolume{[](int code) { return double(SubVolumeHalfDb::toDb(code)); },
                                      [](double v) { return SubVolumeHalfDb::fromDb(v); }};
    switch (row) {
    case DirectMixRow:
    case MusicMixRow:
        return conv::gainHalfDb;
    case ThresholdRow:
        return conv::thresholdOther;
    case DelayRow:
        return conv::delayTenthMs;
    case SingVolumeRow:
    case DanceVolumeRow:
        return subVolume;
    default:
        return conv::same;
    }
}

} // namespace

FormSubParams::FormSubParams(QWidget* parent) : OutputPage(parent, SUB)
{
    // Rows are added in enum order, so each add must stay in step with SubRow or later rows would
    // bind the wrong conversion; the phase and compressor switch rows count an edit on each click,
    // the others when focus leaves.
    for (int row = DirectMixRow; row <= DanceVolumeRow; ++row)
        binding.add(rowConversion(row), {},
                    row == PhaseRow || row == CompSwitchRow ? EditTest::Click : EditTest::Focus);

    // The members are reset here and shown at once; showCurve returns early because the form is
    // not yet built. A threshold of 40 means 40 x 0.5 - 20 = 0 dB.
    compThreshold = 40;
    compOn = 0;
    compRatio = 0;
    phase.value = 0;
    delay = 0;
    outputGain.value = 41;
    directMix.value = 41;
    musicMix.value = 41;
    modeFlag = MODE_DANCE;

    // LANGUAGE_UNSEEN keeps showFormExtras from applying texts until a tick has read the device
    // language.
    languageCache = LANGUAGE_UNSEEN;
    showValues();
}

void FormSubParams::setUpForm()
{
    ui = new Ui::FormSubParams;
    ui->setupUi(this);
    Ui::FormSubParams& u = *ui;

    for (const QString& ratio : CompressorRatioList)
        u.spinbox_comp_ratio->addItem(ratio);

    using namespace bind;
    // Typed levels, the threshold and the delay count when the user presses Enter or leaves
    // the box: the edit sets the box again to the code's grid, which would fight every
    // keystroke.
    attachLevelRow(GainRow, u.sldr_outputgain, u.spinBox_outputgain);
    attachLevelRow(DirectMixRow, u.sldr_directgain, u.spinBox_direct_gain);
    attachLevelRow(MusicMixRow, u.sldr_musicgain, u.spinBox_music_gain);
    attachLevelRow(ThresholdRow, u.slider_comp_threshold, u.spinbox_comp_threshold);
    binding.attach(RatioRow, {slider(u.slider_comp_ratio), combo(u.spinbox_comp_ratio)});
    attachLevelRow(DelayRow, u.sldr_delay, u.spinBox_delay);
    binding.attach(PhaseRow, {phase0(u.btn_phase_0), phase180(u.btn_phase_180)});
    binding.attach(CompSwitchRow, {phase0(u.btn_comp_off), phase180(u.btn_comp_on)});
    binding.attach(ModeRow, {combo(u.comboBox_sub_mode)});
    binding.attach(SingVolumeRow, {box(u.spinbox_sub_sing)});
    binding.attach(DanceVolumeRow, {box(u.spinbox_sub_dance)});

    // The curve's dB axis is set from the CompThreshold limits, and ratioEditable is set to 1 on
    // the curve.
    CompressorCur* curve = u.Compwidget;
    curve->maxDb = CompThreshold::curveMaxDb();
    curve->update();
    curve->minDb = CompThreshold::minDb(CompThreshold::Other);
    curve->update();
    curve->ratioEditable = 1;
    curve->update();

    // The limiter group stays hidden; only its texts are set.
    u.groupBox_limit->hide();
    // The covers are handed to OutputPage, which takeTickCovers uses on each tick.
    attachCovers(u.THR_vol, u.THR_param, u.THR_subvol);
    u.pushButton_sing->setChecked(true);
    u.pushButton_dance->setChecked(false);
}

void FormSubParams::showFormExtras()
{
    showCurve();
    // Mode buttons are styled only after a tick has set them, since before that modeFlag has not
    // been read against the combo.
    if (modeButtonsSet)
        applyModeButtons();
    if (languageCache != LANGUAGE_UNSEEN)
        applyTexts();
}

FormSubParams::~FormSubParams()
{
    delete ui;
}

int FormSubParams::writeVariant() const
{
    // Only selector value 1 writes the dance copy; 0 and every other value write the sing copy.
    return g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? MODE_DANCE : MODE_SING;
}

void FormSubParams::takeModeCopies()
{
    singDanceCopy = g_currentProgram.get(ProgramImage::singDanceSelect);
    autoFlagCopy = g_currentProgram.get(ProgramImage::autoFlag);
}

// ---- controls ---------------------------------------------------------------------

void FormSubParams::showValues()
{
    {
        // The Showing scope marks these shows as programmatic so the binding does not report them
        // back through edited; it closes before showSentParams, which shows its rows through
        // showUnderGate.
        const EditGate::Showing showing(binding.gate);
        binding.show(ThresholdRow, compThreshold);
        binding.show(CompSwitchRow, compOn);
        binding.show(RatioRow, compRatio);
        binding.show(DelayRow, delay);
    }
    showCurve();
    showSentParams();
}

void FormSubParams::showCurve()
{
    if (!formBuilt())
        return;
    CompressorCur* curve = ui->Compwidget;
    // The curve takes the threshold and ratio the rows currently show rather than the members, so
    // it follows a show that has not yet been stored.
    curve->thresholdDb = CompThreshold::toDb(CH_SUB, binding.shown(ThresholdRow));
    curve->update();
    curve->ratioIndex = binding.shown(RatioRow);
    curve->update();
}

void FormSubParams::applyModeButtons()
{
    QPushButton* sing = ui->pushButton_sing;
    QPushButton* dance = ui->pushButton_dance;
    // Combo index 0 leaves both buttons raised and disabled.
    if (ui->comboBox_sub_mode->currentIndex() == 0) {
        setStyleIfChanged(sing, MODE_UP);
        setStyleIfChanged(dance, MODE_UP);
        sing->setEnabled(false);
        dance->setEnabled(false);
        return;
    }
    // Otherwise modeFlag picks the pressed button: with MODE_DANCE the dance button gets MODE_DOWN
    // and is checked, and sing is raised and unchecked. If neither ends up checked, dance is
    // checked.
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
    // The title is set to the same text in every language.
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
// One sent parameter: the page member holding it, the device parameter index, its offset within
// the copy and the binding row that shows it.
struct SentParam {
    PendingByte FormSubParams::*member;
    int index;
    int at;
    int row;
};
// In the order the tick sends them.
const SentParam SENT[] = {{&FormSubParams::phase, OUT_PARAM_PHASE, AT_PHASE, PhaseRow},
                          {&FormSubParams::directMix, OUT_PARAM_DIRECT_MIX, AT_DIRECT, DirectMixRow},
                          {&FormSubParams::musicMix, OUT_PARAM_MUSIC_MIX, AT_MUSIC, MusicMixRow},
                          {&FormSubParams::outputGain, OUT_PARAM_GAIN, AT_GAIN, OutputPage::GainRow}};

// Sends one value and writes it into the copy it belongs to.
void sendAndStore(const SentParam& s, int variant, uint8_t value)
{
    // Without a device the byte is still written into the program image.
    if (IDEVICE* device = topDevice())
        device->sendSubParam(s.index, value);
    g_currentProgram[static_cast<std::size_t>(copyBase(variant) + s.at)] = value;
}
} // namespace

void FormSubParams::sendPendingParams()
{
    // With no device the tick does nothing, so covers, buttons and texts stay as they were.
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const DeviceInfoBlock info = device->getDeviceInfo();
    takeModeCopies();

    takeTickCovers(info);
    modeButtonsSet = true;
    if (formBuilt())
        applyModeButtons();

    // Texts are applied only when the device language differs from languageCache.
    if (languageChanged(languageCache, device->getLanguage()))
        applyTexts();

    // This array must list the members in the same order as SENT, because the callback uses index
    // k for both.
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
    // Each pending parameter is sent and stored in the copy it was edited for, then cleared so the
    // tick does not send it again.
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
    // The scan only decides whether to flush; when any member is pending for the other copy,
    // flushPending sends every pending member.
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
        // Members that are still pending keep their edited value; the others take the loaded
        // copy's byte.
        if (!p.isPending())
            p.value = g_currentProgram.get(static_cast<std::size_t>(base + s.at));
    }
}

void FormSubParams::showSentParams()
{
    for (const SentParam& s : SENT)
        showUnderGate(s.row, (this->*s.member).value);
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
    // The mode copies are taken for every command, before the base class handles anything other
    // than a program load.
    takeModeCopies();
    if (cmd != NOTIFY_PROGRAM_LOADED) {
        OutputPage::onRefresh(cmd, arg1, arg2);
        return;
    }
    // A new program: its bytes replace the members, pending ones included, and a send
    // still pending carries the loaded byte into the copy it came from.
    const ProgramImage image = g_currentProgram;
    compOn = image.get(compressorByte(CH_SUB, COMP_ENTRY_KNEE));
    compThreshold = image.get(compressorByte(CH_SUB, COMP_ENTRY_THRESHOLD));
    compRatio = image.get(compressorByte(CH_SUB, COMP_ENTRY_RATIO));
    delay = image.get(imageDelayOffset(CH_SUB));
    const int base =
        image.get(ProgramImage::singDanceSelect) != 0 ? ProgramImage::subDance : ProgramImage::subSing;
    // Selector 2, for example, loads from the dance copy but tags the members as MODE_SING.
    const int variant = image.get(ProgramImage::singDanceSelect) == 1 ? MODE_DANCE : MODE_SING;
    for (const SentParam& s : SENT) {
        PendingByte& p = this->*s.member;
        // Each member gets the loaded byte and its channel and variant tags, so a later recordCopy
        // or send targets that copy.
        p.value = image.get(static_cast<std::size_t>(base + s.at));
        p.channel = CH_SUB;
        p.variant = variant;
    }
}

// ---- control slots ----------------------------------------------------------------

void FormSubParams::edited(int row, int control, int code)
{
    binding.show(row, code, control);
    // A typed level or threshold comes back to its box on the code's grid; the box's own
    // report of it is no second edit.
    const bool typed = binding.boundControl(row, control).role == Role::Twin;
    for (const SentParam& s : SENT) {
        if (s.row != row)
            continue;
        if (typed)
            showUnderGate(row, code);
        (this->*s.member).recordCopy(static_cast<uint8_t>(code), CH_SUB, writeVariant());
        return;
    }
    const auto byte = static_cast<uint8_t>(code);
    switch (row) {
    case ThresholdRow:
        compThreshold = byte;
        // The curve is updated from the stored byte; at code 52 the header's rule gives 52 x 0.5 -
        // 20 = 6 dB.
        ui->Compwidget->thresholdDb = CompThreshold::toDb(CH_SUB, compThreshold);
        ui->Compwidget->update();
        if (typed)
            showUnderGate(row, code);
        break;
    case RatioRow:
        compRatio = byte;
        ui->Compwidget->ratioIndex = compRatio;
        ui->Compwidget->update();
        break;
    case DelayRow:
        delay = byte;
        break;
    case CompSwitchRow:
        compOn = byte;
        break;
    case ModeRow:
        // Either item chooses dance.
        modeFlag = MODE_DANCE;
        break;
    case SingVolumeRow:
        subSingVolume = byte;
        // These volumes stay on the page; countEdit only counts.
        countEdit(subSingEdits);
        break;
    case DanceVolumeRow:
        subDanceVolume = byte;
        countEdit(subDanceEdits);
        break;
    default:
        break;
    }
}

void FormSubParams::on_pushButton_dance_clicked()
{
    // The slots change modeFlag only; the buttons follow it on the next applyModeButtons.
    modeFlag = MODE_DANCE;
}

void FormSubParams::on_pushButton_sing_clicked()
{
    modeFlag = MODE_SING;
}

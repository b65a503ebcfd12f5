/*
 * Runs a device page that sets eight channel delays and ten compressors, with a single
 * transfer-curve editor and a multi-point curve editor. The constructor registers the binding's
 * rows before any widget exists, and buildForm later attaches the widgets to those rows on the
 * page's first show. User edits come back through edited() to a handler for each kind of row, and
 * each handler updates the page's arrays, the device model, g_currentProgram and the pending-send
 * markers. A program load copies the image into the same arrays and pushes them to the model. A
 * timer tick in sendPendingParams sends whatever is pending in a fixed order, takes drags from
 * both curve editors and keeps the lock covers and the level table up to date.
 */
#include "formdelaycompress.h"

#include "channelgroups.h"
#include "compressor.h"
#include "compressorcur.h"
#include "configfile.h"
#include "conversions.h"
#include "deviceinfo.h"
#include "mikemultcomp.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The size the form gives the page.
constexpr QSize FORM_SIZE{910, 1065};

// Settings key under which the multi-point editor's expansion maximum is stored in the
// configuration file.
const QString EXMAX_KEY = QStringLiteral("ExMax/");

// The path is built from the working directory, so the read and write helpers below act only when
// the file already sits there; writeExMax therefore never creates it.
bool configExists()
{
    return QFileInfo::exists(QDir::currentPath() + QLatin1Char('/') + configFileName());
}

// --- Orders of the outside world -------------------------------------------------------

// The delay channels in the order the program image and the load take them.
constexpr int DELAY_LOAD_ORDER[8] = {CH_MUSIC_L, CH_MUSIC_R, CH_MAIN_L,     CH_MAIN_R,
                                     CH_SUB,     CH_CENTER,  CH_SURROUND_L, CH_SURROUND_R};
// The order in which one sending tick sends the delays.
constexpr int DELAY_SEND_ORDER[8] = {CH_MUSIC_R, CH_MUSIC_L, CH_MAIN_L,     CH_MAIN_R,
                                     CH_SUB,     CH_CENTER,  CH_SURROUND_L, CH_SURROUND_R};

// The ten compressor channels: the pairs, then the center and the subwoofer. Reload,
// apply and the sends take them in this order.
constexpr int COMP_PAIRS[4][2] = {
    {CH_MIC_A, CH_MIC_B}, {CH_MUSIC_L, CH_MUSIC_R}, {CH_MAIN_L, CH_MAIN_R}, {CH_SURROUND_L, CH_SURROUND_R}};
constexpr int COMP_SINGLES[2] = {CH_CENTER, CH_SUB};

// Rows of the channel list and items of comboBox_curch.
constexpr int LIST_CHANNEL[10] = {CH_MIC_A,  CH_MIC_B,  CH_MUSIC_L, CH_MUSIC_R,    CH_SUB,
                                  CH_CENTER, CH_MAIN_L, CH_MAIN_R,  CH_SURROUND_L, CH_SURROUND_R};

// Maps a list row or combo item to its channel through LIST_CHANNEL, so row 4 gives CH_SUB; any
// index outside 0..9, such as the -1 of an empty selection, gives -1.
int listChannel(int row)
{
    return (row >= 0 && row < 10) ? LIST_CHANNEL[row] : -1;
}

// The delay row pair of a channel: its partner and the page's ganging flag index.
struct DelayPair {
    // The other channel of the row pair, whose delay follows this one while the pair is ganged.
    int partner = -1;
    // Index into delayLink; -1 means the channel cannot be ganged.
    int flag = -1;
    // The first channel of the pair; ganged writes go to first and first + 1 on the device.
    int first = -1;
};

// A channel whose link group is negative, or whose group has no gang flag, gets the default pair
// with every field -1, and callers test flag < 0 before using the pair.
DelayPair delayPair(int ch)
{
    // Ganging flags of the music, main and surround rows; the microphones have no delay.
    constexpr int GANG_FLAG[LINK_GROUP_COUNT] = {0, -1, 1, 2};
    const int group = linkGroupOf(ch);
    if (group < 0 || GANG_FLAG[group] < 0)
        return {};
    return {pairPartner(ch), GANG_FLAG[group], pairFacts(ch).first};
}

// Control-point bytes that a reset or initMembers gives every channel's multi-point curve.
constexpr std::array<quint8, 6> RESET_POINTS{45, 114, 105, 54, 156, 3};
// Value that fills every byte of a channel's curve on start-up and on reset.
constexpr quint8 RESET_VALUE = 180;

// Drawn on the channel list's selected row; it is set again after each click so the selection
// keeps this look.
const char* const LIST_SELECTED_STYLE = "QTableWidget::item:selected { background-color: rgb(255, 0, 0) }";

// Input level of each curve point (dBu).
float curveInputDb(int i)
{
    // Points 0..31 lie 3 dB apart from -81 dBu (point 10 gives -51, point 31 gives 12), and every
    // later index gives 14.5.
    return i < 32 ? float(-81 + 3 * i) : 14.5f;
}

// A caption of several lines shrinks, down to 6 points, until its widest line fits the
// label's width in the font it is drawn with; the label keeps its place.
void fitLinesToWidth(QLabel* label)
{
    // Polishing first applies the style sheet's font, so the measuring below starts from the size
    // the label is really drawn with.
    label->ensurePolished();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const auto widest = [&lines](const QFont& f) {
        const QFontMetrics m(f);
        int w = 0;
        for (const QString& line : lines)
            w = std::max(w, m.horizontalAdvance(line));
        return w;
    };
    QFont font = label->font();
    // Steps down by 0.5 pt while the widest line is still wider than the contents rect; a label
    // that already fits keeps its font.
    while (font.pointSizeF() > 6.0 && widest(font) > label->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // Setting the font only on a change avoids a needless relayout on every show.
    if (font != label->font())
        label->setFont(font);
}

} // namespace

// --- Form --------------------------------------------------------------------------------

namespace
{
using Form = Ui::Formdelaycompress;

// The controls of each delay channel and of each compressor channel.
struct DelayControls {
    // Channel number; setupUi uses it as the index of the form's per-channel arrays.
    int ch;
    QSlider* Form::*slider;
    QDoubleSpinBox* Form::*spin;
    QPushButton* Form::*button;
    // Only the six paired delay rows have a row-link box.
    QCheckBox* Form::*rowLink; // null: no row link
};
// Every delay channel with its slider, spin box, on/off button and row-link box; addRows and
// setupUi walk it in this order.
constexpr DelayControls DELAY_CONTROLS[8] = {
    {CH_MUSIC_L, &Form::MusdelaySlider_A, &Form::delaySpinBox, &Form::AMBut_switch, &Form::delay_mus_A},
    {CH_MUSIC_R, &Form::MusdelaySlider_B, &Form::delaySpinBox_2, &Form::BMBut_switch, &Form::delay_mus_B},
    {CH_MAIN_L, &Form::MaindelaySlider_L, &Form::delaySpinBox_4, &Form::LMIBut_switch, &Form::delay_main_L},
    {CH_MAIN_R, &Form::MaindelaySlider_R, &Form::delaySpinBox_3, &Form::RMIBut_switch, &Form::delay_main_R},
    {CH_SURROUND_L, &Form::SurrdelaySlider_L, &Form::delaySpinBox_6, &Form::LSURBut_switch,
     &Form::delay_surr_L},
    {CH_SURROUND_R, &Form::SurrdelaySlider_R, &Form::delaySpinBox_5, &Form::RSURBut_switch,
     &Form::delay_surr_R},
    {CH_CENTER, &Form::CentdelaySlider, &Form::delaySpinBox_7, &Form::CBut_switch, nullptr},
    {CH_SUB, &Form::SubdelaySlider, &Form::delaySpinBox_9, &Form::SBut_switch, nullptr},
};

// One compressor channel's threshold slider and box, ratio slider and combo, knee combo and
// pair-link box.
struct CompControls {
    int ch;
    QSlider* Form::*threshold;
    QDoubleSpinBox* Form::*thresholdBox;
    QSlider* Form::*ratio;
    QComboBox* Form::*ratioBox;
    QComboBox* Form::*knee;
    // Center and subwoofer are the channels with a null pair-link box.
    QCheckBox* Form::*pairLink; // null: never linked
};
// Walked by addRows to create three binding rows per channel, and by setupUi and connectControls
// to reach the widgets.
constexpr CompControls COMP_CONTROLS[10] = {
    {CH_MIC_A, &Form::comp_Slider_7, &Form::compSpinBox_10, &Form::comp_Slider_17, &Form::comp_comboBox,
     &Form::AMIC_switch, &Form::comp_mic_A},
    {CH_MIC_B, &Form::comp_Slider_9, &Form::compSpinBox_8, &Form::comp_Slider_18, &Form::comp_comboBox_2,
     &Form::BMIC_switch, &Form::comp_mic_B},
    {CH_MUSIC_L, &Form::comp_Slider_11, &Form::compSpinBox_12, &Form::comp_Slider_19, &Form::comp_comboBox_3,
     &Form::Lmus_switch, &Form::comp_mus_L},
    {CH_MUSIC_R, &Form::comp_Slider_12, &Form::compSpinBox_11, &Form::comp_Slider_20, &Form::comp_comboBox_4,
     &Form::Rmus_switch, &Form::comp_mus_R},
    {CH_MAIN_L, &Form::comp_Slider_13, &Form::compSpinBox_14, &Form::comp_Slider_21, &Form::comp_comboBox_5,
     &Form::Lmain_switch, &Form::comp_main_L},
    {CH_MAIN_R, &Form::comp_Slider_14, &Form::compSpinBox_13, &Form::comp_Slider_22, &Form::comp_comboBox_6,
     &Form::Rmain_switch, &Form::comp_main_R},
    {CH_SURROUND_L, &Form::comp_Slider_15, &Form::compSpinBox_16, &Form::comp_Slider_23,
     &Form::comp_comboBox_7, &Form::Lsurr_switch, &Form::comp_surr_L},
    {CH_SURROUND_R, &Form::comp_Slider_16, &Form::compSpinBox_15, &Form::comp_Slider_24,
     &Form::comp_comboBox_15, &Form::Rsurr_switch, &Form::comp_surr_R},
    {CH_CENTER, &Form::comp_Slider_25, &Form::compSpinBox_26, &Form::comp_Slider_27, &Form::comp_comboBox_16,
     &Form::cent_switch, nullptr},
    {CH_SUB, &Form::comp_Slider_26, &Form::compSpinBox_25, &Form::comp_Slider_28, &Form::comp_comboBox_17,
     &Form::sub_switch, nullptr},
};

// The lock covers, one binding row per lock bit, in the order they are shown.
struct CoverGroup {
    // The lock bit that shows or hides this group's covers.
    LockBit bit;
    // Both covers of a group follow one binding row; the microphone group has only one.
    QWidget* Form::*covers[2]; // the second may be null
};
// Group g is bound to binding row coverRow + g, and applyCovers pairs those rows with lock bits in
// this same order, so both lists must change together.
const CoverGroup COVER_GROUPS[6] = {
    {LOCK_MIC_PARAMS, {&Form::widget_LOCKMI, nullptr}},
    {LOCK_MUSIC_PARAMS, {&Form::AMwidgetlock, &Form::widget_LOCKMUS}},
    {LOCK_SUB_PARAMS, {&Form::SUwidgetlock, &Form::widget_LOCKSUB}},
    {LOCK_CENTER_PARAMS, {&Form::widget_LOCKCENT, &Form::CENTwidgetlock}},
    {LOCK_MAIN_PARAMS, {&Form::BMwidgetlock, &Form::widget_LOCKMAIN}},
    {LOCK_SURROUND_PARAMS, {&Form::widget_LOCKSURR, &Form::SRwidgetlock}},
};

// Returns null for a null member pointer instead of dereferencing it, which lets the optional link
// boxes be stored as null.
template <typename T> T* member(Form& form, T* Form::*m)
{
    return m ? form.*m : nullptr;
}
} // namespace

// Copies the generated widgets into arrays indexed by channel number, so the rest of the page
// reaches a control by channel rather than by its generated name.
void FormdelaycompressForm::setupUi(QWidget* page)
{
    Ui::Formdelaycompress::setupUi(page);
    for (const DelayControls& d : DELAY_CONTROLS) {
        delaySlider[size_t(d.ch)] = this->*d.slider;
        delaySpin[size_t(d.ch)] = this->*d.spin;
        delaySwitch[size_t(d.ch)] = this->*d.button;
        delayRowLink[size_t(d.ch)] = member(*this, d.rowLink);
    }
    for (const CompControls& c : COMP_CONTROLS) {
        thresholdSlider[size_t(c.ch)] = this->*c.threshold;
        thresholdSpin[size_t(c.ch)] = this->*c.thresholdBox;
        ratioSlider[size_t(c.ch)] = this->*c.ratio;
        ratioCombo[size_t(c.ch)] = this->*c.ratioBox;
        switchCombo[size_t(c.ch)] = this->*c.knee;
        pairLinkBox[size_t(c.ch)] = member(*this, c.pairLink);
        // The ratio and switch lists are the device's own, kept once.
        for (QComboBox* combo : {ratioCombo[size_t(c.ch)], switchCombo[size_t(c.ch)]}) {
            const QSignalBlocker quiet(combo);
            combo->addItems(combo == ratioCombo[size_t(c.ch)] ? compRatioItems() : compKneeItems());
        }
    }
    // Ordered x then y for points 0, 1 and 2; onPointEdit relies on this order through k / 2 and k
    // % 2.
    pointEdit = {PX, PY, PX_2, PY_2, PX_3, PY_3};
}

// --- Construction -----------------------------------------------------------------------

void Formdelaycompress::showEvent(QShowEvent* event)
{
    // The base class handles the show first, which includes building the deferred form, so
    // label_26 exists and is styled when it is measured.
    CDevicePage::showEvent(event);
    // The output axis title stands in the narrow strip left of the curve box: its
    // "(dBu)" line fits whole in the font the style sheet gives it.
    fitLinesToWidth(ui->label_26);
}

// Rows are registered before the form exists, so the binding can record values shown from the
// model or a load before the first show.
Formdelaycompress::Formdelaycompress(QWidget* parent)
    : CDevicePage(parent), links(this, LinkFlowRules::delayPage())
{
    addRows();
    initMembers();
    // The saved expansion maximum is read once here; buildForm applies it to the editor and the
    // slider.
    exMax = readExMax();
    // The widgets wait for the page's first show.
    deferForm(FORM_SIZE);
}

// Called once, on first show. It builds the widgets, sets up both curve editors, hides every lock
// cover until applyCovers decides, and then shows the state gathered so far.
void Formdelaycompress::buildForm()
{
    ui = std::make_unique<FormdelaycompressForm>();
    ui->setupUi(this);

    CompressorCur* curve = ui->Compwidget;
    curve->maxDb = CompThreshold::curveMaxDb();
    curve->update();
    curve->minDb = CompThreshold::minDb(CompThreshold::Mic);
    curve->update();
    curve->ratioEditable = 1;
    curve->update();

    // The multi-point panel starts hidden; showView shows it when the multi-segment view is
    // chosen.
    ui->widget_duozhedian->hide();
    for (QWidget* cover : {ui->widget_LOCKMI, ui->widget_LOCKCENT, ui->widget_LOCKMAIN, ui->widget_LOCKMUS,
                           ui->widget_LOCKSUB, ui->widget_LOCKSURR, ui->AMwidgetlock, ui->BMwidgetlock,
                           ui->CENTwidgetlock, ui->SRwidgetlock, ui->SUwidgetlock, ui->HTR_com, ui->HTR_com2})
        cover->hide();

    // The editor's limit is three times the stored maximum, as in on_Slider_expanddb_valueChanged:
    // a stored 10 gives 30.
    ui->Compwidget_3->expansionLimit = quint8(int(3.0f * float(exMax)));
    ui->label_db->setText(QString::number(exMax) + QStringLiteral("dBu"));
    {
        // The slider reaches its slot by name already; the stored maximum is no edit.
        const EditGate::Showing showing(binding.gate);
        // Under the Showing guard isUserEdit reports no user edit, so the slider's handler returns
        // without writing the value back.
        ui->Slider_expanddb->setValue(exMax);
    }

    ui->tableWidgetcom->selectRow(0);
    ui->tableWidgetcom->setStyleSheet(QString::fromLatin1(LIST_SELECTED_STYLE));

    connectControls();
    // Runs last, so the values shown are attached to their widgets and their edit signals are
    // already wired.
    showStateSoFar();
}

Formdelaycompress::~Formdelaycompress() = default;

// Replays what was gathered before the form existed: values the binding recorded, a loaded
// program's view, a transfer curve and a level table. The guard keeps all of it from counting as
// user edits.
void Formdelaycompress::showStateSoFar()
{
    const EditGate::Showing showing(binding.gate);
    binding.showRecorded();
    if (programLoaded)
        showLoadedView();
    if (transferCurveBeforeForm)
        showTransferCurve(*transferCurveBeforeForm);
    if (levelTableChannel >= 0)
        showLevelTable();
}

// Start state: delays and switches at 0, no ganging, every curve reset, the multi-segment flag at
// 1, and both curve editors on channel 0.
void Formdelaycompress::initMembers()
{
    delays.fill(0);
    delaySwitch.fill(0);
    delayLink.fill(0);
    for (auto& v : curveValues)
        v.fill(RESET_VALUE);
    for (auto& p : curvePoints)
        p = RESET_POINTS;
    multiSegment = 1;
    compCurveChannel = 0;
    curveChannel = 0;
    delayTicks.set(0);
    curveTicks.set(0);
}

// edited() looks up boundRows by the row index the binding returns, so every binding row must be
// added through here, exactly once and in step.
int Formdelaycompress::addRow(BoundRow::Kind kind, int ch, const Conversion& conversion)
{
    boundRows.push_back({kind, ch});
    return binding.add(conversion);
}

// Registers every binding row and records its index per channel. Entries for channels without that
// control stay -1.
void Formdelaycompress::addRows()
{
    delayRow.fill(-1);
    thresholdRow.fill(-1);
    ratioRow.fill(-1);
    kneeRow.fill(-1);
    switchRow.fill(-1);
    for (const DelayControls& d : DELAY_CONTROLS)
        delayRow[size_t(d.ch)] = addRow(BoundRow::Delay, d.ch, conv::delayTenthMs);
    for (const CompControls& c : COMP_CONTROLS) {
        // Microphone thresholds use their own conversion; every other compressor uses
        // conv::thresholdOther.
        const bool mic = CompThreshold::scaleOf(c.ch) == CompThreshold::Mic;
        thresholdRow[size_t(c.ch)] =
            addRow(BoundRow::Threshold, c.ch, mic ? conv::thresholdMic : conv::thresholdOther);
        ratioRow[size_t(c.ch)] = addRow(BoundRow::Ratio, c.ch, conv::same);
        kneeRow[size_t(c.ch)] = addRow(BoundRow::Knee, c.ch, conv::same);
    }
    for (const DelayControls& d : DELAY_CONTROLS)
        switchRow[size_t(d.ch)] = addRow(BoundRow::Shown, d.ch, conv::same);
    // The six cover rows are added back to back, because connectControls and applyCovers address
    // them as coverRow + g.
    coverRow = addRow(BoundRow::Shown, -1, conv::same);
    for (size_t g = 1; g < std::size(COVER_GROUPS); ++g)
        addRow(BoundRow::Shown, -1, conv::same);
    surroundRow = addRow(BoundRow::Shown, -1, conv::same);
    multiPointCoverRow = addRow(BoundRow::Shown, -1, conv::same);
    transferCurveCoverRow = addRow(BoundRow::Shown, -1, conv::same);
}

// Attaches the widgets to their rows. For value rows the slider is control 0 and the box or combo
// is control 1, which is the index edited() tests.
void Formdelaycompress::connectControls()
{
    using namespace bind;
    FormdelaycompressForm& u = *ui;
    // The value controls of the delays and compressors are the binding's rows; their edits
    // reach edited() behind its gate. The delay switches, the covers and the surround rows
    // are rows that only show.
    for (const DelayControls& d : DELAY_CONTROLS) {
        const size_t ch = size_t(d.ch);
        binding.attach(delayRow[ch], {slider(u.delaySlider[ch]), box(u.delaySpin[ch])});
        binding.attach(switchRow[ch], {toggle(u.delaySwitch[ch]).own()});
    }
    for (const CompControls& c : COMP_CONTROLS) {
        const size_t ch = size_t(c.ch);
        binding.attach(thresholdRow[ch], {slider(u.thresholdSlider[ch]), box(u.thresholdSpin[ch])});
        binding.attach(ratioRow[ch], {slider(u.ratioSlider[ch]), combo(u.ratioCombo[ch])});
        binding.attach(kneeRow[ch], {combo(u.switchCombo[ch])});
    }
    for (size_t g = 0; g < std::size(COVER_GROUPS); ++g) {
        std::vector<Control> covers;
        for (QWidget* Form::*cover : COVER_GROUPS[g].covers)
            if (cover)
                covers.push_back(visible(u.*cover));
        binding.attach(coverRow + int(g), covers);
    }
    binding.attach(surroundRow, {visible(u.widget_surr), visible(u.widget_Surr_Delay)});
    binding.attach(multiPointCoverRow, {visible(u.HTR_com2)});
    binding.attach(transferCurveCoverRow, {visible(u.HTR_com)});
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });

    // Buttons and check boxes act on every click.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        if (QPushButton* b = u.delaySwitch[size_t(ch)])
            connect(b, &QPushButton::clicked, this, [this, ch] { onDelaySwitch(ch); });
        if (QCheckBox* box = u.delayRowLink[size_t(ch)])
            connect(box, &QCheckBox::clicked, this, [this, ch] { onDelayRowLink(ch); });
        if (QCheckBox* box = u.pairLinkBox[size_t(ch)])
            connect(box, &QCheckBox::clicked, this, [this, ch] { onPairLinkBox(ch); });
    }
    // The six control-point editors are not binding rows; onPointEdit filters their changes
    // through the gate instead.
    for (int k = 0; k < 6; ++k) {
        // A point typed and left by Tab or a click is the user's edit too.
        keepEditOnFocusOut(u.pointEdit[size_t(k)]);
        connect(u.pointEdit[size_t(k)], &QSpinBox::valueChanged, this, [this, k] { onPointEdit(k); });
    }
}

// Receives every user edit the binding passes on. Control 0 is the slider; any other control is
// the spin box or combo. For ratio and knee rows the code is the chosen value.
void Formdelaycompress::edited(int row, int control, int code)
{
    const BoundRow r = boundRows[size_t(row)];
    switch (r.kind) {
    case BoundRow::Delay:
        if (control == 0)
            onDelaySlider(r.ch);
        else
            onDelaySpin(r.ch);
        break;
    case BoundRow::Threshold:
        if (control == 0)
            onThresholdSlider(r.ch);
        else
            onThresholdSpin(r.ch);
        break;
    case BoundRow::Ratio:
        onRatio(r.ch, code);
        break;
    case BoundRow::Knee:
        onKnee(r.ch, code);
        break;
    case BoundRow::Shown:
        break;
    }
}

// --- Configuration ---------------------------------------------------------------------

void Formdelaycompress::setExpansionMax(int n)
{
    // The new value is kept on the page and written to the configuration file when that file
    // exists.
    exMax = n;
    writeExMax(n);
}

// Returns 0 when the file is missing or the value is not an integer. Surrounding spaces are
// trimmed first, so " 12 " reads as 12.
int Formdelaycompress::readExMax()
{
    if (!configExists())
        return 0;
    QSettings settings(configFileName(), QSettings::IniFormat);
    bool ok = false;
    const int n = settings.value(EXMAX_KEY).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Formdelaycompress::writeExMax(int n)
{
    if (!configExists())
        return;
    QSettings settings(configFileName(), QSettings::IniFormat);
    settings.setValue(EXMAX_KEY, n);
}

// --- Conversions -----------------------------------------------------------------------

float Formdelaycompress::compCurveOutputDb(int i, float v)
{
    if (i < 0 || i >= CURVE_POINTS)
        return 0.0f;
    // Turns a stored curve byte into output dBu. For point 10 with byte 180: 180 * 0.5 - 90 +
    // (-51) = -51. An index outside the curve gives 0.
    return v * 0.5f - 90.0f + curveInputDb(i);
}

// True only for a channel that has a gang flag and whose flag is set.
bool Formdelaycompress::rowGanged(int ch) const
{
    const DelayPair p = delayPair(ch);
    return p.flag >= 0 && delayLink[size_t(p.flag)] != 0;
}

// --- Delays ----------------------------------------------------------------------------

void Formdelaycompress::showDelay(int ch)
{
    binding.show(delayRow[size_t(ch)], delays[size_t(ch)]);
}

// Stores the value for the channel and, when ganged, for its partner too. The device then gets it
// for both channels of the pair, or for the channel alone. Each channel touched is marked pending,
// and the tick sends it with the model's value at send time.
void Formdelaycompress::storeDelay(int ch, int v)
{
    IDEVICE* device = topDevice();
    const DelayPair p = delayPair(ch);
    const bool ganged = rowGanged(ch);
    delays[size_t(ch)] = v;
    if (ganged)
        delays[size_t(p.partner)] = v;
    if (device) {
        if (ganged) {
            device->setDelay(p.first, v);
            device->setDelay(p.first + 1, v);
        } else {
            device->setDelay(ch, v);
        }
    }
    delayPending[size_t(ch)].recordUnbounded(0);
    if (ganged)
        delayPending[size_t(p.partner)].recordUnbounded(0);
}

// The slider value goes to the model unchanged. Both rows are redrawn through the binding, so the
// spin box follows the slider.
void Formdelaycompress::onDelaySlider(int ch)
{
    QSlider* s = ui->delaySlider[size_t(ch)];
    storeDelay(ch, s->value());
    showDelay(ch);
    if (rowGanged(ch))
        showDelay(delayPair(ch).partner);
}

// The milliseconds typed are converted with DelayTenthMs::fromMs. The same value goes to this
// slider and, when ganged, to the partner's box and slider before it is stored.
void Formdelaycompress::onDelaySpin(int ch)
{
    QDoubleSpinBox* spin = ui->delaySpin[size_t(ch)];
    const int v = DelayTenthMs::fromMs(spin->value());
    setValueIfChanged(ui->delaySlider[size_t(ch)], v);
    if (rowGanged(ch)) {
        const int partner = delayPair(ch).partner;
        setValueIfChanged(ui->delaySpin[size_t(partner)], spin->value());
        setValueIfChanged(ui->delaySlider[size_t(partner)], v);
    }
    storeDelay(ch, v);
}

void Formdelaycompress::onDelaySwitch(int ch)
{
    IDEVICE* device = topDevice();
    // A checked button stores 0x80 and an unchecked one stores 0; showDelays and loadProgram use
    // the same encoding.
    const quint8 byte = ui->delaySwitch[size_t(ch)]->isChecked() ? 0x80 : 0;
    delaySwitch[size_t(ch)] = byte;
    const DelayPair p = delayPair(ch);
    // A ganged pair switches together: the partner's button follows, and both device channels and
    // both pending marks are set.
    if (rowGanged(ch)) {
        binding.show(switchRow[size_t(p.partner)], byte != 0 ? 1 : 0);
        delaySwitch[size_t(p.partner)] = byte;
        if (device) {
            device->setDelaySwitch(p.first, byte);
            device->setDelaySwitch(p.first + 1, byte);
        }
        delayPending[size_t(ch)].recordUnbounded(0);
        delayPending[size_t(p.partner)].recordUnbounded(0);
    } else {
        if (device)
            device->setDelaySwitch(ch, byte);
        delayPending[size_t(ch)].recordUnbounded(0);
    }
}

// Both link boxes of the row end up in the same state. Turning ganging off only clears the flag
// and copies nothing.
void Formdelaycompress::onDelayRowLink(int ch)
{
    const DelayPair p = delayPair(ch);
    if (p.flag < 0)
        return;
    IDEVICE* device = topDevice();
    const bool on = ui->delayRowLink[size_t(ch)]->isChecked();
    setCheckedIfChanged(ui->delayRowLink[size_t(p.partner)], on);
    delayLink[size_t(p.flag)] = on ? 1 : 0;
    if (!on || !device)
        return;
    // The clicked row is the source: its switch and delay are copied to the partner.
    const quint8 s = device->getDelaySwitch(ch);
    delaySwitch[size_t(ch)] = s;
    delaySwitch[size_t(p.partner)] = s;
    binding.show(switchRow[size_t(p.partner)], s != 0 ? 1 : 0);
    device->setDelaySwitch(p.partner, s);
    const int d = device->getDelay(ch);
    delays[size_t(ch)] = d;
    delays[size_t(p.partner)] = d;
    device->setDelay(p.partner, d);
    showDelay(p.partner);
    delayPending[size_t(p.partner)].recordUnbounded(0);
}

// --- Compressors -----------------------------------------------------------------------

void Formdelaycompress::showCompressorOnCurve(int ch)
{
    // Shows the channel's current model values on the transfer curve. Before the form exists they
    // are kept in transferCurveBeforeForm for showStateSoFar.
    IDEVICE* device = topDevice();
    if (!device || !hasCompressor(ch))
        return;
    const TransferCurveValues v{device->getCompRatio(ch),
                                CompThreshold::toDb(ch, device->getCompThreshold(ch)),
                                device->getCompKnee(ch)};
    if (formBuilt())
        showTransferCurve(v);
    else
        transferCurveBeforeForm = v;
}

// Each field is set and redrawn in turn; the threshold arrives already converted to dB.
void Formdelaycompress::showTransferCurve(const TransferCurveValues& v)
{
    CompressorCur* curve = ui->Compwidget;
    curve->ratioIndex = v.ratioIndex;
    curve->update();
    curve->thresholdDb = v.thresholdDb;
    curve->update();
    curve->kneeStyle = v.kneeStyle;
    curve->update();
}

void Formdelaycompress::writeImageByte(int ch, int offset, int v)
{
    // Channels without a compressor entry are skipped, so g_currentProgram holds only real
    // compressor bytes.
    const int entry = compressorEntry(ch);
    if (entry >= 0)
        g_currentProgram[compressorEntryByte(entry, offset)] = quint8(v);
}

void Formdelaycompress::showThreshold(int ch, int code)
{
    binding.show(thresholdRow[size_t(ch)], code);
}

void Formdelaycompress::showRatio(int ch, int v)
{
    binding.show(ratioRow[size_t(ch)], v);
}

// Makes ch the transfer curve's channel, so a later drag in takeTransferCurveDrag edits it, and
// redraws the curve from the model's current values.
void Formdelaycompress::beginCompEdit(int ch)
{
    compCurveChannel = ch;
    showCompressorOnCurve(ch);
}

// Applies the value to each channel forEachWriteChannel yields for ch, both in the model and in
// the image. Any entry other than knee or ratio is taken as the threshold.
void Formdelaycompress::storeComp(int ch, int entry, int v)
{
    IDEVICE* device = topDevice();
    forEachWriteChannel(ch, [&](int c) {
        if (device) {
            if (entry == COMP_ENTRY_KNEE)
                device->setCompKnee(c, v);
            else if (entry == COMP_ENTRY_RATIO)
                device->setCompRatio(c, v);
            else
                device->setCompThreshold(c, v);
        }
        writeImageByte(c, entry, v);
    });
}

// The curve shows the new knee at once. A linked partner's combo follows through the binding, but
// only ch is marked for sending.
void Formdelaycompress::onKnee(int ch, int v)
{
    beginCompEdit(ch);
    compKnee[size_t(ch)].value = quint8(v);
    ui->Compwidget->kneeStyle = quint8(v);
    ui->Compwidget->update();
    if (linkedPair(ch).linked)
        binding.show(kneeRow[size_t(pairPartner(ch))], v);
    storeComp(ch, COMP_ENTRY_KNEE, v);
    compKnee[size_t(ch)].recordUnbounded(quint8(v));
}

// Like onKnee: curve, model and image first, then both combos when linked, and finally the pending
// mark for ch.
void Formdelaycompress::onRatio(int ch, int v)
{
    beginCompEdit(ch);
    compRatio[size_t(ch)].value = quint8(v);
    ui->Compwidget->ratioIndex = quint8(v);
    ui->Compwidget->update();
    storeComp(ch, COMP_ENTRY_RATIO, v);
    showRatio(ch, v);
    if (linkedPair(ch).linked)
        showRatio(pairPartner(ch), v);
    compRatio[size_t(ch)].recordUnbounded(quint8(v));
}

// The slider value is the stored threshold code; the curve shows it converted to the channel's dB.
void Formdelaycompress::onThresholdSlider(int ch)
{
    QSlider* s = ui->thresholdSlider[size_t(ch)];
    const int c = s->value();
    beginCompEdit(ch);
    compThreshold[size_t(ch)].value = quint8(c);
    ui->Compwidget->thresholdDb = CompThreshold::toDb(ch, c);
    ui->Compwidget->update();
    if (linkedPair(ch).linked)
        showThreshold(pairPartner(ch), c);
    showThreshold(ch, c);
    storeComp(ch, COMP_ENTRY_THRESHOLD, c);
    compThreshold[size_t(ch)].recordUnbounded(quint8(c));
}

// Converts the typed dB to a code with fromDb and sets each written channel's slider. A linked
// partner's box gets the dB that code stands for.
void Formdelaycompress::onThresholdSpin(int ch)
{
    QDoubleSpinBox* spin = ui->thresholdSpin[size_t(ch)];
    const double d = spin->value();
    beginCompEdit(ch);
    ui->Compwidget->thresholdDb = float(d);
    ui->Compwidget->update();
    const int c = CompThreshold::fromDb(ch, d);
    compThreshold[size_t(ch)].value = quint8(c);
    const ChannelPair pair = linkedPair(ch);
    forEachWriteChannel(ch, [&](int w) { setValueIfChanged(ui->thresholdSlider[size_t(w)], c); });
    if (pair.linked)
        setValueIfChanged(ui->thresholdSpin[size_t(pairPartner(ch))], double(CompThreshold::toDb(ch, c)));
    storeComp(ch, COMP_ENTRY_THRESHOLD, c);
    // The microphone and music boxes show the stored half-dB step; the others keep the
    // typed value.
    if (!pair.linked && ch <= CH_MUSIC_R)
        setValueIfChanged(spin, double(CompThreshold::toDb(ch, c)));
    compThreshold[size_t(ch)].recordUnbounded(quint8(c));
}

// Shows the page's stored values through the binding: the four pairs first, then center and
// subwoofer, with knees, ratios and thresholds in that order within each group.
void Formdelaycompress::showCompressorValues()
{
    auto show = [&](std::initializer_list<int> channels) {
        for (int ch : channels)
            binding.show(kneeRow[size_t(ch)], compKnee[size_t(ch)].value);
        for (int ch : channels)
            showRatio(ch, compRatio[size_t(ch)].value);
        for (int ch : channels)
            showThreshold(ch, compThreshold[size_t(ch)].value);
    };
    for (const auto& pair : COMP_PAIRS)
        show({pair[0], pair[1]});
    for (int ch : COMP_SINGLES)
        show({ch});
}

// Rereads knee, ratio and threshold from the model for every compressor channel. They are shown
// under the guard, so the widget changes do not come back as edits to store again.
void Formdelaycompress::reloadCompressorValues()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        if (!hasCompressor(ch))
            continue;
        compKnee[size_t(ch)].value = device->getCompKnee(ch);
        compRatio[size_t(ch)].value = device->getCompRatio(ch);
        compThreshold[size_t(ch)].value = device->getCompThreshold(ch);
    }
    {
        const EditGate::Showing showing(binding.gate);
        showCompressorValues();
    }
    // The curve shows channel 0, so a later drag edits channel 0.
    compCurveChannel = CH_MIC_A;
    showCompressorOnCurve(CH_MIC_A);
}

// --- Pair link boxes -------------------------------------------------------------------

void Formdelaycompress::onPairLinkBox(int ch)
{
    // The partner box mirrors the click. The link group's state is recorded for the link sender,
    // and the device is told that links changed.
    const bool on = ui->pairLinkBox[size_t(ch)]->isChecked();
    setCheckedIfChanged(ui->pairLinkBox[size_t(pairPartner(ch))], on);
    links.record(LinkGroup(linkGroupOf(ch)), on);
    if (IDEVICE* device = topDevice())
        device->notify(NOTIFY_LINK_CHANGED, 0, 0);
}

// --- Multi-point curve -----------------------------------------------------------------

void Formdelaycompress::showCurveOfChannel(int ch)
{
    // Channels without a compressor leave the editor as it is. The point boxes show twice the
    // stored byte, so a byte of 30 shows as 60.
    if (!hasCompressor(ch))
        return;
    ui->Compwidget_3->setCurveValues(curveValues[size_t(ch)].data());
    ui->Compwidget_3->setControlPoints(curvePoints[size_t(ch)].data());
    for (int k = 0; k < 6; ++k)
        setValueIfChanged(ui->pointEdit[size_t(k)], 2 * curvePoints[size_t(ch)][size_t(k)]);
}

void Formdelaycompress::on_tableWidgetcom_clicked(const QModelIndex&)
{
    // Only a real click changes the channel; selections made by the code while showing pass
    // through the gate and are ignored.
    if (!binding.gate.isUserEdit(ui->tableWidgetcom))
        return;
    curveChannel = listChannel(ui->tableWidgetcom->currentRow());
    ui->tableWidgetcom->setStyleSheet(QString::fromLatin1(LIST_SELECTED_STYLE));
    showCurveOfChannel(curveChannel);
}

void Formdelaycompress::on_comboBox_curch_currentIndexChanged(int item)
{
    if (!binding.gate.isUserEdit(ui->comboBox_curch))
        return;
    curveChannel = listChannel(item);
    showCurveOfChannel(curveChannel);
}

// Box k sets coordinate k % 2 of point k / 2, so box 3 is the y of point 1. The point is selected
// and moved, the order of the points is corrected, and the curve is recomputed and repainted.
void Formdelaycompress::onPointEdit(int k)
{
    COKGainSpinBox* box = ui->pointEdit[size_t(k)];
    if (!binding.gate.isUserEdit(box))
        return;
    MikeMultComp* m = ui->Compwidget_3;
    const int n = k / 2;
    int xy[2] = {m->points[size_t(2 * n)], m->points[size_t(2 * n + 1)]};
    xy[k % 2] = box->value();
    m->selectedPoint = quint8(n);
    m->movePoint(xy, n);
    m->orderFixUp();
    m->updateFromPoints();
    m->update();
}

void Formdelaycompress::on_pushButton_clicked()
{
    // Resets the curve of the channel on the list's current row to the start values and sends it
    // right away rather than on a tick.
    curveChannel = listChannel(ui->tableWidgetcom->currentRow());
    if (!hasCompressor(curveChannel))
        return;
    curveValues[size_t(curveChannel)].fill(RESET_VALUE);
    curvePoints[size_t(curveChannel)] = RESET_POINTS;
    showCurveOfChannel(curveChannel);
    if (IDEVICE* device = topDevice())
        device->sendCompCurve(curveChannel, curveValues[size_t(curveChannel)].data(),
                              curvePoints[size_t(curveChannel)].data());
}

// The multi-point panel is placed at a fixed geometry and replaces the single-curve controls when
// multi is true.
void Formdelaycompress::showView(bool multi)
{
    ui->widget_duozhedian->setGeometry(0, 255, 1010, 555);
    for (QWidget* w : {static_cast<QWidget*>(ui->label_8), static_cast<QWidget*>(ui->label_9),
                       static_cast<QWidget*>(ui->comp_groupBox_comp), ui->widget_Ratio_Threshold})
        w->setVisible(!multi);
    ui->widget_duozhedian->setVisible(multi);
}

void Formdelaycompress::on_ButDuozd_clicked()
{
    // The on and off choices are queued on separate pending bytes. Each send uses multiSegment at
    // send time, so the latest choice is what goes out.
    const bool multi = ui->ButDuozd->isChecked();
    showView(multi);
    if (multi) {
        ui->ButDuozd->setText(QStringLiteral("切换到单折线"));
        ui->ButDuozd->setStyleSheet(
            QStringLiteral("background-color: rgb(255, 170, 0);\ncolor: rgb(0, 0,0);"));
        ui->label_26->hide();
        multiSegmentOnPending.recordUnbounded(1);
        multiSegment = 1;
    } else {
        ui->ButDuozd->setText(QStringLiteral("切换到多折线"));
        ui->ButDuozd->setStyleSheet(
            QStringLiteral("background-color: rgb(200, 200, 200);\ncolor: rgb(0, 0,0);"));
        ui->label_26->show();
        multiSegmentOffPending.recordUnbounded(0);
        multiSegment = 0;
    }
}

// Leaves the multi-point view and queues the same option send as switching it off with the button.
void Formdelaycompress::on_ButClose_clicked()
{
    showView(false);
    multiSegmentOffPending.recordUnbounded(0);
    multiSegment = 0;
}

// Filtered through the gate, so setting the slider from the stored value in buildForm does not
// rewrite the file. A user value of 8 gives a limit of 24 and the text "8dBu".
void Formdelaycompress::on_Slider_expanddb_valueChanged(int n)
{
    if (!binding.gate.isUserEdit(ui->Slider_expanddb))
        return;
    ui->Compwidget_3->expansionLimit = quint8(3 * n);
    ui->label_db->setText(QString::number(n) + QStringLiteral("dBu"));
    setExpansionMax(n);
}

// --- Refresh and program load ----------------------------------------------------------

void Formdelaycompress::onRefresh(int code, int, int)
{
    // The device-info refresh redraws the lock covers; the other codes reload the compressors,
    // take a loaded program, or show or hide the surround rows.
    switch (code) {
    case REFRESH_DEVICE_INFO:
        applyCovers();
        break;
    case NOTIFY_AUX_CHANGED:
        reloadCompressorValues();
        break;
    case NOTIFY_PROGRAM_LOADED:
        loadProgram();
        break;
    case NOTIFY_SHOW_SURROUND:
    case NOTIFY_HIDE_SURROUND:
        binding.show(surroundRow, code == NOTIFY_SHOW_SURROUND ? 1 : 0);
        break;
    default:
        break;
    }
}

void Formdelaycompress::applyCovers()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // Row r + g pairs with the lock bit of COVER_GROUPS[g], which keeps each cover with its own
    // bit.
    const int r = coverRow;
    showCoverRows(binding,
                  {{r, LOCK_MIC_PARAMS},
                   {r + 1, LOCK_MUSIC_PARAMS},
                   {r + 2, LOCK_SUB_PARAMS},
                   {r + 3, LOCK_CENTER_PARAMS},
                   {r + 4, LOCK_MAIN_PARAMS},
                   {r + 5, LOCK_SURROUND_PARAMS}},
                  device->getDeviceInfo());
}

void Formdelaycompress::loadProgram()
{
    // Everything shown during the load is marked as display, not as user edits.
    const EditGate::Showing showing(binding.gate);
    IDEVICE* device = topDevice();
    for (int ch : DELAY_LOAD_ORDER) {
        const int at = imageDelayOffset(ch);
        // Each delay is a little-endian 16-bit word. Bytes 0x2C, 0x81 give 0x812C: a delay of
        // 0x012C (300) from the low 15 bits, and the switch byte 0x80 from the top bit.
        const int w = g_currentProgram[at] | (g_currentProgram[at + 1] << 8);
        delays[size_t(ch)] = w & 0x7FFF;
        delaySwitch[size_t(ch)] = quint8((w >> 8) & 0x80);
        if (device) {
            device->setDelay(ch, w & 0x7FFF);
            device->setDelaySwitch(ch, (w >> 8) & 0x80);
        }
    }
    // The link flags come from the program before the compressor values are read.
    links.takeProgramFlags();
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        const int entry = compressorEntry(ch);
        if (entry < 0)
            continue;
        compKnee[size_t(ch)].value = g_currentProgram[compressorEntryByte(entry, COMP_ENTRY_KNEE)];
        compThreshold[size_t(ch)].value = g_currentProgram[compressorEntryByte(entry, COMP_ENTRY_THRESHOLD)];
        compRatio[size_t(ch)].value = g_currentProgram[compressorEntryByte(entry, COMP_ENTRY_RATIO)];
        for (int i = 0; i < CURVE_POINTS; ++i)
            curveValues[size_t(ch)][size_t(i)] = g_currentProgram[compressorCurveByte(entry, i)];
        for (int k = 0; k < CURVE_POINT_BYTES; ++k)
            curvePoints[size_t(ch)][size_t(k)] = g_currentProgram[compressorPointsOffset(entry) + k];
    }
    // The image's flag chooses between the single and multi-segment views for showLoadedView.
    multiSegment = g_currentProgram[COMP_MULTI_SEGMENT];
    applyLoadedValues();
}

// Pushes the loaded values to the model, shows them, and moves both curve editors to channel 0.
// programLoaded lets showStateSoFar repeat the view choice if the form is built later.
void Formdelaycompress::applyLoadedValues()
{
    IDEVICE* device = topDevice();
    // Delays, read back from the model.
    if (device) {
        // loadProgram has just written these to the model, so reading them back leaves the page
        // holding exactly what the model holds.
        for (int ch : DELAY_LOAD_ORDER) {
            delaySwitch[size_t(ch)] = device->getDelaySwitch(ch);
            delays[size_t(ch)] = device->getDelay(ch);
        }
    }
    // Compressors: the model takes the loaded values.
    if (device) {
        // The same order as the sends: the pairs first, then the single channels, and for each
        // group knee, then ratio, then threshold.
        auto apply = [&](std::initializer_list<int> channels) {
            for (int ch : channels)
                device->setCompKnee(ch, compKnee[size_t(ch)].value);
            for (int ch : channels)
                device->setCompRatio(ch, compRatio[size_t(ch)].value);
            for (int ch : channels)
                device->setCompThreshold(ch, compThreshold[size_t(ch)].value);
        };
        for (const auto& pair : COMP_PAIRS)
            apply({pair[0], pair[1]});
        for (int ch : COMP_SINGLES)
            apply({ch});
    }
    showDelays();
    showCompressorValues();

    // Both curve editors show channel 0, so later edits and drags go to channel 0.
    compCurveChannel = CH_MIC_A;
    showCompressorOnCurve(CH_MIC_A);
    curveChannel = CH_MIC_A;
    programLoaded = true;
    if (formBuilt())
        showLoadedView();
}

void Formdelaycompress::showDelays()
{
    for (int ch : DELAY_LOAD_ORDER) {
        // The button shows on only for a switch byte of exactly 0x80.
        binding.show(switchRow[size_t(ch)], delaySwitch[size_t(ch)] == 0x80 ? 1 : 0);
        showDelay(ch);
    }
}

void Formdelaycompress::showLoadedView()
{
    showViewChoice();
    showCurveEditorsChannel();
}

void Formdelaycompress::showViewChoice()
{
    // The view the program chose.
    const bool multi = multiSegment != 0;
    showView(multi);
    // The button, its caption and style, and the single view's axis title are set to match the
    // view, as a click on the button would set them.
    ui->ButDuozd->setChecked(multi);
    ui->ButDuozd->setText(multi ? QStringLiteral("切换到单折线") : QStringLiteral("切换到多折线"));
    ui->ButDuozd->setStyleSheet(
        multi ? QStringLiteral("background-color: rgb(255, 170, 0);\ncolor: rgb(0, 0,0);")
              : QStringLiteral("background-color: rgb(200, 200, 200);\ncolor: rgb(0, 0,0);"));
    ui->label_26->setVisible(!multi);
}

void Formdelaycompress::showCurveEditorsChannel()
{
    // Selecting row 0 and combo item 0 happens inside a load's or showStateSoFar's guard, so the
    // list handlers leave curveChannel alone.
    ui->tableWidgetcom->selectRow(0);
    ui->comboBox_curch->setCurrentIndex(0);
    showCurveOfChannel(curveChannel);
}

// --- Tick ------------------------------------------------------------------------------

void Formdelaycompress::onTimeOut()
{
    sendPendingParams();
}

// Runs only on the ticks curveTicks lets through. A negative changedPoint means no point moved
// since the last take.
void Formdelaycompress::takeCurveChange(bool& endTick)
{
    // The phase runs from start-up; a change can only come from the editor once it exists.
    if (!curveTicks.advance() || !formBuilt())
        return;
    MikeMultComp* m = ui->Compwidget_3;
    if (qint8(m->changedPoint) < 0)
        return;
    m->changedPoint = MikeMultComp::NONE;
    const int ch = curveChannel;
    if (!hasCompressor(ch))
        return;
    const ChannelPair pair = linkedPair(ch);
    std::array<quint8, CURVE_POINT_BYTES> bytes{};
    for (int k = 0; k < CURVE_POINT_BYTES; ++k)
        bytes[size_t(k)] = quint8(m->pointBytes[size_t(k)] & 0xFF);
    // The editor's curve goes to each written channel, but it is sent once for ch; a linked pair
    // sets endTick, so the rest of the tick is skipped.
    forEachWriteChannel(ch, [&](int c) {
        std::copy(m->curveValues.begin(), m->curveValues.end(), curveValues[size_t(c)].begin());
        curvePoints[size_t(c)] = bytes;
    });
    if (IDEVICE* device = topDevice())
        device->sendCompCurve(ch, curveValues[size_t(ch)].data(), curvePoints[size_t(ch)].data());
    for (int k = 0; k < 6; ++k)
        setValueIfChanged(ui->pointEdit[size_t(k)], 2 * bytes[size_t(k)]);
    endTick = pair.linked;
}

// changedPoint 0 is a threshold drag and 1 a ratio drag; any other value is cleared and ignored.
void Formdelaycompress::takeTransferCurveDrag(bool& endTick)
{
    if (!formBuilt())
        return;
    CompressorCur* curve = ui->Compwidget;
    if (qint8(curve->changedPoint) < 0)
        return;
    const quint8 which = curve->changedPoint;
    curve->changedPoint = CompressorCur::NONE;
    if (which > 1)
        return;
    const int ch = compCurveChannel;
    if (!hasCompressor(ch))
        return;
    int value = 0;
    if (which == 0) {
        // The threshold stays in the channel's range and is taken in whole decibels.
        const float v = curve->thresholdDb;
        showCompressorOnCurve(ch);
        // The dragged dB is read before the curve is redrawn from the model, then converted to a
        // code on the channel's scale.
        value = quint8(CompThreshold::fromCurveDb(CompThreshold::scaleOf(ch), v));
        compThreshold[size_t(ch)].value = quint8(value);
    } else {
        value = curve->ratioIndex;
        showCompressorOnCurve(ch);
        compRatio[size_t(ch)].value = quint8(value);
    }
    const ChannelPair pair = linkedPair(ch);
    forEachWriteChannel(ch, [&](int c) {
        if (which == 0) {
            setValueIfChanged(ui->thresholdSlider[size_t(c)], value);
            // The box shows the code converted to dB and cut to a whole number.
            setValueIfChanged(ui->thresholdSpin[size_t(c)], double(int(CompThreshold::toDb(c, value))));
        } else {
            ui->ratioCombo[size_t(c)]->setCurrentIndex(value);
            setValueIfChanged(ui->ratioSlider[size_t(c)], value);
        }
    });
    // The model and image take the new value, and only ch is marked pending. A linked pair ends
    // the tick, as in takeCurveChange.
    storeComp(ch, which == 0 ? COMP_ENTRY_THRESHOLD : COMP_ENTRY_RATIO, value);
    PendingByte& p = which == 0 ? compThreshold[size_t(ch)] : compRatio[size_t(ch)];
    p.recordUnbounded(quint8(value));
    endTick = pair.linked;
}

// Does nothing in the single view or for a channel without a compressor. The cached channel and
// bytes decide whether the texts must be rebuilt.
void Formdelaycompress::fillLevelTable()
{
    if (multiSegment == 0 || !hasCompressor(curveChannel))
        return;
    // Only this function writes the level column, so the texts are redone only when the
    // channel shown or one of its curve bytes changed since the last fill.
    const auto& values = curveValues[size_t(curveChannel)];
    if (levelTableChannel == curveChannel && levelTableValues == values)
        return;
    levelTableChannel = curveChannel;
    levelTableValues = values;
    if (formBuilt())
        showLevelTable();
}

// Fills column 1 with each point's output level to one decimal. Missing items are skipped, and an
// unchanged text is not set again.
void Formdelaycompress::showLevelTable()
{
    // The items stay; only their texts change.
    for (int i = 0; i < CURVE_POINTS; ++i) {
        QTableWidgetItem* item = ui->tableWidgetshow->item(i, 1);
        if (!item)
            continue;
        const QString text =
            QString::number(double(compCurveOutputDb(i, float(levelTableValues[size_t(i)]))), 'f', 1);
        if (item->text() != text)
            item->setText(text);
    }
}

void Formdelaycompress::showCurveCovers()
{
    // Each cover row follows its flag; sendPendingParams sets both flags on every tick.
    binding.show(multiPointCoverRow, multiPointCover ? 1 : 0);
    binding.show(transferCurveCoverRow, transferCurveCover ? 1 : 0);
}

// The tick's fixed order: covers, the two curve editors, the view option, delays, pair links,
// compressor values, the final covers, the level table and the focus. An early return leaves every
// later step for a later tick.
void Formdelaycompress::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;

    // 1. Covers of the two curve editors, by the channel each shows.
    const DeviceInfoBlock info = device->getDeviceInfo();
    if (hasCompressor(curveChannel))
        multiPointCover = info.isGroupLocked(paramsLockBit(curveChannel));
    if (hasCompressor(compCurveChannel))
        transferCurveCover = info.isGroupLocked(paramsLockBit(compCurveChannel));
    showCurveCovers();

    // 2. A changed multi-point curve; 3. a drag on the transfer curve. A linked pair's
    // change ends the tick.
    bool endTick = false;
    takeCurveChange(endTick);
    if (endTick)
        return;
    takeTransferCurveDrag(endTick);
    if (endTick)
        return;

    // 4. The view as the compressor option.
    stepSendWhilePending(multiSegmentOffPending, [&](quint8) { device->sendCompOption(multiSegment); });
    stepSendWhilePending(multiSegmentOnPending, [&](quint8) { device->sendCompOption(multiSegment); });

    // 5. Delays on every third tick that gets here, with the model's value at send time.
    if (delayTicks.advance()) {
        for (int ch : DELAY_SEND_ORDER)
            stepSendWhilePending(delayPending[size_t(ch)], [&](quint8) { device->sendDelay(ch); });
    }

    // 6. Pair links (a link pending offline holds the rest of the tick until online).
    if (links.serve() == LinkSender::Step::EndTick)
        return;

    // 7. Compressor values, each for its own channel.
    auto sendChannel = [&](std::initializer_list<int> channels) {
        for (int ch : channels)
            stepSendWhilePending(compKnee[size_t(ch)], [&](quint8 v) { device->sendCompSwitch(ch, v); });
        for (int ch : channels)
            stepSendWhilePending(compRatio[size_t(ch)], [&](quint8 v) { device->sendCompRatioIndex(ch, v); });
        for (int ch : channels)
            stepSendWhilePending(compThreshold[size_t(ch)],
                                 [&](quint8 v) { device->sendCompThresholdLevel(ch, v); });
    };
    for (const auto& pair : COMP_PAIRS)
        sendChannel({pair[0], pair[1]});
    for (int ch : COMP_SINGLES)
        sendChannel({ch});

    // 8. Only the cover of the editor in use may show.
    (multiSegment != 0 ? transferCurveCover : multiPointCover) = false;
    showCurveCovers();

    // 9. The level table of the multi-point view.
    fillLevelTable();

    // 10. While a control point is held the panel keeps the keyboard focus.
    if (formBuilt() && ui->Compwidget_3->isPressed())
        ui->widget_duozhedian->setFocus(Qt::OtherFocusReason);
}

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

namespace
{
// The size the form gives the page.
constexpr QSize FORM_SIZE{910, 1065};

const QString EXMAX_KEY = QStringLiteral("ExMax/");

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

int listChannel(int row)
{
    return (row >= 0 && row < 10) ? LIST_CHANNEL[row] : -1;
}

// The delay row pair of a channel: its partner and the page's ganging flag index.
struct DelayPair {
    int partner = -1;
    int flag = -1;
    int first = -1;
};

DelayPair delayPair(int ch)
{
    // Ganging flags of the music, main and surround rows; the microphones have no delay.
    constexpr int GANG_FLAG[LINK_GROUP_COUNT] = {0, -1, 1, 2};
    const int group = linkGroupOf(ch);
    if (group < 0 || GANG_FLAG[group] < 0)
        return {};
    return {pairPartner(ch), GANG_FLAG[group], pairFacts(ch).first};
}

constexpr std::array<quint8, 6> RESET_POINTS{45, 114, 105, 54, 156, 3};
constexpr quint8 RESET_VALUE = 180;

const char* const LIST_SELECTED_STYLE = "QTableWidget::item:selected { background-color: rgb(255, 0, 0) }";

// Input level of each curve point (dBu).
float curveInputDb(int i)
{
    return i < 32 ? float(-81 + 3 * i) : 14.5f;
}

// A caption of several lines shrinks, down to 6 points, until its widest line fits the
// label's width in the font it is drawn with; the label keeps its place.
void fitLinesToWidth(QLabel* label)
{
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
    while (font.pointSizeF() > 6.0 && widest(font) > label->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != label->font())
        label->setFont(font);
}

} // namespace

// --- Form --------------------------------------------------------------------------------

namespace
{
// The controls of each delay channel and of each compressor channel, by object name.
struct DelayNames {
    int ch;
    const char* slider;
    const char* spin;
    const char* button;
    const char* rowLink; // null: no row link
};
constexpr DelayNames DELAY_NAMES[8] = {
    {CH_MUSIC_L, "MusdelaySlider_A", "delaySpinBox", "AMBut_switch", "delay_mus_A"},
    {CH_MUSIC_R, "MusdelaySlider_B", "delaySpinBox_2", "BMBut_switch", "delay_mus_B"},
    {CH_MAIN_L, "MaindelaySlider_L", "delaySpinBox_4", "LMIBut_switch", "delay_main_L"},
    {CH_MAIN_R, "MaindelaySlider_R", "delaySpinBox_3", "RMIBut_switch", "delay_main_R"},
    {CH_SURROUND_L, "SurrdelaySlider_L", "delaySpinBox_6", "LSURBut_switch", "delay_surr_L"},
    {CH_SURROUND_R, "SurrdelaySlider_R", "delaySpinBox_5", "RSURBut_switch", "delay_surr_R"},
    {CH_CENTER, "CentdelaySlider", "delaySpinBox_7", "CBut_switch", nullptr},
    {CH_SUB, "SubdelaySlider", "delaySpinBox_9", "SBut_switch", nullptr},
};

struct CompNames {
    int ch;
    const char* threshold;
    const char* thresholdBox;
    const char* ratio;
    const char* ratioBox;
    const char* knee;
    const char* pairLink; // null: never linked
};
constexpr CompNames COMP_NAMES[10] = {
    {CH_MIC_A, "comp_Slider_7", "compSpinBox_10", "comp_Slider_17", "comp_comboBox", "AMIC_switch",
     "comp_mic_A"},
    {CH_MIC_B, "comp_Slider_9", "compSpinBox_8", "comp_Slider_18", "comp_comboBox_2", "BMIC_switch",
     "comp_mic_B"},
    {CH_MUSIC_L, "comp_Slider_11", "compSpinBox_12", "comp_Slider_19", "comp_comboBox_3", "Lmus_switch",
     "comp_mus_L"},
    {CH_MUSIC_R, "comp_Slider_12", "compSpinBox_11", "comp_Slider_20", "comp_comboBox_4", "Rmus_switch",
     "comp_mus_R"},
    {CH_MAIN_L, "comp_Slider_13", "compSpinBox_14", "comp_Slider_21", "comp_comboBox_5", "Lmain_switch",
     "comp_main_L"},
    {CH_MAIN_R, "comp_Slider_14", "compSpinBox_13", "comp_Slider_22", "comp_comboBox_6", "Rmain_switch",
     "comp_main_R"},
    {CH_SURROUND_L, "comp_Slider_15", "compSpinBox_16", "comp_Slider_23", "comp_comboBox_7", "Lsurr_switch",
     "comp_surr_L"},
    {CH_SURROUND_R, "comp_Slider_16", "compSpinBox_15", "comp_Slider_24", "comp_comboBox_15", "Rsurr_switch",
     "comp_surr_R"},
    {CH_CENTER, "comp_Slider_25", "compSpinBox_26", "comp_Slider_27", "comp_comboBox_16", "cent_switch",
     nullptr},
    {CH_SUB, "comp_Slider_26", "compSpinBox_25", "comp_Slider_28", "comp_comboBox_17", "sub_switch", nullptr},
};

template <typename T> T* child(QWidget* page, const char* name)
{
    return name ? page->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
} // namespace

void FormdelaycompressForm::setupUi(QWidget* page)
{
    Ui::Formdelaycompress::setupUi(page);
    for (const DelayNames& d : DELAY_NAMES) {
        delaySlider[size_t(d.ch)] = child<QSlider>(page, d.slider);
        delaySpin[size_t(d.ch)] = child<QDoubleSpinBox>(page, d.spin);
        delaySwitch[size_t(d.ch)] = child<QPushButton>(page, d.button);
        delayRowLink[size_t(d.ch)] = child<QCheckBox>(page, d.rowLink);
    }
    for (const CompNames& c : COMP_NAMES) {
        thresholdSlider[size_t(c.ch)] = child<QSlider>(page, c.threshold);
        thresholdSpin[size_t(c.ch)] = child<QDoubleSpinBox>(page, c.thresholdBox);
        ratioSlider[size_t(c.ch)] = child<QSlider>(page, c.ratio);
        ratioCombo[size_t(c.ch)] = child<QComboBox>(page, c.ratioBox);
        switchCombo[size_t(c.ch)] = child<QComboBox>(page, c.knee);
        pairLinkBox[size_t(c.ch)] = child<QCheckBox>(page, c.pairLink);
        // The ratio and switch lists are the device's own, kept once.
        for (QComboBox* combo : {ratioCombo[size_t(c.ch)], switchCombo[size_t(c.ch)]}) {
            if (!combo)
                continue;
            const QSignalBlocker quiet(combo);
            combo->addItems(combo == ratioCombo[size_t(c.ch)] ? compRatioItems() : compKneeItems());
        }
    }
    pointEdit = {PX, PY, PX_2, PY_2, PX_3, PY_3};
}

// --- Construction -----------------------------------------------------------------------

void Formdelaycompress::showEvent(QShowEvent* event)
{
    CDevicePage::showEvent(event);
    // The output axis title stands in the narrow strip left of the curve box: its
    // "(dBu)" line fits whole in the font the style sheet gives it.
    fitLinesToWidth(ui->label_26);
}

Formdelaycompress::Formdelaycompress(QWidget* parent)
    : CDevicePage(parent), links(this, LinkFlowRules::delayPage())
{
    initMembers();
    exMax = readExMax();
    // The widgets wait for the page's first show.
    deferForm(FORM_SIZE);
}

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

    ui->widget_duozhedian->hide();
    for (QWidget* cover : {ui->widget_LOCKMI, ui->widget_LOCKCENT, ui->widget_LOCKMAIN, ui->widget_LOCKMUS,
                           ui->widget_LOCKSUB, ui->widget_LOCKSURR, ui->AMwidgetlock, ui->BMwidgetlock,
                           ui->CENTwidgetlock, ui->SRwidgetlock, ui->SUwidgetlock, ui->HTR_com, ui->HTR_com2})
        cover->hide();

    ui->Compwidget_3->expansionLimit = quint8(int(3.0f * float(exMax)));
    ui->label_db->setText(QString::number(exMax) + QStringLiteral("dBu"));
    {
        // The slider reaches its slot by name already; the stored maximum is no edit.
        const EditGate::Showing showing(binding.gate);
        ui->Slider_expanddb->setValue(exMax);
    }

    ui->tableWidgetcom->selectRow(0);
    ui->tableWidgetcom->setStyleSheet(QString::fromLatin1(LIST_SELECTED_STYLE));

    connectControls();
    showStateSoFar();
}

Formdelaycompress::~Formdelaycompress() = default;

void Formdelaycompress::showStateSoFar()
{
    const EditGate::Showing showing(binding.gate);
    if (coverInfo)
        showCovers();
    if (surroundShown)
        showSurround();
    if (programLoaded)
        showDelays();
    if (compressorValuesShown)
        showCompressorValues();
    if (programLoaded) {
        showViewChoice();
        showCurveEditorsChannel();
    }
    if (transferCurveBeforeForm)
        showTransferCurve(*transferCurveBeforeForm);
    showCurveCovers();
    if (levelTableChannel >= 0)
        showLevelTable();
}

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

void Formdelaycompress::connectControls()
{
    FormdelaycompressForm& u = *ui;
    // The value controls of the delays and compressors are the binding's rows; their edits
    // reach edited() behind its gate.
    for (const DelayNames& d : DELAY_NAMES) {
        binding.add(this, "Formdelaycompress", conv::delayTenthMs,
                    {{d.slider, Role::Slider}, {d.spin, Role::Twin}});
        boundRows.push_back({BoundRow::Delay, d.ch});
    }
    for (const CompNames& c : COMP_NAMES) {
        const bool mic = CompThreshold::scaleOf(c.ch) == CompThreshold::Mic;
        binding.add(this, "Formdelaycompress", mic ? conv::thresholdMic : conv::thresholdOther,
                    {{c.threshold, Role::Slider}, {c.thresholdBox, Role::Twin}});
        boundRows.push_back({BoundRow::Threshold, c.ch});
        binding.add(this, "Formdelaycompress", conv::same,
                    {{c.ratio, Role::Slider}, {c.ratioBox, Role::Combo}});
        boundRows.push_back({BoundRow::Ratio, c.ch});
        binding.add(this, "Formdelaycompress", conv::same, {{c.knee, Role::Combo}});
        boundRows.push_back({BoundRow::Knee, c.ch});
    }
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
    for (int k = 0; k < 6; ++k) {
        // A point typed and left by Tab or a click is the user's edit too.
        keepEditOnFocusOut(u.pointEdit[size_t(k)]);
        connect(u.pointEdit[size_t(k)], &QSpinBox::valueChanged, this, [this, k] { onPointEdit(k); });
    }
}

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
    }
}

// --- Configuration ---------------------------------------------------------------------

void Formdelaycompress::setExpansionMax(int n)
{
    exMax = n;
    writeExMax(n);
}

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
    return v * 0.5f - 90.0f + curveInputDb(i);
}

bool Formdelaycompress::rowGanged(int ch) const
{
    const DelayPair p = delayPair(ch);
    return p.flag >= 0 && delayLink[size_t(p.flag)] != 0;
}

// --- Delays ----------------------------------------------------------------------------

void Formdelaycompress::showDelay(int ch)
{
    setValueIfChanged(ui->delaySlider[size_t(ch)], delays[size_t(ch)]);
    setValueIfChanged(ui->delaySpin[size_t(ch)], double(DelayTenthMs::toMs(delays[size_t(ch)])));
}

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

void Formdelaycompress::onDelaySlider(int ch)
{
    QSlider* s = ui->delaySlider[size_t(ch)];
    storeDelay(ch, s->value());
    showDelay(ch);
    if (rowGanged(ch))
        showDelay(delayPair(ch).partner);
}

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
    const quint8 byte = ui->delaySwitch[size_t(ch)]->isChecked() ? 0x80 : 0;
    delaySwitch[size_t(ch)] = byte;
    const DelayPair p = delayPair(ch);
    if (rowGanged(ch)) {
        setCheckedIfChanged(ui->delaySwitch[size_t(p.partner)], byte != 0);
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
    setCheckedIfChanged(ui->delaySwitch[size_t(p.partner)], s != 0);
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
    const int entry = compressorEntry(ch);
    if (entry >= 0)
        g_currentProgram[compressorEntryByte(entry, offset)] = quint8(v);
}

void Formdelaycompress::showThreshold(int ch, int code)
{
    setValueIfChanged(ui->thresholdSpin[size_t(ch)], double(CompThreshold::toDb(ch, code)));
    setValueIfChanged(ui->thresholdSlider[size_t(ch)], code);
}

void Formdelaycompress::showRatio(int ch, int v)
{
    setValueIfChanged(ui->ratioSlider[size_t(ch)], v);
    ui->ratioCombo[size_t(ch)]->setCurrentIndex(v);
}

void Formdelaycompress::beginCompEdit(int ch)
{
    compCurveChannel = ch;
    showCompressorOnCurve(ch);
}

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

void Formdelaycompress::onKnee(int ch, int v)
{
    beginCompEdit(ch);
    compKnee[size_t(ch)].value = quint8(v);
    ui->Compwidget->kneeStyle = quint8(v);
    ui->Compwidget->update();
    if (linkedPair(ch).linked)
        ui->switchCombo[size_t(pairPartner(ch))]->setCurrentIndex(v);
    storeComp(ch, COMP_ENTRY_KNEE, v);
    compKnee[size_t(ch)].recordUnbounded(quint8(v));
}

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

void Formdelaycompress::showCompressorValues()
{
    auto show = [&](std::initializer_list<int> channels) {
        for (int ch : channels)
            ui->switchCombo[size_t(ch)]->setCurrentIndex(compKnee[size_t(ch)].value);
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
    compressorValuesShown = true;
    if (formBuilt()) {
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
    const bool on = ui->pairLinkBox[size_t(ch)]->isChecked();
    setCheckedIfChanged(ui->pairLinkBox[size_t(pairPartner(ch))], on);
    links.record(LinkGroup(linkGroupOf(ch)), on);
    if (IDEVICE* device = topDevice())
        device->notify(NOTIFY_LINK_CHANGED, 0, 0);
}

// --- Multi-point curve -----------------------------------------------------------------

void Formdelaycompress::showCurveOfChannel(int ch)
{
    if (!hasCompressor(ch))
        return;
    ui->Compwidget_3->setCurveValues(curveValues[size_t(ch)].data());
    ui->Compwidget_3->setControlPoints(curvePoints[size_t(ch)].data());
    for (int k = 0; k < 6; ++k)
        setValueIfChanged(ui->pointEdit[size_t(k)], 2 * curvePoints[size_t(ch)][size_t(k)]);
}

void Formdelaycompress::on_tableWidgetcom_clicked(const QModelIndex&)
{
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

void Formdelaycompress::on_ButClose_clicked()
{
    showView(false);
    multiSegmentOffPending.recordUnbounded(0);
    multiSegment = 0;
}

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
        surroundShown = code == NOTIFY_SHOW_SURROUND;
        if (formBuilt())
            showSurround();
        break;
    default:
        break;
    }
}

void Formdelaycompress::showSurround()
{
    ui->widget_surr->setVisible(*surroundShown);
    ui->widget_Surr_Delay->setVisible(*surroundShown);
}

void Formdelaycompress::applyCovers()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    coverInfo = device->getDeviceInfo();
    if (formBuilt())
        showCovers();
}

void Formdelaycompress::showCovers()
{
    const DeviceInfoBlock& info = *coverInfo;
    const FormdelaycompressForm& u = *ui;
    ::applyCovers({{u.widget_LOCKMI, LOCK_MIC_PARAMS},
                   {u.AMwidgetlock, LOCK_MUSIC_PARAMS},
                   {u.widget_LOCKMUS, LOCK_MUSIC_PARAMS},
                   {u.SUwidgetlock, LOCK_SUB_PARAMS},
                   {u.widget_LOCKSUB, LOCK_SUB_PARAMS},
                   {u.widget_LOCKCENT, LOCK_CENTER_PARAMS},
                   {u.CENTwidgetlock, LOCK_CENTER_PARAMS},
                   {u.BMwidgetlock, LOCK_MAIN_PARAMS},
                   {u.widget_LOCKMAIN, LOCK_MAIN_PARAMS},
                   {u.widget_LOCKSURR, LOCK_SURROUND_PARAMS},
                   {u.SRwidgetlock, LOCK_SURROUND_PARAMS}},
                  info);
}

void Formdelaycompress::loadProgram()
{
    const EditGate::Showing showing(binding.gate);
    IDEVICE* device = topDevice();
    for (int ch : DELAY_LOAD_ORDER) {
        const int at = imageDelayOffset(ch);
        const int w = g_currentProgram[at] | (g_currentProgram[at + 1] << 8);
        delays[size_t(ch)] = w & 0x7FFF;
        delaySwitch[size_t(ch)] = quint8((w >> 8) & 0x80);
        if (device) {
            device->setDelay(ch, w & 0x7FFF);
            device->setDelaySwitch(ch, (w >> 8) & 0x80);
        }
    }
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
    multiSegment = g_currentProgram[COMP_MULTI_SEGMENT];
    applyLoadedValues();
}

void Formdelaycompress::applyLoadedValues()
{
    IDEVICE* device = topDevice();
    // Delays, read back from the model.
    if (device) {
        for (int ch : DELAY_LOAD_ORDER) {
            delaySwitch[size_t(ch)] = device->getDelaySwitch(ch);
            delays[size_t(ch)] = device->getDelay(ch);
        }
    }
    // Compressors: the model takes the loaded values.
    if (device) {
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
    programLoaded = true;
    compressorValuesShown = true;
    if (formBuilt()) {
        showDelays();
        showCompressorValues();
        showViewChoice();
    }

    // Both curve editors show channel 0, so later edits and drags go to channel 0.
    compCurveChannel = CH_MIC_A;
    showCompressorOnCurve(CH_MIC_A);
    curveChannel = CH_MIC_A;
    if (formBuilt())
        showCurveEditorsChannel();
}

void Formdelaycompress::showDelays()
{
    for (int ch : DELAY_LOAD_ORDER) {
        setCheckedIfChanged(ui->delaySwitch[size_t(ch)], delaySwitch[size_t(ch)] == 0x80);
        showDelay(ch);
    }
}

void Formdelaycompress::showViewChoice()
{
    // The view the program chose.
    const bool multi = multiSegment != 0;
    showView(multi);
    ui->ButDuozd->setChecked(multi);
    ui->ButDuozd->setText(multi ? QStringLiteral("切换到单折线") : QStringLiteral("切换到多折线"));
    ui->ButDuozd->setStyleSheet(
        multi ? QStringLiteral("background-color: rgb(255, 170, 0);\ncolor: rgb(0, 0,0);")
              : QStringLiteral("background-color: rgb(200, 200, 200);\ncolor: rgb(0, 0,0);"));
    ui->label_26->setVisible(!multi);
}

void Formdelaycompress::showCurveEditorsChannel()
{
    ui->tableWidgetcom->selectRow(0);
    ui->comboBox_curch->setCurrentIndex(0);
    showCurveOfChannel(curveChannel);
}

// --- Tick ------------------------------------------------------------------------------

void Formdelaycompress::onTimeOut()
{
    sendPendingParams();
}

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
            setValueIfChanged(ui->thresholdSpin[size_t(c)], double(int(CompThreshold::toDb(c, value))));
        } else {
            ui->ratioCombo[size_t(c)]->setCurrentIndex(value);
            setValueIfChanged(ui->ratioSlider[size_t(c)], value);
        }
    });
    storeComp(ch, which == 0 ? COMP_ENTRY_THRESHOLD : COMP_ENTRY_RATIO, value);
    PendingByte& p = which == 0 ? compThreshold[size_t(ch)] : compRatio[size_t(ch)];
    p.recordUnbounded(quint8(value));
    endTick = pair.linked;
}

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
    if (!formBuilt())
        return;
    setVisibleIfChanged(ui->HTR_com2, multiPointCover);
    setVisibleIfChanged(ui->HTR_com, transferCurveCover);
}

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

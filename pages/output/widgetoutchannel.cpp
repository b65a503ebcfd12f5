/*
 * Edits the selected channel's equaliser (parametric bands or graphic bands), its high-pass and
 * low-pass filters, three A/B source selectors and two level corrections. Control edits reach
 * edited or the filter and selector slots, which store them in PendingParam or PendingByte
 * records; most of these records are tagged with the channel they were made on. onTimeOut, the
 * page's tick, writes the selected band's records and the filters into the device model and sends
 * them, gains only on send ticks. onRefresh reads the model into kept and shows it when the form
 * exists; a form built late shows kept through showKeptState. Before the selection moves to
 * another channel, flushForeignEdits completes every record left for the old one, while slopes, EQ
 * mode, bypass and reset act at once.
 */
#include "widgetoutchannel.h"

#include "channelgroups.h"
#include "codetables.h"
#include "globaltexts.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "top.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <vector>

// Handle styles of the vertical gain sliders: showHighlights gives the selected one to the
// highlighted band or graphic-band slider and the normal one to all others of that group.
const char* const HANDLE_STYLE_NORMAL = "::handle:vertical{background-image:url(:/n4/N4/gain_handle.png);}";
const char* const HANDLE_STYLE_SELECTED =
    "::handle:vertical{background-image:url(:/n4/N4/gain_handle03.png);}";

namespace
{

// The page's size, as its form gives it.
constexpr QSize FORM_SIZE{1093, 400};

// Groove images of the two filter sliders: layoutForGroup gives wide rows GROOVE_12 and narrow
// rows GROOVE_LONG.
const char* const GROOVE_LONG = "::groove:horizontal{background-image:url(:/n4/N4/hor_groove_long.png);}";
const char* const GROOVE_12 = "::groove:horizontal{background-image:url(:/n4/N4/hor_groove12.png);}";

// Filter ranges and panels per channel: high-pass, low-pass and band frequency ranges
// (frequency indexes), and which panel the channel shows.
struct ChannelSetup {
    int hpMin, hpMax, lpMin, lpMax, bandMax;
    bool levelPanel;
};

// Read by setupChannel (only levelPanel) and by showChannelSetup, which narrows the filter and
// band-frequency controls to these ranges. For example, the subwoofer allows high pass 35 to 238,
// low pass 65 to 274 and band frequencies up to 274, and only the two music channels show the
// level panel.
ChannelSetup channelSetup(int ch)
{
    switch (ch) {
    case CH_MIC_A:
    case CH_MIC_B:
        return {35, 155, 367, 394, 394, false};
    case CH_MUSIC_L:
    case CH_MUSIC_R:
        return {35, 155, 367, 394, 394, true};
    case CH_SUB:
        return {35, 238, 65, 274, 274, false};
    case CH_CENTER:
        return {35, 176, 286, 394, 394, false};
    case CH_EFFECT:
    case CH_EFFECT2:
        return {35, 238, 346, 394, 394, false};
    default: // main and surround
        return {35, 155, 367, 394, 394, false};
    }
}

// Overlay geometry of a channel group, whether it is an output group (covered while the
// sing/dance mode switches automatically) and its filter row layout.
struct GroupLayout {
    QRect overlay;
    bool output;
    bool wide;
};

// overlay is the lock cover before layoutForGroup widens it to reach the filter row. output
// decides whether the second cover THR_param_3 is placed and shown, and wide picks the 565-pixel
// filter row over the 453-pixel one. Microphone and music groups are narrow and not output; the
// effect groups are wide but not output.
GroupLayout groupLayout(int ch)
{
    switch (ch) {
    case CH_MIC_A:
    case CH_MIC_B:
        return {QRect(0, 2, 955, 400), false, false};
    case CH_MUSIC_L:
    case CH_MUSIC_R:
        return {QRect(0, 2, 950, 400), false, false};
    case CH_SUB:
        return {QRect(0, 15, 647, 400), true, true};
    case CH_CENTER:
        return {QRect(0, 15, 637, 400), true, true};
    case CH_EFFECT:
    case CH_EFFECT2:
        return {QRect(0, 15, 633, 400), false, true};
    case CH_MAIN_L:
    case CH_MAIN_R:
        return {QRect(0, 15, 648, 400), true, true};
    default: // surround
        return {QRect(0, 15, 650, 400), true, true};
    }
}

// Left edge of the two filter rows on the page.
constexpr int ROW_LEFT = 60;

// The width a combo needs to show its longest item whole: the item's text plus what the
// style keeps around the text field (frame, the drop-down button) and the margins the
// text is drawn with inside the field, and never less than the combo's own size hint.
// Measured in the font the combo draws with: a style sheet sets that font only when the
// combo is polished, which a page laid out before it is first shown has not been yet.
int comboWidthForItems(QComboBox* combo)
{
    combo->ensurePolished();
    constexpr int TEXT_MARGINS = 12;
    int text = 0;
    const QFontMetrics fm = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i)
        text = std::max(text, fm.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    // The rect is a fixed 400 pixels wide because only its difference to the edit field is used:
    // that difference is the frame and button the style draws around the text. A 370-pixel field
    // leaves 30, so a 90-pixel item needs 90 + 30 + 12 = 132 unless the size hint is larger.
    opt.rect = QRect(0, 0, 400, combo->height());
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    return std::max(combo->sizeHint().width(), text + (opt.rect.width() - field.width()) + TEXT_MARGINS);
}

// Bounds a band index taken from the device's selected band in onTimeOut and from the 0 dB
// buttons.
bool isValidBandIndex(int b)
{
    return b >= 0 && b < CWidgetOutChannel::BANDS;
}

} // namespace

// Keeps the width the widest of some combos needs for its items (comboWidthForItems) and
// measures it again only after something it depends on changed: a combo's font (also one a
// style sheet sets), style, language, layout direction or size, or its items. Measuring the
// texts costs far more than the page's whole tick.
class CWidgetOutChannel::ComboWidthWatch : public QObject
{
public:
    // Every combo gets this object as its event filter, and any row insertion, removal, data
    // change, reset or layout change of its item model marks the cached width stale. The
    // connections have this object as their context, so they end with it.
    ComboWidthWatch(std::initializer_list<QComboBox*> watched, QObject* parent)
        : QObject(parent), combos(watched)
    {
        for (QComboBox* combo : combos) {
            combo->installEventFilter(this);
            QAbstractItemModel* items = combo->model();
            const auto itemsChanged = [this] { stale = true; };
            connect(items, &QAbstractItemModel::rowsInserted, this, itemsChanged);
            connect(items, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
            connect(items, &QAbstractItemModel::dataChanged, this, itemsChanged);
            connect(items, &QAbstractItemModel::modelReset, this, itemsChanged);
            connect(items, &QAbstractItemModel::layoutChanged, this, itemsChanged);
        }
    }

    // Measures lazily: while stale, it walks all watched combos and keeps the widest need;
    // otherwise it returns the cached number. stale starts true, so the first call always
    // measures.
    int width()
    {
        if (stale) {
            measured = 0;
            for (QComboBox* combo : combos)
                measured = std::max(measured, comboWidthForItems(combo));
            stale = false;
        }
        return measured;
    }

    // Only marks the cache stale and never consumes the event, so the combos still handle each
    // one; Polish is on the list because a style sheet's font arrives then.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::LocaleChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::Resize:
            stale = true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const std::vector<QComboBox*> combos;
    int measured = 0;
    bool stale = true;
};

// The one-argument form builds the form at once.
CWidgetOutChannel::CWidgetOutChannel(QWidget* parent) : CWidgetOutChannel(parent, FormTiming::AtOnce) {}

CWidgetOutChannel::CWidgetOutChannel(QWidget* parent, FormTiming timing) : CDevicePage(parent)
{
    // Pending state of a fresh page: every counter 0.
    for (PendingParam& p : pendingGeq)
        p.value = GAIN_CODE_ZERO_DB;
    // These match the values buildForm gives the controls: high pass 35, low pass FREQ_INDEX_MAX,
    // analog correction 0 and digital correction 24. Selector codes follow onSelectorClicked,
    // where 1 means A checked and 2 means B checked. Only value is assigned; nothing is recorded.
    pendingHighPass.value = 35;
    pendingLowPass.value = FREQ_INDEX_MAX;
    pendingSelect[0].value = 1;
    pendingSelect[1].value = 1;
    pendingSelect[2].value = 2;
    pendingSimulate.value = 0;
    pendingNumber.value = 24;

    // With a deferred form, formBuilt() stays false, so the show methods return early and
    // refreshes and ticks only fill kept; showKeptState shows it once the form exists.
    if (timing == FormTiming::AtOnce) {
        buildForm();
        return;
    }
    // The page has the form's name and size from the start.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WidgetOutChannel"));
    deferForm(FORM_SIZE);
}

void CWidgetOutChannel::buildForm()
{
    ui.setupUi(this);
    // findColumns must run right after setupUi: it fills every per-band array used below and in
    // connectControls.
    findColumns();
    // The form names Arial alone; a metric-compatible face stands in where it is missing.
    for (QWidget* w : {static_cast<QWidget*>(cbxOutEQType[0]), static_cast<QWidget*>(ui.label_21),
                       static_cast<QWidget*>(ui.label_20), static_cast<QWidget*>(ui.SpinBoxNumber),
                       static_cast<QWidget*>(ui.SpinBoxSimulate)}) {
        QFont f = w->font();
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        w->setFont(f);
    }

    // The frequency lists of the microphone filter combos.
    ui.spbxOutHPFFreq_mike->clear();
    for (const QString& t : g_hzTexts20to200)
        ui.spbxOutHPFFreq_mike->addItem(t + QStringLiteral("Hz"));
    ui.spbxOutLPFFreq_mike->clear();
    for (const QString& t : g_khzTexts12to20)
        ui.spbxOutLPFFreq_mike->addItem(t + QStringLiteral("KHz"));
    ui.spbxOutHPFFreq_mike->setCurrentIndex(0);
    ui.spbxOutLPFFreq_mike->setCurrentIndex(0);

    // Ranges (frequency indexes, gain codes, Q indexes).
    ui.spbxOutHPFFreq->setRange(35, 382);
    // Global ranges; showChannelSetup later narrows the filter and band-frequency ranges to the
    // selected channel's.
    ui.sldrOutHPFFreq->setRange(35, 382);
    ui.spbxOutLPFFreq->setRange(65, FREQ_INDEX_MAX);
    ui.sldrOutLPFFreq->setRange(65, FREQ_INDEX_MAX);
    for (int b = 0; b < BANDS; ++b) {
        spbxOutEQFreq[b]->setRange(35, FREQ_INDEX_MAX);
        // The gain spin box is in decibels and the slider in gain codes; their binding row joins
        // them through conv::bandGainTenthDb.
        spbxOutEQGain[b]->setRange(-15.0, 12.0);
        sldrOutEQGain[b]->setRange(0, GAIN_CODE_MAX);
        spbxOutEQQ[b]->setRange(0, BAND_Q_MAX);
    }
    ui.sldrOutEQFreq->setRange(35, FREQ_INDEX_MAX);
    ui.sldrOutEQQ->setRange(0, BAND_Q_MAX);
    ui.Simulate_Slider->setRange(0, 2);
    ui.Number_Slider->setRange(0, 24);
    for (QSlider* s : slider_g)
        s->setRange(0, GAIN_CODE_MAX);

    // Values.
    ui.spbxOutHPFFreq->setValue(35);
    ui.sldrOutHPFFreq->setValue(35);
    ui.cbxHPFSlope->setCurrentIndex(8);
    ui.spbxOutLPFFreq->setValue(FREQ_INDEX_MAX);
    ui.sldrOutLPFFreq->setValue(FREQ_INDEX_MAX);
    ui.cbxLPFSlope->setCurrentIndex(7);
    for (int b = 0; b < BANDS; ++b) {
        spbxOutEQFreq[b]->setValue(FREQ_INDEX_1KHZ);
        spbxOutEQGain[b]->setValue(0.0);
        sldrOutEQGain[b]->setValue(GAIN_CODE_ZERO_DB);
        spbxOutEQQ[b]->setValue(10);
    }
    ui.sldrOutEQFreq->setValue(FREQ_INDEX_1KHZ);
    ui.sldrOutEQQ->setValue(10);
    ui.Simulate_Slider->setValue(0);
    ui.Number_Slider->setValue(24);

    // Geometry and visibility.
    ui.peqwidget->setGeometry(88, 13, 910, 295);
    ui.peqwidget->hide();
    ui.geqwidget->setGeometry(190, 2, 610, 368);
    ui.geqwidget->show();
    ui.THR_param->hide();
    ui.THR_param_2->hide();
    ui.THR_param_3->hide();
    // The overlays lie above every control so that they take the mouse while shown.
    ui.THR_param->raise();
    ui.THR_param_3->raise();

    for (int i = 0; i < 7; ++i) {
        sldrOutEQGain[i]->setStyleSheet(QStringLiteral("image: none;"));
        slider_g[i]->setStyleSheet(QStringLiteral("image: none;"));
    }

    // Watches only the two slope combos, whose needed width layoutForGroup reads on each layout;
    // the page owns the watch as its parent.
    slopeWidth = new ComboWidthWatch({ui.cbxHPFSlope, ui.cbxLPFSlope}, this);

    // Connected only after the initial values are set, so setting them records no edits.
    connectControls();
    // A form built at once has nothing to show yet; a late one shows what the page kept once
    // the page base gave it its final look (showKeptState).
}

CWidgetOutChannel::~CWidgetOutChannel() = default;

// Band 0's controls carry no suffix; band b from 1 on ends in _b+1, so band 2 uses "_3".
QString CWidgetOutChannel::bandSuffix(int b)
{
    return b == 0 ? QString() : QStringLiteral("_%1").arg(b + 1);
}

void CWidgetOutChannel::findColumns()
{
    // The lambda deduces the widget class from the pointer's type, so one helper fills every
    // array, and Q_ASSERT stops a debug build on a name the form lacks. Band 0's column is
    // widget_2 and band 1's is widgetEQ_2. Graphic-band names count from 1, so band 0 is
    // slider_g1.
    auto find = [this](auto*& control, const QString& name) {
        control = findChild<std::remove_reference_t<decltype(*control)>*>(name);
        Q_ASSERT(control);
    };
    for (int b = 0; b < BANDS; ++b) {
        const QString sfx = bandSuffix(b);
        find(bandColumn[b], b == 0 ? QStringLiteral("widget_2") : QStringLiteral("widgetEQ_%1").arg(b + 1));
        find(btnset0dB[b], QStringLiteral("btnset0dB") + sfx);
        find(sldrOutEQGain[b], QStringLiteral("sldrOutEQGain") + sfx);
        find(spbxOutEQGain[b], QStringLiteral("spbxOutEQGain") + sfx);
        find(spbxOutEQFreq[b], QStringLiteral("spbxOutEQFreq") + sfx);
        find(spbxOutEQQ[b], QStringLiteral("spbxOutEQQ") + sfx);
        find(cbxOutEQType[b], QStringLiteral("cbxOutEQType") + sfx);
        find(btnOutEQBypass[b], QStringLiteral("btnOutEQBypass") + sfx);
    }
    for (int g = 0; g < GEQ_BANDS; ++g) {
        const int k = g + 1;
        find(geqColumn[g], QStringLiteral("widget_geq%1").arg(k));
        find(btnset0dB_g[g], QStringLiteral("btnset0dB_g%1").arg(k));
        find(slider_g[g], QStringLiteral("slider_g%1").arg(k));
        find(label_g[g], QStringLiteral("label_g%1").arg(k));
        find(str_g[g], QStringLiteral("str_g%1").arg(k));
    }
}

namespace
{

// The rows of the page's binding: five per band, then one per graphic-equaliser band,
// then the two level corrections.
enum BandRowKind { FreqRow, GainRow, QRow, TypeRow, BypassRow, BAND_ROW_KINDS };
// Rows are numbered in the order connectControls adds them, so these numbers hold only while that
// order stays. For example, band 2's type row is 2 × 5 + 3 = 13.
constexpr int bandRow(int b, BandRowKind kind)
{
    return b * BAND_ROW_KINDS + kind;
}
constexpr int GEQ_ROW_FIRST = CWidgetOutChannel::BANDS * BAND_ROW_KINDS;
constexpr int NUMBER_ROW = GEQ_ROW_FIRST + CWidgetOutChannel::GEQ_BANDS;
constexpr int SIMULATE_ROW = NUMBER_ROW + 1;

} // namespace

void CWidgetOutChannel::connectControls()
{
    Ui::WidgetOutChannel& u = ui;
    // The slots named after the form's controls (the EQ mode, bypass and reset buttons and
    // the microphone filter combos) are connected by the form.
    connect(u.spbxOutHPFFreq, qOverload<int>(&QSpinBox::valueChanged), this,
            &CWidgetOutChannel::onOutHPFFreq_changed);
    // The spin box and slider of each filter feed one slot with no user-edit test;
    // recordFilterFreq tells refresh values from edits.
    connect(u.sldrOutHPFFreq, &QSlider::valueChanged, this, &CWidgetOutChannel::onOutHPFFreq_changed);
    connect(u.spbxOutLPFFreq, qOverload<int>(&QSpinBox::valueChanged), this,
            &CWidgetOutChannel::onOutLPFFreq_changed);
    connect(u.sldrOutLPFFreq, &QSlider::valueChanged, this, &CWidgetOutChannel::onOutLPFFreq_changed);
    connect(u.cbxHPFSlope, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CWidgetOutChannel::onOutHPFSlope_changed);
    connect(u.cbxLPFSlope, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CWidgetOutChannel::onOutLPFSlope_changed);

    using namespace bind;
    for (int b = 0; b < BANDS; ++b) {
        // Rows are added in bandRow order: the frequency, gain, Q, type and bypass of each band,
        // then one row per graphic band, then the two corrections.
        binding.add(conv::same, {box(spbxOutEQFreq[b])});
        binding.add(conv::bandGainTenthDb, {box(spbxOutEQGain[b]), slider(sldrOutEQGain[b])});
        binding.add(conv::same, {box(spbxOutEQQ[b])});
        binding.add(conv::same, {combo(cbxOutEQType[b])});
        binding.add(conv::same, {toggle(btnOutEQBypass[b])});
    }
    for (int g = 0; g < GEQ_BANDS; ++g)
        binding.add(conv::same, {slider(slider_g[g])});
    // The digital correction is shown in half-decibel steps from -12 dB, as the reverb's
    // tone gain.
    binding.add(conv::toneGain, {slider(u.Number_Slider), box(u.SpinBoxNumber)});
    binding.add(conv::analogCorrection, {slider(u.Simulate_Slider), box(u.SpinBoxSimulate)});
    // Every edit the binding reports arrives in edited with its row and code.
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });

    for (int b = 0; b < BANDS; ++b)
        connect(btnset0dB[b], &QPushButton::clicked, this, [this, b]() { onSetGain0dB(b); });
    // A band frequency typed and then left (not confirmed with Enter) is still an edit.
    for (CFreqSpinBox* box : spbxOutEQFreq)
        keepEditOnFocusOut(box);
    // The hidden band-frequency slider counts only as band 1's spin box would, so the
    // slider itself never records anything.
    connect(u.sldrOutEQFreq, &QSlider::valueChanged, this, [this](int v) {
        if (binding.gate.isUserEdit(spbxOutEQFreq[0]))
            recordBandEdit(0, pendingFreq[0], v);
    });
    for (int g = 0; g < GEQ_BANDS; ++g)
        connect(btnset0dB_g[g], &QPushButton::clicked, this, [this, g]() { onSetGain0dB_geq(g); });

    // clicked comes from the user's click, not from setChecked. So the checks a refresh shows, and
    // the partner that onSelectorClicked unchecks, record nothing.
    connect(u.checkBox_A1, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_A1);
    connect(u.checkBox_B1, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_B1);
    connect(u.checkBox_A24, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_A24);
    connect(u.checkBox_B24, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_B24);
    connect(u.checkBox_A35, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_A35);
    connect(u.checkBox_B35, &QCheckBox::clicked, this, &CWidgetOutChannel::on_checkBox_B35);
}

IDEVICE* CWidgetOutChannel::device() const
{
    return topDevice();
}

int CWidgetOutChannel::currentChannel() const
{
    IDEVICE* dev = device();
    return dev ? dev->getSelectedChannel() : PENDING_NO_CHANNEL;
}

// Gain codes count tenths of a decibel from GAIN_CODE_ZERO_DB: a code 25 above it gives "2.5", one
// 15 below gives "-1.5".
QString CWidgetOutChannel::gainText(int gainCode)
{
    return QString::number((gainCode - GAIN_CODE_ZERO_DB) / 10.0, 'f', 1);
}

void CWidgetOutChannel::retranslateTable()
{
    // Any nonzero language shows the Chinese captions.
    const bool chinese = language != 0;
    ui.label->setText(chinese ? QStringLiteral("频率") : QStringLiteral("Freq"));
    ui.label_2->setText(chinese ? QStringLiteral("增益") : QStringLiteral("Gain"));
    ui.label_4->setText(chinese ? QStringLiteral("EQ类型") : QStringLiteral("EQ type"));
}

// ---------------------------------------------------------------------------------
// Refresh

void CWidgetOutChannel::onRefresh(int cmd, int, int)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    // Values the refresh puts into the controls are the model's own: they are not edits,
    // even in the control that holds the focus (recording them would overwrite an edit
    // still pending there).
    const EditGate::Showing showing(binding.gate);

    // An edit still pending for the channel shown before is completed on that channel
    // before the controls show another one.
    const int selected = dev->getSelectedChannel();
    flushForeignEdits(selected);

    // channel is set before the set-up and views below, which read it.
    channel = selected;
    const bool validChannel = isValidChannel(channel);
    if (validChannel) {
        // The slider highlight follows on every refresh; the channel's ranges, panels and type
        // items change only on a channel selection.
        restyleSelection(channel);
        if (cmd == NOTIFY_CHANNEL_SELECTED)
            setupChannel(channel);
    }

    if (formBuilt()) {
        setVisibleIfChanged(ui.label_5, ui.sldrOutHPFFreq->isVisibleTo(this));
        setVisibleIfChanged(ui.label_6, ui.sldrOutLPFFreq->isVisibleTo(this));
    }

    // A channel selection first shows the channel's band columns and then its values; a curve
    // change only reads the values again.
    if (validChannel && (cmd == NOTIFY_CHANNEL_SELECTED || cmd == NOTIFY_CURVE_CHANGED)) {
        if (cmd == NOTIFY_CHANNEL_SELECTED) {
            kept.columns = bandsOfChannel(dev->getSelectedChannel());
            showBandColumns();
        }
        showChannel();
    }

    if (cmd == NOTIFY_PROGRAM_LOADED) {
        const ProgramImage image = g_currentProgram;
        // The selectors and corrections are page values: they are copied from the program by plain
        // assignment, not recorded, and refreshBands shows them from there. The digital correction
        // lies right after the analog one in the image.
        for (int i = 0; i < 3; ++i)
            pendingSelect[i].value = image[ProgramImage::sourceSelect + i];
        pendingSimulate.value = image[ProgramImage::outSimulate];
        pendingNumber.value = image[ProgramImage::outSimulate + 1];
        dev->loadInputChannelsFromProgram();
        dev->loadOutputChannelsFromProgram();
        // The loaders raise no channel refresh: the channel on show (its band table, its
        // filters and the graph) takes the loaded values now, as a channel change would
        // show them. Only the model is read; nothing is sent.
        if (isValidChannel(channel))
            dev->notify(NOTIFY_CURVE_CHANGED, channel, 0);
    }

    // Disabled while view flag A is set and flag B is zero.
    setDisabled(dev->getViewFlagA() > 0 && dev->getViewFlagB() == 0);
}

void CWidgetOutChannel::showChannel()
{
    IDEVICE* dev = device();
    if (!dev || !isValidChannel(channel))
        return;
    // The model's values are kept in kept.view so that a form built later shows the same. Graphic
    // gains past the channel's column count keep what an earlier channel stored, which
    // showKeptState may show.
    ChannelView& v = kept.view;
    v.channel = channel;
    v.peq = dev->getEqMode(channel) == 0;
    v.geqColumns = bandsOfChannel(channel);
    for (int g = 0; g < GEQ_BANDS && g < v.geqColumns; ++g)
        v.geq[g] = dev->getGeqGain(channel, g);
    v.highPass = dev->getHighPassFreq(channel);
    v.highSlope = dev->getHighPassSlope(channel);
    v.lowPass = dev->getLowPassFreq(channel);
    v.lowSlope = dev->getLowPassSlope(channel);
    showChannelView(false);
    refreshBands();
}

void CWidgetOutChannel::showChannelView(bool withEarlier)
{
    if (!formBuilt() || kept.view.channel < 0)
        return;
    const ChannelView& v = kept.view;
    setVisibleIfChanged(ui.peqwidget, v.peq);
    setVisibleIfChanged(ui.geqwidget, !v.peq);
    for (int g = 0; g < GEQ_BANDS; ++g) {
        // A negative kept gain is not shown; withEarlier also shows the gains of hidden columns.
        const bool shown = v.geqColumns > g;
        setVisibleIfChanged(geqColumn[g], shown);
        if (v.geq[g] >= 0 && (shown || withEarlier))
            binding.show(GEQ_ROW_FIRST + g, v.geq[g]);
    }
    for (int g = 0; g < GEQ_BANDS; ++g) {
        // The labels read the sliders after binding.show, so they show the code now on each
        // slider: GAIN_CODE_ZERO_DB + 30 reads "3.0dB".
        setTextIfChanged(label_g[g], gainText(slider_g[g]->value()) + QStringLiteral("dB"));
        setTextIfChanged(str_g[g], g_bandLabelTexts[v.channel][g] + QStringLiteral("Hz"));
    }

    // Setting these fires the filter and slope slots. The callers hold EditGate::Showing, so
    // recordFilterFreq takes the values as refresh values, and applyFilterSlope writes nothing
    // where the model already holds the slope.
    setValueIfChanged(ui.sldrOutHPFFreq, v.highPass);
    setValueIfChanged(ui.spbxOutHPFFreq, v.highPass);
    setIndexIfChanged(ui.cbxHPFSlope, v.highSlope);
    setValueIfChanged(ui.sldrOutLPFFreq, v.lowPass);
    setValueIfChanged(ui.spbxOutLPFFreq, v.lowPass);
    setIndexIfChanged(ui.cbxLPFSlope, v.lowSlope);

    setVisibleIfChanged(ui.label_7, ui.cbxHPFSlope->isVisibleTo(this));
    setVisibleIfChanged(ui.label_8, ui.cbxLPFSlope->isVisibleTo(this));
}

void CWidgetOutChannel::showBandColumns()
{
    if (!formBuilt() || kept.columns < 0)
        return;
    // Columns 1 to 3 always stay; column k from 4 on shows when the channel has at least k bands,
    // so 5 bands show the fourth and fifth columns and hide the rest.
    for (int k = 4; k <= BANDS; ++k)
        setVisibleIfChanged(bandColumn[k - 1], kept.columns >= k);
}

void CWidgetOutChannel::restyleSelection(int ch)
{
    IDEVICE* dev = device();
    const uint8_t sel[4] = {static_cast<uint8_t>(ch), static_cast<uint8_t>(dev->getSelectedBand()),
                            static_cast<uint8_t>(dev->getSelectedGeqBand()), dev->getEqMode(ch)};
    // Compares channel, band, graphic band and EQ mode as bytes with the last call and restyles
    // only on a change, so a refresh with the same selection touches no style.
    const bool changed = sel[0] != lastSelection[0] || sel[1] != lastSelection[1] ||
                         sel[2] != lastSelection[2] || sel[3] != lastSelection[3];
    if (changed) {
        // The sliders of the mode on show take the highlight; the others keep theirs.
        if (sel[3] == 0)
            kept.bandHighlight = sel[1];
        else
            kept.geqHighlight = sel[2];
        showHighlights(sel[3] == 0, sel[3] != 0);
    }
    for (int i = 0; i < 4; ++i)
        lastSelection[i] = sel[i];
}

// A negative highlight leaves its group's styles as they are; otherwise one slider of the group
// gets the selected handle.
void CWidgetOutChannel::showHighlights(bool bands, bool geq)
{
    if (!formBuilt())
        return;
    const QString normal = QString::fromLatin1(HANDLE_STYLE_NORMAL);
    const QString selected = QString::fromLatin1(HANDLE_STYLE_SELECTED);
    if (bands && kept.bandHighlight >= 0)
        for (int b = 0; b < BANDS; ++b)
            setStyleIfChanged(sldrOutEQGain[b], b == kept.bandHighlight ? selected : normal);
    if (geq && kept.geqHighlight >= 0)
        for (int g = 0; g < GEQ_BANDS; ++g)
            setStyleIfChanged(slider_g[g], g == kept.geqHighlight ? selected : normal);
}

void CWidgetOutChannel::setupChannel(int ch)
{
    kept.setupChannel = ch;
    kept.setupLanguage = language;
    const ChannelSetup s = channelSetup(ch);
    // The placed flags only ever turn on: once a music or microphone channel was set up, its panel
    // keeps the geometry given to it.
    kept.levelPanelPlaced = kept.levelPanelPlaced || s.levelPanel;
    kept.inputPanelPlaced = kept.inputPanelPlaced || ch == CH_MIC_A || ch == CH_MIC_B;
    showChannelSetup();
}

void CWidgetOutChannel::showChannelSetup()
{
    if (!formBuilt() || kept.setupChannel < 0)
        return;
    const int ch = kept.setupChannel;
    QComboBox* type7 = cbxOutEQType[6];
    // Refilling the seventh type combo resets its index. The callers hold EditGate::Showing, so
    // the binding records nothing, and showBands later shows the model's type again.
    type7->clear();
    if (kept.setupLanguage != 0)
        type7->addItems({QStringLiteral("参量"), QStringLiteral("低音"), QStringLiteral("高音")});
    else
        type7->addItems({QStringLiteral("PEQ"), QStringLiteral("Bass"), QStringLiteral("Treble")});

    ui.spbxOutHPFFreq->setRange(35, 382);
    ui.sldrOutHPFFreq->setRange(35, 382);
    ui.spbxOutLPFFreq->setRange(65, FREQ_INDEX_MAX);
    ui.sldrOutLPFFreq->setRange(65, FREQ_INDEX_MAX);
    for (int b = 0; b < 7; ++b)
        spbxOutEQFreq[b]->setRange(35, FREQ_INDEX_MAX);
    ui.sldrOutEQFreq->setRange(35, FREQ_INDEX_MAX);
    spbxOutEQGain[0]->setRange(-15.0, 12.0);
    sldrOutEQGain[0]->setRange(0, GAIN_CODE_MAX);
    spbxOutEQQ[0]->setRange(0, BAND_Q_MAX);
    ui.sldrOutEQQ->setRange(0, BAND_Q_MAX);

    const ChannelSetup s = channelSetup(ch);
    // Narrowing may clamp a shown filter frequency; the clamped value differs from the model's, so
    // recordFilterFreq drops it.
    ui.spbxOutHPFFreq->setRange(s.hpMin, s.hpMax);
    ui.sldrOutHPFFreq->setRange(s.hpMin, s.hpMax);
    ui.spbxOutLPFFreq->setRange(s.lpMin, s.lpMax);
    ui.sldrOutLPFFreq->setRange(s.lpMin, s.lpMax);
    for (int b = 0; b < 7; ++b)
        spbxOutEQFreq[b]->setRange(35, s.bandMax);
    ui.sldrOutEQFreq->setRange(35, s.bandMax);

    // Every channel, the microphones included, shows the index-based filter controls and hides the
    // microphone combos.
    for (QWidget* w : {static_cast<QWidget*>(ui.sldrOutHPFFreq), static_cast<QWidget*>(ui.spbxOutHPFFreq),
                       static_cast<QWidget*>(ui.cbxHPFSlope), static_cast<QWidget*>(ui.sldrOutLPFFreq),
                       static_cast<QWidget*>(ui.spbxOutLPFFreq), static_cast<QWidget*>(ui.cbxLPFSlope)})
        setVisibleIfChanged(w, true);
    setVisibleIfChanged(ui.spbxOutHPFFreq_mike, false);
    setVisibleIfChanged(ui.spbxOutLPFFreq_mike, false);

    // The panels keep the place they were given once.
    if (kept.levelPanelPlaced)
        setGeometryIfChanged(ui.widget_LovTAR, QRect(0, 13, 87, 152));
    setVisibleIfChanged(ui.widget_LovTAR, s.levelPanel);
    if (kept.inputPanelPlaced)
        setGeometryIfChanged(ui.widget_MICInput_Select, QRect(0, 13, 87, 152));
    // The microphone input panel gets its place but is hidden here for every channel.
    setVisibleIfChanged(ui.widget_MICInput_Select, false);
}

void CWidgetOutChannel::showKeptState()
{
    // What the page took in while its form waited, shown as its refreshes and ticks would
    // have shown it: the texts, the last channel set-up, the model's values of the channel
    // on show, the highlighted sliders and the layout of the channel's group.
    if (language != LANGUAGE_UNSEEN)
        retranslateTable();
    const EditGate::Showing showing(binding.gate);
    showChannelSetup();
    showBandColumns();
    // withEarlier also shows what earlier channels left in kept: graphic gains of hidden columns,
    // bands past the count, the channel's part without a readable channel, and the last valid
    // selector pairs.
    showChannelView(true);
    showBands(true);
    showHighlights(true, true);
    setVisibleIfChanged(ui.label_5, ui.sldrOutHPFFreq->isVisibleTo(this));
    setVisibleIfChanged(ui.label_6, ui.sldrOutLPFFreq->isVisibleTo(this));
    // The layout is replayed only if a tick laid a group out. The last output group goes first, so
    // the channel's own call has the last word on the shared overlay.
    if (kept.laidOut && isValidChannel(channel)) {
        // The output groups' overlay keeps the place the last of them gave it.
        if (kept.outputGroupLaidOut >= 0)
            layoutForGroup(kept.outputGroupLaidOut);
        layoutForGroup(channel);
        showEqMode(channel);
    }
}

void CWidgetOutChannel::refreshBands()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    BandsView& v = kept.bands;
    v.shown = true;
    for (int i = 0; i < 3; ++i) {
        v.select[i] = pendingSelect[i].value;
        // A code above 2 is kept in select but not in lastShownSelect, which is what a late form
        // shows.
        if (v.select[i] <= 2)
            v.lastShownSelect[i] = v.select[i];
    }
    v.simulate = pendingSimulate.value;
    v.number = pendingNumber.value;
    const int ch = static_cast<uint8_t>(dev->getSelectedChannel());
    v.channelShown = isValidChannel(ch);
    if (v.channelShown) {
        v.bypass = dev->getEqBypass(ch) != 0;
        v.peq = dev->getEqMode(ch) == 0;
        // At least three bands are read even for a channel with fewer, matching the three columns
        // showBandColumns never hides.
        v.count = qMax(3, bandsOfChannel(ch));
        for (int b = 0; b < v.count && b < BANDS; ++b) {
            BandView& band = v.band[b];
            band.freq = dev->getBandFreq(ch, b);
            band.gain = dev->getBandGain(ch, b);
            band.type = dev->getBandType(ch, b);
            band.q = dev->getBandQ(ch, b);
            // Bypass is kept as 0 or 1, whatever positive value the model holds.
            band.bypass = dev->getBandBypass(ch, b) > 0 ? 1 : 0;
        }
    }
    showBands(false);
}

void CWidgetOutChannel::showBands(bool withEarlier)
{
    const BandsView& v = kept.bands;
    if (!formBuilt() || !v.shown)
        return;
    QCheckBox* const boxes[3][2] = {{ui.checkBox_A1, ui.checkBox_B1},
                                    {ui.checkBox_A24, ui.checkBox_B24},
                                    {ui.checkBox_A35, ui.checkBox_B35}};
    // A selector value other than 0, 1 and 2 leaves its pair as it was: a form built late
    // shows the last pair shown.
    for (int i = 0; i < 3; ++i) {
        switch (withEarlier ? v.lastShownSelect[i] : v.select[i]) {
        case 0:
            setCheckedIfChanged(boxes[i][0], false);
            setCheckedIfChanged(boxes[i][1], false);
            break;
        case 1:
            setCheckedIfChanged(boxes[i][0], true);
            setCheckedIfChanged(boxes[i][1], false);
            break;
        case 2:
            setCheckedIfChanged(boxes[i][0], false);
            setCheckedIfChanged(boxes[i][1], true);
            break;
        default:
            break;
        }
    }

    // The corrections are shown for any channel; the rest needs a readable channel, except for a
    // late form.
    binding.show(SIMULATE_ROW, v.simulate);
    binding.show(NUMBER_ROW, v.number);

    if (!v.channelShown && !withEarlier)
        return;
    setCheckedIfChanged(ui.btnBypass, v.bypass);
    setCheckedIfChanged(ui.radioButton_peq, v.peq);
    setCheckedIfChanged(ui.radioButton_geq, !v.peq);
    for (int b = 0; b < BANDS; ++b) {
        const BandView& band = v.band[b];
        // A band whose kept frequency is negative is skipped, as is a band past the channel's
        // count unless withEarlier.
        if (band.freq < 0 || (b >= v.count && !withEarlier))
            continue;
        binding.show(bandRow(b, FreqRow), band.freq);
        binding.show(bandRow(b, GainRow), band.gain);
        binding.show(bandRow(b, QRow), band.q);
        // The Q box shows only for type 0.
        setVisibleIfChanged(spbxOutEQQ[b], band.type == 0);
        // A type beyond the combo's items is shown as -1, no selection, and edited ignores a type
        // code below 0.
        binding.show(bandRow(b, TypeRow), band.type < cbxOutEQType[b]->count() ? band.type : -1);
        binding.show(bandRow(b, BypassRow), band.bypass);
    }
}

// ---------------------------------------------------------------------------------
// Recording slots

void CWidgetOutChannel::selectBand(int b)
{
    IDEVICE* dev = device();
    // Only a change is written to the device's selection.
    if (dev && dev->getSelectedBand() != b)
        dev->setSelectedBand(b);
}

// The order matters. Records of another channel are flushed first. Then the band becomes the
// device's selected band, since onTimeOut applies frequency, type, bypass and gain only for the
// selected band. Last, the edit is recorded for the current channel.
void CWidgetOutChannel::recordBandEdit(int b, PendingParam& p, int value)
{
    if (!device())
        return;
    flushForeignEdits(currentChannel());
    selectBand(b);
    p.record(value, currentChannel());
}

// Selects the graphic band for the same reason: the tick stores and sends only the selected
// graphic band's record.
void CWidgetOutChannel::recordGeqEdit(int g, int value)
{
    if (!device())
        return;
    flushForeignEdits(currentChannel());
    device()->setSelectedGeqBand(g);
    pendingGeq[g].record(value, currentChannel());
}

void CWidgetOutChannel::edited(int row, int control, int code)
{
    // Decodes the row: row 13 is band 13 / 5 = 2 and kind 13 % 5 = 3, its type row. A type code
    // below 0 records nothing.
    if (row < GEQ_ROW_FIRST) {
        const int b = row / BAND_ROW_KINDS;
        switch (row % BAND_ROW_KINDS) {
        case FreqRow:
            recordBandEdit(b, pendingFreq[b], code);
            break;
        case GainRow:
            recordBandEdit(b, pendingGain[b], code);
            break;
        case QRow:
            recordBandEdit(b, pendingQ[b], code);
            break;
        case TypeRow:
            if (code >= 0)
                recordBandEdit(b, pendingType[b], code);
            break;
        case BypassRow:
            recordBandEdit(b, pendingBypass[b], code);
            break;
        default:
            break;
        }
    } else if (row < NUMBER_ROW) {
        recordGeqEdit(row - GEQ_ROW_FIRST, code);
    } else {
        // A level correction moves its twin at once.
        PendingByte& p = row == NUMBER_ROW ? pendingNumber : pendingSimulate;
        // Corrections are recorded as bytes with no channel: they belong to the page, and
        // flushForeignEdits never takes them.
        p.recordUnbounded(static_cast<quint8>(code));
        binding.show(row, code, control);
    }
}

void CWidgetOutChannel::onSetGain0dB(int b)
{
    // Only a user's click on the button records a 0 dB gain.
    if (isValidBandIndex(b) && binding.gate.isUserEdit(btnset0dB[b]))
        recordBandEdit(b, pendingGain[b], GAIN_CODE_ZERO_DB);
}

void CWidgetOutChannel::onSetGain0dB_geq(int g)
{
    if (g >= 0 && g < GEQ_BANDS && binding.gate.isUserEdit(btnset0dB_g[g]))
        recordGeqEdit(g, GAIN_CODE_ZERO_DB);
}

void CWidgetOutChannel::recordFilterFreq(int value, bool highPass)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    PendingParam& p = highPass ? pendingHighPass : pendingLowPass;
    bool& pendingFromRefresh = highPass ? m_highPassFromRefresh : m_lowPassFromRefresh;
    // Member pointers let one body serve both filters.
    const auto freq = highPass ? &IDEVICE::getHighPassFreq : &IDEVICE::getLowPassFreq;
    // The filter controls record without a focus test, so a refresh that shows the
    // model's value records it too; it must not replace a user's edit still pending.
    // A stored value outside the control's range (a program's filter beyond the page's
    // limits) comes out of the control clamped: that is for display only and no edit,
    // so looking at a channel never writes the device.
    const bool fromRefresh = binding.gate.isShowing();
    if (fromRefresh) {
        const int ch = currentChannel();
        // For example, a stored high pass of 30 on a channel whose range starts at 35 shows as 35;
        // 35 differs from 30, so nothing is recorded.
        if (!isValidChannel(ch) || (dev->*freq)(ch) != value)
            return;
        // A pending user edit stays; a pending refresh record may be replaced.
        if (p.isPending() && !pendingFromRefresh)
            return;
    }
    flushForeignEdits(currentChannel());
    p.recordUnbounded(value, currentChannel());
    // A refresh record holds the model's own value, so the tick finds nothing to write and only
    // counts it down.
    pendingFromRefresh = fromRefresh;
}

void CWidgetOutChannel::onOutHPFFreq_changed(int value)
{
    recordFilterFreq(value, true);
}

void CWidgetOutChannel::onOutLPFFreq_changed(int value)
{
    recordFilterFreq(value, false);
}

void CWidgetOutChannel::on_spbxOutHPFFreq_mike_currentIndexChanged(int index)
{
    // Unlike the index controls, these combos test for a user edit, so a refresh never records
    // them.
    if (!binding.gate.isUserEdit(ui.spbxOutHPFFreq_mike) || !device())
        return;
    flushForeignEdits(currentChannel());
    pendingHighPass.recordUnbounded(index, currentChannel());
}

void CWidgetOutChannel::on_spbxOutLPFFreq_mike_currentIndexChanged(int index)
{
    if (!binding.gate.isUserEdit(ui.spbxOutLPFFreq_mike) || !device())
        return;
    flushForeignEdits(currentChannel());
    pendingLowPass.recordUnbounded(index, currentChannel());
}

// ---------------------------------------------------------------------------------
// Slots that act at once

void CWidgetOutChannel::applyFilterSlope(int slope, bool highPass)
{
    IDEVICE* dev = device();
    const int c = channel;
    const auto get = highPass ? &IDEVICE::getHighPassSlope : &IDEVICE::getLowPassSlope;
    // Acts at once, without a record. A negative slope (a combo without a selection) writes
    // nothing, and neither does an unchanged slope.
    if (!dev || slope < 0 || !isValidChannel(c) || (dev->*get)(c) == slope)
        return;
    const auto set = highPass ? &IDEVICE::setHighPassSlope : &IDEVICE::setLowPassSlope;
    const ChannelPair pair = linkedPair(c);
    // A linked pair takes the slope in the model on both channels; the selected channel is then
    // set again and is the only one sent.
    if (pair.linked) {
        (dev->*set)(pair.first, slope);
        (dev->*set)(pair.second, slope);
    }
    const auto send = highPass ? &IDEVICE::sendHighPassSlope : &IDEVICE::sendLowPassSlope;
    (dev->*set)(c, slope);
    (dev->*send)(c, slope);
}

void CWidgetOutChannel::onOutHPFSlope_changed(int slope)
{
    applyFilterSlope(slope, true);
}

void CWidgetOutChannel::onOutLPFSlope_changed(int slope)
{
    applyFilterSlope(slope, false);
}

void CWidgetOutChannel::switchEqMode(int mode)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const int ch = static_cast<uint8_t>(dev->getSelectedChannel());
    if (!isValidChannel(ch))
        return;
    // Writes the switch and the model's mode, then raises a curve refresh, so onRefresh reads the
    // channel again and shows the matching panel.
    dev->setEqSwitch(1, ch, mode);
    dev->setEqMode(ch, mode);
    dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
}

void CWidgetOutChannel::on_radioButton_peq_clicked()
{
    switchEqMode(0);
}

void CWidgetOutChannel::on_radioButton_geq_clicked()
{
    switchEqMode(1);
}

void CWidgetOutChannel::on_btnBypass_clicked(bool checked)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const int ch = dev->getSelectedChannel();
    if (!isValidChannel(ch))
        return;
    // A linked pair gets the bypass in the model on both channels and the switch written once, for
    // the pair's first channel; a channel alone gets only the switch.
    const ChannelPair pair = linkedPair(ch);
    if (pair.linked) {
        dev->setEqBypass(pair.first, checked);
        dev->setEqBypass(pair.second, checked);
        dev->setEqSwitch(0, pair.first, checked);
    } else {
        dev->setEqSwitch(0, ch, checked);
    }
    dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
}

bool CWidgetOutChannel::confirmReset(QMessageBox& box, QAbstractButton* yes)
{
    // exec blocks until the box closes; any way out other than the Yes button counts as No.
    box.exec();
    return box.clickedButton() == yes;
}

void CWidgetOutChannel::on_btnOutEQReset_clicked()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const bool chinese = dev->getLanguage() != 0;
    QMessageBox box(QMessageBox::Warning, chinese ? QStringLiteral("复位") : QStringLiteral("Reset"),
                    chinese ? QStringLiteral("需要复位所有的滤波器吗?")
                            : QStringLiteral("Do you Reset all filter?"),
                    QMessageBox::NoButton, this);
    box.setWindowModality(Qt::ApplicationModal);
    QAbstractButton* yes =
        box.addButton(chinese ? QStringLiteral("是") : QStringLiteral("Yes"), QMessageBox::AcceptRole);
    box.addButton(chinese ? QStringLiteral("否") : QStringLiteral("No"), QMessageBox::RejectRole);
    if (!confirmReset(box, yes))
        return;

    // The busy level and the wait cursor hold from before the dialog until it has closed and the
    // reset is done.
    dev->setBusyLevel(100);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitMs(50);
    {
        QProgressDialog progress(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        progress.setWindowModality(Qt::WindowModal);
        progress.setModal(true);
        progress.setCancelButton(nullptr);
        progress.setMinimumDuration(0);
        progress.setRange(0, 100);
        progress.setWindowTitle(chinese ? QStringLiteral("复位操作") : QStringLiteral("Reset"));
        progress.setLabelText(chinese ? QStringLiteral("复位滤波器，请稍等...")
                                      : QStringLiteral("Read filters,Please wait..."));
        progress.setValue(30);
        progress.show();

        const int ch = dev->getSelectedChannel();
        // Parametric mode restores the default band frequencies; graphic mode sets every graphic
        // band to 0 dB.
        if (isValidChannel(ch)) {
            if (dev->getEqMode(ch) == 0)
                setDefaultBandFrequencies(ch);
            else
                resetGeq(ch);
        }
        for (int i = 0; i < 50; ++i) {
            progress.setValue(i);
            waitMs(10);
        }
        progress.setValue(100);
        waitMs(10);
        progress.close();
    }
    QApplication::restoreOverrideCursor();
    dev->setBusyLevel(0);
}

void CWidgetOutChannel::setDefaultBandFrequencies(int ch)
{
    IDEVICE* dev = device();
    if (!dev || !isValidChannel(ch))
        return;
    const int n = bandsOfChannel(ch);
    for (int b = 0; b < n && b < BANDS; ++b) {
        // Each band gets the table's nearest frequency index, 0 dB, the channel's default Q and
        // peak type. It is sent once to ch and loaded into every channel forEachWriteChannel
        // gives.
        const int f = nearestFreqIndex(g_defaultBandFreqs[ch][b]);
        // pendingFreq follows by plain assignment, not as a recorded edit.
        pendingFreq[b].value = f;
        EqBandPacked band;
        band.setFreq(static_cast<unsigned>(f));
        band.setGain(GAIN_CODE_ZERO_DB);
        band.setQ(static_cast<unsigned>(g_defaultBandQ[ch]));
        band.setTypeByte(EQ_TYPE_PEAK);
        // A 50 ms wait before each send paces them: a channel of n bands takes at least n × 50 ms.
        waitMs(50);
        dev->sendPeqBand(static_cast<uint8_t>(ch), static_cast<uint8_t>(b), band.freqGainWord(),
                         band.qTypeWord());
        forEachWriteChannel(ch, [&](int c) {
            dev->loadBandPacked(static_cast<uint8_t>(c), static_cast<uint8_t>(b), band.freqGainWord(),
                                band.qTypeWord());
        });
        // One curve refresh per band, so the graph follows each band as it changes.
        dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
    }
}

void CWidgetOutChannel::resetGeq(int ch)
{
    IDEVICE* dev = device();
    if (!dev || !isValidChannel(ch))
        return;
    const int n = bandsOfChannel(ch);
    for (int b = 0; b < n; ++b) {
        // Each graphic band is written through both setters with the 0 dB code; then the sliders
        // and labels are reset directly and a curve refresh follows.
        dev->setGeqGainNotify(ch, b, GAIN_CODE_ZERO_DB);
        dev->setGeqGain(ch, b, GAIN_CODE_ZERO_DB);
    }
    resetGeqSliders();
    dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
}

void CWidgetOutChannel::resetGeqSliders()
{
    if (!formBuilt())
        return;
    for (int g = 0; g < GEQ_BANDS; ++g) {
        slider_g[g]->setValue(GAIN_CODE_ZERO_DB);
        label_g[g]->setText(QStringLiteral("0.0"));
    }
}

// A/B selectors: pair 0 = checkBox_A1/B1, 1 = A24/B24, 2 = A35/B35.
void CWidgetOutChannel::onSelectorClicked(int pair, bool a)
{
    QCheckBox* const boxes[3][2] = {{ui.checkBox_A1, ui.checkBox_B1},
                                    {ui.checkBox_A24, ui.checkBox_B24},
                                    {ui.checkBox_A35, ui.checkBox_B35}};
    // A and B of a pair exclude each other: checking one unchecks its partner and records 1 for A
    // or 2 for B, and unchecking records 0. For example, checking B24 while A24 is on records 2 in
    // pendingSelect[1].
    QCheckBox* self = boxes[pair][a ? 0 : 1];
    QCheckBox* other = boxes[pair][a ? 1 : 0];
    PendingByte& p = pendingSelect[pair];
    if (self->isChecked()) {
        if (other->isChecked())
            other->setChecked(false);
        p.recordUnbounded(a ? 1 : 2);
    } else {
        p.recordUnbounded(0);
    }
}

void CWidgetOutChannel::on_checkBox_A1()
{
    onSelectorClicked(0, true);
}
void CWidgetOutChannel::on_checkBox_B1()
{
    onSelectorClicked(0, false);
}
void CWidgetOutChannel::on_checkBox_A24()
{
    onSelectorClicked(1, true);
}
void CWidgetOutChannel::on_checkBox_B24()
{
    onSelectorClicked(1, false);
}
void CWidgetOutChannel::on_checkBox_A35()
{
    onSelectorClicked(2, true);
}
void CWidgetOutChannel::on_checkBox_B35()
{
    onSelectorClicked(2, false);
}

void CWidgetOutChannel::onOutDelayUnit_changed(int value)
{
    if (IDEVICE* dev = device())
        dev->setDelayUnit(value);
}

void CWidgetOutChannel::onOutEQIndex_changed(int row, int)
{
    selectBand(row);
}

// ---------------------------------------------------------------------------------
// Tick

void CWidgetOutChannel::notifyCurveOf(int ch)
{
    IDEVICE* dev = device();
    // One curve refresh for each channel forEachWriteChannel gives, so a linked partner redraws
    // too.
    forEachWriteChannel(ch, [dev](int c) { dev->notify(NOTIFY_CURVE_CHANGED, c, 0); });
}

void CWidgetOutChannel::sendPackedBand(int ch, int b)
{
    IDEVICE* dev = device();
    // Packs the band from the model after the write, so each field edit sends the whole band's two
    // words to pairSendChannel(ch).
    const EqBandPacked band = dev->packBand(static_cast<uint8_t>(ch), static_cast<uint8_t>(b));
    dev->sendPeqBand(static_cast<uint8_t>(pairSendChannel(ch)), static_cast<uint8_t>(b), band.freqGainWord(),
                     band.qTypeWord());
    notifyCurveOf(ch);
}

template <class Value>
void CWidgetOutChannel::applyBandField(PendingParam& p, int ch, int b, Value (IDEVICE::*get)(int, int),
                                       void (IDEVICE::*set)(int, int, int))
{
    IDEVICE* dev = device();
    // The shared tick step for frequency, type, bypass and Q. stepCompareWrite gets a reader of
    // the model's value, a writer to every channel forEachWriteChannel gives, and a send of the
    // packed band.
    stepCompareWrite(
        p, [&] { return static_cast<int>((dev->*get)(ch, b)); },
        [&](int v) { forEachWriteChannel(ch, [&](int c) { (dev->*set)(c, b, v); }); },
        [&] { sendPackedBand(ch, b); });
}

void CWidgetOutChannel::applyBandFreq(PendingParam& p, int ch, int b)
{
    applyBandField(p, ch, b, &IDEVICE::getBandFreq, &IDEVICE::setBandFreq);
}

void CWidgetOutChannel::applyBandType(PendingParam& p, int ch, int b)
{
    applyBandField(p, ch, b, &IDEVICE::getBandType, &IDEVICE::setBandType);
}

void CWidgetOutChannel::applyBandBypass(PendingParam& p, int ch, int b)
{
    applyBandField(p, ch, b, &IDEVICE::getBandBypass, &IDEVICE::setBandBypass);
}

void CWidgetOutChannel::storeBandGain(PendingParam& p, int ch, int b)
{
    IDEVICE* dev = device();
    // Gain is split in two: onTimeOut calls the store, which raises the curve refresh, on every
    // tick, and the send only on send ticks. So a dragged gain redraws at once and reaches the
    // device at the send pace.
    stepStore(
        p, [&] { return dev->getBandGain(ch, b); },
        [&](int v) { forEachWriteChannel(ch, [&](int c) { dev->storeBandGain(c, b, v, false); }); },
        [&] { notifyCurveOf(ch); });
}

void CWidgetOutChannel::sendBandGain(PendingParam& p, int ch, int b)
{
    IDEVICE* dev = device();
    // Sent to pairSendChannel(ch), not to each write channel as the store writes.
    stepSendOnTick(p, true, [&](int v) { dev->setBandGain(pairSendChannel(ch), b, v, false); });
}

void CWidgetOutChannel::applyBandQ(PendingParam& p, int ch, int b)
{
    applyBandField(p, ch, b, &IDEVICE::getBandQ, &IDEVICE::setBandQ);
}

void CWidgetOutChannel::storeGeq(PendingParam& p, int ch, int g)
{
    IDEVICE* dev = device();
    // Graphic gains are stored for ch alone, not for its write channels.
    stepStore(
        p, [&] { return dev->getGeqGain(ch, g); }, [&](int v) { dev->storeGeqGain(ch, g, v); },
        [&] { dev->notify(NOTIFY_CURVE_CHANGED, ch, 0); });
}

void CWidgetOutChannel::sendGeq(PendingParam& p, int ch, int g)
{
    IDEVICE* dev = device();
    stepSendOnTick(p, true, [&](int v) { dev->setGeqGain(ch, g, v); });
}

void CWidgetOutChannel::applyFilterFreq(PendingParam& p, int ch, bool highPass)
{
    IDEVICE* dev = device();
    if (!p.isPending())
        return;
    const auto get = highPass ? &IDEVICE::getHighPassFreq : &IDEVICE::getLowPassFreq;
    const auto set = highPass ? &IDEVICE::setHighPassFreq : &IDEVICE::setLowPassFreq;
    int v = p.value;
    // The subwoofer's bounds, for example: with its low pass at 200, a high pass of 220 is written
    // as 199; with its high pass at 50, a low pass of 40 becomes 51.
    if ((dev->*get)(ch) != v) {
        // The subwoofer's high pass stays below its low pass, its low pass above its high pass.
        if (ch == CH_SUB)
            v = highPass ? std::min(v, dev->getLowPassFreq(CH_SUB) - 1)
                         : std::max(v, dev->getHighPassFreq(CH_SUB) + 1);
        const ChannelPair pair = linkedPair(ch);
        if (pair.linked) {
            (dev->*set)(pair.first, v);
            (dev->*set)(pair.second, v);
        }
        const auto send = highPass ? &IDEVICE::sendHighPassFreq : &IDEVICE::sendLowPassFreq;
        (dev->*set)(ch, v);
        (dev->*send)(ch, v);
        // The record takes back the model's value, which may be the clamped one.
        p.value = (dev->*get)(ch);
        // Skipped while flushing: the record then belongs to another channel than the controls
        // show.
        if (!m_flushing && formBuilt()) {
            // The model's value shown by the page itself, as a refresh would.
            const EditGate::Showing showing(binding.gate);
            (highPass ? ui.spbxOutHPFFreq : ui.spbxOutLPFFreq)->setValue(p.value);
        }
        dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
    }
    // Counted down on every tick while pending, written or not.
    p.countDown();
}

void CWidgetOutChannel::applyHighPass(PendingParam& p, int ch)
{
    applyFilterFreq(p, ch, true);
}

void CWidgetOutChannel::applyLowPass(PendingParam& p, int ch)
{
    applyFilterFreq(p, ch, false);
}

void CWidgetOutChannel::flushForeignEdits(int current)
{
    if (m_flushing || !device())
        return;
    // Each foreign record is taken out of the page before anything is written: the
    // writes raise refreshes that show the new channel in the controls, and the filter
    // controls record what a refresh shows; that must not replace an edit not yet
    // flushed.
    auto foreign = [current](const PendingParam& p) {
        return p.isPending() && p.channel != current && isValidChannel(p.channel);
    };
    // A cheap scan comes first; nothing is copied unless some record is foreign.
    bool any = foreign(pendingHighPass) || foreign(pendingLowPass);
    for (int b = 0; b < BANDS && !any; ++b)
        any = foreign(pendingFreq[b]) || foreign(pendingType[b]) || foreign(pendingBypass[b]) ||
              foreign(pendingGain[b]) || foreign(pendingQ[b]);
    for (int g = 0; g < GEQ_PENDING && !any; ++g)
        any = foreign(pendingGeq[g]);
    if (!any)
        return;

    auto take = [&foreign](PendingParam& p, PendingParam& out) {
        if (foreign(p)) {
            out = p;
            p.clear();
        }
    };
    PendingParam freq[BANDS], type[BANDS], bypass[BANDS], gain[BANDS], q[BANDS], geq[GEQ_PENDING];
    PendingParam highPass, lowPass;
    for (int b = 0; b < BANDS; ++b) {
        take(pendingFreq[b], freq[b]);
        take(pendingType[b], type[b]);
        take(pendingBypass[b], bypass[b]);
        take(pendingGain[b], gain[b]);
        take(pendingQ[b], q[b]);
    }
    for (int g = 0; g < GEQ_PENDING; ++g)
        take(pendingGeq[g], geq[g]);
    take(pendingHighPass, highPass);
    take(pendingLowPass, lowPass);

    // Each record is written to its own channel once and sent once with its latest
    // value; a record that was sent once already is then sent for the second time.
    m_flushing = true;
    // m_flushing, set just above, stops nested flushes from the refreshes and record slots these
    // writes reach. It also keeps applyFilterFreq from showing another channel's value in the
    // controls.
    for (int b = 0; b < BANDS; ++b) {
        applyBandFreq(freq[b], freq[b].channel, b);
        applyBandType(type[b], type[b].channel, b);
        applyBandBypass(bypass[b], bypass[b].channel, b);
        storeBandGain(gain[b], gain[b].channel, b);
        sendBandGain(gain[b], gain[b].channel, b);
        applyBandQ(q[b], q[b].channel, b);
    }
    for (int g = 0; g < GEQ_PENDING; ++g) {
        storeGeq(geq[g], geq[g].channel, g);
        sendGeq(geq[g], geq[g].channel, g);
    }
    applyHighPass(highPass, highPass.channel);
    applyLowPass(lowPass, lowPass.channel);
    m_flushing = false;
}

void CWidgetOutChannel::layoutForGroup(int ch)
{
    IDEVICE* dev = device();
    const DeviceInfoBlock info = dev->getDeviceInfo();
    const GroupLayout g = groupLayout(ch);

    const QRect slider = g.wide ? QRect(46, 9, 240, 26) : QRect(46, 9, 131, 26);
    const QRect spin = g.wide ? QRect(290, 12, 71, 18) : QRect(184, 12, 71, 18);
    QRect caption = g.wide ? QRect(410, 13, 31, 18) : QRect(285, 13, 31, 18);
    QRect slope = g.wide ? QRect(445, 11, 120, 20) : QRect(320, 11, 110, 20);
    int rowWidth = g.wide ? 565 : 453;
    // The slope combos show their longest item whole with the installed fonts: a wider
    // combo first takes the room between the frequency box and its caption, then the row
    // grows; the lock overlay still covers the whole row.
    const int needed = slopeWidth->width();
    // For a wide row that needs 200: room is 410 − 361 − 8 = 41, so caption and combo move 41
    // left, the combo spans 404 to 603 and the row grows to 604. A need of 150 shifts them by 30
    // and keeps the row at 565.
    if (needed > slope.width()) {
        const int room = std::max(0, caption.left() - (spin.right() + 1) - 8);
        const int shift = std::min(needed - slope.width(), room);
        caption.translate(-shift, 0);
        slope.translate(-shift, 0);
        slope.setWidth(needed);
        rowWidth = std::max(rowWidth, slope.right() + 1);
    }
    QRect overlay = g.overlay;
    // The overlay reaches at least the row's right end: with a 604-pixel row, 60 + 604 = 664.
    overlay.setRight(std::max(overlay.right(), ROW_LEFT + rowWidth));

    setGeometryIfChanged(ui.THR_param, overlay);
    if (g.output) {
        setGeometryIfChanged(ui.THR_param_3, overlay);
    } else {
        setVisibleIfChanged(ui.THR_param_3, false);
    }
    // The first cover shows while the group's lock bit is set; an output group's second cover
    // shows while the program's auto flag is 0.
    setVisibleIfChanged(ui.THR_param, info.isGroupLocked(paramsLockBit(ch)));
    if (g.output)
        setVisibleIfChanged(ui.THR_param_3, g_currentProgram[ProgramImage::autoFlag] == 0);
    // The slope captions are shown in every layout.
    setVisibleIfChanged(ui.label_7, true);
    setVisibleIfChanged(ui.label_8, true);

    setGeometryIfChanged(ui.widget_HighPass, QRect(ROW_LEFT, 313, rowWidth, 44));
    setGeometryIfChanged(ui.widget_LowPass, QRect(ROW_LEFT, 352, rowWidth, 44));
    setGeometryIfChanged(ui.sldrOutHPFFreq, slider);
    setGeometryIfChanged(ui.sldrOutLPFFreq, slider);
    setGeometryIfChanged(ui.spbxOutHPFFreq, spin);
    setGeometryIfChanged(ui.spbxOutLPFFreq, spin);
    setGeometryIfChanged(ui.label_7, caption);
    setGeometryIfChanged(ui.label_8, caption);
    setGeometryIfChanged(ui.cbxHPFSlope, slope);
    setGeometryIfChanged(ui.cbxLPFSlope, slope);
    const QString groove = QString::fromLatin1(g.wide ? GROOVE_12 : GROOVE_LONG);
    setStyleIfChanged(ui.sldrOutHPFFreq, groove);
    setStyleIfChanged(ui.sldrOutLPFFreq, groove);
}

void CWidgetOutChannel::onTimeOut()
{
    IDEVICE* dev = device();
    if (!dev)
        return;

    // 1. Language.
    if (languageChanged(language, dev->getLanguage()) && formBuilt())
        retranslateTable();

    // 2. Selection.
    const int B = dev->getSelectedBand();
    const int G = dev->getSelectedGeqBand();
    const int C = dev->getSelectedChannel();
    // Foreign records are flushed before channel takes the new selection.
    flushForeignEdits(C);
    channel = C;
    // An invalid channel ends the tick before anything is applied, the page-level selectors and
    // corrections included. Right after the layout, a selected graphic band outside the records
    // ends it the same way.
    if (!isValidChannel(C))
        return;

    // 3. Layout and lock overlays of the channel group.
    kept.laidOut = true;
    // Noted in kept, so a late form can replay the layout.
    if (groupLayout(C).output)
        kept.outputGroupLaidOut = C;
    if (formBuilt())
        layoutForGroup(C);

    // 4.
    if (G < 0 || G >= GEQ_PENDING)
        return;

    // 5.
    if (formBuilt()) {
        setVisibleIfChanged(ui.label_5, ui.sldrOutHPFFreq->isVisibleTo(this));
        setVisibleIfChanged(ui.label_6, ui.sldrOutLPFFreq->isVisibleTo(this));
    }

    // 6 to 9. Frequency, type, bypass and gain store of the selected band.
    const bool bandValid = isValidBandIndex(B);
    // Only the selected band's frequency, type, bypass and gain are applied. recordBandEdit makes
    // the edited band the selected one; a record of another band waits until its band is selected
    // again.
    if (bandValid) {
        applyBandFreq(pendingFreq[B], C, B);
        applyBandType(pendingType[B], C, B);
        applyBandBypass(pendingBypass[B], C, B);
        storeBandGain(pendingGain[B], C, B);
    }

    // 10. Send ticks.
    const bool sendTick = tickCount.advance();

    // 11. Gain send of the selected band.
    if (bandValid && sendTick)
        sendBandGain(pendingGain[B], C, B);

    // 12, 13. Graphic equaliser band G.
    storeGeq(pendingGeq[G], C, G);
    // Stores run on every tick; sends run only when tickCount.advance() gave a send tick.
    if (sendTick)
        sendGeq(pendingGeq[G], C, G);

    // 14. Q of every band of the channel.
    const int n = bandsOfChannel(C);
    // Q is applied for every band of the channel, selected or not.
    for (int i = 0; i < n && i < BANDS; ++i)
        applyBandQ(pendingQ[i], C, i);

    // 15, 16. Filter frequencies.
    applyHighPass(pendingHighPass, C);
    applyLowPass(pendingLowPass, C);

    // 17. Small page parameters.
    stepSendWhilePending(pendingSelect[0], [dev](int v) { dev->sendMicParam(MIC_PARAM_SELECT_1, v); });
    // The selectors and corrections carry no channel and have no model value to compare; each goes
    // through stepSendWhilePending with its own message.
    stepSendWhilePending(pendingSelect[1], [dev](int v) { dev->sendMicParam(MIC_PARAM_SELECT_24, v); });
    stepSendWhilePending(pendingSelect[2], [dev](int v) { dev->sendMicParam(MIC_PARAM_SELECT_35, v); });
    stepSendWhilePending(pendingSimulate,
                         [dev](int v) { dev->sendMusicParam(MUSIC_PARAM_ANALOG_CORRECTION, v); });
    stepSendWhilePending(pendingNumber,
                         [dev](int v) { dev->sendMusicParam(MUSIC_PARAM_DIGITAL_CORRECTION, v); });

    // 18. EQ mode view.
    showEqMode(C);
}

void CWidgetOutChannel::showEqMode(int ch)
{
    if (!formBuilt())
        return;
    // Labels 3 and 4 belong to the parametric view and follow it.
    const bool peq = device()->getEqMode(ch) == 0;
    setVisibleIfChanged(ui.peqwidget, peq);
    setVisibleIfChanged(ui.label_3, peq);
    setVisibleIfChanged(ui.label_4, peq);
    setVisibleIfChanged(ui.geqwidget, !peq);
}

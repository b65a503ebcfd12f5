#include "formmikeeffect.h"

#include "channels.h"
#include "commands.h"
#include "conversions.h"
#include "paramindexes.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/parambinding.h"
#include "spinboxes.h"
#include "ui_FormMikeEffect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>

namespace
{

struct ParamInfo {
    int writeIndex; // index of the effect group write
    int imageByte;  // byte of g_currentProgram that mirrors the value
    uint8_t start;  // value set by the constructor
    const Conversion* conversion;
};

// Indexed by FormMikeEffect::Param.
const ParamInfo PARAMS[FormMikeEffect::PARAM_COUNT] = {
    {EFFECT_PARAM_DIRECT_GAIN, ProgramImage::effectDirectGain, 100, &conv::same},
    {EFFECT_PARAM_DIRECT_PHASE, ProgramImage::effectDirectPhase, 0, &conv::phase180AtOne},
    {EFFECT_PARAM_ECHO_VOLUME, ProgramImage::echoVolume, 41, &conv::gainHalfDb},
    {EFFECT_PARAM_ECHO_PHASE, ProgramImage::echoPhase, 0, &conv::phase180AtOne},
    {EFFECT_PARAM_ECHO_DELAY, ProgramImage::echoDelay, 20, &conv::echoDelayMs},
    {EFFECT_PARAM_ECHO_DEPTH, ProgramImage::echoDepth, 60, &conv::same},
    {EFFECT_PARAM_ECHO2_DELAY, ProgramImage::echo2Delay, 20, &conv::echoDelayMs},
    {EFFECT_PARAM_ECHO2_DEPTH, ProgramImage::echo2Depth, 60, &conv::same},
    {EFFECT_PARAM_ECHO_THICKNESS_ON, ProgramImage::echoThickness, 0, &conv::same},
    {EFFECT_PARAM_ECHO_TYPE, ProgramImage::echoMode, 0, &conv::same},
    {EFFECT_PARAM_REVERB_VOLUME, ProgramImage::reverbVolume, 41, &conv::gainHalfDb},
    {EFFECT_PARAM_REVERB_PHASE, ProgramImage::reverbPhase, 0, &conv::phase180AtOne},
    {EFFECT_PARAM_REVERB_PREDELAY, ProgramImage::reverbPredelay, 0, &conv::reverbPredelayMs},
    {EFFECT_PARAM_REVERB_TIME, ProgramImage::reverbTime, 37, &conv::reverbTimeSec},
    {EFFECT_PARAM_REVERB_TYPE, ProgramImage::reverbType, 0, &conv::same},
    {EFFECT_PARAM_ECHO_PREDELAY, ProgramImage::echoPredelay, 0, &conv::same},
    {EFFECT_PARAM_ECHO2_PREDELAY, ProgramImage::echo2Predelay, 0, &conv::same},
};

// The labels of the echo group that the tick names.
enum EchoLabel {
    EchoDelayLabel,
    EchoDepthLabel,
    Echo2DelayLabel,
    Echo2DepthLabel,
    EchoTitleLabel,
    ECHO_LABELS
};

// The binding's rows after the parameters: the auxiliary controls that only count their
// edits, the lock cover, the echo labels, the second echo's controls (shown for the dual
// echo) and its cover (shown otherwise).
enum AuxRow {
    PanRow = FormMikeEffect::PARAM_COUNT,
    EffectRatioRow,
    EchoReverbDepthRow,
    FeedbackPrecisionRow,
    CoverRow,
    EchoLabelRow,
    SecondEchoRow = EchoLabelRow + ECHO_LABELS,
    SecondEchoCoverRow,
    ROW_COUNT
};

// The echo labels' texts by the tick's code, 2 x Chinese + dual echo: English single, English
// dual, Chinese single, Chinese dual. The tick leaves a label without a text as it is: the
// second echo's labels are named for the dual echo only, the title in Chinese only.
const char* const ECHO_LABEL_TEXTS[ECHO_LABELS][4] = {
    {"ECHO Delay", "ECHO1 Delay", "延时", "延时"}, // label_2
    {"ECHO Depth", "ECHO1 Depth", "深度", "深度"}, // label_8
    {nullptr, "ECHO2 Delay", nullptr, "延时"},     // label_4
    {nullptr, "ECHO2 Depth", nullptr, "深度"},     // label_13
    {nullptr, nullptr, "回声", "回声1"},           // label_15, the title
};

template <int Label> QString echoLabelText(int code)
{
    return QString::fromUtf8(ECHO_LABEL_TEXTS[Label][code]);
}

constexpr Conversion ECHO_LABEL_CONVERSIONS[ECHO_LABELS] = {
    conv::labelText(echoLabelText<EchoDelayLabel>), conv::labelText(echoLabelText<EchoDepthLabel>),
    conv::labelText(echoLabelText<Echo2DelayLabel>), conv::labelText(echoLabelText<Echo2DepthLabel>),
    conv::labelText(echoLabelText<EchoTitleLabel>)};

// The pan of the auxiliary controls is reloaded from this byte of the program.
constexpr int IMAGE_PAN = 21;

constexpr int ECHO_MODE_DUAL = 2;
constexpr int ECHO2_DELAY_OFFSET = 3; // the derived second echo is 15 ms shorter
constexpr int ECHO2_DEPTH_OFFSET = 5; // and 5 % deeper
constexpr int PERCENT_MAX = 100;
constexpr int REVERB_TYPE_LAST = 6;
constexpr int REVERB_PRESET_LAST = 18;
constexpr int REVERB_PRESET_ROWS = 20;
constexpr int REVERB_PRESET_COLUMNS = 6;

// Geometry of the shown group below the direct sound.
const QRect ECHO_GROUP_RECT(0, 56, 283, 330);
const QRect REVERB_GROUP_RECT(0, 53, 283, 330);

bool isGroupRow(int id)
{
    return id == 0 || id == EFFECT_TREE_GROUP_STEP || id == 2 * EFFECT_TREE_GROUP_STEP;
}

// The tree group and element of a child or group id; false for an id without storage.
bool treeSlot(int id, int* group, int* element)
{
    for (int g = 0; g < EFFECT_TREE_GROUPS; ++g) {
        const int base = EFFECT_TREE_GROUP_STEP * g;
        if (id >= base && id < base + FormMikeEffect::TREE_ROW_SIZE) {
            *group = g;
            *element = id - base;
            return true;
        }
    }
    return false;
}

} // namespace

// Column c of preset row r at byte 20 x c + r; bytes 18 and 19 of each column serve no preset.
// clang-format off
const uint8_t FormMikeEffect::g_reverbPresetTable[6 * 20] = {
    // pre-delay, 10 ms
    0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 2, 3, 5, 0, 0, 0, 0, 0, 0,
    // time, 0.1 s
    25, 28, 30, 31, 32, 32, 33, 32, 33, 32, 32, 32, 33, 33, 32, 36, 32, 30, 0, 0,
    // pre high-pass, 50 Hz (0 = off)
    0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2, 2, 0, 0,
    // tone gain, %
    38, 38, 38, 40, 40, 50, 60, 50, 50, 60, 50, 60, 60, 70, 60, 60, 50, 50, 0, 0,
    // high damping, %
    50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 0, 0,
    // threshold, %
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 25, 28, 38, 0, 0,
};
// clang-format on

QStringList FormMikeEffect::ReverbPresetNames(bool chinese)
{
    if (chinese)
        return {QStringLiteral("关"),       QStringLiteral("小房间A"),  QStringLiteral("小房间B"),
                QStringLiteral("小房间C"),  QStringLiteral("房间A"),    QStringLiteral("房间B"),
                QStringLiteral("小厅A"),    QStringLiteral("小厅B"),    QStringLiteral("大厅A"),
                QStringLiteral("大厅B"),    QStringLiteral("钢板"),     QStringLiteral("人声"),
                QStringLiteral("教堂 A"),   QStringLiteral("教堂 B"),   QStringLiteral("大教堂"),
                QStringLiteral("门混响 A"), QStringLiteral("门混响 B"), QStringLiteral("门板 A"),
                QStringLiteral("门板 B")};
    return {QStringLiteral("off"),
            QStringLiteral("Short room A"),
            QStringLiteral("Short Room B"),
            QStringLiteral("Short Room C"),
            QStringLiteral("Room A"),
            QStringLiteral("Room B"),
            QStringLiteral("Small Hall A"),
            QStringLiteral("Small Hall B"),
            QStringLiteral("Large Hall A"),
            QStringLiteral("Large Hall B"),
            QStringLiteral("Short Plate"),
            QStringLiteral("Vocal Plate"),
            QStringLiteral("Church A"),
            QStringLiteral("Church B"),
            QStringLiteral("Cathedral"),
            QStringLiteral("Gated Reverb A"),
            QStringLiteral("Gated Reverb B"),
            QStringLiteral("Gated Plate A"),
            QStringLiteral("Gated Plate B")};
}

FormMikeEffect::FormMikeEffect(QWidget* parent) : CDevicePage(parent)
{
    // The page keeps what its form shows, so the form can be built after the state
    // (buildForm).
    deferForm(QSize(826, 427));

    // The tree's values: every element 1 and every counter 0, then the start values.
    treeLanguage = MODEL_LANGUAGE;
    for (auto& row : treeValues)
        std::fill(std::begin(row), std::end(row), uint8_t(1));
    const uint8_t direct[] = {0, 60, 0};
    std::copy(std::begin(direct), std::end(direct), treeValues[0]);
    const uint8_t echo[] = {1, 0, 1, 1, 0, 30, 30, 30, 90, 80, 70, 60, 50, 40, 60, 0};
    std::copy(std::begin(echo), std::end(echo), treeValues[1]);
    const uint8_t reverb[] = {1, 20, 20, 20, 24, 0, 0, 60, 0};
    std::copy(std::begin(reverb), std::end(reverb), treeValues[2]);

    // The auxiliary values; their controls keep what the form gives them.
    effectRatio.value = 10;
    echoReverbDepth.value = 30;
    pan.value = 3;

    // The binding's rows: an edit that does no more than store, mirror and count is the
    // row's own.
    for (int p = 0; p < PARAM_COUNT; ++p) {
        params[p].value = PARAMS[p].start;
        binding.writes(binding.add(*PARAMS[p].conversion), params[p], PARAMS[p].imageByte);
    }
    binding.writes(binding.add(conv::same), pan);
    binding.writes(binding.add(conv::same), effectRatio);
    binding.writes(binding.add(conv::same), echoReverbDepth);
    binding.writes(binding.add(conv::same), feedbackPrecision);
    binding.add(conv::same);
    for (const Conversion& label : ECHO_LABEL_CONVERSIONS)
        binding.add(label);
    binding.add(conv::same);
    binding.add(conv::same);
    loadControls();
}

void FormMikeEffect::buildForm()
{
    ui = new Ui::FormMikeEffect;
    ui->setupUi(this);

    numberTreeRows();
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        m_formItems.emplace_back(combo, items);
    }
    bindControls();
    // Typed values that the page rounds (reverb pre-delay) or that the tree formats go in
    // with Enter or when the field is left.
    ui->spinBox_rev_predelay->setKeyboardTracking(false);
    keepEditOnFocusOut(ui->spinBox_rev_predelay);
    keepEditOnFocusOut(ui->spinbox_dis);

    // The tree's editors.
    ui->spinbox_dis->show();
    ui->spinbox_dis_com->hide();
    ui->btn_test->hide();

    // Selecting the Direct row fills the choice list and names the group rows.
    if (QTreeWidgetItem* direct = treeRow(0)) {
        ui->treeWidget->setCurrentItem(direct);
        direct->setSelected(true);
    }

    ui->THR_param->hide();

    // What the page has shown so far.
    binding.showRecorded();
    if (reverbPresetRowsSet)
        showReverbPresetRows();
    showEffectPanel();
}

void FormMikeEffect::bindControls()
{
    using namespace bind;
    const Ui::FormMikeEffect& u = *ui;
    // Indexed by Param, then the auxiliary rows. The echo mode and the typed reverb pre-delay
    // do more than their rows: their own slots.
    const std::vector<Control> rows[] = {
        {slider(u.sld_direct_gain), box(u.spinBox_direct_gain)},
        {phase0(u.btn_direct_phase_0), phase180(u.btn_direct_phase_180)},
        {slider(u.sldr_echo_vol), box(u.spinBox_echo_vol)},
        {phase0(u.btn_echo_phase_0), phase180(u.btn_echo_phase_180)},
        {slider(u.sld_echo_delay), box(u.spinBox_echo_delay)},
        {slider(u.sldr_echo_depth), box(u.spinBox_echo_depth)},
        {slider(u.sld_echo_delay_2), box(u.spinBox_echo_delay_2)},
        {slider(u.sldr_echo_depth_2), box(u.spinBox_echo_depth_2)},
        {combo(u.comboBox_echo_to_rev)},
        {combo(u.comboBox_echo_type).own()},
        {slider(u.sldr_rev_vol), box(u.spinBox_rev_vol)},
        {phase0(u.btn_rev_phase_0), phase180(u.btn_rev_phase_180)},
        {slider(u.sldr_rev_predelay), box(u.spinBox_rev_predelay).own()},
        {slider(u.sldr_rev_delay), box(u.SpinBox_rev_delay)},
        {combo(u.comboBox_rev_type)},
        {slider(u.sldr_echo_predelay), box(u.spinBox_echo_predelay)},
        {slider(u.sldr_echo2_predelay), box(u.spinBox_echo2_predelay)},
        {combo(u.comboBox_Direct_marcodelay)},
        {slider(u.horizontalSlider), combo(u.comboBox)},
        {slider(u.Slider_echoreverbdepth), box(u.spinBox_echoreverbdepth)},
        {combo(u.comboBox_FBC_PREC)},
        {visible(u.THR_param)},
        {label(u.label_2)},
        {label(u.label_8)},
        {label(u.label_4)},
        {label(u.label_13)},
        {label(u.label_15)},
        {visible(u.label_14), visible(u.label_4), visible(u.label_13), visible(u.sld_echo_delay_2),
         visible(u.sldr_echo_depth_2), visible(u.spinBox_echo_delay_2), visible(u.spinBox_echo_depth_2),
         visible(u.label_7), visible(u.sldr_echo2_predelay), visible(u.spinBox_echo2_predelay)},
        {visible(u.THR_ECHO2)},
    };
    static_assert(std::size(rows) == ROW_COUNT);
    for (int r = 0; r < ROW_COUNT; ++r)
        binding.attach(r, rows[r]);
    binding.connectEdits(this);
}

FormMikeEffect::~FormMikeEffect()
{
    if (IDEVICE* device = topDevice())
        device->removeObserver(this);
    delete ui;
}

// ---- Controls of the parameters --------------------------------------------------------

void FormMikeEffect::loadControls()
{
    if (params[EchoThickness].value > 1)
        params[EchoThickness].value = 1;
    if (params[EchoMode].value > 1)
        params[EchoMode].value = ECHO_MODE_DUAL;
    showLoadedValues();
}

void FormMikeEffect::showLoadedValues()
{
    binding.show(ReverbType, params[ReverbType].value); // above 6: no current item
    binding.show(PanRow, pan.value);
    for (int p = 0; p < PARAM_COUNT; ++p)
        if (p != ReverbType)
            binding.show(p, params[p].value);
}

// ---- Edits ---------------------------------------------------------------------------

void FormMikeEffect::on_comboBox_echo_type_currentIndexChanged(int index)
{
    if (index < 0 || !binding.gate.isUserEdit(ui->comboBox_echo_type))
        return;
    binding.record(EchoMode, index);
    if (index != ECHO_MODE_DUAL)
        return;
    // Dual echo: the second echo follows the first until the device answers; shown only.
    const int delay = params[EchoDelay].value;
    const int delay2 = delay >= ECHO2_DELAY_OFFSET ? delay - ECHO2_DELAY_OFFSET : 0;
    const int depth2 =
        std::min(int(static_cast<uint8_t>(params[EchoDepth].value + ECHO2_DEPTH_OFFSET)), PERCENT_MAX);
    binding.show(Echo2Delay, delay2);
    binding.show(Echo2Depth, depth2);
}

void FormMikeEffect::on_spinBox_rev_predelay_valueChanged(int value)
{
    QSpinBox* box = ui->spinBox_rev_predelay;
    if (!binding.gate.isUserEdit(box))
        return;
    // The box shows the pre-delay the code stands for (123 ms shows 120 ms).
    const int code = ReverbPredelayMs::fromMs(value);
    {
        const QSignalBlocker quiet(box);
        box->setValue(ReverbPredelayMs::toMs(code));
    }
    binding.show(ReverbPredelay, code, 1);
    binding.record(ReverbPredelay, code);
}

// ---- Tick ----------------------------------------------------------------------------

void FormMikeEffect::onTimeOut()
{
    sendPendingParams();
}

void FormMikeEffect::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // The echo labels and the second echo by the language and the mode list (until the form
    // exists, the mode the page holds). The title label stays shown for both.
    const bool dual = binding.current(EchoMode) == ECHO_MODE_DUAL;
    const int labelCode = (device->getLanguage() != 0 ? 2 : 0) + (dual ? 1 : 0);
    for (int k = 0; k < ECHO_LABELS; ++k)
        if (ECHO_LABEL_TEXTS[k][labelCode])
            binding.show(EchoLabelRow + k, labelCode);
    binding.show(SecondEchoRow, dual ? 1 : 0);
    binding.show(SecondEchoCoverRow, dual ? 0 : 1);

    // Every pending parameter goes out in this one tick; the pan is counted down unsent.
    for (int i = 0; i < PARAM_COUNT; ++i) {
        const auto p = static_cast<Param>(i);
        if (p == EchoVolume)
            stepSendWhilePending(pan, [](quint8) {});
        stepSendWhilePending(params[p], [&](quint8 v) {
            if (p == EchoMode)
                device->sendEchoType(v);
            else if (p == ReverbType)
                device->sendReverbType(v);
            else
                device->sendEffectParam(PARAMS[p].writeIndex, v);
        });
    }
}

// ---- Refreshes -----------------------------------------------------------------------

void FormMikeEffect::showEffectPanel()
{
    if (!formBuilt())
        return;
    if (effectPanel == CH_EFFECT) {
        ui->echowidget->setGeometry(ECHO_GROUP_RECT);
        ui->echowidget->show();
        ui->revwidget->hide();
    } else if (effectPanel == CH_EFFECT2) {
        ui->revwidget->setGeometry(REVERB_GROUP_RECT);
        ui->revwidget->show();
        ui->echowidget->hide();
    }
}

void FormMikeEffect::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device || code < CMD_CONNECT || code > NOTIFY_SHOW_PAGE)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO:
        showCoverRows(binding, {{CoverRow, LOCK_EFFECT_PARAMS}}, device->getDeviceInfo());
        break;
    case REFRESH_EFFECT_RECORD: {
        const EffectInfo info = device->getEffectInfo();
        if (info[0] == EFFECT_PARAM_ECHO_TYPE) {
            params[Echo2Delay].value = info[1];
            params[Echo2Depth].value = info[2];
            params[EchoThickness].value = std::min<uint8_t>(info[3], 1);
            for (Param p : {Echo2Delay, Echo2Depth, EchoThickness})
                binding.show(p, params[p].value);
        } else if (info[0] == EFFECT_PARAM_REVERB_TYPE) {
            params[ReverbPredelay].value = info[1];
            params[ReverbTime].value = info[2];
            for (Param p : {ReverbPredelay, ReverbTime})
                binding.show(p, params[p].value);
        }
        break;
    }
    case NOTIFY_AUX_CHANGED:
    case NOTIFY_PROGRAM_LOADED:
        for (int p = 0; p < PARAM_COUNT; ++p)
            params[p].value = g_currentProgram.get(static_cast<std::size_t>(PARAMS[p].imageByte));
        pan.value = g_currentProgram.get(IMAGE_PAN);
        loadControls();
        break;
    case NOTIFY_SHOW_PAGE: {
        // The page may be shown first by the container's handling of this same choice,
        // after this one: the form then shows the remembered panel.
        const int ch = device->getSelectedChannel();
        if (ch == CH_EFFECT || ch == CH_EFFECT2) {
            effectPanel = ch;
            showEffectPanel();
        }
        break;
    }
    default:
        break;
    }
}

void FormMikeEffect::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The refill leaves every list on its first item, a state the page keeps nowhere
    // else: a form still waiting for its first show is built now and takes the change.
    ensureForm();
    for (const auto& [combo, items] : m_formItems) {
        combo->clear();
        combo->addItems(items);
    }
    ui->retranslateUi(this);
}

// ---- Effect parameter tree -----------------------------------------------------------

void FormMikeEffect::numberTreeRows()
{
    QTreeWidget* tree = ui->treeWidget;
    tree->header()->resizeSection(0, 140);
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* top = tree->topLevelItem(g);
        const int base = EFFECT_TREE_GROUP_STEP * g;
        top->setData(0, EFFECT_TREE_ID_ROLE, base);
        for (int j = 0; j < top->childCount(); ++j)
            top->child(j)->setData(0, EFFECT_TREE_ID_ROLE, base + j + 1);
        top->setExpanded(true);
    }
}

QTreeWidgetItem* FormMikeEffect::treeRow(int id) const
{
    if (!formBuilt())
        return nullptr;
    QTreeWidget* tree = ui->treeWidget;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* top = tree->topLevelItem(g);
        if (top->data(0, EFFECT_TREE_ID_ROLE).toInt() == id)
            return top;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->data(0, EFFECT_TREE_ID_ROLE).toInt() == id)
                return top->child(j);
    }
    return nullptr;
}

int FormMikeEffect::selectedParamId() const
{
    // The form selects the Direct row when it is built.
    if (!formBuilt())
        return 0;
    int id = 0;
    QTreeWidget* tree = ui->treeWidget;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* top = tree->topLevelItem(g);
        if (top->isSelected())
            id = top->data(0, EFFECT_TREE_ID_ROLE).toInt();
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->isSelected())
                id = top->child(j)->data(0, EFFECT_TREE_ID_ROLE).toInt();
    }
    return id;
}

void FormMikeEffect::setParamRow(int id, int flag, const QString& text)
{
    QTreeWidgetItem* row = treeRow(id);
    if (!row)
        return;
    row->setText(1, text);
    if (id == EFFECT_TREE_GROUP_STEP || id == 2 * EFFECT_TREE_GROUP_STEP)
        for (int j = 0; j < row->childCount(); ++j)
            row->child(j)->setDisabled(flag == 0);
}

void FormMikeEffect::refreshGroupRows(int id)
{
    const bool chinese = treeLanguage != 0;
    QComboBox* combo = ui->spinbox_dis_com;
    const int kept = combo->currentIndex();
    if (id == 0 || id == EFFECT_TREE_GROUP_STEP) {
        combo->clear();
        combo->addItems(chinese ? QStringList{QStringLiteral("关"), QStringLiteral("开")}
                                : QStringList{QStringLiteral("OFF"), QStringLiteral("ON")});
    } else if (id == 2 * EFFECT_TREE_GROUP_STEP) {
        combo->clear();
        combo->addItems(ReverbPresetNames(chinese));
    }
    combo->setCurrentIndex(kept);

    const QString on = chinese ? QStringLiteral("开") : QStringLiteral("ON");
    const QString off = chinese ? QStringLiteral("关") : QStringLiteral("OFF");
    const QString blank = QStringLiteral(" ");
    const uint8_t offFlag = treeValues[0][0];
    const uint8_t echoOn = treeValues[1][0];
    const uint8_t preset = treeValues[2][0];
    const QString directText = offFlag == 0 ? on : offFlag == 1 ? off : blank;
    const QString echoText = echoOn == 0 ? off : echoOn == 1 ? on : blank;
    QString reverbText = blank;
    if (preset <= REVERB_PRESET_LAST) {
        reverbText = ReverbPresetNames(chinese).at(preset);
        if (chinese && preset == 12)
            reverbText = QStringLiteral("小教堂 A");
        else if (chinese && preset == 13)
            reverbText = QStringLiteral("小教堂 B");
    }
    setParamRow(0, offFlag, directText);
    setParamRow(EFFECT_TREE_GROUP_STEP, echoOn, echoText);
    setParamRow(2 * EFFECT_TREE_GROUP_STEP, preset, reverbText);
}

int FormMikeEffect::treeValue(int id) const
{
    if (id == 0)
        return treeValues[0][0] == 0 ? 1 : 0;
    int group = 0, element = 0;
    return treeSlot(id, &group, &element) ? treeValues[group][element] : 0;
}

void FormMikeEffect::on_treeWidget_itemSelectionChanged()
{
    const int id = selectedParamId();
    ui->spinbox_dis->setType(id);
    const bool group = isGroupRow(id);
    if (group)
        refreshGroupRows(id);
    ui->slider_param->setMaximum(ui->spinbox_dis->maximum());
    const int v = treeValue(id);
    if (group)
        ui->spinbox_dis_com->setCurrentIndex(v);
    else
        ui->spinbox_dis->setValue(v);
    ui->slider_param->setValue(v);
    setParamRow(id, v, group ? ui->spinbox_dis_com->currentText() : ui->spinbox_dis->text());
}

void FormMikeEffect::on_spinbox_dis_valueChanged(int)
{
    treeValueEdited();
}

void FormMikeEffect::on_slider_param_valueChanged(int)
{
    treeValueEdited();
}

void FormMikeEffect::on_spinbox_dis_com_currentIndexChanged(int)
{
    treeValueEdited();
}

void FormMikeEffect::treeValueEdited()
{
    Ui::FormMikeEffect& u = *ui;
    const int id = selectedParamId();
    const bool spinFocused = binding.gate.isUserEdit(u.spinbox_dis);
    const bool sliderFocused = binding.gate.isUserEdit(u.slider_param);
    if (!spinFocused && !sliderFocused && !binding.gate.isUserEdit(u.spinbox_dis_com))
        return;
    const bool group = isGroupRow(id);
    int v = 0;
    QString text;
    if (spinFocused) {
        v = u.spinbox_dis->value();
        text = u.spinbox_dis->text();
        u.slider_param->setValue(v);
    } else if (sliderFocused) {
        v = u.slider_param->value();
        if (group) {
            u.spinbox_dis_com->setCurrentIndex(v);
            text = u.spinbox_dis_com->currentText();
        } else {
            u.spinbox_dis->setValue(v);
            text = u.spinbox_dis->text();
        }
    } else {
        v = u.spinbox_dis_com->currentIndex();
        if (v < 0) // a refilled list
            return;
        u.slider_param->setValue(v);
        text = u.spinbox_dis_com->currentText();
    }
    treeStore(id, v);
    setParamRow(id, v, text);
}

void FormMikeEffect::treeStore(int id, int v)
{
    if (id == 0) {
        treeValues[0][0] = v == 0 ? 1 : 0;
        ++treeCounts[0][0];
        return;
    }
    int group = 0, element = 0;
    if (!treeSlot(id, &group, &element))
        return;
    treeValues[group][element] = static_cast<uint8_t>(v);
    ++treeCounts[group][element];
    if (id == 2 * EFFECT_TREE_GROUP_STEP)
        REVERB_PRESET(static_cast<unsigned char>(v));
}

void FormMikeEffect::REVERB_PRESET(unsigned char preset)
{
    const int row = preset == 0 ? 0 : std::min(int(preset), REVERB_PRESET_LAST) - 1;
    uint8_t* reverb = treeValues[2];
    for (int c = 0; c < REVERB_PRESET_COLUMNS; ++c)
        reverb[1 + c] = g_reverbPresetTable[REVERB_PRESET_ROWS * c + row];
    reverbPresetRowsSet = true;
    showReverbPresetRows();
}

void FormMikeEffect::showReverbPresetRows()
{
    const uint8_t* reverb = treeValues[2];
    const int base = 2 * EFFECT_TREE_GROUP_STEP;
    const int predelay = reverb[1], time = reverb[2], highPass = reverb[3];
    setParamRow(base + 1, predelay,
                QString::number(ReverbPredelayMs::toMs(std::min(predelay, 25))) + QStringLiteral("ms"));
    setParamRow(base + 2, time, QString::number(std::min(time, 60) / 10.0, 'f', 1) + QStringLiteral("s"));
    setParamRow(base + 3, highPass,
                highPass == 0 ? QStringLiteral("关")
                              : QString::number(ReverbPreHighPassHz::toHz(highPass)) + QStringLiteral("Hz"));
    for (int k = 4; k <= 6; ++k)
        setParamRow(base + k, reverb[k],
                    QString::number(std::min(int(reverb[k]), PERCENT_MAX)) + QStringLiteral("%"));
}

// ---- Auxiliary effect controls -------------------------------------------------------

void FormMikeEffect::on_checkBox_FBC_SW_clicked()
{
    feedbackSwitch.recordUnbounded(ui->checkBox_FBC_SW->isChecked() ? 1 : 0);
}

void FormMikeEffect::on_radioButton_clicked()
{
    feedbackMode.recordUnbounded(0);
}

void FormMikeEffect::on_radioButton_2_clicked()
{
    feedbackMode.recordUnbounded(1);
}

void FormMikeEffect::on_radioButton_3_clicked()
{
    feedbackMode.recordUnbounded(2);
}

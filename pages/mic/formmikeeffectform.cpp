/*
 * Builds the echo and reverb page's widgets. setupUi places every control at fixed pixel positions
 * through the small helpers in the anonymous namespace and fills the effect tree from three row
 * tables. It then calls retranslateUi for the texts and list items, and only after that connects
 * the page's slots by object name. The direct sound group sits at the top left, the echo widget
 * below it and the reverb widget beside the echo, while the tree, the auxiliary effect controls
 * and the pan row start at x 490. retranslateUi refills every list box through fill, so each later
 * call leaves every combo at its first item.
 */
#include "mic/formmikeeffectform.h"

#include "shared/covers.h"
#include "shared/formbuild.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

namespace
{

// Every widget gets its object name here, and connectSlotsByName at the end of setupUi finds slots
// such as on_treeWidget_itemSelectionChanged by that name, so renaming a widget quietly detaches
// its slot.
template <typename W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return makeWidget<W>(parent, QLatin1String(name), x, y, w, h);
}

// Each slider's maximum is a step count that matches its spin box's range and step, e.g. the echo
// delay slider's 0..100 against the spin box's (600 - 100) / 5 = 100 steps.
QSlider* slider(QWidget* parent, const char* name, int x, int y, int w, int maximum)
{
    auto* s = make<QSlider>(parent, name, x, y, w, 22);
    s->setOrientation(Qt::Horizontal);
    s->setRange(0, maximum);
    // A wheel turn focuses the slider first, so the guarded slot records it.
    s->setFocusPolicy(Qt::WheelFocus);
    return s;
}

template <typename Box> Box* spin(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* b = make<Box>(parent, name, x, y, w, 22);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

// The range and step are set after construction, so a spin box starts at its type's default value
// until its range clamps it.
QSpinBoxCliced* intSpin(QWidget* parent, const char* name, int x, int y, int w, int lo, int hi, int step)
{
    auto* b = spin<QSpinBoxCliced>(parent, name, x, y, w);
    b->setRange(lo, hi);
    b->setSingleStep(step);
    return b;
}

// One decimal is enough for every step passed here (0.5 and 0.1), so stepped values display
// exactly.
QDoubleSpinBoxCliced* decimalSpin(QWidget* parent, const char* name, int x, int y, int w, double lo,
                                  double hi, double step)
{
    auto* b = spin<QDoubleSpinBoxCliced>(parent, name, x, y, w);
    b->setDecimals(1);
    b->setRange(lo, hi);
    b->setSingleStep(step);
    return b;
}

// A gain spin box of the echo and reverb volumes: -30.5..0.0 dB, the bottom "静音".
QDoubleSpinBoxCliced* gainSpin(QWidget* parent, const char* name, int x, int y, int w)
{
    // -30.5..0.0 in steps of 0.5 gives 61 steps, which matches the 0..61 volume sliders. Qt shows
    // the special value text in place of the minimum, so -30.5 reads as the text retranslateUi
    // sets.
    return decimalSpin(parent, name, x, y, w, -30.5, 0.0, 0.5);
}

// The label "相位" and the group box holding the 180° and 0° buttons of one phase.
void phaseRow(QWidget* parent, int y, const char* labelName, const char* boxName, const char* name180,
              const char* name0, QLabel*& label, QGroupBox*& box, QRadioButton*& b180, QRadioButton*& b0)
{
    // The box is 4 pixels taller than the label and starts 2 pixels higher, so both share a centre
    // line. The buttons are children of the box, and Qt's auto-exclusive radio buttons therefore
    // pair only within one phase.
    label = make<QLabel>(parent, labelName, 8, y, 60, 22);
    box = make<QGroupBox>(parent, boxName, 72, y - 2, 150, 26);
    box->setFlat(true);
    b180 = make<QRadioButton>(box, name180, 4, 3, 64, 20);
    b0 = make<QRadioButton>(box, name0, 76, 3, 64, 20);
}

// The tree's rows, group by group: the group row's column-0 text, its column-1 text as
// the form gives it, then the children (column 0, column 1).
struct TreeRow {
    const char* name;
    const char* value;
};
// Entry 0 of each table is the group row and entry j gets id 40 x group + j. For example Echo
// Volume, entry 14 of the ECHO table, gets 54, and Threshold, entry 6 of the REVERB table, gets
// 86. That makes PreDelay Time through Threshold the rows 81..86 that a preset loads.
const TreeRow TREE_DIRECT[] = {{"Direct", "ON"}, {"Dir Output Volume ", "-30dB"}, {"Dir Output Phase", "+"}};
const TreeRow TREE_ECHO[] = {{"ECHO", "5D ECHO"},
                             {"HDAMP", ""},
                             {"LDAMP", ""},
                             {"LP Filter", ""},
                             {"HP Filter", ""},
                             {"Main Tap Feedback", ""},
                             {"Sub Tap Feedback", ""},
                             {"Main Tap Delay Time", ""},
                             {"Sub Tap1 Delay Time", ""},
                             {"Sub Tap2 Delay Time", ""},
                             {"Sub Tap3 Delay Time", ""},
                             {"Sub Tap4 Delay Time", ""},
                             {"Sub Tap5 Delay Time", ""},
                             {"Sub Tap6 Delay Time", ""},
                             {"Echo Volume", ""},
                             {"Echo Phase", ""}};
const TreeRow TREE_REVERB[] = {{"REVERB", "HALL"},        {"PreDelay Time", ""},    {"Reverb Time", ""},
                               {"Reverb PreHP Freq", ""}, {"Reverb Tone Gain", ""}, {"Reverb HDAMP", ""},
                               {"Threshold", ""},         {"Reverb Volume", ""},    {"Reverb Phase", ""}};

template <std::size_t N> void addTreeGroup(QTreeWidget* tree, int group, const TreeRow (&rows)[N])
{
    // Group g's ids stay below the next group's base only while a table has fewer than 40 rows;
    // the largest here has 16, which also fits the 30-element tree rows.
    const int base = EFFECT_TREE_GROUP_STEP * group;
    auto* top =
        new QTreeWidgetItem(tree, {QString::fromUtf8(rows[0].name), QString::fromUtf8(rows[0].value)});
    top->setData(0, EFFECT_TREE_ID_ROLE, base);
    for (std::size_t j = 1; j < N; ++j) {
        auto* child =
            new QTreeWidgetItem(top, {QString::fromUtf8(rows[j].name), QString::fromUtf8(rows[j].value)});
        // The id goes into column 0 only, so lookups must read column 0's data.
        child->setData(0, EFFECT_TREE_ID_ROLE, base + int(j));
    }
    top->setExpanded(true);
}

// clear() empties the list first, so repeated calls never duplicate items, and the first item
// added to the empty box becomes current. On a later call this emits currentIndexChanged to any
// connected slot.
void fill(QComboBox* combo, std::initializer_list<const char*> items)
{
    combo->clear();
    for (const char* t : items)
        combo->addItem(QString::fromUtf8(t));
}

} // namespace

void Ui::FormMikeEffect::setupUi(QWidget* page)
{
    // A name the caller already set is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormMikeEffect"));
    page->resize(826, 427);
    page->setFont(pointFont(10));

    // Direct sound.
    groupBox = make<QGroupBox>(page, "groupBox", 0, 0, 283, 54);
    label = make<QLabel>(groupBox, "label", 8, 4, 76, 22);
    sld_direct_gain = slider(groupBox, "sld_direct_gain", 84, 4, 106, 100);
    spinBox_direct_gain = intSpin(groupBox, "spinBox_direct_gain", 194, 4, 76, 0, 100, 1);
    spinBox_direct_gain->setSuffix(QStringLiteral("%"));
    phaseRow(groupBox, 29, "groupBox_phase", "groupBox_sub_phase12", "btn_direct_phase_180",
             "btn_direct_phase_0", groupBox_phase, groupBox_sub_phase12, btn_direct_phase_180,
             btn_direct_phase_0);

    // Echo.
    echowidget = make<QWidget>(page, "echowidget", 0, 56, 283, 330);
    groupBox_2 = make<QGroupBox>(echowidget, "groupBox_2", 0, 0, 283, 324);
    label_10 = make<QLabel>(groupBox_2, "label_10", 8, 8, 76, 22);
    sldr_echo_vol = slider(groupBox_2, "sldr_echo_vol", 84, 8, 106, 61);
    spinBox_echo_vol = gainSpin(groupBox_2, "spinBox_echo_vol", 194, 8, 76);
    phaseRow(groupBox_2, 36, "groupBox_phase_2", "groupBox_sub_phase12_4", "btn_echo_phase_180",
             "btn_echo_phase_0", groupBox_phase_2, groupBox_sub_phase12_4, btn_echo_phase_180,
             btn_echo_phase_0);
    // Despite its name this is a label; the same holds for groupBox_phase_4 and groupBox_phase_6.
    groupBox_phase_5 = make<QLabel>(groupBox_2, "groupBox_phase_5", 8, 64, 40, 22);
    comboBox_echo_type = make<QComboBox>(groupBox_2, "comboBox_echo_type", 50, 64, 96, 22);
    label_9 = make<QLabel>(groupBox_2, "label_9", 152, 64, 40, 22);
    comboBox_echo_to_rev = make<QComboBox>(groupBox_2, "comboBox_echo_to_rev", 194, 64, 76, 22);
    label_15 = make<QLabel>(groupBox_2, "label_15", 8, 94, 120, 20);
    label_2 = make<QLabel>(groupBox_2, "label_2", 8, 116, 76, 22);
    sld_echo_delay = slider(groupBox_2, "sld_echo_delay", 84, 116, 106, 100);
    // The delay spin boxes run 100..600 ms in steps of 5.
    spinBox_echo_delay = intSpin(groupBox_2, "spinBox_echo_delay", 194, 116, 76, 100, 600, 5);
    label_8 = make<QLabel>(groupBox_2, "label_8", 8, 142, 76, 22);
    sldr_echo_depth = slider(groupBox_2, "sldr_echo_depth", 84, 142, 106, 100);
    spinBox_echo_depth = intSpin(groupBox_2, "spinBox_echo_depth", 194, 142, 76, 0, 100, 1);
    label_5 = make<QLabel>(groupBox_2, "label_5", 8, 168, 76, 22);
    // The pre-delay sliders run 0..200 one to one with their spin boxes.
    sldr_echo_predelay = slider(groupBox_2, "sldr_echo_predelay", 84, 168, 106, 200);
    spinBox_echo_predelay = intSpin(groupBox_2, "spinBox_echo_predelay", 194, 168, 76, 0, 200, 1);
    label_14 = make<QLabel>(groupBox_2, "label_14", 8, 200, 120, 20);
    label_4 = make<QLabel>(groupBox_2, "label_4", 8, 222, 76, 22);
    sld_echo_delay_2 = slider(groupBox_2, "sld_echo_delay_2", 84, 222, 106, 100);
    spinBox_echo_delay_2 = intSpin(groupBox_2, "spinBox_echo_delay_2", 194, 222, 76, 100, 600, 5);
    label_13 = make<QLabel>(groupBox_2, "label_13", 8, 248, 76, 22);
    sldr_echo_depth_2 = slider(groupBox_2, "sldr_echo_depth_2", 84, 248, 106, 100);
    spinBox_echo_depth_2 = intSpin(groupBox_2, "spinBox_echo_depth_2", 194, 248, 76, 0, 100, 1);
    label_7 = make<QLabel>(groupBox_2, "label_7", 8, 274, 76, 22);
    sldr_echo2_predelay = slider(groupBox_2, "sldr_echo2_predelay", 84, 274, 106, 200);
    spinBox_echo2_predelay = intSpin(groupBox_2, "spinBox_echo2_predelay", 194, 274, 76, 0, 200, 1);

    // Reverb; until the page is first shown for a channel it lies beside the echo group.
    revwidget = make<QWidget>(page, "revwidget", 290, 53, 283, 330);
    groupBox_3 = make<QGroupBox>(revwidget, "groupBox_3", 0, 0, 283, 190);
    label_11 = make<QLabel>(groupBox_3, "label_11", 8, 8, 76, 22);
    sldr_rev_vol = slider(groupBox_3, "sldr_rev_vol", 84, 8, 106, 61);
    spinBox_rev_vol = gainSpin(groupBox_3, "spinBox_rev_vol", 194, 8, 76);
    phaseRow(groupBox_3, 36, "groupBox_phase_3", "groupBox_sub_phase12_5", "btn_rev_phase_180",
             "btn_rev_phase_0", groupBox_phase_3, groupBox_sub_phase12_5, btn_rev_phase_180, btn_rev_phase_0);
    groupBox_phase_4 = make<QLabel>(groupBox_3, "groupBox_phase_4", 8, 64, 40, 22);
    comboBox_rev_type = make<QComboBox>(groupBox_3, "comboBox_rev_type", 50, 64, 96, 22);
    label_3 = make<QLabel>(groupBox_3, "label_3", 8, 94, 76, 22);
    // This slider counts 25 steps of 10 ms over the spin box's 0..250.
    sldr_rev_predelay = slider(groupBox_3, "sldr_rev_predelay", 84, 94, 106, 25);
    spinBox_rev_predelay = intSpin(groupBox_3, "spinBox_rev_predelay", 194, 94, 76, 0, 250, 10);
    label_6 = make<QLabel>(groupBox_3, "label_6", 8, 120, 76, 22);
    sldr_rev_delay = slider(groupBox_3, "sldr_rev_delay", 84, 120, 106, 55);
    // 0.5..6.0 s in steps of 0.1 gives 55 steps, which matches the 0..55 slider above.
    SpinBox_rev_delay = decimalSpin(groupBox_3, "SpinBox_rev_delay", 194, 120, 76, 0.5, 6.0, 0.1);

    // Effect parameter tree, right of the shown area.
    groupBox_effect = make<QGroupBox>(page, "groupBox_effect", 490, 0, 336, 226);
    treeWidget = make<QTreeWidget>(groupBox_effect, "treeWidget", 4, 18, 218, 204);
    treeWidget->setColumnCount(2);
    treeWidget->setHeaderLabels({QStringLiteral("Paramertric"), QStringLiteral("Value")});
    treeWidget->header()->resizeSection(0, 140);
    treeWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    addTreeGroup(treeWidget, 0, TREE_DIRECT);
    addTreeGroup(treeWidget, 1, TREE_ECHO);
    addTreeGroup(treeWidget, 2, TREE_REVERB);
    // Tree values span 0..127, the same range as slider_param. With keyboard tracking off,
    // valueChanged fires only when typing is finished, not on each keystroke.
    spinbox_dis = make<CMultSpinBox>(groupBox_effect, "spinbox_dis", 226, 18, 106, 24);
    spinbox_dis->setMaximum(127);
    spinbox_dis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    spinbox_dis->setKeyboardTracking(false);
    spinbox_dis->setFont(pointFont(9));
    slider_param = make<QSlider>(groupBox_effect, "slider_param", 266, 50, 24, 136);
    slider_param->setOrientation(Qt::Vertical);
    slider_param->setRange(0, 127);
    slider_param->setFocusPolicy(Qt::WheelFocus);
    spinbox_dis_com = make<QComboBox>(groupBox_effect, "spinbox_dis_com", 226, 196, 106, 24);
    // Six visible items show the whole five-item list without scrolling.
    spinbox_dis_com->setMaxVisibleItems(6);
    btn_test = make<QPushButton>(groupBox_effect, "btn_test", 226, 168, 106, 24);

    // Auxiliary effect controls, below the tree.
    groupBox_Effec = make<QGroupBox>(page, "groupBox_Effec", 490, 228, 336, 72);
    label_effect = make<QLabel>(groupBox_Effec, "label_effect", 6, 18, 84, 22);
    comboBox = make<QComboBox>(groupBox_Effec, "comboBox", 92, 18, 118, 22);
    comboBox->setMaxVisibleItems(5);
    // The 0..20 range matches the effect ratio combo's 21 items, indexes 0..20.
    horizontalSlider = slider(groupBox_Effec, "horizontalSlider", 216, 18, 114, 20);
    label_echoreverbdepth = make<QLabel>(groupBox_Effec, "label_echoreverbdepth", 6, 44, 84, 22);
    Slider_echoreverbdepth = slider(groupBox_Effec, "Slider_echoreverbdepth", 92, 44, 150, 100);
    spinBox_echoreverbdepth = intSpin(groupBox_Effec, "spinBox_echoreverbdepth", 248, 44, 82, 0, 100, 1);
    spinBox_echoreverbdepth->setSuffix(QStringLiteral("%"));
    // The echo-reverb depth starts at 100 %.
    spinBox_echoreverbdepth->setValue(100);

    groupBox_feedback = make<QGroupBox>(page, "groupBox_feedback", 490, 302, 336, 70);
    checkBox_FBC_SW = make<QCheckBox>(groupBox_feedback, "checkBox_FBC_SW", 6, 18, 90, 22);
    label_grade = make<QLabel>(groupBox_feedback, "label_grade", 100, 18, 80, 22);
    comboBox_FBC_PREC = make<QComboBox>(groupBox_feedback, "comboBox_FBC_PREC", 184, 18, 90, 22);
    radioButton = make<QRadioButton>(groupBox_feedback, "radioButton", 6, 44, 72, 22);
    // The three mode buttons share groupBox_feedback as parent, so they are mutually exclusive,
    // and Mode1 starts checked.
    radioButton->setChecked(true);
    radioButton_2 = make<QRadioButton>(groupBox_feedback, "radioButton_2", 82, 44, 72, 22);
    radioButton_3 = make<QRadioButton>(groupBox_feedback, "radioButton_3", 158, 44, 120, 22);

    groupBox_phase_6 = make<QLabel>(page, "groupBox_phase_6", 490, 376, 70, 22);
    comboBox_Direct_marcodelay = make<QComboBox>(page, "comboBox_Direct_marcodelay", 562, 376, 70, 22);
    label_12 = make<QLabel>(page, "label_12", 640, 376, 64, 22);
    comboBox_4 = make<QComboBox>(page, "comboBox_4", 706, 376, 116, 22);

    // Only its corner reaches into the shown area; it has nothing to show.
    scrollAreaAA = make<QScrollArea>(page, "scrollAreaAA", 470, 366, 16, 60);
    scrollAreaAA->setFrameShape(QFrame::NoFrame);
    // A resizable scroll area sizes its contents widget to the viewport.
    scrollAreaAA->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaAA->setWidget(scrollAreaWidgetContents);

    widget_2 = make<QWidget>(page, "widget_2", 490, 402, 120, 24);
    widget_2->setAutoFillBackground(true);
    widget_2->setLayoutDirection(Qt::LeftToRight);
    THR_ECHO2 = make<QWidget>(widget_2, "THR_ECHO2", 0, 0, 120, 24);
    THR_ECHO2->setStyleSheet(QString::fromLatin1(COVER_STYLE));
    // Without this attribute a plain QWidget does not paint its style sheet background, and the
    // cover would stay invisible.
    THR_ECHO2->setAttribute(Qt::WA_StyledBackground, true);

    // Created last, so it lies over the three groups and takes the mouse while shown.
    THR_param = makeCover(page, QStringLiteral("THR_param"), QRect(0, 0, 283, 386));

    // Texts and list items are set before slots are connected, so the combos' index changes during
    // construction reach no slot.
    retranslateUi(page);
    // The effect ratio starts on its first item.
    comboBox->setCurrentIndex(0);
    // Only slots named on_<object name>_<signal> get connected here; the other controls are wired
    // through the page's binding.
    QMetaObject::connectSlotsByName(page);
}

// The page argument is unused, since every text goes to the stored widget pointers.
void Ui::FormMikeEffect::retranslateUi(QWidget*)
{
    label->setText(QStringLiteral("直达声音量"));
    groupBox_phase->setText(QStringLiteral("相位"));
    // All three phases share the same button texts, set in one pass.
    for (QRadioButton* b : {btn_direct_phase_180, btn_echo_phase_180, btn_rev_phase_180})
        b->setText(QStringLiteral("180°"));
    for (QRadioButton* b : {btn_direct_phase_0, btn_echo_phase_0, btn_rev_phase_0})
        b->setText(QStringLiteral("0°"));

    label_10->setText(QStringLiteral("回声音量"));
    groupBox_phase_2->setText(QStringLiteral("相位"));
    groupBox_phase_5->setText(QStringLiteral("模式"));
    // The echo mode combo has three items, index 0..2; loadControls caps a stored mode at 2 to
    // stay inside it.
    fill(comboBox_echo_type, {"单回声", "立体声", "双回声"});
    label_9->setText(QStringLiteral("厚度"));
    fill(comboBox_echo_to_rev, {"关", "开"});
    label_15->setText(QStringLiteral("回声1"));
    label_14->setText(QStringLiteral("回声2"));
    label_2->setText(QStringLiteral("时间"));
    label_8->setText(QStringLiteral("深度"));
    label_5->setText(QStringLiteral("预延时"));
    label_4->setText(QStringLiteral("时间"));
    label_13->setText(QStringLiteral("深度"));
    label_7->setText(QStringLiteral("预延时"));
    for (QSpinBoxCliced* b : {spinBox_echo_delay, spinBox_echo_delay_2, spinBox_echo_predelay,
                              spinBox_echo2_predelay, spinBox_rev_predelay})
        b->setSuffix(QStringLiteral("毫秒"));
    for (QSpinBoxCliced* b : {spinBox_echo_depth, spinBox_echo_depth_2, spinBox_direct_gain})
        b->setSuffix(QStringLiteral("%"));
    // The special value text applies only at each box's minimum, -30.5 dB.
    for (QDoubleSpinBoxCliced* b : {spinBox_echo_vol, spinBox_rev_vol}) {
        b->setSuffix(QStringLiteral("dB"));
        b->setSpecialValueText(QStringLiteral("静音"));
    }

    label_11->setText(QStringLiteral("混响音量"));
    groupBox_phase_3->setText(QStringLiteral("相位"));
    groupBox_phase_4->setText(QStringLiteral("模式"));
    // The reverb type list has seven items, index 0 first.
    fill(comboBox_rev_type, {"关", "房间", "小厅", "大厅", "教堂", "大教堂", "人声"});
    label_3->setText(QStringLiteral("预延时"));
    label_6->setText(QStringLiteral("时间"));
    SpinBox_rev_delay->setSuffix(QStringLiteral("秒"));

    // These are the choices shown for a selected tree row; refreshGroupRows refills them for group
    // rows.
    fill(spinbox_dis_com, {"中国人", "中国人a", "中国人b", "New Item", "中国人d"});
    btn_test->setText(QStringLiteral("PushButton"));

    label_effect->setText(QStringLiteral("Effect Ratio"));
    // 21 items, indexes 0..20, one per step of horizontalSlider.
    fill(comboBox, {"回声",    "回声95%", "回声90%", "回声85%",   "回声80%", "回声75%", "回声70%",
                    "回声65%", "回声60%", "回声55%", "回声&混响", "混响55%", "混响60%", "混响65%",
                    "混响70%", "混响75%", "混响80%", "混响85%",   "混响90%", "混响95%", "混响"});
    label_echoreverbdepth->setText(QStringLiteral("回声混响厚度"));
    checkBox_FBC_SW->setText(QStringLiteral("feedback"));
    label_grade->setText(QStringLiteral("progression"));
    // Five precision items, index 0..4.
    fill(comboBox_FBC_PREC, {"1(弱)", "2", "3", "4", "5(强)"});
    radioButton->setText(QStringLiteral("Mode1"));
    radioButton_2->setText(QStringLiteral("Mode2"));
    radioButton_3->setText(QStringLiteral("Mode1+Mode2"));
    groupBox_phase_6->setText(QStringLiteral("声像控制"));
    // Seven pan items from -3 to +3, so index 3 is "0"; fill leaves index 0 ("-3") current.
    fill(comboBox_Direct_marcodelay, {"-3", "-2", "-1", "0", "+1", "+2", "+3"});
    label_12->setText(QStringLiteral("链接模式"));
    fill(comboBox_4, {"关", "模式1(10ms)", "模式2(20ms)"});
}

/*
 * Builds the auxiliary dialog's widget tree in code. setupUi creates five loose rows, two push
 * buttons and a three-page tab widget. AuxFormBuilder then fills the compressor, echo and reverb
 * pages from the name tables, placing every widget at a fixed position under its object name. No
 * text is set on a widget while it is built: each caption, title, suffix, special text, tooltip,
 * combo item list and tab title is recorded in the form's texts list, and retranslateUi applies
 * that list. setupUi must run first, because it sets the root that widget() searches by name.
 */
#include "aux/auxdialogform.h"

#include "compressor.h"
#include "shared/covers.h"
#include "shared/formbuild.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace
{

// The filter slopes of the echo and reverb cut filters, index = the device's slope code.
const QStringList& slopeItems()
{
    // Built once on first call and returned by reference; retranslateUi copies it into each slope
    // combo. Its 16 entries are why every slope combo is created with 16 visible items, so the
    // whole list shows without scrolling.
    static const QStringList items{
        QStringLiteral("平直"),          QStringLiteral("-12dB贝塞尔"), QStringLiteral("-12dB巴特沃斯"),
        QStringLiteral("-12dB林奎瑞利"), QStringLiteral("-18dB贝塞尔"), QStringLiteral("-18dB巴特沃斯"),
        QStringLiteral("-18dB林奎瑞利"), QStringLiteral("-24dB贝塞尔"), QStringLiteral("-24dB巴特沃斯"),
        QStringLiteral("-24dB林奎瑞利"), QStringLiteral("-36dB贝塞尔"), QStringLiteral("-36dB巴特沃斯"),
        QStringLiteral("-36dB林奎瑞利"), QStringLiteral("-48dB贝塞尔"), QStringLiteral("-48dB巴特沃斯"),
        QStringLiteral("-48dB林奎瑞利"),
    };
    return items;
}

const QStringList& phaseItems()
{
    // Two entries, so the echo phase combos are created with one visible item.
    static const QStringList items{QStringLiteral("0 度"), QStringLiteral("180 度")};
    return items;
}

// Starts from a default QFont, so everything except family, point size and boldness follows the
// application default. It is used for the knee combos (9 pt) and the close button (17 pt).
QFont familyFont(const QString& family, int points)
{
    QFont f;
    f.setFamily(family);
    f.setPointSize(points);
    f.setBold(false);
    return f;
}

// Used on the echo time, depth and pre-delay boxes and on the echo and reverb volume and time
// boxes.
constexpr Qt::Alignment RIGHT_CENTRED = Qt::AlignRight | Qt::AlignVCenter;

// One compressor channel of the compressor page: names of its row members and the side
// word of its captions.
struct CompChannelNames {
    // Appended with no separator to the fixed attack, release, threshold and ratio captions. It is
    // empty for entries 6 and 7, the one-sided groups, so their captions end with the fixed word.
    const char* side;
    const char* attackLabel;
    const char* attackSlider;
    const char* attackBox;
    const char* releaseLabel;
    const char* releaseSlider;
    const char* releaseBox;
    const char* thresholdLabel;
    const char* thresholdSlider;
    const char* thresholdBox;
    const char* ratioLabel;
    const char* ratioSlider;
    const char* ratioCombo;
    const char* switchLabel;
    // Used whole as the switch row's caption; the side word is never added to it.
    const char* switchCaption;
    const char* switchCombo;
};

// Entry k of the program's compressor table.
const CompChannelNames COMP_NAMES[10] = {
    {"A", "label_13", "micSlider_12", "spinBoxmic1", "label_28", "micSlider_14", "spinBox_mic3", "label_85",
     "comp1_Slider_7", "compSpinBox_10", "label_91", "comp1_Slider_17", "comp_comboBox", "label_93",
     "开关/拐点 A", "AMIC_switch"},
    {"B", "label_14", "micSlider_13", "spinBox_mic2", "label_27", "micSlider_15", "spinBox_mic4", "label_86",
     "comp1_Slider_9", "compSpinBox_8", "label_92", "comp1_Slider_18", "comp_comboBox_2", "label_94",
     "开关/拐点 B", "BMIC_switch"},
    {"左", "label_15", "musSlider_14", "spinBox_mus5", "label_23", "musSlider_16", "spinBox_mus7", "label_83",
     "comp1_Slider_11", "compSpinBox_12", "label_105", "comp1_Slider_19", "comp_comboBox_3", "label_95",
     "开关/拐点 左", "Lmus_switch"},
    {"右", "label_16", "musSlider_15", "spinBox_mus6", "label_25", "musSlider_17", "spinBox_mus8", "label_84",
     "comp1_Slider_12", "compSpinBox_11", "label_106", "comp1_Slider_20", "comp_comboBox_4", "label_96",
     "开关/拐点 右", "Rmus_switch"},
    {"左", "label_77", "mainSlider_16", "spinBox_main16", "label_26", "mainSlider_19", "spinBox_main14",
     "label_88", "comp1_Slider_13", "compSpinBox_14", "label_103", "comp1_Slider_21", "comp_comboBox_5",
     "label_97", "开关/拐点 左", "Lmain_switch"},
    {"右", "label_78", "mainSlider_17", "spinBox_main15", "label_21", "mainSlider_18", "spinBox_main13",
     "label_87", "comp1_Slider_14", "compSpinBox_13", "label_104", "comp1_Slider_22", "comp_comboBox_6",
     "label_98", "开关/拐点 右", "Rmain_switch"},
    {"", "label_30", "subSlider_21", "spinBox_sub9", "label_32", "subSlider_22", "spinBox_sub10", "label_82",
     "comp1_Slider_26", "compSpinBox_25", "label_109", "comp1_Slider_28", "comp_comboBox_17", "label_108",
     "开关/拐点 ", "sub_switch"},
    {"", "label_22", "centSlider_20", "spinBox_cent11", "label_31", "centSlider_21", "spinBox_cent12",
     "label_81", "comp1_Slider_25", "compSpinBox_26", "label_107", "comp1_Slider_27", "comp_comboBox_16",
     "label_110", "开关/拐点", "cent_switch"},
    {"左", "label_19", "surrSlider_18", "spinBox_surr20", "label_24", "surrSlider_20", "spinBox_surr18",
     "label_89", "comp1_Slider_15", "compSpinBox_16", "label_102", "comp1_Slider_23", "comp_comboBox_7",
     "label_99", "开关/拐点 左", "Lsurr_switch"},
    {"右", "label_20", "surrSlider_19", "spinBox_surr19", "label_29", "surrSlider_21", "spinBox_surr17",
     "label_90", "comp1_Slider_16", "compSpinBox_15", "label_101", "comp1_Slider_24", "comp_comboBox_15",
     "label_100", "开关/拐点 右", "Rsurr_switch"},
};

// One channel group of the compressor page.
struct CompGroup {
    // Object name of the group box; groupRect looks boxes up by this name, and compressorGroup
    // compares it to pick out groupBox_8.
    const char* box;
    const char* title;
    // Index into COMP_NAMES. A two-sided group uses entries firstEntry and firstEntry+1; for
    // example, surround starts at 8 and so uses entries 8 and 9.
    int firstEntry; // entry of side A (or left)
    // Gives both the row count (five per side) and, through it, the box height.
    int sides;      // 1 or 2
    // Picks the threshold ranges. Microphone groups get a 0..80 slider and a -40..0 dBu box
    // starting at -40; the others get a 0..69 slider and a -20..14.5 dBu box starting at -20.
    bool microphones;
    int column; // 0 left, 1 right
    int slot;   // 0 top, 1 middle, 2 bottom
};

// In creation order.
const CompGroup COMP_GROUPS[6] = {
    {"groupBox", "话筒", 0, 2, true, 0, 0},      {"groupBox_2", "环绕", 8, 2, false, 1, 0},
    {"groupBox_6", "中置", 7, 1, false, 1, 2},   {"groupBox_7", "音乐", 2, 2, false, 0, 1},
    {"groupBox_8", "主输出", 4, 2, false, 1, 1}, {"groupBox_9", "超低音", 6, 1, false, 0, 2},
};

// Compressor page geometry.
constexpr int COMP_COLUMN_X[2] = {44, 458};
// A two-sided group is 20 + 10*22 + 6 = 246 px tall, so boxes in slots starting 4 and 250 meet
// exactly, as do those at 250 and 496.
constexpr int COMP_SLOT_Y[3] = {4, 250, 496};
constexpr int COMP_GROUP_W = 366;
constexpr int COMP_ROW_H = 22;
// The y of the first row inside a group box, which leaves room for the box title.
constexpr int COMP_ROW_TOP = 20;

// One row of an echo unit.
struct EchoRowNames {
    const char* label;
    const char* slider;
    const char* box;
    const char* phase;      // null on rows without a phase
    const char* phaseLabel; // its "相位" caption
};

// Indexes ECHO_ROW_KINDS and the second index of ECHO_UNITS, so its order must match both tables.
// echoPage also borrows ROW_TO_ML's ranges for the reverb send rows.
enum EchoRow {
    ROW_TIME,
    ROW_DEPTH,
    ROW_PREDELAY,
    ROW_TO_ML,
    ROW_TO_MR,
    ROW_TAP_DELAY,
    ROW_TAP_ML,
    ROW_TAP_MR,
    ROW_LOW_EXC,
    ROW_HIGH_EXC
};

// The slider always starts at 0 and gets only sliderMax. The box gets its own min, max, step and
// start, and nothing here links the two.
struct EchoRowKind {
    const char* caption;
    int sliderMax;
    int boxMin, boxMax, boxStep, boxStart;
    const char* suffix;
    // True only for the time, depth and pre-delay rows.
    bool rightAligned;
};

// One entry per EchoRow. Unit rows take both the caption and the ranges from here; reverb send
// rows take only the ranges of ROW_TO_ML and their captions from ECHO_REVERB_SEND_CAPTIONS.
const EchoRowKind ECHO_ROW_KINDS[10] = {
    {"时间", 100, 100, 600, 5, 200, "毫秒", true},     {"深度", 100, 0, 100, 1, 100, "%", true},
    {"预延时", 200, 0, 200, 1, 200, "毫秒", true},     {"回声到主左音量", 100, 0, 100, 1, 5, "%", false},
    {"回声到主右音量", 100, 0, 100, 1, 5, "%", false}, {"抽头延时百分比", 100, 0, 100, 1, 5, "%", false},
    {"抽头到主左音量", 100, 0, 100, 1, 5, "%", false}, {"抽头到主右音量", 100, 0, 100, 1, 5, "%", false},
    {"低频激励", 100, 0, 100, 1, 5, "%", false},       {"高频激励", 100, 0, 100, 1, 5, "%", false},
};

// Indexed [unit][EchoRow]. Unit 0 fills groupBox_11 and unit 1 fills groupBox_12. Only the four
// rows that send to the main left and right outputs have a phase combo.
const EchoRowNames ECHO_UNITS[2][10] = {
    {
        {"label_79", "sld1_echo_delay", "spinBox_echo_delay", nullptr, nullptr},
        {"label_80", "sldr1_echo_depth", "spinBox_echo_depth", nullptr, nullptr},
        {"label_113", "sldr1_echo_predelay", "spinBox_echo_predelay", nullptr, nullptr},
        {"label_47", "echo1_to_ML_vol", "spinBoxecho1_to_ML_vol", "comecho1_to_ML_phase", "label_41"},
        {"label_42", "echo1_to_MR_vol", "spinBox_echo1_to_MR_vol", "comecho1_to_MR_phase", "label_44"},
        {"label_43", "echo1_subtap1_delay_percent", "spinBox_echo1_subtap1_delay", nullptr, nullptr},
        {"label_48", "echo1_subtap1_to_ML_vol", "spinBox_echo1_subtap1_to_ML", "comecho1_subtap1_to_ML_phase",
         "label_54"},
        {"label_49", "echo1_subtap1_to_MR_vol", "spinBox_echo1_subtap1_to_MR", "comecho1_subtap1_to_MR_phase",
         "label_53"},
        {"label_9", "horizontalSlider_9", "spinBox_horizontal", nullptr, nullptr},
        {"label_10", "horizontalSlider_10", "spinBox_Slider_10", nullptr, nullptr},
    },
    {
        {"label_112", "sld1_echo_delay_2", "spinBox_echo_delay_2", nullptr, nullptr},
        {"label_111", "sldr1_echo_depth_2", "spinBox_echo_depth_2", nullptr, nullptr},
        {"label_114", "sldr1_echo2_predelay", "spinBox_echo2_predelay", nullptr, nullptr},
        {"label_57", "echo2_to_ML_vol", "spinBox_echo2_to_ML_vol", "comecho2_to_ML_phase", "label_61"},
        {"label_51", "echo2_to_MR_vol", "spinBox_echo2_to_MR_vol", "comecho2_to_MR_phase", "label_62"},
        {"label_55", "echo2_subtap1_delay_percent", "spinBox_echo2_subtap1_delay", nullptr, nullptr},
        {"label_58", "echo2_subtap1_to_ML_vol", "spinBox_echo2_subtap1_to_ML", "comecho2_subtap1_to_ML_phase",
         "label_66"},
        {"label_59", "echo2_subtap1_to_MR_vol", "spinBox_echo2_subtap1_to_MR", "comecho2_subtap1_to_MR_phase",
         "label_65"},
        {"label_4", "horizontalSlider_4", "spinBox_Slider_4", nullptr, nullptr},
        {"label_5", "horizontalSlider_5", "spinBox_Slider_5", nullptr, nullptr},
    },
};

// The sends of each echo unit to the reverb: echo, then its tap.
const EchoRowNames ECHO_REVERB_SENDS[2][2] = {
    {{"label_45", "echo1_to_REV_vol", "spinBox_echo1_to_REV_vol", "comecho1_to_REV_phase", "label_46"},
     {"label_50", "echo1_subtap1_to_REV_vol", "spinBox_echo1_subtap1_to_MR_2",
      "comecho1_subtap1_to_REV_phase", "label_52"}},
    {{"label_56", "echo2_to_REV_vol", "spinBox_echo2_to_REV_vol", "comecho2_to_REV_phase", "label_63"},
     {"label_60", "echo2_subtap1_to_REV_vol", "spinBox_echo2_subtap1_to_REV", "comecho2_subtap1_to_REV_phase",
      "label_64"}},
};
// Captions for row 0 (the echo) and row 1 (its tap) of each ECHO_REVERB_SENDS unit.
const char* const ECHO_REVERB_SEND_CAPTIONS[2] = {"回声到混响音量", "回声抽头到混响音量"};

// The row below the visible area.
struct HiddenRow {
    const char* label;
    const char* caption;
    const char* slider;
    // The slider runs from 0 to this value.
    int maximum;
    // Object name of the label created next to the slider, whose caption is the literal
    // "TextLabel".
    const char* value;
};
// hiddenRow places these by index. setupUi builds entries 0..3 before the tab widget and entry 4
// after the pages are done.
const HiddenRow HIDDEN_ROW[5] = {
    {"label_2", "音乐激励低音", "horizontalSlider", 10, "text_label1"},
    {"label", "音乐激励高音", "horizontalSlider_2", 10, "text_label2"},
    {"label_3", "音乐激励输出", "horizontalSlider_3", 10, "text_label3"},
    {"label_8", "混响门阀值", "horizontalSlider_8", 127, "text_label8"},
    {"label_11", "混响阀值", "horizontalSlider_11", 127, "label_12"},
};
constexpr int HIDDEN_ROW_Y = 720; // below the dialog's largest height

} // namespace

// Holds a reference to the form. Its helpers create widgets through makeWidget or makeLabel with a
// parent and fixed geometry, and append each piece of text to ui.texts instead of setting it, so
// every visible string depends on a later retranslateUi.
struct AuxFormBuilder {
    Ui::AuxDialog& ui;

    // retranslateUi sets this on a QLabel or a QAbstractButton and ignores it on other widget
    // types. The text is read as UTF-8.
    void caption(QWidget* w, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{w, Ui::AuxDialog::Text::Caption, QString::fromUtf8(text), {}};
    }
    // Applied only if the widget is a QGroupBox. The empty titles used on the phase and room boxes
    // clear the title.
    void title(QWidget* w, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{w, Ui::AuxDialog::Text::Title, QString::fromUtf8(text), {}};
    }
    // Applied only where the widget casts to QSpinBox or QDoubleSpinBox.
    void suffix(QWidget* w, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{w, Ui::AuxDialog::Text::Suffix, QString::fromUtf8(text), {}};
    }
    // Qt shows special value text in place of the value when the box is at its minimum. For
    // example, a volume box at -30.5 dB shows this text.
    void special(QWidget* w, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{w, Ui::AuxDialog::Text::Special, QString::fromUtf8(text), {}};
    }
    void toolTip(QWidget* w, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{w, Ui::AuxDialog::Text::ToolTip, QString::fromUtf8(text), {}};
    }
    // The list is stored as given. retranslateUi clears the combo and inserts it, which leaves the
    // first item current.
    void items(QComboBox* c, const QStringList& list)
    {
        ui.texts << Ui::AuxDialog::Text{c, Ui::AuxDialog::Text::Items, {}, list};
    }
    // Resolved with indexOf at retranslate time, so the page must be in the tab widget by then;
    // setupUi records this after addTab.
    void tabTitle(QWidget* page, const char* text)
    {
        ui.texts << Ui::AuxDialog::Text{page, Ui::AuxDialog::Text::TabTitle, QString::fromUtf8(text), {}};
    }

    QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h)
    {
        QLabel* l = makeLabel(parent, QString::fromLatin1(name), x, y, w, h);
        caption(l, text);
        return l;
    }
    // Sliders take the wheel focus, so a wheel turn passes the edit guard.
    QSlider* slider(QWidget* parent, const char* name, int x, int y, int w, int h, int minimum, int maximum)
    {
        auto* s = makeWidget<QSlider>(parent, QString::fromLatin1(name), x, y, w, h);
        s->setOrientation(Qt::Horizontal);
        s->setRange(minimum, maximum);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setValue(minimum);
        s->setFocusPolicy(Qt::WheelFocus);
        return s;
    }
    // The range is set before the value, so a start outside the range is clamped by the spin box.
    template <class Box>
    Box* intBox(QWidget* parent, const char* name, int x, int y, int w, int h, int minimum, int maximum,
                int step, int start, const char* suffixText)
    {
        auto* b = makeWidget<Box>(parent, QString::fromLatin1(name), x, y, w, h);
        b->setRange(minimum, maximum);
        b->setSingleStep(step);
        b->setValue(start);
        if (suffixText)
            suffix(b, suffixText);
        return b;
    }
    // Decimals are set first because QDoubleSpinBox rounds its range and value to that many
    // decimals. With 0 decimals, as on the room boxes, the values stay whole numbers.
    template <class Box>
    Box* decimalBox(QWidget* parent, const char* name, int x, int y, int w, int h, double minimum,
                    double maximum, int decimals, double step, double start, const char* suffixText)
    {
        auto* b = makeWidget<Box>(parent, QString::fromLatin1(name), x, y, w, h);
        b->setDecimals(decimals);
        b->setRange(minimum, maximum);
        b->setSingleStep(step);
        b->setValue(start);
        if (suffixText)
            suffix(b, suffixText);
        return b;
    }
    // The items only reach the combo at retranslate. maxVisible limits how many show at once in
    // the open list.
    QComboBox* combo(QWidget* parent, const char* name, int x, int y, int w, int h, const QStringList& list,
                     int maxVisible = 10)
    {
        auto* c = makeWidget<QComboBox>(parent, QString::fromLatin1(name), x, y, w, h);
        c->setMaxVisibleItems(maxVisible);
        items(c, list);
        return c;
    }
    QWidget* cover(QWidget* parent, const char* name, const QRect& r)
    {
        return makeCover(parent, QString::fromLatin1(name), r);
    }

    // Lays rows three to a line, 290 px apart, 30 px between lines. For index 4: x = 10 + (4 %
    // 3)*290 = 300 and y = 720 + (4 / 3)*30 = 750.
    void hiddenRow(QDialog* d, const HiddenRow& row, int index)
    {
        const int x = 10 + (index % 3) * 290, y = HIDDEN_ROW_Y + (index / 3) * 30;
        label(d, row.label, row.caption, x, y, 90, 22);
        slider(d, row.slider, x + 95, y, 120, 22, 0, row.maximum);
        QLabel* value = makeLabel(d, QString::fromLatin1(row.value), x + 220, y, 60, 22);
        caption(value, "TextLabel");
    }

    // Box height is 20 + rows*22 + 6: 246 px for two sides and 136 px for one side (five rows).
    void compressorGroup(QWidget* page, const CompGroup& g)
    {
        const int x = COMP_COLUMN_X[g.column], y = COMP_SLOT_Y[g.slot];
        const int rows = 5 * g.sides;
        auto* box = makeWidget<QGroupBox>(page, QString::fromLatin1(g.box), x, y, COMP_GROUP_W,
                                          COMP_ROW_TOP + rows * COMP_ROW_H + 6);
        title(box, g.title);
        const QFont tenPoint = pointFont(10);
        // Kind is the outer loop and side the inner, so in a two-sided group the rows interleave:
        // attack A, attack B, release A, release B, and so on. For example, the threshold row of
        // side 1 is at 20 + (2*2+1)*22 = 130.
        for (int kind = 0; kind < 5; ++kind) {
            for (int side = 0; side < g.sides; ++side) {
                const CompChannelNames& n = COMP_NAMES[g.firstEntry + side];
                const int ry = COMP_ROW_TOP + (kind * g.sides + side) * COMP_ROW_H;
                const QString sideWord = QString::fromUtf8(n.side);
                switch (kind) {
                // Attack and release share one layout, with a 0..1000 slider and a 0..1000 ms box;
                // only the names and the caption prefix differ.
                case 0:
                case 1: {
                    const bool attack = kind == 0;
                    QLabel* l = makeLabel(box, QString::fromLatin1(attack ? n.attackLabel : n.releaseLabel),
                                          8, ry, 112, 20);
                    ui.texts << Ui::AuxDialog::Text{
                        l,
                        Ui::AuxDialog::Text::Caption,
                        (attack ? QStringLiteral("压缩上冲时间") : QStringLiteral("压缩释放时间")) + sideWord,
                        {}};
                    slider(box, attack ? n.attackSlider : n.releaseSlider, 122, ry, 150, 20, 0, 1000);
                    intBox<QSpinBoxCliced>(box, attack ? n.attackBox : n.releaseBox, 278, ry, 80, 20, 0, 1000,
                                           1, 0, "ms");
                    break;
                }
                case 2: {
                    QLabel* l = makeLabel(box, QString::fromLatin1(n.thresholdLabel), 8, ry, 112, 20);
                    ui.texts << Ui::AuxDialog::Text{
                        l, Ui::AuxDialog::Text::Caption, QStringLiteral("阀值") + sideWord, {}};
                    slider(box, n.thresholdSlider, 122, ry, 150, 20, 0, g.microphones ? 80 : 69);
                    auto* b = decimalBox<QDoubleSpinBoxCliced>(
                        box, n.thresholdBox, 278, ry, 80, 20, g.microphones ? -40.0 : -20.0,
                        g.microphones ? 0.0 : 14.5, 1, 0.5, g.microphones ? -40.0 : -20.0, "dBu");
                    b->setFont(tenPoint);
                    // Only the box with this name, entry 2's threshold box, gets left alignment,
                    // correction to the nearest value and an empty prefix. All other threshold
                    // boxes keep the defaults.
                    if (QLatin1String(n.thresholdBox) == QLatin1String("compSpinBox_12")) {
                        b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                        b->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
                        b->setPrefix(QString());
                    }
                    break;
                }
                case 3: {
                    QLabel* l = makeLabel(box, QString::fromLatin1(n.ratioLabel), 8, ry, 112, 20);
                    ui.texts << Ui::AuxDialog::Text{
                        l, Ui::AuxDialog::Text::Caption, QStringLiteral("比例") + sideWord, {}};
                    // A 0..8 slider next to a combo that shows eight items at once. The combo's
                    // list comes from compRatioItems.
                    slider(box, n.ratioSlider, 122, ry, 150, 20, 0, 8);
                    QComboBox* c = combo(box, n.ratioCombo, 278, ry, 80, 20, compRatioItems(), 8);
                    c->setFont(tenPoint);
                    break;
                }
                case 4: {
                    label(box, n.switchLabel, n.switchCaption, 8, ry, 112, 20);
                    // The knee combo uses the default of ten visible items.
                    QComboBox* c = combo(box, n.switchCombo, 122, ry, 100, 20, compKneeItems());
                    c->setFont(familyFont(QStringLiteral("新宋体"), 9));
                    break;
                }
                }
            }
        }
        // COMP_GROUP_W + 20 puts this extra box at x 386 inside a group 366 px wide. Only
        // groupBox_8 gets it.
        if (QLatin1String(g.box) == QLatin1String("groupBox_8")) {
            // An empty box outside its parent's area.
            auto* hidden =
                makeWidget<QGroupBox>(box, QStringLiteral("groupBox_10"), COMP_GROUP_W + 20, 20, 100, 60);
            title(hidden, "环绕");
        }
    }

    // The box must already exist, or findChild returns null and geometry() is called on it;
    // compressorPage calls this only after every group is built. Widening by 40 px covers the link
    // check box (left - 30) and its label (left - 38). For example, groupBox at x 44 gives a
    // rectangle starting at 4.
    QRect groupRect(QWidget* page, const char* box, bool withLinkBox)
    {
        QRect r = page->findChild<QWidget*>(QString::fromLatin1(box))->geometry();
        if (withLinkBox)
            r.setLeft(r.left() - 40);
        return r;
    }

    // The order of creation decides stacking, since later siblings are drawn above earlier ones.
    // Covers for the one-sided groups come right after the groups. The four link check boxes come
    // next, then the widened covers that lie over them, and last the link labels, which therefore
    // sit above those covers.
    void compressorPage(QWidget* page)
    {
        for (const CompGroup& g : COMP_GROUPS)
            compressorGroup(page, g);
        ui.HTR_cent = cover(page, "HTR_cent", groupRect(page, "groupBox_6", false));
        ui.HTR_sub = cover(page, "HTR_sub", groupRect(page, "groupBox_9", false));
        // member points into the form, so the same loop creates each check box and stores it in
        // its named form field.
        struct LinkBox {
            QCheckBox** member;
            const char* name;
            const char* tip;
            const char* caption;
            const char* group;
        };
        const LinkBox links[4] = {
            {&ui.checkBoxlinkmic, "checkBoxlinkmic", "话筒通道链接", "label_70", "groupBox"},
            {&ui.checkBoxlinsur, "checkBoxlinsur", "环绕通道链接", "label_71", "groupBox_2"},
            {&ui.checkBoxlinmus, "checkBoxlinmus", "音乐通道链接", "label_72", "groupBox_7"},
            {&ui.checkBoxlinkmain, "checkBoxlinkmain", "主输出通道链接", "label_75", "groupBox_8"},
        };
        // Each check box sits 30 px left of its group and 10 px down. For groupBox at (44, 4) that
        // gives (14, 14).
        for (const LinkBox& l : links) {
            const QRect g = groupRect(page, l.group, false);
            *l.member =
                makeWidget<QCheckBox>(page, QString::fromLatin1(l.name), g.left() - 30, g.top() + 10, 20, 20);
            toolTip(*l.member, l.tip);
        }
        ui.HTR_mic_2 = cover(page, "HTR_mic_2", groupRect(page, "groupBox", true));
        ui.HTR_surr = cover(page, "HTR_surr", groupRect(page, "groupBox_2", true));
        ui.HTR_mus = cover(page, "HTR_mus", groupRect(page, "groupBox_7", true));
        ui.HTR_main = cover(page, "HTR_main", groupRect(page, "groupBox_8", true));
        for (const LinkBox& l : links) {
            const QRect g = groupRect(page, l.group, false);
            // Each label is placed at left - 38, top + 32 and is 34 px wide, so it ends 4 px left
            // of the group and stays inside the 40 px the cover was widened by.
            label(page, l.caption, "链接", g.left() - 38, g.top() + 32, 34, 18);
        }
    }

    // One row of an echo unit or of the reverb sends.
    void echoRow(QWidget* box, const EchoRowNames& n, const QString& captionText, const EchoRowKind& k, int y,
                 int captionW)
    {
        // The slider fills the space between the caption and the fixed box column at 240. With
        // captionW 100 (unit rows) it starts at 108 and is 128 wide; with 118 (send rows) it
        // starts at 126 and is 110 wide.
        QLabel* l = makeLabel(box, QString::fromLatin1(n.label), 6, y, captionW, 20);
        ui.texts << Ui::AuxDialog::Text{l, Ui::AuxDialog::Text::Caption, captionText, {}};
        const int sliderX = 8 + captionW, sliderW = 236 - sliderX;
        slider(box, n.slider, sliderX, y, sliderW, 20, 0, k.sliderMax);
        auto* b = intBox<QSpinBoxCliced>(box, n.box, 240, y, 76, 20, k.boxMin, k.boxMax, k.boxStep,
                                         k.boxStart, k.suffix);
        if (k.rightAligned)
            b->setAlignment(RIGHT_CENTRED);
        // Rows with a phase also get a caption at 322 and a one-item-visible phase combo at 352.
        if (n.phase) {
            label(box, n.phaseLabel, "相位", 322, y, 30, 20);
            combo(box, n.phase, 352, y, 54, 20, phaseItems(), 1);
        }
    }

    // The box range and its start are both the filter's minimum, and it has no arrow buttons. Only
    // the echo low-cut call sets leftToRight on the slope combo.
    void cutFilterRow(QWidget* page, const char* label1, const char* caption1, const char* sliderName,
                      const char* boxName, const char* slopeLabel, const char* slopeName, int minimum,
                      int maximum, int y, bool leftToRight)
    {
        label(page, label1, caption1, 200, y, 64, 22);
        slider(page, sliderName, 268, y, 250, 22, minimum, maximum);
        auto* b = intBox<CFreqSpinBox>(page, boxName, 524, y, 76, 22, minimum, maximum, 1, minimum, "Hz");
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
        label(page, slopeLabel, "斜率", 608, y, 36, 22);
        QComboBox* c = combo(page, slopeName, 646, y, 150, 22, slopeItems(), 16);
        c->setFont(pointFont(10));
        if (leftToRight)
            c->setLayoutDirection(Qt::LeftToRight);
    }

    // The send boxes are built first, at y 370 (80 tall, ending at 450). The cut rows come next,
    // at y 6 and 34. Then unit 0's box, then the mode combo and the volume row, then unit 1's box,
    // and finally a full-page cover, which lies above everything on the page because it is created
    // last.
    void echoPage(QWidget* page)
    {
        // Sends to the reverb.
        const char* sendBoxes[2] = {"groupBox_3", "groupBox_4"};
        const char* sendTitles[2] = {"回声1", "回声2"};
        for (int unit = 0; unit < 2; ++unit) {
            auto* box = makeWidget<QGroupBox>(page, QString::fromLatin1(sendBoxes[unit]), 4 + unit * 414, 370,
                                              410, 80);
            title(box, sendTitles[unit]);
            for (int r = 0; r < 2; ++r)
                echoRow(box, ECHO_REVERB_SENDS[unit][r], QString::fromUtf8(ECHO_REVERB_SEND_CAPTIONS[r]),
                        ECHO_ROW_KINDS[ROW_TO_ML], 22 + r * 26, 118);
        }
        // Echo low cut runs 35..238 Hz and high cut 346..394 Hz; the reverb page repeats these
        // ranges.
        cutFilterRow(page, "label_33", "回声低切", "echo_LPFSlider_12", "echo_LPFspinBox", "label_40",
                     "comboBox_echo_LPS", 35, 238, 6, true);
        cutFilterRow(page, "label_34", "回声高切", "echo_HPFSlider_13", "echo_HPFspinBox_2", "label_39",
                     "echo_HPScomboBox_2", 346, 394, 34, false);
        const char* unitBoxes[2] = {"groupBox_11", "groupBox_12"};
        for (int unit = 0; unit < 2; ++unit) {
            if (unit == 1) {
                // The mode, echo volume, phase and thickness lie between the two units.
                label(page, "groupBox_phase_5", "模式", 10, 6, 40, 22);
                ui.comboBox_echo_type =
                    combo(page, "comboBox_echo_type", 54, 6, 110, 22,
                          {QStringLiteral("单回声"), QStringLiteral("立体声"), QStringLiteral("双回声")});
                echoVolumeRow(page);
            }
            auto* box = makeWidget<QGroupBox>(page, QString::fromLatin1(unitBoxes[unit]), 4 + unit * 414, 64,
                                              410, 300);
            title(box, sendTitles[unit]);
            // Rows are 27 px apart starting at 22, so the last (r = 9) sits at 265, inside the
            // box's 300 px height.
            for (int r = 0; r < 10; ++r)
                echoRow(box, ECHO_UNITS[unit][r], QString::fromUtf8(ECHO_ROW_KINDS[r].caption),
                        ECHO_ROW_KINDS[r], 22 + r * 27, 100);
        }
        ui.HTR_com_2 = cover(page, "HTR_com_2", QRect(0, 0, 834, 640));
    }

    // Builds the echo volume row at y 462, below the send boxes, which end at 450.
    void echoVolumeRow(QWidget* page)
    {
        constexpr int y = 462;
        label(page, "label_18", "回声音量", 10, y, 64, 22);
        auto* phaseBox =
            makeWidget<QGroupBox>(page, QStringLiteral("groupBox_sub_phase12_4"), 430, y - 8, 130, 32);
        title(phaseBox, "");
        // Both radio buttons share the group box as parent, so Qt's auto-exclusivity lets only one
        // stay checked; the 0 button starts checked.
        auto* p180 = makeWidget<QRadioButton>(phaseBox, QStringLiteral("btn_echo_phase_180"), 64, 8, 60, 20);
        caption(p180, "180");
        auto* p0 = makeWidget<QRadioButton>(phaseBox, QStringLiteral("btn_echo_phase_0"), 8, 8, 50, 20);
        caption(p0, "0");
        p0->setChecked(true);
        // The box's -30.5..0 range in 0.5 steps holds 62 values, the same count as the slider's
        // 0..61 positions; no link between them is set here. The box starts at -30.5, its minimum,
        // so it first shows the special text.
        slider(page, "sldr1_echo_vol", 78, y, 230, 22, 0, 61);
        auto* vol = decimalBox<QDoubleSpinBoxCliced>(page, "spinBox_echo_vol", 314, y, 80, 22, -30.5, 0.0, 1,
                                                     0.5, -30.5, "dB");
        special(vol, "静音");
        vol->setAlignment(RIGHT_CENTRED);
        label(page, "groupBox_phase_2", "相位", 400, y, 30, 22);
        // The combo at x 640 has its caption at 596, created after it.
        combo(page, "comboBox_echo_to_rev", 640, y, 70, 22, {QStringLiteral("关"), QStringLiteral("开")});
        label(page, "label_17", "厚度", 596, y, 40, 22);
    }

    // A caption, slider and value box row of the reverb page.
    template <class Box>
    Box* reverbRow(QWidget* parent, const char* labelName, const char* text, const char* sliderName,
                   int sliderMin, int sliderMax, const char* boxName, int y)
    {
        label(parent, labelName, text, 14, y, 100, 22);
        slider(parent, sliderName, 118, y, 300, 22, sliderMin, sliderMax);
        return makeWidget<Box>(parent, QString::fromLatin1(boxName), 426, y, 96, 22);
    }

    // Unlike the echo page, this builds its cut-filter rows inline rather than through
    // cutFilterRow, with the box at 426 and the slope combo at 570.
    void reverbPage(QWidget* page)
    {
        // Room details; the pre-low-pass and pre-high-pass rows lie below the section's edge.
        auto* room = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_5"), 4, 196, 560, 104);
        title(room, "");
        label(room, "label_67", "预低通", 10, 110, 100, 22);
        label(room, "label_69", "散射度", 10, 14, 100, 22);
        slider(room, "rev_pre_low_pass_filter", 114, 110, 300, 22, 0, 9);
        slider(room, "rev_Diffusion", 114, 14, 300, 22, 0, 100);
        label(room, "label_73", "空间大小", 10, 44, 100, 22);
        combo(room, "comrev_size", 114, 44, 80, 22,
              {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")}, 2);
        label(room, "label_74", "预高通", 10, 140, 100, 22);
        QSlider* prehp = slider(room, "rev_prehp_freq", 114, 140, 300, 22, 0, 20);
        prehp->setValue(0);
        slider(room, "reflection_balance", 114, 74, 300, 22, 0, 100);
        label(room, "label_76", "早期反射声平衡", 10, 74, 100, 22);
        // A whole-number 8..17 kHz box starting at 8.
        auto* lowPass = decimalBox<LOWFRQSpinBox>(room, "low_pass_filter_SpinBox", 422, 110, 96, 22, 8, 17, 0,
                                                  1, 8, "kHz");
        lowPass->setInputMethodHints(Qt::ImhNone);
        // 0..1000 Hz in 50 Hz steps, starting at 50. At 0 it shows its special text in place of
        // the value.
        auto* highPass = decimalBox<QDoubleSpinBox>(room, "SpinBox_rev_prehp_freq", 422, 140, 96, 22, 0, 1000,
                                                    0, 50, 50, "Hz");
        special(highPass, "off");
        highPass->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        decimalBox<QDoubleSpinBox>(room, "SpinBox_rev_Diffusion", 422, 14, 96, 22, 0, 100, 0, 1, 0, "%");
        intBox<QSpinBoxCliced>(room, "text_reflection_balance", 422, 74, 96, 22, 0, 100, 1, 0, "%");

        label(page, "groupBox_phase_4", "模式", 14, 8, 60, 22);
        combo(page, "comboBox_rev_type", 78, 8, 110, 22,
              {QStringLiteral("关"), QStringLiteral("房间"), QStringLiteral("小厅"), QStringLiteral("大厅"),
               QStringLiteral("教堂"), QStringLiteral("大教堂"), QStringLiteral("人声")});
        // Cut filters.
        auto* lowCut = intBox<CFreqSpinBox>(page, "rev_LPFspinBox_3", 426, 44, 96, 22, 35, 238, 1, 35, "Hz");
        lowCut->setButtonSymbols(QAbstractSpinBox::NoButtons);
        label(page, "label_35", "混响低切", 14, 44, 100, 22);
        slider(page, "rev_LPFSlider_14", 118, 44, 300, 22, 35, 238);
        label(page, "label_38", "斜率", 532, 44, 36, 22);
        QComboBox* lowSlope = combo(page, "rev_LPScomboBox_3", 570, 44, 150, 22, slopeItems(), 16);
        lowSlope->setFont(pointFont(10));
        // As on the echo page, only the low-cut slope combo is forced left-to-right.
        lowSlope->setLayoutDirection(Qt::LeftToRight);
        auto* highCut =
            intBox<CFreqSpinBox>(page, "rev_HPFspinBox_4", 426, 76, 96, 22, 346, 394, 1, 346, "Hz");
        highCut->setButtonSymbols(QAbstractSpinBox::NoButtons);
        slider(page, "rev_HPFSlider_15", 118, 76, 300, 22, 346, 394);
        label(page, "label_36", "混响高切", 14, 76, 100, 22);
        QComboBox* highSlope = combo(page, "rev_HPScomboBox_4", 570, 76, 150, 22, slopeItems(), 16);
        highSlope->setFont(pointFont(10));
        label(page, "label_37", "斜率", 532, 76, 36, 22);
        // Time and pre-delay.
        auto* time = decimalBox<QDoubleSpinBoxCliced>(page, "SpinBox_rev_delay", 426, 108, 96, 22, 0.5, 6.0,
                                                      1, 0.1, 5.5, "秒");
        time->setAlignment(RIGHT_CENTRED);
        label(page, "label_117", "时间", 14, 108, 100, 22);
        slider(page, "sldr1_rev_delay", 118, 108, 300, 22, 0, 55);
        auto* predelay =
            intBox<QSpinBoxCliced>(page, "spinBox_rev_predelay", 426, 140, 96, 22, 0, 250, 10, 250, "毫秒");
        predelay->setAlignment(RIGHT_CENTRED);
        slider(page, "sldr1_rev_predelay", 118, 140, 300, 22, 0, 25);
        label(page, "label_116", "预延时", 14, 140, 100, 22);
        // Phase.
        auto* phaseBox =
            makeWidget<QGroupBox>(page, QStringLiteral("groupBox_sub_phase12_5"), 276, 0, 130, 34);
        title(phaseBox, "");
        caption(makeWidget<QRadioButton>(phaseBox, QStringLiteral("btn_rev_phase_180"), 64, 8, 60, 20),
                "180");
        caption(makeWidget<QRadioButton>(phaseBox, QStringLiteral("btn_rev_phase_0"), 8, 8, 50, 20), "0");
        label(page, "groupBox_phase_3", "相位", 236, 8, 36, 22);
        // Tone, high exciter and volume.
        decimalBox<QDoubleSpinBoxCliced>(page, "SpinBox_rev_tone_freq", 426, 314, 96, 22, 0, 100, 0, 1, 0,
                                         "%");
        label(page, "label_68", "tone频率", 14, 314, 100, 22);
        slider(page, "rev_tone_freq", 118, 314, 300, 22, 0, 100);
        // -12..12 dB in 0.5 steps gives 49 values, matching the 0..48 slider positions.
        decimalBox<QDoubleSpinBoxCliced>(page, "SpinBox_tone", 426, 346, 96, 22, -12.0, 12.0, 1, 0.5, 0.0,
                                         "dB");
        slider(page, "horizontalSlider_7", 118, 346, 300, 22, 0, 48);
        label(page, "label_7", "tone增益", 14, 346, 100, 22);
        decimalBox<QDoubleSpinBoxCliced>(page, "SpinBox_filter", 426, 378, 96, 22, 0, 100, 0, 1, 0, "%");
        slider(page, "horizontalSlider_6", 118, 378, 300, 22, 0, 100);
        label(page, "label_6", "高频激励", 14, 378, 100, 22);
        // Same range and special text as the echo volume, but starting at -12.5 dB rather than at
        // the minimum.
        auto* vol = decimalBox<QDoubleSpinBoxCliced>(page, "spinBox_rev_vol", 426, 410, 96, 22, -30.5, 0.0, 1,
                                                     0.5, -12.5, "dB");
        special(vol, "静音");
        vol->setAlignment(RIGHT_CENTRED);
        slider(page, "sldr1_rev_vol", 118, 410, 300, 22, 0, 61);
        label(page, "label_115", "混响音量", 14, 410, 100, 22);
        // Created last, so this full-page cover lies above every reverb widget.
        ui.HTR_com = cover(page, "HTR_com", QRect(0, 0, 834, 640));
    }
};

namespace Ui
{

// root is set first, so widget() works for the lookup at the end. texts is cleared so entries from
// an earlier call do not pile up and get applied again.
void AuxDialog::setupUi(QDialog* dialog)
{
    root = dialog;
    texts.clear();
    AuxFormBuilder b{*this};
    // A name already set by the caller is kept; the default name is set only when it is empty.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("AuxDialog"));
    dialog->resize(895, 690);
    dialog->setMinimumSize(855, 493);
    dialog->setMaximumSize(895, 690);

    // Rows 0..3 are created before the tab widget and row 4 after it, which changes only their
    // stacking order. All lie at y 720 or below, past the dialog's 690 px maximum height.
    for (int i = 0; i < 4; ++i)
        b.hiddenRow(dialog, HIDDEN_ROW[i], i);
    // Placed at y 790, below the loose rows and past the dialog's maximum height.
    pushButton = makeWidget<QPushButton>(dialog, QStringLiteral("pushButton"), 10, HIDDEN_ROW_Y + 70, 90, 26);
    b.caption(pushButton, "读参数");
    // The close button sits at x 846, just right of the tab widget, which ends at 4 + 838 = 842.
    pushButton_2 = makeWidget<QPushButton>(dialog, QStringLiteral("pushButton_2"), 846, 30, 42, 110);
    pushButton_2->setFont(familyFont(QStringLiteral("宋体"), 17));
    b.caption(pushButton_2, "关\n闭");
    tabWidget = makeWidget<QTabWidget>(dialog, QStringLiteral("tabWidget"), 4, 4, 838, 680);

    // Pages are created without a parent; addTab gives them the tab widget as parent.
    tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    b.compressorPage(tab);
    tabWidget->addTab(tab, QString());
    b.tabTitle(tab, "压缩");

    tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    b.echoPage(tab_2);
    tabWidget->addTab(tab_2, QString());
    b.tabTitle(tab_2, "回声");

    tab_3 = new QWidget();
    tab_3->setObjectName(QStringLiteral("tab_3"));
    b.reverbPage(tab_3);
    tabWidget->addTab(tab_3, QString());
    b.tabTitle(tab_3, "混响");

    b.hiddenRow(dialog, HIDDEN_ROW[4], 4);

    // Every recorded text is applied here. Combos are empty until this call, so choosing the size
    // combo's index must come after it.
    retranslateUi(dialog);
    // Index 2 is the reverb page, the third one added.
    tabWidget->setCurrentIndex(2);
    // Selects the size combo's first item, after retranslateUi has filled it; if no QComboBox has
    // that name, the cast yields null and nothing is done.
    if (auto* size = qobject_cast<QComboBox*>(widget(QStringLiteral("comrev_size"))))
        size->setCurrentIndex(0);
}

// Can run again at any time; each call reapplies the whole list. Repeating Items clears each combo
// and reinserts its list, so each combo goes back to its first item.
void AuxDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QString());
    for (const Text& t : texts) {
        QWidget* w = t.widget.data();
        // Entries whose widget has been destroyed give a null pointer and are skipped.
        if (!w)
            continue;
        // An entry whose widget is not of the type its kind expects matches none of the casts and
        // is ignored.
        switch (t.kind) {
        case Text::Caption:
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(t.text);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(t.text);
            break;
        case Text::Title:
            if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(t.text);
            break;
        case Text::Suffix:
            if (auto* s = qobject_cast<QSpinBox*>(w))
                s->setSuffix(t.text);
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                d->setSuffix(t.text);
            break;
        case Text::Special:
            if (auto* a = qobject_cast<QAbstractSpinBox*>(w))
                a->setSpecialValueText(t.text);
            break;
        case Text::ToolTip:
            w->setToolTip(t.text);
            break;
        case Text::Items:
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                c->clear();
                c->insertItems(0, t.items);
            }
            break;
        case Text::TabTitle:
            // indexOf returns -1 for a page that is not in the tab widget, and setting text at -1
            // changes no tab.
            tabWidget->setTabText(tabWidget->indexOf(w), t.text);
            break;
        }
    }
}

// Null before setupUi has set root. findChild searches all descendants and returns the first
// widget with that name, so widgets inside pages and group boxes are found.
QWidget* AuxDialog::widget(const QString& name) const
{
    return root ? root->findChild<QWidget*>(name) : nullptr;
}

} // namespace Ui

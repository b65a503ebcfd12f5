/*
 * Builds the delay and compressor page's widgets in code at fixed pixel positions, from local
 * tables of delay panels, compressor rows, axis labels, curve-point editors and pair link boxes.
 * Each builder makes its widgets with the shared makeWidget, makeLabel and makeCover helpers. It
 * stores them in the form's named members through pointer-to-member fields, and in the per-channel
 * arrays indexed by channel number, so a channel without a control keeps a null entry. Creation
 * order matters: each cover is made after the controls it lies over in the same parent, so Qt
 * stacks it above them.
 */
#include "formdelaycompressform.h"

#include "compressor.h"
#include "compressorcur.h"
#include "mikemultcomp.h"
#include "shared/covers.h"
#include "shared/formbuild.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTableWidget>

namespace
{

// Every literal in this file goes through here as UTF-8, so the non-ASCII captions and font family
// names arrive intact.
QString str(const char* s)
{
    return QString::fromUtf8(s);
}

// The named family at the size in points.
QFont familyFont(int pt, const char* family)
{
    // Starts from pointFont so the size is handled as for every other label, then replaces only
    // the family.
    QFont f = pointFont(pt);
    f.setFamily(str(family));
    return f;
}

// pt 0 skips setFont and keeps the font makeLabel gave. For example, label(page, "label", 10, 3,
// 45, 25, text, 15) sets a 15 pt font.
QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h, const char* text, int pt = 0)
{
    QLabel* l = makeLabel(parent, str(name), x, y, w, h);
    l->setText(str(text));
    if (pt > 0)
        l->setFont(pointFont(pt));
    return l;
}

// Every slider on the page is horizontal, runs from 0 to maximum and pages by 10. For example, the
// music delay rows pass 500 and get 0..500.
QSlider* slider(QWidget* parent, const QString& name, int x, int y, int w, int h, int maximum)
{
    auto* s = makeWidget<QSlider>(parent, name, x, y, w, h);
    s->setOrientation(Qt::Horizontal);
    s->setRange(0, maximum);
    s->setPageStep(10);
    s->setFocusPolicy(Qt::WheelFocus); // a wheel turn focuses it, so the turn is an edit
    return s;
}

// A checked switch button shows delay_off.png and an unchecked one shows delay_on.png; border:
// none leaves only the image.
const char* const DELAY_SWITCH_STYLE =
    "QPushButton { border: none; border-image: url(:/n4/N4/delay_on.png); }\n"
    "QPushButton:checked { border-image: url(:/n4/N4/delay_off.png); }";

// Built once on first call and shared by tableWidgetcom rows and comboBox_curch items, so both
// list the ten entries in the same order.
const QStringList& channelListItems()
{
    static const QStringList items{str("话筒A"),  str("话筒B"), str("音乐左"),   str("音乐右"),
                                   str("超低音"), str("中置"),  str("主输出左"), str("主输出右"),
                                   str("环绕左"), str("环绕右")};
    return items;
}

// One delay row of a panel.
struct DelayRow {
    int ch;
    const char* slider;
    const char* spin;
    const char* linkBox; // null: no row link
    const char* linkText;
    const char* button;
    int maxCode;
};

// One delay panel: its rows top to bottom, its label and its cover.
struct DelayPanel {
    QWidget* Ui::Formdelaycompress::*panel;
    QWidget* Ui::Formdelaycompress::*cover;
    const char* name;
    int x, y;
    const char* labelName;
    const char* labelText;
    const char* coverName;
    QRect coverRect;
    DelayRow rows[2];
    int rowCount;
};

void buildDelayPanel(Ui::Formdelaycompress& ui, QWidget* page, const DelayPanel& d)
{
    // Every panel is 411 by 65, and its rows, label and cover are children of it, so the table's x
    // and y place the whole panel.
    QWidget* panel = makeWidget<QWidget>(page, str(d.name), d.x, d.y, 411, 65);
    ui.*d.panel = panel;
    label(panel, d.labelName, 3, 20, 52, 25, d.labelText, 13);
    for (int r = 0; r < d.rowCount; ++r) {
        const DelayRow& row = d.rows[r];
        const bool single = d.rowCount == 1;
        // Two-row panels put rows at y 7 and 36; a single row sits at 23, near the middle of the
        // 65-pixel panel.
        const int y = single ? 23 : (r == 0 ? 7 : 36);
        // Only rows with a linkBox name get a delayRowLink entry; the centre and subwoofer rows
        // pass null, so their entries stay null.
        if (row.linkBox) {
            auto* box = makeWidget<QCheckBox>(panel, str(row.linkBox), 59, y + 2, 39, 16);
            box->setText(str(row.linkText));
            box->setFont(familyFont(10, "宋体"));
            ui.delayRowLink[size_t(row.ch)] = box;
        }
        // A single row's slider, spin and button shift 9 pixels left; its link box would not be
        // made anyway.
        const int dx = single ? -9 : 0;
        ui.delaySlider[size_t(row.ch)] = slider(panel, str(row.slider), 102 + dx, y, 167, 22, row.maxCode);
        auto* spin = makeWidget<QDoubleSpinBox>(panel, str(row.spin), 274 + dx, y + 1, 75, 20);
        spin->setDecimals(1);
        spin->setSingleStep(0.1);
        spin->setRange(0.0, row.maxCode / 10.0);
        spin->setPrefix(QString());
        spin->setSuffix(str("毫秒"));
        spin->setFont(pointFont(10));
        ui.delaySpin[size_t(row.ch)] = spin;
        auto* button = makeWidget<QPushButton>(panel, str(row.button), 352 + dx, y + 1, 45, 20);
        button->setCheckable(true);
        button->setText(QString());
        button->setStyleSheet(str(DELAY_SWITCH_STYLE));
        ui.delaySwitch[size_t(row.ch)] = button;
    }
    // Made after all rows so the cover stacks above the slider, spin and switch widgets of this
    // panel.
    ui.*d.cover = makeCover(panel, str(d.coverName), d.coverRect);
}

// One compressor channel of a row.
struct CompChannel {
    int ch;
    const char* letterName; // null: single row
    const char* letter;
    const char* thresholdSlider;
    const char* thresholdSpin;
    const char* ratioSlider;
    const char* ratioCombo;
    const char* switchCombo;
};

void buildCompChannel(Ui::Formdelaycompress& ui, QWidget* parent, const CompChannel& c, int y, bool single)
{
    const size_t ch = size_t(c.ch);
    const int dx = single ? 1 : 0;
    // Microphone channels get a deeper threshold range than the rest.
    const bool mic = c.ch == CH_MIC_A || c.ch == CH_MIC_B;
    if (c.letterName)
        label(parent, c.letterName, 48, y + 5, 19, 12, c.letter);
    // Each slider maximum equals the number of 0.5 dB steps in its spin range: (0 − (−40)) / 0.5 =
    // 80 for microphones and (14.5 − (−20)) / 0.5 = 69 for the others.
    ui.thresholdSlider[ch] = slider(parent, str(c.thresholdSlider), 75 + dx, y, 131, 26, mic ? 80 : 69);
    auto* spin = makeWidget<QDoubleSpinBox>(parent, str(c.thresholdSpin), 210 + dx, y + 3, 80, 20);
    spin->setDecimals(1);
    spin->setSingleStep(0.5);
    spin->setSuffix(str("dBu"));
    spin->setFont(pointFont(10));
    if (mic)
        spin->setRange(-40.0, 0.0);
    else
        spin->setRange(-20.0, 14.5);
    // Starts the spin at the bottom of its range (−40 or −20) rather than at 0.0.
    spin->setValue(spin->minimum());
    ui.thresholdSpin[ch] = spin;
    // The ratio slider runs 0..8 beside a combo box of compRatioItems showing up to 8 items
    // without scrolling.
    ui.ratioSlider[ch] = slider(parent, str(c.ratioSlider), 309 + dx, y, 131, 26, 8);
    auto* ratio = makeWidget<QComboBox>(parent, str(c.ratioCombo), 443 + dx, y + 3, 57, 20);
    ratio->setFont(pointFont(10));
    ratio->setMaxVisibleItems(8);
    ratio->addItems(compRatioItems());
    ui.ratioCombo[ch] = ratio;
    // The switch combo shifts 2 pixels on single rows, while the other controls shift by dx (1).
    auto* sw = makeWidget<QComboBox>(parent, str(c.switchCombo), 504 + (single ? 2 : 0), y + 3, 68, 20);
    sw->setFont(familyFont(9, "新宋体"));
    sw->addItems(compKneeItems());
    ui.switchCombo[ch] = sw;
}

// One two-channel compressor row: a caption, two channels at y 0 and 27 inside the row widget, and
// an optional cover. The surround entry passes null for both cover fields, and its cover is made
// on the row container instead.
struct CompRow {
    QWidget* Ui::Formdelaycompress::*row;
    QWidget* Ui::Formdelaycompress::*cover;
    const char* name;
    QRect rect;
    const char* labelName;
    const char* labelText;
    CompChannel first, second;
    const char* coverName;
    QRect coverRect;
};

// Every axis label is 16 pixels high; only name, text, position and width vary.
struct AxisLabel {
    const char* name;
    const char* text;
    int x, y, w;
};

// pt is passed to label unchanged, so 0 (the multi-point axes) keeps makeLabel's default font.
void axisLabels(QWidget* parent, std::initializer_list<AxisLabel> labels, int pt)
{
    for (const AxisLabel& a : labels)
        label(parent, a.name, a.x, a.y, a.w, 16, a.text, pt);
}

} // namespace

void Ui::Formdelaycompress::setupUi(QWidget* page)
{
    // A page that already carries an object name keeps it.
    if (page->objectName().isEmpty())
        page->setObjectName(str("Formdelaycompress"));
    page->resize(910, 1065);
    page->setWindowTitle(str("Form"));

    label(page, "label", 10, 3, 45, 25, "延时", 15);

    // Panels at x 26 form the left column (music, main, surround) and those at x 465 the right one
    // (centre, subwoofer). Each row's maxCode (500, 70 or 210) sets its slider and spin ranges.
    const DelayPanel panels[] = {
        {&Formdelaycompress::widget_Mus_Delay,
         &Formdelaycompress::AMwidgetlock,
         "widget_Mus_Delay",
         26,
         25,
         "label_2",
         "音乐",
         "AMwidgetlock",
         QRect(50, 2, 361, 61),
         {{CH_MUSIC_L, "MusdelaySlider_A", "delaySpinBox", "delay_mus_A", "左", "AMBut_switch", 500},
          {CH_MUSIC_R, "MusdelaySlider_B", "delaySpinBox_2", "delay_mus_B", "右", "BMBut_switch", 500}},
         2},
        {&Formdelaycompress::widget_Main_Delay,
         &Formdelaycompress::BMwidgetlock,
         "widget_Main_Delay",
         26,
         93,
         "label_3",
         "主输出",
         "BMwidgetlock",
         QRect(50, 2, 361, 61),
         {{CH_MAIN_L, "MaindelaySlider_L", "delaySpinBox_4", "delay_main_L", "左", "LMIBut_switch", 70},
          {CH_MAIN_R, "MaindelaySlider_R", "delaySpinBox_3", "delay_main_R", "右", "RMIBut_switch", 70}},
         2},
        {&Formdelaycompress::widget_Surr_Delay,
         &Formdelaycompress::SRwidgetlock,
         "widget_Surr_Delay",
         26,
         160,
         "label_4",
         "环绕",
         "SRwidgetlock",
         QRect(50, 2, 351, 61),
         {{CH_SURROUND_L, "SurrdelaySlider_L", "delaySpinBox_6", "delay_surr_L", "左", "LSURBut_switch", 210},
          {CH_SURROUND_R, "SurrdelaySlider_R", "delaySpinBox_5", "delay_surr_R", "右", "RSURBut_switch",
           210}},
         2},
        {&Formdelaycompress::widget_Cent_Delay,
         &Formdelaycompress::CENTwidgetlock,
         "widget_Cent_Delay",
         465,
         25,
         "label_5",
         "中置",
         "CENTwidgetlock",
         QRect(9, 2, 401, 61),
         {{CH_CENTER, "CentdelaySlider", "delaySpinBox_7", nullptr, nullptr, "CBut_switch", 210}, {}},
         1},
        {&Formdelaycompress::widget_Sub_deay,
         &Formdelaycompress::SUwidgetlock,
         "widget_Sub_deay",
         465,
         93,
         "label_6",
         "超低音",
         "SUwidgetlock",
         QRect(10, 2, 401, 61),
         {{CH_SUB, "SubdelaySlider", "delaySpinBox_9", nullptr, nullptr, "SBut_switch", 210}, {}},
         1},
    };
    for (const DelayPanel& d : panels)
        buildDelayPanel(*this, page, d);

    label(page, "label_7", 10, 225, 45, 25, "压限", 15);

    // Transfer curve box.
    comp_groupBox_comp = makeWidget<QGroupBox>(page, str("comp_groupBox_comp"), 25, 273, 299, 321);
    comp_groupBox_comp->setTitle(QString());
    Compwidget = makeWidget<CompressorCur>(comp_groupBox_comp, str("Compwidget"), 22, 22, 261, 261);
    axisLabels(comp_groupBox_comp,
               {{"label_27", "-50", 5, 282, 21},
                {"label_23", "-40", 45, 282, 21},
                {"label_20", "-30", 81, 282, 21},
                {"label_28", "-20", 119, 282, 21},
                {"label_21", "-10", 158, 282, 21},
                {"label_29", "0", 203, 282, 21},
                {"label_22", "+10", 232, 282, 21},
                {"label_30", "+20", 265, 283, 21},
                {"label_33", "+20", 4, 17, 21},
                {"label_16", "+10", 4, 50, 21},
                {"label_32", "0", 12, 87, 12},
                {"label_17", "-10", 4, 122, 21},
                {"label_31", "-20", 4, 160, 21},
                {"label_18", "-30", 4, 198, 21},
                {"label_19", "-40", 4, 235, 21}},
               9);
    label(comp_groupBox_comp, "label_25", 110, 302, 71, 20, "输入(dBu)");

    label_8 = label(page, "label_8", 450, 250, 42, 22, "阀值", 14);
    label_9 = label(page, "label_9", 686, 250, 42, 22, "比例", 14);

    // Compressor rows.
    widget_Ratio_Threshold = makeWidget<QWidget>(page, str("widget_Ratio_Threshold"), 326, 268, 580, 339);
    const CompRow rows[] = {
        {&Formdelaycompress::widget_mic,
         &Formdelaycompress::widget_LOCKMI,
         "widget_mic",
         QRect(1, 17, 577, 55),
         "label_10",
         "话筒",
         {CH_MIC_A, "label_24", "A", "comp_Slider_7", "compSpinBox_10", "comp_Slider_17", "comp_comboBox",
          "AMIC_switch"},
         {CH_MIC_B, "label_34", "B", "comp_Slider_9", "compSpinBox_8", "comp_Slider_18", "comp_comboBox_2",
          "BMIC_switch"},
         "widget_LOCKMI",
         QRect(0, 0, 571, 61)},
        {&Formdelaycompress::widget_mus,
         &Formdelaycompress::widget_LOCKMUS,
         "widget_mus",
         QRect(1, 78, 577, 55),
         "label_11",
         "音乐",
         {CH_MUSIC_L, "label_35", "左", "comp_Slider_11", "compSpinBox_12", "comp_Slider_19",
          "comp_comboBox_3", "Lmus_switch"},
         {CH_MUSIC_R, "label_36", "右", "comp_Slider_12", "compSpinBox_11", "comp_Slider_20",
          "comp_comboBox_4", "Rmus_switch"},
         "widget_LOCKMUS",
         QRect(1, 0, 571, 53)},
        {&Formdelaycompress::widget_main,
         &Formdelaycompress::widget_LOCKMAIN,
         "widget_main",
         QRect(1, 135, 577, 56),
         "label_12",
         "主输出",
         {CH_MAIN_L, "label_37", "左", "comp_Slider_13", "compSpinBox_14", "comp_Slider_21",
          "comp_comboBox_5", "Lmain_switch"},
         {CH_MAIN_R, "label_38", "右", "comp_Slider_14", "compSpinBox_13", "comp_Slider_22",
          "comp_comboBox_6", "Rmain_switch"},
         "widget_LOCKMAIN",
         QRect(0, 0, 571, 54)},
        {&Formdelaycompress::widget_surr,
         nullptr,
         "widget_surr",
         QRect(1, 199, 577, 53),
         "label_13",
         "环绕",
         {CH_SURROUND_L, "label_39", "左", "comp_Slider_15", "compSpinBox_16", "comp_Slider_23",
          "comp_comboBox_7", "Lsurr_switch"},
         {CH_SURROUND_R, "label_40", "右", "comp_Slider_16", "compSpinBox_15", "comp_Slider_24",
          "comp_comboBox_15", "Rsurr_switch"},
         nullptr,
         QRect()},
    };
    // Each row widget is stored through its pointer-to-member before its channels are built into
    // it.
    for (const CompRow& r : rows) {
        QWidget* row = makeWidget<QWidget>(widget_Ratio_Threshold, str(r.name), r.rect.x(), r.rect.y(),
                                           r.rect.width(), r.rect.height());
        this->*r.row = row;
        label(row, r.labelName, 8, 14, 40, 22, r.labelText);
        buildCompChannel(*this, row, r.first, 0, false);
        buildCompChannel(*this, row, r.second, 27, false);
        // Surround has no cover here; widget_LOCKSURR is made below on the container so it spans y
        // 192..253.
        if (r.cover)
            this->*r.cover = makeCover(row, str(r.coverName), r.coverRect);
    }
    // Centre and subwoofer are single rows placed directly on the container at y 260 and 291,
    // without letter labels.
    label(widget_Ratio_Threshold, "label_14", 11, 262, 50, 22, "中置");
    buildCompChannel(*this, widget_Ratio_Threshold,
                     {CH_CENTER, nullptr, nullptr, "comp_Slider_25", "compSpinBox_26", "comp_Slider_27",
                      "comp_comboBox_16", "cent_switch"},
                     260, true);
    label(widget_Ratio_Threshold, "label_15", 11, 293, 50, 22, "超低音");
    buildCompChannel(*this, widget_Ratio_Threshold,
                     {CH_SUB, nullptr, nullptr, "comp_Slider_26", "compSpinBox_25", "comp_Slider_28",
                      "comp_comboBox_17", "sub_switch"},
                     291, true);
    // Created after every compressor row so these three covers stack above the rows they overlap.
    widget_LOCKSURR = makeCover(widget_Ratio_Threshold, str("widget_LOCKSURR"), QRect(1, 192, 571, 61));
    widget_LOCKCENT = makeCover(widget_Ratio_Threshold, str("widget_LOCKCENT"), QRect(2, 258, 571, 31));
    widget_LOCKSUB = makeCover(widget_Ratio_Threshold, str("widget_LOCKSUB"), QRect(1, 290, 571, 31));

    // Two thin labels whose only content is the xian.png background act as separator lines.
    QLabel* xian = label(page, "label_xian", 59, 234, 735, 7, "");
    xian->setStyleSheet(str("background-image: url(:/n4/N4/xian.png);"));
    QLabel* xian2 = label(page, "label_xian_2", 59, 12, 842, 7, "");
    xian2->setStyleSheet(str("background-image: url(:/n4/N4/xian.png);"));

    // Multi-point curve panel.
    widget_duozhedian = makeWidget<QWidget>(page, str("widget_duozhedian"), 0, 656, 909, 351);
    QWidget* m = widget_duozhedian;
    comp_groupBox_comp_2 = makeWidget<QGroupBox>(m, str("comp_groupBox_comp_2"), 64, 3, 392, 350);
    comp_groupBox_comp_2->setTitle(QString());
    Compwidget_3 = makeWidget<MikeMultComp>(comp_groupBox_comp_2, str("Compwidget_3"), 31, 7, 318, 318);
    axisLabels(comp_groupBox_comp_2,
               {{"label_70", "-80", 48, 326, 21},       {"label_69", "-70", 78, 326, 21},
                {"label_54", "-60", 108, 326, 21},      {"label_66", "-50", 138, 326, 21},
                {"label_63", "-40", 168, 326, 21},      {"label_58", "-30", 198, 326, 21},
                {"label_64", "-20", 227, 326, 21},      {"label_55", "-10", 259, 326, 21},
                {"label_65", "0", 298, 326, 16},        {"label_72", "+10", 317, 326, 21},
                {"label_51", "+16(dBu)", 342, 326, 46}, {"label_57", "+16", 10, 2, 21},
                {"label_59", "+10", 10, 18, 21},        {"label_52", "0", 10, 49, 21},
                {"label_50", "-10", 10, 79, 21},        {"label_60", "-20", 10, 107, 21},
                {"label_53", "-30", 10, 140, 21},       {"label_61", "-40", 10, 170, 21},
                {"label_62", "-50", 10, 201, 21},       {"label_56", "-60", 10, 229, 21},
                {"label_67", "-70", 10, 260, 21},       {"label_68", "-80", 10, 288, 21},
                {"label_73", "-90", 10, 316, 21}},
               0);
    label(m, "label_71", 480, 34, 61, 20, "通道选择：", 10);
    label(m, "label_41", 480, 2, 54, 22, "增益扩展", 10);
    // Range 0..6; page step 1 replaces the 10 that slider() set, so each page step moves one unit.
    Slider_expanddb = slider(m, str("Slider_expanddb"), 541, 2, 167, 22, 6);
    Slider_expanddb->setPageStep(1);
    label_db = label(m, "label_db", 720, 2, 61, 22, "0dBu", 10);
    label(m, "label_42", 700, 34, 171, 20, "当前通道33个点压限值显示：", 10);

    // Ten rows of 25 pixels, one full-row selection at a time, not editable; the texts come from
    // channelListItems.
    tableWidgetcom = makeWidget<QTableWidget>(m, str("tableWidgetcom"), 480, 57, 101, 252);
    tableWidgetcom->setRowCount(10);
    tableWidgetcom->setColumnCount(1);
    tableWidgetcom->horizontalHeader()->hide();
    tableWidgetcom->verticalHeader()->hide();
    tableWidgetcom->verticalHeader()->setDefaultSectionSize(25);
    tableWidgetcom->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidgetcom->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidgetcom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidgetcom->setShowGrid(true);
    for (int r = 0; r < 10; ++r)
        tableWidgetcom->setItem(r, 0, new QTableWidgetItem(channelListItems().at(r)));

    // Thirty-three rows, one per curve point, matching the 33-point curve of each channel.
    tableWidgetshow = makeWidget<QTableWidget>(m, str("tableWidgetshow"), 700, 57, 201, 271);
    tableWidgetshow->setRowCount(33);
    tableWidgetshow->setColumnCount(2);
    tableWidgetshow->setHorizontalHeaderItem(0, new QTableWidgetItem(str("输入（dBu）")));
    tableWidgetshow->setHorizontalHeaderItem(1, new QTableWidgetItem(str("输出（dBu）")));
    tableWidgetshow->horizontalHeader()->setMinimumSectionSize(16);
    tableWidgetshow->horizontalHeader()->setDefaultSectionSize(80);
    tableWidgetshow->verticalHeader()->setMinimumSectionSize(16);
    tableWidgetshow->verticalHeader()->setDefaultSectionSize(25);
    tableWidgetshow->setSelectionMode(QAbstractItemView::NoSelection);
    tableWidgetshow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < 33; ++r) {
        // Input column: −81 + 3r for rows 0..31 (r = 0 gives −81, r = 31 gives 12), and 14.5 for
        // the last row. The output items start empty.
        const QString input = r < 32 ? QString::number(-81 + 3 * r) : str("14.5");
        auto* in = new QTableWidgetItem(input);
        in->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tableWidgetshow->setItem(r, 0, in);
        auto* out = new QTableWidgetItem();
        // Output cells are centred, except row 3, which is right-aligned, and row 11, which is
        // left-aligned.
        Qt::Alignment h = Qt::AlignHCenter;
        if (r == 3)
            h = Qt::AlignRight;
        else if (r == 11)
            h = Qt::AlignLeft;
        out->setTextAlignment(h | Qt::AlignVCenter);
        tableWidgetshow->setItem(r, 1, out);
    }

    pushButton = makeWidget<QPushButton>(m, str("pushButton"), 800, 3, 75, 23);
    pushButton->setText(str("通道复位"));
    label(m, "label_43", 600, 37, 81, 16, "控制点坐标值：");
    label(m, "label_44", 600, 60, 54, 12, "控制点1");
    // The six point editors in pointEdit order: X and Y of three control points, with a caption
    // placed before the X box of the second (k == 2) and third (k == 4) point.
    const struct {
        const char* name;
        int x, y, h;
    } points[6] = {{"PX", 619, 76, 20},    {"PY", 620, 103, 20},   {"PX_2", 620, 150, 22},
                   {"PY_2", 620, 180, 22}, {"PX_3", 620, 230, 22}, {"PY_3", 620, 260, 22}};
    for (int k = 0; k < 6; ++k) {
        if (k == 2)
            label(m, "label_45", 600, 132, 54, 12, "控制点2");
        if (k == 4)
            label(m, "label_46", 600, 210, 54, 12, "控制点3");
        auto* box =
            makeWidget<COKGainSpinBox>(m, str(points[k].name), points[k].x, points[k].y, 65, points[k].h);
        // Range 0..312 in steps of 2. With keyboard tracking off, typed digits emit valueChanged
        // only on Enter or loss of focus, not on each keystroke.
        box->setRange(0, 312);
        box->setSingleStep(2);
        box->setKeyboardTracking(false);
        pointEdit[size_t(k)] = box;
    }
    // Index 4 is PX_3: the third point's X box is disabled while its Y box stays editable.
    pointEdit[4]->setEnabled(false);
    label(m, "label_47", 600, 80, 17, 12, "X:", 10);
    label(m, "label_48", 600, 107, 17, 12, "Y:", 10);
    label(m, "label_49", 600, 155, 17, 12, "X:");
    label(m, "label_74", 600, 186, 17, 12, "Y:");
    label(m, "label_75", 600, 236, 17, 12, "X:");
    label(m, "label_76", 600, 265, 17, 12, "Y:");
    // Made last in the panel so HTR_com2 stacks above every multi-point control.
    HTR_com2 = makeCover(m, str("HTR_com2"), QRect(1, 1, 911, 341));

    // Checkable, so the button itself keeps whether the multi-point view is chosen.
    ButDuozd = makeWidget<QPushButton>(page, str("ButDuozd"), 806, 223, 91, 24);
    ButDuozd->setText(str("切换到多折线"));
    ButDuozd->setCheckable(true);

    // The compressor pair link boxes lie below the page's bottom edge.
    const struct {
        int ch;
        const char* name;
        const char* text;
        int x, y, w;
        bool tenPoint;
    } links[8] = {{CH_MUSIC_R, "comp_mus_R", "右", 160, 1370, 41, true},
                  {CH_MAIN_R, "comp_main_R", "右", 160, 1390, 41, true},
                  {CH_SURROUND_L, "comp_surr_L", "左", 220, 1410, 45, false},
                  {CH_MIC_B, "comp_mic_B", "B", 160, 1350, 41, true},
                  {CH_SURROUND_R, "comp_surr_R", "右", 260, 1410, 41, false},
                  {CH_MAIN_L, "comp_main_L", "左", 100, 1390, 45, true},
                  {CH_MUSIC_L, "comp_mus_L", "左", 100, 1370, 45, true},
                  {CH_MIC_A, "comp_mic_A", "A", 100, 1350, 45, true}};
    for (const auto& l : links) {
        auto* box = makeWidget<QCheckBox>(page, str(l.name), l.x, l.y, l.w, 16);
        box->setText(str(l.text));
        if (l.tenPoint)
            box->setFont(pointFont(10));
        pairLinkBox[size_t(l.ch)] = box;
    }

    // The output-axis caption for the transfer curve is stacked one character per line and
    // centred.
    label_26 = label(page, "label_26", 0, 390, 25, 61, "输\n出\n(dBu)");
    label_26->setAlignment(Qt::AlignCenter);
    label_26->setFont(familyFont(9, "宋体"));

    // ButClose, comboBox_curch and label_max are placed at y 1140..1210, below the 1065-pixel
    // height set above.
    ButClose = makeWidget<QPushButton>(page, str("ButClose"), 570, 1210, 75, 23);
    ButClose->setText(str("关闭"));
    comboBox_curch = makeWidget<QComboBox>(page, str("comboBox_curch"), 640, 1140, 111, 22);
    comboBox_curch->addItems(channelListItems());
    label_max = label(page, "label_max", 480, 1140, 67, 22, "TextLabel");
    // Covers 0,270 to 321,611, which encloses the transfer-curve box at 25,273 to 324,594. It is
    // made last so it stacks above the box.
    HTR_com = makeCover(page, str("HTR_com"), QRect(0, 270, 321, 341));
}

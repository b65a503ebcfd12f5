/*
 * Builds the surround page's widget tree in code. The five level rows and the phase buttons sit at
 * the top left; the spatial effect and per-source volume tabs, the compressor and the delay,
 * balance and phase selectors sit to the right of them. The lock covers are built last.
 * makeBalanceBox and balanceText provide the 41-step balance combo boxes used for each source's
 * ratio and for the page's balance row. Every widget is parented to the page, a group or a tab
 * page, so the page owns them through Qt's parent tree.
 */
#include "formsurroundparamsform.h"

#include "compressor.h"
#include "compressorcur.h"
#include "shared/covers.h"
#include "shared/formbuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace
{

// Fills indexes 0 to 40 from balanceText, so each index equals its balance step and matches the
// 0..40 range of the ratio sliders. The drop-down shows five items at a time.
QComboBox* makeBalanceBox(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* box = makeWidget<QComboBox>(parent, name, x, y, w, h);
    box->setMaxVisibleItems(5);
    for (int k = 0; k <= 40; ++k)
        box->addItem(Ui::balanceText(k));
    return box;
}

} // namespace

// Below 20, the right share 5 * k is padded to three places, so k = 3 gives "R 15%" and k = 0
// gives "R  0%". At 20 the text is "LR100%". Above 20 the left share counts down as 100 - 5 * (k -
// 20), so k = 21 gives "L 95%" and k = 40 gives "L 0%".
QString Ui::balanceText(int k)
{
    if (k < 20)
        return QStringLiteral("R%1%").arg(5 * k, 3);
    if (k == 20)
        return QStringLiteral("LR100%");
    return QStringLiteral("L %1%").arg(100 - 5 * (k - 20));
}

void Ui::FormSurroundParams::setupUi(QWidget* page)
{
    // A name the caller already set is kept; only an unnamed page gets the default.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormSurroundParams"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(433, 399);

    // Outside the shown area: the spatial effect and volume tabs.
    label = makeLabel(page, QStringLiteral("label"), QStringLiteral("Surround Mode"), 320, 5, 110, 20);
    // The tab widget starts at x 320 and is 560 wide, so most of it lies beyond the page's 433
    // width.
    tabWidget_2 = makeWidget<QTabWidget>(page, QStringLiteral("tabWidget_2"), 320, 30, 560, 330);
    // Tab pages are created without a parent; addTab reparents each one into the tab widget, which
    // then owns it.
    Table_limit = new QWidget;
    Table_limit->setObjectName(QStringLiteral("Table_limit"));
    groupBox_2 = makeWidget<QGroupBox>(Table_limit, QStringLiteral("groupBox_2"), 10, 10, 200, 60);
    groupBox_2->setTitle(QStringLiteral("Mode"));
    combobox_surround_mode =
        makeWidget<QComboBox>(groupBox_2, QStringLiteral("combobox_surround_mode"), 10, 25, 150, 22);
    combobox_surround_mode->addItems(
        {QStringLiteral("OFF"), QStringLiteral("Mode A"), QStringLiteral("Mode B")});
    combobox_surround_mode->setMaxVisibleItems(4);
    label_2 =
        makeLabel(Table_limit, QStringLiteral("label_2"), QStringLiteral("Left Spatial"), 10, 90, 100, 20);
    label_3 =
        makeLabel(Table_limit, QStringLiteral("label_3"), QStringLiteral("right Spatial"), 10, 120, 100, 20);
    spinbox_leftdelay = makeIntBox(Table_limit, QStringLiteral("spinbox_leftdelay"), 120, 90, 80, 20, 0, 100,
                                   QStringLiteral("%"));
    spinbox_rightdelay = makeIntBox(Table_limit, QStringLiteral("spinbox_rightdelay"), 120, 120, 80, 20, 0,
                                    100, QStringLiteral("%"));
    tabWidget_2->addTab(Table_limit, QStringLiteral("Spatial Effect"));

    tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    struct Source {
        const char* key;
        const char* group;
        const char* radio;
        const char* phase180;
        const char* label;
        const char* labelText;
    };
    // Each entry holds the object names and the label for one source, in the same direct, echo,
    // reverb, music order that setUpForm uses.
    const Source sources[SOURCES] = {
        {"direct", "groupBox_4", "radioButton", "radioButton_direct180", "label_6", "Mike Direct"},
        {"echo", "groupBox_5", "radioButton_4", "radioButton_echo180", "label_7", "Mike Echo"},
        {"reverb", "groupBox_6", "radioButton_7", "radioButton_reverb0_2", "label_8", "Mike Reverb"},
        {"music", "groupBox_7", "radioButton_10", "radioButton_music180", "label_9", "music"},
    };
    for (int i = 0; i < SOURCES; ++i) {
        const Source& s = sources[i];
        const QString key = QLatin1String(s.key);
        // The groups are 135 apart from x 10 (10, 145, 280, 415), each 130 wide, so neighbours
        // leave a 5-pixel gap.
        const int x = 10 + 135 * i;
        QGroupBox* g = makeWidget<QGroupBox>(tab, QLatin1String(s.group), x, 25, 130, 270);
        g->setTitle(QString());
        sourceGroup[i] = g;
        // The level slider's maximum of 60 matches the 0..60 dB range of the box beside it.
        sourceLevel[i] =
            makeSlider(g, QStringLiteral("slider_%1").arg(key), 10, 10, 20, 150, Qt::Vertical, 60, true);
        auto* level = makeWidget<COKGainSpinBox>(g, QStringLiteral("spinbox_%1").arg(key), 40, 10, 80, 20);
        level->setRange(0, 60);
        level->setSuffix(QStringLiteral("dB"));
        sourceLevelBox[i] = level;
        sourceRadio[i] = makeRadio(g, QLatin1String(s.radio), QStringLiteral("RadioButton"), 40, 40, false);
        // The 0 button's name is built from the key, giving radioButton_direct0 through
        // radioButton_music0; it starts checked, while the 180 names come from the table.
        sourcePhase0[i] = makeRadio(g, QStringLiteral("radioButton_") + key + QLatin1Char('0'),
                                    QStringLiteral("0"), 40, 70, true);
        sourcePhase180[i] = makeRadio(g, QLatin1String(s.phase180), QStringLiteral("180"), 40, 95, false);
        // The ratio slider's maximum of 40 matches the 41 balance items of the combo box below it.
        sourceRatio[i] = makeSlider(g, QStringLiteral("slider_%1_ratio").arg(key), 5, 175, 120, 20,
                                    Qt::Horizontal, 40, true);
        sourceRatioBox[i] = makeBalanceBox(g, QStringLiteral("comboBox_%1").arg(key), 5, 205, 120, 22);
        sourceLabel[i] = makeLabel(tab, QLatin1String(s.label), QLatin1String(s.labelText), x, 2, 100, 20);
        // The mute is made checkable so that it holds its on or off state between clicks.
        sourceMute[i] = makeWidget<QPushButton>(g, QStringLiteral("btn_%1").arg(key), 25, 235, 80, 26);
        sourceMute[i]->setText(QStringLiteral("Mute"));
        sourceMute[i]->setCheckable(true);
    }
    tabWidget_2->addTab(tab, QStringLiteral("Vol"));

    // The shown rows: output gain and the four mixes.
    groupBox = makeWidget<QGroupBox>(page, QStringLiteral("groupBox"), 5, 5, 265, 240);
    groupBox->setTitle(QString());
    struct RowText {
        const char *label, *text, *slider, *box;
        int maximum;
    };
    const RowText rows[5] = {
        {"label_4", "环绕输出总音量", "slider_output_gain", "spinbox_output_gain", 73},
        {"label_12", "直达声音量", "slider_direct_2", "spinbox_direct_2", 61},
        {"label_11", "回声音量", "slider_echo_2", "spinbox_echo_2", 61},
        {"label_18", "混响音量", "slider_rev", "spinbox_rev", 61},
        {"label_10", "音乐音量", "slider_music_2", "spinbox_music_2", 61},
    };
    // Rows are 46 pixels apart from y 4 (4, 50, 96, 142, 188) inside groupBox. The gain row's
    // maximum is 73 and each mix row's is 61.
    LevelRow built[5];
    for (int i = 0; i < 5; ++i) {
        const RowText& t = rows[i];
        built[i] = makeLevelRow(groupBox, 4 + 46 * i, t.label, t.text, t.slider, t.box, t.maximum, -30.5);
        built[i].box->setPrefix(QString());
    }
    // The built rows are copied into the named members in the order of rows, the same gain,
    // direct, echo, reverb, music order in which setUpForm passes them to attachMixRows.
    label_4 = built[0].label, slider_output_gain = built[0].slider, spinbox_output_gain = built[0].box;
    label_12 = built[1].label, slider_direct_2 = built[1].slider, spinbox_direct_2 = built[1].box;
    label_11 = built[2].label, slider_echo_2 = built[2].slider, spinbox_echo_2 = built[2].box;
    label_18 = built[3].label, slider_rev = built[3].slider, spinbox_rev = built[3].box;
    label_10 = built[4].label, slider_music_2 = built[4].slider, spinbox_music_2 = built[4].box;

    // Compressor, outside the shown area.
    groupBox_music_limit =
        makeWidget<QGroupBox>(page, QStringLiteral("groupBox_music_limit"), 890, 5, 380, 400);
    groupBox_music_limit->setTitle(QStringLiteral("Compressor"));
    Compwidget = makeWidget<CompressorCur>(groupBox_music_limit, QStringLiteral("Compwidget"), 50, 20,
                                           CompressorCur::PLOT, CompressorCur::PLOT);
    const char* const axis[9] = {"Input", "Output", "-40", "-20", "0", "+20dBu", "-20", "0", "+20"};
    const QRect axisRects[9] = {{160, 282, 40, 16}, {5, 140, 45, 16},   {50, 282, 25, 16},
                                {120, 282, 25, 16}, {200, 282, 20, 16}, {280, 282, 50, 16},
                                {10, 150, 35, 16},  {10, 85, 35, 16},   {10, 20, 35, 16}};
    // The nine axis labels are named label_34 to label_42, each placed at its matching rectangle
    // in axisRects and given a 9-point font.
    for (int i = 0; i < 9; ++i) {
        axisLabels[i] =
            makeLabel(groupBox_music_limit, QStringLiteral("label_%1").arg(34 + i), QLatin1String(axis[i]),
                      axisRects[i].x(), axisRects[i].y(), axisRects[i].width(), axisRects[i].height());
        axisLabels[i]->setFont(pointFont(9));
    }
    radio_comp_on = makeRadio(groupBox_music_limit, QStringLiteral("radio_comp_on"), QStringLiteral("On"), 75,
                              365, false);
    radio_comp_off = makeRadio(groupBox_music_limit, QStringLiteral("radio_comp_off"), QStringLiteral("Off"),
                               175, 365, true);
    label_cth = makeLabel(groupBox_music_limit, QStringLiteral("label_cth"), QStringLiteral("Threshold"), 5,
                          305, 65, 20);
    // The threshold slider runs 0..72, and its box spans -20 to 16 dBu, starting at -20.
    slider_comp_threshold1 = makeSlider(groupBox_music_limit, QStringLiteral("slider_comp_threshold1"), 75,
                                        305, 180, 20, Qt::Horizontal, 72, true);
    spinbox_comp_threshold = makeDbBox(groupBox_music_limit, QStringLiteral("spinbox_comp_threshold"), 262,
                                       305, 90, 20, -20.0, 16.0, -20.0, QStringLiteral("dBu"), QString());
    label_cra =
        makeLabel(groupBox_music_limit, QStringLiteral("label_cra"), QStringLiteral("Ratio"), 5, 335, 65, 20);
    // The ratio slider runs 0..6, and its combo box is filled from CompressorRatioList.
    slider_comp_ratio1 = makeSlider(groupBox_music_limit, QStringLiteral("slider_comp_ratio1"), 75, 335, 180,
                                    20, Qt::Horizontal, 6, true);
    spinbox_comp_ratio1 =
        makeWidget<QComboBox>(groupBox_music_limit, QStringLiteral("spinbox_comp_ratio1"), 262, 335, 90, 20);
    for (const QString& ratio : CompressorRatioList)
        spinbox_comp_ratio1->addItem(ratio);

    // Delays, balance and phase selectors, outside the shown area.
    label_14 = makeLabel(page, QStringLiteral("label_14"), zh("左延时"), 320, 370, 60, 20);
    // The left delay slider runs 0..100, and its box spans 0 to 50 ms; the right delay below
    // repeats this at y 400.
    slider_output_delayl = makeSlider(page, QStringLiteral("slider_output_delayl"), 385, 370, 200, 20,
                                      Qt::Horizontal, 100, true);
    spinbox_output_delayl = makeDbBox(page, QStringLiteral("spinbox_output_delayl"), 595, 370, 90, 20, 0.0,
                                      50.0, 0.0, QStringLiteral("ms"), QString());
    label_15 = makeLabel(page, QStringLiteral("label_15"), zh("有延时"), 320, 400, 60, 20);
    slider_output_delayr = makeSlider(page, QStringLiteral("slider_output_delayr"), 385, 400, 200, 20,
                                      Qt::Horizontal, 100, true);
    spinbox_output_delayr = makeDbBox(page, QStringLiteral("spinbox_output_delayr"), 595, 400, 90, 20, 0.0,
                                      50.0, 0.0, QStringLiteral("ms"), QString());
    label_13 = makeLabel(page, QStringLiteral("label_13"), zh("平衡"), 320, 430, 60, 20);
    // The balance row pairs a 0..40 slider with a balance box, the same scale as the source
    // ratios.
    sldr_music_delay_3 =
        makeSlider(page, QStringLiteral("sldr_music_delay_3"), 385, 430, 200, 20, Qt::Horizontal, 40, true);
    comboBox_direct_2 = makeBalanceBox(page, QStringLiteral("comboBox_direct_2"), 595, 430, 90, 20);
    label_16 = makeLabel(page, QStringLiteral("label_16"), zh("相位（左）"), 320, 460, 80, 20);
    comboBox_phase_direct =
        makeWidget<QComboBox>(page, QStringLiteral("comboBox_phase_direct"), 405, 460, 70, 20);
    // Each phase combo box holds two items: "0 " at index 0 and "180" at index 1.
    comboBox_phase_direct->addItems({QStringLiteral("0 "), QStringLiteral("180")});
    label_17 = makeLabel(page, QStringLiteral("label_17"), zh("相位（右）"), 490, 460, 80, 20);
    comboBox_phase_direct_2 =
        makeWidget<QComboBox>(page, QStringLiteral("comboBox_phase_direct_2"), 575, 460, 70, 20);
    comboBox_phase_direct_2->addItems({QStringLiteral("0 "), QStringLiteral("180")});

    // The output phase.
    label_5 = makeLabel(page, QStringLiteral("label_5"), zh("相位"), 15, 248, 80, 20);
    label_5->setFont(pointFont(10));
    // The phase group spans y 268 to 308, just below groupBox, which ends at 245.
    groupBox_3 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_3"), 5, 268, 265, 40);
    groupBox_3->setTitle(QString());
    radio_surrphase_on = makeRadio(groupBox_3, QStringLiteral("radio_surrphase_on"), zh("0°"), 20, 10, true);
    radio_surrphase_off =
        makeRadio(groupBox_3, QStringLiteral("radio_surrphase_off"), zh("180°"), 140, 10, false);

    // Covers last, so they lie above everything: the gain row; all rows and the phase.
    THR_survol = makeCover(page, QStringLiteral("THR_survol"), QRect(5, 5, 265, 50));
    THR_param = makeCover(page, QStringLiteral("THR_param"), QRect(5, 5, 265, 303));
    THR_vol = makeCover(page, QStringLiteral("THR_vol"), QRect(5, 5, 265, 303));

    // The page opens on the Vol tab, index 1.
    tabWidget_2->setCurrentIndex(1);
    // Each balance box starts at step 0, shown as "R  0%".
    for (QComboBox* box :
         {sourceRatioBox[0], sourceRatioBox[1], sourceRatioBox[2], sourceRatioBox[3], comboBox_direct_2})
        box->setCurrentIndex(0);
}

/*
 * Builds the microphone page's widget tree in code, filling the pointers of Ui::FormMikeParams in
 * one setupUi pass. setupUi first lays out the small strip of controls and the controls beside it
 * directly on the page. It then creates the tab widget and its three tab pages. Only after that
 * does it call the three builders, because each builder parents its group box on one of those tab
 * pages. The limiter and compressor group goes onto the same tab page as the feedback controls,
 * built from inside buildFeedbackTab.
 */
#include "formmikeparamsform.h"

#include "mikemultcomp.h"
#include "shared/formbuild.h"
#include "shared/noisegatelist.h"
#include "spinboxes.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace formbuild;

namespace
{

// A spin box of the hidden limiter and compressor group: no step buttons.
template <typename Box>
Box* codeSpin(QWidget* parent, const char* name, int minimum, int maximum, int value, const QString& suffix,
              int x, int y)
{
    Box* s = make<Box>(parent, name, x, y, 60, 20);
    // The range is set before the value. With QSpinBox's default range of 0 to 99, setting -40
    // first would clamp it to 0 before the new minimum exists.
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setSuffix(suffix);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

// These are the object names of the six curve points, indexed like ui.PX and ui.PY: the first has
// no suffix and the rest run _2 to _6. Each array needs at least Ui::FormMikeParams::POINTS
// entries, since the loop indexes them up to POINTS - 1.
const char* const PX_NAMES[] = {"PX", "PX_2", "PX_3", "PX_4", "PX_5", "PX_6"};
const char* const PY_NAMES[] = {"PY", "PY_2", "PY_3", "PY_4", "PY_5", "PY_6"};
const char* const POINT_LABELS[] = {"label_p1", "label_p2", "label_p3", "label_p4", "label_p5", "label_p6"};

void buildEnhanceTab(Ui::FormMikeParams& ui)
{
    ui.groupBox_mike_enhance = group(ui.tab_4, "groupBox_mike_enhance", QString(), 4, 4, 500, 300);
    QWidget* g = ui.groupBox_mike_enhance;
    // The curve widget spans x 40..234 and y 20..214. The axis marks below are placed to line up
    // with those edges.
    ui.MultComp = make<MikeMultComp>(g, "MultComp", 40, 20, 194, 194);
    ui.radioButton = makeText<QRadioButton>(g, "radioButton", QStringLiteral("ON"), 40, 250, 50, 20);
    // Only ON starts checked. The two buttons share the group box as parent, so Qt's
    // auto-exclusivity keeps at most one of them on.
    ui.radioButton->setChecked(true);
    ui.radioButton_2 = makeText<QRadioButton>(g, "radioButton_2", QStringLiteral("OFF"), 100, 250, 50, 20);
    for (int i = 0; i < Ui::FormMikeParams::POINTS; ++i) {
        // Point rows are 26 pixels apart: point 1 sits at y 20 and point 6 at y 20 + 26 * 5 = 150,
        // all to the right of the curve.
        const int y = 20 + 26 * i;
        label(g, POINT_LABELS[i], QString::number(i + 1), 250, y, 12, 20);
        ui.PX[i] = make<CMULTX>(g, PX_NAMES[i], 266, y, 60, 20);
        // setMaximum comes before setValue so that 192 falls inside the range just set.
        ui.PX[i]->setMaximum(192);
        ui.PX[i]->setValue(192);
        ui.PY[i] = make<CMULTY>(g, PY_NAMES[i], 330, y, 60, 20);
        ui.PY[i]->setMaximum(192);
        ui.PY[i]->setValue(192);
    }
    // Only the first point's output is set back to 0, with its minimum stated explicitly. The
    // other five points keep 192 on both axes.
    ui.PY[0]->setMinimum(0);
    ui.PY[0]->setValue(0);
    label(g, "label_in", QStringLiteral("In"), 130, 222, 30, 16);
    label(g, "label_out", QStringLiteral("Out"), 4, 100, 30, 16);
    const char* const marks[] = {"-90", "-60", "-30", "0", "+6"};
    const char* const xNames[] = {"label_x1", "label_x2", "label_x3", "label_x4", "label_x5"};
    const char* const yNames[] = {"label_y1", "label_y2", "label_y3", "label_y4", "label_y5"};
    // There are five marks per axis, 44 pixels apart, and one text list serves both axes. The In
    // labels sit at x 40, 84, 128, 172 and 216 under the curve. The Out labels run from y 204 up
    // to y 28, left of the curve.
    for (int i = 0; i < 5; ++i) {
        label(g, xNames[i], QString::fromLatin1(marks[i]), 40 + 44 * i, 214, 30, 12);
        label(g, yNames[i], QString::fromLatin1(marks[i]), 8, 204 - 44 * i, 30, 12);
    }
    label(g, "label_preset", QStringLiteral("Preset"), 400, 20, 50, 20);
    ui.comboBox = combo(g, "comboBox", numberTexts(1, 5), 400, 44, 60, 20);
    ui.btn_reset = makeText<QPushButton>(g, "btn_reset", QStringLiteral("Reset"), 400, 70, 60, 24);
}

void buildInputTab(Ui::FormMikeParams& ui)
{
    ui.groupBox_mike_input = group(ui.tab_3, "groupBox_mike_input", QString(), 4, 4, 500, 300);
    QWidget* g = ui.groupBox_mike_input;
    ui.label_3 = label(g, "label_3", QStringLiteral("Noise Gate"), 10, 20, 80, 20);
    // The list holds nine entries with Off at index 0. Each next index is 6 dB higher, from -66dB
    // at index 1 to -24dB at index 8.
    ui.combobox_noisegate = combo(g, "combobox_noisegate",
                                  {QStringLiteral("Off"), QStringLiteral("-66dB"), QStringLiteral("-60dB"),
                                   QStringLiteral("-54dB"), QStringLiteral("-48dB"), QStringLiteral("-42dB"),
                                   QStringLiteral("-36dB"), QStringLiteral("-30dB"), QStringLiteral("-24dB")},
                                  100, 20, 80, 20, 4);
    ui.groupBox_4 = group(g, "groupBox_4", QStringLiteral("GroupBox"), 10, 50, 200, 60);
    ui.label_2 = label(ui.groupBox_4, "label_2", QStringLiteral("Low Cut"), 10, 24, 60, 20);
    // Off plus 20Hz to 200Hz in 20 Hz steps gives 11 entries. Index n > 0 stands for n * 20 Hz;
    // for example, index 3 is 60Hz.
    QStringList lowCut{QStringLiteral("Off")};
    for (int hz = 20; hz <= 200; hz += 20)
        lowCut << QStringLiteral("%1Hz").arg(hz);
    ui.combobox_lowcut = combo(ui.groupBox_4, "combobox_lowcut", lowCut, 80, 24, 80, 20, 4);
}

void buildLimitGroup(Ui::FormMikeParams& ui, QWidget* parent)
{
    // The caller passes ui.tab_5, so this group shares the feedback tab page. It starts at x 250,
    // just right of the 240-wide feedback group, which ends at x 244.
    ui.groupBox_3 = group(parent, "groupBox_3", QStringLiteral("Limit"), 250, 4, 260, 300);
    QWidget* g = ui.groupBox_3;
    // Limiter.
    ui.radio_limit_off = makeText<QRadioButton>(g, "radio_limit_off", QStringLiteral("OFF"), 10, 18, 50, 18);
    ui.radio_limit_on = makeText<QRadioButton>(g, "radio_limit_on", QStringLiteral("ON"), 60, 18, 50, 18);
    label(g, "label_lthr", QStringLiteral("Threshold"), 10, 38, 70, 18);
    // Each setting is a slider at x 80 paired with a codeSpin box at x 185 on the same row. Rows
    // are 20 pixels apart.
    ui.slider_limit_threshold = slider(g, "slider_limit_threshold", 40, 80, 38, 100, 18);
    // The threshold runs from -40 to 0 dB and starts at the minimum, -40.
    ui.spinbox_limit_threshold =
        codeSpin<QSpinBox>(g, "spinbox_limit_threshold", -40, 0, -40, QStringLiteral("dB"), 185, 38);
    label(g, "label_latt", QStringLiteral("Attack Time"), 10, 58, 70, 18);
    ui.slider_limit_attack = slider(g, "slider_limit_attack", 127, 80, 58, 100, 18);
    ui.spinbox_limit_attack =
        codeSpin<CCOMP_ATTACKSpinBox>(g, "spinbox_limit_attack", 0, 127, 1, QStringLiteral("ms"), 185, 58);
    label(g, "label_lrel", QStringLiteral("Release Time"), 10, 78, 70, 18);
    ui.slider_limit_release = slider(g, "slider_limit_release", 127, 80, 78, 100, 18);
    ui.spinbox_limit_release =
        codeSpin<CCOMP_RELEASESpinBox>(g, "spinbox_limit_release", 1, 127, 1, QStringLiteral("s"), 185, 78);
    label(g, "label_lhold", QStringLiteral("Hold Time"), 10, 98, 70, 18);
    ui.slider_limit_hold = slider(g, "slider_limit_hold", 10, 80, 98, 100, 18);
    ui.spinbox_limit_hold =
        codeSpin<QSpinBox>(g, "spinbox_limit_hold", 0, 10, 0, QStringLiteral("ms"), 185, 98);
    // Compressor.
    ui.radio_comp_on = makeText<QRadioButton>(g, "radio_comp_on", QStringLiteral("ON"), 10, 122, 50, 18);
    // The compressor row puts ON first, the reverse of the limiter row above. Of the four radios
    // in this group, only OFF is checked here.
    ui.radio_comp_off = makeText<QRadioButton>(g, "radio_comp_off", QStringLiteral("OFF"), 60, 122, 50, 18);
    ui.radio_comp_off->setChecked(true);
    label(g, "label_cthr1", QStringLiteral("Threshold1"), 10, 142, 70, 18);
    ui.slider_threshold1 = slider(g, "slider_threshold1", 40, 80, 142, 100, 18);
    ui.spinbox_threshold1 =
        codeSpin<QSpinBox>(g, "spinbox_threshold1", -40, 0, -40, QStringLiteral("dB"), 185, 142);
    label(g, "label_cthr2", QStringLiteral("Threshold2"), 10, 162, 70, 18);
    ui.slider_threshold2 = slider(g, "slider_threshold2", 40, 80, 162, 100, 18);
    ui.spinbox_threshold2 =
        codeSpin<QSpinBox>(g, "spinbox_threshold2", -40, 0, -40, QStringLiteral("dB"), 185, 162);
    label(g, "label_crat1", QStringLiteral("Ratio1"), 10, 182, 70, 18);
    ui.slider_ratio1 = slider(g, "slider_ratio1", 127, 80, 182, 100, 18);
    // A ratio is a whole number over 128, with the denominator shown as the suffix; for example,
    // 100 displays as 100:128. The first stage starts at 100, the second at 1.
    ui.spinbox_ratio1 =
        codeSpin<QSpinBox>(g, "spinbox_ratio1", 1, 128, 100, QStringLiteral(":128"), 185, 182);
    label(g, "label_crat2", QStringLiteral("Ratio2"), 10, 202, 70, 18);
    ui.slider_ratio2 = slider(g, "slider_ratio2", 127, 80, 202, 100, 18);
    ui.spinbox_ratio2 = codeSpin<QSpinBox>(g, "spinbox_ratio2", 1, 128, 1, QStringLiteral(":128"), 185, 202);
    label(g, "label_catt", QStringLiteral("Attack Time"), 10, 222, 70, 18);
    ui.slider_attack = slider(g, "slider_attack", 127, 80, 222, 100, 18);
    ui.spinbox_attack =
        codeSpin<CCOMP_ATTACKSpinBox>(g, "spinbox_attack", 0, 127, 1, QStringLiteral("ms"), 185, 222);
    label(g, "label_crel", QStringLiteral("Release Time(ms)"), 10, 242, 70, 18);
    ui.slider_release = slider(g, "slider_release", 127, 80, 242, 100, 18);
    ui.spinbox_release =
        codeSpin<CCOMP_RELEASESpinBox>(g, "spinbox_release", 1, 127, 1, QStringLiteral("s"), 185, 242);
    // This box has no label or slider. It sits alone at y 266, below the release row, with its
    // upper bound set to 127.
    ui.spinbox_dis = make<CMultSpinBox>(g, "spinbox_dis", 185, 266, 60, 20);
    ui.spinbox_dis->setMaximum(127);
}

void buildFeedbackTab(Ui::FormMikeParams& ui)
{
    ui.groupBox_mike_fbc =
        group(ui.tab_5, "groupBox_mike_fbc", QStringLiteral("Mode2 第三级"), 4, 4, 240, 300);
    QWidget* g = ui.groupBox_mike_fbc;
    ui.comboBox_filter_size = combo(g, "comboBox_filter_size", numberTexts(1, 12), 150, 18, 80, 20, 10, 5);
    label(g, "label_36", QStringLiteral("设置滤波器的数量"), 10, 18, 135, 20);
    ui.comboBox_filter_static =
        combo(g, "comboBox_filter_static", numberTexts(0, 12), 150, 40, 80, 20, 10, 0);
    label(g, "label_33", QStringLiteral("设置静态滤波器的数量"), 10, 40, 135, 20);
    ui.comboBox_FBC_Q = combo(g, "comboBox_FBC_Q", {QStringLiteral("窄(1/40)"), QStringLiteral("宽(1/10)")},
                              150, 62, 80, 20, 10, 1);
    label(g, "label_34", QStringLiteral("设置Q"), 10, 62, 135, 20);
    ui.comboBox_FBC_SENS = combo(g, "comboBox_FBC_SENS",
                                 {QStringLiteral("0(快)"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5(慢)")},
                                 150, 84, 80, 20, 10, 1);
    label(g, "label_35", QStringLiteral("设置灵敏度"), 10, 84, 135, 20);
    ui.btnFBCReset = makeText<QPushButton>(g, "btnFBCReset", QStringLiteral("复位"), 10, 108, 60, 24);
    ui.btnReadFBC = makeText<QPushButton>(g, "btnReadFBC", QStringLiteral("读"), 80, 108, 60, 24);
    // The table gets four columns and FBC_ROWS rows. Its row headers come from numberTexts(1,
    // FBC_ROWS), the same helper that fills the count combos above.
    ui.tablewidget_FBC = make<QTableWidget>(g, "tablewidget_FBC", 10, 136, 150, 120);
    ui.tablewidget_FBC->setColumnCount(4);
    ui.tablewidget_FBC->setRowCount(Ui::FormMikeParams::FBC_ROWS);
    ui.tablewidget_FBC->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Freq"), QStringLiteral("Q"), QStringLiteral("Flag")});
    ui.tablewidget_FBC->setVerticalHeaderLabels(numberTexts(1, Ui::FormMikeParams::FBC_ROWS));
    label(g, "label_37", QStringLiteral("频率"), 165, 136, 30, 20);
    ui.spinbox_Filter_freq_set = make<QSpinBox>(g, "spinbox_Filter_freq_set", 165, 158, 70, 20);
    // The range must be set first: with QSpinBox's default maximum of 99, setValue(20000) would
    // clamp to 99.
    ui.spinbox_Filter_freq_set->setRange(20, 20000);
    ui.spinbox_Filter_freq_set->setValue(20000);
    label(g, "label_38", QStringLiteral("Q"), 165, 182, 30, 20);
    ui.combobox_Filter_q_set =
        combo(g, "combobox_Filter_q_set", {QStringLiteral("1/40"), QStringLiteral("1/10")}, 165, 204, 70, 20);
    ui.btnFBCSetfilter =
        makeText<QPushButton>(g, "btnFBCSetfilter", QStringLiteral("Change"), 165, 230, 70, 24);
    // The limiter and compressor group is built last, after the feedback group, on the same tab_5
    // page.
    buildLimitGroup(ui, ui.tab_5);
}

} // namespace

void Ui::FormMikeParams::setupUi(QWidget* page)
{
    // A name the caller already set is kept; only an unnamed page gets the default.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormMikeParams"));
    page->setWindowTitle(QStringLiteral("Form"));
    // The page is 566 x 142. The tab group at y 142 and the READ group at x 566 each start exactly
    // at an edge, so both lie outside the page's own rectangle.
    page->resize(566, 142);
    QFont font;
    font.setPointSize(10);
    // The font is set on the page, so children inherit 10 points through Qt's font propagation
    // unless they set their own.
    page->setFont(font);

    // Visible strip: three rows in the top-left 400 x 100 pixels.
    label_42 = formbuild::label(page, "label_42", QStringLiteral("话筒音量"), 2, 0, 84, 22);
    Slider_MikeVol_12 = slider(page, "Slider_MikeVol_12", 61, 88, 0, 120, 22);
    SpinBox_MikeVol_12 = make<QDoubleSpinBoxCliced>(page, "SpinBox_MikeVol_12", 212, 0, 80, 22);
    SpinBox_MikeVol_12->setDecimals(1);
    // The step of 0.5 gives (0 - (-30.5)) / 0.5 = 61 steps, the same 61 that is passed to the
    // volume slider. The range is set before the value -25.0 so that value is not clamped.
    SpinBox_MikeVol_12->setRange(-30.5, 0.0);
    SpinBox_MikeVol_12->setSingleStep(0.5);
    SpinBox_MikeVol_12->setSuffix(QStringLiteral("dB"));
    // Qt shows the special text instead of a number when the value equals the minimum, so -30.5
    // displays as that text.
    SpinBox_MikeVol_12->setSpecialValueText(QStringLiteral("静音"));
    SpinBox_MikeVol_12->setValue(-25.0);
    label_43 = formbuild::label(page, "label_43", QStringLiteral("反馈抑制"), 298, 0, 80, 22);
    comboBox_FBX = combo(page, "comboBox_FBX",
                         {QStringLiteral("关"), QStringLiteral("1级(弱)"), QStringLiteral("2级"),
                          QStringLiteral("3级"), QStringLiteral("4级"), QStringLiteral("5级(强)")},
                         298, 24, 80, 22);
    label_40 = formbuild::label(page, "label_40", QStringLiteral("噪声门"), 2, 24, 84, 22);
    noise_mic_Slider = slider(page, "noise_mic_Slider", NOISE_GATE_MAX, 88, 24, 120, 22);
    comboBox_noisegate = make<QComboBox>(page, "comboBox_noisegate", 212, 24, 80, 22);
    // This combo is filled by the shared list helper. The Input tab's combobox_noisegate lists its
    // levels inline instead.
    fillNoiseGateList(comboBox_noisegate);
    label_39 = formbuild::label(page, "label_39", QStringLiteral("话筒均衡优化"), 2, 48, 84, 22);
    Mic_option_Slider = slider(page, "Mic_option_Slider", 1, 88, 48, 120, 22);
    // Edits count only while a control has the focus: the sliders take it on a wheel turn too.
    for (QSlider* s : {Slider_MikeVol_12, noise_mic_Slider, Mic_option_Slider})
        s->setFocusPolicy(Qt::WheelFocus);
    comboBox_Optimize =
        combo(page, "comboBox_Optimize", {QStringLiteral("关"), QStringLiteral("开")}, 212, 48, 80, 22);

    // Outside the shown area.
    label_41 = formbuild::label(page, "label_41", QStringLiteral("话筒优化"), 406, 4, 60, 22);
    comboBox_option =
        combo(page, "comboBox_option", {QStringLiteral("关"), QStringLiteral("通俗"), QStringLiteral("专业")},
              470, 4, 90, 22);
    label_noisegate_2 = formbuild::label(page, "label_noisegate_2", QStringLiteral("激励"), 406, 36, 60, 22);
    // The combo is created empty: no items are added here, only a popup height of four rows.
    comboBox_enhance = make<QComboBox>(page, "comboBox_enhance", 470, 36, 90, 22);
    comboBox_enhance->setMaxVisibleItems(4);
    label = formbuild::label(page, "label", QStringLiteral("话筒"), 406, 68, 60, 22);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    // This slider is made with make<QSlider> rather than slider(), so its orientation is set by
    // hand on the next lines.
    option_mic_Slider = make<QSlider>(page, "option_mic_Slider", 406, 104, 150, 20);
    option_mic_Slider->setOrientation(Qt::Horizontal);

    // The group box with the three tabs lies below the form's area.
    groupBox = group(page, "groupBox", QStringLiteral("GroupBox"), 0, 142, 566, 340);
    tabWidget = make<QTabWidget>(groupBox, "tabWidget", 4, 18, 558, 318);
    tabWidget->setTabPosition(QTabWidget::West);
    tabWidget->setTabShape(QTabWidget::Triangular);
    tabWidget->setStyleSheet(QString());
    // The tab pages must exist before the builders run, since buildEnhanceTab, buildInputTab and
    // buildFeedbackTab parent their groups on tab_4, tab_3 and tab_5, which would otherwise still
    // be null. The addTab order makes Enhance index 0, Input index 1 and Feedback cancel index 2.
    tab_4 = new QWidget;
    tab_4->setObjectName(QStringLiteral("tab_4"));
    tabWidget->addTab(tab_4, QStringLiteral("Enhance"));
    tab_3 = new QWidget;
    tab_3->setObjectName(QStringLiteral("tab_3"));
    tabWidget->addTab(tab_3, QStringLiteral("Input"));
    tab_5 = new QWidget;
    tab_5->setObjectName(QStringLiteral("tab_5"));
    tabWidget->addTab(tab_5, QStringLiteral("Feedback cancel"));
    buildEnhanceTab(*this);
    buildInputTab(*this);
    buildFeedbackTab(*this);
    // Index 2 is tab_5, the third page added, so the feedback page is the one selected first.
    tabWidget->setCurrentIndex(2);

    groupBox_2 = group(page, "groupBox_2", QStringLiteral("GroupBox"), 566, 0, 200, 142);
    pushButton_2 = makeText<QPushButton>(groupBox_2, "pushButton_2", QStringLiteral("READ"), 10, 20, 80, 24);
    pushButton_3 =
        makeText<QPushButton>(groupBox_2, "pushButton_3", QStringLiteral("READ 33 point"), 100, 20, 90, 24);
    plainTextEdit = make<QPlainTextEdit>(groupBox_2, "plainTextEdit", 10, 50, 180, 86);
}

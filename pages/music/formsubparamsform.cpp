/*
 * Builds the subwoofer page's widget tree by absolute placement through the formbuilder helpers,
 * storing every widget in a Ui::FormSubParams member. Three level rows and the phase radios fill
 * the top-left 265-pixel column; the compressor with its curve, delay, sing/dance volumes and
 * mode, and effect volume sit to the right or below it. Attack, release and the limiter sit at x
 * 720, beyond the page's 703-pixel width. The covers are created last so they stack above the
 * rows. connectSlotsByName then links the owning page's slots to the widgets by object name.
 */
#include "formsubparamsform.h"

#include "compressor.h"
#include "compressorcur.h"
#include "shared/covers.h"
#include "shared/formbuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// One row of the limiter group: caption, slider and box.
void makeLimitRow(QWidget* group, int y, const char* label, const char* slider, const char* box, int minimum,
                  int maximum, const char* suffix, QLabel*& l, QSlider*& s, QSpinBoxCliced*& b)
{
    // Caption at x 10, slider at x 75 and box at x 200, all on the same y; the slider counts from
    // 0 so its maximum is the box's span, which gives 40 for -40 to 0 and 126 for 1 to 127.
    l = makeLabel(group, QLatin1String(label), 10, y, 60, 20);
    s = makeSlider(group, QLatin1String(slider), 75, y, 120, 20, Qt::Horizontal, maximum - minimum, false);
    b = makeIntBox(group, QLatin1String(box), 200, y, 70, 20, minimum, maximum, QLatin1String(suffix));
}

} // namespace

void Ui::FormSubParams::setupUi(QWidget* page)
{
    // A name already set by the caller is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormSubParams"));
    // This size matches the QSize given in the page kind SUB in formsubparams.cpp; the two must
    // change together.
    page->resize(703, 654);

    // The visible rows: output gain, direct mix, music mix.
    groupBox_3 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_3"), 5, 5, 265, 190);
    groupBox_3->setTitle(QString());
    // Rows lie at y 10, 70 and 130 inside groupBox_3, which itself starts at page y 5, so they
    // land at page y 15, 75 and 135, which the cover rectangles below rely on.
    LevelRow row = makeLevelRow(groupBox_3, 10, "label_6", "超低音输出总音量", "sldr_outputgain",
                                "spinBox_outputgain", 81, -20.5);
    label_6 = row.label, sldr_outputgain = row.slider, spinBox_outputgain = row.box;
    row = makeLevelRow(groupBox_3, 70, "label_7", "直达声音量", "sldr_directgain", "spinBox_direct_gain", 61,
                       -30.5);
    label_7 = row.label, sldr_directgain = row.slider, spinBox_direct_gain = row.box;
    row = makeLevelRow(groupBox_3, 130, "label_9", "音乐音量", "sldr_musicgain", "spinBox_music_gain", 61,
                       -30.5);
    label_9 = row.label, sldr_musicgain = row.slider, spinBox_music_gain = row.box;

    // Despite its name, groupBox_phase is a label; applyTexts sets its text with setText.
    groupBox_phase = makeLabel(page, QStringLiteral("groupBox_phase"), zh("相位"), 15, 205, 80, 20);
    groupBox_phase->setFont(pointFont(10));
    groupBox_sub_phase12 =
        makeWidget<QGroupBox>(page, QStringLiteral("groupBox_sub_phase12"), 5, 228, 265, 45);
    groupBox_sub_phase12->setTitle(QString());
    // The 0° radio starts checked; the binding shows the real phase once values are shown.
    btn_phase_0 = makeRadio(groupBox_sub_phase12, QStringLiteral("btn_phase_0"), zh("0°"), 20, 13, true);
    btn_phase_180 =
        makeRadio(groupBox_sub_phase12, QStringLiteral("btn_phase_180"), zh("180°"), 140, 13, false);

    // Compressor, outside the shown area.
    groupBox_comp = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_comp"), 320, 5, 375, 400);
    // The curve is a square of CompressorCur::PLOT on each side, and the axis labels below are
    // placed around it.
    Compwidget = makeWidget<CompressorCur>(groupBox_comp, QStringLiteral("Compwidget"), 50, 20,
                                           CompressorCur::PLOT, CompressorCur::PLOT);
    // Each entry pairs an object name with its text, and axisRects holds the rectangle of the same
    // index; both tables must keep nine entries in the same order.
    const char* const axis[9][2] = {{"label_in", "入"},    {"label_out", "出"},   {"label_20dbu", "+20dBu"},
                                    {"label_p20", "+20"},  {"label_0x", "0"},     {"label_0y", "0"},
                                    {"label_m20x", "-20"}, {"label_m20y", "-20"}, {"label_m40", "-40"}};
    const QRect axisRects[9] = {{160, 282, 20, 16}, {5, 140, 20, 16},   {285, 282, 50, 16},
                                {10, 20, 35, 16},   {200, 282, 20, 16}, {10, 85, 35, 16},
                                {130, 282, 25, 16}, {10, 150, 35, 16},  {50, 282, 25, 16}};
    for (int i = 0; i < 9; ++i) {
        curveLabels[i] = makeLabel(groupBox_comp, QLatin1String(axis[i][0]), zh(axis[i][1]), axisRects[i].x(),
                                   axisRects[i].y(), axisRects[i].width(), axisRects[i].height());
        curveLabels[i]->setFont(pointFont(9));
    }
    cthr = makeLabel(groupBox_comp, QStringLiteral("cthr"), 10, 305, 60, 20);
    // The 72 slider steps cover the box's -20 to 16 dBu range in 0.5 dB steps: 36 dB / 72 = 0.5,
    // and position 40 is 0 dBu.
    slider_comp_threshold = makeSlider(groupBox_comp, QStringLiteral("slider_comp_threshold"), 75, 305, 180,
                                       20, Qt::Horizontal, 72, true);
    spinbox_comp_threshold = makeDbBox(groupBox_comp, QStringLiteral("spinbox_comp_threshold"), 262, 305, 90,
                                       20, -20.0, 16.0, -20.0, QStringLiteral("dBu"), QString());
    crat = makeLabel(groupBox_comp, QStringLiteral("crat"), 10, 335, 60, 20);
    // A maximum of 6 gives seven positions, one for each ratio index the combo lists.
    slider_comp_ratio = makeSlider(groupBox_comp, QStringLiteral("slider_comp_ratio"), 75, 335, 180, 20,
                                   Qt::Horizontal, 6, true);
    spinbox_comp_ratio =
        makeWidget<QComboBox>(groupBox_comp, QStringLiteral("spinbox_comp_ratio"), 262, 335, 90, 20);
    for (const QString& ratio : CompressorRatioList)
        spinbox_comp_ratio->addItem(ratio);
    // The radios start with ON checked; setUpForm binds them so that the OFF radio is the row's
    // first control.
    btn_comp_on = makeRadio(groupBox_comp, QStringLiteral("btn_comp_on"), QString(), 75, 365, true);
    btn_comp_off = makeRadio(groupBox_comp, QStringLiteral("btn_comp_off"), QString(), 175, 365, false);
    // Left-overs of an older compressor layout, beyond the group's area.
    widget_comp_old = makeWidget<QWidget>(groupBox_comp, QStringLiteral("widget_comp_old"), 400, 20, 280, 70);
    slider_comp_threshold_old = makeSlider(widget_comp_old, QStringLiteral("slider_comp_threshold_2"), 0, 0,
                                           180, 20, Qt::Horizontal, 40, false);
    spinbox_comp_threshold_old = makeIntBox(widget_comp_old, QStringLiteral("spinbox_comp_threshold_2"), 190,
                                            0, 80, 20, -40, 0, QStringLiteral("dB"));
    slider_comp_ratio_old = makeSlider(widget_comp_old, QStringLiteral("slider_comp_ratio_2"), 0, 35, 180, 20,
                                       Qt::Horizontal, 127, false);
    spinbox_comp_ratio_old = makeIntBox(widget_comp_old, QStringLiteral("spinbox_comp_ratio_2"), 190, 35, 80,
                                        20, 1, 128, QStringLiteral(":128"));

    // Delay.
    label_delay = makeLabel(page, QStringLiteral("label_delay"), 320, 415, 60, 20);
    // 50 slider steps over 0 to 5 ms at 0.1 ms each match the delay's tenths-of-a-millisecond
    // code, so 50 means 5.0 ms.
    sldr_delay = makeSlider(page, QStringLiteral("sldr_delay"), 385, 415, 200, 20, Qt::Horizontal, 50, true);
    spinBox_delay = makeDbBox(page, QStringLiteral("spinBox_delay"), 595, 415, 90, 20, 0.0, 5.0, 0.0,
                              zh("毫秒"), QString());
    spinBox_delay->setSingleStep(0.1);

    // Sing and dance volumes, operation mode.
    groupBox_2 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_2"), 5, 360, 305, 160);
    groupBox_2->setTitle(QString());
    label_12 = makeLabel(groupBox_2, QStringLiteral("label_12"), zh("演唱音量"), 10, 10, 80, 20);
    spinbox_sub_sing =
        makeDbBox(groupBox_2, QStringLiteral("spinbox_sub_sing"), 100, 10, 90, 20, -20.5, 10.0, 0.0);
    label_13 = makeLabel(groupBox_2, QStringLiteral("label_13"), zh("热舞音量"), 10, 40, 80, 20);
    spinbox_sub_dance =
        makeDbBox(groupBox_2, QStringLiteral("spinbox_sub_dance"), 100, 40, 90, 20, -20.5, 10.0, 0.0);
    label_14 = makeLabel(groupBox_2, QStringLiteral("label_14"), zh("操作模式"), 10, 70, 80, 20);
    comboBox_sub_mode =
        makeWidget<QComboBox>(groupBox_2, QStringLiteral("comboBox_sub_mode"), 100, 70, 90, 20);
    // Item order matters: applyModeButtons treats index 0 as the state that disables both mode
    // buttons.
    comboBox_sub_mode->addItem(zh("自动"));
    comboBox_sub_mode->addItem(zh("手动"));
    pushButton_sing =
        makeWidget<QPushButton>(groupBox_2, QStringLiteral("pushButton_sing"), 20, 105, 110, 40);
    pushButton_sing->setText(zh("演唱"));
    // The buttons are checkable so applyModeButtons can show the chosen mode as checked.
    pushButton_sing->setCheckable(true);
    pushButton_sing->setChecked(true);
    pushButton_dance =
        makeWidget<QPushButton>(groupBox_2, QStringLiteral("pushButton_dance"), 160, 105, 110, 40);
    pushButton_dance->setText(zh("热舞"));
    pushButton_dance->setCheckable(true);

    // Effect volume and title.
    label_11 = makeLabel(page, QStringLiteral("label_11"), zh("效果音量"), 320, 450, 60, 20);
    // 61 positions match the box's -30.5 to 0 dB span at 0.5 dB each, as 30.5 / 61 = 0.5.
    slider_EFF_LOVE =
        makeSlider(page, QStringLiteral("slider_EFF_LOVE"), 385, 450, 200, 20, Qt::Horizontal, 61, false);
    spinbox_EFF_LOVE =
        makeDbBox(page, QStringLiteral("spinbox_EFF_LOVE"), 595, 450, 90, 20, -30.5, 0.0, -30.5);
    label_title = makeLabel(page, QStringLiteral("label_title"), 320, 490, 200, 24);

    // Attack and release, and the limiter: placed outside the page.
    groupBox = makeWidget<QGroupBox>(page, QStringLiteral("groupBox"), 720, 0, 300, 90);
    groupBox->setTitle(QStringLiteral("GroupBox"));
    catt = makeLabel(groupBox, QStringLiteral("catt"), 10, 20, 60, 20);
    slider_comp_attack = makeSlider(groupBox, QStringLiteral("slider_comp_attack"), 75, 20, 120, 20,
                                    Qt::Horizontal, 127, false);
    spinbox_comp_attack =
        makeWidget<CCOMP_ATTACKSpinBox>(groupBox, QStringLiteral("spinbox_comp_attack"), 200, 20, 90, 20);
    // The attack and release boxes take codes 0 to 127, matching their sliders' maximum of 127.
    spinbox_comp_attack->setRange(0, 127);
    spinbox_comp_attack->setSuffix(QStringLiteral("ms"));
    crel = makeLabel(groupBox, QStringLiteral("crel"), 10, 50, 60, 20);
    slider_comp_release = makeSlider(groupBox, QStringLiteral("slider_comp_release"), 75, 50, 120, 20,
                                     Qt::Horizontal, 127, false);
    spinbox_comp_release =
        makeWidget<CCOMP_RELEASESpinBox>(groupBox, QStringLiteral("spinbox_comp_release"), 200, 50, 90, 20);
    spinbox_comp_release->setRange(0, 127);
    spinbox_comp_release->setSuffix(QStringLiteral("s"));

    // setUpForm hides this group; only its captions and radio texts are set later.
    groupBox_limit = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_limit"), 720, 100, 300, 180);
    makeLimitRow(groupBox_limit, 20, "lthr", "slider_limit_threshold", "spinbox_limit_threshold", -40, 0,
                 "dB", lthr, slider_limit_threshold, spinbox_limit_threshold);
    makeLimitRow(groupBox_limit, 50, "latt", "slider_limit_attack", "spinbox_limit_attack", 0, 127, "ms",
                 latt, slider_limit_attack, spinbox_limit_attack);
    makeLimitRow(groupBox_limit, 80, "lrel", "slider_limit_release", "spinbox_limit_release", 1, 127, "s",
                 lrel, slider_limit_release, spinbox_limit_release);
    makeLimitRow(groupBox_limit, 110, "lhol", "slider_limit_hold", "spinbox_limit_hold", 0, 10, "ms", lhol,
                 slider_limit_hold, spinbox_limit_hold);
    // The limiter starts OFF, unlike the compressor radios above.
    btn_limit_on = makeRadio(groupBox_limit, QStringLiteral("btn_limit_on"), QString(), 75, 145, false);
    btn_limit_off = makeRadio(groupBox_limit, QStringLiteral("btn_limit_off"), QString(), 175, 145, true);

    // Covers last, so they lie above the rows: the output gain row; the two mixes and the
    // phase; all four.
    THR_subvol = makeCover(page, QStringLiteral("THR_subvol"), QRect(5, 5, 265, 65));
    THR_param = makeCover(page, QStringLiteral("THR_param"), QRect(5, 70, 265, 205));
    THR_vol = makeCover(page, QStringLiteral("THR_vol"), QRect(5, 5, 265, 270));

    // Slots such as on_pushButton_dance_clicked connect through the object names set above, so
    // renaming a widget silently drops its slot.
    QMetaObject::connectSlotsByName(page);
}

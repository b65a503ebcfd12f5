/*
 * Builds the center output page's widgets in one pass. A titleless group holds five level rows,
 * then the phase radio pair sits in its own group. The delay slider and box follow, and the three
 * cover widgets come last. Each makeLevelRowAt call returns its label, slider and box together,
 * and these are copied into the matching Ui members before the row struct is reused.
 */
#include "formcenterparamsform.h"

#include "shared/covers.h"
#include "shared/formbuilder.h"

#include <QGroupBox>
#include <QRadioButton>

void Ui::FormCenterParams::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormCenterParams"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(709, 620);

    label = makeLabel(page, QStringLiteral("label"), zh("中置"), 230, 400, 41, 16);
    label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    groupBox = makeWidget<QGroupBox>(page, QStringLiteral("groupBox"), 10, 0, 251, 261);
    groupBox->setTitle(QString());
    // Rows from the top: gain, direct sound, echo, reverb, music.
    LevelRow row = makeLevelRowAt(groupBox, "label_6", "中置输出总音量", {15, 5, 121, 20}, "sldr_output",
                                  {15, 28, 131, 26}, "spinBox_output", {155, 28, 80, 22}, 73);
    label_6 = row.label, sldr_output = row.slider, spinBox_output = row.box;
    row = makeLevelRowAt(groupBox, "label_7", "直达声音量", {15, 60, 71, 20}, "sldr_direct",
                         {15, 80, 131, 26}, "spinBox_direct", {155, 80, 80, 22}, 61);
    label_7 = row.label, sldr_direct = row.slider, spinBox_direct = row.box;
    row = makeLevelRowAt(groupBox, "label_8", "回声音量", {15, 112, 61, 20}, "sldr_effect",
                         {15, 132, 131, 26}, "spinBox_effect", {155, 132, 80, 22}, 61);
    label_8 = row.label, sldr_effect = row.slider, spinBox_effect = row.box;
    row = makeLevelRowAt(groupBox, "label_11", "混响音量", {15, 160, 61, 20}, "sldr_effrev",
                         {15, 180, 131, 26}, "spinBox_effrev", {155, 180, 80, 22}, 61);
    label_11 = row.label, sldr_effrev = row.slider, spinBox_effrev = row.box;
    row = makeLevelRowAt(groupBox, "label_9", "音乐音量", {15, 212, 61, 20}, "sldr_music", {15, 232, 131, 26},
                         "spinBox_music", {155, 232, 80, 22}, 61);
    label_9 = row.label, sldr_music = row.slider, spinBox_music = row.box;

    label_2 = makeLabel(page, QStringLiteral("label_2"), zh("相位"), 17, 271, 31, 16);
    label_2->setFont(pointFont(10));
    groupBox_2 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_2"), 50, 264, 151, 31);
    groupBox_2->setTitle(QString());
    // 0° starts checked and 180° unchecked. Both share groupBox_2 as parent, so Qt keeps them
    // mutually exclusive.
    radio_cenphase0_on = makeRadio(groupBox_2, QStringLiteral("radio_cenphase0_on"), zh("0°"), 10, 5, true);
    radio_cenphase0_on->resize(45, 20);
    radio_cenphase180_off =
        makeRadio(groupBox_2, QStringLiteral("radio_cenphase180_off"), zh("180°"), 70, 5, false);
    radio_cenphase180_off->resize(71, 20);

    label_10 = makeLabel(page, QStringLiteral("label_10"), zh("延时"), 370, 310, 31, 20);
    label_10->setFont(pointFont(10));
    sldr_music_delay =
        makeSlider(page, QStringLiteral("sldr_music_delay"), 410, 310, 120, 25, Qt::Horizontal, 100, true);
    // The box runs from 0.0 to 10.0 in 0.1 steps, which gives 100 steps, matching the slider's
    // 100.
    spinBox_music_delay = makeDbBox(page, QStringLiteral("spinBox_music_delay"), 530, 310, 81, 22, 0.0, 10.0,
                                    0.0, zh("毫秒"), QString());
    spinBox_music_delay->setSingleStep(0.1);
    spinBox_music_delay->setFont(pointFont(10));

    // The covers are created after every other control, so Qt stacks them above the rows they
    // overlap. THR_vol spans the level group and the phase group down to y 295. THR_param starts
    // at y 59, just below the gain row, whose slider ends at y 54. THR_centvol covers y 0..61,
    // which is the gain row alone.
    THR_vol = makeCover(page, QStringLiteral("THR_vol"), QRect(0, -1, 301, 301));
    THR_param = makeCover(page, QStringLiteral("THR_param"), QRect(0, 59, 301, 241));
    THR_centvol = makeCover(page, QStringLiteral("THR_centvol"), QRect(0, 0, 301, 61));
}

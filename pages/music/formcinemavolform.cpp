/*
 * Creates the main output page's widgets on the given page: a group box of five labelled level
 * rows, the phase caption with its 0°/180° radio pair below, and the three lock covers. The covers
 * are created after every row, so as later siblings they paint above the rows they hide.
 */
#include "formcinemavolform.h"

#include "shared/covers.h"
#include "shared/formbuilder.h"

#include <QGroupBox>
#include <QRadioButton>

void Ui::FormCinemaVol::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormCinemaVol"));
    page->setWindowTitle(QStringLiteral("Form"));
    // This is the same 305 by 350 size as the one in the page's MAIN kind.
    page->resize(305, 350);

    groupBox_4 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_4"), 10, 0, 251, 268);
    groupBox_4->setTitle(QString());
    // Rows from the top: gain, direct sound, echo, reverb, music.
    LevelRow row = makeLevelRowAt(groupBox_4, "label_12", "主输出总音量", {10, 5, 101, 20}, "sldr_output",
                                  {10, 26, 131, 26}, "spinBox_output", {150, 26, 80, 22}, 73);
    // The one LevelRow is reused for every row, so its three pointers are copied into the named
    // members before the next call overwrites it.
    label_12 = row.label, sldr_output = row.slider, spinBox_output = row.box;
    row = makeLevelRowAt(groupBox_4, "label_8", "直达声音量", {10, 57, 71, 20}, "sldr_direct",
                         {10, 78, 131, 26}, "spinBox_direct", {150, 78, 80, 22}, 61);
    label_8 = row.label, sldr_direct = row.slider, spinBox_direct = row.box;
    row = makeLevelRowAt(groupBox_4, "label_11", "回声音量", {10, 109, 61, 20}, "sldr_effect",
                         {10, 131, 131, 26}, "spinBox_effect", {150, 131, 80, 22}, 61);
    label_11 = row.label, sldr_effect = row.slider, spinBox_effect = row.box;
    row = makeLevelRowAt(groupBox_4, "label_13", "混响音量", {10, 160, 61, 20}, "sldr_effrev",
                         {10, 182, 131, 26}, "spinBox_effrev", {150, 182, 80, 22}, 61);
    label_13 = row.label, sldr_effrev = row.slider, spinBox_effrev = row.box;
    row = makeLevelRowAt(groupBox_4, "label_9", "音乐音量", {10, 214, 61, 20}, "sldr_music",
                         {10, 236, 131, 26}, "spinBox_music", {150, 236, 80, 22}, 61);
    label_9 = row.label, sldr_music = row.slider, spinBox_music = row.box;

    label = makeLabel(page, QStringLiteral("label"), zh("相位"), 15, 275, 31, 21);
    label->setFont(pointFont(10));
    // The radios get their own group box, so their automatic exclusiveness covers only this pair.
    groupBox_5 = makeWidget<QGroupBox>(page, QStringLiteral("groupBox_5"), 55, 269, 151, 31);
    groupBox_5->setTitle(QString());
    radio_mainphase_0 = makeRadio(groupBox_5, QStringLiteral("radio_mainphase_0"), zh("0°"), 10, 5, true);
    radio_mainphase_0->resize(51, 20);
    radio_mainphase_180 =
        makeRadio(groupBox_5, QStringLiteral("radio_mainphase_180"), zh("180°"), 68, 5, false);
    radio_mainphase_180->resize(71, 20);

    // The gain row ends at y 52, inside the 61-pixel gain cover. The second cover starts at y 59
    // and reaches y 300, below the gain row and over the phase selector.
    THR_param = makeCover(page, QStringLiteral("THR_param"), QRect(0, 0, 321, 301));
    THR_param_2 = makeCover(page, QStringLiteral("THR_param_2"), QRect(9, 59, 381, 241));
    THR_mainvol = makeCover(page, QStringLiteral("THR_mainvol"), QRect(0, 0, 321, 61));
}

/*
 * Builds the device setup page's widget tree by hand and fills in all of its texts. The helpers in
 * the anonymous namespace each make one kind of control with a fixed size, range and alignment.
 * setupUi calls these helpers group by group, lays cover widgets over the visible groups, and
 * parks the never-shown controls under a holder. It then calls retranslateUi, which sets titles,
 * labels, button texts, spin box suffixes and combo item lists from tables. Only after that does
 * setupUi pick the starting combo indexes and connect slots by object name.
 */
#include "formdevicesetupform.h"

#include "shared/covers.h"
#include "shared/formbuild.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QStringList>

namespace
{

// Every text that retranslateUi sets goes through this wrapper, apart from the plain empty
// prefixes and suffixes. All of them therefore share the translation context "FormDeviceSetup",
// and a translation file must use that context to change them.
QString tr(const char* text)
{
    return QCoreApplication::translate("FormDeviceSetup", text);
}

// Object names go through fromLatin1, so the names given to these helpers must be plain ASCII.
// They are the names that connectSlotsByName at the end of setupUi matches against
// on_<name>_<signal> slots, so renaming one can silently drop a connection.
QGroupBox* makeGroup(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return makeWidget<QGroupBox>(parent, QString::fromLatin1(name), x, y, w, h);
}

// A template, so that the same call serves the double spin boxes, the code boxes and both integer
// spin box types.
template <typename Box> void alignRight(Box* box)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A maximum-volume box: one decimal, 0.5 dB steps, "静音" at its minimum.
QDoubleSpinBoxCliced* makeVolumeBox(QWidget* parent, const char* name, int x, int y, double minimum,
                                    double maximum, bool aligned = true)
{
    // The decimals are set before the range and the value so that -30.5 and the 0.5 steps stay at
    // one decimal. The start of 0.0 lies inside every range passed here: -30.5 up to 12.0, 10.0 or
    // 6.0, and -20.5 up to 10.0.
    auto* box = makeWidget<QDoubleSpinBoxCliced>(parent, QString::fromLatin1(name), x, y, 80, 22);
    box->setDecimals(1);
    box->setRange(minimum, maximum);
    box->setSingleStep(0.5);
    box->setValue(0.0);
    // Only the surround and main-output maximum boxes pass false; they keep the spin box's default
    // alignment.
    if (aligned)
        alignRight(box);
    return box;
}

// An equaliser gain-limit box: 6.0 to 12.0 dB in tenths.
QDoubleSpinBoxCliced* makeGainLimitBox(QWidget* parent, const char* name, int x, int y)
{
    auto* box = makeWidget<QDoubleSpinBoxCliced>(parent, QString::fromLatin1(name), x, y, 80, 22);
    box->setDecimals(1);
    box->setRange(6.0, 12.0);
    // Steps of 0.1 match the single decimal shown, so 6.0 to 12.0 gives 61 reachable values.
    box->setSingleStep(0.1);
    alignRight(box);
    return box;
}

// A code box with 0 dB at code 60: codes 0..60, arrows, no keyboard tracking.
COKGainSpinBox* makeCodeBox(QWidget* parent, const char* name, int x, int y, int initial)
{
    auto* box = makeWidget<COKGainSpinBox>(parent, QString::fromLatin1(name), x, y, 80, 22);
    box->setRange(0, 60);
    box->setValue(initial);
    // Without keyboard tracking, valueChanged fires only when editing ends (Enter or focus loss).
    // Typing 45 therefore reports 45 once, instead of first reporting 4.
    box->setKeyboardTracking(false);
    box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    alignRight(box);
    return box;
}

template <typename Box> Box* makeSecondsBox(QWidget* parent, const char* name, int x, int y)
{
    // A template because spinbox_mike_check_time is a QSpinBoxCliced while the two music
    // check-time boxes are plain QSpinBox. All three get 0..60 starting at 0, and keyboard
    // tracking stays at its default.
    auto* box = makeWidget<Box>(parent, QString::fromLatin1(name), x, y, 80, 22);
    box->setRange(0, 60);
    box->setValue(0);
    alignRight(box);
    return box;
}

// An automatic gain control box with arrows and without keyboard tracking.
QSpinBoxCliced* makeAgcBox(QWidget* parent, const char* name, int x, int y, int minimum, int maximum,
                           int initial, bool tracking = false)
{
    // Only the attack-time and decay-time boxes pass tracking as true, so they report every
    // keystroke. The gain and threshold boxes report only when editing ends.
    auto* box = makeWidget<QSpinBoxCliced>(parent, QString::fromLatin1(name), x, y, 80, 22);
    box->setRange(minimum, maximum);
    box->setValue(initial);
    box->setKeyboardTracking(tracking);
    box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    alignRight(box);
    return box;
}

QComboBox* makeCombo(QWidget* parent, const char* name, int x, int y, int w = 110)
{
    return makeWidget<QComboBox>(parent, QString::fromLatin1(name), x, y, w, 22);
}

// Captions are 20 pixels high against 22 for the fields, so they sit one pixel lower when given
// the same y.
QLabel* caption(QWidget* parent, const char* name, int x, int y, int w = 110)
{
    return makeLabel(parent, QString::fromLatin1(name), x, y, w, 20);
}

// The rectangle is in the parent's coordinates: THR_music and the small-group covers use their
// group's own origin, while THR_mike and THR_More_1 use the area's coordinates.
QWidget* cover(QWidget* parent, const char* name, const QRect& r)
{
    return makeCover(parent, QString::fromLatin1(name), r);
}

void setItems(QComboBox* box, std::initializer_list<const char*> items)
{
    // Clearing first lets every language change refill the list instead of appending to it. After
    // the refill the combo is back on its first item, which is why setupUi sets starting indexes
    // only after retranslateUi.
    box->clear();
    int i = 0;
    // Indexes follow the list order, so index 1 of comboBox_att is the second of its three texts.
    for (const char* item : items)
        box->insertItem(i++, tr(item));
}

// Rows of the tall music column and of the microphone group.
constexpr int ROW = 30;
constexpr int FIRST_ROW = 24;
// Field column of the music and microphone groups. A caption at x 10 with the default width 110
// ends at 120, which leaves a 10-pixel gap before the field.
constexpr int FIELD_X = 130;

// Row k starts at 24 + 30·k: row 0 at 24, row 4 at 144, and row 9 at 294. Row 9's 22-pixel field
// ends at 316, inside the 330-pixel height of THR_music.
int row(int k)
{
    return FIRST_ROW + k * ROW;
}

} // namespace

namespace Ui
{

// Creates every widget and stores it in the matching member. retranslateUi dereferences all of
// those members, so it is called here only after the last widget exists.
void FormDeviceSetup::setupUi(QWidget* page)
{
    // A name the caller already gave the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormDeviceSetup"));
    page->resize(1018, 618);
    page->setStyleSheet(QString());

    devicesetupwidget = makeWidget<QWidget>(page, QStringLiteral("devicesetupwidget"), 0, 0, 931, 441);
    // Equal minimum and maximum sizes pin the area at 931x441, even inside the larger 1018x618
    // page.
    devicesetupwidget->setMinimumSize(931, 441);
    devicesetupwidget->setMaximumSize(931, 441);
    // Only the point size of a copy of the font is changed, so family and other attributes stay.
    // Children created afterwards inherit the 10-point font from the area.
    QFont font = devicesetupwidget->font();
    font.setPointSize(10);
    devicesetupwidget->setFont(font);
    devicesetupwidget->setStyleSheet(QString());
    QWidget* const area = devicesetupwidget;

    // btnsave, btnopen and checkBox_auto_lock start on the area's last pixel row.
    btnsave = makeWidget<QPushButton>(area, QStringLiteral("btnsave"), 420, 440, 90, 26);

    // Music: the tall centre column; the cover leaves the bass-switch row free.
    groupBox_4 = makeGroup(area, "groupBox_4", 290, 30, 280, 361);
    // The music column: a caption at x 10 and a field at FIELD_X on each of rows 0 to 9.
    label_18 = caption(groupBox_4, "label_18", 10, row(0));
    spinbox_music_max = makeVolumeBox(groupBox_4, "spinbox_music_max", FIELD_X, row(0), -30.5, 12.0);
    label_17 = caption(groupBox_4, "label_17", 10, row(1));
    spinbox_music_peq_gain = makeGainLimitBox(groupBox_4, "spinbox_music_peq_gain", FIELD_X, row(1));
    label_24 = caption(groupBox_4, "label_24", 10, row(2));
    comboBox_music_line_input_select =
        makeCombo(groupBox_4, "comboBox_music_line_input_select", FIELD_X, row(2));
    label_30 = caption(groupBox_4, "label_30", 10, row(3));
    comboBox_music_spdif = makeCombo(groupBox_4, "comboBox_music_spdif", FIELD_X, row(3));
    label_22 = caption(groupBox_4, "label_22", 10, row(4));
    spinbox_music_check_threshold =
        makeCodeBox(groupBox_4, "spinbox_music_check_threshold", FIELD_X, row(4), 60);
    label_23 = caption(groupBox_4, "label_23", 10, row(5));
    spinbox_music_check_time =
        makeSecondsBox<QSpinBox>(groupBox_4, "spinbox_music_check_time", FIELD_X, row(5));
    label_43 = caption(groupBox_4, "label_43", 10, row(6));
    comboBox_ptif = makeCombo(groupBox_4, "comboBox_ptif", FIELD_X, row(6));
    // The max count of 2 matches the two items setItems gives it. Only one row shows in the
    // drop-down list, against two for comboBox_ptif_2.
    comboBox_ptif->setMaxCount(2);
    comboBox_ptif->setMaxVisibleItems(1);
    label_46 = caption(groupBox_4, "label_46", 10, row(7));
    comboBox_ptif_2 = makeCombo(groupBox_4, "comboBox_ptif_2", FIELD_X, row(7));
    comboBox_ptif_2->setMaxCount(2);
    comboBox_ptif_2->setMaxVisibleItems(2);
    label_45 = caption(groupBox_4, "label_45", 10, row(8));
    spinbox_music_EQ_check_threshold =
        makeCodeBox(groupBox_4, "spinbox_music_EQ_check_threshold", FIELD_X, row(8), 60);
    label_47 = caption(groupBox_4, "label_47", 10, row(9));
    spinbox_music_EQ_check_time =
        makeSecondsBox<QSpinBox>(groupBox_4, "spinbox_music_EQ_check_time", FIELD_X, row(9));
    // This caption is 125 wide, and its combo is moved 10 pixels right and narrowed to 100 to make
    // room. Both sit at y 333-334, below the cover's 330-pixel bottom.
    label_49 = caption(groupBox_4, "label_49", 10, 334, 125);
    comboBox_dbb_bassswitch = makeCombo(groupBox_4, "comboBox_dbb_bassswitch", FIELD_X + 10, 333, 100);
    label_25 = caption(groupBox_4, "label_25", 10, 372);
    comboBox_music_start = makeCombo(groupBox_4, "comboBox_music_start", FIELD_X, 371);
    THR_music = cover(groupBox_4, "THR_music", QRect(0, 0, 280, 330));
    // Raising each child in child order restacks them in creation order. The final raise of
    // THR_music then puts it above all of them, whatever the loop left on top.
    for (QObject* child : groupBox_4->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            w->raise();
    THR_music->raise();

    // Shares y 440 with btnsave, starting 10 pixels after btnsave ends at 510.
    checkBox_auto_lock = makeWidget<QCheckBox>(area, QStringLiteral("checkBox_auto_lock"), 520, 440, 100, 22);
    label_5 = makeLabel(area, QStringLiteral("label_5"), 12, 4, 200, 22);
    btnclose = makeWidget<QPushButton>(area, QStringLiteral("btnclose"), 905, 2, 22, 22);
    // Grey text at alpha 176; retranslateUi sets its text empty.
    btnclose->setStyleSheet(QStringLiteral("color: rgba(176, 176, 176, 176);"));

    // The small groups of the right area: maximum volume, then the equaliser gain limit.
    constexpr int RX = 580, RW = 155, RH = 100, LABEL_W = 64, SMALL_FIELD_X = 66;
    // Builds one RW×RH group at (x, y) and hands its four widgets back through the reference
    // parameters, so each call fills the caller's members directly. Inside the group, captions sit
    // at x 6 and boxes at x 66. The gain-limit box sits at y 69 and ends at 91, within the
    // 100-pixel height.
    auto smallGroup = [&](const char* name, int x, int y, QLabel*& maxLabel, const char* maxLabelName,
                          QDoubleSpinBoxCliced*& maxBox, const char* maxName, double maximum, bool aligned,
                          QLabel*& peqLabel, const char* peqLabelName, QDoubleSpinBoxCliced*& peqBox,
                          const char* peqName) {
        QGroupBox* g = makeGroup(area, name, x, y, RW, RH);
        maxLabel = caption(g, maxLabelName, 6, 22, LABEL_W);
        maxBox = makeVolumeBox(g, maxName, SMALL_FIELD_X, 21, -30.5, maximum, aligned);
        peqLabel = caption(g, peqLabelName, 6, 48, RW - 12);
        peqBox = makeGainLimitBox(g, peqName, SMALL_FIELD_X, 69);
        return g;
    };
    // The small groups form a grid: columns at x 580 and 740 (RX + RW + 5), rows at y 30, 135 and
    // 240, each 105 apart (RH plus a 5-pixel gap). The subwoofer maximum goes up to 10.0 dB; the
    // other small groups stop at 6.0.
    groupBox_2 = smallGroup("groupBox_2", RX, 135, label_20, "label_20", spinbox_sub_max, "spinbox_sub_max",
                            10.0, true, label_41, "label_41", spinbox_sub_peq_gain, "spinbox_sub_peq_gain");
    // Created after the group's contents, the cover is stacked above them, as later siblings are
    // in Qt.
    THR_sub = cover(groupBox_2, "THR_sub", QRect(0, 0, RW, RH));

    // Microphone, upper left.
    groupBox_mike = makeGroup(area, "groupBox_mike", 10, 30, 270, 190);
    label = caption(groupBox_mike, "label", 10, row(0));
    spinbox_mike_max = makeVolumeBox(groupBox_mike, "spinbox_mike_max", FIELD_X, row(0), -30.5, 12.0);
    label_28 = caption(groupBox_mike, "label_28", 10, row(1));
    spinbox_mike_peq_gain = makeGainLimitBox(groupBox_mike, "spinbox_mike_peq_gain", FIELD_X, row(1));
    // label_44 stands alone on row 2, with no field beside it.
    label_44 = caption(groupBox_mike, "label_44", 10, row(2));
    label_26 = caption(groupBox_mike, "label_26", 10, row(3));
    spinbox_mike_check_threshold =
        makeCodeBox(groupBox_mike, "spinbox_mike_check_threshold", FIELD_X, row(3), 60);
    label_27 = caption(groupBox_mike, "label_27", 10, row(4));
    spinbox_mike_check_time =
        makeSecondsBox<QSpinBoxCliced>(groupBox_mike, "spinbox_mike_check_time", FIELD_X, row(4));

    // Placed at 320..410, left of btnsave at 420 on the same row.
    btnopen = makeWidget<QPushButton>(area, QStringLiteral("btnopen"), 320, 440, 90, 26);

    groupBox_8 = smallGroup("groupBox_8", RX, 30, label_31, "label_31", spinbox_cent_max, "spinbox_cent_max",
                            6.0, true, label_40, "label_40", spinbox_cent_peq_gain, "spinbox_cent_peq_gain");
    THR_center = cover(groupBox_8, "THR_center", QRect(0, 0, RW, RH));

    // Power-on effect: a strip that holds only its row; the two buttons lie below it.
    groupBox_3 = makeGroup(area, "groupBox_3", 10, 225, 270, 41);
    label_12 = caption(groupBox_3, "label_12", 10, 12);
    comboBox_init_effect = makeCombo(groupBox_3, "comboBox_init_effect", FIELD_X, 10, 130);
    reloadprog = makeWidget<QPushButton>(groupBox_3, QStringLiteral("reloadprog"), 10, 50, 130, 26);
    saveprog = makeWidget<QPushButton>(groupBox_3, QStringLiteral("saveprog"), 150, 50, 130, 26);

    groupBox_5 = smallGroup("groupBox_5", RX + RW + 5, 30, label_3, "label_3", spinbox_effect_max,
                            "spinbox_effect_max", 6.0, true, label_42, "label_42", spinbox_eff_peq_gain,
                            "spinbox_eff_peq_gain");
    THR_eff = cover(groupBox_5, "THR_eff", QRect(0, 0, RW, RH));
    // The surround and main-output maximum boxes are built with aligned set to false.
    groupBox_6 = smallGroup("groupBox_6", RX, 240, label_36, "label_36", SpinBox_surr_max, "SpinBox_surr_max",
                            6.0, false, label_39, "label_39", spinbox_surr_peq_gain, "spinbox_surr_peq_gain");
    THR_sur = cover(groupBox_6, "THR_sur", QRect(0, 0, RW, RH));
    groupBox_7 =
        smallGroup("groupBox_7", RX + RW + 5, 135, label_37, "label_37", SpinBox_main_max, "SpinBox_main_max",
                   6.0, false, label_38, "label_38", spinbox_main_peq_gain, "spinbox_main_peq_gain");
    THR_main = cover(groupBox_7, "THR_main", QRect(0, 0, RW, RH));

    // The microphone group and the power-on effect strip below it.
    THR_mike = cover(area, "THR_mike", QRect(10, 30, 270, 236));

    groupBox_10 = makeGroup(area, "groupBox_10", RX, 345, 2 * RW + 5, 64);
    label_48 = makeLabel(groupBox_10, QStringLiteral("label_48"), 8, 26, 225, 20);
    comboBox = makeCombo(groupBox_10, "comboBox", 232, 24, 68);
    // Same rectangle as groupBox_10, in area coordinates, and created after it.
    THR_More_1 = cover(area, "THR_More_1", QRect(RX, 345, 2 * RW + 5, 64));

    // The holder far below the page: nothing in it is ever visible.
    widget = makeWidget<QWidget>(page, QStringLiteral("widget"), 570, 1000, 31, 16);
    label_9 = caption(widget, "label_9", 0, 0);
    groupBox_9 = makeGroup(widget, "groupBox_9", 0, 20, 200, 50);
    label_33 = caption(groupBox_9, "label_33", 6, 22, 60);
    spinbox_surround_max = makeCodeBox(groupBox_9, "spinbox_surround_max", 70, 20, 60);
    spinbox_surround_max->setKeyboardTracking(false);
    btnread = makeWidget<QPushButton>(widget, QStringLiteral("btnread"), 0, 75, 60, 24);

    groupBox_mike_2 = makeGroup(widget, "groupBox_mike_2", 0, 100, 300, 300);
    checkBox_AGC_ONOFF =
        makeWidget<QCheckBox>(groupBox_mike_2, QStringLiteral("checkBox_AGC_ONOFF"), 6, 20, 150, 22);
    label_6 = caption(groupBox_mike_2, "label_6", 6, 46);
    // Attack and decay gains run 0..12 and start at their maximum, 12.
    spinbox_AGC_Attack_gain = makeAgcBox(groupBox_mike_2, "spinbox_AGC_Attack_gain", 130, 46, 0, 12, 12);
    label_10 = caption(groupBox_mike_2, "label_10", 6, 72);
    spinbox_AGC_decay_gain = makeAgcBox(groupBox_mike_2, "spinbox_AGC_decay_gain", 130, 72, 0, 12, 12);
    // The time boxes sit at x 220 on the slider rows (98 and 124), with the sliders' range of 2..9
    // and start of 2.
    spinbox_AGC_attack_time = makeAgcBox(groupBox_mike_2, "spinbox_AGC_attack_time", 220, 98, 2, 9, 2, true);
    spinbox_AGC_attack_time->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spinbox_AGC_decay_time = makeAgcBox(groupBox_mike_2, "spinbox_AGC_decay_time", 220, 124, 2, 9, 2, true);
    label_13 = caption(groupBox_mike_2, "label_13", 6, 150);
    // Thresholds run from -60, with maxima of 15, 14 and 13 and starts of 15, -30 and -45
    // respectively.
    spinbox_AGC_bigsig_thre = makeAgcBox(groupBox_mike_2, "spinbox_AGC_bigsig_thre", 130, 150, -60, 15, 15);
    label_14 = caption(groupBox_mike_2, "label_14", 6, 176);
    spinbox_AGC_lowsig_thre = makeAgcBox(groupBox_mike_2, "spinbox_AGC_lowsig_thre", 130, 176, -60, 14, -30);
    label_15 = caption(groupBox_mike_2, "label_15", 6, 202);
    spinbox_AGC_nosig_thre = makeAgcBox(groupBox_mike_2, "spinbox_AGC_nosig_thre", 130, 202, -60, 13, -45);
    // Iterates over the addresses of the two member pointers, so one body creates both sliders.
    // For &slider_agc_decay, att is false, giving the name slider_agc_decay and y 124.
    for (QSlider** s : {&slider_agc_att, &slider_agc_decay}) {
        const bool att = s == &slider_agc_att;
        *s = makeWidget<QSlider>(groupBox_mike_2,
                                 att ? QStringLiteral("slider_agc_att") : QStringLiteral("slider_agc_decay"),
                                 130, att ? 98 : 124, 80, 20);
        (*s)->setOrientation(Qt::Horizontal);
        (*s)->setRange(2, 9);
        (*s)->setValue(2);
        (*s)->setFocusPolicy(Qt::WheelFocus);
    }
    label_29 = caption(groupBox_mike_2, "label_29", 6, 228);
    comboBox_att = makeCombo(groupBox_mike_2, "comboBox_att", 130, 228, 80);
    // Three slots for the three texts that retranslateUi inserts.
    comboBox_att->setMaxCount(3);
    // retranslateUi gives comboBox1 no items.
    comboBox1 = makeCombo(groupBox_mike_2, "comboBox1", 220, 228, 60);
    label_35 = caption(groupBox_mike_2, "label_35", 6, 254);

    // By position, label_7 shares y 0 with spinbox_sub_sing and label_8 shares y 26 with
    // spinbox_sub_dance. label_11 shares y 52 with comboBox_program_select.
    label_7 = caption(widget, "label_7", 310, 0, 80);
    spinbox_sub_dance = makeVolumeBox(widget, "spinbox_sub_dance", 400, 26, -20.5, 10.0);
    label_11 = caption(widget, "label_11", 310, 52, 90);

    groupBox = makeGroup(widget, "groupBox", 310, 80, 200, 190);
    // Pointers to the member pointers let the loop below fill six members and their captions from
    // one table.
    struct InitRow {
        COKGainSpinBox** box;
        const char* name;
        int initial;
        QLabel** label;
        const char* labelName;
    };
    const InitRow initRows[] = {
        {&spinbox_music_init, "spinbox_music_init", 0, &label_19, "label_19"},
        {&spinbox_mike_init, "spinbox_mike_init", 0, &label_2, "label_2"},
        {&spinbox_cent_init, "spinbox_cent_init", 60, &label_32, "label_32"},
        {&spinbox_surround_init, "spinbox_surround_init", 60, &label_34, "label_34"},
        {&spinbox_sub_init, "spinbox_sub_init", 0, &label_21, "label_21"},
        {&spinbox_effect_init, "spinbox_effect_init", 0, &label_4, "label_4"},
    };
    // Rows fall at y 20, 46, 72, 98, 124 and 150. The last box ends at 172, inside the 190-pixel
    // group.
    int y = 20;
    for (const InitRow& r : initRows) {
        *r.box = makeCodeBox(groupBox, r.name, 100, y, r.initial);
        *r.label = caption(groupBox, r.labelName, 6, y, 90);
        y += 26;
    }

    label_16 = caption(widget, "label_16", 520, 0);
    label_8 = caption(widget, "label_8", 310, 26, 80);
    spinbox_sub_sing = makeVolumeBox(widget, "spinbox_sub_sing", 400, 0, -20.5, 10.0);
    comboBox_sub_vol_by_music = makeCombo(widget, "comboBox_sub_vol_by_music", 520, 26, 80);
    comboBox_program_select = makeCombo(widget, "comboBox_program_select", 400, 52, 80);
    comboBox_sub_mode = makeCombo(widget, "comboBox_sub_mode", 520, 52, 80);

    // Must precede the index calls below, because setItems clears and refills every combo.
    retranslateUi(page);

    comboBox_music_spdif->setCurrentIndex(0);
    comboBox_init_effect->setCurrentIndex(0);
    // Index 1 selects the second of the three attack texts and the second of the two program
    // choices.
    comboBox_att->setCurrentIndex(1);
    comboBox_program_select->setCurrentIndex(1);

    // Connects children's signals to the page's on_<objectName>_<signal> slots, so it must run
    // after every object name is set.
    QMetaObject::connectSlotsByName(page);
}

// Overwrites every title, text, suffix and item list rather than adding to them, so it can run
// again on each language change.
void FormDeviceSetup::retranslateUi(QWidget* page)
{
    page->setWindowTitle(tr("Form"));

    // groupBox_3 gets an empty title; groupBox_6 and the hidden groupBox_9 get the same text.
    const std::pair<QGroupBox*, const char*> titles[] = {
        {groupBox_4, "音乐"},
        {groupBox_2, "超低音"},
        {groupBox_mike, "麦克风"},
        {groupBox_8, "中置"},
        {groupBox_3, ""},
        {groupBox_5, "效果"},
        {groupBox_6, "环绕"},
        {groupBox_7, "主输出"},
        {groupBox_10, "其它设置"},
        {groupBox_9, "环绕"},
        {groupBox_mike_2, "音乐音量自动均衡"},
        {groupBox, "GroupBox"},
    };
    for (const auto& t : titles)
        t.first->setTitle(tr(t.second));

    const std::pair<QLabel*, const char*> labels[] = {
        {label_5, "设备设置"},        {label_44, "▼演唱/热舞"},
        {label, "最大音量"},          {label_18, "最大音量"},
        {label_31, "最大音量"},       {label_3, "EffectMaxVol"},
        {label_20, "最大音量"},       {label_37, "最大音量"},
        {label_36, "最大音量"},       {label_7, "演唱音量"},
        {label_8, "热舞音量"},        {label_33, "最大音量"},
        {label_28, "均衡增益最大值"}, {label_17, "均衡增益最大值"},
        {label_40, "均衡增益最大值"}, {label_42, "均衡增益最大值"},
        {label_41, "均衡增益最大值"}, {label_38, "均衡增益最大值"},
        {label_39, "均衡增益最大值"}, {label_19, "初始音量"},
        {label_2, "初始音量"},        {label_32, "初始音量"},
        {label_34, "初始音量"},       {label_21, "初始音量"},
        {label_4, "效果初始音量"},    {label_22, "检测阀值"},
        {label_23, "检测时间"},       {label_45, "检测阀值"},
        {label_47, "检测时间"},       {label_26, "检测阀值"},
        {label_27, "检测时间"},       {label_6, "信号提升增益"},
        {label_10, "信号衰减增益"},   {label_13, "大信号检测阀值"},
        {label_14, "小信号检测阀值"}, {label_15, "无信号检测阀值"},
        {label_29, "检测时间"},       {label_35, "恢复时间"},
        {label_24, "输入线路"},       {label_25, "音频转换"},
        {label_30, "音频输入"},       {label_43, "音乐变调"},
        {label_46, "音乐EQ全直通"},   {label_49, "音乐低音动态增强"},
        {label_12, "开机效果"},       {label_48, "调用程式时音乐、话筒、效果音量："},
        {label_16, "受音乐音量控制"}, {label_11, "程式调用选择"},
        {label_9, "操作模式"},
    };
    for (const auto& l : labels)
        l.first->setText(tr(l.second));

    // QAbstractButton is the common base that lets push buttons and check boxes share one table.
    const std::pair<QAbstractButton*, const char*> buttons[] = {
        {btnsave, "保存"},
        {btnopen, "Open"},
        {btnclose, ""},
        {checkBox_auto_lock, "自动上锁"},
        {reloadprog, "调用开机效果"},
        {saveprog, "存储开机效果"},
        {btnread, "Read"},
        {checkBox_AGC_ONOFF, "音量自动均衡"},
    };
    for (const auto& b : buttons)
        b.first->setText(tr(b.second));

    // The special value text replaces the number at the minimum. spinbox_music_max at -30.5 shows
    // it, while -30.0 shows as -30.0dB.
    for (QDoubleSpinBoxCliced* box :
         {spinbox_mike_max, spinbox_music_max, spinbox_cent_max, spinbox_effect_max, spinbox_sub_max,
          SpinBox_main_max, SpinBox_surr_max, spinbox_sub_sing, spinbox_sub_dance}) {
        box->setPrefix(QString());
        box->setSuffix(tr("dB"));
        box->setSpecialValueText(tr("静音"));
    }
    for (QDoubleSpinBoxCliced* box :
         {spinbox_mike_peq_gain, spinbox_music_peq_gain, spinbox_cent_peq_gain, spinbox_eff_peq_gain,
          spinbox_sub_peq_gain, spinbox_main_peq_gain, spinbox_surr_peq_gain})
        box->setSuffix(tr("dB"));
    // These boxes hold codes from 0 to 60, yet each still displays the dB suffix.
    for (COKGainSpinBox* box :
         {spinbox_surround_max, spinbox_music_init, spinbox_mike_init, spinbox_cent_init,
          spinbox_surround_init, spinbox_sub_init, spinbox_effect_init, spinbox_music_check_threshold,
          spinbox_music_EQ_check_threshold, spinbox_mike_check_threshold})
        box->setSuffix(tr("dB"));
    // The cast gives the braced list a single element type, QSpinBox*, for the two QSpinBox
    // pointers and the QSpinBoxCliced one.
    for (QSpinBox* box : {spinbox_music_check_time, spinbox_music_EQ_check_time,
                          static_cast<QSpinBox*>(spinbox_mike_check_time)})
        box->setSuffix(tr("秒"));
    spinbox_AGC_Attack_gain->setSuffix(tr("dB"));
    spinbox_AGC_decay_gain->setSuffix(tr("dB"));
    for (QSpinBoxCliced* box : {spinbox_AGC_bigsig_thre, spinbox_AGC_lowsig_thre, spinbox_AGC_nosig_thre})
        box->setSuffix(tr("dBu"));
    // The time boxes show the bare number, with no suffix.
    spinbox_AGC_attack_time->setSuffix(QString());
    spinbox_AGC_decay_time->setSuffix(QString());

    // Item order fixes the indexes that setupUi and any page code use, so inserting a text shifts
    // every later index.
    setItems(comboBox_music_line_input_select, {"BGM", "IN1", "IN2", "BGM-6", "BGM-9", "BGM-12", "BGM-15"});
    setItems(comboBox_music_start, {"渐变", "立即"});
    setItems(comboBox_music_spdif, {"模拟", "S/PDIF", "光纤输入"});
    setItems(comboBox_ptif, {"自动恢复", "不自动恢复"});
    setItems(comboBox_ptif_2, {"自动恢复", "不自动恢复"});
    setItems(comboBox_dbb_bassswitch, {"开", "关"});
    // Four items; setupUi then selects index 0.
    setItems(comboBox_init_effect, {"自动保存", "用户程式1", "New Item", "New Item"});
    setItems(comboBox, {"变化", "不变化"});
    setItems(comboBox_att, {"短", "中", "长"});
    setItems(comboBox_sub_vol_by_music, {"是", "否"});
    setItems(comboBox_program_select, {"预设", "用户"});
    setItems(comboBox_sub_mode, {"自动", "手动"});
}

} // namespace Ui

/*
 * Builds the widget tree of the music input page. setupUi sizes the page to 406 by 122, which
 * holds only the noise gate, volume and pitch rows. The music section at x 406, the pitch buttons
 * at y 122, the compressor at y 186 and the input tabs at x 410 all lie outside that area. The
 * helpers fill the Ui members in a fixed order: buildInput creates the two tab pages, and
 * buildLimiter then places its group on the limit tab, so it must run after buildInput.
 */
#include "formmainparamsform.h"

#include "compressor.h"
#include "compressorcur.h"
#include "shared/formbuild.h"
#include "shared/noisegatelist.h"
#include "spinboxes.h"

#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace formbuild;

// Yields 41 balance captions. First come 20 right-side entries for 0% to 95% in steps of 5, then
// the centre entry at index 20, then 20 left-side entries from 95% down to 0%. Index 0 is right
// 0%, index 19 is right 95% and index 40 is left 0%, so each step of the 0 to 40 balance slider
// maps to one entry. The two single-digit percentages get an extra space to keep the column width.
QStringList balanceTexts()
{
    QStringList r;
    for (int p = 0; p < 100; p += 5)
        r << (p < 10 ? QStringLiteral("右  %1%").arg(p) : QStringLiteral("右 %1%").arg(p));
    r << QStringLiteral("左右100%");
    for (int p = 95; p >= 0; p -= 5)
        r << QStringLiteral("左 %1%").arg(p);
    return r;
}

namespace
{

// Integer boxes of the form: right-aligned, values taken when an edit is finished, no arrows.
template <typename Box>
Box* intBox(QWidget* parent, const char* name, int minimum, int maximum, int value, const QString& suffix,
            int x, int y)
{
    // The range is set before the value, so a start value above the default 0 to 99 range is not
    // clamped. The ratio boxes' 100 within 1 to 128 is such a value.
    Box* s = make<Box>(parent, name, x, y, 64, 20);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setSuffix(suffix);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s->setKeyboardTracking(false);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, int x, int y,
                    bool checked = false)
{
    // Every radio is 50 by 18 and unchecked unless asked. Qt radios are exclusive among siblings,
    // so the callers put each on/off or phase pair under its own parent.
    QRadioButton* r = makeText<QRadioButton>(parent, name, text, x, y, 50, 18);
    r->setChecked(checked);
    return r;
}

QSlider* wheelSlider(QWidget* parent, const char* name, int maximum, int x, int y, int w)
{
    QSlider* s = slider(parent, name, maximum, x, y, w, 18);
    // Wheel focus lets the slider take keyboard focus from the mouse wheel as well as from tab and
    // click.
    s->setFocusPolicy(Qt::WheelFocus);
    return s;
}

// These are the object names of the 15 pitch buttons, looked up by index in buildMusicSection, so
// the button count there must not exceed this list.
const char* const PITCH_NAMES[] = {"btnp1",  "btnp2",  "btnp3",  "btnp4",  "btnp5",
                                   "btnp6",  "btnp7",  "btnp8",  "btnp9",  "btnp10",
                                   "btnp11", "btnp12", "btnp13", "btnp14", "btnp15"};

struct MixNames {
    const char *label, *mute, *box, *slider, *spin, *phase, *phase0, *phase180;
};
// Object names of the three mix columns, in column order reverb, echo, direct. MIX_TEXTS gives
// each column's first caption in the same order.
const MixNames MIX_NAMES[3] = {
    {"label_m_r_g", "btn_reverb_mute", "groupBox_9", "slider_reverb", "spinbox_reverb", "label_m_r_p",
     "radio_reverb_phase0", "radio_reverb_phase180"},
    {"label_m_e_g", "btn_echo_mute", "groupBox_7", "slider_echo", "spinbox_echo", "label_m_e_p",
     "radio_echo_phase0", "radio_echo_phase180"},
    {"label_m_d_g", "btn_direct_mute", "groupBox_5", "slider_direct", "spinbox_direct", "label_m_d_p",
     "radio_direct_phase0", "radio_direct_phase180"},
};
const char* const MIX_TEXTS[3] = {"Reverb", "ECHO", "Direct"};

void buildVisibleRows(Ui::FormMainParams& ui, QWidget* page)
{
    ui.label_noisegate = label(page, "label_noisegate", QStringLiteral("噪声门"), 2, 0, 84, 22);
    ui.noise_mus_Slider = wheelSlider(page, "noise_mus_Slider", NOISE_GATE_MAX, 88, 2, 140);
    ui.combobox_noisegate = make<QComboBox>(page, "combobox_noisegate", 232, 0, 90, 22);
    fillNoiseGateList(ui.combobox_noisegate);

    ui.label_4 = label(page, "label_4", QStringLiteral("音乐左音量"), 2, 24, 84, 22);
    // Slider codes 0 to 61 are half-decibel steps: 61 x 0.5 spans the box's -30.5 to 0 dB. At its
    // minimum of -30.5 the box shows its special text instead of the number.
    ui.vol_mus_Slider = wheelSlider(page, "vol_mus_Slider", 61, 88, 26, 140);
    ui.volmusSpinBox = make<QDoubleSpinBox>(page, "volmusSpinBox", 232, 24, 90, 22);
    ui.volmusSpinBox->setDecimals(1);
    ui.volmusSpinBox->setRange(-30.5, 0.0);
    ui.volmusSpinBox->setSingleStep(0.5);
    ui.volmusSpinBox->setSuffix(QStringLiteral("dB"));
    ui.volmusSpinBox->setSpecialValueText(QStringLiteral("静音"));
    ui.volmusSpinBox->setValue(-25.0);

    ui.label_5 = label(page, "label_5", QStringLiteral("变调"), 2, 48, 84, 22);
    ui.vol_mus_Slider_2 =
        wheelSlider(page, "vol_mus_Slider_2", Ui::FormMainParams::PITCH_ITEMS - 1, 88, 50, 140);
    // Code 12 is the middle of the pitch row and the page's start pitch.
    ui.vol_mus_Slider_2->setValue(12);
    ui.combobox_noisegate_2 = make<QComboBox>(page, "combobox_noisegate_2", 232, 48, 90, 22);
    ui.combobox_noisegate_2->setIconSize(QSize(20, 20));
    ui.combobox_noisegate_2->setMaxVisibleItems(10);
    for (int i = 0; i < Ui::FormMainParams::PITCH_ITEMS; ++i) {
        // Each item is an icon with empty text. Item 0 takes picture b12, counting down to b1 at
        // item 11. Item 12 takes j, and higher items take j1, j2 and on, so item 14 shows j2.
        QString picture;
        if (i < 12)
            picture = QStringLiteral("b%1").arg(12 - i);
        else if (i == 12)
            picture = QStringLiteral("j");
        else
            picture = QStringLiteral("j%1").arg(i - 12);
        ui.combobox_noisegate_2->addItem(QIcon(QStringLiteral(":/buttons/images/pitch/%1.png").arg(picture)),
                                         QString());
    }
}

void buildMusicSection(Ui::FormMainParams& ui, QWidget* page)
{
    // Everything in this section sits at x 406 or beyond, right of the page's 406-pixel width, so
    // it is built but lies outside the page at its set size.
    ui.label_tit = label(page, "label_tit", QStringLiteral("Music Parametr"), 406, 4, 120, 20);
    ui.label_tit->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    ui.label = label(page, "label", QStringLiteral("音乐均衡优化"), 406, 28, 90, 20);
    ui.comboBox_optimize =
        combo(page, "comboBox_optimize", {QStringLiteral("关"), QStringLiteral("开")}, 500, 28, 60, 20, 4);
    ui.label_noisegate_2 = label(page, "label_noisegate_2", QStringLiteral("激励"), 406, 52, 90, 20);
    ui.combobox_enhance =
        combo(page, "combobox_enhance", {QStringLiteral("关"), QStringLiteral("开")}, 500, 52, 60, 20, 4);
    ui.label_2 = label(page, "label_2", QStringLiteral("音乐平衡"), 406, 76, 90, 20);
    ui.comboBox_balance = combo(page, "comboBox_balance", balanceTexts(), 500, 76, 90, 20, 5, 20);
    ui.sldr_balancd = wheelSlider(page, "sldr_balancd", 40, 406, 100, 180);

    ui.groupBox_music_pitch = group(page, "groupBox_music_pitch", QString(), 0, 122, 406, 60);
    ui.btnwidget = make<QWidget>(ui.groupBox_music_pitch, "btnwidget", 4, 8, 398, 48);
    ui.btnwidget->setAttribute(Qt::WA_StyledBackground, true);
    // Buttons sit 26 pixels apart and are 24 wide, so button 14 spans x 368 to 392, inside the
    // 398-pixel strip. Checkable auto-exclusive buttons sharing btnwidget keep at most one
    // checked, and auto-repeat makes a held button emit repeated clicks.
    for (int n = 0; n < Ui::FormMainParams::PITCH_BUTTONS; ++n) {
        QPushButton* b = make<QPushButton>(ui.btnwidget, PITCH_NAMES[n], 4 + 26 * n, 12, 24, 24);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoRepeat(true);
        ui.btnp[n] = b;
    }
    ui.btnp[7]->setChecked(true);
    ui.btnp[14]->setFocusPolicy(Qt::WheelFocus);
}

void buildCompressor(Ui::FormMainParams& ui, QWidget* page)
{
    ui.groupBox_music_limit = group(page, "groupBox_music_limit", QStringLiteral("压缩"), 0, 186, 406, 300);
    QWidget* g = ui.groupBox_music_limit;
    ui.Compwidget = make<CompressorCur>(g, "Compwidget", 30, 20, CompressorCur::PLOT, CompressorCur::PLOT);
    const char* const axisNames[] = {"label_25", "label_26", "label_27", "label_28", "label_29",
                                     "label_30", "label_31", "label_32", "label_33"};
    const char* const axisTexts[] = {"入", "出", "-40", "-20", "0", "+20dBu", "-20", "0", "+20"};
    // The first six labels run along the bottom at y 280, 50 pixels apart from x 30. The last
    // three stack at x 4, 60 pixels apart from y 40. So label 3 lands at (180, 280) and label 7 at
    // (4, 100).
    for (int i = 0; i < 9; ++i)
        label(g, axisNames[i], QString::fromUtf8(axisTexts[i]), i < 6 ? 30 + 50 * i : 4,
              i < 6 ? 280 : 40 + 60 * (i - 6), 44, 14);
    ui.radio_comp_on = radio(g, "radio_comp_on", QStringLiteral("ON"), 300, 20);
    // OFF starts checked, which agrees with the page's compOn start of 0 as takeCompressorSwitch
    // reads it.
    ui.radio_comp_off = radio(g, "radio_comp_off", QStringLiteral("OFF"), 350, 20, true);
    ui.label_cth = label(g, "label_cth", QStringLiteral("Threshold1"), 300, 44, 100, 18);
    // Codes 0 to 72 are half-decibel steps from -20 dBu: 72 x 0.5 - 20 gives the box's top of 16
    // dBu.
    ui.slider_comp_threshold1 = slider(g, "slider_comp_threshold1", 72, 300, 64, 100, 18);
    ui.spinbox_comp_threshold = make<QDoubleSpinBox>(g, "spinbox_comp_threshold", 300, 86, 100, 20);
    ui.spinbox_comp_threshold->setDecimals(1);
    ui.spinbox_comp_threshold->setRange(-20.0, 16.0);
    ui.spinbox_comp_threshold->setSingleStep(0.5);
    ui.spinbox_comp_threshold->setValue(-20.0);
    ui.spinbox_comp_threshold->setSuffix(QStringLiteral("dBu"));
    ui.spinbox_comp_threshold->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.label_cra = label(g, "label_cra", QStringLiteral("Ratio1"), 300, 110, 100, 18);
    // The ratio slider's codes 0 to 6 index the ratio combo, which is filled from
    // CompressorRatioList.
    ui.slider_comp_ratio1 = slider(g, "slider_comp_ratio1", 6, 300, 130, 100, 18);
    QStringList ratios;
    for (const QString& t : CompressorRatioList)
        ratios << t;
    ui.spinbox_comp_ratio1 = combo(g, "spinbox_comp_ratio1", ratios, 300, 152, 100, 20);
}

void buildMixGroup(Ui::FormMainParams& ui, QWidget* parent)
{
    ui.groupBox_6 = group(parent, "groupBox_6", QStringLiteral("GroupBox"), 4, 150, 390, 180);
    for (int i = 0; i < 3; ++i) {
        const MixNames& n = MIX_NAMES[i];
        // Column i starts at x 4 + 128 i, which gives 4, 132 and 260.
        const int x = 4 + 128 * i;
        ui.label_m_g[i] = label(ui.groupBox_6, n.label, QString::fromLatin1(MIX_TEXTS[i]), x, 18, 80, 18);
        ui.btn_mute[i] = makeText<QPushButton>(ui.groupBox_6, n.mute, QStringLiteral("Mute"), x, 38, 60, 22);
        ui.btn_mute[i]->setCheckable(true);
        ui.sliderBox[i] = group(ui.groupBox_6, n.box, QString(), x, 62, 40, 110);
        ui.slider_mix[i] = make<QSlider>(ui.sliderBox[i], n.slider, 8, 4, 24, 100);
        ui.slider_mix[i]->setOrientation(Qt::Vertical);
        ui.slider_mix[i]->setRange(0, 60);
        ui.spinbox_mix[i] = make<COKGainSpinBox>(ui.groupBox_6, n.spin, x + 44, 62, 70, 20);
        ui.spinbox_mix[i]->setRange(0, 60);
        ui.spinbox_mix[i]->setValue(60);
        ui.spinbox_mix[i]->setSuffix(QStringLiteral("dB"));
        // Each phase pair lives in its own group box, so its two radios are exclusive with each
        // other only.
        ui.label_m_p[i] = group(ui.groupBox_6, n.phase, QStringLiteral("Phase"), x + 44, 90, 80, 60);
        ui.radio_phase0[i] = radio(ui.label_m_p[i], n.phase0, QStringLiteral("0"), 4, 18, true);
        ui.radio_phase180[i] = radio(ui.label_m_p[i], n.phase180, QStringLiteral("180"), 4, 38);
    }
}

void buildInput(Ui::FormMainParams& ui, QWidget* page)
{
    ui.groupBox_music_input = group(page, "groupBox_music_input", QString(), 410, 186, 400, 340);
    ui.tabWidget_2 = make<QTabWidget>(ui.groupBox_music_input, "tabWidget_2", 4, 8, 392, 328);
    // The tab pages are made without a parent; addTab reparents them to the tab widget.
    ui.Table_limit = new QWidget;
    ui.Table_limit->setObjectName(QStringLiteral("Table_limit"));
    ui.tabWidget_2->addTab(ui.Table_limit, QStringLiteral("Limit"));
    ui.Table_input = new QWidget;
    ui.Table_input->setObjectName(QStringLiteral("Table_input"));
    ui.tabWidget_2->addTab(ui.Table_input, QStringLiteral("Input"));
    QWidget* t = ui.Table_input;

    ui.groupBox_3 = group(t, "groupBox_3", QString(), 4, 4, 180, 40);
    ui.label_phaser =
        label(ui.groupBox_3, "label_phaser", QStringLiteral("music right Phase"), 4, 12, 70, 20);
    ui.radio_right_phase0 = radio(ui.groupBox_3, "radio_right_phase0", QStringLiteral("0"), 80, 12, true);
    ui.radio_right_phase180 = radio(ui.groupBox_3, "radio_right_phase180", QStringLiteral("180"), 130, 12);
    ui.groupBox_2 = group(t, "groupBox_2", QString(), 190, 4, 190, 100);
    ui.label_phasel = label(ui.groupBox_2, "label_phasel", QStringLiteral("music left Phase"), 4, 12, 70, 20);
    ui.radio_left_phase0 = radio(ui.groupBox_2, "radio_left_phase0", QStringLiteral("0"), 80, 12, true);
    ui.radio_left_phase180 = radio(ui.groupBox_2, "radio_left_phase180", QStringLiteral("180"), 130, 12);
    ui.label_cat = label(ui.groupBox_2, "label_cat", QStringLiteral("Attack Time"), 4, 36, 70, 18);
    // The attack and release sliders run 0 to 127, matching their boxes' ranges.
    ui.slider_comp_attack = slider(ui.groupBox_2, "slider_comp_attack", 127, 4, 54, 80, 18);
    ui.spinbox_comp_attack = intBox<CCOMP_ATTACKSpinBox>(ui.groupBox_2, "spinbox_comp_attack", 0, 127, 1,
                                                         QStringLiteral("ms"), 90, 54);
    ui.label_cre = label(ui.groupBox_2, "label_cre", QStringLiteral("Release Time(ms)"), 4, 72, 70, 18);
    ui.slider_comp_release = slider(ui.groupBox_2, "slider_comp_release", 127, 4, 78, 80, 18);
    ui.spinbox_comp_release = intBox<CCOMP_RELEASESpinBox>(ui.groupBox_2, "spinbox_comp_release", 0, 127, 0,
                                                           QStringLiteral("s"), 90, 78);

    ui.groupBox_4 = group(t, "groupBox_4", QStringLiteral("GroupBox"), 4, 48, 180, 44);
    ui.label_lowcut = label(ui.groupBox_4, "label_lowcut", QStringLiteral("Lowcut"), 4, 16, 60, 20);
    QStringList lowCut{QStringLiteral("Off")};
    // The list is Off plus 20 to 200 Hz in 20 Hz steps: eleven entries.
    for (int hz = 20; hz <= 200; hz += 20)
        lowCut << QStringLiteral("%1Hz").arg(hz);
    ui.combobox_lowcut = combo(ui.groupBox_4, "combobox_lowcut", lowCut, 70, 16, 80, 20, 4);
    ui.label_delay = label(t, "label_delay", QStringLiteral("Delay"), 4, 110, 60, 20);
    ui.spinbox_delay = make<CMultSpinBox>(t, "spinbox_delay", 70, 110, 80, 20);
    // Delay codes reach 127; buildForm later sets this box's display type.
    ui.spinbox_delay->setMaximum(127);
    ui.spinbox_delay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.spinbox_delay->setKeyboardTracking(false);
    // The mix group goes on the input tab, below the delay row at y 110.
    buildMixGroup(ui, t);
    ui.tabWidget_2->setCurrentIndex(1);
}

void buildLimiter(Ui::FormMainParams& ui)
{
    // This reads ui.Table_limit, so it runs only after buildInput has created the tabs.
    QWidget* g = ui.groupBox = group(ui.Table_limit, "groupBox", QString(), 4, 4, 380, 300);
    ui.label_15 = label(g, "label_15", QStringLiteral("Threshold2"), 4, 14, 70, 18);
    ui.slider_comp_threshold2 = wheelSlider(g, "slider_comp_threshold2", 40, 80, 14, 100);
    ui.spinbox_comp_threshold2 =
        intBox<CMultSpinBox>(g, "spinbox_comp_threshold2", 0, 127, 0, QString(), 190, 14);
    ui.slider_comp_ratio2 = wheelSlider(g, "slider_comp_ratio2", 127, 80, 36, 100);
    ui.spinbox_comp_ratio2 =
        intBox<QSpinBox>(g, "spinbox_comp_ratio2", 1, 128, 100, QStringLiteral(":128"), 190, 36);
    ui.label_16 = label(g, "label_16", QStringLiteral("Ratio2"), 4, 58, 70, 18);
    ui.spinbox_comp_ratio1hgfhgh =
        intBox<QSpinBox>(g, "spinbox_comp_ratio1hgfhgh", 1, 128, 100, QStringLiteral(":128"), 190, 58);
    ui.verticalLayoutWidget = make<QWidget>(g, "verticalLayoutWidget", 4, 80, 370, 60);
    ui.widget_3 = make<QWidget>(ui.verticalLayoutWidget, "widget_3", 0, 0, 370, 60);
    ui.label_lho = label(ui.widget_3, "label_lho", QStringLiteral("Hold Time"), 0, 4, 70, 18);
    ui.slider_limit_hold = wheelSlider(ui.widget_3, "slider_limit_hold", 10, 76, 4, 100);
    ui.spinbox_limit_hold =
        intBox<QSpinBox>(ui.widget_3, "spinbox_limit_hold", 0, 10, 0, QStringLiteral("ms"), 186, 4);
    ui.label_lre = label(ui.widget_3, "label_lre", QStringLiteral("Release Time"), 0, 30, 70, 18);
    ui.slider_limit_release = wheelSlider(ui.widget_3, "slider_limit_release", 127, 76, 30, 100);
    ui.spinbox_limit_release = intBox<CCOMP_RELEASESpinBox>(ui.widget_3, "spinbox_limit_release", 1, 127, 1,
                                                            QStringLiteral("s"), 186, 30);
    ui.radio_limit_on = radio(g, "radio_limit_on", QStringLiteral("ON"), 4, 146);
    ui.radio_limit_off = radio(g, "radio_limit_off", QStringLiteral("OFF"), 60, 146, true);
    ui.label_ltr = label(g, "label_ltr", QStringLiteral("Threshold"), 4, 170, 70, 18);
    // The slider's codes 0 to 33 cover the box's -20 to 13 dBu, one step each.
    ui.slider_limit_threshold = wheelSlider(g, "slider_limit_threshold", 33, 80, 170, 100);
    ui.spinbox_limit_threshold =
        intBox<QSpinBox>(g, "spinbox_limit_threshold", -20, 13, -20, QStringLiteral("dBu"), 190, 170);
    ui.label_lat = label(g, "label_lat", QStringLiteral("Attack Time"), 4, 194, 70, 18);
    ui.slider_limit_attack = wheelSlider(g, "slider_limit_attack", 127, 80, 194, 100);
    ui.spinbox_limit_attack =
        intBox<CCOMP_ATTACKSpinBox>(g, "spinbox_limit_attack", 0, 127, 1, QStringLiteral("ms"), 190, 194);
    ui.spinbox_comp_threshold1dfd =
        intBox<CMultSpinBox>(g, "spinbox_comp_threshold1dfd", -20, 13, -20, QStringLiteral("dBu"), 190, 218);
}

} // namespace

void Ui::FormMainParams::setupUi(QWidget* page)
{
    // An object name the caller has already set is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FormMainParams"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(406, 122);
    // Child widgets inherit the page's 10-point font unless they set one of their own.
    QFont font;
    font.setPointSize(10);
    page->setFont(font);
    buildVisibleRows(*this, page);
    buildMusicSection(*this, page);
    buildCompressor(*this, page);
    buildInput(*this, page);
    buildLimiter(*this);
}

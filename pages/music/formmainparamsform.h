#pragma once
// The widget tree of the music input page. The page is shown 400 x 100 pixels wide: its
// top-left corner holds three rows (noise gate, music volume, pitch); the compressor
// with its curve, balance, enhance, the equaliser optimisation, the pitch buttons and
// the hidden limiter, mix, phase, low-cut and delay groups lie outside.

#include <QStringList>

class CCOMP_ATTACKSpinBox;
class CCOMP_RELEASESpinBox;
class CMultSpinBox;
class COKGainSpinBox;
class CompressorCur;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace Ui
{

class FormMainParams
{
public:
    static constexpr int PITCH_BUTTONS = 15;
    static constexpr int PITCH_ITEMS = 25;

    // Visible strip.
    QLabel* label_noisegate = nullptr;
    QSlider* noise_mus_Slider = nullptr;
    QComboBox* combobox_noisegate = nullptr;
    QLabel* label_4 = nullptr;
    QSlider* vol_mus_Slider = nullptr;
    QDoubleSpinBox* volmusSpinBox = nullptr;
    QLabel* label_5 = nullptr;
    QSlider* vol_mus_Slider_2 = nullptr;
    QComboBox* combobox_noisegate_2 = nullptr;

    // Title and music section.
    QLabel* label_tit = nullptr;
    QLabel* label = nullptr;
    QComboBox* comboBox_optimize = nullptr;
    QLabel* label_noisegate_2 = nullptr;
    QComboBox* combobox_enhance = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* comboBox_balance = nullptr;
    QSlider* sldr_balancd = nullptr;
    QGroupBox* groupBox_music_pitch = nullptr;
    QWidget* btnwidget = nullptr;
    QPushButton* btnp[PITCH_BUTTONS] = {}; // btnp1 .. btnp15

    // Compressor section.
    QGroupBox* groupBox_music_limit = nullptr;
    CompressorCur* Compwidget = nullptr;
    QRadioButton* radio_comp_on = nullptr;
    QRadioButton* radio_comp_off = nullptr;
    QLabel* label_cth = nullptr;
    QSlider* slider_comp_threshold1 = nullptr;
    QDoubleSpinBox* spinbox_comp_threshold = nullptr;
    QLabel* label_cra = nullptr;
    QSlider* slider_comp_ratio1 = nullptr;
    QComboBox* spinbox_comp_ratio1 = nullptr;

    // Input section.
    QGroupBox* groupBox_music_input = nullptr;
    QTabWidget* tabWidget_2 = nullptr;
    QWidget* Table_limit = nullptr;
    QWidget* Table_input = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_phaser = nullptr;
    QRadioButton* radio_right_phase0 = nullptr;
    QRadioButton* radio_right_phase180 = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_phasel = nullptr;
    QRadioButton* radio_left_phase0 = nullptr;
    QRadioButton* radio_left_phase180 = nullptr;
    QSlider* slider_comp_attack = nullptr;
    QSlider* slider_comp_release = nullptr;
    CCOMP_ATTACKSpinBox* spinbox_comp_attack = nullptr;
    CCOMP_RELEASESpinBox* spinbox_comp_release = nullptr;
    QLabel* label_cat = nullptr;
    QLabel* label_cre = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_lowcut = nullptr;
    QComboBox* combobox_lowcut = nullptr;
    QLabel* label_delay = nullptr;
    CMultSpinBox* spinbox_delay = nullptr;
    // The mix group: reverb, echo, direct sound (index 0, 1, 2).
    QGroupBox* groupBox_6 = nullptr;
    QLabel* label_m_g[3] = {};           // label_m_r_g, label_m_e_g, label_m_d_g
    QPushButton* btn_mute[3] = {};       // btn_reverb_mute, btn_echo_mute, btn_direct_mute
    QGroupBox* sliderBox[3] = {};        // groupBox_9, groupBox_7, groupBox_5
    QSlider* slider_mix[3] = {};         // slider_reverb, slider_echo, slider_direct
    COKGainSpinBox* spinbox_mix[3] = {}; // spinbox_reverb, spinbox_echo, spinbox_direct
    QGroupBox* label_m_p[3] = {};        // label_m_r_p, label_m_e_p, label_m_d_p
    QRadioButton* radio_phase0[3] = {};
    QRadioButton* radio_phase180[3] = {};

    // Limiter section (hidden).
    QGroupBox* groupBox = nullptr;
    QLabel* label_15 = nullptr;
    QSlider* slider_comp_threshold2 = nullptr;
    CMultSpinBox* spinbox_comp_threshold2 = nullptr;
    QSpinBox* spinbox_comp_ratio2 = nullptr;
    QSlider* slider_comp_ratio2 = nullptr;
    QLabel* label_16 = nullptr;
    QSpinBox* spinbox_comp_ratio1hgfhgh = nullptr;
    QWidget* verticalLayoutWidget = nullptr;
    QWidget* widget_3 = nullptr;
    QLabel* label_lho = nullptr;
    QLabel* label_lre = nullptr;
    QSlider* slider_limit_hold = nullptr;
    QSpinBox* spinbox_limit_hold = nullptr;
    QSlider* slider_limit_release = nullptr;
    CCOMP_RELEASESpinBox* spinbox_limit_release = nullptr;
    QRadioButton* radio_limit_on = nullptr;
    QRadioButton* radio_limit_off = nullptr;
    QLabel* label_ltr = nullptr;
    QSlider* slider_limit_threshold = nullptr;
    QSpinBox* spinbox_limit_threshold = nullptr;
    QLabel* label_lat = nullptr;
    QSlider* slider_limit_attack = nullptr;
    CCOMP_ATTACKSpinBox* spinbox_limit_attack = nullptr;
    CMultSpinBox* spinbox_comp_threshold1dfd = nullptr;

    void setupUi(QWidget* page);
};

} // namespace Ui

// The balance texts by index 0..40 (20 = centre).
QStringList balanceTexts();

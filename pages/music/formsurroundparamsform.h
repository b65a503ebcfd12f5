#pragma once
// The widget tree of the surround output page. The page shows only its top-left
// 305 x 350 pixels: five level rows, the phase selector and the lock covers. The spatial
// effect and per-source volume tabs, the compressor, the delays, the balance and the
// phase selectors lie outside that area; they are built and keep their values on the page.

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;
class COKGainSpinBox;
class CompressorCur;
class QDoubleSpinBoxCliced;
class QSpinBoxCliced;

namespace Ui
{

class FormSurroundParams
{
public:
    static constexpr int SOURCES = 4; // direct sound, echo, reverb, music

    void setupUi(QWidget* page);

    QLabel* label = nullptr;
    QTabWidget* tabWidget_2 = nullptr;
    // Tab 0: spatial effect.
    QWidget* Table_limit = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QComboBox* combobox_surround_mode = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QSpinBoxCliced* spinbox_leftdelay = nullptr;
    QSpinBoxCliced* spinbox_rightdelay = nullptr;
    // Tab 1: per-source volumes, indexed direct sound, echo, reverb, music.
    QWidget* tab = nullptr;
    QGroupBox* sourceGroup[SOURCES] = {};
    QSlider* sourceLevel[SOURCES] = {};           // slider_direct ...
    COKGainSpinBox* sourceLevelBox[SOURCES] = {}; // spinbox_direct ...
    QRadioButton* sourceRadio[SOURCES] = {};      // radioButton, radioButton_4, _7, _10
    QRadioButton* sourcePhase0[SOURCES] = {};     // radioButton_direct0 ...
    QRadioButton* sourcePhase180[SOURCES] = {};   // radioButton_direct180 ...
    QSlider* sourceRatio[SOURCES] = {};           // slider_direct_ratio ...
    QComboBox* sourceRatioBox[SOURCES] = {};      // comboBox_direct ...
    QLabel* sourceLabel[SOURCES] = {};            // label_6 .. label_9
    QPushButton* sourceMute[SOURCES] = {};        // btn_direct ...

    // Visible rows.
    QGroupBox* groupBox = nullptr;
    QLabel* label_4 = nullptr;
    QSlider* slider_output_gain = nullptr;
    QDoubleSpinBoxCliced* spinbox_output_gain = nullptr;
    QLabel* label_12 = nullptr;
    QSlider* slider_direct_2 = nullptr;
    QDoubleSpinBoxCliced* spinbox_direct_2 = nullptr;
    QLabel* label_11 = nullptr;
    QSlider* slider_echo_2 = nullptr;
    QDoubleSpinBoxCliced* spinbox_echo_2 = nullptr;
    QLabel* label_18 = nullptr;
    QSlider* slider_rev = nullptr;
    QDoubleSpinBoxCliced* spinbox_rev = nullptr;
    QLabel* label_10 = nullptr;
    QSlider* slider_music_2 = nullptr;
    QDoubleSpinBoxCliced* spinbox_music_2 = nullptr;

    // Compressor.
    QGroupBox* groupBox_music_limit = nullptr;
    CompressorCur* Compwidget = nullptr;
    QLabel* axisLabels[9] = {}; // label_34 .. label_42
    QRadioButton* radio_comp_on = nullptr;
    QRadioButton* radio_comp_off = nullptr;
    QLabel* label_cth = nullptr;
    QSlider* slider_comp_threshold1 = nullptr;
    QDoubleSpinBoxCliced* spinbox_comp_threshold = nullptr;
    QLabel* label_cra = nullptr;
    QSlider* slider_comp_ratio1 = nullptr;
    QComboBox* spinbox_comp_ratio1 = nullptr;

    // Delays, balance, phase selectors.
    QLabel* label_14 = nullptr;
    QSlider* slider_output_delayl = nullptr;
    QDoubleSpinBoxCliced* spinbox_output_delayl = nullptr;
    QLabel* label_15 = nullptr;
    QSlider* slider_output_delayr = nullptr;
    QDoubleSpinBoxCliced* spinbox_output_delayr = nullptr;
    QLabel* label_13 = nullptr;
    QSlider* sldr_music_delay_3 = nullptr;
    QComboBox* comboBox_direct_2 = nullptr;
    QLabel* label_16 = nullptr;
    QComboBox* comboBox_phase_direct = nullptr;
    QLabel* label_17 = nullptr;
    QComboBox* comboBox_phase_direct_2 = nullptr;

    // Phase of the output.
    QLabel* label_5 = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QRadioButton* radio_surrphase_on = nullptr;
    QRadioButton* radio_surrphase_off = nullptr;

    // Lock covers, above everything else.
    QWidget* THR_survol = nullptr;
    QWidget* THR_param = nullptr;
    QWidget* THR_vol = nullptr;
};

// The 41 balance texts: "R  0%", "R  5%" .. "R 95%", "LR100%", "L 95%" .. "L  0%"; item k
// matches ratio value k.
QString balanceText(int k);

} // namespace Ui

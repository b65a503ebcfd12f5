#pragma once
// The widget tree of the channel editor page: 15 parametric band columns, the
// 10-column graphic equaliser, the high-pass and low-pass rows, the mode and bypass
// buttons, the level-correction and microphone-input panels. Fixed pixel positions,
// no layouts. The repeated columns are built from one description each; every
// control carries its object name, which the application style sheet and the page
// rely on (band 1 has no suffix, band n > 1 the suffix "_n": sldrOutEQGain_12).

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;
class CEQQSpinBox;
class CFreqSpinBox;
class QDoubleSpinBoxCliced;

namespace Ui
{

class WidgetOutChannel
{
public:
    static constexpr int BAND_COLUMNS = 15;
    static constexpr int GEQ_COLUMNS = 10;

    // Band strip; arrays are indexed by band b = 0..14 (column n = b + 1).
    QWidget* peqwidget = nullptr;
    QWidget* bandColumn[BAND_COLUMNS] = {}; // widget_2, widgetEQ_2 .. widgetEQ_15
    QPushButton* btnset0dB[BAND_COLUMNS] = {};
    QSlider* sldrOutEQGain[BAND_COLUMNS] = {};
    QDoubleSpinBoxCliced* spbxOutEQGain[BAND_COLUMNS] = {};
    CFreqSpinBox* spbxOutEQFreq[BAND_COLUMNS] = {};
    CEQQSpinBox* spbxOutEQQ[BAND_COLUMNS] = {};
    QComboBox* cbxOutEQType[BAND_COLUMNS] = {};
    QPushButton* btnOutEQBypass[BAND_COLUMNS] = {};

    // Graphic equaliser strip; arrays are indexed by g = 0..9 (column K = g + 1).
    QWidget* geqwidget = nullptr;
    QWidget* geqColumn[GEQ_COLUMNS] = {}; // widget_geq1 .. widget_geq10
    QPushButton* btnset0dB_g[GEQ_COLUMNS] = {};
    QSlider* slider_g[GEQ_COLUMNS] = {};
    QLabel* label_g[GEQ_COLUMNS] = {};
    QLabel* str_g[GEQ_COLUMNS] = {};
    // Left-overs outside the strip's visible width; they have no effect.
    QSlider* slider_g14 = nullptr;
    QSlider* slider_g15 = nullptr;
    QLabel* label_g14 = nullptr;
    QLabel* label_g15 = nullptr;
    QLabel* str_g14 = nullptr;
    QLabel* str_g15 = nullptr;

    // Filter rows.
    QWidget* widget_HighPass = nullptr;
    QLabel* label_15 = nullptr;
    QSlider* sldrOutHPFFreq = nullptr;
    CFreqSpinBox* spbxOutHPFFreq = nullptr;
    QComboBox* spbxOutHPFFreq_mike = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* cbxHPFSlope = nullptr;
    QWidget* widget_LowPass = nullptr;
    QLabel* label_16 = nullptr;
    QSlider* sldrOutLPFFreq = nullptr;
    CFreqSpinBox* spbxOutLPFFreq = nullptr;
    QComboBox* spbxOutLPFFreq_mike = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* cbxLPFSlope = nullptr;
    QLabel* label_5 = nullptr; // "低切"
    QLabel* label_6 = nullptr; // "高切"

    // Buttons, captions and overlays of the page.
    QPushButton* btnOutEQReset = nullptr;
    QPushButton* btnBypass = nullptr;
    QRadioButton* radioButton_peq = nullptr;
    QRadioButton* radioButton_geq = nullptr;
    QLabel* label_2 = nullptr; // gain
    QLabel* label = nullptr;   // frequency
    QLabel* label_3 = nullptr; // bandwidth
    QLabel* label_4 = nullptr; // type
    QWidget* THR_param = nullptr;
    QWidget* THR_param_2 = nullptr;
    QWidget* THR_param_3 = nullptr;

    // Hidden panel below the visible area.
    QWidget* widget = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_11 = nullptr;
    QSlider* sldrOutEQFreq = nullptr;
    QSlider* sldrOutEQQ = nullptr;

    // Input level correction panel (music channels).
    QWidget* widget_LovTAR = nullptr;
    QLabel* label_14 = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_13 = nullptr;
    QSlider* Number_Slider = nullptr;
    QSlider* Simulate_Slider = nullptr;
    QLabel* label_22 = nullptr;
    QLabel* label_21 = nullptr;
    QLabel* label_20 = nullptr;
    QLabel* label_19 = nullptr;
    QLabel* label_17 = nullptr;
    QLabel* label_18 = nullptr;
    QDoubleSpinBoxCliced* SpinBoxNumber = nullptr;
    QDoubleSpinBoxCliced* SpinBoxSimulate = nullptr;

    // Microphone input selection panel (kept hidden).
    QWidget* widget_MICInput_Select = nullptr;
    QCheckBox* checkBox_A1 = nullptr;
    QCheckBox* checkBox_B1 = nullptr;
    QCheckBox* checkBox_A24 = nullptr;
    QCheckBox* checkBox_B24 = nullptr;
    QCheckBox* checkBox_A35 = nullptr;
    QCheckBox* checkBox_B35 = nullptr;

    // Builds every widget with its form properties, then sets the texts.
    void setupUi(QWidget* page);
    // Sets the window title and every text and item of the form.
    void retranslateUi(QWidget* page);

    // The object-name suffix of band b (0-based): "" for band 0, "_<b+1>" otherwise.
    static QString bandSuffix(int b);
};

} // namespace Ui

// The texts of the slope combos, by the model's slope code 0..14.
extern const char* const g_xoverSlopeTexts[15];

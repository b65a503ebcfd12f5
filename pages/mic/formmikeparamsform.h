#pragma once
// The widget tree of the microphone parameter page. The page is shown 400 x 100 pixels
// wide: its top-left corner holds three rows (volume with the feedback suppression on
// the right, noise gate, equaliser optimisation); the shared option and enhance combos
// and the group box with the dynamics curve, input and feedback tabs lie outside.

class CCOMP_ATTACKSpinBox;
class CCOMP_RELEASESpinBox;
class CMULTX;
class CMULTY;
class CMultSpinBox;
class MikeMultComp;
class QComboBox;
class QDoubleSpinBoxCliced;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace Ui
{

class FormMikeParams
{
public:
    static constexpr int POINTS = 6;
    static constexpr int FBC_ROWS = 12;

    // Visible strip.
    QLabel* label_42 = nullptr;
    QSlider* Slider_MikeVol_12 = nullptr;
    QDoubleSpinBoxCliced* SpinBox_MikeVol_12 = nullptr;
    QLabel* label_43 = nullptr;
    QComboBox* comboBox_FBX = nullptr;
    QLabel* label_40 = nullptr;
    QSlider* noise_mic_Slider = nullptr;
    QComboBox* comboBox_noisegate = nullptr;
    QLabel* label_39 = nullptr;
    QSlider* Mic_option_Slider = nullptr;
    QComboBox* comboBox_Optimize = nullptr;
    // Outside the shown area.
    QLabel* label_41 = nullptr;
    QComboBox* comboBox_option = nullptr;
    QLabel* label_noisegate_2 = nullptr;
    QComboBox* comboBox_enhance = nullptr;
    QLabel* label = nullptr;
    QSlider* option_mic_Slider = nullptr;

    QGroupBox* groupBox = nullptr;
    QTabWidget* tabWidget = nullptr;
    // Tab 0 "Enhance": the dynamics curve.
    QWidget* tab_4 = nullptr;
    QGroupBox* groupBox_mike_enhance = nullptr;
    MikeMultComp* MultComp = nullptr;
    QRadioButton* radioButton = nullptr;   // "ON"
    QRadioButton* radioButton_2 = nullptr; // "OFF"
    CMULTX* PX[POINTS] = {};               // PX, PX_2 .. PX_6
    CMULTY* PY[POINTS] = {};               // PY, PY_2 .. PY_6
    QComboBox* comboBox = nullptr;         // preset
    QPushButton* btn_reset = nullptr;
    // Tab 1 "Input".
    QWidget* tab_3 = nullptr;
    QGroupBox* groupBox_mike_input = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* combobox_noisegate = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* combobox_lowcut = nullptr;
    // Tab 2 "Feedback cancel".
    QWidget* tab_5 = nullptr;
    QGroupBox* groupBox_mike_fbc = nullptr;
    QComboBox* comboBox_filter_size = nullptr;
    QComboBox* comboBox_filter_static = nullptr;
    QComboBox* comboBox_FBC_Q = nullptr;
    QComboBox* comboBox_FBC_SENS = nullptr;
    QPushButton* btnFBCReset = nullptr;
    QPushButton* btnReadFBC = nullptr;
    QTableWidget* tablewidget_FBC = nullptr;
    QSpinBox* spinbox_Filter_freq_set = nullptr;
    QComboBox* combobox_Filter_q_set = nullptr;
    QPushButton* btnFBCSetfilter = nullptr;
    // Tab 2, hidden: limiter and two-stage compressor.
    QGroupBox* groupBox_3 = nullptr;
    QRadioButton* radio_limit_off = nullptr;
    QRadioButton* radio_limit_on = nullptr;
    QSlider* slider_limit_threshold = nullptr;
    QSpinBox* spinbox_limit_threshold = nullptr;
    QSlider* slider_limit_attack = nullptr;
    CCOMP_ATTACKSpinBox* spinbox_limit_attack = nullptr;
    QSlider* slider_limit_release = nullptr;
    CCOMP_RELEASESpinBox* spinbox_limit_release = nullptr;
    QSlider* slider_limit_hold = nullptr;
    QSpinBox* spinbox_limit_hold = nullptr;
    QRadioButton* radio_comp_on = nullptr;
    QRadioButton* radio_comp_off = nullptr;
    QSlider* slider_threshold1 = nullptr;
    QSlider* slider_threshold2 = nullptr;
    QSpinBox* spinbox_threshold1 = nullptr;
    QSpinBox* spinbox_threshold2 = nullptr;
    QSlider* slider_ratio1 = nullptr;
    QSlider* slider_ratio2 = nullptr;
    QSpinBox* spinbox_ratio1 = nullptr;
    QSpinBox* spinbox_ratio2 = nullptr;
    QSlider* slider_attack = nullptr;
    CCOMP_ATTACKSpinBox* spinbox_attack = nullptr;
    QSlider* slider_release = nullptr;
    CCOMP_RELEASESpinBox* spinbox_release = nullptr;
    CMultSpinBox* spinbox_dis = nullptr;
    // Hidden group at the top level.
    QGroupBox* groupBox_2 = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPushButton* pushButton_3 = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;

    void setupUi(QWidget* page);
};

} // namespace Ui

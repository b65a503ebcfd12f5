#pragma once
// The widget tree of the subwoofer output page. The page shows only its top-left
// 305 x 350 pixels: the output gain, the direct and music mixes, the phase and the lock
// covers. The compressor, delay, sing/dance volume and mode and effect volume sections
// lie outside that area; they are built and keep their values on the page.

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QWidget;
class CompressorCur;
class QDoubleSpinBoxCliced;
class QSpinBoxCliced;
class CCOMP_ATTACKSpinBox;
class CCOMP_RELEASESpinBox;

namespace Ui
{

class FormSubParams
{
public:
    void setupUi(QWidget* page);

    // Visible rows.
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_6 = nullptr;
    QSlider* sldr_outputgain = nullptr;
    QDoubleSpinBoxCliced* spinBox_outputgain = nullptr;
    QLabel* label_7 = nullptr;
    QSlider* sldr_directgain = nullptr;
    QDoubleSpinBoxCliced* spinBox_direct_gain = nullptr;
    QLabel* label_9 = nullptr;
    QSlider* sldr_musicgain = nullptr;
    QDoubleSpinBoxCliced* spinBox_music_gain = nullptr;
    QLabel* groupBox_phase = nullptr;
    QGroupBox* groupBox_sub_phase12 = nullptr;
    QRadioButton* btn_phase_0 = nullptr;
    QRadioButton* btn_phase_180 = nullptr;

    // Compressor.
    QGroupBox* groupBox_comp = nullptr;
    CompressorCur* Compwidget = nullptr;
    QLabel* cthr = nullptr;
    QSlider* slider_comp_threshold = nullptr;
    QDoubleSpinBoxCliced* spinbox_comp_threshold = nullptr;
    QLabel* crat = nullptr;
    QSlider* slider_comp_ratio = nullptr;
    QComboBox* spinbox_comp_ratio = nullptr;
    QRadioButton* btn_comp_on = nullptr;
    QRadioButton* btn_comp_off = nullptr;
    QLabel* curveLabels[9] = {};
    // Left-overs inside the compressor group, placed outside its area.
    QWidget* widget_comp_old = nullptr;
    QSlider* slider_comp_threshold_old = nullptr;
    QSpinBoxCliced* spinbox_comp_threshold_old = nullptr;
    QSlider* slider_comp_ratio_old = nullptr;
    QSpinBoxCliced* spinbox_comp_ratio_old = nullptr;

    // Delay.
    QLabel* label_delay = nullptr;
    QSlider* sldr_delay = nullptr;
    QDoubleSpinBoxCliced* spinBox_delay = nullptr;

    // Sing and dance volumes and the operation mode.
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_12 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_sing = nullptr;
    QLabel* label_13 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_dance = nullptr;
    QLabel* label_14 = nullptr;
    QComboBox* comboBox_sub_mode = nullptr;
    QPushButton* pushButton_sing = nullptr;
    QPushButton* pushButton_dance = nullptr;

    // Effect volume and title.
    QLabel* label_11 = nullptr;
    QSlider* slider_EFF_LOVE = nullptr;
    QDoubleSpinBoxCliced* spinbox_EFF_LOVE = nullptr;
    QLabel* label_title = nullptr;

    // Attack, release and limiter left-overs, placed outside the page.
    QGroupBox* groupBox = nullptr;
    QLabel* catt = nullptr;
    QSlider* slider_comp_attack = nullptr;
    CCOMP_ATTACKSpinBox* spinbox_comp_attack = nullptr;
    QLabel* crel = nullptr;
    QSlider* slider_comp_release = nullptr;
    CCOMP_RELEASESpinBox* spinbox_comp_release = nullptr;
    QGroupBox* groupBox_limit = nullptr;
    QLabel* lthr = nullptr;
    QSlider* slider_limit_threshold = nullptr;
    QSpinBoxCliced* spinbox_limit_threshold = nullptr;
    QLabel* latt = nullptr;
    QSlider* slider_limit_attack = nullptr;
    QSpinBoxCliced* spinbox_limit_attack = nullptr;
    QLabel* lrel = nullptr;
    QSlider* slider_limit_release = nullptr;
    QSpinBoxCliced* spinbox_limit_release = nullptr;
    QLabel* lhol = nullptr;
    QSlider* slider_limit_hold = nullptr;
    QSpinBoxCliced* spinbox_limit_hold = nullptr;
    QRadioButton* btn_limit_on = nullptr;
    QRadioButton* btn_limit_off = nullptr;

    // Lock covers, above everything else.
    QWidget* THR_subvol = nullptr;
    QWidget* THR_param = nullptr;
    QWidget* THR_vol = nullptr;
};

} // namespace Ui

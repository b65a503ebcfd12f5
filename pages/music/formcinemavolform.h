#pragma once
// The widget tree of the main output page: five level rows (gain, direct sound, echo,
// reverb, music), the phase selector and the three lock covers, created last.

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QWidget;
class QDoubleSpinBoxCliced;

namespace Ui
{

class FormCinemaVol
{
public:
    void setupUi(QWidget* page);

    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_12 = nullptr;
    QSlider* sldr_output = nullptr;
    QDoubleSpinBoxCliced* spinBox_output = nullptr;
    QLabel* label_8 = nullptr;
    QSlider* sldr_direct = nullptr;
    QDoubleSpinBoxCliced* spinBox_direct = nullptr;
    QLabel* label_11 = nullptr;
    QSlider* sldr_effect = nullptr;
    QDoubleSpinBoxCliced* spinBox_effect = nullptr;
    QLabel* label_13 = nullptr;
    QSlider* sldr_effrev = nullptr;
    QDoubleSpinBoxCliced* spinBox_effrev = nullptr;
    QLabel* label_9 = nullptr;
    QSlider* sldr_music = nullptr;
    QDoubleSpinBoxCliced* spinBox_music = nullptr;
    QLabel* label = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QRadioButton* radio_mainphase_0 = nullptr;
    QRadioButton* radio_mainphase_180 = nullptr;
    // Lock covers: the whole page, the rows below the gain row, the gain row.
    QWidget* THR_param = nullptr;
    QWidget* THR_param_2 = nullptr;
    QWidget* THR_mainvol = nullptr;
};

} // namespace Ui

#pragma once
// The widget tree of the center output page: five level rows (gain, direct sound, echo,
// reverb, music), the phase selector, the delay row and the three lock covers, created
// last. The caption and the delay row lie outside the area the page is shown in.

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QWidget;
class QDoubleSpinBoxCliced;

namespace Ui
{

class FormCenterParams
{
public:
    void setupUi(QWidget* page);

    QLabel* label = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_6 = nullptr;
    QSlider* sldr_output = nullptr;
    QDoubleSpinBoxCliced* spinBox_output = nullptr;
    QLabel* label_7 = nullptr;
    QSlider* sldr_direct = nullptr;
    QDoubleSpinBoxCliced* spinBox_direct = nullptr;
    QLabel* label_8 = nullptr;
    QSlider* sldr_effect = nullptr;
    QDoubleSpinBoxCliced* spinBox_effect = nullptr;
    QLabel* label_11 = nullptr;
    QSlider* sldr_effrev = nullptr;
    QDoubleSpinBoxCliced* spinBox_effrev = nullptr;
    QLabel* label_9 = nullptr;
    QSlider* sldr_music = nullptr;
    QDoubleSpinBoxCliced* spinBox_music = nullptr;
    QLabel* label_2 = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QRadioButton* radio_cenphase0_on = nullptr;
    QRadioButton* radio_cenphase180_off = nullptr;
    QLabel* label_10 = nullptr;
    QSlider* sldr_music_delay = nullptr;
    QDoubleSpinBoxCliced* spinBox_music_delay = nullptr;
    // Lock covers: levels and phase, the rows below the gain row, the gain row.
    QWidget* THR_vol = nullptr;
    QWidget* THR_param = nullptr;
    QWidget* THR_centvol = nullptr;
};

} // namespace Ui

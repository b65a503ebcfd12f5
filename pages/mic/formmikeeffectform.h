#pragma once
// The widget tree of the echo and reverb page: the direct-sound group on top, the echo
// group and the reverb group below it (the page shows one of them), the lock cover over
// all three; outside the area the page container shows, the effect parameter tree with
// its value editors and the auxiliary effect controls. Fixed pixel positions, no
// layouts; every control carries its object name, by which the page's slots connect.

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class CMultSpinBox;
class QDoubleSpinBoxCliced;
class QSpinBoxCliced;

namespace Ui
{

class FormMikeEffect
{
public:
    // Direct-sound group.
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QSlider* sld_direct_gain = nullptr;
    QSpinBoxCliced* spinBox_direct_gain = nullptr;
    QLabel* groupBox_phase = nullptr;
    QGroupBox* groupBox_sub_phase12 = nullptr;
    QRadioButton* btn_direct_phase_180 = nullptr;
    QRadioButton* btn_direct_phase_0 = nullptr;

    // Echo group.
    QWidget* echowidget = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_10 = nullptr;
    QSlider* sldr_echo_vol = nullptr;
    QDoubleSpinBoxCliced* spinBox_echo_vol = nullptr;
    QLabel* groupBox_phase_2 = nullptr;
    QGroupBox* groupBox_sub_phase12_4 = nullptr;
    QRadioButton* btn_echo_phase_180 = nullptr;
    QRadioButton* btn_echo_phase_0 = nullptr;
    QLabel* groupBox_phase_5 = nullptr;
    QComboBox* comboBox_echo_type = nullptr;
    QLabel* label_9 = nullptr;
    QComboBox* comboBox_echo_to_rev = nullptr;
    QLabel* label_15 = nullptr; // echo 1 heading
    QLabel* label_14 = nullptr; // echo 2 heading
    QLabel* label_2 = nullptr;
    QSlider* sld_echo_delay = nullptr;
    QSpinBoxCliced* spinBox_echo_delay = nullptr;
    QLabel* label_8 = nullptr;
    QSlider* sldr_echo_depth = nullptr;
    QSpinBoxCliced* spinBox_echo_depth = nullptr;
    QLabel* label_5 = nullptr;
    QSlider* sldr_echo_predelay = nullptr;
    QSpinBoxCliced* spinBox_echo_predelay = nullptr;
    QLabel* label_4 = nullptr;
    QSlider* sld_echo_delay_2 = nullptr;
    QSpinBoxCliced* spinBox_echo_delay_2 = nullptr;
    QLabel* label_13 = nullptr;
    QSlider* sldr_echo_depth_2 = nullptr;
    QSpinBoxCliced* spinBox_echo_depth_2 = nullptr;
    QLabel* label_7 = nullptr;
    QSlider* sldr_echo2_predelay = nullptr;
    QSpinBoxCliced* spinBox_echo2_predelay = nullptr;

    // Reverb group.
    QWidget* revwidget = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_11 = nullptr;
    QSlider* sldr_rev_vol = nullptr;
    QDoubleSpinBoxCliced* spinBox_rev_vol = nullptr;
    QLabel* groupBox_phase_3 = nullptr;
    QGroupBox* groupBox_sub_phase12_5 = nullptr;
    QRadioButton* btn_rev_phase_180 = nullptr;
    QRadioButton* btn_rev_phase_0 = nullptr;
    QLabel* groupBox_phase_4 = nullptr;
    QComboBox* comboBox_rev_type = nullptr;
    QLabel* label_3 = nullptr;
    QSlider* sldr_rev_predelay = nullptr;
    QSpinBoxCliced* spinBox_rev_predelay = nullptr;
    QLabel* label_6 = nullptr;
    QSlider* sldr_rev_delay = nullptr;
    QDoubleSpinBoxCliced* SpinBox_rev_delay = nullptr;

    // Effect parameter tree (outside the shown area).
    QGroupBox* groupBox_effect = nullptr;
    QTreeWidget* treeWidget = nullptr;
    CMultSpinBox* spinbox_dis = nullptr;
    QSlider* slider_param = nullptr;
    QComboBox* spinbox_dis_com = nullptr;
    QPushButton* btn_test = nullptr;

    // Auxiliary effect controls (outside the shown area).
    QGroupBox* groupBox_Effec = nullptr;
    QLabel* label_effect = nullptr;
    QComboBox* comboBox = nullptr;
    QSlider* horizontalSlider = nullptr;
    QLabel* label_echoreverbdepth = nullptr;
    QSlider* Slider_echoreverbdepth = nullptr;
    QSpinBoxCliced* spinBox_echoreverbdepth = nullptr;
    QGroupBox* groupBox_feedback = nullptr;
    QCheckBox* checkBox_FBC_SW = nullptr;
    QLabel* label_grade = nullptr;
    QComboBox* comboBox_FBC_PREC = nullptr;
    QRadioButton* radioButton = nullptr;
    QRadioButton* radioButton_2 = nullptr;
    QRadioButton* radioButton_3 = nullptr;
    QLabel* groupBox_phase_6 = nullptr;
    QComboBox* comboBox_Direct_marcodelay = nullptr;
    QLabel* label_12 = nullptr;
    QComboBox* comboBox_4 = nullptr;
    QScrollArea* scrollAreaAA = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QWidget* widget_2 = nullptr;
    QWidget* THR_ECHO2 = nullptr;

    // The lock cover over the three groups, above every other control.
    QWidget* THR_param = nullptr;

    // Builds every widget as a child of page, applies the texts and connects the
    // page's slots by the controls' names.
    void setupUi(QWidget* page);
    // Applies the texts; refills every combo list, so each combo shows its first item.
    void retranslateUi(QWidget* page);
};

} // namespace Ui

// The effect tree's three group rows and their id step: group g has the id
// EFFECT_TREE_GROUP_STEP x g, its child j the id EFFECT_TREE_GROUP_STEP x g + j + 1.
constexpr int EFFECT_TREE_GROUPS = 3;
constexpr int EFFECT_TREE_GROUP_STEP = 40;
// The item data role that carries a tree row's id.
constexpr int EFFECT_TREE_ID_ROLE = 0x0100; // Qt::UserRole

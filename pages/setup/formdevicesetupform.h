/*
 * Holds a raw pointer to each control of the device setup page, null until setupUi assigns it; the
 * class itself deletes none of them. setupUi builds the widgets under the page and ends by calling
 * retranslateUi. retranslateUi dereferences these members, so it may only run after setupUi. Page
 * code reaches the controls through these members, and their object names, set in setupUi, are
 * what automatic slot connection matches.
 */
#pragma once
// The widget tree of the device setup page. The visible part, devicesetupwidget, holds
// the group boxes of the microphone, music, centre, effect, subwoofer, main output and
// surround settings, the power-on effect and the program-recall volume choice; the
// holder `widget` lies far below the page and keeps the controls the page never shows
// (automatic gain control, initial volumes, subwoofer sing/dance volumes). Fixed pixel
// positions, no layouts; the repeated families are built from tables.

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;
class COKGainSpinBox;
class QDoubleSpinBoxCliced;
class QSpinBoxCliced;

namespace Ui
{

// No base class, constructor or destructor: a copy duplicates only the pointers, and both copies
// then name the same widgets.
class FormDeviceSetup
{
public:
    // The visible part.
    QWidget* devicesetupwidget = nullptr;
    QPushButton* btnsave = nullptr;
    QGroupBox* groupBox_4 = nullptr; // music
    QLabel* label_18 = nullptr;
    QDoubleSpinBoxCliced* spinbox_music_max = nullptr;
    QLabel* label_17 = nullptr;
    QDoubleSpinBoxCliced* spinbox_music_peq_gain = nullptr;
    QLabel* label_24 = nullptr;
    QComboBox* comboBox_music_line_input_select = nullptr;
    QLabel* label_30 = nullptr;
    QComboBox* comboBox_music_spdif = nullptr;
    QLabel* label_22 = nullptr;
    // Code box 0..60, starting at 60.
    COKGainSpinBox* spinbox_music_check_threshold = nullptr;
    QLabel* label_23 = nullptr;
    // A plain QSpinBox, unlike the microphone's QSpinBoxCliced check-time box.
    QSpinBox* spinbox_music_check_time = nullptr;
    QLabel* label_43 = nullptr;
    // At most two items, with one row visible in the drop-down list.
    QComboBox* comboBox_ptif = nullptr;
    QLabel* label_46 = nullptr;
    QComboBox* comboBox_ptif_2 = nullptr;
    QLabel* label_45 = nullptr;
    COKGainSpinBox* spinbox_music_EQ_check_threshold = nullptr;
    QLabel* label_47 = nullptr;
    QSpinBox* spinbox_music_EQ_check_time = nullptr;
    QLabel* label_49 = nullptr;
    QComboBox* comboBox_dbb_bassswitch = nullptr;
    QLabel* label_25 = nullptr;
    QComboBox* comboBox_music_start = nullptr;
    // Covers y 0..330 of groupBox_4 and is raised above every other child of that group.
    QWidget* THR_music = nullptr;
    QCheckBox* checkBox_auto_lock = nullptr;
    QLabel* label_5 = nullptr;
    QPushButton* btnclose = nullptr;
    QGroupBox* groupBox_2 = nullptr; // subwoofer
    QLabel* label_20 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_max = nullptr;
    QLabel* label_41 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_peq_gain = nullptr;
    QWidget* THR_sub = nullptr;
    QGroupBox* groupBox_mike = nullptr;
    QLabel* label = nullptr;
    QDoubleSpinBoxCliced* spinbox_mike_max = nullptr;
    QLabel* label_28 = nullptr;
    QDoubleSpinBoxCliced* spinbox_mike_peq_gain = nullptr;
    QLabel* label_44 = nullptr;
    QLabel* label_26 = nullptr;
    COKGainSpinBox* spinbox_mike_check_threshold = nullptr;
    QLabel* label_27 = nullptr;
    // retranslateUi casts this to QSpinBox so that it can share a list with the two music
    // check-time boxes.
    QSpinBoxCliced* spinbox_mike_check_time = nullptr;
    QPushButton* btnopen = nullptr;
    QGroupBox* groupBox_8 = nullptr; // centre
    QLabel* label_31 = nullptr;
    QDoubleSpinBoxCliced* spinbox_cent_max = nullptr;
    QLabel* label_40 = nullptr;
    QDoubleSpinBoxCliced* spinbox_cent_peq_gain = nullptr;
    QWidget* THR_center = nullptr;
    QGroupBox* groupBox_3 = nullptr; // power-on effect
    QLabel* label_12 = nullptr;
    QComboBox* comboBox_init_effect = nullptr;
    QPushButton* reloadprog = nullptr;
    QPushButton* saveprog = nullptr;
    QGroupBox* groupBox_5 = nullptr; // effect
    QLabel* label_3 = nullptr;
    QDoubleSpinBoxCliced* spinbox_effect_max = nullptr;
    QLabel* label_42 = nullptr;
    QDoubleSpinBoxCliced* spinbox_eff_peq_gain = nullptr;
    QWidget* THR_eff = nullptr;
    QGroupBox* groupBox_6 = nullptr; // surround
    QLabel* label_36 = nullptr;
    // Along with SpinBox_main_max, keeps the default alignment rather than right alignment.
    QDoubleSpinBoxCliced* SpinBox_surr_max = nullptr;
    QLabel* label_39 = nullptr;
    QDoubleSpinBoxCliced* spinbox_surr_peq_gain = nullptr;
    QWidget* THR_sur = nullptr;
    QGroupBox* groupBox_7 = nullptr; // main output
    QLabel* label_37 = nullptr;
    QDoubleSpinBoxCliced* SpinBox_main_max = nullptr;
    QLabel* label_38 = nullptr;
    QDoubleSpinBoxCliced* spinbox_main_peq_gain = nullptr;
    QWidget* THR_main = nullptr;
    // A child of devicesetupwidget spanning groupBox_mike and groupBox_3 (y 30 to 266).
    QWidget* THR_mike = nullptr;
    QGroupBox* groupBox_10 = nullptr; // other settings
    QLabel* label_48 = nullptr;
    // Two items, placed inside groupBox_10.
    QComboBox* comboBox = nullptr;
    // Same rectangle as groupBox_10, stacked above it.
    QWidget* THR_More_1 = nullptr;

    // The holder of the controls that are never visible.
    QWidget* widget = nullptr;
    QLabel* label_9 = nullptr;
    QGroupBox* groupBox_9 = nullptr;
    QLabel* label_33 = nullptr;
    // A code box (0..60, starting at 60), unlike the visible surround maximum SpinBox_surr_max.
    COKGainSpinBox* spinbox_surround_max = nullptr;
    QPushButton* btnread = nullptr;
    QGroupBox* groupBox_mike_2 = nullptr; // automatic gain control
    QCheckBox* checkBox_AGC_ONOFF = nullptr;
    QLabel* label_6 = nullptr;
    QSpinBoxCliced* spinbox_AGC_Attack_gain = nullptr;
    QLabel* label_10 = nullptr;
    QSpinBoxCliced* spinbox_AGC_decay_gain = nullptr;
    // Range 2..9, starting at 2, like the slider on the same row; it reports each keystroke.
    QSpinBoxCliced* spinbox_AGC_attack_time = nullptr;
    QSpinBoxCliced* spinbox_AGC_decay_time = nullptr;
    QLabel* label_13 = nullptr;
    QSpinBoxCliced* spinbox_AGC_bigsig_thre = nullptr;
    QLabel* label_14 = nullptr;
    QSpinBoxCliced* spinbox_AGC_lowsig_thre = nullptr;
    QLabel* label_15 = nullptr;
    QSpinBoxCliced* spinbox_AGC_nosig_thre = nullptr;
    // Horizontal, range 2..9, starting at 2, with wheel focus.
    QSlider* slider_agc_att = nullptr;
    QSlider* slider_agc_decay = nullptr;
    QLabel* label_29 = nullptr;
    QComboBox* comboBox_att = nullptr;
    // Receives no items from retranslateUi.
    QComboBox* comboBox1 = nullptr;
    QLabel* label_35 = nullptr;
    // Placed on the y 0 row, beside spinbox_sub_sing rather than spinbox_sub_dance.
    QLabel* label_7 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_dance = nullptr;
    QLabel* label_11 = nullptr;
    // The six initial-volume code boxes, each with its caption, 26 pixels apart.
    QGroupBox* groupBox = nullptr; // initial volumes
    COKGainSpinBox* spinbox_music_init = nullptr;
    QLabel* label_19 = nullptr;
    COKGainSpinBox* spinbox_mike_init = nullptr;
    QLabel* label_2 = nullptr;
    COKGainSpinBox* spinbox_cent_init = nullptr;
    QLabel* label_32 = nullptr;
    COKGainSpinBox* spinbox_surround_init = nullptr;
    QLabel* label_34 = nullptr;
    COKGainSpinBox* spinbox_sub_init = nullptr;
    QLabel* label_21 = nullptr;
    COKGainSpinBox* spinbox_effect_init = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_16 = nullptr;
    // Placed on the y 26 row, beside spinbox_sub_dance.
    QLabel* label_8 = nullptr;
    QDoubleSpinBoxCliced* spinbox_sub_sing = nullptr;
    QComboBox* comboBox_sub_vol_by_music = nullptr;
    QComboBox* comboBox_program_select = nullptr;
    QComboBox* comboBox_sub_mode = nullptr;

    // Creates every widget under page and then calls retranslateUi.
    void setupUi(QWidget* page);
    // Requires setupUi to have run; refills every combo, which moves each one back to its first
    // item.
    void retranslateUi(QWidget* page);
};

} // namespace Ui

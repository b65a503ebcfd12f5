#pragma once
// The widget tree of the system setup page: the RS-232 code tab, the infrared key-code tab
// with its step parameters, the lock tab, and the controls kept below the page's visible
// height. Fixed pixel positions, no layouts. The 156 code boxes and their captions come
// from one table (object name, table and byte, caption, place); every widget carries its
// object name, by which the page's slots are bound.

#include "devicetables.h"

#include <QString>

class CHEXSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace Ui
{

class FormSystemSetup
{
public:
    static constexpr int CODE_BOX_COUNT = 156;
    static constexpr int KEY_BOX_COUNT = REMOTE_KEY_MAP_SIZE - 1; // byte 69 has no box
    static constexpr int SPARE_BOX_COUNT = 16;

    // The code boxes by the table byte they show: keyBox[i] for key byte i (0..68),
    // rs232Box[i] for RS-232 byte i (0..69). spareBox holds the 16 boxes of widget_2 that
    // no table feeds, in table order.
    CHEXSpinBox* keyBox[KEY_BOX_COUNT] = {};
    CHEXSpinBox* rs232Box[RS232_TABLE_SIZE] = {};
    CHEXSpinBox* spareBox[SPARE_BOX_COUNT] = {};
    CHEXSpinBox* spinbox_IR1 = nullptr; // = keyBox[0]
    CHEXSpinBox* spinbox_des_user = nullptr;
    CHEXSpinBox* spinbox_power = nullptr;
    CHEXSpinBox* spinbox_power_2 = nullptr;

    // Frame.
    QWidget* systemsetupwidget = nullptr;
    QTabWidget* setuptabWidget = nullptr;
    QPushButton* btnclose = nullptr;

    // Tab 0: RS-232 codes.
    QWidget* tab_2 = nullptr;
    QLabel* label_32 = nullptr;
    QLabel* label_33 = nullptr;
    QLabel* label_105 = nullptr;
    QLabel* label_107 = nullptr;
    QLabel* label_229 = nullptr;
    QLabel* label_232 = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QLabel* label_193 = nullptr;
    QLabel* label_233 = nullptr;
    QLabel* label_230 = nullptr;
    QLabel* label_106 = nullptr;
    QPushButton* btn_open_rs232 = nullptr;
    QPushButton* btn_save_rs232 = nullptr;
    QPushButton* btn_down_rs232 = nullptr;
    QLineEdit* comm_edit = nullptr;
    QLabel* label_231 = nullptr;
    QPushButton* btn_read_rs232 = nullptr;
    QWidget* widget = nullptr;

    // Tab 1: infrared key codes and step parameters.
    QWidget* tab = nullptr;
    QLabel* label = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QLabel* label_193a = nullptr;
    QGroupBox* groupBox_6 = nullptr;
    QCheckBox* checkBox_13 = nullptr;
    QLabel* label_6 = nullptr;
    QDoubleSpinBox* doubleSpinBox_Mike = nullptr;
    QLabel* label_7 = nullptr;
    QDoubleSpinBox* doubleSpinBox_Music = nullptr;
    QLabel* label_8 = nullptr;
    QDoubleSpinBox* doubleSpinBox_Effic = nullptr;
    QLabel* label_9 = nullptr;
    QSpinBox* spinBox_Pitch = nullptr;
    QPushButton* btn_fileopen = nullptr;
    QPushButton* btn_filesave = nullptr;
    QPushButton* btn_down = nullptr;
    QPushButton* btn_read = nullptr;

    // Tab 2: parameter locks.
    QWidget* tab_3 = nullptr;
    QWidget* lockwidget = nullptr;
    QCheckBox* checkBox_flagg = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* btn_lock = nullptr;
    QPushButton* btn_unlock = nullptr;
    QWidget* widget_lock = nullptr;
    QWidget* widget_Unlock = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QCheckBox* checkBox_SelectAll = nullptr;
    QGroupBox* groupBox_7 = nullptr;
    QCheckBox* checkBox_micvol = nullptr;
    QCheckBox* checkBox_micvol_A = nullptr;
    QCheckBox* checkBox_micvol_B = nullptr;
    QCheckBox* checkBox_4 = nullptr;
    QCheckBox* checkBox_2 = nullptr;
    QGroupBox* groupBox_8 = nullptr;
    QCheckBox* checkBox_musicvol = nullptr;
    QCheckBox* checkBox_12 = nullptr;
    QCheckBox* checkBox_11 = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QCheckBox* checkBox_effvol = nullptr;
    QCheckBox* checkBox_3 = nullptr;
    QGroupBox* groupBox_10 = nullptr;
    QCheckBox* checkBox_mainvol = nullptr;
    QCheckBox* checkBox_7 = nullptr;
    QCheckBox* checkBox_centvol = nullptr;
    QCheckBox* checkBox_17 = nullptr;
    QCheckBox* checkBox_subvol = nullptr;
    QCheckBox* checkBox_15 = nullptr;
    QCheckBox* checkBox_survol = nullptr;
    QCheckBox* checkBox_8 = nullptr;
    QGroupBox* groupBox_9 = nullptr;
    QCheckBox* checkBox_5 = nullptr;
    QCheckBox* checkBox_Config = nullptr;
    QCheckBox* checkBox_9 = nullptr;
    QLabel* label_Lock = nullptr;
    QPushButton* btnclose_2 = nullptr;

    // Below the page's visible height.
    QLabel* label_195a = nullptr;
    QLabel* label_195 = nullptr;
    QCheckBox* checkBox = nullptr;
    QCheckBox* checkBox_10 = nullptr;
    QCheckBox* checkBox_14 = nullptr;
    QCheckBox* checkBox_16 = nullptr;
    QCheckBox* checkBox_6 = nullptr;
    QRadioButton* radioButton = nullptr;
    QRadioButton* radioButton_2 = nullptr;
    QRadioButton* radioButton_3 = nullptr;
    QWidget* widget_2 = nullptr;
    QLabel* label_228 = nullptr;
    QLabel* label_228a = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
    // Stands the select-all box on the lock items' title line between the full-width
    // brackets, in the font the title is drawn with (the style sheet's, once polished):
    // the blanks between the brackets widen until the box fits, so it covers neither
    // bracket. The page calls it when it is shown.
    void fitSelectAllIntoTitle();

    // The style sheet of label_Lock: white 72-point text over the cover picture, in the
    // form's font family where the system has it, else in a generic one.
    static QString lockLabelStyle();
};

} // namespace Ui

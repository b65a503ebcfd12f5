#pragma once
// The form of the system setup page: the designer form FormSystemSetup (frame, tabs,
// captions of the frame bytes, buttons, step parameters, the lock tab and the controls
// kept below the page's visible height) and the code boxes. Apart from the user code box
// and its complement, the code boxes and their captions are laid out after setupUi from
// one table (object name, table and byte, caption, place): three grids of identical
// boxes that the table keeps readable and ties to the bytes they show.

#include "devicetables.h"
#include "ui_FormSystemSetup.h"

#include <QString>

class CHEXSpinBox;
class QLabel;
class QWidget;

class SystemSetupForm : public Ui::FormSystemSetup
{
public:
    static constexpr int CODE_BOX_COUNT = 156;
    static constexpr int KEY_BOX_COUNT = REMOTE_KEY_MAP_SIZE - 1; // byte 69 has no box
    static constexpr int SPARE_BOX_COUNT = 16;

    // The code boxes by the table byte they show: keyBox[i] for key byte i (0..68, keyBox[0]
    // is spinbox_IR1), rs232Box[i] for RS-232 byte i (0..69). spareBox holds the 16 boxes of
    // widget_2 that no table feeds, in table order.
    CHEXSpinBox* keyBox[KEY_BOX_COUNT] = {};
    CHEXSpinBox* rs232Box[RS232_TABLE_SIZE] = {};
    CHEXSpinBox* spareBox[SPARE_BOX_COUNT] = {};
    CHEXSpinBox* spinbox_power = nullptr;
    CHEXSpinBox* spinbox_power_2 = nullptr;
    QLabel* label_228 = nullptr;
    QLabel* label_228a = nullptr;

    // The designer form, then the code boxes with their captions; the check boxes that sit on
    // group titles are placed by the title font, and label_33 and label_Lock take font
    // families the system has.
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

private:
    void buildCodeBoxes(QWidget* page);
    void keepKeyboardOrder(QWidget* page);
    // The texts that the designer file cannot hold: the code boxes' captions, and label_33 in a
    // font family the system has.
    void retranslateCaptions(QWidget* page);
};

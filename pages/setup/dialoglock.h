#pragma once
// The "Lock/Unlock" dialog of the program's own user interface lock.

#include "devicepage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Lock types kept by the device model (IDEVICE::setUiLockType / getUiLockType).
constexpr int LOCK_TYPE_NONE = 0;
constexpr int LOCK_TYPE_CHANGES_ONLY = 1;
constexpr int LOCK_TYPE_CHANGES_AND_VIEW = 2;
constexpr int LOCK_TYPE_CHANGES_AND_MUTES = 3;
constexpr int LOCK_TYPE_EVERYTHING = 4;

// Built from ":/forms/DialogLock.ui". Callers run it with exec(); its destructor leaves
// the observer list.
class CDialogLock : public CDeviceDialog
{
    Q_OBJECT
public:
    explicit CDialogLock(QWidget* parent = nullptr);

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* gbxLockType = nullptr;
    QRadioButton* rBtnChangesOnly = nullptr;
    QRadioButton* rBtnChangesAndView = nullptr;
    QRadioButton* rBtnChangesAndMutes = nullptr;
    QRadioButton* rBtnEverthing = nullptr;
    QLabel* lblPasswd1 = nullptr;
    QLabel* lblPasswd2 = nullptr;
    QLineEdit* edtPasswd1 = nullptr;
    QLineEdit* edtPasswd2 = nullptr;
    // The chosen lock type.
    int lockType = LOCK_TYPE_CHANGES_ONLY;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onLockTypeChanged();
    void onBtnOkClicked();
};

#include "dialoglock.h"

#include "lockrecord.h"
#include "runtimeform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDialogLock::CDialogLock(QWidget* parent) : CDeviceDialog(parent)
{
    QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogLock.ui"), this);
    auto* layout = new QVBoxLayout(this);
    if (form)
        layout->addWidget(form);
    setWindowTitle(tr("Lock/Unlock"));

    btnOk = formChild<QPushButton>(form, "btnOk", this);
    btnCancel = formChild<QPushButton>(form, "btnCancel", this);
    gbxLockType = formChild<QGroupBox>(form, "gbxLockType", this);
    rBtnChangesOnly = formChild<QRadioButton>(form, "rBtnChangesOnly", this);
    rBtnChangesAndView = formChild<QRadioButton>(form, "rBtnChangesAndView", this);
    rBtnChangesAndMutes = formChild<QRadioButton>(form, "rBtnChangesAndMutes", this);
    rBtnEverthing = formChild<QRadioButton>(form, "rBtnEverthing", this);
    lblPasswd1 = formChild<QLabel>(form, "lblPasswd1", this);
    lblPasswd2 = formChild<QLabel>(form, "lblPasswd2", this);
    edtPasswd1 = formChild<QLineEdit>(form, "edtPasswd1", this);
    edtPasswd2 = formChild<QLineEdit>(form, "edtPasswd2", this);

    connect(btnOk, &QPushButton::clicked, this, &CDialogLock::onBtnOkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* radio : {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing})
        connect(radio, &QRadioButton::clicked, this, &CDialogLock::onLockTypeChanged);
    // Fills the controls once from the device's current lock type.
    onRefresh(0, 0, 0);
}

void CDialogLock::onRefresh(int, int, int)
{
    IDEVICE* device = topDevice();
    // With no device the controls show the LOCK_TYPE_NONE state.
    const int type = device ? device->getUiLockType() : LOCK_TYPE_NONE;
    // The type group is enabled only at LOCK_TYPE_NONE or below; the second password row shows
    // only below LOCK_TYPE_CHANGES_ONLY.
    gbxLockType->setEnabled(type <= LOCK_TYPE_NONE);
    lblPasswd2->setVisible(type < LOCK_TYPE_CHANGES_ONLY);
    edtPasswd2->setVisible(type < LOCK_TYPE_CHANGES_ONLY);
    // The buttons are exclusive: with no type set, the last one ticked stays ticked.
    QRadioButton* radios[] = {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing};
    for (int i = 0; i < 4; ++i)
        radios[i]->setChecked(type == LOCK_TYPE_CHANGES_ONLY + i);
}

void CDialogLock::onLockTypeChanged()
{
    const QRadioButton* radios[] = {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked()) {
            // The first ticked button in order gives the type; with none ticked, lockType keeps
            // its value.
            lockType = LOCK_TYPE_CHANGES_ONLY + i;
            return;
        }
    }
}

void CDialogLock::onBtnOkClicked()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // Both branches send these bytes of the first entry as the password.
    const LockPassword first = lockPasswordBytes(edtPasswd1->text());
    if (device->getUiLockType() > LOCK_TYPE_NONE) {
        // Locked: ask the model to lift the lock; it decides.
        device->setUiLockType(LOCK_TYPE_NONE, first.data());
        accept();
        return;
    }
    if (first != lockPasswordBytes(edtPasswd2->text()))
        return; // the entries differ: the dialog stays open with them
    // lockType changes only when a radio button is clicked; the ticks set by onRefresh do not
    // change it.
    device->setUiLockType(lockType, first.data());
    accept();
}

#include "dialoglock.h"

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
}

void CDialogLock::onLockTypeChanged()
{
    const QRadioButton* radios[] = {rBtnChangesOnly, rBtnChangesAndView, rBtnChangesAndMutes, rBtnEverthing};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked()) {
            lockType = LOCK_TYPE_CHANGES_ONLY + i;
            return;
        }
    }
}

void CDialogLock::onBtnOkClicked()
{
    // Setting and lifting the lock with its password comes with the lock pages.
}

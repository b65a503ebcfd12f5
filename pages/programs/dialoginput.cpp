/*
 * Asks for a program name in a fixed-size dialog loaded from a runtime form. OK accepts, Cancel
 * rejects, and progName reads the edited text afterwards.
 */
#include "dialoginput.h"

#include "runtimeform.h"

#include <QLineEdit>
#include <QPushButton>

CDialogInput::CDialogInput(QWidget* parent) : QDialog(parent, Qt::Dialog)
{
    QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogInput.ui"), this);
    btnOk = formChild<QPushButton>(form, "btnOk", this);
    btnCancel = formChild<QPushButton>(form, "btnCancel", this);
    edtProgName = formChild<QLineEdit>(form, "edtProgName", this);
    if (!form)
        edtProgName->setMaxLength(16);

    // The form sits at the top left corner without a layout: give the dialog its size.
    const QSize size = form ? form->geometry().size() : QSize(236, 99);
    // Setting the minimum and maximum to the same size pins it, so the dialog cannot be resized.
    // Without a form it falls back to 236 by 99.
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtProgName, &QLineEdit::textEdited, this, &CDialogInput::onProgNameEdited);
}

QString CDialogInput::progName() const
{
    return edtProgName->text();
}

void CDialogInput::onProgNameEdited(const QString& text)
{
    Q_UNUSED(text);
}

/*
 * Copies one of six outputs onto another through the device's copyChannel. The constructor finds
 * the twelve radios of the runtime form by name. The two click slots record the chosen source and
 * target as zero-based indexes, and updateRadios hides each side's choice on the other side so the
 * two indexes stay different. OK sends the copy only when both are set.
 */
#include "dialogchcopy.h"

#include "runtimeform.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDialogChCopy::CDialogChCopy(QWidget* parent) : CDeviceDialog(parent, Qt::Dialog)
{
    QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogChCopy.ui"), this);
    for (int n = 1; n <= OUTPUTS; ++n) {
        // Form names are 1-based, so rBtnSrcOut1 goes into sourceRadios[0].
        sourceRadios[n - 1] =
            formChild<QRadioButton>(form, qPrintable(QStringLiteral("rBtnSrcOut%1").arg(n)), this);
        targetRadios[n - 1] =
            formChild<QRadioButton>(form, qPrintable(QStringLiteral("rBtnTagOut%1").arg(n)), this);
    }
    auto* layout = new QVBoxLayout(this);
    if (form)
        layout->addWidget(form);
    setWindowTitle(tr("Channel Copy"));

    btnOk = formChild<QPushButton>(form, "btnOk", this);
    btnCancel = formChild<QPushButton>(form, "btnCancel", this);
    connect(btnOk, &QPushButton::clicked, this, &CDialogChCopy::onChannelCopy);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < OUTPUTS; ++i) {
        connect(sourceRadios[i], &QRadioButton::clicked, this, &CDialogChCopy::onSourceIndexChanged);
        connect(targetRadios[i], &QRadioButton::clicked, this, &CDialogChCopy::onTargetIndexChanged);
    }
}

void CDialogChCopy::onSourceIndexChanged()
{
    for (int i = 0; i < OUTPUTS; ++i) {
        if (sourceRadios[i]->isChecked()) {
            sourceIndex = i;
            // A target equal to the new source drops back to -1, so OK does nothing until another
            // target is chosen.
            if (targetIndex == i)
                targetIndex = -1;
            break;
        }
    }
    updateRadios();
}

void CDialogChCopy::onTargetIndexChanged()
{
    for (int i = 0; i < OUTPUTS; ++i) {
        if (targetRadios[i]->isChecked()) {
            targetIndex = i;
            if (sourceIndex == i)
                sourceIndex = -1;
            break;
        }
    }
    updateRadios();
}

void CDialogChCopy::updateRadios()
{
    for (int i = 0; i < OUTPUTS; ++i) {
        // Example: with source 2 chosen, target radio 2 is hidden and every other target radio is
        // shown again.
        targetRadios[i]->setVisible(i != sourceIndex);
        sourceRadios[i]->setVisible(i != targetIndex);
    }
}

void CDialogChCopy::onChannelCopy()
{
    // With either side unset the dialog stays open and nothing is sent.
    if (sourceIndex < 0 || targetIndex < 0)
        return;
    if (IDEVICE* device = topDevice())
        device->copyChannel(sourceIndex, targetIndex);
    close();
}

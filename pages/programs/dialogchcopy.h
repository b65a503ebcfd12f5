#pragma once
// The "Channel Copy" dialog: one of six outputs as source, another as target.

#include "devicepage.h"

class QPushButton;
class QRadioButton;

// Built from ":/forms/DialogChCopy.ui". Callers run it with exec(); its destructor
// leaves the observer list.
class CDialogChCopy : public CDeviceDialog
{
    Q_OBJECT
public:
    explicit CDialogChCopy(QWidget* parent = nullptr);

    static constexpr int OUTPUTS = 6;

    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QRadioButton* sourceRadios[OUTPUTS] = {};
    QRadioButton* targetRadios[OUTPUTS] = {};
    // Zero-based output indexes; -1 while nothing is chosen on that side.
    int sourceIndex = -1;
    int targetIndex = -1;

public slots:
    void onSourceIndexChanged();
    void onTargetIndexChanged();
    void onChannelCopy();

private:
    // Hides the output chosen on one side from the other side.
    void updateRadios();
};

#pragma once
// A small page with a vertical slider and a gain spin box for an input gain. It hides
// itself when it is built and nothing shows it again; the device operations it calls
// have no effect (IDEVICE::setInputGain is empty, IDEVICE::getInputGain returns 0),
// so it keeps its controls and bookkeeping without touching the model or the device.

#include "devicepage.h"
#include "ui_WidgetInGain.h"

class CWidgetInGain : public CDevicePage
{
    Q_OBJECT
public:
    explicit CWidgetInGain(QWidget* parent = nullptr);

    Ui::WidgetInGain ui;

    int channel = 0;       // nothing changes it
    int pendingValue = 80; // the last edited gain code
    int pendingCount = 0;

public slots:
    void onGainChanged(int value);
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;
};

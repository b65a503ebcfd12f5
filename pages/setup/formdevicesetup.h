#pragma once
// The device setup page: volume limits, input levels, signal checks and the other
// system settings of the processor.

#include "devicepage.h"

namespace Ui
{
class FormDeviceSetup;
}

class FormDeviceSetup : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormDeviceSetup(QWidget* parent = nullptr);
    ~FormDeviceSetup() override;

    Ui::FormDeviceSetup* ui;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

private:
    // The tick: sends the pending settings.
    void sendPendingSettings();
    // Shows the model's setup index (the program-recall volume choice).
    void showSetupIndex();
};

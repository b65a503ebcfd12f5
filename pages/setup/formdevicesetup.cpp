#include "formdevicesetup.h"

#include "ui_FormDeviceSetup.h"

namespace
{
constexpr int REFRESH_DEVICE_INFO = 2;
constexpr int REFRESH_DISCONNECT = 3;
constexpr int REFRESH_SETUP_INDEX = 248;
} // namespace

FormDeviceSetup::FormDeviceSetup(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormDeviceSetup)
{
    ui->setupUi(this);
}

FormDeviceSetup::~FormDeviceSetup()
{
    delete ui;
}

void FormDeviceSetup::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO:
        // Ask for the current choice; show the previous answer until the new one arrives.
        device->requestSetupIndex();
        showSetupIndex();
        break;
    case REFRESH_SETUP_INDEX:
        showSetupIndex();
        break;
    case REFRESH_DISCONNECT:
    default:
        break;
    }
}

void FormDeviceSetup::onTimeOut()
{
    sendPendingSettings();
}

void FormDeviceSetup::sendPendingSettings()
{
    // The settings controls and their pending counters come with the rest of the form.
}

void FormDeviceSetup::showSetupIndex()
{
    if (IDEVICE* device = topDevice())
        ui->comboBox->setCurrentIndex(device->getSetupIndex());
}

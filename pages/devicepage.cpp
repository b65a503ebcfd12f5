#include "devicepage.h"

#include "top.h"

IDEVICE* topDevice()
{
    return g_top ? g_top->device : nullptr;
}

CDevicePage::CDevicePage(QWidget* parent) : QWidget(parent)
{
    connect(this, &CDevicePage::notifyRefresh, this, &CDevicePage::onRefresh);
    connect(this, &CDevicePage::notifyTimeOut, this, &CDevicePage::onTimeOut);
    if (IDEVICE* device = topDevice())
        device->addObserver(this);
}

CDevicePage::~CDevicePage()
{
    if (IDEVICE* device = topDevice())
        device->removeObserver(this);
}

void CDevicePage::onRefresh(int, int, int) {}

void CDevicePage::onTimeOut() {}

CDeviceDialog::CDeviceDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    connect(this, &CDeviceDialog::notifyRefresh, this, &CDeviceDialog::onRefresh);
    connect(this, &CDeviceDialog::notifyTimeOut, this, &CDeviceDialog::onTimeOut);
    if (IDEVICE* device = topDevice())
        device->addObserver(this);
}

CDeviceDialog::~CDeviceDialog()
{
    if (IDEVICE* device = topDevice())
        device->removeObserver(this);
}

void CDeviceDialog::onRefresh(int, int, int) {}

void CDeviceDialog::onTimeOut() {}

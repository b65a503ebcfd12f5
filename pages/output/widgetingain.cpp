/*
 * Slider and spin box both feed onGainChanged, which only stores the value and counts one edit.
 * Each tick writes a stored value that differs from the device's, reads the gain back and takes
 * one count down, so n edits take n ticks.
 */
#include "widgetingain.h"

#include "spinboxes.h"

#include <QSlider>

CWidgetInGain::CWidgetInGain(QWidget* parent) : CDevicePage(parent)
{
    ui.setupUi(this);
    connect(ui.sldrInGain, &QSlider::valueChanged, this, &CWidgetInGain::onGainChanged);
    connect(ui.spbxInGain, qOverload<int>(&QSpinBox::valueChanged), this, &CWidgetInGain::onGainChanged);
    ui.sldrInGain->setRange(0, 92);
    ui.spbxInGain->setRange(0, 92);
    ui.sldrInGain->setValue(80);
    ui.spbxInGain->setValue(80);
    hide();
}

void CWidgetInGain::onGainChanged(int value)
{
    pendingValue = value;
    ++pendingCount;
}

void CWidgetInGain::onRefresh(int, int, int)
{
    if (IDEVICE* dev = topDevice())
        setDisabled(dev->getViewFlagA() > 0 && dev->getViewFlagB() == 0);
}

void CWidgetInGain::onTimeOut()
{
    IDEVICE* dev = topDevice();
    if (!dev || pendingCount <= 0)
        return;
    if (pendingValue != dev->getInputGain(channel))
        dev->setInputGain(channel, pendingValue);
    // Reading the gain back makes later ticks compare against the device's value.
    pendingValue = dev->getInputGain(channel);
    --pendingCount;
}

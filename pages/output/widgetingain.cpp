#include "widgetingain.h"

#include "spinboxes.h"

#include <QSlider>

void Ui::WidgetInGain::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("WidgetInGain"));
    page->resize(80, 186);
    spbxInGain = new COutGainSpinBox(page);
    spbxInGain->setObjectName(QStringLiteral("spbxInGain"));
    spbxInGain->setGeometry(QRect(QPoint(0, 23), QPoint(50, 34)));
    spbxInGain->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sldrInGain = new QSlider(page);
    sldrInGain->setObjectName(QStringLiteral("sldrInGain"));
    sldrInGain->setGeometry(QRect(QPoint(10, 36), QPoint(33, 165)));
    sldrInGain->setOrientation(Qt::Vertical);
    retranslateUi(page);
}

void Ui::WidgetInGain::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    spbxInGain->setSuffix(QStringLiteral(" dB"));
}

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
    pendingValue = dev->getInputGain(channel);
    --pendingCount;
}

#include "devicepage.h"

#include "top.h"

#include <QShowEvent>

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

void CDevicePage::takeParentFonts(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        const QFont parent = w->parentWidget()->font();
        QFont own = w->font();
        if (!w->testAttribute(Qt::WA_SetFont))
            own.setResolveMask(0);
        QFont font = own.resolve(parent);
        font.setResolveMask(own.resolveMask() | parent.resolveMask());
        if (font.resolveMask() != 0)
            w->setFont(font);
    }
}

void CDevicePage::deferForm(QSize formSize)
{
    resize(formSize);
    formDeferred = true;
}

void CDevicePage::ensureForm()
{
    if (!formDeferred)
        return;
    formDeferred = false;
    // The form's set-up sizes the page as designed; the page keeps the place it was given.
    const QRect place = geometry();
    buildForm();
    setGeometry(place);
    // Widgets made inside a page that is already on screen wait for their own show; the
    // ones the form or the page hid on purpose stay hidden.
    if (isVisible())
        for (QObject* child : children())
            if (auto* w = qobject_cast<QWidget*>(child))
                if (!w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    w->show();
}

void CDevicePage::setVisible(bool visible)
{
    // Built before the page shows, so the form's widgets show with it.
    if (visible)
        ensureForm();
    QWidget::setVisible(visible);
}

void CDevicePage::showEvent(QShowEvent* event)
{
    // Shown with an ancestor rather than by its own show.
    ensureForm();
    QWidget::showEvent(event);
}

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

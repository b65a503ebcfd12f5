#include "devicepage.h"

#include "top.h"

#include <QShowEvent>
#include <QStyle>
#include <QWindow>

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

namespace
{
// Whether w or one of its ancestors below root has a style sheet of its own: such a widget
// never took its parent's font, not even in a form built before the window's style sheet.
bool underOwnStyleSheet(const QWidget* w, const QWidget* root)
{
    for (; w && w != root; w = w->parentWidget())
        if (!w->styleSheet().isEmpty())
            return true;
    return false;
}

// A widget made under a parent that the window's style sheet has already polished takes the
// application's font rather than its parent's, so a form built after the window was styled
// would lose the fonts its containers set. Gives every widget under root, parents first, the
// font it would have taken from its parent had the form been built before the style sheet:
// its own font attributes over its parent's. A widget with a style sheet of its own, and what
// lies under it, never took its parent's font and keep the application's.
void takeParentFonts(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || underOwnStyleSheet(w, root))
            continue;
        const QFont parent = w->parentWidget()->font();
        QFont own = w->font();
        if (!w->testAttribute(Qt::WA_SetFont))
            own.setResolveMask(0);
        if ((own.resolveMask() | parent.resolveMask()) == 0)
            continue;
        // Every attribute counts as set: the parent's font may carry attributes it inherited
        // itself (a size from further up), which an unset attribute would lose to the
        // application's font.
        QFont font = own.resolve(parent);
        font.setResolveMask(QFont::AllPropertiesResolved);
        w->setFont(font);
    }
}
} // namespace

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
    // Last, once the page has also given some controls style sheets of their own.
    if (style()->inherits("QStyleSheetStyle"))
        takeParentFonts(this);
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
    // Built before the page shows, so the form's widgets show with it; a page shown inside
    // a parent that is not on screen yet waits for the show of that parent (showEvent).
    if (visible && (isWindow() || !parentWidget() || parentWidget()->isVisible()))
        ensureForm();
    QWidget::setVisible(visible);
}

void CDevicePage::showEvent(QShowEvent* event)
{
    // Shown with an ancestor rather than by its own show. When that ancestor is a window
    // that has not drawn its first frame yet, the form waits for that frame: a page hidden
    // again before it (the start-up choice of the first page) is not built for nothing.
    if (!formBuilt()) {
        QWindow* handle = window()->windowHandle();
        if (handle && !handle->isExposed())
            handle->installEventFilter(this);
        else
            ensureForm();
    }
    QWidget::showEvent(event);
}

bool CDevicePage::eventFilter(QObject* watched, QEvent* event)
{
    // The window's first frame (or its hide before it): built first if still shown, so
    // the frame has the form.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        watched->removeEventFilter(this);
        if (isVisible())
            ensureForm();
    }
    return QWidget::eventFilter(watched, event);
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

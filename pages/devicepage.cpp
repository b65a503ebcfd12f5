#include "devicepage.h"

#include "top.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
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
// would lose the fonts its containers set. Gives every widget of made (parents first, all
// under root) the font it would have taken from its parent had the form been built before
// the style sheet: its own font attributes over its parent's. A widget with a style sheet of
// its own, and what lies under it, never took its parent's font and keep the application's.
void takeParentFonts(const QList<QWidget*>& made, const QWidget* root)
{
    for (QWidget* w : made) {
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

// A form built at start-up took the window's style sheet, set after the pages were built, as
// a style change of finished controls, while one built under the sheet had its controls look
// up their style rules while half-built (a double spin box as a plain abstract spin box) and
// keep parts laid out by those (a spin box's edit field): each new control is polished, which
// drops such rules, and takes the style change the start-up form took.
void restyle(const QList<QWidget*>& made)
{
    for (QWidget* w : made)
        w->ensurePolished();
    for (QWidget* w : made) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(w, &change);
    }
}

// The widgets under root, parents first, but for those under one of placed.
QList<QWidget*> widgetsOutside(const QWidget* root, const QList<QWidget*>& placed)
{
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        bool inPlaced = false;
        for (const QWidget* a = w; a && a != root && !inPlaced; a = a->parentWidget())
            inPlaced = placed.contains(a);
        if (!inPlaced)
            out << w;
    }
    return out;
}

QList<QWidget*> childWidgets(const QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            out << w;
    return out;
}
} // namespace

void CDevicePage::deferForm(QSize formSize)
{
    resize(formSize);
    deferredMinimum = minimumSize();
    deferredMaximum = maximumSize();
    formStage = FormState::Waiting;
}

void CDevicePage::ensureForm()
{
    if (formStage == FormState::Built)
        return;
    if (formStage == FormState::WaitingForFirstFrame)
        if (QWindow* handle = window()->windowHandle())
            handle->removeEventFilter(this);
    formStage = FormState::Built;
    // The form's set-up sizes the page as designed and sets its own size limits; the page
    // keeps the place and the limits its container gave it.
    const QRect place = geometry();
    const QSize minimum = minimumSize();
    const QSize maximum = maximumSize();
    const bool limitsGiven = minimum != deferredMinimum || maximum != deferredMaximum;
    const QList<QWidget*> placed = childWidgets(this);
    buildForm();
    const QList<QWidget*> made = widgetsOutside(this, placed);
    // Last, once the page has also given some controls style sheets of their own.
    if (style()->inherits("QStyleSheetStyle")) {
        restyle(made);
        takeParentFonts(made, this);
    }
    showKeptState();
    if (limitsGiven) {
        setMinimumSize(minimum);
        setMaximumSize(maximum);
    }
    setGeometry(place);
    for (QWidget* w : placed)
        w->raise();
    // Widgets made inside a page that is already on screen wait for their own show; the
    // ones the form or the page hid on purpose stay hidden.
    if (isVisible())
        for (QWidget* w : childWidgets(this))
            if (!placed.contains(w) && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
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
    if (formStage == FormState::Waiting) {
        QWindow* handle = window()->windowHandle();
        if (handle && !handle->isExposed()) {
            handle->installEventFilter(this);
            formStage = FormState::WaitingForFirstFrame;
        } else {
            ensureForm();
        }
    }
    QWidget::showEvent(event);
}

bool CDevicePage::eventFilter(QObject* watched, QEvent* event)
{
    // The window's first frame (or its hide before it): built first if still shown, so
    // the frame has the form; a page hidden again meanwhile waits for its next show.
    if (event->type() == QEvent::Expose && watched->isWindowType() &&
        formStage == FormState::WaitingForFirstFrame) {
        watched->removeEventFilter(this);
        formStage = FormState::Waiting;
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

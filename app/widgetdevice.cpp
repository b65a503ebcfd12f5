/*
 * Drives the device page container. The constructor builds every page through setupUi, then
 * registers the container as the last observer, wires the sing/dance signal to four parameter
 * pages, hides the backdrops and side pages, and installs the Control volume shortcuts.
 * notifyRefresh sends group toggles to toggleGroup and page ids to layoutForPage, which share the
 * group pages: choosing a page closes any open group. notifyTimeOut repaints the two connection
 * lamps only when the state changes. setInputEnabled installs or removes the one shared filter on
 * every descendant, and offline_click disconnects the device through the transport the protocol
 * reports.
 */
#include "widgetdevice.h"

#include "aux/auxdialog.h"
#include "devicesearcher.h"
#include "pageids.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"
#include "usbcom.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace
{
// Unlike the button bar's lookup, this one tolerates a null g_top.
IDEVICE* device()
{
    return g_top ? g_top->device : nullptr;
}

// Waits of the offline button.
constexpr unsigned OFFLINE_OPEN_WAIT_MS = 10;
constexpr unsigned OFFLINE_DISCONNECT_WAIT_MS = 350;

// notifyTimeOut swaps these style sheets onto the online button and its lamp.
const QString ONLINE_PICTURE = QStringLiteral("background:url(:/n4/N4/konline2.png);");
const QString OFFLINE_PICTURE = QStringLiteral("background:url(:/n4/N4/konline1.png);");
const QString ONLINE_LAMP = QStringLiteral("background:url(:/n4/N4/led02.png);");
const QString OFFLINE_LAMP = QStringLiteral("background:url(:/n4/N4/led01.png);");
} // namespace

bool QUserEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        // Returning true consumes the event. Key releases pass on, so the container still sees the
        // Control key come up while input is blocked.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

CWidgetDevice::CWidgetDevice(QWidget* parent) : QWidget(parent)
{
    // Every page constructor runs here and registers its page with the device.
    setupUi(this);

    ctrlHeld = false;
    // Registering after setupUi puts the container after every page in the notification and tick
    // order.
    if (IDEVICE* dev = device())
        dev->addObserver(this);

    // The sing/dance page's signal reaches all four parameter pages that show beside that panel.
    connect(formchtool_2, &FormMainVol::changedance, formcinemavol, &FormCinemaVol::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formcenterparams, &FormCenterParams::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formsubparams, &FormSubParams::changedance);
    connect(formchtool_2, &FormMainVol::changedance, formsurroundparams, &FormSurroundParams::changedance);
    connect(widget_online, &QPushButton::clicked, this, &CWidgetDevice::offline_click);

    // The first tick that reads any other state repaints the lamps.
    lastConnected = -5;
    currentPageId = 0;

    widget_logo->hide();
    for (QWidget* panel : {widget_backbmp1, widget_backbmp1_2, widget_backbmp1_3, widget_backbmp1_4,
                           widget_backbmp1_5, widget_backbmp1_6, widget_backbmp1_7, widget_backbmp1_8,
                           widget_backbmp1_9, widget_backbmp1_10, widget_backbmp1_11, widget_backbmp1_12})
        panel->hide();

    // The start-up layout is the music page, the same page the start-up refresh names.
    layoutForPage(PAGE_MUSIC_L);

    formrecorder->hide();
    formdelaycompress->hide();
    widget->hide();
    widgetButtons->hide();

    // Lets a click on the container's background give it the keyboard focus, so the hot
    // keys reach it when no control holds the focus.
    setFocusPolicy(Qt::ClickFocus);

    // The volume keys work wherever the focus is in the window, unless the focused control
    // uses the key itself: a line edit or spin box claims its select-all and editing keys
    // before any shortcut (by accepting the shortcut override), and then keeps them. Held
    // keys repeat with the keyboard's auto-repeat.
    for (const int key : {Qt::Key_Q, Qt::Key_A, Qt::Key_W, Qt::Key_S, Qt::Key_E, Qt::Key_D}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(key)), this);
        // WindowShortcut makes the keys fire wherever the focus is within this window.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        // The key is captured by value, so each shortcut steps its own volume.
        connect(shortcut, &QShortcut::activated, this, [this, key] { stepVolumeForKey(key); });
    }
}

CWidgetDevice::~CWidgetDevice()
{
    // Leaving the observer list keeps the device from notifying a destroyed container.
    if (IDEVICE* dev = device())
        dev->removeObserver(this);
}

void CWidgetDevice::notifyRefresh(int code, int arg1, int)
{
    switch (code) {
    case NOTIFY_VIEW_GROUP:
        toggleGroup(arg1);
        break;
    case NOTIFY_SET_PAGE_ID:
        // SET_PAGE_ID only records the id; SHOW_PAGE below also lays the page out.
        currentPageId = static_cast<uint8_t>(arg1);
        break;
    case NOTIFY_SHOW_PAGE:
        currentPageId = static_cast<uint8_t>(arg1);
        layoutForPage(arg1);
        widget_backbmp1->hide();
        break;
    default:
        break;
    }
}

void CWidgetDevice::notifyTimeOut()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    // For example, two ticks that both read 1 do no work after the first repaint.
    const int connected = dev->isConnected();
    if (connected == lastConnected)
        return;
    lastConnected = connected;
    // Only a positive state shows online; 0 or a negative state shows offline.
    widget_online->setStyleSheet(connected > 0 ? ONLINE_PICTURE : OFFLINE_PICTURE);
    widget_online_2->setStyleSheet(connected > 0 ? ONLINE_LAMP : OFFLINE_LAMP);
}

void CWidgetDevice::onRefresh(int, int, int) {}

void CWidgetDevice::onTimeOut() {}

void CWidgetDevice::TimeOutSlot() {}

void CWidgetDevice::toggleGroup(int group)
{
    // The group geometries are set again on every call, before the target is chosen.
    formprog->setGeometry(GROUP_PAGE_RECT);
    formsystemsetup->setGeometry(GROUP_PAGE_RECT);
    Formdevicesetup->setGeometry(DEVICE_SETUP_RECT);

    QWidget* target = nullptr;
    switch (group) {
    case VIEW_GROUP_DEVICE_SETUP:
        target = Formdevicesetup;
        break;
    case VIEW_GROUP_PROGRAMS:
        target = formprog;
        break;
    case VIEW_GROUP_SYSTEM_SETUP:
        target = formsystemsetup;
        break;
    default:
        // An unknown group hides the sing/dance panel only and leaves every group page as it was.
        formchtool_2->hide();
        return;
    }
    // The other group pages close.
    QWidget* const groupPages[] = {formprog, formsystemsetup, formsystemlocka, Formdevicesetup};
    // formsystemlocka is never a target here; it is only closed when another group opens.
    for (QWidget* page : groupPages)
        if (page != target)
            page->hide();

    // A second press of the same group closes it again.
    const bool open = !target->isVisibleTo(this);
    target->setVisible(open);
    // The graph and widget_3 give way to an open group and come back when it closes.
    widget_curve->setVisible(!open);
    widget_3->setVisible(!open);

    formrecorder->hide();
    formdelaycompress->hide();
    formchtool_2->hide();
}

void CWidgetDevice::layoutForPage(int pageId)
{
    // Choosing a page closes an open group page.
    Formdevicesetup->hide();
    formprog->hide();
    formsystemsetup->hide();
    formsystemlocka->hide();

    // These geometries are reset on every layout, whatever page follows.
    formrecorder->setGeometry(105, 83, 910, 554);
    formdelaycompress->setGeometry(105, 83, 910, 630);
    for (QWidget* panel : {static_cast<QWidget*>(formmainvol), static_cast<QWidget*>(formmikevol),
                           static_cast<QWidget*>(formcentervol), static_cast<QWidget*>(formsubvol),
                           static_cast<QWidget*>(formsurroundvol)})
        panel->setGeometry(588, 522, 415, 178);
    for (QWidget* page : {static_cast<QWidget*>(formsubparams), static_cast<QWidget*>(formcenterparams),
                          static_cast<QWidget*>(formsurroundparams), static_cast<QWidget*>(formcinemavol)})
        page->setGeometry(635, 16, 305, 350);
    formmainparams->setGeometry(520, 315, 400, 100);
    formmikeparams->setGeometry(525, 315, 400, 100);
    formeffectpar->setGeometry(525, 338, 115, 100);
    formmikeeffect->setGeometry(631, 16, 485, 380);

    QWidget* const parameterPages[] = {formmikeparams, formmainparams, formsubparams,     formcenterparams,
                                       formmikeeffect, formcinemavol,  formsurroundparams};
    // The parameter page and whether the sing/dance panel shows, for the channel pages.
    auto showChannelPage = [&](QWidget* shown, bool singDancePanel) {
        widget_curve->show();
        widget_3->show();
        // Exactly one parameter page is left visible: the one passed in.
        for (QWidget* page : parameterPages)
            page->setVisible(page == shown);
        formeffectpar->hide();
        formchtool_2->setVisible(singDancePanel);
        formrecorder->hide();
        formdelaycompress->hide();
    };

    switch (pageId) {
    case PAGE_MIC_A:
    case PAGE_MIC_B:
        showChannelPage(formmikeparams, false);
        break;
    case PAGE_MUSIC_L:
    case PAGE_MUSIC_R:
        showChannelPage(formmainparams, false);
        break;
    case PAGE_SUB:
        showChannelPage(formsubparams, true);
        break;
    case PAGE_CENTER:
        showChannelPage(formcenterparams, true);
        break;
    case PAGE_ECHO:
        // Echo and reverb share formmikeeffect; only its height on the page differs (15 here, 190
        // for reverb).
        formmikeeffect->setGeometry(631, 15, 485, 380);
        showChannelPage(formmikeeffect, false);
        break;
    case PAGE_MAIN_L:
    case PAGE_MAIN_R:
        showChannelPage(formcinemavol, true);
        break;
    case PAGE_SURROUND_L:
    case PAGE_SURROUND_R:
        showChannelPage(formsurroundparams, true);
        break;
    case PAGE_REVERB:
        formmikeeffect->setGeometry(631, 190, 485, 380);
        showChannelPage(formmikeeffect, false);
        break;
    case PAGE_RECORD:
        // The record and delay pages hide the graph but leave the parameter pages' visibility as
        // it was.
        widget_curve->hide();
        widget_3->hide();
        formrecorder->show();
        formdelaycompress->hide();
        break;
    case PAGE_DELAY_COMPRESS:
        widget_curve->hide();
        widget_3->hide();
        formrecorder->hide();
        formdelaycompress->show();
        break;
    // An unknown id only closes the group pages and, below, the volume panels.
    default:
        break;
    }

    // The volume panels stay registered and keep ticking, but are never shown.
    for (QWidget* panel : {static_cast<QWidget*>(formmainvol), static_cast<QWidget*>(formmikevol),
                           static_cast<QWidget*>(formcentervol), static_cast<QWidget*>(formsubvol),
                           static_cast<QWidget*>(formsurroundvol)})
        panel->hide();
}

void CWidgetDevice::setInputEnabled(bool enabled)
{
    // findChildren lists descendants only, so the container itself is never filtered and keeps its
    // hot keys. Widgets created after the call are not covered.
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    for (QWidget* w : descendants) {
        if (enabled)
            w->removeEventFilter(&inputFilter);
        else
            w->installEventFilter(&inputFilter);
    }
}

void CWidgetDevice::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Control alone only sets the flag.
    if (key == Qt::Key_Control) {
        ctrlHeld = true;
        return;
    }
    // F12 opens the dialog whatever modifiers are held.
    if (key == Qt::Key_F12) {
        runAuxDialog();
        return;
    }
    // The event's own modifiers decide, so a Control release that reached another window
    // never turns a plain letter into a volume key.
    ctrlHeld = event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrlHeld)
        stepVolumeForKey(key);
}

bool CWidgetDevice::stepVolumeForKey(int key)
{
    // Q and A step the music down and up, W and S the microphone, E and D the effect.
    switch (key) {
    case Qt::Key_Q:
        widget_2->music_dec_slot();
        return true;
    case Qt::Key_A:
        widget_2->music_add_slot();
        return true;
    case Qt::Key_W:
        widget_2->mike_dec_slot();
        return true;
    case Qt::Key_S:
        widget_2->mike_add_slot();
        return true;
    case Qt::Key_E:
        widget_2->effect_dec_slot();
        return true;
    case Qt::Key_D:
        widget_2->effect_add_slot();
        return true;
    default:
        return false;
    }
}

void CWidgetDevice::keyReleaseEvent(QKeyEvent* event)
{
    // Only the Control key's release clears the flag.
    if (event->key() == Qt::Key_Control)
        ctrlHeld = false;
}

void CWidgetDevice::runAuxDialog()
{
    // The dialog registers itself as an observer; the container takes it off the list
    // when it closes, so every F12 builds a fresh one and the list does not grow.
    QPointer<AuxDialog> dialog = new AuxDialog(this);
    dialog->exec();
    if (dialog) {
        if (IDEVICE* dev = device())
            dev->removeObserver(dialog.data());
        delete dialog.data();
    }
}

void CWidgetDevice::offline_click()
{
    IDEVICE* dev = device();
    // device() returns non-null only when g_top is set, so the protocol check is reached with
    // g_top valid.
    if (!dev || dev->isConnected() <= 0 || !g_top->protocol)
        return;
    switch (g_top->protocol->transport()) {
    case TRANSPORT_SERIAL: {
        ISerialPort* port = g_top->serialPort;
        if (!port)
            return;
        // Without a searcher the port is set to 0.
        port->setPort(g_top->searcher ? g_top->searcher->currentPort.load() : 0);
        if (!port->isOpen())
            port->open();
        waitMs(OFFLINE_OPEN_WAIT_MS);
        dev->disconnect();
        waitMs(OFFLINE_DISCONNECT_WAIT_MS);
        // The port is closed afterwards whether or not it was open before the click.
        if (port->isOpen())
            port->close();
        break;
    }
    case TRANSPORT_USB_HID:
        // The USB link is opened only when no device handle is held; with no USB object the
        // disconnect still runs.
        if (g_top->usb && !g_top->usb->device.load())
            g_top->usb->open();
        waitMs(OFFLINE_OPEN_WAIT_MS);
        dev->disconnect();
        waitMs(OFFLINE_DISCONNECT_WAIT_MS);
        break;
    // Other transports leave the device online.
    default:
        break;
    }
}

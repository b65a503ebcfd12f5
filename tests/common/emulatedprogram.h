#pragma once
// The program on the device emulator, as the end-to-end tests of the application frame run
// it: the controller in g_top as main builds it, the emulator behind COM1 (on a
// pseudo-terminal) or behind the USB HID seam, and the messages the tool bar's flows show,
// collected instead of shown. EmulatedProgram adds the main window with every page;
// EmulatedToolBar the tool bar alone with the two pages its connect flow fills.

#include "deviceemulator.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "programs/formprog.h"
#include "setup/formsystemsetup.h"
#include "testcontroller.h"
#include "testwaits.h"
#include "waitquiet.h"
#include "widgetdevice.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

#include <memory>

// No message was shown; the failure names the ones that were.
#define QVERIFY_NO_MESSAGES(list)                                                                            \
    QVERIFY2((list).isEmpty(), qPrintable(QStringLiteral("shown: ") + (list).join(QStringLiteral(" | "))))

class EmulatedController
{
public:
    DeviceEmulator emu;
    QStringList messages; // the texts of the tool bar flows' messages, oldest first

    EmulatedController()
    {
        qunsetenv("W9_COM1");
        buildTestController();
        FormToolButton::messageHook = [this](QWidget*, const QString&, const QString& text) {
            messages << text;
        };
    }
    // The controller goes before the emulator it talks to.
    virtual ~EmulatedController()
    {
        FormToolButton::messageHook = nullptr;
        tearDownTestController();
        qunsetenv("W9_COM1");
    }
    EmulatedController(const EmulatedController&) = delete;
    EmulatedController& operator=(const EmulatedController&) = delete;

    // The tool bar's messages shown as message boxes again, for a test that answers them.
    void showMessageBoxes() { FormToolButton::messageHook = nullptr; }

    IDEVICE* device() const { return g_top->device; }
    IPROTOCOL& protocol() const { return *g_top->protocol; }
    virtual FormToolButton* toolBar() const = 0;

    // Puts the emulator behind the transport: COM1 on its pseudo-terminal, or the HID seam.
    bool attach(bool com) { return attachEmulator(emu, com); }

    // The emulator attached and the transport opened, as the communication dialog's Online
    // opens it, without a connect flow.
    bool openLink(bool com)
    {
        if (!attach(com))
            return false;
        if (com) {
            g_top->serialPort->setPort(1);
            g_top->protocol->setTransport(TRANSPORT_SERIAL);
            return g_top->serialPort->open();
        }
        g_top->protocol->setTransport(TRANSPORT_USB_HID);
        return g_top->usb->open();
    }

    // Asks for the device information on the open link and waits until the model is online.
    bool requestOnline()
    {
        return device()->requestDeviceInfo() &&
               QTest::qWaitFor([this] { return device()->isConnected() == 1; }, FRAME_WAIT_MS);
    }

    // Chooses the transport's entry of the tool bar's connect menu, as the user does; the
    // connect and read-all flow has ended when this returns.
    void chooseConnect(bool com) { (com ? toolBar()->comAction : toolBar()->usbAction)->trigger(); }

    // The connect flow on the attached emulator: true when it ended online without a
    // message. A message that came, or the model's state, is printed.
    bool connectOnline(bool com)
    {
        chooseConnect(com);
        if (!messages.isEmpty())
            qWarning("the connect flow showed: %s", qPrintable(messages.join(QLatin1String(" | "))));
        const int connected = device()->isConnected();
        if (connected != 1)
            qWarning("the model is not online after the connect flow (isConnected() %d)", connected);
        return messages.isEmpty() && connected == 1;
    }
};

// The main window with every page, built and shown as main does.
class EmulatedProgram : public EmulatedController
{
public:
    std::unique_ptr<CMainWindow> window;

    ~EmulatedProgram() override { window.reset(); }

    CWidgetDevice* pages() const { return window->pageContainer(); }
    FormToolButton* toolBar() const override { return pages()->formtoolbutton; }

    // Builds the window, as main does before it shows it.
    void buildWindow()
    {
        window = std::make_unique<CMainWindow>();
        prepareMainWindow(*window);
    }
    // Shows the window (built first if it is not), as main does; true once it is exposed.
    bool showWindow()
    {
        if (!window)
            buildWindow();
        showMainWindow(*window);
        return QTest::qWaitForWindowExposed(window.get(), FRAME_WAIT_MS);
    }

    // The link quiet for some ticks of the window's tick in a row.
    bool waitQuiet(int ticks = QUIET_TICKS) { return ::waitQuiet(emu, device(), protocol(), ticks); }
};

// The tool bar, and the system setup and program pages its connect flow fills with the
// device's tables and program, as the pages find them (g_formSystemSetup, g_formProg).
class EmulatedToolBar : public EmulatedController
{
public:
    FormSystemSetup* systemSetup;
    FormProg* prog;
    FormToolButton* bar;

    EmulatedToolBar() : systemSetup(new FormSystemSetup), prog(new FormProg), bar(new FormToolButton)
    {
        g_formSystemSetup = systemSetup;
        g_formProg = prog;
    }
    ~EmulatedToolBar() override
    {
        delete bar;
        delete prog;
        delete systemSetup;
        g_formProg = nullptr;
        g_formSystemSetup = nullptr;
    }

    FormToolButton* toolBar() const override { return bar; }
};

// The connect and read-all flows of the tool bar: USB HID (opendevice6_gui) and COM
// (opendevice3_gui). Each brings the link up, checks that the device answered
// CMD_CONNECT and is of the supported type, then reads the RS-232 code table, the
// remote-control key map, the infrared parameters and the current program. Chosen while
// online, either takes the device offline instead. The flows run in the GUI thread and
// pump events while they wait, so the tick, refreshes and repaints go on.

#include "formtoolbutton.h"

#include "commands.h"
#include "controller.h"
#include "devicesearcher.h"
#include "pageglobals.h"
#include "pageids.h"
#include "programs/formprog.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"
#include "ui_FormToolButton.h"
#include "usbcom.h"
#include "widgetstatus.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>

// The waits (ms) in which the USB and the COM flow differ.
struct ConnectFlowWaits {
    unsigned onlineCheck;    // after reading whether the device is online
    unsigned afterConnect;   // after asking for the device information
    unsigned afterTable;     // after each table request of the read-all
    unsigned afterProgram;   // after the current program's read
    unsigned offline;        // after the disconnect of a flow chosen while online
    unsigned invalidProgram; // after the disconnect that drops a program without end mark
};

namespace
{

constexpr ConnectFlowWaits USB_WAITS{50, 300, 350, 150, 500, 500};
constexpr ConnectFlowWaits COM_WAITS{100, 200, 200, 200, 350, 0};
// After the disconnect of a flow that failed to read everything, on either transport.
constexpr unsigned FAILED_FLOW_OFFLINE_WAIT = 350;
// After the disconnect that drops a device of another type: none, on either transport.
constexpr unsigned WRONG_TYPE_WAIT = 0;

// Step of the wait for a table reply that comes late.
constexpr unsigned TABLE_REPLY_STEP_MS = 5;
// How long the link may take to put CMD_CONNECT on the wire before the wait for the reply
// starts all the same: a link that cannot send within a second is held up by something
// else, and the flow then judges as it always did.
constexpr unsigned CONNECT_SEND_LIMIT_MS = 1000;

// Passes of 25 ms in which the COM flow waits for the port search.
constexpr int SEARCH_PASSES = 100;
constexpr int PROGRESS_FULL = 100;

struct FlowMessage {
    const char* englishTitle;
    const char* englishText;
    const char* chineseTitle;
    const char* chineseText;
};

const FlowMessage MSG_USB_NO_PORT{"Search Device", "No communication port had been find.", "打开USB设备",
                                  "通讯设备未找到.\n1.请检查通讯线是否已正确连接好"};
const FlowMessage MSG_COM_NO_PORT{
    "Search Device", "No communication port had been find.", "搜索设备",
    "通讯端口未找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查是否有程序占用通讯端口。"};
const FlowMessage MSG_NO_DEVICE{
    "Search Device", "No device had been find.", "搜索设备",
    "设备没有找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查设备是否正常上电初始化完成。"};
const FlowMessage MSG_WRONG_TYPE{"Search Device", "Software version is error.", "搜索设备",
                                 "软件版本不对，请选择相对应的软件."};
const FlowMessage MSG_DATA_ERROR{"Online", "Data is error.", "连机", "读取参数出错."};

// Marks a flow as running for the lifetime of the guard.
class RunningFlag
{
public:
    explicit RunningFlag(bool& flag) : flag(flag) { flag = true; }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag;
};

} // namespace

const ConnectFlowWaits& FormToolButton::waitsOf(const Flow& f)
{
    return f.transport == Transport::Usb ? USB_WAITS : COM_WAITS;
}

void FormToolButton::report(FlowReport what, const QString& detail)
{
    // A device that vanished during the flow is the news; the flow's own failure follows
    // from it.
    if (linkLostPending && what != FlowReport::WrongType) {
        reportLinkLost();
        return;
    }
    const FlowMessage* m = nullptr;
    switch (what) {
    case FlowReport::None:
        return;
    case FlowReport::NoPortUsb:
        m = &MSG_USB_NO_PORT;
        break;
    case FlowReport::NoPortCom:
        m = &MSG_COM_NO_PORT;
        break;
    case FlowReport::NoDevice:
        m = &MSG_NO_DEVICE;
        break;
    case FlowReport::WrongType:
        m = &MSG_WRONG_TYPE;
        break;
    case FlowReport::DataError:
        m = &MSG_DATA_ERROR;
        break;
    }
    // The progress window is modal; it goes out of the way of the message.
    if (progress)
        progress->hide();
    // What the system said (a port's path and reason) follows the message on a line of its own.
    const QString tail = detail.isEmpty() ? QString() : QStringLiteral("\n") + detail;
    if (chinese())
        showMessage(QString::fromUtf8(m->chineseTitle), QString::fromUtf8(m->chineseText) + tail);
    else
        showMessage(QString::fromUtf8(m->englishTitle), QString::fromUtf8(m->englishText) + tail);
}

void FormToolButton::commonStart()
{
    if (device()->isConnected() < 1) {
        device()->setSelectedChannel(CH_MIC_A);
        device()->notify(NOTIFY_SHOW_PAGE, PAGE_MIC_A, 0);
    }
    buildProgress();
    programInvalid = 0;
    nameReadMarker = NAME_READ_DUE;
    ui->btnConnect->setEnabled(false);
    g_top->replyArrived = 0;
    waitMs(30);
    g_top->replyArrived = 0;
}

void FormToolButton::endWithoutLink(FlowReport what, const QString& detail)
{
    report(what, detail);
    ui->btnConnect->setEnabled(true);
    device()->setBusyLevel(0);
    device()->setConnected(0);
    discardProgress();
}

bool FormToolButton::endIfOnline(Flow& f)
{
    setPhase(Phase::Reading);
    const int online = device()->isConnected();
    waitMs(waitsOf(f).onlineCheck);
    if (online == 0)
        return false;
    takeOffline(f);
    commonEnd(f);
    return true;
}

void FormToolButton::setBusyCursor(Flow& f)
{
    if (!f.cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        f.cursorSet = true;
    }
}

void FormToolButton::restoreCursor(Flow& f)
{
    if (f.cursorSet) {
        QApplication::restoreOverrideCursor();
        f.cursorSet = false;
    }
}

void FormToolButton::opendevice6_gui()
{
    if (flowRunning)
        return;
    RunningFlag running(flowRunning);
    Flow f{Transport::Usb};
    usb_com* usb = g_top->usb;

    commonStart();
    if (device()->isConnected() < 1) {
        if (usb->isOpen())
            usb->close();
        waitMs(50);
        if (!usb->open()) {
            endWithoutLink(FlowReport::NoPortUsb);
            return;
        }
    }
    if (endIfOnline(f))
        return;

    setBusyCursor(f);
    device()->setBusyLevel(100);
    if (!usb->isOpen()) {
        usb->open();
        waitMs(50);
        if (!usb->isOpen())
            usb->open();
    }
    waitMs(20);
    waitMs(10);
    connectAndReadAll(f);
}

void FormToolButton::opendevice3_gui()
{
    if (flowRunning)
        return;
    RunningFlag running(flowRunning);
    Flow f{Transport::Com};
    ISerialPort* mainPort = g_top->serialPort;
    CDeviceSearcher* searcher = g_top->searcher;

    commonStart();
    if (device()->isConnected() < 1) {
        // Park the main port so that the scan and the probe can open every port.
        mainPort->setPort(0);
        waitMs(100);
        // Rescans, then probes the listed ports in order, skipping any that no longer
        // opens; the walk goes on in the searcher's worker. False: no port to probe.
        if (!searcher->startSearch()) {
            // The message names the paths that failed and why; so does the status line.
            const QString why = searcher->scanFailureText(chinese());
            statusLine()->notifyTextChanged(why);
            endWithoutLink(FlowReport::NoPortCom, why);
            return;
        }

        waitMs(100);
        waitMs(100);
        setPhase(Phase::Searching);
        uint8_t seen = 0;
        for (int pass = 1; pass <= SEARCH_PASSES; ++pass) {
            waitMs(25);
            seen = g_top->replyArrived;
            setProgress(pass);
            if (seen > SEARCH_FOUND_LIMIT)
                break;
        }
        setProgress(PROGRESS_FULL);
        waitMs(30);
        // Only the searcher's found mark counts as an answering port.
        if (seen <= SEARCH_FOUND_LIMIT) {
            device()->setBusyLevel(0);
            report(FlowReport::NoDevice);
            ui->btnConnect->setEnabled(true);
            device()->setConnected(0);
            waitMs(30);
            device()->setBusyLevel(0);
            discardProgress();
            return;
        }
    }

    f.port = searcher->currentPort;
    if (endIfOnline(f))
        return;

    setBusyCursor(f);
    device()->setBusyLevel(100);
    mainPort->setPort(f.port);
    waitMs(80);
    mainPort->open();
    waitMs(30);
    for (int retry = 0; !mainPort->isOpen(); ++retry) {
        if (retry >= COM_OPEN_RETRIES) {
            QString why;
            if (auto* port = dynamic_cast<CWinSerialPort*>(mainPort))
                why = port->openFailureText(chinese());
            if (!why.isEmpty())
                statusLine()->notifyTextChanged(why);
            restoreCursor(f);
            device()->setBusyLevel(0);
            report(FlowReport::NoPortCom, why);
            ui->btnConnect->setEnabled(true);
            discardProgress();
            return;
        }
        waitMs(50);
        mainPort->open();
        waitMs(80);
    }
    waitMs(10);
    waitMs(10);
    if (!mainPort->isOpen())
        mainPort->open();
    waitMs(10);
    waitMs(10);
    connectAndReadAll(f);
}

void FormToolButton::connectAndReadAll(Flow& f)
{
    const ConnectFlowWaits& waits = waitsOf(f);
    device()->requestDeviceInfo();
    // The device's time to answer runs from its request on the wire.
    waitUntilSent(g_top->protocol, CMD_CONNECT, CONNECT_SEND_LIMIT_MS);
    waitMs(waits.afterConnect);
    const int connected = device()->isConnected();
    const DeviceInfoBlock info = device()->getDeviceInfo();

    if (connected < 1) {
        // No CMD_CONNECT reply was handled in time: the device did not answer. The type
        // byte still in the information block would be from an earlier connection. A
        // reply that still comes (the link waits longer than the flow) must not leave the
        // model online behind the message: the disconnect queued behind it undoes it.
        goOffline(f, FAILED_FLOW_OFFLINE_WAIT);
        f.report = FlowReport::NoDevice;
        commonEnd(f);
        return;
    }
    if (info.type() != DEVICE_TYPE_SUPPORTED) {
        device()->setConnected(0);
        takeOffline(f);
        f.wrongType = true;
        commonEnd(f);
        return;
    }

    // From here on the device is online: every wait ends early when it is lost.
    setProgress(3);
    waitOnDevice(10);

    // The RS-232 code table first; the other reads only when it arrived.
    g_top->replyArrived = 0;
    device()->requestRs232Table();
    waitForTableReply(waits.afterTable);
    bool tableArrived = false;
    if (g_top->replyArrived > REPLY_ARRIVED_LIMIT) {
        setProgress(70);
        tableArrived = true;
    }
    g_top->replyArrived = 0;

    if (tableArrived) {
        device()->requestRemoteKeyMap();
        waitOnDevice(waits.afterTable);
        device()->requestIrAdvanced();
    }
    if (tableArrived)
        waitForTableReply(waits.afterTable);
    else if (f.transport == Transport::Usb)
        waitOnDevice(waits.afterTable);
    bool keysArrived = false;
    if (g_top->replyArrived > REPLY_ARRIVED_LIMIT) {
        setProgress(80);
        keysArrived = true;
    }
    g_top->replyArrived = 0;
    setProgress(85);

    bool programRead = false;
    if (keysArrived) {
        programRead = fetchCurrentProgram();
        setProgress(90);
    }
    waitOnDevice(waits.afterProgram);
    device()->setBusyLevel(100);
    if (g_top->replyArrived > REPLY_ARRIVED_LIMIT)
        setProgress(95);
    setProgress(PROGRESS_FULL);

    if (deviceLost()) {
        // The device went during the reads: the link has dropped what was queued and closed
        // the transport, and the model is offline. Nothing is left to send, and the user is
        // told of the loss alone.
        showOffline(f);
        commonEnd(f);
        return;
    }
    if (connected && programRead) {
        showConnectState(true);
        enableOtherAction(f, false);
        commonEnd(f);
        return;
    }

    // A table or the program did not arrive: offline again, and the user is told.
    goOffline(f, FAILED_FLOW_OFFLINE_WAIT);
    if (programInvalid < PROGRAM_INVALID_LIMIT)
        f.report = FlowReport::DataError;
    commonEnd(f);
}

void FormToolButton::waitForTableReply(unsigned documentedMs)
{
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    waitOnDevice(documentedMs);
    // A device may answer late, yet within the request's own time-out: the read is judged
    // once the link has finished with the request, not before. The limit only guards
    // against a link kept busy by other requests.
    const qint64 limit = qint64(2) * TABLE_READ_TIMEOUT_MS;
    while (g_top->replyArrived <= REPLY_ARRIVED_LIMIT && !g_top->protocol->isIdle() &&
           sinceRequest.elapsed() < limit) {
        if (!waitOnDevice(TABLE_REPLY_STEP_MS))
            break;
    }
    // The refresh of a reply handled just now is on its way to this thread.
    if (g_top->replyArrived <= REPLY_ARRIVED_LIMIT)
        waitMs(1);
}

bool FormToolButton::fetchCurrentProgram()
{
    return g_formProg && g_formProg->fetchProgram(0);
}

void FormToolButton::clearLockFlags()
{
    device()->setDeviceInfoByte(1, 0);
    device()->setDeviceInfoByte(2, 0);
    device()->setDeviceInfoByte(3, 0);
    // Every page drops its lock state.
    device()->notify(REFRESH_DEVICE_INFO, 0, 0);
}

void FormToolButton::ensureTransportOpen(const Flow& f)
{
    if (f.transport == Transport::Usb) {
        if (!g_top->usb->isOpen())
            g_top->usb->open();
    } else {
        ISerialPort* p = g_top->serialPort;
        p->setPort(f.port);
        if (!p->isOpen())
            p->open();
    }
}

void FormToolButton::enableOtherAction(const Flow& f, bool enabled)
{
    (f.transport == Transport::Usb ? comAction : usbAction)->setEnabled(enabled);
}

void FormToolButton::disconnectDevice(const Flow& f, unsigned wait)
{
    // The reads the flow queued are not waited for any more: they make way for the
    // disconnect, and the port is closed only once the link is idle, so the worker neither
    // holds this thread up nor opens the port again behind the flow.
    withdrawReads(g_top->protocol);
    device()->disconnect();
    waitMs(wait);
    letDisconnectThrough(g_top->protocol);
    if (f.transport == Transport::Com && g_top->serialPort->isOpen())
        g_top->serialPort->close();
}

void FormToolButton::showOffline(const Flow& f)
{
    showConnectState(false);
    enableOtherAction(f, true);
}

void FormToolButton::goOffline(const Flow& f, unsigned wait)
{
    ensureTransportOpen(f);
    waitMs(10);
    disconnectDevice(f, wait);
    showOffline(f);
}

void FormToolButton::takeOffline(Flow& f)
{
    clearLockFlags();
    goOffline(f, waitsOf(f).offline);
}

void FormToolButton::dropConnection(const Flow& f, unsigned wait, FlowReport what)
{
    ensureTransportOpen(f);
    waitMs(10);
    clearLockFlags();
    device()->setConnected(1);
    disconnectDevice(f, wait);
    device()->setConnected(0);
    showOffline(f);
    report(what);
}

void FormToolButton::commonEnd(Flow& f)
{
    restoreCursor(f);
    device()->setBusyLevel(0);
    setProgress(PROGRESS_FULL);
    if (progress)
        progress->hide();
    waitMs(30);

    if (f.wrongType)
        dropConnection(f, WRONG_TYPE_WAIT, FlowReport::WrongType);
    if (programInvalid >= PROGRAM_INVALID_LIMIT)
        dropConnection(f, waitsOf(f).invalidProgram, FlowReport::DataError);
    else
        report(f.report);
    ui->btnConnect->setEnabled(true);
    discardProgress();
}

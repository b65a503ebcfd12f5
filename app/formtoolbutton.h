#pragma once
// The tool bar at the top of the page container: the connect button with its USB and
// COM menu (the connect and read-all flows), the three group-page buttons, the lock
// caption, the about box, the help document and the status line.

#include "devicepage.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QProgressDialog;
class CWidgetStatus;
struct ConnectFlowWaits;

namespace Ui
{
class FormToolButton;
}

// Program numbers whose names the first "程式管理" click after a connect reads.
constexpr int NAME_READ_FIRST_PROGRAM = 1;
constexpr int NAME_READ_LAST_PROGRAM = 15;
// nameReadMarker values: names are due after a connect / have been read.
constexpr int NAME_READ_DUE = 15;
constexpr int NAME_READ_DONE = 112;
// programInvalid at or above this value at the end of a flow: the current program came
// back without its end mark.
constexpr uint8_t PROGRAM_INVALID_LIMIT = 50;
// A read counts as arrived when CTOPVMQ6::replyArrived is above this value, a port search
// as successful above SEARCH_FOUND_LIMIT.
constexpr uint8_t REPLY_ARRIVED_LIMIT = 20;
constexpr uint8_t SEARCH_FOUND_LIMIT = 90;
// Re-open attempts of the main serial port in the COM flow before it gives up.
constexpr int COM_OPEN_RETRIES = 5;

// A device observer: it acts on the CMD_DISCONNECT reply (3) and on
// NOTIFY_PROGRAM_INVALID, and its tick keeps the lock caption and the connect look current.
class FormToolButton : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormToolButton(QWidget* parent = nullptr);
    ~FormToolButton() override;

    // The connect flows: USB HID and COM. Each connects and reads everything the pages
    // need, or takes the device offline when it is online.
    void opendevice6_gui();
    void opendevice3_gui();
    // The connect button's look: it shows the action it offers.
    void showConnectState(bool online);

    // Shows a warning with one Ok button, parented to the tool bar. Tests replace it
    // through messageHook so that no modal box blocks them.
    void showMessage(const QString& title, const QString& text);
    static std::function<void(QWidget* parent, const QString& title, const QString& text)> messageHook;

    // True while a connect flow runs (a second one does not start inside it).
    bool isFlowRunning() const { return flowRunning; }
    // The progress window of the running flow, or null.
    QProgressDialog* progressWindow() const { return progress; }
    CWidgetStatus* statusLine() const;
    Ui::FormToolButton* form() const { return ui; }

    int nameReadMarker = 0;
    uint8_t lastLanguage = 1;
    QMenu* connectMenu = nullptr;
    QAction* usbAction = nullptr;
    QAction* comAction = nullptr;
    uint8_t programInvalid = 0;
    // The device vanished while online and the user has not been told yet: told once, as
    // soon as no flow runs (a connect flow tells it in place of its own report).
    bool linkLostPending = false;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;
    void on_btnFile_clicked();
    void on_btnDevice_clicked();
    void on_btnsystemsetup_clicked();
    void on_btnlanguage_clicked();
    void on_btnlock_clicked();
    void on_btnabout_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Transport { Usb, Com };
    enum class Phase { Reading, Searching };
    // What a flow reports to the user when it ends.
    enum class FlowReport { None, NoPortUsb, NoPortCom, NoDevice, WrongType, DataError };
    struct Flow {
        Transport transport;
        int port = 0;           // COM flow: the port number that answered
        bool cursorSet = false; // the busy cursor is shown
        bool wrongType = false; // a device of another type answered
        FlowReport report = FlowReport::None;
    };

    static IDEVICE* device();
    void tick();
    void applyLockCaption();
    void buildProgress();
    void setPhase(Phase phase);
    void setProgress(int value);
    void discardProgress();
    bool chinese();

    // Pieces of the flows (connectflows.cpp).
    static const ConnectFlowWaits& waitsOf(const Flow& f);
    void commonStart();
    // Ends a flow that found no port to open: the report, the link idle and offline.
    void endWithoutLink(FlowReport what, const QString& detail = QString());
    // A flow chosen while the device is online takes it offline and ends there: true.
    bool endIfOnline(Flow& f);
    // Asks for the device information, checks the answer and reads everything the pages
    // need; ends the flow.
    void connectAndReadAll(Flow& f);
    void takeOffline(Flow& f);
    void commonEnd(Flow& f);
    void ensureTransportOpen(const Flow& f);
    // Sends CMD_DISCONNECT, waits wait ms, then (COM) closes the main port.
    void disconnectDevice(const Flow& f, unsigned wait);
    // Sends CMD_DISCONNECT on the flow's transport, opened first (see disconnectDevice), and
    // shows the offline look, without a message.
    void goOffline(const Flow& f, unsigned wait);
    // Drops a connection the flow refuses (another device type, a program without end
    // mark): CMD_DISCONNECT sent as if online, the offline look, then the report.
    void dropConnection(const Flow& f, unsigned wait, FlowReport what);
    void showOffline(const Flow& f);
    void clearLockFlags();
    void enableOtherAction(const Flow& f, bool enabled);
    void setBusyCursor(Flow& f);
    void restoreCursor(Flow& f);
    void report(FlowReport what, const QString& detail = QString());
    // The message that the connection was lost, when it is due.
    void reportLinkLost();
    bool anyFlowRunning() const;
    bool fetchCurrentProgram();
    // After a table request: the documented wait, then, while the reply has not come, until
    // the link has finished with the request.
    void waitForTableReply(unsigned documentedMs);
    QString text(const char* english, const char* chinese);

    Ui::FormToolButton* ui;
    QProgressDialog* progress = nullptr;
    bool flowRunning = false;
};

#pragma once
// The COM port search: lists the port numbers that open (g_foundPorts) and probes them
// one after another with CMD_PING on a protocol and serial port of its own, so probing
// never disturbs the main link. A port that answers is reported through
// CTOPVMQ6::replyArrived (SEARCH_FOUND) and the status line.

#include "protocol.h"

#include <QList>
#include <QMutex>

#include <atomic>

class CProtocol;
class CWinSerialPort;
class ICommStatus;
class ISerialPort;

constexpr int SEARCH_FIRST_PORT = 1;
constexpr int SEARCH_LAST_PORT = 100;
constexpr int SEARCH_PROBE_TIMEOUT_MS = 200;
constexpr int SEARCH_PROBE_ATTEMPTS = 2;

// The ordered list of COM port numbers that opened during the last scans. Written by the
// scans in the GUI thread, read by the probe handler in the search's worker thread; every
// access takes the list's own short lock.
class FoundPortList
{
public:
    bool isEmpty() const;
    int size() const;
    int first() const;   // 0 when the list is empty
    int at(int i) const; // 0 outside the list
    QList<int> toList() const;
    void clear();

private:
    friend class CDeviceSearcher;
    mutable QMutex lock;
    QList<int> ports;
};

extern FoundPortList g_foundPorts;

class CDeviceSearcher : public IProtocolEvent
{
public:
    // Builds its own protocol (the only listener is this searcher) and serial port, and
    // scans COM1..COM100 once. Needs no application object.
    CDeviceSearcher();
    // Stops the searcher's worker before the port goes. The program never destroys it.
    virtual ~CDeviceSearcher();

    CDeviceSearcher(const CDeviceSearcher&) = delete;
    CDeviceSearcher& operator=(const CDeviceSearcher&) = delete;

    // The probe handler, in the searcher's worker thread.
    void onRequestFinished(ProtocolRequest* request) override;

    // The status line that receives the search texts (null: no texts).
    void setCommStatus(ICommStatus* sink) { statusSink.store(sink); }

    // Rebuilds g_foundPorts: every number 1..SEARCH_LAST_PORT that opens is kept (a new
    // one appended at the end), every one that does not is removed.
    void scanPorts();
    // Why the mapped ports of the last scan did not open, one line each (numbers without a
    // path are left out; with no mapped port at all, a line that says so). Empty when the
    // scan listed a port.
    QString scanFailureText(bool chinese) const;
    // Sends the probe on the searcher's own port, which the caller has set and opened.
    // False when there is no protocol or it did not take the probe.
    bool probe();
    // Starts a search the way the connect flows and the search buttons do: rescans, then
    // probes the listed ports in list order, skipping any that no longer opens. False when
    // no port is listed (nothing is shown then) or none of them opens ("No Device.").
    bool startSearch();

    // g_foundPorts operations.
    static int findPort(int n); // position of the first entry n, or -1
    static void addPort(int n); // appends n unless listed
    static void removePort(int n);
    static int nextPort(int n); // the entry after the first entry n; 0 when last or absent

    CProtocol* getProtocol() const { return protocol; }
    ISerialPort* getSerialPort() const;

    // The COM number being probed or last found; 0 at construction and after a search
    // that found nothing. Read by the connect flow and the test dialog.
    std::atomic<int> currentPort{0};

private:
    // Probes the listed ports from port on, skipping those that do not open; "No Device."
    // when the list ends.
    bool probeFrom(int port);
    void showStatus(const QString& chinese, const QString& english);

    struct OpenFailure {
        int number;
        QString path;
        int error;
    };

    CProtocol* protocol = nullptr;
    CWinSerialPort* serialPort = nullptr;
    QList<OpenFailure> scanFailures; // written by scanPorts, in the thread that scans
    std::atomic<ICommStatus*> statusSink{nullptr};
};

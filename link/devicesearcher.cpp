/*
 * Finds the COM port a device answers on. scanPorts tries to open every number from
 * SEARCH_FIRST_PORT to SEARCH_LAST_PORT and keeps those that open in g_foundPorts, whose lock
 * guards each access. probeFrom then opens the listed ports in order and sends CMD_PING through
 * the searcher's own protocol. onRequestFinished, run in the protocol's worker, closes the port
 * after each ping. After a failed ping it moves on to the next listed port; after an answer it
 * marks the search finished and stores SEARCH_FOUND. Status texts go to the optional sink, in the
 * language the device or the model selects.
 */
#include "devicesearcher.h"

#include "commands.h"
#include "icommstatus.h"
#include "idevice.h"
#include "serialport.h"
#include "top.h"

#include <QMutexLocker>
#include <QString>

FoundPortList g_foundPorts;

namespace
{

// Chinese texts are used when the device's language is nonzero; before a device exists,
// MODEL_LANGUAGE decides.
bool chineseTexts()
{
    if (g_top && g_top->device)
        return g_top->device->getLanguage() != 0;
    return MODEL_LANGUAGE != 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// FoundPortList

bool FoundPortList::isEmpty() const
{
    QMutexLocker l(&lock);
    return ports.isEmpty();
}

int FoundPortList::size() const
{
    QMutexLocker l(&lock);
    return static_cast<int>(ports.size());
}

int FoundPortList::first() const
{
    QMutexLocker l(&lock);
    return ports.isEmpty() ? 0 : ports.first();
}

int FoundPortList::at(int i) const
{
    QMutexLocker l(&lock);
    return (i >= 0 && i < ports.size()) ? ports.at(i) : 0;
}

QList<int> FoundPortList::toList() const
{
    QMutexLocker l(&lock);
    return ports;
}

void FoundPortList::clear()
{
    QMutexLocker l(&lock);
    ports.clear();
}

int CDeviceSearcher::findPort(int n)
{
    QMutexLocker l(&g_foundPorts.lock);
    return static_cast<int>(g_foundPorts.ports.indexOf(n));
}

void CDeviceSearcher::addPort(int n)
{
    QMutexLocker l(&g_foundPorts.lock);
    if (!g_foundPorts.ports.contains(n))
        g_foundPorts.ports.append(n);
}

void CDeviceSearcher::removePort(int n)
{
    QMutexLocker l(&g_foundPorts.lock);
    g_foundPorts.ports.removeAll(n);
}

int CDeviceSearcher::nextPort(int n)
{
    QMutexLocker l(&g_foundPorts.lock);
    const auto i = g_foundPorts.ports.indexOf(n);
    // Example with the list [3, 5, 7]: nextPort(5) is 7, while nextPort(7) and nextPort(4) are 0,
    // which is below SEARCH_FIRST_PORT and ends probeFrom's loop.
    if (i < 0 || i + 1 >= g_foundPorts.ports.size())
        return 0;
    return g_foundPorts.ports.at(i + 1);
}

// ---------------------------------------------------------------------------------------
// CDeviceSearcher

CDeviceSearcher::CDeviceSearcher() : protocol(new CProtocol)
{
    protocol->addListener(this);
    serialPort = new CWinSerialPort;
    scanPorts();
    protocol->setSerialPort(serialPort);
}

CDeviceSearcher::~CDeviceSearcher()
{
    protocol->shutdown();
    protocol->removeListener(this);
    protocol->setSerialPort(nullptr);
    delete protocol;
    serialPort->close();
    delete serialPort;
}

ISerialPort* CDeviceSearcher::getSerialPort() const
{
    return serialPort;
}

void CDeviceSearcher::showStatus(const QString& chinese, const QString& english)
{
    if (ICommStatus* sink = statusSink.load())
        sink->notifyTextChanged(chineseTexts() ? chinese : english);
}

void CDeviceSearcher::scanPorts()
{
    scanFailures.clear();
    for (int n = SEARCH_FIRST_PORT; n <= SEARCH_LAST_PORT; ++n) {
        serialPort->setPort(n);
        if (serialPort->open()) {
            addPort(n);
            serialPort->close();
        } else {
            removePort(n);
            // Numbers with no path are left out of the failures; scanFailures is cleared at the
            // start, so it describes only this scan.
            if (!serialPort->lastOpenPath().isEmpty())
                scanFailures.append({n, serialPort->lastOpenPath(), serialPort->lastOpenError()});
        }
    }
}

QString CDeviceSearcher::scanFailureText(bool chinese) const
{
    if (g_foundPorts.size() > 0)
        return QString();
    if (scanFailures.isEmpty())
        return chinese ? QStringLiteral("没有可用的串口设备") : QStringLiteral("No serial device was found");
    QStringList lines;
    for (const OpenFailure& f : scanFailures)
        lines << serialOpenFailureText(f.number, f.path, f.error, chinese);
    return lines.join(QStringLiteral("; "));
}

bool CDeviceSearcher::probe()
{
    if (!protocol)
        return false;
    const int port = serialPort->port();
    showStatus(QStringLiteral(" 查找设备在COM%1").arg(port),
               QStringLiteral(" Search Device on Port %1......").arg(port));

    auto* r = new ProtocolRequest;
    r->command = CMD_PING;
    r->deviceId = 1;
    r->length = 0;
    r->replyLength = 0;
    r->timeoutMs = SEARCH_PROBE_TIMEOUT_MS;
    r->attempts = SEARCH_PROBE_ATTEMPTS;
    r->active = 1;
    r->next = nullptr;
    return protocol->enqueue(r);
}

bool CDeviceSearcher::probeFrom(int port)
{
    // Each listed number is tried at most once, even if the list changes meanwhile.
    for (int tries = g_foundPorts.size(); port >= SEARCH_FIRST_PORT && tries >= 0; --tries) {
        currentPort.store(port);
        serialPort->setPort(port);
        if (serialPort->open())
            return probe();
        port = nextPort(port);
    }
    currentPort.store(0);
    if (g_top && g_top->device)
        g_top->device->setSearchFinished(1);
    showStatus(QStringLiteral("  没有发现设备."), QStringLiteral("No Device."));
    return false;
}

bool CDeviceSearcher::startSearch()
{
    scanPorts();
    const int first = g_foundPorts.first();
    if (first < SEARCH_FIRST_PORT)
        return false;
    return probeFrom(first);
}

void CDeviceSearcher::onRequestFinished(ProtocolRequest* request)
{
    if (!request)
        return;
    if (request->command == CMD_PING) {
        serialPort->close();
        // A failed ping moves on to the port after the current one; probeFrom shows "No Device."
        // when none is left.
        if (request->failed) {
            probeFrom(nextPort(currentPort.load()));
        } else {
            if (g_top) {
                if (g_top->device)
                    g_top->device->setSearchFinished(1);
                // replyArrived is set only here on success; a search that finds nothing leaves it
                // as it was.
                g_top->replyArrived.store(SEARCH_FOUND);
            }
            const int port = currentPort.load();
            showStatus(QStringLiteral(" 发现设备在COM%1.").arg(port),
                       QStringLiteral(" Searched on Port %1").arg(port));
        }
    }
    // The searcher deletes the finished request and every request chained through next, whatever
    // the command.
    while (request) {
        ProtocolRequest* next = request->next;
        delete request;
        request = next;
    }
}

#pragma once
// Test doubles for the device proxy: a protocol that records the requests it is given and
// a status sink that records what reaches it (the observer is in recordingobserver.h).

#include "icommstatus.h"
#include "idevice.h"
#include "protocol.h"
#include "recordingobserver.h"
#include "testbytes.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <vector>

class FakeProtocol : public IPROTOCOL
{
public:
    ~FakeProtocol() { clear(); }

    void setSerialPort(ISerialPort* p) override { port = p; }
    ISerialPort* serialPort() override { return port; }
    void addListener(IProtocolEvent* l) override { listeners.push_back(l); }
    void removeListener(IProtocolEvent*) override {}
    void setUsb(usb_com*) override {}
    void setTransport(uint8_t c) override { code = c; }
    uint8_t transport() override { return code; }
    bool enqueue(ProtocolRequest* r) override
    {
        if (refuse) {
            delete r;
            return false;
        }
        requests.push_back(r);
        return true;
    }

    void clear()
    {
        for (ProtocolRequest* r : requests)
            delete r;
        requests.clear();
    }
    QByteArray payload(int i) const
    {
        return QByteArray(reinterpret_cast<const char*>(requests[i]->payload), requests[i]->length);
    }

    std::vector<ProtocolRequest*> requests;
    std::vector<IProtocolEvent*> listeners;
    bool refuse = false;
    ISerialPort* port = nullptr;
    uint8_t code = 0;
};

// Records the texts; may be called from any thread.
class RecordingSink : public ICommStatus
{
public:
    void notifyTextChanged(const QString& text) override
    {
        QMutexLocker l(&lock);
        texts << text;
    }
    QStringList all() const
    {
        QMutexLocker l(&lock);
        return texts;
    }
    void clear()
    {
        QMutexLocker l(&lock);
        texts.clear();
    }

private:
    mutable QMutex lock;
    QStringList texts;
};

// A finished request as the protocol hands it to its listener.
inline ProtocolRequest* finishedRequest(uint8_t command, const QByteArray& reply = QByteArray(),
                                        bool failed = false)
{
    auto* r = new ProtocolRequest;
    r->command = command;
    r->replyLength = static_cast<uint8_t>(reply.size());
    for (int i = 0; i < reply.size() && i < PROTOCOL_REPLY_SIZE; ++i)
        r->reply[i] = static_cast<uint8_t>(reply[i]);
    r->failed = failed ? 1 : 0;
    r->parserState = PARSE_DONE;
    return r;
}

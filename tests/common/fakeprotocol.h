#pragma once
// A protocol that records the requests it is given (or refuses them) and sends nothing.

#include "protocol.h"

#include <QByteArray>

#include <vector>

// Keeps every accepted request until clear() or its end; with refuse set, deletes each one
// and reports it as not queued.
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

    int withdraw(const RequestFilter& which) override
    {
        int n = 0;
        for (auto it = requests.begin(); it != requests.end();) {
            if (which && which(**it)) {
                delete *it;
                it = requests.erase(it);
                ++n;
            } else {
                ++it;
            }
        }
        return n;
    }
    // Nothing is ever executed: the recorded requests count as waiting.
    bool isIdle() override { return requests.empty(); }
    bool hasUnsent(const RequestFilter& which) override
    {
        for (const ProtocolRequest* r : requests)
            if (which && which(*r))
                return true;
        return false;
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
    uint8_t code = TRANSPORT_SERIAL;
};

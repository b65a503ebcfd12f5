#pragma once
// Test doubles for the device proxy: a status sink that records what reaches it and
// finished requests as the protocol hands them over (the protocol that records requests
// is in fakeprotocol.h, the observer in recordingobserver.h).

#include "fakeprotocol.h"
#include "icommstatus.h"
#include "idevice.h"
#include "protocol.h"
#include "recordingobserver.h"
#include "testbytes.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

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

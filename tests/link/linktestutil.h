/*
 * Builds protocol requests for the link tests and records how they finished. makeRequest allocates
 * a ProtocolRequest that the test hands to the protocol. When a request finishes, Collector,
 * registered as a listener, copies its outcome into a Finished record, runs the optional
 * onFinished hook and deletes the request, then wakes any thread blocked in waitFor. The records
 * sit behind a mutex, so finished, last and waitFor can be called from the test thread while
 * results arrive on another thread.
 */
#pragma once
// Helpers of the device link tests: request builders and a listener that keeps copies of
// the finished requests.

#include "protocol.h"
#include "testbytes.h"
#include "testwaits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <cstring>

// Returns a heap request that the receiver must delete; Collector does this once the request
// finishes. The payload must fit the request's payload buffer, and length is stored as uint8_t, so
// the size must stay at or below 255. The device id is always 1 and the request is marked active.
inline ProtocolRequest* makeRequest(uint8_t command, const QByteArray& payload = QByteArray(),
                                    uint8_t replyLength = 0, int timeoutMs = 200, uint8_t attempts = 1)
{
    auto* r = new ProtocolRequest;
    r->command = command;
    r->deviceId = 1;
    r->length = uint8_t(payload.size());
    std::memcpy(r->payload, payload.constData(), size_t(payload.size()));
    r->replyLength = replyLength;
    r->timeoutMs = timeoutMs;
    r->attempts = attempts;
    r->active = 1;
    return r;
}

// A plain copy of a finished request's outcome, so it stays readable after Collector has deleted
// the request itself.
struct Finished {
    uint8_t command = 0;
    bool failed = false;
    int parserState = 0;
    QByteArray reply; // replyLength bytes
    uint8_t replyCommand = 0;
    Qt::HANDLE thread = nullptr;
};

// Keeps a copy of every finished request, then deletes it (the deleting listener).
class Collector : public IProtocolEvent
{
public:
    // The fields are copied before the hook runs and before the request is deleted, so the hook
    // still sees a live request. The thread id is recorded so a test can check which thread
    // delivered the result. The record is appended under the lock only after the delete.
    void onRequestFinished(ProtocolRequest* r) override
    {
        Finished f;
        f.command = r->command;
        f.failed = r->failed != 0;
        f.parserState = r->parserState;
        f.reply = QByteArray(reinterpret_cast<const char*>(r->reply), r->replyLength);
        f.replyCommand = r->replyCommand;
        f.thread = QThread::currentThreadId();
        if (onFinished)
            onFinished(r);
        delete r;
        QMutexLocker l(&lock);
        done.append(f);
        wake.wakeAll();
    }

    // Loops because a wake can come for fewer records than count. The remaining time is recomputed
    // on each pass: with timeoutMs 200 and 150 ms already gone, the next wait lasts at most 50 ms.
    // Returns false once time runs out with fewer than count records.
    bool waitFor(int count, int timeoutMs = FRAME_WAIT_MS)
    {
        QMutexLocker l(&lock);
        QElapsedTimer t;
        t.start();
        while (done.size() < count) {
            const qint64 left = timeoutMs - t.elapsed();
            if (left <= 0)
                return false;
            wake.wait(&lock, QDeadlineTimer(left));
        }
        return true;
    }

    // Returns a copy taken under the lock, so the caller can iterate it while new records keep
    // arriving.
    QList<Finished> finished()
    {
        QMutexLocker l(&lock);
        return done;
    }

    Finished last()
    {
        QMutexLocker l(&lock);
        // With no record yet, a default Finished is returned (command 0, not failed, empty reply)
        // rather than failing.
        return done.isEmpty() ? Finished() : done.last();
    }

    std::function<void(ProtocolRequest*)> onFinished;

private:
    QMutex lock;
    QWaitCondition wake;
    QList<Finished> done;
};

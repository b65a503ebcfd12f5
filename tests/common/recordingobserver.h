#pragma once
// An observer that records every refresh code it receives, the thread each one arrived in
// and the ticks. It may be called from any thread, and it notes whether the model ever
// called it while holding its data lock.

#include "idevice.h"
#include "localdevice.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <functional>

struct Refresh {
    int code;
    int arg1;
    int arg2;
    bool guiThread = true; // arrived in the thread that built the observer (not compared)
    bool operator==(const Refresh& o) const { return code == o.code && arg1 == o.arg1 && arg2 == o.arg2; }
};

inline char* toString(const Refresh& r)
{
    return qstrdup(QByteArray("(") + QByteArray::number(r.code) + ", " + QByteArray::number(r.arg1) + ", " +
                   QByteArray::number(r.arg2) + ")");
}

class RecordingObserver : public IDISPWIDGET
{
public:
    RecordingObserver() = default;
    // Registered with device for the observer's lifetime.
    explicit RecordingObserver(IDEVICE* device) : device(device) { device->addObserver(this); }
    ~RecordingObserver() override
    {
        if (device)
            device->removeObserver(this);
    }
    RecordingObserver(const RecordingObserver&) = delete;
    RecordingObserver& operator=(const RecordingObserver&) = delete;

    void notifyRefresh(int code, int arg1, int arg2) override
    {
        noteLock();
        {
            QMutexLocker l(&mutex);
            refreshes.append({code, arg1, arg2, QThread::currentThread() == ownThread});
        }
        if (onRefresh)
            onRefresh(code, arg1, arg2);
    }
    void notifyTimeOut() override
    {
        noteLock();
        ++ticks;
        if (onTick)
            onTick();
    }

    QList<Refresh> all() const
    {
        QMutexLocker l(&mutex);
        return refreshes;
    }
    QList<int> codes() const { return codesOf(all()); }
    int count(int code) const { return int(codes().count(code)); }
    bool contains(const Refresh& r) const { return all().contains(r); }
    void clear()
    {
        QMutexLocker l(&mutex);
        refreshes.clear();
    }
    // What arrived since the last take, and forgets it.
    QList<Refresh> take()
    {
        QMutexLocker l(&mutex);
        QList<Refresh> r;
        r.swap(refreshes);
        return r;
    }
    QList<int> takeCodes() { return codesOf(take()); }

    std::function<void(int, int, int)> onRefresh;
    std::function<void()> onTick;
    std::atomic<int> ticks{0};
    std::atomic<bool> lockHeld{false};

    // The records themselves, for tests whose notifications all arrive in the reading
    // thread; elsewhere read them through the functions above.
    QList<Refresh> refreshes;

private:
    static QList<int> codesOf(const QList<Refresh>& list)
    {
        QList<int> c;
        for (const Refresh& r : list)
            c.append(r.code);
        return c;
    }
    void noteLock()
    {
        if (CLocalDevice::dataLockHeldByThisThread())
            lockHeld = true;
    }

    IDEVICE* device = nullptr;
    QThread* const ownThread = QThread::currentThread();
    mutable QMutex mutex;
};

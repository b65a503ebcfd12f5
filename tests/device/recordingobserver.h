/*
 * Records every notifyRefresh call under a mutex and counts notifyTimeOut ticks, setting the
 * sticky lockHeld flag whenever either arrives while the calling thread holds the device data
 * lock. take hands over and clears the recording in one locked step, codes reduces it to codes,
 * and the optional hooks run after recording.
 */
#pragma once
// An observer that records every notification it receives, and checks that the model
// never calls it while holding its data lock.

#include "localdevice.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QtTest>

#include <atomic>
#include <functional>

struct Notification {
    int code;
    int arg1;
    int arg2;
    bool operator==(const Notification& o) const
    {
        return code == o.code && arg1 == o.arg1 && arg2 == o.arg2;
    }
};

// QTest calls this to print a Notification in a failed QCOMPARE and frees the returned string
// itself.
inline char* toString(const Notification& n)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(n.code).arg(n.arg1).arg(n.arg2));
}

class RecordingObserver : public IDISPWIDGET
{
public:
    void notifyRefresh(int code, int arg1, int arg2) override
    {
        if (CLocalDevice::dataLockHeldByThisThread())
            lockHeld = true;
        {
            QMutexLocker l(&mutex);
            received.append({code, arg1, arg2});
        }
        // The hook runs after the mutex is released, so it may call take without deadlocking on
        // the non-recursive mutex.
        if (onRefresh)
            onRefresh(code, arg1, arg2);
    }
    void notifyTimeOut() override
    {
        if (CLocalDevice::dataLockHeldByThisThread())
            lockHeld = true;
        ++ticks;
        if (onTick)
            onTick();
    }
    QList<Notification> take()
    {
        QMutexLocker l(&mutex);
        QList<Notification> r = received;
        received.clear();
        return r;
    }
    QList<int> codes()
    {
        QList<int> r;
        for (const Notification& n : take())
            r.append(n.code);
        return r;
    }

    std::function<void(int, int, int)> onRefresh;
    std::function<void()> onTick;
    std::atomic<int> ticks{0};
    std::atomic<bool> lockHeld{false};

private:
    QMutex mutex;
    QList<Notification> received;
};

#include "top.h"

#include "idevice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

CTOPVMQ6* g_top = nullptr;

namespace
{
std::atomic<bool> g_waitsEnded{false};
}

void endWaits()
{
    g_waitsEnded = true;
}

void resumeWaits()
{
    g_waitsEnded = false;
}

bool waitsEnded()
{
    return g_waitsEnded.load();
}

unsigned waitMs(unsigned ms)
{
    if (ms == 0)
        return 0;
    if (g_waitsEnded.load())
        return ms;
    QElapsedTimer timer;
    timer.start();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher) {
        // No event loop in this thread: nothing to process, so just sleep.
        QThread::msleep(ms);
        return static_cast<unsigned>(timer.elapsed());
    }
    // The wake-up at the end of the wait; between events the thread sleeps in the
    // dispatcher instead of spinning.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    unsigned elapsed = 0;
    while (elapsed < ms) {
        // Whatever is pending first, then sleep until the next event or the end of the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        elapsed = static_cast<unsigned>(timer.elapsed());
        if (elapsed >= ms)
            break;
        wake.start(static_cast<int>(ms - elapsed));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        elapsed = static_cast<unsigned>(timer.elapsed());
    }
    return elapsed;
}

bool deviceLost()
{
    return g_top && g_top->device && g_top->device->isDeviceLost();
}

bool waitOnDevice(unsigned ms)
{
    // Short steps: the loss is set in the protocol worker and shows between two of them.
    constexpr unsigned STEP_MS = 10;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (deviceLost() || g_waitsEnded.load())
            return false;
        const qint64 elapsed = timer.elapsed();
        if (elapsed >= qint64(ms))
            return true;
        waitMs(unsigned(qMin<qint64>(STEP_MS, qint64(ms) - elapsed)));
    }
}

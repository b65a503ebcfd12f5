/*
 * Checks waitMs: a zero wait returns 0 at once; a longer one returns at least the time asked, and
 * under twice that; timers and queued calls run during it; and the process sleeps rather than
 * spins, judged by CPU time from std::clock.
 */
#include "top.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <ctime>

class TestWaitMs : public QObject
{
    Q_OBJECT
private slots:
    void zeroReturnsAtOnce() { QCOMPARE(waitMs(0), 0u); }

    void waitsAndPumpsEvents()
    {
        bool fired = false;
        QTimer::singleShot(20, this, [&] { fired = true; });
        QElapsedTimer t;
        t.start();
        const unsigned measured = waitMs(200);
        QVERIFY(measured >= 200);
        QVERIFY(t.elapsed() >= 200);
        QVERIFY(t.elapsed() < 400);
        QVERIFY(fired);
    }

    // The wait sleeps between events instead of spinning: the process hardly uses the CPU
    // while it waits, and events still come in as they arrive.
    void sleepsBetweenEvents()
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        const std::clock_t cpuBefore = std::clock();
        const unsigned measured = waitMs(300);
        const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        QVERIFY(measured >= 300);
        QVERIFY2(cpuMs < 100, qPrintable(QStringLiteral("CPU time %1 ms").arg(cpuMs)));
        // A 20 ms timer over 300 ms would tick about 15 times; five show events kept arriving.
        QVERIFY(ticks >= 5);
    }

    void queuedSignalSeenRightAfterWait()
    {
        CTOPVMQ6 top;
        top.replyArrived = 0;
        QMetaObject::invokeMethod(
            this, [&] { top.replyArrived = 100; }, Qt::QueuedConnection);
        waitMs(10);
        QCOMPARE(int(top.replyArrived), 100);
    }
};

QTEST_GUILESS_MAIN(TestWaitMs)
#include "tst_waitms.moc"

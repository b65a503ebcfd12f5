#include "top.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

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

// The observer bus of the parameter model: registration, delivery order, re-entrant
// observers and the two threads that reach the model.
#include "recordingobserver.h"

#include <QSemaphore>
#include <QtTest>

#include <thread>

class TestObservers : public QObject
{
    Q_OBJECT
private slots:
    void registration();
    void deliveryOrderAndSnapshot();
    void reentrantObservers();
    void observerRemovedByAnEarlierOne();
    void tickCallsEveryObserver();
    void notificationBeforeStore_data();
    void notificationBeforeStore();
    void removeWaitsForCallInOtherThread();
    void workerWritesWhileGuiReadsAndTicks();
};

void TestObservers::registration()
{
    CLocalDevice dev;
    RecordingObserver a;
    dev.addObserver(nullptr);
    dev.notify(99, 1, 2); // empty list: nothing happens
    dev.addObserver(&a);
    dev.addObserver(&a);
    dev.notify(1234, 5, 6); // unknown codes are delivered all the same
    QCOMPARE(a.take(), (QList<Refresh>{{1234, 5, 6}, {1234, 5, 6}}));
    dev.removeObserver(&a); // one call removes both entries
    dev.notify(1, 0, 0);
    QVERIFY(a.take().isEmpty());
    dev.removeObserver(&a); // not in the list: nothing happens
}

void TestObservers::deliveryOrderAndSnapshot()
{
    CLocalDevice dev;
    QList<int> order;
    RecordingObserver a, b, late;
    a.onRefresh = [&](int, int, int) {
        order.append(1);
        dev.addObserver(&late); // added during the call: not called by it
    };
    b.onRefresh = [&](int, int, int) { order.append(2); };
    dev.addObserver(&a);
    dev.addObserver(&b);
    dev.notify(7, 0, 0);
    QCOMPARE(order, (QList<int>{1, 2}));
    QVERIFY(late.take().isEmpty());
    dev.notify(8, 0, 0);
    QCOMPARE(late.takeCodes(), QList<int>{8});
}

void TestObservers::reentrantObservers()
{
    CLocalDevice dev;
    RecordingObserver a, b;
    int depth = 0;
    a.onRefresh = [&](int code, int, int) {
        if (code == 1 && depth++ == 0) {
            dev.notify(2, 0, 0);    // notify from inside a callback
            dev.removeObserver(&a); // leave from inside the own callback
            dev.setSelectedBand(3); // a setter that notifies
        }
    };
    dev.addObserver(&a);
    dev.addObserver(&b);
    dev.notify(1, 0, 0);
    QCOMPARE(b.takeCodes(), (QList<int>{2, NOTIFY_BAND_SELECTED, 1}));
    QCOMPARE(a.takeCodes(), (QList<int>{1, 2}));
    QCOMPARE(dev.getSelectedBand(), 3);
    QVERIFY(!a.lockHeld && !b.lockHeld);
}

void TestObservers::observerRemovedByAnEarlierOne()
{
    // A dialog that leaves the list while a notification is running is not called
    // after it left.
    CLocalDevice dev;
    RecordingObserver first, second;
    first.onRefresh = [&](int, int, int) { dev.removeObserver(&second); };
    dev.addObserver(&first);
    dev.addObserver(&second);
    dev.notify(5, 0, 0);
    QVERIFY(second.take().isEmpty());
}

void TestObservers::tickCallsEveryObserver()
{
    CLocalDevice dev;
    RecordingObserver a, b;
    dev.addObserver(&a);
    dev.addObserver(&b);
    dev.addObserver(&b);
    a.onTick = [&] { dev.removeObserver(&a); };
    dev.tick();
    dev.tick();
    QCOMPARE(a.ticks.load(), 1);
    QCOMPARE(b.ticks.load(), 4);
    QVERIFY(a.take().isEmpty());
}

void TestObservers::notificationBeforeStore_data()
{
    // The filter frequency setters notify first and store afterwards.
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("code");
    QTest::newRow("setHighPassFreq") << 0 << NOTIFY_HIGHPASS_FREQ_CHANGED;
    QTest::newRow("setLowPassFreq") << 1 << NOTIFY_LOWPASS_FREQ_CHANGED;
    QTest::newRow("storeLowPassFreq") << 2 << NOTIFY_LOWPASS_FREQ_CHANGED;
}

void TestObservers::notificationBeforeStore()
{
    QFETCH(int, op);
    QFETCH(int, code);
    CLocalDevice dev;
    auto store = [&](int freq) {
        if (op == 0)
            dev.setHighPassFreq(CH_MAIN_L, freq);
        else if (op == 1)
            dev.setLowPassFreq(CH_MAIN_L, freq);
        else
            dev.storeLowPassFreq(CH_MAIN_L, freq);
    };
    auto stored = [&] { return op == 0 ? dev.getHighPassFreq(CH_MAIN_L) : dev.getLowPassFreq(CH_MAIN_L); };
    RecordingObserver a;
    store(50);
    int seen = -1;
    a.onRefresh = [&](int c, int, int) {
        if (c == code)
            seen = stored();
    };
    dev.addObserver(&a);
    store(100);
    QCOMPARE(seen, 50); // raised before the value is stored
    QCOMPARE(stored(), 100);
    QCOMPARE(a.take(), (QList<Refresh>{{code, CH_MAIN_L, 0}}));
}

void TestObservers::removeWaitsForCallInOtherThread()
{
    CLocalDevice dev;
    RecordingObserver slow;
    QSemaphore entered, release;
    std::atomic<bool> callFinished{false};
    slow.onRefresh = [&](int, int, int) {
        entered.release();
        release.acquire();
        callFinished = true;
    };
    dev.addObserver(&slow);
    std::thread worker([&] { dev.notify(1, 0, 0); });
    entered.acquire(); // the worker is inside the call now

    std::atomic<bool> finishedWhenRemoved{false};
    std::thread remover([&] {
        dev.removeObserver(&slow);
        finishedWhenRemoved = callFinished.load();
    });
    QThread::msleep(20); // give the remover the chance to return early if it would
    release.release();
    remover.join();
    worker.join();
    QVERIFY(finishedWhenRemoved);
}

void TestObservers::workerWritesWhileGuiReadsAndTicks()
{
    CLocalDevice dev;
    RecordingObserver gui;
    std::atomic<int> refreshes{0};
    gui.onRefresh = [&](int, int, int) { ++refreshes; };
    dev.addObserver(&gui);

    constexpr int kRounds = 2000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // What the reply handler does: write blocks, bands and state, then notify.
        for (int i = 0; i < kRounds; ++i) {
            for (int k = 0; k < 40; ++k)
                dev.setDeviceInfoByte(24 + k, i);
            dev.setProgramByte(i % 16, i % 42, i % 64, i);
            dev.setBandPacked(uint8_t(i % 12), uint8_t(i % 15), uint32_t(i % 400) | (150u << 16), 10);
            dev.setHighPassFreq(CH_MAIN_L, i % 395);
            dev.setSystemValue(28, i % 60);
            dev.setConnected(i & 1);
            dev.notify(2, 0, 0);
        }
        done = true;
    });
    int reads = 0;
    do { // at least one round, however fast the worker is
        // What the pages do in the GUI thread.
        (void)dev.getDeviceInfo().infoWord(0);
        (void)dev.getBandFreq(CH_SUB, 3);
        (void)dev.getSystemBlock();
        (void)dev.packBand(CH_MAIN_L, 2);
        dev.setSingDanceMode(reads & 1);
        dev.tick();
        ++reads;
    } while (!done);
    worker.join();
    QVERIFY(refreshes.load() >= kRounds);
    QVERIFY(!gui.lockHeld);
    QVERIFY(reads > 0);
}

QTEST_GUILESS_MAIN(TestObservers)
#include "tst_observers.moc"

// The deferred-write records every editing page uses: counter limits, the three send
// forms, the send-tick counter and the pair rule.
#include "programimage.h"
#include "shared/pendingparam.h"

#include <QSpinBox>
#include <QTest>

class TestPendingParam : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from a blank image, because the pair tests read and write link bytes in
    // g_currentProgram.
    void init() { g_currentProgram = ProgramImage(); }

    void recordingLimits_data()
    {
        QTest::addColumn<bool>("bounded");
        QTest::addColumn<int>("edits");
        QTest::addColumn<int>("count");
        QTest::newRow("bounded, one edit") << true << 1 << 1;
        // A bounded record stops counting at 2, so three edits leave a count of 2. recordUnbounded
        // counts every edit.
        QTest::newRow("bounded, three edits") << true << 3 << 2;
        QTest::newRow("unbounded, five edits") << false << 5 << 5;
    }
    void recordingLimits()
    {
        QFETCH(bool, bounded);
        QFETCH(int, edits);
        QFETCH(int, count);
        PendingParam p;
        for (int i = 1; i <= edits; ++i) {
            // The second argument, 3, is the channel, which the record keeps (checked below).
            if (bounded)
                p.record(i * 10, 3);
            else
                p.recordUnbounded(i * 10, 3);
        }
        QCOMPARE(p.count, count);
        QCOMPARE(p.value, edits * 10); // the latest edit wins
        QCOMPARE(p.channel, 3);
    }

    void smallCounterSaturates()
    {
        PendingByte p;
        // 300 edits leave the byte counter at 255; it does not wrap to 300 mod 256 = 44.
        for (int i = 0; i < 300; ++i)
            p.recordUnbounded(7);
        QCOMPARE(int(p.count), 255);
    }

    void formAWritesOnceThenCountsDown()
    {
        int model = 10;
        int writes = 0, sends = 0;
        PendingParam p;
        p.record(25);
        // Two bounded records: count 2, value 30.
        p.record(30);
        auto step = [&] {
            return stepCompareWrite(
                p, [&] { return model; },
                [&](int v) {
                    model = qMin(v, 28); // the model clamps
                    ++writes;
                },
                [&] { ++sends; });
        };
        // The first step finds model 10 unequal to 30, writes, and the model clamps the value to
        // 28. The value is read back into the record, the count drops from 2 to 1, and one send
        // goes out. The next step finds 28 equal to 28 and only counts down to 0. The third step
        // does nothing.
        QVERIFY(step());
        QCOMPARE(model, 28);
        QCOMPARE(p.value, 28); // read back
        QCOMPARE(p.count, 1);
        QVERIFY(!step()); // equal now: only counts down
        QCOMPARE(p.count, 0);
        QVERIFY(!step());
        QCOMPARE(writes, 1);
        QCOMPARE(sends, 1);
    }

    void formBStoresAtOnceSendsOnSendTicks()
    {
        int model = 150;
        QList<int> sent;
        PendingParam p;
        for (int v : {50, 60, 70})
            p.record(v);
        SendTickCounter ticks;
        // Three bounded records leave count 2 and value 70. Of these nine ticks, the third, sixth
        // and ninth are send ticks, yet only two sends appear.
        for (int t = 0; t < 9; ++t) {
            stepStore(
                p, [&] { return model; }, [&](int v) { model = v; }, [] {});
            // stepStore puts the value into the model on the very first tick, before any send
            // tick.
            QCOMPARE(model, 70);
            stepSendOnTick(p, ticks.advance(), [&](int v) { sent << v; });
        }
        QCOMPARE(sent, QList<int>({70, 70}));
    }

    void formCSendsTwiceForABurst_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("requests");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("five") << 5 << 2;
    }
    void formCSendsTwiceForABurst()
    {
        QFETCH(int, clicks);
        QFETCH(int, requests);
        PendingByte p;
        for (int i = 0; i < clicks; ++i)
            p.recordUnbounded(1);
        int n = 0;
        // Six steps are more than the two sends a burst can produce.
        for (int t = 0; t < 6; ++t)
            stepSendWhilePending(p, [&](int) { ++n; });
        QCOMPARE(n, requests);
    }

    void sendTickCounterWraps()
    {
        SendTickCounter c;
        // A fresh counter gives a send tick on every third advance.
        QVERIFY(!c.advance());
        QVERIFY(!c.advance());
        QVERIFY(c.advance());
        c.set(TICK_COUNT_WRAP);
        QVERIFY(c.advance()); // 10000 is followed by 0, itself a send tick
        QCOMPARE(c.value(), 0);
    }

    // A spin box that reports only confirmed values: leaving it after typing reports the
    // typed value while the focus is already elsewhere; a box passed to
    // keepEditOnFocusOut still counts as focused for that report.
    void focusGuardOnLeavingASpinBox_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept on focus-out") << true;
        QTest::newRow("plain focus test") << false;
    }
    void focusGuardOnLeavingASpinBox()
    {
        QFETCH(bool, kept);
        QWidget window;
        QSpinBox* box = new QSpinBox(&window);
        box->setRange(0, 999);
        // With keyboard tracking off, valueChanged fires only when the typed value is confirmed,
        // for example on leaving the box.
        box->setKeyboardTracking(false);
        QSpinBox* next = new QSpinBox(&window);
        next->move(0, 40);
        if (kept)
            keepEditOnFocusOut(box);
        QList<int> recorded;
        connect(box, qOverload<int>(&QSpinBox::valueChanged), box, [&](int v) {
            if (focusGuard(box))
                recorded << v;
        });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("42"));
        // Typing alone confirms nothing, so no value has been reported yet.
        QVERIFY(recorded.isEmpty());
        // Moving the focus confirms 42 during the box's focus-out. Only a kept box still passes
        // focusGuard at that moment.
        next->setFocus();
        QCOMPARE(box->value(), 42);
        QCOMPARE(recorded, kept ? QList<int>({42}) : QList<int>());
        QVERIFY(!focusGuard(box)); // only during its own focus-out
        // A value set by code while the focus is elsewhere fails the guard in both rows.
        box->setValue(7);
        QCOMPARE(recorded.size(), kept ? 1 : 0);
    }

    void pairs_data()
    {
        QTest::addColumn<int>("linkOffset");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("first");
        // Each row names a pair's link byte and a channel of that pair. first is the lower channel
        // of the pair; for example, channel 8 pairs with 7 and sends on 7.
        QTest::newRow("mic B") << int(ProgramImage::linkMicAB) << 1 << 0;
        QTest::newRow("music L") << int(ProgramImage::linkMusicLR) << 2 << 2;
        QTest::newRow("main R") << int(ProgramImage::linkMainLR) << 8 << 7;
        QTest::newRow("surround R") << int(ProgramImage::linkSurroundLR) << 10 << 9;
    }
    void pairs()
    {
        QFETCH(int, linkOffset);
        QFETCH(int, channel);
        QFETCH(int, first);
        // In the blank image the channel is unpaired and sends on itself.
        QVERIFY(!linkedPair(channel).linked);
        QCOMPARE(pairSendChannel(channel), channel);
        // With the link byte at 3, the channel joins its pair and writes go to the lower channel
        // first, then the upper.
        g_currentProgram[linkOffset] = 3;
        const ChannelPair pair = linkedPair(channel);
        QVERIFY(pair.linked);
        QCOMPARE(pair.first, first);
        QCOMPARE(pair.second, first + 1);
        QCOMPARE(pairSendChannel(channel), first);
        QList<int> written;
        forEachWriteChannel(channel, [&](int c) { written << c; });
        QCOMPARE(written, QList<int>({first, first + 1}));
    }

    void channelsWithoutPartner()
    {
        for (int offset : {ProgramImage::linkMicAB, ProgramImage::linkMusicLR, ProgramImage::linkMainLR,
                           ProgramImage::linkSurroundLR})
            g_currentProgram[offset] = 1;
        // Channels 4, 5, 6, 11, 12 and -1 belong to no pair, even with every link byte set.
        for (int ch : {4, 5, 6, 11, 12, -1}) {
            QVERIFY(!linkedPair(ch).linked);
            QCOMPARE(pairSendChannel(ch), ch);
        }
    }
};

QTEST_MAIN(TestPendingParam)
#include "tst_pendingparam.moc"

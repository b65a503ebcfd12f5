// The protocol engine end to end against the device emulator, over a real
// pseudo-terminal and over the USB HID seam.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedstack.h"
#include "linkidle.h"
#include "linktestutil.h"
#include "protocol.h"
#include "testwaits.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace
{

// The emulated link with a listener that keeps copies of the finished requests.
struct Rig : EmulatedLink {
    // Drives the protocol engine through whole exchanges against the device emulator, each test
    // building a fresh Rig and opening it over the serial pseudo-terminal or the HID path.
    // Rig::run enqueues one request and blocks on the Collector until one more request has
    // finished, so each test reads its result as a Finished record. The emulator records every
    // frame it receives and injects faults on request, so tests check both what came back and what
    // reached the device. Several tests hold the engine's transaction lock from the test thread to
    // stop the worker at a known point and then inspect the queue.
    Collector listener;

    Rig() { protocol.addListener(&listener); }
    // The body runs before the members are destroyed, so the worker is stopped while the listener
    // it calls still exists.
    ~Rig() { protocol.shutdown(); } // before the listener goes

    bool start(const QString& transport)
    {
        return open(transport == QLatin1String("serial") ? Transport::Serial : Transport::Hid);
    }

    // Counts the finished requests before enqueueing, so a request that finished earlier is not
    // taken for this one. If the engine refuses the request or no new finish arrives in time, it
    // returns a record built here with failed set and parser state -1, so the test's checks on the
    // reply fail.
    Finished run(ProtocolRequest* r)
    {
        const int before = listener.finished().size();
        if (!protocol.enqueue(r) || !listener.waitFor(before + 1))
            return Finished{0xEE, true, -1, {}, 0, nullptr};
        return listener.last();
    }
};

// The slice starts at chunk times DEVICE_PROGRAM_CHUNK_BYTES, so chunk 41 starts at byte 41 *
// DEVICE_PROGRAM_CHUNK_BYTES. mid returns a shorter or empty array past the end of the image.
QByteArray chunkOf(const QByteArray& image, int chunk)
{
    return image.mid(chunk * DEVICE_PROGRAM_CHUNK_BYTES, DEVICE_PROGRAM_CHUNK_BYTES);
}

} // namespace

class TestProtocolEngine : public QObject
{
    Q_OBJECT

    static void transports()
    {
        QTest::addColumn<QString>("transport");
        QTest::newRow("serial") << QStringLiteral("serial");
        QTest::newRow("hid") << QStringLiteral("hid");
    }

private slots:
    void initTestCase() { qputenv("W9_COM_PORTS", ""); }

    void readsReplies_data() { transports(); }
    void readsReplies()
    {
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.start(transport));

        // The connect reply must equal the emulator's own reply byte for byte, and after the
        // exchange the emulator must report itself connected.
        Finished f = rig.run(makeRequest(CMD_CONNECT, {}, REPLY_LEN_DEVICE_INFO, 350));
        QVERIFY(!f.failed);
        QCOMPARE(f.parserState, int(PARSE_DONE));
        QCOMPARE(f.reply, rig.emu.connectReply());
        QCOMPARE(uint8_t(f.reply.at(10)), DEVICE_TYPE_W9);
        QVERIFY(rig.emu.isConnected());

        // A chunk reply is 77 bytes on the wire: two reports over HID.
        f = rig.run(makeRequest(CMD_READ_PROGRAM_CHUNK, bytes({3, 41}), REPLY_LEN_PROGRAM_CHUNK, 1000));
        QVERIFY(!f.failed);
        QCOMPARE(f.replyCommand, CMD_READ_PROGRAM_CHUNK);
        // The reply starts with the two request bytes, chunk index 41 of program 3, followed by
        // that chunk's data. The expected reply length therefore counts those two echoed bytes.
        QCOMPARE(f.reply, bytes({3, 41}) + chunkOf(rig.emu.program(3), 41));
        QCOMPARE(f.reply.right(2), QByteArray::fromHex("a55a"));
        QVERIFY(f.thread != QThread::currentThreadId()); // listeners run in the worker

        // Reply length 0: the request succeeds on the reply frame alone, with no data stored.
        f = rig.run(makeRequest(CMD_PING, {}, 0, 120));
        QVERIFY(!f.failed);
    }

    void longRequestsArriveWhole_data() { transports(); }
    void longRequestsArriveWhole()
    {
        // Payloads holding the reply header bytes must not end the frame early.
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.start(transport));
        QByteArray keyMap;
        // Cycles through the three bytes by i % 3, so the payload repeats the reply-header pattern
        // from end to end.
        for (int i = 0; i < PAYLOAD_LEN_KEY_MAP; ++i)
            keyMap.append(char(QByteArray::fromHex("445566").at(i % 3)));
        QVERIFY(!rig.run(makeRequest(CMD_WRITE_KEY_MAP, keyMap, 0, 1000)).failed);
        QCOMPARE(rig.emu.keyMap(), keyMap);

        QByteArray chunk = bytes({5, 7}) + QByteArray(DEVICE_PROGRAM_CHUNK_BYTES, char(0x44));
        // Overwrites payload offsets 10 to 12, which are data offsets 8 to 10 once the two index
        // bytes are skipped. A single copy of the pattern therefore sits in the middle of
        // otherwise uniform data.
        chunk.replace(10, 3, QByteArray::fromHex("445566"));
        QVERIFY(!rig.run(makeRequest(CMD_WRITE_PROGRAM_CHUNK, chunk, 0, 1200)).failed);
        // mid(2) drops the program and chunk index bytes, leaving only the stored data.
        QCOMPARE(chunkOf(rig.emu.program(5), 7), chunk.mid(2));
        // Exactly one frame per write, so neither write was resent after a misread.
        QCOMPARE(rig.emu.frameCount(), 2);
        QVERIFY(rig.emu.lastFrame().checksumOk);
    }

    void replyFaults_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<int>("command");
        QTest::addColumn<EmulatorFaults>("faults");
        QTest::addColumn<bool>("failed");
        EmulatorFaults noise;
        noise.noise = QByteArray::fromHex("0044ff55a5");
        EmulatorFaults badSum;
        badSum.badChecksum = true;
        EmulatorFaults cut;
        cut.cutShort = 5;
        EmulatorFaults lastByte;
        lastByte.dropLastTrailer = true;
        EmulatorFaults silent;
        silent.silent = true;
        EmulatorFaults slow;
        slow.delayMs = 40;
        const int table = CMD_READ_RS232_TABLE;
        // On serial the reply parser skips leading junk, so noise before the reply still succeeds.
        // The HID rows below expect the same noise to fail.
        QTest::newRow("serial noise") << "serial" << table << noise << false;
        QTest::newRow("serial bad checksum") << "serial" << table << badSum << true;
        QTest::newRow("serial cut short") << "serial" << table << cut << true;
        // The same missing trailer byte passes for the table read but fails for a ping, which has
        // no reply data.
        QTest::newRow("serial last trailer byte missing, table") << "serial" << table << lastByte << false;
        QTest::newRow("serial last trailer byte missing, ping")
            << "serial" << int(CMD_PING) << lastByte << true;
        QTest::newRow("serial silent") << "serial" << table << silent << true;
        QTest::newRow("serial slow") << "serial" << table << slow << false;
        // Over HID a report must begin with the reply header and hold the trailer where
        // LEN puts it.
        QTest::newRow("hid noise") << "hid" << table << noise << true;
        QTest::newRow("hid bad checksum") << "hid" << table << badSum << true;
        QTest::newRow("hid cut short") << "hid" << table << cut << true;
        QTest::newRow("hid last trailer byte missing") << "hid" << table << lastByte << true;
        QTest::newRow("hid silent") << "hid" << table << silent << true;
        QTest::newRow("hid slow") << "hid" << table << slow << false;
    }
    void replyFaults()
    {
        QFETCH(QString, transport);
        QFETCH(int, command);
        QFETCH(EmulatorFaults, faults);
        QFETCH(bool, failed);
        Rig rig;
        QVERIFY(rig.start(transport));
        rig.emu.setFaults(faults);
        // A ping expects no reply data and gets a shorter timeout. Every request here allows two
        // attempts.
        const uint8_t length = command == CMD_PING ? 0 : REPLY_LEN_RS232_TABLE;
        const Finished f =
            rig.run(makeRequest(uint8_t(command), {}, length, command == CMD_PING ? 60 : 150, 2));
        QCOMPARE(f.failed, failed);
        if (!failed)
            QCOMPARE(f.reply, rig.emu.rs232Table().left(length));
        // A reply that did not come is never asked for again.
        QCOMPARE(rig.emu.frameCount(), 1);

        // The link recovers: the next clean exchange works.
        rig.emu.clearFaults();
        // A different command checks that parser and transport state left by the fault do not
        // spoil the next request.
        QVERIFY(!rig.run(makeRequest(CMD_READ_SETUP_INDEX, {}, REPLY_LEN_SETUP_INDEX, 300)).failed);
    }

    void failedSendIsRetried_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<int>("attempts");
        QTest::newRow("serial, 2 attempts") << "serial" << 2;
        QTest::newRow("serial, 1 attempt") << "serial" << 1;
        QTest::newRow("hid, 2 attempts") << "hid" << 2;
        QTest::newRow("hid, 1 attempt") << "hid" << 1;
    }
    void failedSendIsRetried()
    {
        QFETCH(QString, transport);
        QFETCH(int, attempts);
        Rig rig;
        QVERIFY(rig.start(transport));
        if (transport == QLatin1String("serial")) {
            // Serial makes the first write fail by closing the port. HID asks the emulator to fail
            // exactly one write.
            rig.port.close(); // the first send fails; recovery reopens the port
        } else {
            EmulatorFaults f;
            f.failHidWrites = 1;
            rig.emu.setFaults(f);
        }
        const Finished f =
            rig.run(makeRequest(CMD_READ_SETUP_INDEX, {}, REPLY_LEN_SETUP_INDEX, 300, uint8_t(attempts)));
        // With two attempts the second write succeeds and the device sees one frame. With one
        // attempt the request fails and no frame arrives.
        QCOMPARE(f.failed, attempts < 2);
        QCOMPARE(rig.emu.frameCount(), attempts < 2 ? 0 : 1);
        // Either way the transport is open again afterwards.
        QVERIFY(transport == QLatin1String("serial") ? rig.port.isOpen() : rig.usb.isOpen());
    }

    void nothingToSendOn()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        // Each of the three requests must fail without any frame reaching the emulator.
        QVERIFY(rig.run(makeRequest(CMD_PING, {}, 0, 50, 0)).failed); // no attempts
        rig.protocol.setTransport(7);                                 // unknown transport
        QVERIFY(rig.run(makeRequest(CMD_PING, {}, 0, 50, 2)).failed);
        rig.protocol.setTransport(TRANSPORT_SERIAL); // no serial port given
        QVERIFY(rig.run(makeRequest(CMD_PING, {}, 0, 50, 2)).failed);
        QCOMPARE(rig.emu.frameCount(), 0);
    }

    void queueHoldsFortyThree()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        QRecursiveMutex* busy = rig.protocol.transactionLock();
        // The lock is recursive, but the worker runs on another thread, so it blocks on the lock
        // held here.
        busy->lock(); // the worker will wait inside its first transaction
        QVERIFY(rig.protocol.enqueue(makeRequest(CMD_READ_SETUP_INDEX, {}, 1, 300)));
        // Pending reaching 0 shows the worker has taken the first request and is stuck. The whole
        // queue limit is then free for the loop.
        QTRY_COMPARE_WITH_TIMEOUT(rig.protocol.pendingCount(), 0, FRAME_WAIT_MS);
        int accepted = 0;
        // Tries one more than the limit. Only the last enqueue must be refused.
        for (int i = 0; i < PROTOCOL_QUEUE_LIMIT + 1; ++i)
            accepted += rig.protocol.enqueue(makeRequest(CMD_SET_EQ_MODE, bytes({1, 2, i}), 1, 300)) ? 1 : 0;
        QCOMPARE(accepted, PROTOCOL_QUEUE_LIMIT);
        QCOMPARE(rig.protocol.pendingCount(), PROTOCOL_QUEUE_LIMIT);
        busy->unlock();
        // Releasing the lock lets the worker finish the blocked request and then every queued one:
        // 1 + PROTOCOL_QUEUE_LIMIT in all.
        QVERIFY(rig.listener.waitFor(1 + PROTOCOL_QUEUE_LIMIT));
        const QList<EmulatorFrame> frames = rig.emu.frames(CMD_SET_EQ_MODE);
        QCOMPARE(frames.size(), PROTOCOL_QUEUE_LIMIT);
        for (int i = 0; i < frames.size(); ++i) // served in queue order
            QCOMPARE(uint8_t(frames.at(i).payload.at(2)), uint8_t(i));
    }

    // A request counts as unsent while it waits and while the worker holds it unwritten;
    // waitUntilSent gives up at its limit, or returns once the frame has gone out (over HID
    // the device has it by then).
    void unsentUntilWritten()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        const auto connects = [](const ProtocolRequest& r) { return r.command == CMD_CONNECT; };
        QRecursiveMutex* busy = rig.protocol.transactionLock();
        busy->lock(); // the worker takes the request and waits before it writes
        QVERIFY(rig.protocol.enqueue(makeRequest(CMD_CONNECT, {}, REPLY_LEN_DEVICE_INFO, 350)));
        // Unsent while still queued.
        QVERIFY(rig.protocol.hasUnsent(connects));
        QTRY_COMPARE_WITH_TIMEOUT(rig.protocol.pendingCount(), 0, FRAME_WAIT_MS);
        // Still unsent after the worker has dequeued it but cannot write: pending is 0, yet
        // hasUnsent stays true.
        QVERIFY(rig.protocol.hasUnsent(connects));
        // The predicate selects requests, so a command that was never queued is not reported.
        QVERIFY(!rig.protocol.hasUnsent([](const ProtocolRequest& r) { return r.command == CMD_PING; }));
        // The worker is blocked, so the wait runs out its 100 ms and the device has seen nothing.
        QVERIFY(!waitUntilSent(&rig.protocol, CMD_CONNECT, 100));
        QCOMPARE(rig.emu.frameCount(), 0);
        busy->unlock();
        QVERIFY(waitUntilSent(&rig.protocol, CMD_CONNECT, 5000));
        QCOMPARE(rig.emu.frameCount(CMD_CONNECT), 1);
        QVERIFY(rig.listener.waitFor(1));
        QVERIFY(!rig.protocol.hasUnsent(connects));
        // With nothing of that command left in the link, even a zero limit returns true.
        QVERIFY(waitUntilSent(&rig.protocol, CMD_CONNECT, 0)); // nothing of it in the link
    }

    void requestQueuedAsWorkerFinishesIsServed()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        // From the requester's thread, right as each request finishes...
        for (int i = 1; i <= 30; ++i) {
            QVERIFY(rig.protocol.enqueue(makeRequest(CMD_READ_SETUP_INDEX, {}, 1, 300)));
            QVERIFY(rig.listener.waitFor(i));
        }
        // ...and from a listener, in the worker thread itself.
        std::atomic<int> followUps{10};
        rig.listener.onFinished = [&](ProtocolRequest*) {
            if (followUps.fetch_sub(1) > 0)
                rig.protocol.enqueue(makeRequest(CMD_HEARTBEAT, {}, 0, 100));
        };
        QVERIFY(rig.protocol.enqueue(makeRequest(CMD_HEARTBEAT, {}, 0, 100)));
        QVERIFY(rig.listener.waitFor(30 + 11));
        QCOMPARE(rig.emu.frameCount(CMD_HEARTBEAT), 11);
    }

    void listenersRunOutsideTheLock()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        std::atomic<int> freeFromOtherThread{-1};
        rig.listener.onFinished = [&](ProtocolRequest*) {
            // A separate thread is needed for the probe, because the lock is recursive and would
            // let the worker's own thread take it again anyway.
            std::thread probe([&] {
                QRecursiveMutex* m = rig.protocol.transactionLock();
                const bool got = m->tryLock();
                if (got)
                    m->unlock();
                freeFromOtherThread = got ? 1 : 0;
            });
            probe.join();
        };
        EmulatorFaults silent;
        silent.silent = true; // a failed request reaches the listeners too
        rig.emu.setFaults(silent);
        // A short read timeout makes both attempts of the silent exchange end quickly.
        rig.usb.setReadTimeoutMs(20);
        const Finished f = rig.run(makeRequest(CMD_READ_KEY_MAP, {}, REPLY_LEN_KEY_MAP, 300, 2));
        QVERIFY(f.failed);
        // Still -1 would mean the listener never ran. 0 would mean the worker held the transaction
        // lock while calling it.
        QCOMPARE(int(freeFromOtherThread), 1);
    }

    void chainedRequestIsNotExecuted()
    {
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        ProtocolRequest* chained = makeRequest(CMD_PING);
        // A request with next set is accepted by enqueue.
        chained->next = makeRequest(CMD_PING);
        QVERIFY(rig.protocol.enqueue(chained));
        QVERIFY(!rig.run(makeRequest(CMD_READ_SETUP_INDEX, {}, 1, 300)).failed);
        // Only the plain request finished: the chained request is never reported to listeners. No
        // ping frame reached the device either.
        QCOMPARE(rig.listener.finished().size(), 1);
        QCOMPARE(rig.emu.frameCount(CMD_PING), 0);
    }

    void closeWaitsForTheTransaction_data() { transports(); }
    void closeWaitsForTheTransaction()
    {
        QFETCH(QString, transport);
        Rig rig;
        QVERIFY(rig.start(transport));
        EmulatorFaults slow;
        // The delay keeps the reply pending while the test thread closes the transport.
        slow.delayMs = 150;
        rig.emu.setFaults(slow);
        QVERIFY(rig.protocol.enqueue(makeRequest(CMD_READ_KEY_MAP, {}, REPLY_LEN_KEY_MAP, 1000)));
        // Waits until the device has the frame, so the close lands in the middle of the
        // transaction.
        QVERIFY(rig.emu.waitForFrames(1, FRAME_WAIT_MS));
        // A connect flow closing the port from this thread waits for the attempt to end.
        if (transport == QLatin1String("serial"))
            rig.port.close();
        else
            rig.usb.close();
        QVERIFY(rig.listener.waitFor(1));
        // The close waited: the reply arrived whole and the request succeeded.
        QVERIFY(!rig.listener.last().failed);
        QCOMPARE(rig.listener.last().reply, rig.emu.keyMap());
    }

    void shutdownStopsTheWorkerFirst()
    {
        // Held in a unique_ptr so the test can shut down, close the port and only then destroy the
        // rig. The destructor then calls shutdown a second time.
        auto rig = std::make_unique<Rig>();
        QVERIFY(rig->start(QStringLiteral("serial")));
        EmulatorFaults slow;
        slow.delayMs = 200;
        rig->emu.setFaults(slow);
        for (int i = 0; i < 5; ++i)
            QVERIFY(rig->protocol.enqueue(makeRequest(CMD_READ_SETUP_INDEX, {}, 1, 500)));
        // Closing down after the first frame leaves most of the five requests still queued.
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS));
        rig->protocol.shutdown();
        QVERIFY(rig->protocol.isFinished());
        // The transaction in progress ended normally; the waiting ones were dropped.
        QCOMPARE(rig->listener.finished().size(), rig->emu.frameCount());
        QVERIFY(rig->listener.finished().size() < 5);
        QVERIFY(!rig->listener.last().failed);
        QCOMPARE(rig->protocol.pendingCount(), 0);
        // Once shut down, the engine refuses new requests.
        QVERIFY(!rig->protocol.enqueue(makeRequest(CMD_PING)));
        rig->port.close();
        rig.reset();
    }

    void requestWithoutListenerIsFreed()
    {
        // Nobody listens: the engine frees the record itself (checked by the leak checker).
        Rig rig;
        QVERIFY(rig.start(QStringLiteral("hid")));
        // With the only listener removed, the finished request has no one to take it.
        rig.protocol.removeListener(&rig.listener);
        QVERIFY(rig.protocol.enqueue(makeRequest(CMD_READ_SETUP_INDEX, {}, 1, 300)));
        QVERIFY(rig.emu.waitForFrames(1, FRAME_WAIT_MS));
        rig.protocol.shutdown();
        // Nothing was recorded, because the listener was detached before the request ran.
        QCOMPARE(rig.listener.finished().size(), 0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProtocolEngine)
#include "tst_protocolengine.moc"

// The device proxy's reply handler: model writes, status texts, refresh codes, the
// outstanding mark, deletion, and the way refreshes reach the GUI thread.

#include "commands.h"
#include "localdevice.h"
#include "proxytestsupport.h"
#include "remotedevice.h"

#include <QtTest>

#include <thread>

namespace
{

using RefreshList = QList<QList<int>>; // {code, arg1, arg2}

// Flattens each recorded refresh into a {code, arg1, arg2} triple so that whole sequences, order
// included, can be compared with one QCOMPARE against the table rows.
RefreshList refreshesOf(const RecordingObserver& o)
{
    RefreshList l;
    for (const Refresh& r : o.all())
        l << QList<int>{r.code, r.arg1, r.arg2};
    return l;
}

// Handles the request in a thread of its own, as the protocol worker does.
void finishInWorker(CRemoteDevice& d, ProtocolRequest* r)
{
    // The lambda takes the proxy by reference and the request pointer by value; the proxy stays
    // alive because the thread is joined before this function returns.
    std::thread worker([&d, r] { d.onRequestFinished(r); });
    // Joining means onRequestFinished has fully returned before the test looks at the model, so
    // any refresh still missing afterwards has not yet been delivered to the GUI thread.
    worker.join();
}

// Used as the expected status text by most successful rows below.
const QString OK2 = QStringLiteral("发送成功.."); // the first "Send is OK" after start
const QString CONNECTING = QStringLiteral("连机中");

} // namespace

// Needed so that RefreshList can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(RefreshList)

class TestReplyHandling : public QObject
{
    Q_OBJECT

private slots:
    // Status texts and refresh codes of every handled command, completed and failed.
    void textsAndCodes_data()
    {
        // The order of these columns must match the order in which the row lambda streams its
        // values, because newRow fills columns by position.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<RefreshList>("codes");

        // Used for rows that expect no refresh at all.
        const RefreshList none;
        auto row = [](const char* name, int cmd, bool failed, const QByteArray& reply,
                      const QStringList& texts, const RefreshList& codes) {
            QTest::newRow(name) << cmd << failed << reply << texts << codes;
        };
        // A successful ping reports one status text and raises refresh code 1 with both arguments
        // 0.
        row("ping", CMD_PING, false, {}, {OK2}, {{1, 0, 0}});
        // Most failed rows expect no text and no refresh; disconnect and panel lock below are the
        // exceptions.
        row("ping failed", CMD_PING, true, {}, {}, none);
        row("heartbeat", CMD_HEARTBEAT, false, {}, {OK2}, {{1, 0, 0}});
        row("connect", CMD_CONNECT, false, ramp(12), {"连机成功"}, {{2, 0, 0}});
        row("connect failed", CMD_CONNECT, true, ramp(12), {}, none);
        row("disconnect", CMD_DISCONNECT, false, {}, {"离线"}, {{3, 0, 0}});
        // A failed disconnect is handled like a successful one, with the same text and code 3;
        // failedDisconnectStillGoesOffline checks the model side.
        row("disconnect failed", CMD_DISCONNECT, true, {}, {"离线"}, {{3, 0, 0}});
        row("panel lock", CMD_SET_PANEL_LOCK, false, bytes({1}), {CONNECTING}, {{17, 0, 0}});
        // A failed panel-lock reply still raises code 17, but it shows no text.
        row("panel lock failed", CMD_SET_PANEL_LOCK, true, {}, {}, {{17, 0, 0}});
        // This write shows a status text but raises no refresh.
        row("block 13", CMD_WRITE_BLOCK_13, false, {}, {CONNECTING}, none);
        row("block 13 failed", CMD_WRITE_BLOCK_13, true, {}, {}, none);
        row("levels", CMD_READ_LEVELS, false, ramp(8), {OK2}, {{20, 0, 0}});
        row("levels failed", CMD_READ_LEVELS, true, ramp(8), {}, none);
        // The effect reply raises code 65 and shows no status text.
        row("effect", CMD_SET_EFFECT_PARAM, false, bytes({5}), {}, {{65, 0, 0}});
        row("effect failed", CMD_SET_EFFECT_PARAM, true, bytes({5}), {}, none);
        row("write system block", CMD_WRITE_SYSTEM_BLOCK, false, {}, {OK2}, none);
        row("write system block failed", CMD_WRITE_SYSTEM_BLOCK, true, {}, {}, none);
        row("read system block", CMD_READ_SYSTEM_BLOCK, false, ramp(33), {OK2}, {{211, 0, 0}});
        row("read system block failed", CMD_READ_SYSTEM_BLOCK, true, ramp(33), {}, none);
        // Key map and IR replies each show two texts in this order, so the sink must record every
        // text and not just the last.
        row("key map", CMD_READ_KEY_MAP, false, ramp(70), {CONNECTING, OK2}, {{213, 0, 0}});
        row("key map failed", CMD_READ_KEY_MAP, true, ramp(70), {}, none);
        row("rs232", CMD_READ_RS232_TABLE, false, ramp(70), {OK2}, {{215, 0, 0}});
        row("rs232 failed", CMD_READ_RS232_TABLE, true, ramp(70), {}, none);
        row("aux block", CMD_READ_AUX_BLOCK, false, ramp(64), {OK2}, {{219, 0, 0}});
        row("aux block failed", CMD_READ_AUX_BLOCK, true, ramp(64), {}, none);
        row("ir", CMD_READ_IR_ADVANCED, false, ramp(20), {CONNECTING, OK2}, {{221, 0, 0}});
        row("ir failed", CMD_READ_IR_ADVANCED, true, ramp(20), {}, none);
        row("chunk write", CMD_WRITE_PROGRAM_CHUNK, false, {}, {}, {{240, 0, 0}});
        row("chunk write failed", CMD_WRITE_PROGRAM_CHUNK, true, {}, {}, none);
        // The first two reply bytes become the refresh arguments: program 2 and chunk 7 give {241,
        // 2, 7}.
        row("chunk read", CMD_READ_PROGRAM_CHUNK, false, bytes({2, 7}) + ramp(64), {}, {{241, 2, 7}});
        row("chunk read failed", CMD_READ_PROGRAM_CHUNK, true, bytes({2, 7}) + ramp(64), {}, none);
        row("recall", CMD_RECALL_PROGRAM, false, {}, {CONNECTING}, none);
        row("recall failed", CMD_RECALL_PROGRAM, true, {}, {}, none);
        // The leading byte 5 becomes arg1, and arg2 stays 0.
        row("name", CMD_READ_PROGRAM_NAME, false, bytes({5}) + ramp(16), {}, {{246, 5, 0}});
        row("name failed", CMD_READ_PROGRAM_NAME, true, bytes({5}) + ramp(16), {}, none);
        row("setup index", CMD_READ_SETUP_INDEX, false, bytes({1}), {}, {{248, 0, 0}});
        row("setup index failed", CMD_READ_SETUP_INDEX, true, bytes({1}), {}, none);
        row("peq write", CMD_SET_PEQ_BAND, false, {}, {}, none);
        row("peq write failed", CMD_SET_PEQ_BAND, true, {}, {}, none);
        row("mic write", CMD_SET_MIC_PARAM, false, {}, {}, none);
        row("system param", CMD_SET_SYSTEM_PARAM, true, {}, {}, none);
        row("store", CMD_STORE_PROGRAM, false, {}, {}, none);
        // A command the handler does not know shows nothing and raises nothing, yet it must still
        // reset the request state.
        row("unknown", 0x99, false, ramp(10), {}, none);
    }
    void textsAndCodes()
    {
        QFETCH(int, command);
        QFETCH(bool, failed);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, texts);
        QFETCH(RefreshList, codes);

        CRemoteDevice d;
        RecordingSink sink;
        RecordingObserver o;
        d.setCommStatus(&sink);
        d.addObserver(&o);
        // The state is set to a nonzero value first, so that the check after handling proves each
        // row, failed and unknown ones too, resets it to 0.
        d.setRequestState(100);

        d.onRequestFinished(finishedRequest(static_cast<uint8_t>(command), reply, failed));
        QCOMPARE(sink.all(), texts);
        QCOMPARE(refreshesOf(o), codes);
        QCOMPARE(int(d.getRequestState()), 0);
        // The observer is declared after the proxy, so it is destroyed first; removing it here
        // keeps the proxy from holding a pointer to a destroyed observer.
        d.removeObserver(&o);
    }

    // With the language flag at 0 the English texts are shown.
    void englishTexts_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("connect") << int(CMD_CONNECT) << QStringList{"Connected"};
        QTest::newRow("disconnect") << int(CMD_DISCONNECT) << QStringList{"Disconnect"};
        QTest::newRow("key map") << int(CMD_READ_KEY_MAP) << QStringList{"Connected", "Send is OK.."};
        QTest::newRow("recall") << int(CMD_RECALL_PROGRAM) << QStringList{"Connected"};
    }
    void englishTexts()
    {
        QFETCH(int, command);
        QFETCH(QStringList, texts);
        // The proxy reads the language through the virtual getLanguage, so overriding it to return
        // 0 is enough to switch to the English texts.
        struct EnglishProxy : CRemoteDevice {
            uint8_t getLanguage() override { return 0; }
        } d;
        RecordingSink sink;
        d.setCommStatus(&sink);
        // The same 70-byte ramp is used as the reply for every row.
        d.onRequestFinished(finishedRequest(static_cast<uint8_t>(command), ramp(70)));
        QCOMPARE(sink.all(), texts);
    }

    // No sink is set here, so the handler must skip the status texts and still store the table and
    // raise the refresh.
    void withoutSinkEverythingElseRuns()
    {
        CRemoteDevice d;
        RecordingObserver o;
        d.addObserver(&o);
        d.onRequestFinished(finishedRequest(CMD_READ_KEY_MAP, ramp(70)));
        // The observer's code is compared directly against the command constant.
        QCOMPARE(o.codes(), QList<int>{CMD_READ_KEY_MAP});
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.getRemoteKeyMap().data()), 70), ramp(70));
        d.removeObserver(&o);
    }

    void connectStoresTheInformationBlock()
    {
        CRemoteDevice d;
        RecordingObserver o;
        DeviceInfoBlock seen;
        int connectedSeen = -1;
        // The callback samples the model while the refresh is running, which shows whether the
        // model writes happen before the refresh is raised.
        o.onRefresh = [&](int code, int, int) {
            if (code == CMD_CONNECT) {
                seen = d.getDeviceInfo();
                connectedSeen = d.isConnected();
            }
        };
        d.addObserver(&o);
        // ramp(n, start) yields start, start+1, and so on, so byte 11 is 0x21 + 11 = 0x2C (44);
        // byte 10 is set to 10 so that type() can be checked.
        QByteArray reply = ramp(12, 0x21);
        reply[10] = 10;
        d.onRequestFinished(finishedRequest(CMD_CONNECT, reply));

        QCOMPARE(connectedSeen, 1); // the code comes after the writes
        // Bytes 0..10 are copied to the same indices, slot 11 stays 0, and the twelfth reply byte
        // goes to the extraInputs slot instead.
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(int(seen[i]), int(uint8_t(reply[i])));
        QCOMPARE(int(seen[11]), 0);
        QCOMPARE(int(seen[DeviceInfoBlock::extraInputs]), int(uint8_t(reply[11])));
        QCOMPARE(int(seen.type()), 10);
        d.removeObserver(&o);
    }

    void failedConnectChangesNothing()
    {
        CRemoteDevice d;
        // A copy taken before the failed connect, so both the online flag and the whole info block
        // can be shown unchanged.
        const DeviceInfoBlock before = d.getDeviceInfo();
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12), true));
        QCOMPARE(d.isConnected(), 0);
        QVERIFY(d.getDeviceInfo() == before);
    }

    // A device that vanishes while online reads as lost, with the model offline, until a
    // connect reply comes; a disconnect or a vanishing transport while offline is no loss.
    void lostUntilTheNextConnection()
    {
        CRemoteDevice d;
        // The transport vanishing while offline is not counted as a loss.
        d.onTransportLost();
        QVERIFY(!d.isDeviceLost());
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12)));
        d.onRequestFinished(finishedRequest(CMD_DISCONNECT));
        QVERIFY(!d.isDeviceLost());

        // A successful connect followed by a transport loss marks the device lost and takes the
        // model offline.
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12)));
        d.onTransportLost();
        QVERIFY(d.isDeviceLost());
        QCOMPARE(d.isConnected(), 0);
        d.onRequestFinished(finishedRequest(CMD_DISCONNECT));
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12), true));
        QVERIFY(d.isDeviceLost());
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12)));
        QVERIFY(!d.isDeviceLost());
        QCOMPARE(d.isConnected(), 1);
    }

    void failedDisconnectStillGoesOffline()
    {
        CRemoteDevice d;
        d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12)));
        QVERIFY(d.isConnected() > 0);
        d.onRequestFinished(finishedRequest(CMD_DISCONNECT, {}, true));
        QCOMPARE(d.isConnected(), 0);
    }

    void effectReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The three rows have different lengths: 1 byte, 18 bytes led by 21, and 10 bytes led by
        // 52.
        QTest::newRow("write, 1 byte") << bytes({0x5A});
        QTest::newRow("echo type, 18 bytes") << (bytes({21}) + ramp(17, 0x40));
        QTest::newRow("reverb type, 10 bytes") << (bytes({52}) + ramp(9, 0x70));
    }
    void effectReplies()
    {
        QFETCH(QByteArray, reply);
        CRemoteDevice d;
        // Earlier contents are overwritten with zeros where this reply carries nothing.
        for (int k = 24; k < 64; ++k)
            d.setDeviceInfoByte(k, 0xEE);
        d.onRequestFinished(finishedRequest(CMD_SET_EFFECT_PARAM, reply));
        const DeviceInfoBlock info = d.getDeviceInfo();
        const EffectInfo effect = d.getEffectInfo();
        // Gives reply byte k, or 0 past the end; for the 1-byte row this makes the word at 24
        // equal 0x005A and every later checked value 0.
        auto at = [&](int k) { return k < reply.size() ? int(uint8_t(reply[k])) : 0; };
        // Reply bytes 0..23 land as twelve little-endian words at info offsets 24..47; for
        // example, the 18-byte row gives 21 | (0x40 << 8) = 16405 at offset 24.
        for (int k = 0; k < 24; k += 2) // the little-endian words at 24..47
            QCOMPARE(int(info.u16(24 + k)), at(k) | (at(k + 1) << 8));
        // Reply bytes 24..38 map to info 48..62; no row is that long, so all of them must read 0,
        // which replaces the 0xEE written above.
        for (int k = 24; k < 39; ++k)
            QCOMPARE(int(info[24 + k]), at(k));
        QCOMPARE(int(info[DeviceInfoBlock::extraInputs]), 0);
        // The effect info mirrors the reply from index 0, padded with zeros up to
        // EFFECT_INFO_SIZE.
        for (int k = 0; k < EFFECT_INFO_SIZE; ++k)
            QCOMPARE(int(effect[k]), at(k));
    }

    void chunkReplyFillsTheProgramTable()
    {
        CRemoteDevice d;
        RecordingObserver o;
        d.addObserver(&o);
        const QByteArray data = ramp(64, 0x80);
        // The reply carries program 0 and chunk 41, followed by 64 data bytes.
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_CHUNK, bytes({0, 41}) + data));
        uint8_t out[64];
        d.getProgramChunk(0, 41, out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 64), data);
        const ProgramImage received = d.getReceivedProgram();
        // In the received image, the chunk sits at offset 41 * 64 = 2624.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(received.data()) + 41 * 64, 64), data);
        // The refresh arguments are the program and chunk numbers taken from the reply.
        QCOMPARE(refreshesOf(o), (RefreshList{{241, 0, 41}}));

        // A chunk for program 3 lands in its own part of the table.
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_CHUNK, bytes({3, 0}) + ramp(64, 9)));
        d.getProgramChunk(3, 0, out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 64), ramp(64, 9));
        d.removeObserver(&o);
    }

    // Out-of-range numbers from the device never write outside the tables.
    void corruptChunkAndNameNumbers()
    {
        CRemoteDevice d;
        RecordingObserver o;
        d.addObserver(&o);
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_CHUNK, bytes({255, 255}) + ramp(64)));
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_CHUNK, bytes({16, 42}) + ramp(64)));
        // A snapshot of the 17 bytes of directory row 50, taken before the name replies, so that
        // any stray write into it shows up.
        const QByteArray lastRow = [&d] {
            QByteArray row;
            for (int j = 0; j < 17; ++j)
                row += char(d.getProgramDirByte(50, j));
            return row;
        }();
        // A name record above program 50 is dropped, not written over the last row.
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_NAME, bytes({200}) + ramp(16)));
        // Names 200 and 51 are dropped, and they raise no refresh either.
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_NAME, bytes({51}) + ramp(16)));
        QCOMPARE(o.codes(), (QList<int>{241, 241}));
        for (int j = 0; j < 17; ++j)
            QCOMPARE(char(d.getProgramDirByte(50, j)), lastRow.at(j));
        // Program 50 itself still has its row.
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_NAME, bytes({50}) + ramp(16)));
        QCOMPARE(o.codes(), (QList<int>{241, 241, 246}));
        // Byte 0 of a directory row holds the program number taken from the reply.
        QCOMPARE(int(d.getProgramDirByte(50, 0)), 50);
        d.removeObserver(&o);
    }

    void nameReplyFillsItsRow()
    {
        CRemoteDevice d;
        // Byte 0 is the program number 5, followed by the 16 bytes 'A' through 'P'; all 17 bytes
        // fill row 5.
        const QByteArray reply = bytes({5}) + ramp(16, 'A');
        d.onRequestFinished(finishedRequest(CMD_READ_PROGRAM_NAME, reply));
        for (int j = 0; j < 17; ++j)
            QCOMPARE(int(d.getProgramDirByte(5, j)), int(uint8_t(reply[j])));
        // On a fresh proxy, a row no reply has touched holds a space at byte 1.
        QCOMPARE(int(d.getProgramDirByte(4, 1)), int(' '));
    }

    void tableReplies()
    {
        CRemoteDevice d;
        // Each table gets a different ramp start (1, 2, 3), so data stored in the wrong table
        // would not compare equal.
        d.onRequestFinished(finishedRequest(CMD_READ_KEY_MAP, ramp(70, 1)));
        d.onRequestFinished(finishedRequest(CMD_READ_RS232_TABLE, ramp(70, 2)));
        d.onRequestFinished(finishedRequest(CMD_READ_IR_ADVANCED, ramp(20, 3)));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.getRemoteKeyMap().data()), 70), ramp(70, 1));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.getRs232Table().data()), 70), ramp(70, 2));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.getIrAdvanced().data()), 20), ramp(20, 3));

        // A failed read leaves the table as it was.
        d.onRequestFinished(finishedRequest(CMD_READ_KEY_MAP, ramp(70, 9), true));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.getRemoteKeyMap().data()), 70), ramp(70, 1));
    }

    void blockAndLevelReplies()
    {
        CRemoteDevice d;
        // With start 10, byte k of the aux block must read 10 + k.
        d.onRequestFinished(finishedRequest(CMD_READ_AUX_BLOCK, ramp(64, 10)));
        for (int k = 0; k < 64; ++k)
            QCOMPARE(int(d.getBlockDbByte(k)), 10 + k);
        d.onRequestFinished(finishedRequest(CMD_READ_LEVELS, ramp(8, 90)));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(d.getLevel(i)), 90 + i);
        // The system block reply goes through setSystemValue: index 28 sets the microphone
        // limit byte, index 23 the main limit byte (30).
        QByteArray system(33, 0);
        system[28] = 4;
        system[23] = 6;
        d.onRequestFinished(finishedRequest(CMD_READ_SYSTEM_BLOCK, system));
        QCOMPARE(int(d.getSystemBlockByte(SystemBlock::eqLimitMic)), 4);
        QCOMPARE(int(d.getSystemBlockByte(SystemBlock::eqLimitMain)), 6);
        d.onRequestFinished(finishedRequest(CMD_READ_SETUP_INDEX, bytes({1})));
        QCOMPARE(int(d.getSetupIndex()), 1);
    }

    // The handler deletes the request and anything chained behind it (ASan checks).
    void deletesTheChain()
    {
        CRemoteDevice d;
        ProtocolRequest* r = finishedRequest(CMD_PING);
        // A chain of three requests; the handler must free the head and both chained requests.
        r->next = finishedRequest(CMD_PING);
        r->next->next = finishedRequest(CMD_PING);
        d.onRequestFinished(r);
        // A null request must be accepted without a crash.
        d.onRequestFinished(nullptr);
    }

    void requestStateClearedWhileOthersWait()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        // Two requests are queued through the fake protocol, and the state reads 100 while they
        // wait.
        QVERIFY(d.requestDeviceInfo());
        QVERIFY(d.ping());
        QCOMPARE(int(d.getRequestState()), 100);
        ProtocolRequest* first = protocol.requests[0];
        // The first request is taken out of the fake's list, since the handler deletes it once
        // handled.
        protocol.requests.erase(protocol.requests.begin());
        first->failed = 1;
        // A failed first reply clears the request state even though the ping is still queued.
        d.onRequestFinished(first);
        QCOMPARE(int(d.getRequestState()), 0);
    }

    // A reply handled in the worker thread reaches the observers in the GUI thread, in
    // order, after the model holds the reply.
    void workerRefreshesReachTheGuiThread()
    {
        CRemoteDevice d;
        RecordingObserver o;
        int typeSeen = -1;
        o.onRefresh = [&](int code, int, int) {
            if (code == CMD_CONNECT)
                typeSeen = d.getDeviceInfo().type();
        };
        d.addObserver(&o);
        QByteArray reply(12, 0);
        reply[10] = 10;
        finishInWorker(d, finishedRequest(CMD_CONNECT, reply));
        finishInWorker(d, finishedRequest(CMD_READ_PROGRAM_CHUNK, bytes({1, 2}) + ramp(64)));
        // Right after the worker returns, no refresh has been delivered yet, but the model is
        // already online.
        QVERIFY(o.all().empty());
        QCOMPARE(d.isConnected(), 1);

        // QTRY_COMPARE runs the event loop until both queued refreshes have arrived.
        QTRY_COMPARE(o.all().size(), 2);
        QCOMPARE(refreshesOf(o), (RefreshList{{2, 0, 0}, {241, 1, 2}}));
        for (const Refresh& r : o.all())
            QVERIFY(r.guiThread);
        // The type 10 comes from reply byte 10, which shows the model was written before the
        // queued refresh ran.
        QCOMPARE(typeSeen, 10);
        d.removeObserver(&o);
    }

    // An observer that leaves the list (and is deleted) in the GUI thread before a
    // refresh raised in the worker arrives is never called.
    void removedObserverIsNotCalled()
    {
        CRemoteDevice d;
        auto* leaving = new RecordingObserver;
        RecordingObserver staying;
        d.addObserver(leaving);
        d.addObserver(&staying);
        // The disconnect refresh is queued in the worker; the observer is removed and deleted
        // before the event loop gets a chance to deliver it.
        finishInWorker(d, finishedRequest(CMD_DISCONNECT));
        d.removeObserver(leaving);
        delete leaving;
        // The remaining observer still receives the refresh.
        QTRY_COMPARE(staying.codes(), QList<int>{CMD_DISCONNECT});
        d.removeObserver(&staying);
    }

    // Refreshes still on their way when the proxy goes are dropped.
    void pendingRefreshesDieWithTheProxy()
    {
        RecordingObserver o;
        {
            CRemoteDevice d;
            d.addObserver(&o);
            // The proxy is destroyed at the end of this block while its refresh is still queued.
            finishInWorker(d, finishedRequest(CMD_DISCONNECT));
        }
        // Delivering the pending events after that must reach no observer.
        QCoreApplication::processEvents();
        QVERIFY(o.all().empty());
    }
};

// The generated main creates the QCoreApplication whose event loop carries the queued refreshes.
QTEST_GUILESS_MAIN(TestReplyHandling)
#include "tst_replyhandling.moc"

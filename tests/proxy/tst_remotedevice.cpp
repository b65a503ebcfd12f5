// The device proxy's request side: every sender's command, payload, reply length,
// time-out and attempts; the online test; the family of each operation.

#include "commands.h"
#include "localdevice.h"
#include "proxytestsupport.h"
#include "remotedevice.h"

#include <QtTest>

#include <functional>

namespace
{

// One row per sender method: the call to make and what the single queued request must carry. The
// same table drives the online, offline and full-queue tests.
struct SenderCase {
    const char* name;
    std::function<bool(CRemoteDevice&)> send;
    // The command byte of the request; payload holds the bytes the fake protocol recorded after
    // it.
    uint8_t command;
    QByteArray payload;
    // replyLength is the number of reply bytes the request waits for; 0 means none.
    int replyLength;
    int timeoutMs;
    int attempts;
    // The four rows marked true are ping, heartbeat, device info and disconnect; all others refuse
    // while offline.
    bool sentOffline; // goes out without the online test
};

// The buffers have different lengths and different second ramp arguments, so a payload taken from
// the wrong buffer, or cut at the wrong length, fails the comparison.
const QByteArray BUF70 = ramp(70);
const QByteArray BUF64 = ramp(64, 100);
const QByteArray BUF40 = ramp(40, 7);
const QByteArray BUF36 = ramp(36, 50);
const QByteArray BUF20 = ramp(20, 30);
const QByteArray BUF16 = ramp(16, 200);

// The first 8 bytes are exactly the payload the panel lock row expects; the rest of the record is
// left as constructed.
LockRecord lockRecord()
{
    LockRecord r;
    r.copyFrom(0, u8(bytes({1, 0x11, 0x22, 0x33, '1', '2', '3', '4'})), 8);
    return r;
}

// Built once on first use and shared; senderRows passes only the index, so a row's place in the
// vector is what its test row refers to.
const std::vector<SenderCase>& senderCases()
{
    using D = CRemoteDevice;
    // Words go out low byte first: 0x00960123 becomes 23 01 96 00, 0x1234 becomes 34 12, and 500
    // becomes F4 01. sendCompByte keeps only the low byte of 0x1FF. Index 37 in the parameter
    // groups waits 8000 ms where the other indices wait 100 to 200 ms. writeSystemBlock sends 33
    // of its 36 bytes, and store and block F5 send 15 of 16 name bytes.
    static const std::vector<SenderCase> cases = {
        // Sent without the online test.
        {"ping", [](D& d) { return d.ping(); }, CMD_PING, {}, 0, 120, 1, true},
        {"heartbeat", [](D& d) { return d.sendHeartbeat(); }, CMD_HEARTBEAT, {}, 0, 120, 1, true},
        {"device info", [](D& d) { return d.requestDeviceInfo(); }, CMD_CONNECT, {}, 12, 350, 1, true},
        {"disconnect", [](D& d) { return d.disconnect(); }, CMD_DISCONNECT, {}, 0, 100, 2, true},
        // Connection, status and levels.
        {"block 00", [](D& d) { return d.requestBlock00(); }, CMD_READ_BLOCK_00, {}, 15, 100, 2, false},
        {"panel lock", [](D& d) { return d.sendPanelLock(lockRecord()); }, CMD_SET_PANEL_LOCK,
         bytes({1, 0x11, 0x22, 0x33, '1', '2', '3', '4'}), 1, 1000, 2, false},
        {"block 13", [](D& d) { return d.writeData13(u8(BUF20)); }, CMD_WRITE_BLOCK_13, BUF20, 0, 200, 2, false},
        {"levels", [](D& d) { return d.requestLevels(); }, CMD_READ_LEVELS, {}, 8, 100, 2, false},
        // Equaliser and dynamics.
        {"peq band", [](D& d) { return d.sendPeqBand(3, 4, 0x00960123, 0x1205); }, CMD_SET_PEQ_BAND,
         bytes({3, 4, 0x23, 0x01, 0x96, 0x00, 0x05, 0x12}), 0, 200, 2, false},
        {"eq switch mode", [](D& d) { return d.setEqSwitch(1, 7, 1); }, CMD_SET_EQ_MODE, bytes({1, 7, 1}), 1, 300, 2,
         false},
        {"eq switch bypass", [](D& d) { return d.setEqSwitch(0, 2, 1); }, CMD_SET_EQ_MODE, bytes({0, 2, 1}), 1, 300,
         2, false},
        {"geq band", [](D& d) { return d.sendGeqBand(2, 9, 0x0107); }, CMD_SET_GEQ_BAND, bytes({2, 9, 7, 1, 0}), 0,
         100, 2, false},
        {"geq gain", [](D& d) { return d.setGeqGain(2, 9, 163); }, CMD_SET_GEQ_BAND, bytes({2, 9, 163, 0, 0}), 0,
         100, 2, false},
        {"comp 0x30", [](D& d) { return d.sendCompSwitch(7, 3); }, 0x30, bytes({7, 3}), 0, 100, 2, false},
        {"comp 0x31", [](D& d) { return d.sendCompThresholdLevel(7, 2); }, 0x31, bytes({7, 2}), 0, 100, 2, false},
        {"comp 0x32", [](D& d) { return d.sendCompRatioIndex(7, 40); }, 0x32, bytes({7, 40}), 0, 100, 2, false},
        {"comp byte neutral", [](D& d) { return d.sendCompByte(0x31, 9, 0x1FF); }, 0x31, bytes({9, 0xFF}), 0, 100,
         2, false},
        {"comp attack", [](D& d) { return d.sendCompAttack(9, 0x1234); }, CMD_SET_COMP_ATTACK,
         bytes({9, 0x34, 0x12}), 0, 100, 2, false},
        {"comp release", [](D& d) { return d.sendCompRelease(9, 500); }, CMD_SET_COMP_RELEASE,
         bytes({9, 0xF4, 0x01}), 0, 100, 2, false},
        {"comp curve", [](D& d) { return d.sendCompCurve(BUF40[0], u8(BUF40) + 1, u8(BUF40) + 34); },
         CMD_SET_COMP_CURVE, BUF40, 0, 1000, 2, false},
        {"comp option", [](D& d) { return d.sendCompOption(3); }, CMD_SET_COMP_OPTION, bytes({3}), 0, 500, 2, false},
        {"byte 37", [](D& d) { return d.sendByte37(1, 2); }, CMD_SET_BYTE_37, bytes({1, 2}), 0, 100, 2, false},
        {"byte 38", [](D& d) { return d.sendByte38(3, 4); }, CMD_SET_BYTE_38, bytes({3, 4}), 0, 100, 2, false},
        // Parameter groups.
        {"mic", [](D& d) { return d.sendMicParam(36, 5); }, CMD_SET_MIC_PARAM, bytes({36, 5}), 0, 200, 1, false},
        {"mic link", [](D& d) { return d.sendMicParam(37, 1); }, CMD_SET_MIC_PARAM, bytes({37, 1}), 0, 8000, 1,
         false},
        {"effect", [](D& d) { return d.sendEffectParam(37, 9); }, CMD_SET_EFFECT_PARAM, bytes({37, 9}), 1, 1000, 2,
         false},
        {"effect word", [](D& d) { return d.sendEffectParamWord(40, 0x0203); }, CMD_SET_EFFECT_PARAM,
         bytes({40, 3, 2}), 1, 1000, 2, false},
        {"effect ext", [](D& d) { return d.sendEffectParamExt(41, 0x0506, 7); }, CMD_SET_EFFECT_PARAM,
         bytes({41, 6, 5, 7}), 0, 150, 2, false},
        {"echo type", [](D& d) { return d.sendEchoType(3); }, CMD_SET_EFFECT_PARAM, bytes({21, 3}), 18, 10000, 2,
         false},
        {"reverb type", [](D& d) { return d.sendReverbType(4); }, CMD_SET_EFFECT_PARAM, bytes({52, 4}), 10, 10000,
         2, false},
        {"music", [](D& d) { return d.sendMusicParam(36, 1); }, CMD_SET_MUSIC_PARAM, bytes({36, 1}), 0, 150, 2,
         false},
        {"music link", [](D& d) { return d.sendMusicParam(37, 1); }, CMD_SET_MUSIC_PARAM, bytes({37, 1}), 0, 8000, 2,
         false},
        {"main", [](D& d) { return d.sendMainParam(2, 0x109); }, CMD_SET_MAIN_PARAM, bytes({2, 9}), 0, 150, 2,
         false},
        {"main link", [](D& d) { return d.sendMainParam(37, 0); }, CMD_SET_MAIN_PARAM, bytes({37, 0}), 0, 8000, 2,
         false},
        {"surround", [](D& d) { return d.sendSurroundParam(5, 4); }, CMD_SET_SURROUND_PARAM, bytes({5, 4}), 0, 150,
         2, false},
        {"surround link", [](D& d) { return d.sendSurroundParam(37, 1); }, CMD_SET_SURROUND_PARAM, bytes({37, 1}),
         0, 8000, 2, false},
        {"sub index 37", [](D& d) { return d.sendSubParam(37, 1); }, CMD_SET_SUB_PARAM, bytes({37, 1}), 0, 100, 2,
         false},
        {"center index 37", [](D& d) { return d.sendCenterParam(37, 1); }, CMD_SET_CENTER_PARAM, bytes({37, 1}), 0,
         150, 2, false},
        {"recorder index 37", [](D& d) { return d.sendRecorderParam(37, 1); }, CMD_SET_RECORDER_PARAM,
         bytes({37, 1}), 0, 100, 2, false},
        {"raw", [](D& d) { return d.sendRawCommand(0x40, 3, u8(bytes({9, 8, 7}))); }, 0x40, bytes({9, 8, 7}), 0,
         350, 2, false},
        {"raw empty", [](D& d) { return d.sendRawCommand(0x40, 0, nullptr); }, 0x40, {}, 0, 350, 2, false},
        {"hp slope music R", [](D& d) {
             // The filter senders read the other half from the model, so the request carries both
             // the stored frequency and the coded slope. Here the payload is index 21, then 35 as
             // 35 00, then slope 6 sent as 7.
             d.setHighPassFreq(CH_MUSIC_R, 35);
             return d.sendHighPassSlope(CH_MUSIC_R, 6);
         }, CMD_SET_MUSIC_PARAM, bytes({21, 35, 0, 7}), 0, 100, 2, false},
        {"lp freq effect 2", [](D& d) {
             // Frequency 394 is 0x018A, sent as 8A 01; slope 7 is stored first and goes out coded
             // as 8.
             d.setLowPassSlope(CH_EFFECT2, 7);
             return d.sendLowPassFreq(CH_EFFECT2, 394);
         }, CMD_SET_EFFECT_PARAM, bytes({9, 0x8A, 0x01, 8}), 0, 100, 2, false},
        {"hp freq mic B", [](D& d) {
             // 300 is 0x012C, sent as 2C 01; slope 14 is coded as 15.
             d.setHighPassSlope(CH_MIC_B, 14);
             return d.sendHighPassFreq(CH_MIC_B, 300);
         }, CMD_SET_MIC_PARAM, bytes({21, 0x2C, 0x01, 15}), 0, 100, 2, false},
        {"lp slope sub", [](D& d) {
             // For the sub channel the index is 6 and the stored frequency is 200, sent as C8 00;
             // slope 5 goes out unchanged.
             d.setLowPassFreq(CH_SUB, 200);
             return d.sendLowPassSlope(CH_SUB, 5);
         }, CMD_SET_SUB_PARAM, bytes({6, 200, 0, 5}), 0, 100, 2, false},
        {"hp freq surround L", [](D& d) {
             d.setHighPassSlope(CH_SURROUND_L, 0);
             return d.sendHighPassFreq(CH_SURROUND_L, 40);
         }, CMD_SET_SURROUND_PARAM, bytes({5, 40, 0, 0}), 0, 100, 2, false},
        {"delay main R on", [](D& d) {
             // 300 is 0x012C: the low byte 2C goes out first, and the high byte 01 is combined
             // with the 0x80 switch bit to give 0x81. The next row, with the switch off, sends
             // 0x01.
             d.setDelay(CH_MAIN_R, 300);
             d.setDelaySwitch(CH_MAIN_R, 0x80);
             return d.sendDelay(CH_MAIN_R);
         }, CMD_SET_MAIN_PARAM, bytes({20, 0x2C, 0x81}), 0, 500, 2, false},
        {"delay main R off", [](D& d) {
             d.setDelay(CH_MAIN_R, 300);
             d.setDelaySwitch(CH_MAIN_R, 0);
             return d.sendDelay(CH_MAIN_R);
         }, CMD_SET_MAIN_PARAM, bytes({20, 0x2C, 0x01}), 0, 500, 2, false},
        {"delay center", [](D& d) {
             // The center channel sends index 4 with both delay bytes as they are, 03 02, with no
             // switch bit.
             d.setDelay(CH_CENTER, 0x0203);
             return d.sendDelay(CH_CENTER);
         }, CMD_SET_CENTER_PARAM, bytes({4, 3, 2}), 0, 500, 2, false},
        {"delay music R", [](D& d) {
             // The music channel uses index 20; a delay of 7 is sent as 07 00.
             d.setDelay(CH_MUSIC_R, 7);
             return d.sendDelay(CH_MUSIC_R);
         }, CMD_SET_MUSIC_PARAM, bytes({20, 7, 0}), 0, 500, 2, false},
        // System settings and tables.
        {"byte 60", [](D& d) { return d.sendByte60(1, 2); }, CMD_SET_BYTE_60, bytes({1, 2}), 0, 100, 2, false},
        {"byte 61", [](D& d) { return d.sendByte61(1, 2); }, CMD_SET_BYTE_61, bytes({1, 2}), 0, 100, 2, false},
        {"byte 62", [](D& d) { return d.sendByte62(1, 2); }, CMD_SET_BYTE_62, bytes({1, 2}), 0, 100, 2, false},
        {"byte 63", [](D& d) { return d.sendByte63(1, 2); }, CMD_SET_BYTE_63, bytes({1, 2}), 0, 100, 2, false},
        {"byte 64", [](D& d) { return d.sendByte64(1, 2); }, CMD_SET_BYTE_64, bytes({1, 2}), 0, 100, 2, false},
        {"byte D0", [](D& d) { return d.sendByteD0(1, 2); }, CMD_SET_BYTE_D0, bytes({1, 2}), 0, 100, 1, false},
        {"system 20", [](D& d) { return d.sendSystemParam(20, 1); }, CMD_SET_SYSTEM_PARAM, bytes({20, 1}), 0, 5000,
         2, false},
        {"system 21", [](D& d) { return d.sendSystemParam(21, 1); }, CMD_SET_SYSTEM_PARAM, bytes({21, 1}), 0, 5000,
         2, false},
        {"system 22", [](D& d) { return d.sendSystemParam(22, 1); }, CMD_SET_SYSTEM_PARAM, bytes({22, 1}), 0, 150,
         2, false},
        {"write system block", [](D& d) { return d.writeSystemBlock(u8(BUF36)); }, CMD_WRITE_SYSTEM_BLOCK,
         BUF36.left(33), 0, 500, 2, false},
        {"read system block", [](D& d) { return d.requestSystemBlock(); }, CMD_READ_SYSTEM_BLOCK, {}, 33, 300, 2,
         false},
        {"write key map", [](D& d) { return d.writeRemoteKeyMap(u8(BUF70)); }, CMD_WRITE_KEY_MAP, BUF70, 0, 1000, 2,
         false},
        {"read key map", [](D& d) { return d.requestRemoteKeyMap(); }, CMD_READ_KEY_MAP, {}, 70, 300, 2, false},
        {"write rs232", [](D& d) { return d.writeRs232Table(u8(BUF70)); }, CMD_WRITE_RS232_TABLE, BUF70, 0, 1000,
         2, false},
        {"read rs232", [](D& d) { return d.requestRs232Table(); }, CMD_READ_RS232_TABLE, {}, 70, 300, 2, false},
        {"aux option", [](D& d) { return d.sendAuxOption(3, 4); }, CMD_SET_AUX_OPTION, bytes({3, 4}), 1, 200, 2,
         false},
        {"aux block", [](D& d) { return d.requestBlockDb(); }, CMD_READ_AUX_BLOCK, {}, 64, 500, 2, false},
        {"write ir", [](D& d) { return d.writeIrAdvanced(u8(BUF20)); }, CMD_WRITE_IR_ADVANCED, BUF20, 0, 300, 2,
         false},
        {"read ir", [](D& d) { return d.requestIrAdvanced(); }, CMD_READ_IR_ADVANCED, {}, 20, 300, 2, false},
        // Programs.
        {"write chunk", [](D& d) { return d.writeProgramChunk(3, 41, u8(BUF64)); }, CMD_WRITE_PROGRAM_CHUNK,
         bytes({3, 41}) + BUF64, 0, 1200, 2, false},
        {"store", [](D& d) { return d.storeProgramOnDevice(5, u8(BUF16)); }, CMD_STORE_PROGRAM,
         bytes({5}) + BUF16.left(15), 0, 1500, 2, false},
        {"recall", [](D& d) { return d.recallProgramOnDevice(5); }, CMD_RECALL_PROGRAM, bytes({5}), 0, 3500, 2,
         false},
        {"delete", [](D& d) { return d.deleteProgramOnDevice(5); }, CMD_DELETE_PROGRAM, bytes({5}), 0, 210, 2, false},
        {"block F5", [](D& d) { return d.writeBlockF5(9, u8(BUF16)); }, CMD_WRITE_BLOCK_F5,
         bytes({9}) + BUF16.left(15), 0, 100, 2, false},
        {"program name", [](D& d) { return d.requestProgramName(5); }, CMD_READ_PROGRAM_NAME, bytes({5}), 17, 1200,
         2, false},
        {"byte F7", [](D& d) { return d.sendByteF7(6); }, CMD_SEND_BYTE_F7, bytes({6}), 0, 300, 2, false},
        {"setup index", [](D& d) { return d.requestSetupIndex(); }, CMD_READ_SETUP_INDEX, {}, 1, 300, 2, false},
    };
    return cases;
}

// Takes the proxy online the only way there is: a handled connect reply.
void goOnline(CRemoteDevice& d)
{
    // A finished connect request with 12 reply bytes, handled as if it came from the protocol, is
    // what makes isConnected positive; setConnected has no effect, as setConnectedDoesNothing
    // shows.
    d.onRequestFinished(finishedRequest(CMD_CONNECT, ramp(12)));
    QVERIFY(d.isConnected() > 0);
}

} // namespace

class TestRemoteDevice : public QObject
{
    Q_OBJECT

private:
    // Shared body for the _data functions; each row carries only an int index into senderCases.
    void senderRows()
    {
        QTest::addColumn<int>("row");
        const auto& cases = senderCases();
        for (int i = 0; i < static_cast<int>(cases.size()); ++i)
            QTest::newRow(cases[i].name) << i;
    }

private slots:
    void senderOnline_data() { senderRows(); }
    void senderOnline()
    {
        QFETCH(int, row);
        const SenderCase& c = senderCases()[row];
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        d.setDeviceId(7);
        goOnline(d);
        // Clears the state the connect reply left, so the 100 checked at the end comes from this
        // send alone.
        d.setRequestState(0);

        QVERIFY(c.send(d));
        QCOMPARE(protocol.requests.size(), std::size_t(1));
        const ProtocolRequest* r = protocol.requests[0];
        QCOMPARE(int(r->command), int(c.command));
        QCOMPARE(protocol.payload(0), c.payload);
        QCOMPARE(int(r->replyLength), c.replyLength);
        QCOMPARE(int(r->timeoutMs), c.timeoutMs);
        QCOMPARE(int(r->attempts), c.attempts);
        // Ping and heartbeat always carry device id 1; every other request carries the id set
        // above, 7.
        const bool fixedId = c.command == CMD_PING || c.command == CMD_HEARTBEAT;
        QCOMPARE(int(r->deviceId), fixedId ? 1 : 7);
        // Each sender queues exactly one unchained request.
        QVERIFY(r->next == nullptr);
        // A send that was accepted marks a request as outstanding with state 100.
        QCOMPARE(int(d.getRequestState()), 100);
    }

    void senderOffline_data() { senderRows(); }
    void senderOffline()
    {
        QFETCH(int, row);
        const SenderCase& c = senderCases()[row];
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);

        // Offline, only the sentOffline rows queue anything and set state 100; every other sender
        // returns false and leaves both the protocol and the request state untouched.
        QCOMPARE(c.send(d), c.sentOffline);
        QCOMPARE(protocol.requests.size(), std::size_t(c.sentOffline ? 1 : 0));
        QCOMPARE(int(d.getRequestState()), c.sentOffline ? 100 : 0);
        if (c.sentOffline)
            QCOMPARE(int(protocol.requests[0]->command), int(c.command));
    }

    // A full queue refuses the request: the sender says so and nothing is outstanding.
    void fullQueueIsReported_data() { senderRows(); }
    void fullQueueIsReported()
    {
        QFETCH(int, row);
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        d.setRequestState(0);
        // With refuse set the fake protocol rejects the enqueue; the sender must return false and
        // must not mark anything as outstanding.
        protocol.refuse = true;
        QVERIFY(!senderCases()[row].send(d));
        QCOMPARE(int(d.getRequestState()), 0);
    }

    void noProtocolQueuesNothing()
    {
        CRemoteDevice d;
        // Without a protocol, even the senders that skip the online test return false.
        QVERIFY(!d.requestDeviceInfo());
        QVERIFY(!d.ping());
        QCOMPARE(int(d.getRequestState()), 0);
    }

    void refusedInputsQueueNothing()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        // The raw length must be between 0 and 255, and a null buffer is accepted only with length
        // 0. So 256, -1 and null data with length 3 are refused, as are the null table, chunk and
        // name buffers. Length 255 goes through and is queued with length 255.
        const QByteArray big(300, 1);
        QVERIFY(!d.sendRawCommand(0x40, 256, u8(big)));
        QVERIFY(!d.sendRawCommand(0x40, -1, u8(big)));
        QVERIFY(!d.sendRawCommand(0x40, 3, nullptr));
        QVERIFY(!d.writeRemoteKeyMap(nullptr));
        QVERIFY(!d.writeProgramChunk(0, 0, nullptr));
        QVERIFY(!d.storeProgramOnDevice(1, nullptr));
        QVERIFY(d.sendRawCommand(0x40, 255, u8(big)));
        QCOMPARE(protocol.requests.size(), std::size_t(1));
        QCOMPARE(int(protocol.requests[0]->length), 255);
    }

    void channelsWithoutRouteQueueNothing_data()
    {
        // Mic A, mic B, effect and effect 2 have no delay route, so sendDelay refuses them. 12 and
        // -1 also fail isValidChannel, so the filter senders refuse them as well. Every row must
        // queue nothing.
        QTest::addColumn<int>("ch");
        QTest::newRow("mic A") << CH_MIC_A;
        QTest::newRow("mic B") << CH_MIC_B;
        QTest::newRow("effect") << CH_EFFECT;
        QTest::newRow("effect 2") << CH_EFFECT2;
        QTest::newRow("12") << 12;
        QTest::newRow("-1") << -1;
    }
    void channelsWithoutRouteQueueNothing()
    {
        QFETCH(int, ch);
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        QVERIFY(!d.sendDelay(ch));
        if (!isValidChannel(ch)) {
            QVERIFY(!d.sendHighPassFreq(ch, 30));
            QVERIFY(!d.sendLowPassSlope(ch, 3));
        }
        QVERIFY(protocol.requests.empty());
    }

    void slopeCoding_data()
    {
        QTest::addColumn<int>("slope");
        QTest::addColumn<int>("sent");
        // Slopes 0 to 5 are sent as they are; 6 to 14 are sent one higher, so 5 goes out as 5 and
        // 6 as 7. No value 6 is ever sent.
        for (int s = 0; s <= 5; ++s)
            QTest::addRow("%d", s) << s << s;
        for (int s = 6; s <= 14; ++s)
            QTest::addRow("%d", s) << s << s + 1;
    }
    void slopeCoding()
    {
        QFETCH(int, slope);
        QFETCH(int, sent);
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        QVERIFY(d.sendLowPassSlope(CH_MAIN_L, slope));
        // Byte 3 is the slope, after the index and the two frequency bytes.
        QCOMPARE(int(protocol.requests[0]->payload[3]), sent);
    }

    // The stored-then-sent operations write the model also while offline.
    void storedThenSentWritesModelOffline()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        RecordingObserver o;
        d.addObserver(&o);

        // Offline, each call returns false, yet the value is stored and observers are told.
        // Nothing reaches the protocol.
        QVERIFY(!d.sendHighPassFreq(CH_MAIN_L, 120));
        QCOMPARE(d.getHighPassFreq(CH_MAIN_L), 120);
        QVERIFY(o.codes().contains(NOTIFY_HIGHPASS_FREQ_CHANGED));
        QVERIFY(!d.sendLowPassSlope(CH_MAIN_L, 9));
        QCOMPARE(int(d.getLowPassSlope(CH_MAIN_L)), 9);
        QVERIFY(!d.setEqSwitch(0, CH_SUB, 1));
        QCOMPARE(int(d.getEqBypass(CH_SUB)), 1);
        QVERIFY(!d.setEqSwitch(1, CH_SUB, 1));
        QCOMPARE(int(d.getEqMode(CH_SUB)), 1);
        QVERIFY(!d.setGeqGain(CH_MAIN_L, 3, 160));
        QCOMPARE(d.getGeqGain(CH_MAIN_L, 3), 160);
        QVERIFY(!d.setBandGain(CH_MAIN_L, 2, 170, false));
        QCOMPARE(d.getBandGain(CH_MAIN_L, 2), 170);
        QVERIFY(protocol.requests.empty());
        d.removeObserver(&o);
    }

    void bandGainSendsThePackedBand()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        // The Q stored first goes out together with the new gain in the 6 packed band bytes after
        // channel and band, exactly as packBand produces them.
        d.setBandQ(CH_MAIN_L, 2, 11);
        QVERIFY(d.setBandGain(CH_MAIN_L, 2, 170, false));
        QCOMPARE(protocol.requests.size(), std::size_t(1));
        const EqBandPacked b = d.packBand(CH_MAIN_L, 2);
        QCOMPARE(b.gain(), uint16_t(170));
        QCOMPARE(protocol.payload(0),
                 bytes({CH_MAIN_L, 2}) + QByteArray(reinterpret_cast<const char*>(b.data()), 6));
        QCOMPARE(int(protocol.requests[0]->command), int(CMD_SET_PEQ_BAND));

        // A graphic band gain is stored and not sent.
        protocol.clear();
        // With the graphic flag set, the gain goes into the graphic-band table and nothing is
        // sent, so the call returns false.
        QVERIFY(!d.setBandGain(CH_MAIN_L, 4, 140, true));
        QCOMPARE(d.getGeqGain(CH_MAIN_L, 4), 140);
        QVERIFY(protocol.requests.empty());
    }

    void readProgramQueuesAllChunks()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        // Offline, readProgram queues nothing. Online, it queues every chunk: payload program then
        // chunk index, a 66-byte reply, 1000 ms and 2 attempts each.
        QVERIFY(!d.readProgram(4));
        QVERIFY(protocol.requests.empty());

        goOnline(d);
        d.setRequestState(0);
        QVERIFY(d.readProgram(4));
        QCOMPARE(protocol.requests.size(), std::size_t(DEVICE_PROGRAM_CHUNKS));
        for (int i = 0; i < DEVICE_PROGRAM_CHUNKS; ++i) {
            const ProtocolRequest* r = protocol.requests[i];
            QCOMPARE(int(r->command), int(CMD_READ_PROGRAM_CHUNK));
            QCOMPARE(protocol.payload(i), bytes({4, i}));
            QCOMPARE(int(r->replyLength), 66);
            QCOMPARE(int(r->timeoutMs), 1000);
            QCOMPARE(int(r->attempts), 2);
        }
        QCOMPARE(int(d.getRequestState()), 100);
    }

    // A program read stops at the first refused chunk request: the program cannot be
    // complete, and nothing is marked outstanding for the refused one.
    void readProgramStopsWhenRefused()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        d.setRequestState(0);
        // The first chunk is refused, so the loop stops at once: nothing is queued and the state
        // stays 0.
        protocol.refuse = true;
        QVERIFY(!d.readProgram(1));
        QVERIFY(protocol.requests.empty());
        QCOMPARE(int(d.getRequestState()), 0);
    }

    // A program read stops when the device goes offline while it is queueing.
    void readProgramStopsWhenOffline()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        // The zero-delay timer can fire only if readProgram lets events run while it queues, and
        // the test relies on that. The disconnect reply handled there takes the proxy offline, so
        // readProgram returns false after at least one chunk and before the last.
        QTimer::singleShot(0, [&d] { d.onRequestFinished(finishedRequest(CMD_DISCONNECT)); });
        QVERIFY(!d.readProgram(1));
        QVERIFY(protocol.requests.size() >= 1);
        QVERIFY(protocol.requests.size() < std::size_t(DEVICE_PROGRAM_CHUNKS));
    }

    // A flow withdraws its own requests by command and program number (the first payload
    // byte); a request without payload names no program.
    void withdrawSelectsByCommandAndProgram()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        // Only the pointer matters for the store; the zeroed name is never checked.
        const uint8_t name[15] = {};
        QVERIFY(d.storeProgramOnDevice(3, name) && d.requestProgramName(3) && d.requestProgramName(4) &&
                d.requestRs232Table());
        // The predicate gets each request's command and its first payload byte as the program
        // number, or -1 when there is no payload. The range 3 to 3 withdraws the store and the
        // name read for program 3, and keeps the read for 4 and the table read.
        const int withdrawn = d.withdrawRequests([](uint8_t command, int program) {
            return (command == CMD_STORE_PROGRAM || command == CMD_READ_PROGRAM_NAME ||
                    command == CMD_READ_RS232_TABLE) &&
                   program >= 3 && program <= 3;
        });
        QCOMPARE(withdrawn, 2);
        QCOMPARE(protocol.requests.size(), std::size_t(2));
        QCOMPARE(protocol.payload(0), bytes({4}));
        QCOMPARE(int(protocol.requests[1]->command), int(CMD_READ_RS232_TABLE));
        // Only the table read has no payload, so matching program -1 withdraws exactly that one.
        QCOMPARE(d.withdrawRequests([](uint8_t, int program) { return program == -1; }), 1);
    }

    void setConnectedDoesNothing()
    {
        CRemoteDevice d;
        // setConnected changes nothing in either direction; only handled replies move the
        // connection state.
        d.setConnected(1);
        QCOMPARE(d.isConnected(), 0);
        goOnline(d);
        d.setConnected(0);
        QVERIFY(d.isConnected() > 0);
    }

    // The empty operations leave the model as it was.
    void emptyOperationsTouchNothing_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < 12; ++i)
            QTest::addRow("%d", i) << i;
    }
    void emptyOperationsTouchNothing()
    {
        QFETCH(int, row);
        CRemoteDevice d;
        // The probes read the model directly, not through the proxy, so a change made behind the
        // proxy would still show.
        CLocalDevice* m = d.model();
        // A nonzero volume, so that resetAll or setChannelDefaults would show as a change if they
        // did anything.
        m->setChannelVolume(CH_MIC_A, 99);
        // A name with a nonzero first byte, so that a name actually written would change what the
        // probe reads.
        const uint8_t name[16] = {'N', 'A', 'M', 'E', ' ', ' ', ' ', ' ',
                                  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        struct Case {
            std::function<void()> op;
            std::function<int()> probe;
        };
        // Each op is a proxy method that must do nothing; its probe reads the value the op would
        // touch. The test compares the probe before and after one op per row, and the 12 entries
        // match the 12 data rows.
        const Case cases[] = {
            {[&] { d.setInputLink(1); }, [&] { return m->getInputLink(); }},
            {[&] { d.setExtraA(CH_MIC_A, 77); }, [&] { return int(m->getExtraA(CH_MIC_A)); }},
            {[&] { d.setExtraD(CH_MIC_A, 77); }, [&] { return int(m->getExtraD(CH_MIC_A)); }},
            {[&] { d.setCompExtra1(CH_MIC_A, 77); }, [&] { return int(m->getCompExtra1(CH_MIC_A)); }},
            {[&] { d.setUiLockType(1, nullptr); }, [&] { return m->getUiLockType(); }},
            {[&] { d.setViewFlagA(1, 0, 0); }, [&] { return m->getViewFlagA(); }},
            {[&] { d.setProgramName(0, name); },
             [&] {
                 uint8_t out[16];
                 m->getProgramName(0, out);
                 return int(out[0]);
             }},
            {[&] { d.storeProgram(3, name); }, [&] { return int(m->isProgramUsed(3)); }},
            {[&] { d.clearProgram(0); }, [&] { return int(m->isProgramUsed(0)); }},
            {[&] { d.resetAll(); }, [&] { return int(m->getChannelVolume(CH_MIC_A)); }},
            {[&] { d.setChannelDefaults(CH_MIC_A); }, [&] { return int(m->getChannelVolume(CH_MIC_A)); }},
            {[&] { d.setProgramUsed(5, true); }, [&] { return int(m->isProgramUsed(5)); }},
        };
        const Case& c = cases[row];
        const int before = c.probe();
        c.op();
        QCOMPARE(c.probe(), before);
    }

    void fileOperationsAreTrueWithoutIo()
    {
        CRemoteDevice d;
        // All four file operations report success here, with no file set up.
        QVERIFY(d.readProgramFromFile(1));
        QVERIFY(d.writeProgramToFile(1));
        QVERIFY(d.readAllProgramsFromFile());
        QVERIFY(d.writeAllProgramsToFile());
    }

    // The table writers send; the model's copies change only when the device answers.
    void tableWritersOnlySend()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        const RemoteKeyMap keyMap = d.getRemoteKeyMap();
        const SystemBlock system = d.getSystemBlock();
        // Each writer queues one request, 4 in all, yet the stored key map and system block stay
        // as they were.
        QVERIFY(d.writeRemoteKeyMap(u8(BUF70)));
        QVERIFY(d.writeSystemBlock(u8(BUF36)));
        QVERIFY(d.writeRs232Table(u8(BUF70)));
        QVERIFY(d.writeIrAdvanced(u8(BUF20)));
        QVERIFY(d.getRemoteKeyMap() == keyMap);
        QVERIFY(d.getSystemBlock() == system);
        QCOMPARE(protocol.requests.size(), std::size_t(4));
    }

    void dragStoresWithoutSending()
    {
        FakeProtocol protocol;
        CRemoteDevice d;
        d.setProtocol(&protocol);
        goOnline(d);
        RecordingObserver o;
        d.addObserver(&o);
        // Dragging stores the value and notifies, one code per call in call order, but queues
        // nothing even while online.
        d.dragHighPassFreq(CH_MAIN_L, 77);
        d.dragLowPassFreq(CH_MAIN_L, 300);
        QCOMPARE(d.getHighPassFreq(CH_MAIN_L), 77);
        QCOMPARE(d.getLowPassFreq(CH_MAIN_L), 300);
        QCOMPARE(o.codes(), (QList<int>{NOTIFY_HIGHPASS_FREQ_CHANGED, NOTIFY_LOWPASS_FREQ_CHANGED}));
        QVERIFY(protocol.requests.empty());
        d.removeObserver(&o);
    }

    // Observers registered through the proxy hear the model's own codes at once in the
    // GUI thread.
    void forwardedObserverBus()
    {
        CRemoteDevice d;
        RecordingObserver o;
        d.addObserver(&o);
        // Both codes are in the list right after the calls, with no wait, so forwarding is
        // synchronous. After removeObserver nothing more arrives.
        d.setSelectedChannel(CH_SUB);
        d.notify(NOTIFY_CURVE_CHANGED, 4, 0);
        const auto got = o.all();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].code, NOTIFY_CHANNEL_SELECTED);
        QCOMPARE(got[0].arg1, CH_SUB);
        QCOMPARE(got[1].code, NOTIFY_CURVE_CHANGED);
        QCOMPARE(d.getSelectedChannel(), CH_SUB);
        d.removeObserver(&o);
        d.notify(NOTIFY_CURVE_CHANGED, 4, 0);
        QCOMPARE(o.all().size(), 2);
    }

    void sendOkDots()
    {
        CRemoteDevice d;
        RecordingSink sink;
        // The seven texts run 3, 4, 5, 6, 1, 2, 3 dots: the count cycles through 1 to 6 and keeps
        // moving even when no sink is registered.
        d.showSendOk(); // no sink: nothing, but the counter moves
        d.setCommStatus(&sink);
        QCOMPARE(d.commStatus(), &sink);
        for (int i = 0; i < 7; ++i)
            d.showSendOk();
        QCOMPARE(sink.all(), (QStringList{"发送成功...", "发送成功....", "发送成功.....", "发送成功......",
                                          "发送成功.", "发送成功..", "发送成功..."}));
    }
};

QTEST_GUILESS_MAIN(TestRemoteDevice)
#include "tst_remotedevice.moc"

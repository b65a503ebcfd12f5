// The device emulator: its answers, its state, its faults and its executable.

#include "commands.h"
#include "deviceemulator.h"
#include "linktestutil.h"
#include "protocol.h"
#include "serialport.h"
#include "usbcom.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtTest>

namespace
{

// How long the tests wait on the emulator executable, a process of its own: to start, to
// answer and to end. A loaded machine takes seconds to start one built with sanitizers.
constexpr int EXE_WAIT_MS = 30000;

// present stays false when the bytes do not form a valid reply frame, including when the emulator
// sent nothing.
struct Answer {
    bool present = false;
    uint8_t command = 0;
    QByteArray data;
};

// Splits one reply frame and checks its envelope.
Answer parseAnswer(const QByteArray& wire)
{
    Answer a;
    // Anything shorter than the fixed envelope, or without the expected header and trailer, is
    // rejected before any byte is indexed.
    if (wire.size() < FRAME_OVERHEAD || !wire.startsWith(QByteArray::fromHex("445566a501")) ||
        !wire.endsWith(QByteArray::fromHex("112233")))
        return a;
    const int len = uint8_t(wire.at(6));
    // The length byte must account for every byte exactly, so a frame that was cut short or has
    // extra bytes is rejected.
    if (wire.size() != FRAME_OVERHEAD + len)
        return a;
    // The checksum covers the constant 1, the command byte, the length byte and each payload byte,
    // keeping the low 7 bits. For command 2 with no payload, the sum is 1 + 2 + 0 = 3 and the
    // checksum byte must be 3.
    int sum = 1 + uint8_t(wire.at(5)) + len;
    for (int i = 0; i < len; ++i)
        sum += uint8_t(wire.at(7 + i));
    if (uint8_t(wire.at(7 + len)) != (sum & 0x7F))
        return a;
    a.present = true;
    a.command = uint8_t(wire.at(5));
    a.data = wire.mid(7, len);
    return a;
}

// Builds a request frame, feeds it directly to the in-process emulator and parses whatever comes
// back; a silent emulator yields an Answer with present false.
Answer ask(DeviceEmulator& emu, uint8_t command, const QByteArray& payload = QByteArray())
{
    return parseAnswer(emu.process(DeviceEmulator::requestFrame(command, payload)));
}

// Starts the emulator executable with args and returns the pseudo-terminal's path it
// prints first (empty when it printed none).
QString startEmulatorExe(QProcess& proc, const QStringList& args)
{
    proc.start(QStringLiteral(W9_EMULATOR_EXE), args);
    // Both waits must succeed: the process has to start, and then it must print its first line,
    // which is the terminal path. If either wait times out, the function returns an empty string.
    if (!proc.waitForStarted(EXE_WAIT_MS) || !proc.waitForReadyRead(EXE_WAIT_MS))
        return QString();
    return QString::fromLocal8Bit(proc.readLine()).trimmed();
}

// Writes one request frame on the port and collects what comes back: at least `expected`
// bytes (within EXE_WAIT_MS), then whatever more comes until the line has been quiet for
// quietMs.
QByteArray exchange(ISerialPort& port, const QByteArray& request, int expected, int quietMs = 300)
{
    // Bytes are written one at a time through the port interface. Each byte received restarts the
    // quiet timer.
    for (char c : request)
        port.writeByte(uint8_t(c));
    QByteArray got;
    QElapsedTimer quiet;
    quiet.start();
    const QDeadlineTimer deadline(EXE_WAIT_MS);
    // The loop keeps reading while the line has been quiet for less than quietMs, or while fewer
    // than expected bytes have arrived and the deadline has not passed. With expected 0 it returns
    // after 300 ms of silence. With expected n it waits for n bytes and then still for the quiet
    // period, so extra bytes end up in the result and make the comparison fail.
    while (quiet.elapsed() < quietMs || (got.size() < expected && !deadline.hasExpired())) {
        uint8_t b = 0;
        if (port.readByte(b)) {
            got.append(char(b));
            quiet.restart();
        } else {
            // Sleeps briefly between empty reads so the wait does not spin on the port.
            QThread::msleep(2);
        }
    }
    return got;
}

} // namespace

class TestEmulator : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a command, its request payload and the expected reply data length. The length
    // can depend on the payload as well as the command: the effect command answers with
    // REPLY_LEN_EFFECT_WRITE for 2 or 3 payload bytes but with no data for 4.
    void answersWithExpectedLengths_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("length");
        auto row = [](const char* name, int c, const QByteArray& p, int len) {
            QTest::newRow(name) << c << p << len;
        };
        const QByteArray two = bytes({1, 2});
        row("block 00", CMD_READ_BLOCK_00, {}, REPLY_LEN_BLOCK_00);
        row("ping", CMD_PING, {}, 0);
        row("connect", CMD_CONNECT, {}, REPLY_LEN_DEVICE_INFO);
        row("disconnect", CMD_DISCONNECT, {}, 0);
        row("heartbeat", CMD_HEARTBEAT, {}, 0);
        row("panel lock", CMD_SET_PANEL_LOCK, QByteArray(8, 0), REPLY_LEN_PANEL_LOCK);
        row("block 13", CMD_WRITE_BLOCK_13, QByteArray(20, 1), 0);
        row("levels", CMD_READ_LEVELS, {}, REPLY_LEN_LEVELS);
        row("peq band", CMD_SET_PEQ_BAND, QByteArray(8, 1), 0);
        row("eq mode", CMD_SET_EQ_MODE, bytes({1, 2, 1}), REPLY_LEN_EQ_MODE);
        row("geq band", CMD_SET_GEQ_BAND, QByteArray(5, 1), 0);
        row("comp switch", CMD_SET_COMP_SWITCH, two, 0);
        row("comp threshold level", CMD_SET_COMP_THRESHOLD_LEVEL, two, 0);
        row("comp ratio index", CMD_SET_COMP_RATIO_INDEX, two, 0);
        row("comp attack", CMD_SET_COMP_ATTACK, bytes({1, 2, 3}), 0);
        row("comp release", CMD_SET_COMP_RELEASE, bytes({1, 2, 3}), 0);
        row("comp curve", CMD_SET_COMP_CURVE, QByteArray(40, 1), 0);
        row("comp option", CMD_SET_COMP_OPTION, bytes({1}), 0);
        row("byte 37", CMD_SET_BYTE_37, two, 0);
        row("byte 38", CMD_SET_BYTE_38, two, 0);
        row("mic param", CMD_SET_MIC_PARAM, two, 0);
        // The same microphone command carrying 15 bytes instead of an index and value, which still
        // gets an empty reply.
        row("mic raw curve", CMD_SET_MIC_PARAM, QByteArray(15, 3), 0);
        row("effect param", CMD_SET_EFFECT_PARAM, two, REPLY_LEN_EFFECT_WRITE);
        row("effect word", CMD_SET_EFFECT_PARAM, bytes({30, 1, 2}), REPLY_LEN_EFFECT_WRITE);
        row("effect ext", CMD_SET_EFFECT_PARAM, bytes({30, 1, 2, 3}), 0);
        row("echo type", CMD_SET_EFFECT_PARAM, bytes({EFFECT_PARAM_ECHO_TYPE, 3}), REPLY_LEN_ECHO_TYPE);
        row("reverb type", CMD_SET_EFFECT_PARAM, bytes({EFFECT_PARAM_REVERB_TYPE, 4}), REPLY_LEN_REVERB_TYPE);
        row("music param", CMD_SET_MUSIC_PARAM, two, 0);
        row("main delay", CMD_SET_MAIN_PARAM, bytes({20, 0x2C, 0x81}), 0);
        row("sub filter", CMD_SET_SUB_PARAM, bytes({5, 35, 0, 7}), 0);
        row("center param", CMD_SET_CENTER_PARAM, two, 0);
        row("surround param", CMD_SET_SURROUND_PARAM, two, 0);
        row("recorder param", CMD_SET_RECORDER_PARAM, two, 0);
        row("byte 60", CMD_SET_BYTE_60, two, 0);
        row("byte 64", CMD_SET_BYTE_64, two, 0);
        row("byte d0", CMD_SET_BYTE_D0, two, 0);
        row("system param", CMD_SET_SYSTEM_PARAM, two, 0);
        row("write system block", CMD_WRITE_SYSTEM_BLOCK, QByteArray(33, 1), 0);
        row("read system block", CMD_READ_SYSTEM_BLOCK, {}, REPLY_LEN_SYSTEM_BLOCK);
        row("write key map", CMD_WRITE_KEY_MAP, QByteArray(70, 1), 0);
        row("read key map", CMD_READ_KEY_MAP, {}, REPLY_LEN_KEY_MAP);
        row("write rs232", CMD_WRITE_RS232_TABLE, QByteArray(70, 1), 0);
        row("read rs232", CMD_READ_RS232_TABLE, {}, REPLY_LEN_RS232_TABLE);
        row("aux option", CMD_SET_AUX_OPTION, two, REPLY_LEN_AUX_OPTION);
        row("aux block", CMD_READ_AUX_BLOCK, {}, REPLY_LEN_AUX_BLOCK);
        row("write ir", CMD_WRITE_IR_ADVANCED, QByteArray(20, 1), 0);
        row("read ir", CMD_READ_IR_ADVANCED, {}, REPLY_LEN_IR_ADVANCED);
        row("write chunk", CMD_WRITE_PROGRAM_CHUNK, bytes({2, 3}) + QByteArray(64, 1), 0);
        row("read chunk", CMD_READ_PROGRAM_CHUNK, bytes({2, 3}), REPLY_LEN_PROGRAM_CHUNK);
        row("store", CMD_STORE_PROGRAM, bytes({3}) + QByteArray(15, 'a'), 0);
        row("recall", CMD_RECALL_PROGRAM, bytes({3}), 0);
        row("delete", CMD_DELETE_PROGRAM, bytes({3}), 0);
        row("block f5", CMD_WRITE_BLOCK_F5, QByteArray(16, 1), 0);
        row("read name", CMD_READ_PROGRAM_NAME, bytes({3}), REPLY_LEN_PROGRAM_NAME);
        row("byte f7", CMD_SEND_BYTE_F7, bytes({1}), 0);
        row("setup index", CMD_READ_SETUP_INDEX, {}, REPLY_LEN_SETUP_INDEX);
    }
    // Besides the length, the reply must echo the request's command, the emulator must have logged
    // exactly one frame for that command, and the logged payload must equal the payload that was
    // sent.
    void answersWithExpectedLengths()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        QFETCH(int, length);
        DeviceEmulator emu;
        const Answer a = ask(emu, uint8_t(command), payload);
        QVERIFY(a.present);
        QCOMPARE(int(a.command), command);
        QCOMPARE(a.data.size(), length);
        QCOMPARE(emu.frameCount(command), 1);
        QCOMPARE(emu.lastFrame().payload, payload);
    }

    // In the connect reply, byte 10 carries the device type and the first four bytes carry the
    // lock state, which is all zero on an unlocked device. Every stored program has
    // DEVICE_PROGRAM_BYTES bytes ending in the same two bytes. Each name record is the program
    // number, flag 1 and the default name.
    void startsWithStoredPrograms()
    {
        DeviceEmulator emu;
        const Answer info = ask(emu, CMD_CONNECT);
        QCOMPARE(uint8_t(info.data.at(10)), DEVICE_TYPE_W9);
        QCOMPARE(info.data.left(4), QByteArray(4, 0)); // unlocked
        QVERIFY(emu.isConnected());
        for (int n = 0; n < WIRE_PROGRAM_COUNT; ++n) {
            const QByteArray img = emu.program(n);
            QCOMPARE(img.size(), DEVICE_PROGRAM_BYTES);
            QCOMPARE(img.right(2), QByteArray::fromHex("a55a"));
            const Answer name = ask(emu, CMD_READ_PROGRAM_NAME, bytes({n}));
            QCOMPARE(name.data, bytes({n, 1}) + DeviceEmulator::defaultName(n));
        }
        // Programs 1 and 2 differ, so a test that reads the wrong slot does not pass by accident.
        QVERIFY(emu.program(1) != emu.program(2));
        QVERIFY(!ask(emu, CMD_DISCONNECT).data.size());
        QVERIFY(!emu.isConnected());
    }

    void keepsPrograms()
    {
        DeviceEmulator emu;
        // Write program 0 chunk by chunk and read it back.
        QByteArray image(DEVICE_PROGRAM_BYTES, 0);
        // i * 13 is truncated to a byte, which gives a pattern that varies across the image, so a
        // chunk stored at the wrong offset shows up in the comparison.
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 13);
        for (int c = 0; c < DEVICE_PROGRAM_CHUNKS; ++c)
            ask(emu, CMD_WRITE_PROGRAM_CHUNK, bytes({0, c}) + image.mid(c * 64, 64));
        QByteArray back;
        for (int c = 0; c < DEVICE_PROGRAM_CHUNKS; ++c) {
            // Each read reply starts with the program and chunk numbers it answers; the 64 data
            // bytes follow and are appended in chunk order.
            const Answer a = ask(emu, CMD_READ_PROGRAM_CHUNK, bytes({0, c}));
            QCOMPARE(a.data.left(2), bytes({0, c}));
            back.append(a.data.mid(2));
        }
        QCOMPARE(back, image);

        // Store the current program as 9 under a new name, recall it, delete it.
        ask(emu, CMD_STORE_PROGRAM, bytes({9}) + QByteArray("NEW"));
        // The name is padded with spaces to 15 characters. The stored copy takes every byte of
        // current program 0 except byte 0, which is set to 1.
        QCOMPARE(emu.programNameRecord(9), bytes({9, 1}) + QByteArray("NEW") + QByteArray(12, ' '));
        QCOMPARE(emu.program(9).mid(1), image.mid(1));
        QCOMPARE(uint8_t(emu.program(9).at(0)), uint8_t(1));
        // Program 0 is reset to its default first, so the recall below shows up as a change.
        emu.setProgram(0, DeviceEmulator::defaultProgram(0));
        ask(emu, CMD_RECALL_PROGRAM, bytes({9}));
        QCOMPARE(emu.program(0), emu.program(9));
        ask(emu, CMD_DELETE_PROGRAM, bytes({9}));
        QVERIFY(!emu.isProgramStored(9));
        // A deleted slot reads back with flag 0 and a name of 15 spaces; the recall that follows
        // is ignored.
        QCOMPARE(ask(emu, CMD_READ_PROGRAM_NAME, bytes({9})).data, bytes({9, 0}) + QByteArray(15, ' '));
        const QByteArray current = emu.program(0);
        ask(emu, CMD_RECALL_PROGRAM, bytes({9})); // an empty slot is not recalled
        QCOMPARE(emu.program(0), current);

        // Numbers outside the device's table are answered with zeros and change nothing.
        QCOMPARE(ask(emu, CMD_READ_PROGRAM_CHUNK, bytes({20, 50})).data, bytes({20, 50}) + QByteArray(64, 0));
        // Program 16 and chunk 42 both lie outside the table. Neither write may land anywhere,
        // which the check on program 1 confirms.
        ask(emu, CMD_WRITE_PROGRAM_CHUNK, bytes({16, 0}) + QByteArray(64, 1));
        ask(emu, CMD_WRITE_PROGRAM_CHUNK, bytes({1, 42}) + QByteArray(64, 1));
        QCOMPARE(emu.program(1), DeviceEmulator::defaultProgram(1));
        QCOMPARE(ask(emu, CMD_READ_PROGRAM_NAME, bytes({60})).data, bytes({60, 0}) + QByteArray(15, ' '));
    }

    // Each table is filled with write-command + i, so the tables carry different bytes and a read
    // that returns another table's data fails.
    void keepsTablesAndParameters()
    {
        DeviceEmulator emu;
        const struct {
            uint8_t write, read;
            int size;
        } tables[] = {{CMD_WRITE_KEY_MAP, CMD_READ_KEY_MAP, 70},
                      {CMD_WRITE_RS232_TABLE, CMD_READ_RS232_TABLE, 70},
                      {CMD_WRITE_IR_ADVANCED, CMD_READ_IR_ADVANCED, 20},
                      {CMD_WRITE_SYSTEM_BLOCK, CMD_READ_SYSTEM_BLOCK, 33}};
        for (const auto& t : tables) {
            QByteArray data(t.size, 0);
            for (int i = 0; i < t.size; ++i)
                data[i] = char(t.write + i);
            ask(emu, t.write, data);
            QCOMPARE(ask(emu, t.read).data, data);
        }
        QCOMPARE(emu.keyMap(), ask(emu, CMD_READ_KEY_MAP).data);

        // paramValue returns the byte after the index, and paramPayload returns the whole stored
        // payload. An index never written reads as -1.
        ask(emu, CMD_SET_MAIN_PARAM, bytes({20, 0x2C, 0x81}));
        QCOMPARE(emu.paramValue(CMD_SET_MAIN_PARAM, 20), 0x2C);
        QCOMPARE(emu.paramPayload(CMD_SET_MAIN_PARAM, 20), bytes({20, 0x2C, 0x81}));
        QCOMPARE(emu.paramValue(CMD_SET_MAIN_PARAM, 21), -1);
        // The first two bytes address the band (7, 3); the emulator stores the remaining six bytes
        // for it.
        ask(emu, CMD_SET_PEQ_BAND, bytes({7, 3, 0x40, 0x01, 0x96, 0x00, 20, 0x10}));
        QCOMPARE(emu.peqBand(7, 3), bytes({0x40, 0x01, 0x96, 0x00, 20, 0x10}));
        // A system parameter written by index lands at the same offset in the system block, so
        // byte 14 becomes 1.
        ask(emu, CMD_SET_SYSTEM_PARAM, bytes({14, 1}));
        QCOMPARE(emu.systemParam(14), 1);
        QCOMPARE(uint8_t(emu.systemBlock().at(14)), uint8_t(1));
        // The echo-type and reverb-type replies begin with the parameter id they answer.
        const Answer echo = ask(emu, CMD_SET_EFFECT_PARAM, bytes({EFFECT_PARAM_ECHO_TYPE, 3}));
        QCOMPARE(uint8_t(echo.data.at(0)), EFFECT_PARAM_ECHO_TYPE);
        const Answer reverb = ask(emu, CMD_SET_EFFECT_PARAM, bytes({EFFECT_PARAM_REVERB_TYPE, 3}));
        QCOMPARE(uint8_t(reverb.data.at(0)), EFFECT_PARAM_REVERB_TYPE);
        emu.setSetupIndex(1);
        QCOMPARE(ask(emu, CMD_READ_SETUP_INDEX).data, bytes({1}));
    }

    void locks()
    {
        DeviceEmulator emu;
        const QByteArray pw = "1234";
        // The lock payload is a flag byte, three lock-flag bytes and a four-character password.
        // The reply byte is 1 when the request is accepted and 0 when it is refused. While locked,
        // the connect reply's first four bytes mirror the flag and lock flags.
        QCOMPARE(ask(emu, CMD_SET_PANEL_LOCK, bytes({1, 0x01, 0x02, 0x80}) + pw).data, bytes({1}));
        QVERIFY(emu.isLocked());
        QCOMPARE(ask(emu, CMD_CONNECT).data.left(4), bytes({1, 0x01, 0x02, 0x80}));
        // A wrong password is refused: still locked, no other lock taken over it.
        QCOMPARE(ask(emu, CMD_SET_PANEL_LOCK, bytes({0, 0, 0, 0}) + "0000").data, bytes({0}));
        // Relocking with new flags and a different password is also refused, which leaves the
        // original flags in place, as the next line checks.
        QCOMPARE(ask(emu, CMD_SET_PANEL_LOCK, bytes({1, 0xFF, 0xFF, 0xFF}) + "9999").data, bytes({0}));
        QCOMPARE(emu.lockFlags(), bytes({0x01, 0x02, 0x80}));
        QCOMPARE(ask(emu, CMD_SET_PANEL_LOCK, bytes({0, 0, 0, 0}) + pw).data, bytes({1}));
        QVERIFY(!emu.isLocked());
        QCOMPARE(ask(emu, CMD_CONNECT).data.left(4), QByteArray(4, 0));
        // setLock sets the state directly without a request, and connectReply reflects it in the
        // same four-byte layout.
        emu.setLock(true, bytes({0, 0x20, 0}), "ab  ");
        QCOMPARE(emu.connectReply().left(4), bytes({1, 0, 0x20, 0}));
    }

    void replyFaults_data()
    {
        QTest::addColumn<EmulatorFaults>("faults");
        QTest::addColumn<QByteArray>("expected"); // what the connect request gets back
        // The expected bytes are the emulator's own reply frame for a connect on an untouched
        // device; every faulted row is derived from it.
        const QByteArray clean = DeviceEmulator::replyFrame(CMD_CONNECT, DeviceEmulator().connectReply());
        EmulatorFaults f;
        QTest::newRow("none") << f << clean;
        f.noise = QByteArray::fromHex("00ff44");
        QTest::newRow("noise") << f << QByteArray::fromHex("00ff44") + clean;
        f = {};
        f.badChecksum = true;
        QByteArray bad = clean;
        // The checksum sits four bytes from the end, before the three trailer bytes. It is raised
        // by one and kept to 7 bits, so a checksum of 0x7F becomes 0x00.
        bad[bad.size() - 4] = char((uint8_t(bad.at(bad.size() - 4)) + 1) & 0x7F);
        QTest::newRow("bad checksum") << f << bad;
        f = {};
        f.cutShort = 6;
        QTest::newRow("cut short") << f << clean.left(clean.size() - 6);
        f = {};
        f.dropLastTrailer = true;
        QTest::newRow("last trailer byte") << f << clean.left(clean.size() - 1);
        f = {};
        f.silent = true;
        QTest::newRow("silent") << f << QByteArray();
        f = {};
        f.answerLimit = 0;
        // An answerLimit of 0 means no more answers at all, so the connect gets nothing back.
        QTest::newRow("stopped answering") << f << QByteArray();
        f = {};
        f.cutShort = 6;
        f.onlyCommand = CMD_PING;
        // The fault is aimed at ping, so the connect reply stays clean even though cutShort is
        // set.
        QTest::newRow("fault for another command") << f << clean;
    }
    void replyFaults()
    {
        QFETCH(EmulatorFaults, faults);
        QFETCH(QByteArray, expected);
        DeviceEmulator emu;
        emu.setFaults(faults);
        QCOMPARE(emu.process(DeviceEmulator::requestFrame(CMD_CONNECT, {})).toHex(), expected.toHex());
        // The request is logged even when its reply was faulted or suppressed.
        QCOMPARE(emu.frameCount(), 1);
    }

    void faultsWearOff()
    {
        DeviceEmulator emu;
        EmulatorFaults f;
        f.cutShort = 3;
        f.onlyCommand = CMD_READ_KEY_MAP;
        // faultyReplies counts only replies to the targeted command: the levels read in between
        // does not use one of the two, so the third key-map read comes back clean.
        f.faultyReplies = 2;
        emu.setFaults(f);
        QVERIFY(!ask(emu, CMD_READ_KEY_MAP).present);
        QVERIFY(ask(emu, CMD_READ_LEVELS).present); // other commands untouched
        QVERIFY(!ask(emu, CMD_READ_KEY_MAP).present);
        QVERIFY(ask(emu, CMD_READ_KEY_MAP).present); // the two faulty replies are spent

        // A device that stops answering mid-transfer: two more answers, then silence; what
        // it no longer answers it does not execute either.
        f = {};
        // With answerLimit 2, all four chunk writes are logged, but only chunks 0 and 1 are
        // executed. Bytes 64..127 carry 0x77 while chunk 2 keeps its default bytes, and the limit
        // has counted down to 0.
        f.answerLimit = 2;
        emu.setFaults(f);
        emu.clearFrames();
        for (int c = 0; c < 4; ++c)
            ask(emu, CMD_WRITE_PROGRAM_CHUNK, bytes({2, c}) + QByteArray(64, char(0x77)));
        QCOMPARE(emu.frameCount(CMD_WRITE_PROGRAM_CHUNK), 4);
        QCOMPARE(emu.program(2).mid(64, 64), QByteArray(64, char(0x77)));
        QCOMPARE(emu.program(2).mid(128, 64), DeviceEmulator::defaultProgram(2).mid(128, 64));
        QCOMPARE(emu.faults().answerLimit, 0);
        emu.clearFaults();
        QVERIFY(ask(emu, CMD_PING).present);
    }

    void badRequestsAreIgnored()
    {
        DeviceEmulator emu;
        QByteArray frame = DeviceEmulator::requestFrame(CMD_WRITE_KEY_MAP, QByteArray(70, 5));
        // Flipping the low bit of the checksum makes the frame invalid: it is logged with
        // checksumOk false, gets no reply and does not change the key map.
        frame[frame.size() - 4] = char(frame.at(frame.size() - 4) ^ 0x01);
        QVERIFY(emu.process(frame).isEmpty());
        QCOMPARE(emu.frameCount(), 1);
        QVERIFY(!emu.lastFrame().checksumOk);
        QVERIFY(emu.keyMap() != QByteArray(70, 5));
        // Noise and a broken header in front of a good frame are skipped.
        const QByteArray good = DeviceEmulator::requestFrame(CMD_PING, {});
        QVERIFY(ask(emu, CMD_PING).present);
        QCOMPARE(parseAnswer(emu.process(QByteArray::fromHex("001122a5112233ff") + good)).command, CMD_PING);
        QVERIFY(emu.process(QByteArray::fromHex("112233a501990000445566")).isEmpty()); // unknown command
    }

    void craftedReplies()
    {
        DeviceEmulator emu;
        // setReplyData replaces the connect reply's data; std::nullopt brings back the normal
        // reply with the device type at byte 10.
        emu.setReplyData(CMD_CONNECT, QByteArray(12, 9));
        QCOMPARE(ask(emu, CMD_CONNECT).data, QByteArray(12, 9));
        emu.setReplyData(CMD_CONNECT, std::nullopt);
        QCOMPARE(uint8_t(ask(emu, CMD_CONNECT).data.at(10)), DEVICE_TYPE_W9);
        // The hook sees each request frame. A returned frame is sent as it stands, even with
        // another command. An empty array means no reply at all. std::nullopt falls back to the
        // normal answer, as the key-map read shows.
        emu.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_READ_LEVELS)
                return DeviceEmulator::replyFrame(0x77, bytes({1, 2}));
            if (f.command == CMD_PING)
                return QByteArray();
            return std::nullopt;
        });
        QCOMPARE(ask(emu, CMD_READ_LEVELS).command, uint8_t(0x77));
        QVERIFY(emu.process(DeviceEmulator::requestFrame(CMD_PING, {})).isEmpty());
        QVERIFY(ask(emu, CMD_READ_KEY_MAP).present);
    }

    void hidSeam()
    {
        DeviceEmulator emu;
        usb_com usb;
        usb.setBackend(emu.hidBackend());
        EmulatorFaults absent;
        absent.hidAbsent = true;
        // With hidAbsent set, opening over the emulator's HID backend fails, as it would with no
        // device present.
        emu.setFaults(absent);
        QVERIFY(!usb.open());
        emu.clearFaults();
        emu.installHid(); // every usb_com without its own backend
        // Clearing the own backend makes this usb_com use the backend installed just above.
        usb.setBackend(nullptr);
        QVERIFY(usb.open());
        const QByteArray frame = DeviceEmulator::requestFrame(CMD_READ_PROGRAM_CHUNK, bytes({1, 0}));
        QCOMPARE(usb.writeFrame(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size()),
                 int(frame.size()));
        uint8_t out[HID_FRAME_BUFFER];
        // readFrame returns the number of bytes in one reply frame. The data echoes program 1 and
        // chunk 0, followed by the first 64 bytes of program 1.
        const int n = usb.readFrame(out);
        QCOMPARE(n, FRAME_OVERHEAD + REPLY_LEN_PROGRAM_CHUNK);
        QCOMPARE(parseAnswer(QByteArray(reinterpret_cast<const char*>(out), n)).data,
                 bytes({1, 0}) + emu.program(1).left(64));
        usb.close();
        // The installed backend is removed so later tests do not pick up the emulator.
        emu.uninstallHid();
    }

    void executableServesAPseudoTerminal()
    {
        QProcess proc;
        const QString path = startEmulatorExe(proc, {QStringLiteral("--log")});
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
        // These variables are set before port 5 is opened, so the port opens the terminal whose
        // path the emulator printed.
        qputenv("W9_COM_PORTS", "");
        qputenv("W9_COM5", path.toLocal8Bit());
        {
            // Port, listener and protocol live in this block so they are shut down and destroyed
            // before the process is terminated.
            CWinSerialPort port;
            port.setPort(5);
            QVERIFY(port.open());
            Collector listener;
            CProtocol protocol;
            protocol.setSerialPort(&port);
            protocol.addListener(&listener);
            QVERIFY(protocol.enqueue(makeRequest(CMD_CONNECT, {}, REPLY_LEN_DEVICE_INFO, EXE_WAIT_MS)));
            QVERIFY(listener.waitFor(1, EXE_WAIT_MS));
            QVERIFY(!listener.last().failed);
            QCOMPARE(uint8_t(listener.last().reply.at(10)), DEVICE_TYPE_W9);
            protocol.shutdown();
        }
        proc.terminate();
        QVERIFY(proc.waitForFinished(EXE_WAIT_MS));
        QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proc.exitCode(), 0);
        const QByteArray out = proc.readAll();
        // The log must name the connect command and report that exactly one frame was handled
        // before the process stopped.
        QVERIFY2(out.contains("command 0x02") && out.contains("stopped after 1 frames"), out.constData());
    }

    // The faults a user can switch on from the command line, each seen on the wire: two
    // connect requests and the bytes that came back for each.
    void executableInjectsFaults_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        DeviceEmulator reference;
        // The fault rows are built from a clean connect reply produced by an in-process emulator.
        const QByteArray good = reference.process(DeviceEmulator::requestFrame(CMD_CONNECT, {}));
        QVERIFY(!good.isEmpty());
        QByteArray badSum = good;
        const int at = badSum.size() - 4;
        // Same corruption as in replyFaults: the checksum four bytes from the end is raised by one
        // and masked to 7 bits.
        badSum[at] = char((uint8_t(badSum[at]) + 1) & FRAME_CHECKSUM_MASK);
        const QByteArray noisy = QByteArray::fromHex("00ff7e") + good;
        const QStringList badChecksum{QStringLiteral("--bad-checksum")};
        QTest::newRow("bad checksum") << badChecksum << badSum << badSum;
        QTest::newRow("cut reply") << QStringList{QStringLiteral("--cut"), QStringLiteral("3")}
                                   << good.chopped(3) << good.chopped(3);
        QTest::newRow("missing last byte")
            << QStringList{QStringLiteral("--drop-last-byte")} << good.chopped(1) << good.chopped(1);
        QTest::newRow("noise") << QStringList{QStringLiteral("--noise"), QStringLiteral("00FF7E")} << noisy
                               << noisy;
        QTest::newRow("silence after 1")
            << QStringList{QStringLiteral("--silent-after"), QStringLiteral("1")} << good << QByteArray();
        QTest::newRow("first reply only")
            << badChecksum + QStringList{QStringLiteral("--faulty"), QStringLiteral("1")} << badSum << good;
        QTest::newRow("on this command")
            << badChecksum + QStringList{QStringLiteral("--command"), QStringLiteral("0x02")} << badSum
            << badSum;
        QTest::newRow("on another command")
            << badChecksum + QStringList{QStringLiteral("--command"), QString::number(CMD_READ_PROGRAM_CHUNK)}
            << good << good;
        QTest::newRow("silent on this command")
            << QStringList{QStringLiteral("--silent"), QStringLiteral("--command"), QStringLiteral("2")}
            << QByteArray() << QByteArray();
        QTest::newRow("silent") << QStringList{QStringLiteral("--silent")} << QByteArray() << QByteArray();
        // With these options the first connect is answered normally and the second gets no bytes.
        QTest::newRow("unplugged on the second")
            << QStringList{QStringLiteral("--unplug-on"), QStringLiteral("2"),
                           QStringLiteral("--unplug-after"), QStringLiteral("1")}
            << good << QByteArray();
    }
    void executableInjectsFaults()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QProcess proc;
        const QString path = startEmulatorExe(proc, args);
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path + proc.readAllStandardError()));
        qputenv("W9_COM_PORTS", "");
        qputenv("W9_COM5", path.toLocal8Bit());
        {
            CWinSerialPort port;
            port.setPort(5);
            QVERIFY(port.open());
            const QByteArray request = DeviceEmulator::requestFrame(CMD_CONNECT, {});
            // For an empty expected reply, exchange only waits out the quiet period, so any bytes
            // that arrive anyway fail the comparison.
            QCOMPARE(exchange(port, request, first.size()), first);
            QCOMPARE(exchange(port, request, second.size()), second);
        }
        proc.terminate();
        QVERIFY(proc.waitForFinished(EXE_WAIT_MS));
        QCOMPARE(proc.exitCode(), 0);
        // Two frames are logged, including those that got no answer.
        QVERIFY(proc.readAll().contains("stopped after 2 frames"));
    }

    void executableRefusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown") << QStringList{QStringLiteral("--fast")};
        QTest::newRow("no number") << QStringList{QStringLiteral("--cut")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("--silent-after"), QStringLiteral("x")};
        QTest::newRow("command above 255") << QStringList{QStringLiteral("--command"), QStringLiteral("256")};
        QTest::newRow("odd hex") << QStringList{QStringLiteral("--noise"), QStringLiteral("0F0")};
        QTest::newRow("not hex") << QStringList{QStringLiteral("--noise"), QStringLiteral("zz")};
    }
    void executableRefusesBadOptions()
    {
        QFETCH(QStringList, args);
        QProcess proc;
        proc.start(QStringLiteral(W9_EMULATOR_EXE), args);
        QVERIFY(proc.waitForFinished(EXE_WAIT_MS));
        // Rejected options end the process with exit code 2 and a usage line on standard error.
        QCOMPARE(proc.exitCode(), 2);
        QVERIFY(proc.readAllStandardError().contains("usage: w9-emulator"));
        QVERIFY(proc.readAllStandardOutput().isEmpty()); // no terminal was opened
    }

    // The banner's command starts the program built beside the emulator, typed from the
    // folder the emulator was started in (here the source tree's root).
    void executableBannerNamesTheProgram()
    {
        QProcess proc;
        proc.setWorkingDirectory(QStringLiteral(W9_SOURCE_DIR));
        const QString path = startEmulatorExe(proc, {});
        QVERIFY(path.startsWith(QLatin1String("/dev/")));
        QByteArray banner = proc.readAll();
        const QDeadlineTimer deadline(EXE_WAIT_MS);
        // The banner can arrive over several reads, so output is gathered until its marker text
        // shows up or the deadline passes.
        while (!banner.contains("串口联机") && !deadline.hasExpired()) {
            proc.waitForReadyRead(200);
            banner += proc.readAll();
        }
        proc.terminate();
        QVERIFY(proc.waitForFinished(EXE_WAIT_MS));
        // The command is whatever follows the W9_COM1 assignment up to the end of its line. It is
        // resolved against the folder the emulator ran in, must be an executable file and must be
        // the same file as W9_PROGRAM_EXE once both paths are made canonical.
        const QByteArray prefix = "W9_COM1=" + path.toLocal8Bit() + ' ';
        const int at = int(banner.indexOf(prefix));
        QVERIFY2(at >= 0, banner.constData());
        const QString command =
            QString::fromLocal8Bit(banner.mid(at + prefix.size())).section(QLatin1Char('\n'), 0, 0).trimmed();
        const QFileInfo program(QDir(QStringLiteral(W9_SOURCE_DIR)), command);
        QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(command));
        QCOMPARE(program.canonicalFilePath(), QFileInfo(QStringLiteral(W9_PROGRAM_EXE)).canonicalFilePath());
    }
};

QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"

// The device proxy end to end: the main protocol on a serial port whose far end is the
// device emulator on a pseudo-terminal.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedstack.h"
#include "proxytestsupport.h"
#include "remotedevice.h"
#include "testwaits.h"

#include <QtTest>

class TestProxyEndToEnd : public QObject
{
    Q_OBJECT

    PortSandbox ports;

private slots:
    void initTestCase() { QVERIFY(ports.isValid()); }

    // Connect, read the three tables, read one program's 42 chunks, go offline.
    void connectReadAndGoOffline()
    {
        RecordingSink sink;
        RecordingObserver observer;
        EmulatedStack stack; // declared last: its protocol stops before the others go
        DeviceEmulator& emu = stack.emu;
        CRemoteDevice& device = stack.remote;
        emu.setRs232Table(ramp(70, 1));
        emu.setKeyMap(ramp(70, 2));
        emu.setIrAdvanced(ramp(20, 3));
        QByteArray program = DeviceEmulator::defaultProgram(2);
        for (int i = 0; i < program.size(); ++i)
            program[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        emu.setProgram(2, program);

        QVERIFY(stack.open(Transport::Serial, 1));
        device.setDeviceId(1);
        device.setCommStatus(&sink);
        device.addObserver(&observer);

        QVERIFY(stack.connectDevice());
        QCOMPARE(int(device.getDeviceInfo().type()), int(DEVICE_TYPE_W9));

        QVERIFY(device.requestRs232Table());
        QVERIFY(device.requestRemoteKeyMap());
        QVERIFY(device.requestIrAdvanced());
        QTRY_VERIFY_WITH_TIMEOUT(observer.codes().contains(CMD_READ_IR_ADVANCED), FRAME_WAIT_MS);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getRs232Table().data()), 70), ramp(70, 1));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getRemoteKeyMap().data()), 70), ramp(70, 2));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getIrAdvanced().data()), 20), ramp(20, 3));

        observer.clear();
        QVERIFY(device.readProgram(2));
        QTRY_COMPARE_WITH_TIMEOUT(observer.codes().count(CMD_READ_PROGRAM_CHUNK), DEVICE_PROGRAM_CHUNKS,
                                  FRAME_WAIT_MS);
        const auto chunks = observer.all();
        for (int c = 0; c < DEVICE_PROGRAM_CHUNKS; ++c) {
            QCOMPARE(chunks[c].code, int(CMD_READ_PROGRAM_CHUNK));
            QCOMPARE(chunks[c].arg1, 2);
            QCOMPARE(chunks[c].arg2, c);
            QVERIFY(chunks[c].guiThread);
            uint8_t out[64];
            device.getProgramChunk(2, c, out);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 64), program.mid(c * 64, 64));
        }
        QCOMPARE(emu.frameCount(CMD_READ_PROGRAM_CHUNK), DEVICE_PROGRAM_CHUNKS);

        QVERIFY(device.disconnect());
        QTRY_COMPARE_WITH_TIMEOUT(device.isConnected(), 0, FRAME_WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(observer.codes().contains(CMD_DISCONNECT), FRAME_WAIT_MS);
        QVERIFY(!device.sendMicParam(1, 1)); // offline: nothing more goes out

        QCOMPARE(sink.all(), (QStringList{"连机成功", "发送成功..", "连机中", "发送成功...", "连机中",
                                          "发送成功....", "离线"}));
    }

    // A device that stops answering: the read fails, no success text, nothing stored.
    void silentDeviceShowsNoSuccess()
    {
        RecordingSink sink;
        RecordingObserver observer;
        EmulatedStack stack;
        DeviceEmulator& emu = stack.emu;
        CRemoteDevice& device = stack.remote;
        QVERIFY(stack.open(Transport::Serial, 1));
        device.setCommStatus(&sink);
        device.addObserver(&observer);

        QVERIFY(stack.connectDevice());
        EmulatorFaults f;
        f.silent = true;
        emu.setFaults(f);
        emu.setKeyMap(ramp(70, 9));
        const RemoteKeyMap before = device.getRemoteKeyMap();
        QVERIFY(device.requestRemoteKeyMap());
        QTRY_COMPARE_WITH_TIMEOUT(emu.frameCount(CMD_READ_KEY_MAP), 1, FRAME_WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(int(device.getRequestState()), 0, FRAME_WAIT_MS);
        QVERIFY(device.getRemoteKeyMap() == before);
        QCOMPARE(sink.all(), QStringList{"连机成功"});
        QVERIFY(!observer.codes().contains(CMD_READ_KEY_MAP));
    }

    // A device that vanishes (the pseudo-terminal's far end closes, the HID device is
    // pulled), idle or with writes on the way, takes the model offline within a second, as
    // a disconnect would, and is announced once; what was still waiting is withdrawn. A
    // device that merely falls silent is not taken for gone.
    void vanishedDeviceGoesOfflineOnce_data()
    {
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("vanishes");
        QTest::newRow("serial idle") << Transport::Serial << false << true;
        QTest::newRow("serial busy") << Transport::Serial << true << true;
        QTest::newRow("hid idle") << Transport::Hid << false << true;
        QTest::newRow("hid busy") << Transport::Hid << true << true;
        QTest::newRow("serial silent") << Transport::Serial << true << false;
        QTest::newRow("hid silent") << Transport::Hid << true << false;
    }
    void vanishedDeviceGoesOfflineOnce()
    {
        QFETCH(Transport, transport);
        QFETCH(bool, busy);
        QFETCH(bool, vanishes);
        RecordingSink sink;
        RecordingObserver observer;
        EmulatedStack stack;
        DeviceEmulator& emu = stack.emu;
        CRemoteDevice& device = stack.remote;
        QVERIFY(stack.open(transport, 1));
        device.setCommStatus(&sink);
        device.addObserver(&observer);
        QVERIFY(stack.connectDevice());
        observer.clear();

        if (busy) {
            EmulatorFaults f;
            f.delayMs = 30;
            f.silent = !vanishes;
            emu.setFaults(f);
            for (int i = 0; i < 8; ++i)
                QVERIFY(device.sendMicParam(3, i));
            QVERIFY(emu.waitForFrames(3, FRAME_WAIT_MS));
        }
        if (vanishes)
            emu.unplug();

        if (vanishes) {
            QTRY_COMPARE_WITH_TIMEOUT(device.isConnected(), 0, 1000);
            QCOMPARE(stack.protocol.pendingCount(), 0); // withdrawn, not tried one by one
            QVERIFY(!device.sendMicParam(3, 0));
        }
        // Longer than the idle watch and than the requests that were on their way.
        QTest::qWait(1500);
        QCOMPARE(observer.codes().count(NOTIFY_LINK_LOST), vanishes ? 1 : 0);
        QCOMPARE(observer.codes().count(CMD_DISCONNECT), vanishes ? 1 : 0);
        QCOMPARE(device.isConnected(), vanishes ? 0 : 1);
        QCOMPARE(device.isDeviceLost(), vanishes);
        if (vanishes) {
            QCOMPARE(sink.all().last(), QStringLiteral("离线"));
            QVERIFY(stack.protocol.isIdle());
        }
    }
};

QTEST_GUILESS_MAIN(TestProxyEndToEnd)
#include "tst_proxy_e2e.moc"

// The device proxy end to end: the main protocol on a serial port whose far end is the
// device emulator on a pseudo-terminal.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedstack.h"
#include "proxytestsupport.h"
#include "remotedevice.h"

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
        QTRY_VERIFY(observer.codes().contains(CMD_READ_IR_ADVANCED));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getRs232Table().data()), 70), ramp(70, 1));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getRemoteKeyMap().data()), 70), ramp(70, 2));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device.getIrAdvanced().data()), 20), ramp(20, 3));

        observer.clear();
        QVERIFY(device.readProgram(2));
        QTRY_COMPARE_WITH_TIMEOUT(observer.codes().count(CMD_READ_PROGRAM_CHUNK), DEVICE_PROGRAM_CHUNKS,
                                  20000);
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
        QTRY_COMPARE(device.isConnected(), 0);
        QTRY_VERIFY(observer.codes().contains(CMD_DISCONNECT));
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
        QTRY_COMPARE(emu.frameCount(CMD_READ_KEY_MAP), 1);
        QTRY_COMPARE(int(device.getRequestState()), 0);
        QVERIFY(device.getRemoteKeyMap() == before);
        QCOMPARE(sink.all(), QStringList{"连机成功"});
        QVERIFY(!observer.codes().contains(CMD_READ_KEY_MAP));
    }
};

QTEST_GUILESS_MAIN(TestProxyEndToEnd)
#include "tst_proxy_e2e.moc"

// The device proxy end to end: the main protocol on a serial port whose far end is the
// device emulator on a pseudo-terminal.

#include "commands.h"
#include "deviceemulator.h"
#include "proxytestsupport.h"
#include "remotedevice.h"
#include "serialport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestProxyEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString previousDir;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        qputenv("W9_COM_PORTS", "");
    }
    void cleanupTestCase() { QDir::setCurrent(previousDir); }

    // Connect, read the three tables, read one program's 42 chunks, go offline.
    void connectReadAndGoOffline()
    {
        DeviceEmulator emu;
        const QString path = emu.startPty();
        QVERIFY(!path.isEmpty());
        qputenv("W9_COM1", QFile::encodeName(path));
        emu.setRs232Table(ramp(70, 1));
        emu.setKeyMap(ramp(70, 2));
        emu.setIrAdvanced(ramp(20, 3));
        QByteArray program = DeviceEmulator::defaultProgram(2);
        for (int i = 0; i < program.size(); ++i)
            program[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        emu.setProgram(2, program);

        RecordingSink sink;
        RecordingObserver observer;
        CWinSerialPort port;
        port.setPort(1);
        QVERIFY(port.open());
        CRemoteDevice device;
        CProtocol protocol; // declared last: its worker stops before the others go
        protocol.setSerialPort(&port);
        device.setProtocol(&protocol);
        protocol.addListener(&device);
        device.setDeviceId(1);
        device.setCommStatus(&sink);
        device.addObserver(&observer);

        QVERIFY(device.requestDeviceInfo());
        QTRY_COMPARE(device.isConnected(), 1);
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
        protocol.shutdown();
        device.removeObserver(&observer);
        qunsetenv("W9_COM1");
    }

    // A device that stops answering: the read fails, no success text, nothing stored.
    void silentDeviceShowsNoSuccess()
    {
        DeviceEmulator emu;
        const QString path = emu.startPty();
        qputenv("W9_COM1", QFile::encodeName(path));
        RecordingSink sink;
        RecordingObserver observer;
        CWinSerialPort port;
        port.setPort(1);
        QVERIFY(port.open());
        CRemoteDevice device;
        CProtocol protocol;
        protocol.setSerialPort(&port);
        device.setProtocol(&protocol);
        protocol.addListener(&device);
        device.setCommStatus(&sink);
        device.addObserver(&observer);

        QVERIFY(device.requestDeviceInfo());
        QTRY_COMPARE(device.isConnected(), 1);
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
        protocol.shutdown();
        device.removeObserver(&observer);
        qunsetenv("W9_COM1");
    }
};

QTEST_GUILESS_MAIN(TestProxyEndToEnd)
#include "tst_proxy_e2e.moc"

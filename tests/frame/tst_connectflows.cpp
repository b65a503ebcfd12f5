// The tool bar's connect and read-all flows end to end against the device emulator: over
// COM on a pseudo-terminal (COM1 points at it) and over USB through the HID seam.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "formtoolbutton.h"
#include "pageglobals.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "recordingobserver.h"
#include "setup/formsystemsetup.h"
#include "testwaits.h"
#include "ui_FormToolButton.h"
#include "waitquiet.h"
#include "widgetstatus.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>

#include <memory>

namespace
{

const QString TEXT_NO_PORT_USB = QStringLiteral("通讯设备未找到.\n1.请检查通讯线是否已正确连接好");
const QString TEXT_NO_PORT_COM =
    QStringLiteral("通讯端口未找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查是否有程序占用通讯端口。");
const QString TEXT_NO_DEVICE =
    QStringLiteral("设备没有找到.\n1.请检查通讯线是否已正确连接好。\n2.请检查设备是否正常上电初始化完成。");
const QString TEXT_WRONG_TYPE = QStringLiteral("软件版本不对，请选择相对应的软件.");
const QString TEXT_DATA_ERROR = QStringLiteral("读取参数出错.");

// How long (ms) the calling thread has waited for a processor while it could have run, from
// the scheduler's statistics; 0 where the system keeps none.
qint64 threadWaitedForCpuMs()
{
    QFile stats(QStringLiteral("/proc/thread-self/schedstat")); // run, wait (ns), time slices
    if (!stats.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stats.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() / 1000000 : 0;
}

} // namespace

class TestConnectFlows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EmulatedToolBar> rig;
    std::unique_ptr<RecordingObserver> observer;

    IDEVICE* device() { return g_top->device; }

    // Puts the emulator behind the chosen transport.
    void attach(const QString& transport) { QVERIFY(rig->attach(transport == QLatin1String("com"))); }

    void runFlow(const QString& transport) { rig->chooseConnect(transport == QLatin1String("com")); }

    // What every flow leaves behind, whatever its outcome.
    void verifyFlowEnded()
    {
        QCOMPARE(device()->getBusyLevel(), 0);
        QVERIFY(rig->bar->form()->btnConnect->isEnabled());
        QVERIFY(!rig->bar->progressWindow());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!rig->bar->isFlowRunning());
    }

    static QByteArray lockedFlags() { return QByteArray("\x02\x22\x01", 3); }

private slots:
    void init()
    {
        qunsetenv("W9_COM2");
        rig = std::make_unique<EmulatedToolBar>();
        observer = std::make_unique<RecordingObserver>(device());
    }

    void cleanup()
    {
        observer.reset();
        rig.reset();
        qunsetenv("W9_COM2");
    }

    void connectReadsTablesAndProgram_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::newRow("com") << QStringLiteral("com");
        QTest::newRow("usb") << QStringLiteral("usb");
    }
    void connectReadsTablesAndProgram()
    {
        QFETCH(QString, transport);
        attach(transport);
        QByteArray table(70, 0);
        for (int i = 0; i < table.size(); ++i)
            table[i] = static_cast<char>(i + 1);
        rig->emu.setRs232Table(table);
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[100] = 0x37;
        rig->emu.setProgram(0, image);

        QVERIFY(rig->connectOnline(transport == QLatin1String("com")));
        verifyFlowEnded();

        QCOMPARE(rig->emu.frameCount(CMD_CONNECT), 1);
        QCOMPARE(rig->emu.frameCount(CMD_READ_RS232_TABLE), 1);
        QCOMPARE(rig->emu.frameCount(CMD_READ_KEY_MAP), 1);
        QCOMPARE(rig->emu.frameCount(CMD_READ_IR_ADVANCED), 1);
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK), 42);
        QCOMPARE(rig->emu.frameCount(CMD_DISCONNECT), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE),
                 image);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(rig->systemSetup->rs232Table.data()), 70), table);
        QVERIFY(observer->count(NOTIFY_PROGRAM_LOADED) >= 1);
        // The other transport stays unavailable while online.
        const bool com = transport == QLatin1String("com");
        QCOMPARE(rig->bar->usbAction->isEnabled(), !com);
        QCOMPARE(rig->bar->comAction->isEnabled(), com);
        QCOMPARE(rig->bar->nameReadMarker, NAME_READ_DUE);
        QVERIFY(rig->bar->form()->btnConnect->styleSheet().contains(QLatin1String("btn_offline_1.png")));
    }

    void connectChosenWhileOnlineTakesDeviceOffline_data() { connectReadsTablesAndProgram_data(); }
    void connectChosenWhileOnlineTakesDeviceOffline()
    {
        QFETCH(QString, transport);
        attach(transport);
        QVERIFY(rig->connectOnline(transport == QLatin1String("com")));
        device()->setDeviceInfoByte(1, 0x40);
        device()->setDeviceInfoByte(3, 0x01);
        rig->emu.clearFrames();
        observer->refreshes.clear();

        runFlow(transport);
        verifyFlowEnded();
        QVERIFY_NO_MESSAGES(rig->messages);
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_DISCONNECT));
        QCOMPARE(rig->emu.frameCount(CMD_PING), 0); // no search
        QCOMPARE(rig->emu.frameCount(CMD_CONNECT), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device()->isConnected(), 0, FRAME_WAIT_MS);
        const DeviceInfoBlock info = device()->getDeviceInfo();
        QCOMPARE(int(info[1]) | int(info[2]) | int(info[3]), 0);
        QVERIFY(observer->refreshes.contains(Refresh{2, 0, 0}));
        QVERIFY(rig->bar->usbAction->isEnabled());
        QVERIFY(rig->bar->comAction->isEnabled());
        QVERIFY(rig->bar->form()->btnConnect->styleSheet().contains(QLatin1String("btn_online_1.png")));
        if (transport == QLatin1String("com"))
            QVERIFY(!g_top->serialPort->isOpen());
    }

    void wrongDeviceTypeIsRefused_data() { connectReadsTablesAndProgram_data(); }
    void wrongDeviceTypeIsRefused()
    {
        QFETCH(QString, transport);
        attach(transport);
        rig->emu.setDeviceType(9);
        rig->emu.setLock(true, lockedFlags(), QByteArray("1234"));

        runFlow(transport);
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_WRONG_TYPE});
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_DISCONNECT));
        QCOMPARE(rig->emu.frameCount(CMD_READ_RS232_TABLE), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device()->isConnected(), 0, FRAME_WAIT_MS);
        const DeviceInfoBlock info = device()->getDeviceInfo();
        QCOMPARE(int(info[1]) | int(info[2]) | int(info[3]), 0);
        QVERIFY(observer->refreshes.contains(Refresh{2, 0, 0}));
    }

    // The device answers nothing to CMD_CONNECT. A device type left in the model by an
    // earlier connection must not make this a success or a wrong type.
    void silentDeviceIsReportedAsNotFound_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<int>("staleType");
        QTest::newRow("com, stale type 10") << QStringLiteral("com") << 10;
        QTest::newRow("usb, stale type 10") << QStringLiteral("usb") << 10;
        QTest::newRow("usb, no type") << QStringLiteral("usb") << 0;
    }
    void silentDeviceIsReportedAsNotFound()
    {
        QFETCH(QString, transport);
        QFETCH(int, staleType);
        attach(transport);
        device()->setDeviceInfoByte(DeviceInfoBlock::deviceType, staleType);
        rig->emu.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_CONNECT)
                return QByteArray(); // no answer
            return std::nullopt;
        });

        runFlow(transport);
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_NO_DEVICE});
        QCOMPARE(device()->isConnected(), 0);
        QCOMPARE(rig->emu.frameCount(CMD_READ_RS232_TABLE), 0);
    }

    // The device's time to answer CMD_CONNECT runs from the request on the wire: a link
    // that takes longer than the flow's wait to put it out (its worker held up, as on a busy
    // machine) still connects.
    void slowLinkStillConnects_data() { connectReadsTablesAndProgram_data(); }
    void slowLinkStillConnects()
    {
        QFETCH(QString, transport);
        attach(transport);
        QRecursiveMutex* link = dynamic_cast<CProtocol*>(g_top->protocol)->transactionLock();
        link->lock(); // this thread's opens and closes still go through
        const auto connects = [](const ProtocolRequest& r) { return r.command == CMD_CONNECT; };
        QElapsedTimer held;
        QTimer release;
        release.setInterval(5);
        connect(&release, &QTimer::timeout, this, [&] {
            if (!held.isValid() && g_top->protocol->hasUnsent(connects))
                held.start();
            if (held.isValid() && held.elapsed() > 400) { // longer than either flow waits
                release.stop();
                link->unlock();
            }
        });
        release.start();
        const auto unlockedAtEnd = qScopeGuard([&] {
            if (release.isActive())
                link->unlock();
        });

        QVERIFY(rig->connectOnline(transport == QLatin1String("com")));
        verifyFlowEnded();
        QVERIFY(held.elapsed() > 400);
        QCOMPARE(rig->emu.frameCount(CMD_CONNECT), 1);
    }

    // A CMD_CONNECT reply that comes after the flow has stopped waiting must not leave the
    // model online behind a "not found" message: the flow takes the device offline again.
    // The device holds its reply back until the next request comes, so it is late however
    // long a busy machine makes the flow's wait; over USB the link would still be waiting.
    void lateConnectReplyEndsOffline_data() { connectReadsTablesAndProgram_data(); }
    void lateConnectReplyEndsOffline()
    {
        QFETCH(QString, transport);
        attach(transport);
        g_top->usb->setReadTimeoutMs(1500);
        const QByteArray late = DeviceEmulator::replyFrame(CMD_CONNECT, rig->emu.connectReply());
        auto held = std::make_shared<std::atomic<bool>>(false);
        rig->emu.setReplyHook([late, held](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_CONNECT) {
                *held = true;
                return QByteArray(); // not now
            }
            if (held->exchange(false))
                return late + DeviceEmulator::replyFrame(f.command, QByteArray());
            return std::nullopt;
        });

        runFlow(transport);
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_NO_DEVICE});
        // The disconnect runs after the connect transaction, so once the device has seen
        // it, the late reply has been handled too.
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_DISCONNECT));
        QTRY_VERIFY_WITH_TIMEOUT(g_top->protocol->isIdle(), FRAME_WAIT_MS);
        QCOMPARE(device()->isConnected(), 0);
        QCOMPARE(rig->emu.frameCount(CMD_READ_RS232_TABLE), 0);
        QVERIFY(rig->bar->usbAction->isEnabled());
        QVERIFY(rig->bar->comAction->isEnabled());
        if (transport == QLatin1String("com"))
            QVERIFY(!g_top->serialPort->isOpen());
    }

    // The search walks the listed ports in order; the flow connects on the one that
    // answered, not on the first one listed.
    void comConnectsOnThePortThatAnswered()
    {
        DeviceEmulator silent;
        silent.setFaults([] {
            EmulatorFaults f;
            f.silent = true;
            return f;
        }());
        const QString silentPath = silent.startPty();
        const QString devicePath = rig->emu.startPty();
        QVERIFY(!silentPath.isEmpty() && !devicePath.isEmpty());
        qputenv("W9_COM1", silentPath.toLocal8Bit());
        qputenv("W9_COM2", devicePath.toLocal8Bit());

        QVERIFY(rig->connectOnline(true));
        verifyFlowEnded();
        QCOMPARE(g_top->searcher->currentPort.load(), 2);
        QCOMPARE(g_top->serialPort->port(), 2);
        QVERIFY(g_top->serialPort->isOpen());
        QCOMPARE(silent.frameCount(CMD_PING), 1);
        QCOMPARE(silent.frameCount(CMD_CONNECT), 0);
        QCOMPARE(rig->emu.frameCount(CMD_CONNECT), 1);
    }

    // A device that answers the RS-232 table request late, yet inside the request's own
    // time-out, connects like any other.
    void lateTableReplyConnects_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<int>("delayMs");
        for (const char* t : {"com", "usb"}) {
            for (int delay : {180, 280})
                QTest::addRow("%s %d ms", t, delay) << QString::fromLatin1(t) << delay;
        }
    }
    void lateTableReplyConnects()
    {
        QFETCH(QString, transport);
        QFETCH(int, delayMs);
        attach(transport);
        rig->emu.setRs232Table(QByteArray(70, '\x5a'));
        EmulatorFaults late;
        late.delayMs = delayMs;
        late.onlyCommand = CMD_READ_RS232_TABLE;
        rig->emu.setFaults(late);

        runFlow(transport);
        verifyFlowEnded();
        QVERIFY_NO_MESSAGES(rig->messages);
        QCOMPARE(device()->isConnected(), 1);
        QCOMPARE(rig->emu.frameCount(CMD_READ_RS232_TABLE), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(device()->getRs232Table().data()), 70),
                 QByteArray(70, '\x5a'));
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK), DEVICE_PROGRAM_CHUNKS);
    }

    // Without the RS-232 table nothing further is read, the device goes offline and the
    // user is told that the read failed.
    void missingTableEndsOffline_data() { connectReadsTablesAndProgram_data(); }
    void missingTableEndsOffline()
    {
        QFETCH(QString, transport);
        attach(transport);
        rig->emu.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_READ_RS232_TABLE)
                return QByteArray();
            return std::nullopt;
        });

        runFlow(transport);
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_DATA_ERROR});
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_DISCONNECT));
        QCOMPARE(rig->emu.frameCount(CMD_READ_KEY_MAP), 0);
        QCOMPARE(rig->emu.frameCount(CMD_READ_IR_ADVANCED), 0);
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device()->isConnected(), 0, FRAME_WAIT_MS);
        QVERIFY(rig->bar->usbAction->isEnabled());
        QVERIFY(rig->bar->comAction->isEnabled());
    }

    void programWithoutEndMarkIsDataError_data() { connectReadsTablesAndProgram_data(); }
    void programWithoutEndMarkIsDataError()
    {
        QFETCH(QString, transport);
        attach(transport);
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[PROGRAM_IMAGE_SIZE - 2] = 0x12;
        image[PROGRAM_IMAGE_SIZE - 1] = 0x34;
        rig->emu.setProgram(0, image);
        rig->emu.setLock(true, lockedFlags(), QByteArray("1234"));

        runFlow(transport);
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_DATA_ERROR});
        QVERIFY(observer->refreshes.contains(Refresh{NOTIFY_PROGRAM_INVALID, 0x12, 0x34}));
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_DISCONNECT));
        QTRY_COMPARE_WITH_TIMEOUT(device()->isConnected(), 0, FRAME_WAIT_MS);
        const DeviceInfoBlock info = device()->getDeviceInfo();
        QCOMPARE(int(info[1]) | int(info[2]) | int(info[3]), 0);
    }

    void usbWithoutDeviceReportsNoPort()
    {
        rig->emu.setFaults([] {
            EmulatorFaults f;
            f.hidAbsent = true;
            return f;
        }());
        attach(QStringLiteral("usb"));
        runFlow(QStringLiteral("usb"));
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_NO_PORT_USB});
        QCOMPARE(rig->emu.frameCount(), 0);
    }

    void comWithoutPortsReportsNoPort()
    {
        runFlow(QStringLiteral("com")); // W9_COM_PORTS is empty and no COM<n> is mapped
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_NO_PORT_COM + QStringLiteral("\n没有可用的串口设备")});
        QCOMPARE(g_foundPorts.size(), 0);
    }

    // A mapped port that cannot be opened: the message keeps its text and names the path and
    // the reason on a line of its own; the status line shows what fits of the same and the
    // whole of it as its tool tip.
    void unopenablePortIsExplainedOnTheStatusLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("absent") << QStringLiteral("absent") << QStringLiteral("设备不存在");
        QTest::newRow("not a serial device") << QStringLiteral("file") << QStringLiteral("不是串口设备");
        QTest::newRow("in use") << QStringLiteral("busy") << QStringLiteral("已被其他程序占用");
    }
    void unopenablePortIsExplainedOnTheStatusLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("ttyUSB9"));
        if (kind == QLatin1String("busy"))
            path = rig->emu.startPty();
        qputenv("W9_COM1", path.toLocal8Bit());
        CWinSerialPort holder; // another program holding the port
        if (kind == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("busy")) {
            holder.setPort(1);
            QVERIFY(holder.open());
        }

        runFlow(QStringLiteral("com"));
        verifyFlowEnded();
        const QString why = QStringLiteral("COM1 (") + path + QStringLiteral("): ") + reason;
        QCOMPARE(rig->messages, QStringList{TEXT_NO_PORT_COM + QLatin1Char('\n') + why});
        CWidgetStatus* status = rig->bar->statusLine();
        QCOMPARE(status->text(), QStringLiteral("  ") + why);
        const QLabel* label = status->findChild<QLabel*>(QStringLiteral("lblStatus"));
        QVERIFY(label);
        QCOMPARE(label->text(), status->shownText());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text())); // the path is long
        QVERIFY(why.startsWith(label->text().trimmed().chopped(1)));
        QCOMPARE(label->toolTip(), why);
    }

    // The device falls silent while the program's chunks are read: the fetch gives up, the
    // chunk reads still waiting are withdrawn, and the flow ends offline at once with
    // DISCONNECT as the last frame the device saw. The GUI thread is never held up.
    void silenceDuringChunkReadsEndsCleanly_data() { connectReadsTablesAndProgram_data(); }
    void silenceDuringChunkReadsEndsCleanly()
    {
        QFETCH(QString, transport);
        attach(transport);
        rig->prog->fetchWaitCycles = 30;
        auto silent = std::make_shared<std::atomic<bool>>(false);
        rig->emu.setReplyHook([silent](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_READ_PROGRAM_CHUNK && uint8_t(f.payload.at(1)) == 8)
                *silent = true;
            if (*silent)
                return QByteArray();
            return std::nullopt;
        });
        // The longest stretch in which the GUI thread handled no timer, from the first chunk
        // read on (the port search before it runs in this thread by design). The time a busy
        // machine kept the thread waiting for a processor is not the program's and is left
        // out.
        QElapsedTimer sinceLast;
        qint64 cpuWaitAtLast = 0;
        qint64 longestGap = 0;
        QTimer monitor;
        monitor.setTimerType(Qt::PreciseTimer);
        connect(&monitor, &QTimer::timeout, [&] {
            const qint64 cpuWait = threadWaitedForCpuMs();
            const qint64 gap = sinceLast.restart() - (cpuWait - cpuWaitAtLast);
            cpuWaitAtLast = cpuWait;
            if (rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) > 0)
                longestGap = qMax(longestGap, gap);
        });
        // When the user is told, the device is offline and the link has nothing left to do.
        bool endedAtMessage = false;
        FormToolButton::messageHook = [&](QWidget*, const QString&, const QString& text) {
            rig->messages << text;
            endedAtMessage = g_top->protocol->isIdle() && device()->isConnected() == 0;
        };
        cpuWaitAtLast = threadWaitedForCpuMs();
        sinceLast.start();
        monitor.start(10);

        runFlow(transport);
        QCOMPARE(rig->messages, QStringList{TEXT_DATA_ERROR});
        QVERIFY(endedAtMessage);
        monitor.stop();
        verifyFlowEnded();
        QCOMPARE(rig->emu.lastFrame().command, uint8_t(CMD_DISCONNECT));
        QVERIFY(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) < 42);
        QVERIFY(rig->bar->usbAction->isEnabled());
        QVERIFY(rig->bar->comAction->isEnabled());
        if (transport == QLatin1String("com"))
            QVERIFY(!g_top->serialPort->isOpen());
        QVERIFY2(longestGap < 200, qPrintable(QStringLiteral("GUI thread held up %1 ms").arg(longestGap)));
        // Nothing more goes out afterwards.
        const int frames = rig->emu.frameCount();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol(), 10));
        QCOMPARE(rig->emu.frameCount(), frames);
    }

    void comWithoutAnsweringPortReportsNoDevice()
    {
        attach(QStringLiteral("com"));
        rig->emu.setFaults([] {
            EmulatorFaults f;
            f.silent = true;
            return f;
        }());
        runFlow(QStringLiteral("com"));
        verifyFlowEnded();
        QCOMPARE(rig->messages, QStringList{TEXT_NO_DEVICE});
        QVERIFY(rig->emu.frameCount(CMD_PING) >= 1);
        QCOMPARE(rig->emu.frameCount(CMD_CONNECT), 0);
        QCOMPARE(device()->isConnected(), 0);
    }

    // The first "程式管理" click after a connect reads the names of programs 1 to 15;
    // later clicks only switch the page group.
    void firstProgramsClickReadsNames()
    {
        attach(QStringLiteral("usb"));
        QVERIFY(rig->connectOnline(false));
        rig->emu.clearFrames();
        observer->refreshes.clear();

        rig->bar->form()->btnDevice->click();
        QVERIFY(rig->emu.waitForFrames(15, FRAME_WAIT_MS, CMD_READ_PROGRAM_NAME));
        QCOMPARE(rig->bar->nameReadMarker, NAME_READ_DONE);
        QVERIFY(rig->bar->form()->btnDevice->isEnabled());
        QVERIFY(!rig->bar->progressWindow());
        QCOMPARE(observer->refreshes.first(), (Refresh{NOTIFY_VIEW_GROUP, 1, 0}));

        rig->bar->form()->btnDevice->click();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol()));
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_NAME), 15);
        QCOMPARE(observer->count(NOTIFY_VIEW_GROUP), 2);
    }

    // A CMD_DISCONNECT reply, whoever sent it, gives the offline look and both entries.
    void disconnectReplyRestoresOfflineLook()
    {
        rig->bar->usbAction->setEnabled(false);
        rig->bar->showConnectState(true);
        device()->notify(3, 0, 0);
        QVERIFY(rig->bar->usbAction->isEnabled());
        QVERIFY(rig->bar->comAction->isEnabled());
        QVERIFY(rig->bar->form()->btnConnect->styleSheet().contains(QLatin1String("btn_online_1.png")));
    }

    void lockCaptionFollowsLockBytes_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("caption");
        QTest::newRow("unlocked") << 0 << 0 << 0 << QStringLiteral("加锁");
        QTest::newRow("byte A") << 0x10 << 0 << 0 << QStringLiteral("解锁");
        QTest::newRow("byte B") << 0 << 0x80 << 0 << QStringLiteral("解锁");
        QTest::newRow("byte C only") << 0 << 0 << 0x01 << QStringLiteral("加锁");
    }
    void lockCaptionFollowsLockBytes()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QString, caption);
        device()->setDeviceInfoByte(1, a);
        device()->setDeviceInfoByte(2, b);
        device()->setDeviceInfoByte(3, c);
        device()->tick();
        QCOMPARE(rig->bar->form()->btnlock->text(), caption);
    }

    void lockButtonHidesSetupPages()
    {
        rig->prog->show();
        rig->systemSetup->show();
        rig->bar->form()->btnlock->click();
        QVERIFY(!rig->prog->isVisible());
        QVERIFY(!rig->systemSetup->isVisible());
    }
};

QTEST_MAIN(TestConnectFlows)
#include "tst_connectflows.moc"

// The serial port layer and its port-number map, on pseudo-terminals.

#include "serialport.h"
#include "testwaits.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// A pseudo-terminal of the test's own: the master side plays the device.
struct Pty {
    // Descriptor of the side the test plays as the device; it stays -1 until posix_openpt
    // succeeds, and the destructor closes only descriptors that are not negative.
    int master = -1;
    int slaveKeep = -1; // opened before the port, to look at the line settings
    QString path;

    // The three calls must run in this order, since the slave name can be opened only after
    // grantpt and unlockpt. The tests put path into W9_COM<n> so that the port under test opens
    // that slave. On a failed step it returns false, and any descriptor already opened is still
    // closed by the destructor.
    bool open()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return false;
        path = QString::fromLocal8Bit(::ptsname(master));
        // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
        // Both this descriptor and the port's refer to one line, so tcgetattr here sees the
        // settings the port applied.
        slaveKeep = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        return slaveKeep >= 0;
    }
    // reopenKeepsToItsDevice closes both ends itself and sets them to -1, which keeps this
    // destructor from closing them a second time.
    ~Pty()
    {
        if (slaveKeep >= 0)
            ::close(slaveKeep);
        if (master >= 0)
            ::close(master);
    }
    void send(const QByteArray& bytes)
    {
        // A short or failed write fails the test. QCOMPARE only returns from send, so the caller
        // carries on and meets its own failing comparison.
        QCOMPARE(::write(master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // Polls until count bytes have arrived or 200 tries have passed. Each empty read sleeps 5 ms,
    // so the wait ends after about one second when the port writes nothing. Fewer bytes than asked
    // can come back, and the caller's QCOMPARE then shows the difference.
    QByteArray receive(int count)
    {
        QByteArray got;
        for (int tries = 0; tries < 200 && got.size() < count; ++tries) {
            char buf[64];
            ::fcntl(master, F_SETFL, O_NONBLOCK);
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QThread::msleep(5);
        }
        return got;
    }
};

// Collects up to expected bytes through readByte, which returns false at once when nothing is
// waiting. There are 400 tries with 2 ms of sleep after each miss, so a silent port gives up after
// roughly 0.8 s.
QByteArray readAvailable(ISerialPort& port, int expected)
{
    QByteArray got;
    for (int tries = 0; tries < 400 && got.size() < expected; ++tries) {
        uint8_t b;
        if (port.readByte(b))
            got.append(char(b));
        else
            QThread::msleep(2);
    }
    return got;
}

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and data row. An empty W9_COM_PORTS leaves a number with no
    // direct or ini entry without a path (see the row "empty list hides the system"), so the
    // machine's own serial devices never reach a test. Only the numbers listed here lose their
    // W9_COM<n> entry.
    void init()
    {
        qputenv("W9_COM_PORTS", "");
        for (int n : {1, 2, 3, 4, 9, 100})
            qunsetenv(QStringLiteral("W9_COM%1").arg(n).toLatin1().constData());
    }

    // The rows fix the lookup order: W9_COM<n> beats the ini entry, which beats the list. List
    // entries count from 1, so in "/x:/y:/dev/c" number 3 gives /dev/c and 4 gives nothing, and
    // ';' also separates entries. Numbers 0 and 101 map to nothing even with a direct entry, while
    // 100 is still accepted.
    void portMap_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("direct"); // W9_COM<n>
        QTest::addColumn<QString>("ini");    // [SerialPorts] COM<n>
        QTest::addColumn<QString>("list");   // W9_COM_PORTS (unset when "-")
        QTest::addColumn<QString>("path");
        QTest::newRow("direct wins") << 3 << "/dev/a"
                                     << "/dev/b"
                                     << "/dev/c"
                                     << "/dev/a";
        QTest::newRow("ini next") << 3 << ""
                                  << "/dev/b"
                                  << "/x:/y:/dev/c"
                                  << "/dev/b";
        QTest::newRow("list by position") << 3 << ""
                                          << ""
                                          << "/x:/y;/dev/c"
                                          << "/dev/c";
        QTest::newRow("beyond the list") << 4 << ""
                                         << ""
                                         << "/x:/y:/dev/c"
                                         << "";
        QTest::newRow("empty list hides the system") << 1 << ""
                                                     << ""
                                                     << ""
                                                     << "";
        QTest::newRow("number 0") << 0 << "/dev/a"
                                  << ""
                                  << "/dev/a"
                                  << "";
        QTest::newRow("number 101") << 101 << "/dev/a"
                                    << ""
                                    << "/dev/a"
                                    << "";
        QTest::newRow("number 100") << 100 << "/dev/a"
                                    << ""
                                    << ""
                                    << "/dev/a";
    }
    void portMap()
    {
        QFETCH(int, number);
        QFETCH(QString, direct);
        QFETCH(QString, ini);
        QFETCH(QString, list);
        QFETCH(QString, path);
        // The temporary directory becomes the current one so that the relative W9Config.ini is
        // written there and read from there, away from any real configuration.
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        if (!ini.isEmpty()) {
            // The QSettings object is destroyed at the end of this block, which writes the file
            // before serialPortPath reads it.
            QSettings s(QStringLiteral("W9Config.ini"), QSettings::IniFormat);
            s.setValue(QStringLiteral("SerialPorts/COM%1").arg(number), ini);
        }
        if (!direct.isEmpty())
            qputenv(QStringLiteral("W9_COM%1").arg(number).toLatin1().constData(), direct.toLocal8Bit());
        qputenv("W9_COM_PORTS", list.toLocal8Bit());
        const QString got = serialPortPath(number);
        // The directory is restored before the comparisons, because a failing QCOMPARE returns
        // from the test and would otherwise leave the process inside a directory that is deleted
        // with dir.
        QDir::setCurrent(previous);
        QCOMPARE(got, path);
        // The name is always COM<n>, whatever the mapping gives, including for the numbers that
        // map to no path.
        QCOMPARE(serialPortName(number), QStringLiteral("COM%1").arg(number));
    }

    void systemOrder()
    {
        // Expected result: ttyUSB comes before ttyACM and ttyACM before ttyS, with numeric order
        // inside a family (ttyUSB2 before ttyUSB11, ttyS2 before ttyS10). tty1, the bare ttyS and
        // null are dropped.
        const QStringList names = {"ttyS10",   "ttyS2",   "ttyACM0", "tty1",
                                   "ttyUSB11", "ttyUSB2", "ttyS",    "null"};
        QCOMPARE(orderSerialDevices(names),
                 QStringList({"ttyUSB2", "ttyUSB11", "ttyACM0", "ttyS2", "ttyS10"}));
    }

    void opensRawAndExclusive()
    {
        Pty pty;
        QVERIFY(pty.open());
        qputenv("W9_COM2", pty.path.toLocal8Bit());
        CWinSerialPort port;
        port.setPort(2);
        QCOMPARE(port.port(), 2);
        QVERIFY(!port.isOpen());
        QVERIFY(port.open());
        QVERIFY(port.open()); // already open: true at once
        QCOMPARE(port.openPath(), pty.path);

        // The settings are read through the test's own slave descriptor: 38400 baud, 8 data bits
        // with no parity and one stop bit, and no XON/XOFF flow control or CR-to-NL translation,
        // any of which would alter or swallow the bytes sent below.
        termios tio{};
        QCOMPARE(::tcgetattr(pty.slaveKeep, &tio), 0);
        QCOMPARE(cfgetospeed(&tio), speed_t(B38400));
        QCOMPARE(tio.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
        QCOMPARE(tio.c_iflag & (IXON | IXOFF | ICRNL), tcflag_t(0));

        // Bytes pass unchanged both ways, control characters included.
        const QByteArray special = QByteArray::fromHex("0d0a11130304ff00a5");
        pty.send(special);
        QCOMPARE(readAvailable(port, special.size()), special);
        uint8_t b;
        QVERIFY(!port.readByte(b)); // nothing waiting: false at once
        for (char c : special)
            QVERIFY(port.writeByte(uint8_t(c)));
        QCOMPARE(pty.receive(special.size()), special);

        // A port in use reads as absent.
        CWinSerialPort other;
        other.setPort(2);
        QVERIFY(!other.open());
        QVERIFY(!other.isOpen());
        port.close();
        QVERIFY(!port.isOpen());
        port.close(); // harmless when closed
        // Once the first object has closed, the same pseudo-terminal opens for another object.
        QVERIFY(other.open());
    }

    void drainDiscardsWaitingBytes()
    {
        Pty pty;
        QVERIFY(pty.open());
        qputenv("W9_COM1", pty.path.toLocal8Bit());
        CWinSerialPort port;
        port.setPort(1);
        QVERIFY(port.open());
        port.drainInput(); // empty: returns at once
        // Reading one byte first proves that the data has reached the port before the drain is
        // judged. QTRY_VERIFY repeats drain-then-check until FRAME_WAIT_MS, because bytes still in
        // transit from the pseudo-terminal can arrive after a single drain.
        pty.send(QByteArray(300, 'x'));
        QCOMPARE(readAvailable(port, 1), QByteArray("x"));
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     port.drainInput();
                                     uint8_t b;
                                     return !port.readByte(b);
                                 }()),
                                 FRAME_WAIT_MS);
    }

    void setPortMovesAnOpenPort()
    {
        Pty a, b;
        QVERIFY(a.open() && b.open());
        qputenv("W9_COM3", a.path.toLocal8Bit());
        qputenv("W9_COM4", b.path.toLocal8Bit());
        CWinSerialPort port;
        port.setPort(3);
        QVERIFY(port.open());
        port.setPort(3); // same number: nothing happens
        QCOMPARE(port.openPath(), a.path);
        // On an open port a new number closes the old line and opens the new one, so openPath
        // follows and the old line becomes free for another object.
        port.setPort(4);
        QVERIFY(port.isOpen());
        QCOMPARE(port.openPath(), b.path);
        CWinSerialPort again; // the old port is free again
        again.setPort(3);
        QVERIFY(again.open());
        // A closed port only stores the number.
        again.close();
        again.setPort(4);
        QVERIFY(!again.isOpen());
    }

    // The link opens a port again after an error. A line that hung up (its device pulled)
    // is not opened again once its name leads elsewhere: the next terminal or adapter that
    // takes the name, another program's even, is not the device that went.
    void reopenKeepsToItsDevice_data()
    {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<bool>("nameTaken"); // the name then leads to another terminal
        QTest::addColumn<bool>("reopened");
        QTest::newRow("line alive") << false << false << true;
        QTest::newRow("hung up, name gone") << true << false << false;
        QTest::newRow("hung up, name taken") << true << true << false;
    }
    // The port opens a symlink in a temporary directory, so the test can remove the link or point
    // it at another terminal. After a hang-up, reopen must fail whether the name is gone or now
    // names a different terminal. The check on owner at the end shows that the refused reopen
    // holds no descriptor on the other terminal.
    void reopenKeepsToItsDevice()
    {
        QFETCH(bool, hangUp);
        QFETCH(bool, nameTaken);
        QFETCH(bool, reopened);
        Pty a, other;
        QVERIFY(a.open() && other.open());
        // The port is opened by a name of its own that can be made to lead elsewhere.
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("com"));
        QVERIFY(QFile::link(a.path, name));
        qputenv("W9_COM3", QFile::encodeName(name));
        CWinSerialPort port;
        port.setPort(3);
        QVERIFY(port.open());
        if (hangUp) {
            ::close(a.slaveKeep);
            a.slaveKeep = -1;
            ::close(a.master);
            a.master = -1;
            QVERIFY(port.isGone());
        }
        if (nameTaken)
            QVERIFY(QFile::remove(name) && QFile::link(other.path, name));

        QCOMPARE(port.reopen(0), reopened);
        QCOMPARE(port.isOpen(), reopened);
        // The other terminal is free for whoever it belongs to.
        qputenv("W9_COM4", other.path.toLocal8Bit());
        CWinSerialPort owner;
        owner.setPort(4);
        QVERIFY(owner.open());
    }

    void unopenablePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("absent") << "/dev/does-not-exist-w9";
        QTest::newRow("not a terminal") << "/dev/null";
        QTest::newRow("no path") << "";
    }
    // Each path fails to open, and the port that stays closed then refuses writes, reads and
    // spare().
    void unopenablePaths()
    {
        QFETCH(QString, path);
        qputenv("W9_COM9", path.toLocal8Bit());
        CWinSerialPort port;
        port.setPort(9);
        QVERIFY(!port.open());
        QVERIFY(!port.isOpen());
        QVERIFY(!port.writeByte(1));
        uint8_t b;
        QVERIFY(!port.readByte(b));
        QVERIFY(!port.spare());
    }

    // Why a port did not open, as the status line tells it: the path it maps to and the
    // system's reason; a refused permission is never taken for an absent device.
    void openFailureNamesPathAndReason_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("absent") << int(ENOENT) << QStringLiteral("设备不存在");
        QTest::newRow("permission") << int(EACCES)
                                    << QStringLiteral("没有访问权限，请把用户加入 dialout 组后重新登录");
        QTest::newRow("in use") << int(EBUSY) << QStringLiteral("已被其他程序占用");
        QTest::newRow("not serial") << int(ENOTTY) << QStringLiteral("不是串口设备");
    }
    void openFailureNamesPathAndReason()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        // The expected text is "COM<n> (<path>): " followed by the reason chosen from the errno.
        // With the last argument false, the text for EACCES still names the dialout group. An
        // empty path with error 0 gives the text for a number that maps to no device, without any
        // path.
        QCOMPARE(serialOpenFailureText(3, QStringLiteral("/dev/ttyUSB0"), error, true),
                 QStringLiteral("COM3 (/dev/ttyUSB0): ") + reason);
        QVERIFY(serialOpenFailureText(3, QStringLiteral("/dev/ttyUSB0"), EACCES, false).contains("dialout"));
        QCOMPARE(serialOpenFailureText(3, QString(), 0, true), QStringLiteral("COM3 没有对应的串口设备"));
    }

    // The port records why its open failed: a missing path and a plain file.
    void failedOpenRecordsTheReason()
    {
        // The regular file gives open something that exists but is not a terminal, which must be
        // told apart from a missing path.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("plain"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        CWinSerialPort port;
        port.setPort(5);
        qputenv("W9_COM5", QFile::encodeName(dir.filePath(QStringLiteral("gone"))));
        QVERIFY(!port.open());
        // A path that does not exist is recorded as ENOENT, and lastOpenPath keeps the path that
        // the number mapped to.
        QCOMPARE(port.lastOpenError(), int(ENOENT));
        QCOMPARE(port.lastOpenPath(), dir.filePath(QStringLiteral("gone")));
        qputenv("W9_COM5", QFile::encodeName(file));
        QVERIFY(!port.open());
        // The existing regular file is recorded as ENOTTY, not as a missing device.
        QCOMPARE(port.lastOpenError(), int(ENOTTY));
        // init does not clear W9_COM5, so this test removes the entry itself.
        qunsetenv("W9_COM5");
    }
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"

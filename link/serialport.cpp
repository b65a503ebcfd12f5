/*
 * Resolves a numbered COM port to a device path and runs a POSIX serial line behind the
 * ISerialPort interface. serialPortPath tries these sources in order: the W9_COMn variable, the
 * SerialPorts/COMn key of the config file, the W9_COM_PORTS list, and finally a scan of /dev
 * ordered by family and number. CWinSerialPort opens that path without blocking, takes it
 * exclusively, sets raw 8-bit 38400 baud with no flow control, and reads and writes single bytes
 * that never wait for data. I/O errors and hang-ups set the sticky gone flag, and reopen checks it
 * before it lets the line go. When a transaction lock is set, open, close and the name check run
 * under it. On other platforms the port never opens.
 */
#include "serialport.h"

#include "configfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#define W9_POSIX_SERIAL 1
#endif

QString serialPortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

// Walks back over the final digits, so "ttyUSB12" gives 12. A name with no trailing digits leaves
// an empty tail, toInt fails, and the result is -1.
static int trailingNumber(const QString& name)
{
    int i = name.size();
    while (i > 0 && name.at(i - 1).isDigit())
        --i;
    bool ok = false;
    const int n = name.mid(i).toInt(&ok);
    return ok ? n : -1;
}

// Order matters: on Linux, USB adapters come before ACM devices and built-in ttyS lines. Where no
// families are listed, the /dev scan finds nothing.
static QStringList serialFamilies()
{
#if defined(Q_OS_LINUX)
    return {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM"), QStringLiteral("ttyS")};
#elif defined(Q_OS_UNIX)
    return {QStringLiteral("cu.usbserial"), QStringLiteral("cu.usbmodem")};
#else
    return {};
#endif
}

// Keeps only names that start with a family and end in a number, drops duplicates, and groups them
// in family order. Inside a group the sort is numeric, so ttyUSB2 comes before ttyUSB10, with the
// whole name breaking ties. Names that match no family are left out.
QStringList orderSerialDevices(const QStringList& names)
{
    QStringList result;
    for (const QString& family : serialFamilies()) {
        QStringList members;
        for (const QString& n : names) {
            const bool numbered = trailingNumber(n) >= 0 && n.size() > family.size();
            if (n.startsWith(family) && numbered && !members.contains(n))
                members << n;
        }
        std::stable_sort(members.begin(), members.end(), [](const QString& a, const QString& b) {
            const int na = trailingNumber(a), nb = trailingNumber(b);
            return na != nb ? na < nb : a < b;
        });
        result << members;
    }
    return result;
}

// Device nodes are special files, which is why QDir::System is needed to list them.
QStringList systemSerialDevices()
{
    const QDir dev(QStringLiteral("/dev"));
    QStringList result;
    for (const QString& n : orderSerialDevices(dev.entryList(QDir::System | QDir::Files)))
        result << dev.filePath(n);
    return result;
}

// Port numbers are 1-based indexes into the list. For example, with
// W9_COM_PORTS="/dev/ttyUSB1;/dev/ttyUSB0", COM1 is /dev/ttyUSB1, COM2 is /dev/ttyUSB0 and COM3 is
// empty. Numbers outside the configured range give an empty path.
QString serialPortPath(int number)
{
    if (number < SERIAL_FIRST_PORT || number > SERIAL_LAST_PORT)
        return QString();
    const QByteArray direct = qgetenv(QStringLiteral("W9_COM%1").arg(number).toLatin1().constData());
    if (!direct.isEmpty())
        return QString::fromLocal8Bit(direct);
    if (QFileInfo::exists(configFileName())) {
        QSettings ini(configFileName(), QSettings::IniFormat);
        const QString configured = ini.value(QStringLiteral("SerialPorts/COM%1").arg(number)).toString();
        if (!configured.isEmpty())
            return configured;
    }
    QStringList list;
    // If the variable is set at all, even to an empty value, /dev is not scanned.
    if (qEnvironmentVariableIsSet("W9_COM_PORTS")) {
        const QString value = qEnvironmentVariable("W9_COM_PORTS");
        for (const QString& p : value.split(QRegularExpression(QStringLiteral("[:;]")), Qt::SkipEmptyParts))
            list << p.trimmed();
    } else {
        list = systemSerialDevices();
    }
    return number <= list.size() ? list.at(number - 1) : QString();
}

// The base version only sleeps; it does not end early when input arrives.
void ISerialPort::waitForInput(int ms)
{
    if (ms > 0)
        QThread::msleep(unsigned(ms));
}

bool ISerialPort::reopen(unsigned pauseMs)
{
    close();
    QThread::msleep(pauseMs);
    return open();
}

CWinSerialPort::CWinSerialPort() = default;

CWinSerialPort::~CWinSerialPort()
{
    closeLocked();
}

void CWinSerialPort::setTransactionLock(QRecursiveMutex* l)
{
    lock = l;
}

// A new number clears the gone flag. An open port is reopened on the new number's path, and a
// closed port stays closed.
void CWinSerialPort::setPort(int n)
{
    if (n == number.load())
        return;
    number = n;
    gone = false; // another device
    if (isOpen()) {
        close();
        open();
    }
}

int CWinSerialPort::port()
{
    return number.load();
}

bool CWinSerialPort::isOpen()
{
    return fd.load() >= 0;
}

// Empty while closed. lastOpenPath, by contrast, keeps the path of a failed attempt and is cleared
// by a successful open.
QString CWinSerialPort::openPath() const
{
    return fd.load() >= 0 ? path : QString();
}

QString CWinSerialPort::lastOpenPath() const
{
    return failedPath;
}

int CWinSerialPort::lastOpenError() const
{
    return failedErrno.load();
}

QString CWinSerialPort::openFailureText(bool chinese) const
{
    return serialOpenFailureText(number.load(), failedPath, failedErrno.load(), chinese);
}

// An empty path means nothing is mapped to the number. Otherwise the text gives port, path and
// reason, e.g. EACCES on COM1 at /dev/ttyUSB0 gives "COM1 (/dev/ttyUSB0): permission denied: ...".
// Errors not listed fall back to strerror.
QString serialOpenFailureText(int number, const QString& path, int err, bool chinese)
{
    const QString port = serialPortName(number);
    if (path.isEmpty())
        return chinese ? QStringLiteral("%1 没有对应的串口设备").arg(port)
                       : QStringLiteral("%1: no serial device is mapped to it").arg(port);
    QString reason;
    switch (err) {
#if defined(W9_POSIX_SERIAL)
    case ENOENT:
    case ENODEV:
    case ENXIO:
        reason = chinese ? QStringLiteral("设备不存在") : QStringLiteral("absent");
        break;
    case EACCES:
    case EPERM:
        reason =
            chinese ? QStringLiteral("没有访问权限，请把用户加入 dialout 组后重新登录")
                    : QStringLiteral("permission denied: add the user to the dialout group and log in again");
        break;
    case EBUSY:
    case EWOULDBLOCK:
        reason = chinese ? QStringLiteral("已被其他程序占用") : QStringLiteral("in use by another program");
        break;
    case ENOTTY:
        reason = chinese ? QStringLiteral("不是串口设备") : QStringLiteral("not a serial device");
        break;
#endif
    default:
        reason = QString::fromLocal8Bit(std::strerror(err));
        break;
    }
    return QStringLiteral("%1 (%2): %3").arg(port, path, reason);
}

// The unlocked early return is only a fast path; openLocked checks the descriptor again under the
// lock.
bool CWinSerialPort::open()
{
    if (isOpen())
        return true;
    if (lock) {
        QMutexLocker l(lock);
        return openLocked();
    }
    return openLocked();
}

bool CWinSerialPort::reopen(unsigned pauseMs)
{
    // A line that hung up is looked at while it is still held: once let go, its name may
    // go to the next terminal or adapter that comes (another program's, even), and opening
    // that would take a device that is not ours for the one that went.
    bool named = true;
    if (isGone()) {
        if (lock) {
            QMutexLocker l(lock);
            named = stillNamed();
        } else {
            named = stillNamed();
        }
    }
    // A line whose name now leads elsewhere is closed and false is returned without trying to open
    // anything.
    if (!named) {
        close();
        return false;
    }
    return ISerialPort::reopen(pauseMs);
}

void CWinSerialPort::close()
{
    if (lock) {
        QMutexLocker l(lock);
        closeLocked();
        return;
    }
    closeLocked();
}

#if defined(W9_POSIX_SERIAL)

// The failure path and ENOENT are set first, so an unmapped number reports an empty path. Each
// later failure overwrites only the error code, and every refusal closes the descriptor before
// returning.
bool CWinSerialPort::openLocked()
{
    if (fd.load() >= 0)
        return true;
    const QString target = serialPortPath(number.load());
    failedPath = target;
    failedErrno = ENOENT;
    if (target.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(target);
    int h;
    do {
        // O_NONBLOCK keeps open from waiting on modem lines, and O_NOCTTY stops the port becoming
        // the controlling terminal.
        h = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (h < 0 && errno == EINTR);
    if (h < 0) {
        failedErrno = errno;
        return false;
    }
    // Exclusive: a lock that every program of ours honours, and the terminal's own
    // exclusive mode for everybody else.
    if (::flock(h, LOCK_EX | LOCK_NB) != 0) {
        failedErrno = EBUSY;
        ::close(h);
        return false;
    }
    termios tio{};
    if (::tcgetattr(h, &tio) != 0) { // not a terminal
        failedErrno = ENOTTY;
        ::close(h);
        return false;
    }
    if (::ioctl(h, TIOCEXCL) != 0) {
        failedErrno = EBUSY;
        ::close(h);
        return false;
    }
    tio.c_iflag &=
        ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    tio.c_oflag &= ~tcflag_t(OPOST);
    tio.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB);
#ifdef CRTSCTS
    tio.c_cflag &= ~tcflag_t(CRTSCTS);
#endif
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    // With VMIN and VTIME both 0, read returns at once with whatever is queued.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B38400);
    cfsetospeed(&tio, B38400);
    (void)::tcsetattr(h, TCSANOW, &tio); // a refusal leaves the driver's settings
    path = target;
    failedPath.clear();
    failedErrno = 0;
    gone = false;
    // The descriptor is published last, so isOpen turns true only after path and the failure
    // fields are set.
    fd = h;
    return true;
}

// Only these three errors mark the line as gone; any other error still lets later calls try the
// line.
void CWinSerialPort::noteError(int err)
{
    // The errors of a line whose device went away (a USB adapter pulled, the far end of a
    // pseudo-terminal closed); anything else may pass.
    if (err == EIO || err == ENXIO || err == ENODEV)
        gone = true;
}

// Compares the held descriptor's device, inode and device number with what the path names now. A
// closed port counts as still named; a path that no longer exists, or a failed fstat, does not.
bool CWinSerialPort::stillNamed()
{
    const int h = fd.load();
    if (h < 0)
        return true;
    struct stat held;
    struct stat named;
    if (::fstat(h, &held) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino && held.st_rdev == named.st_rdev;
}

static bool hungUp(short revents)
{
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// A zero-timeout poll spots a hang-up without consuming input. The flag then stays set until
// setPort picks another number or an open succeeds.
bool CWinSerialPort::isGone()
{
    if (gone.load())
        return true;
    const int h = fd.load();
    if (h >= 0) {
        pollfd p{h, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && hungUp(p.revents))
            gone = true;
    }
    return gone.load();
}

// Ends early when input is ready and treats a negative wait as 0. With no descriptor it falls back
// to a plain sleep.
void CWinSerialPort::waitForInput(int ms)
{
    const int h = fd.load();
    if (h < 0) {
        ISerialPort::waitForInput(ms);
        return;
    }
    pollfd p{h, POLLIN, 0};
    const int ready = ::poll(&p, 1, qMax(0, ms));
    if (ready > 0 && hungUp(p.revents))
        gone = true;
}

void CWinSerialPort::closeLocked()
{
    // The exchange means two concurrent closers can never both close the same descriptor. TIOCNXCL
    // lifts the exclusive mode before the close.
    const int h = fd.exchange(-1);
    if (h < 0)
        return;
    ::ioctl(h, TIOCNXCL);
    ::close(h); // also releases the lock
}

bool CWinSerialPort::writeByte(uint8_t byte)
{
    const int h = fd.load();
    if (h < 0)
        return false;
    // Makes up to 100 tries, and interrupted writes count toward them. A full queue waits up to 10
    // ms per try, so a stalled line gives up after about one second.
    for (int tries = 0; tries < 100; ++tries) {
        const ssize_t n = ::write(h, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The output queue is full: wait for room, as a synchronous write would.
            pollfd p{h, POLLOUT, 0};
            if (::poll(&p, 1, 10) > 0 && hungUp(p.revents)) {
                gone = true;
                return false;
            }
            continue;
        }
        if (n < 0)
            noteError(errno);
        return false;
    }
    return false;
}

// FIONREAD is checked first, so false means either no byte was queued or an error was recorded.
// Callers cannot tell these two apart from the return value.
bool CWinSerialPort::readByte(uint8_t& byte)
{
    const int h = fd.load();
    if (h < 0)
        return false;
    int waiting = 0;
    if (::ioctl(h, FIONREAD, &waiting) != 0) {
        noteError(errno);
        return false;
    }
    if (waiting <= 0)
        return false;
    ssize_t n;
    do {
        n = ::read(h, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        noteError(errno);
    return n == 1;
}

#else // no serial layer on this platform

// No serial layer here: open fails, I/O returns false, and the line is never reported gone.
bool CWinSerialPort::openLocked()
{
    return false;
}

void CWinSerialPort::closeLocked()
{
    fd = -1;
}

bool CWinSerialPort::writeByte(uint8_t)
{
    return false;
}

bool CWinSerialPort::readByte(uint8_t&)
{
    return false;
}

void CWinSerialPort::noteError(int) {}

bool CWinSerialPort::stillNamed()
{
    return true;
}

bool CWinSerialPort::isGone()
{
    return false;
}

void CWinSerialPort::waitForInput(int ms)
{
    ISerialPort::waitForInput(ms);
}

#endif

// Throws away at most 65536 queued bytes; it stops at the first empty read.
void CWinSerialPort::drainInput()
{
    // Bounded, so a line that never stops talking cannot hold the caller forever.
    uint8_t b;
    for (int i = 0; i < 65536 && readByte(b); ++i) {
    }
}

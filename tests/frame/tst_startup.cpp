// Start-up pieces that need no window: the configuration file in the current directory,
// the single-instance guard and the heap's huge pages.

#include "controller.h"
#include "frametestsupport.h"
#include "hugepageheap.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QString startDir;

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A lock file as an instance with this process id and name would leave it.
    static void writeLockFile(const QString& path, qint64 pid, const QByteArray& appName)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::number(pid) + '\n' + appName + '\n' + QSysInfo::machineHostName().toUtf8() +
                '\n');
    }

private slots:
    void initTestCase() { startDir = QDir::currentPath(); }
    void cleanup()
    {
        QDir::setCurrent(startDir);
        releaseSingleInstance();
    }

    void configFileIsCreatedOnceInTheCurrentDirectory()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(QDir::setCurrent(first.path()));
        QVERIFY(ensureConfigFile());
        const QString path = first.filePath(QStringLiteral("W9Config.ini"));
        const QByteArray created = readAll(path);
        QVERIFY(created.contains("[General]"));
        QVERIFY(created.contains("CONNECTMOD=0"));
        QVERIFY(created.contains("ExMax=0"));

        // An edited file stays as it is.
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("ExMax/"), QStringLiteral("12"));
        const QByteArray edited = readAll(path);
        QVERIFY(!ensureConfigFile());
        QCOMPARE(readAll(path), edited);

        // Another current directory gets a file of its own.
        QVERIFY(QDir::setCurrent(second.path()));
        QVERIFY(ensureConfigFile());
        QVERIFY(QFile::exists(second.filePath(QStringLiteral("W9Config.ini"))));
        QCOMPARE(readAll(path), edited);
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(claimSingleInstance(dir.path()));
        QLockFile other(dir.filePath(QStringLiteral("W9_checkRun.lock")));
        QVERIFY(!other.tryLock(0));
        releaseSingleInstance();
        QVERIFY(other.tryLock(0));
    }

    // A crashed run leaves its lock file behind; the next start takes it over. A running
    // instance keeps its guard however old its lock file is.
    void lockOfCrashedRunIsTakenOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("W9_checkRun.lock"));

        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForFinished());
        writeLockFile(path, gone.processId() ? gone.processId() : 999999, "W9");
        QVERIFY(claimSingleInstance(dir.path()));
        releaseSingleInstance();

        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        writeLockFile(path, running.processId(), "sleep");
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lock.close();
        QVERIFY(!claimSingleInstance(dir.path()));
        running.kill();
        running.waitForFinished();
    }

    // A refused second start opens no port: the guard comes before the controller's scan.
    // Once the guard is free, the same start scans and lists the port.
    void refusedStartOpensNoPort()
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        qputenv("W9_COM_PORTS", "");
        qputenv("W9_COM1", ::ptsname(master));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("W9_checkRun.lock"));
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        writeLockFile(path, running.processId(), "sleep");
        g_foundPorts.clear();

        QCOMPARE(startController(dir.path()), static_cast<CTOPVMQ6*>(nullptr));
        QCOMPARE(g_foundPorts.size(), 0);

        running.kill();
        running.waitForFinished();
        g_top = startController(dir.path());
        QVERIFY(g_top);
        QCOMPARE(g_foundPorts.first(), 1);
        tearDownTestController();
        qunsetenv("W9_COM1");
        ::close(master);
    }

    // Where huge pages come on request, the heap asks for them: the heap's mapping carries
    // the request and a large block allocated after it lies inside the reserve.
    void heapAsksForHugePages()
    {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        const bool onRequest = setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
        const long reserved = useHugePageHeap();
        if (!onRequest || qEnvironmentVariableIsSet("GLIBC_TUNABLES")) {
            QCOMPARE(reserved, 0L);
            QSKIP("the kernel gives huge pages to every heap or to none, or the user's tunables decide");
        }
        if (reserved == 0)
            QSKIP("the heap is not malloc's own here (a sanitizer's allocator)");
        QVERIFY(reserved >= 64L << 20);
        const QByteArray smaps = readAll(QStringLiteral("/proc/self/smaps"));
        const qsizetype heap = smaps.indexOf("[heap]");
        QVERIFY(heap >= 0);
        const qsizetype flags = smaps.indexOf("VmFlags:", heap);
        QVERIFY(flags > heap);
        const QByteArray vmFlags = smaps.mid(flags, smaps.indexOf('\n', flags) - flags);
        QVERIFY2(vmFlags.contains(" hg"), vmFlags.constData());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

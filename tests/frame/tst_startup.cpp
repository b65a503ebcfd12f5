// Start-up pieces that need no window: the configuration file in the current directory,
// the single-instance guard and the heap's huge pages.

#include "controller.h"
#include "hugepageheap.h"
#include "testcontroller.h"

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

// An environment variable set (or, with a null value, unset) for the scope's life.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name(name), wasSet(qEnvironmentVariableIsSet(name)), before(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (wasSet)
            qputenv(name, before);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    bool wasSet;
    QByteArray before;
};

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

    // useHugePageHeap with GLIBC_TUNABLES set to tunables.
    static long reserveHeapWithTunables(const QByteArray& tunables)
    {
        const ScopedEnv set("GLIBC_TUNABLES", tunables);
        return useHugePageHeap();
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

    // Without a folder given, the guard is the user's own: in the runtime folder where the
    // session has one, else in the temporary folder under a name with the user's id. The
    // guard of another user, or one in the shared name, does not stand in the way.
    void guardIsPerUser_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("runtime folder") << true;
        QTest::newRow("temporary folder") << false;
    }
    void guardIsPerUser()
    {
        QFETCH(bool, runtimeFolder);
        QTemporaryDir runtime; // only its owner may enter it, as a session's runtime folder
        QTemporaryDir temp;
        const ScopedEnv xdg("XDG_RUNTIME_DIR", runtimeFolder ? runtime.path().toLocal8Bit() : QByteArray());
        const ScopedEnv tmp("TMPDIR", temp.path().toLocal8Bit());
        QLockFile sharedName(temp.filePath(QStringLiteral("W9_checkRun.lock")));
        QLockFile otherUser(temp.filePath(QStringLiteral("W9_checkRun-%1.lock").arg(::geteuid() + 1)));
        QVERIFY(sharedName.tryLock(0) && otherUser.tryLock(0));

        QVERIFY(claimSingleInstance());
        const QString own = runtimeFolder
                                ? runtime.filePath(QStringLiteral("W9_checkRun.lock"))
                                : temp.filePath(QStringLiteral("W9_checkRun-%1.lock").arg(::geteuid()));
        QLockFile second(own);
        QVERIFY(!second.tryLock(0));
        releaseSingleInstance();
        QVERIFY(second.tryLock(0));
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
        releaseSingleInstance(); // while its folder is still there
        qunsetenv("W9_COM1");
        ::close(master);
    }

    // A GLIBC_TUNABLES that names glibc's huge page tunable leaves the heap to glibc, with
    // either value and beside other tunables.
    void hugePageTunableLeavesTheHeapAlone_data()
    {
        QTest::addColumn<QByteArray>("tunables");
        QTest::newRow("refused") << QByteArray("glibc.malloc.hugetlb=0");
        QTest::newRow("glibc asks itself") << QByteArray("glibc.malloc.hugetlb=1");
        QTest::newRow("among others") << QByteArray("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0");
    }
    void hugePageTunableLeavesTheHeapAlone()
    {
        QFETCH(QByteArray, tunables);
        QCOMPARE(reserveHeapWithTunables(tunables), 0L);
    }

    // Where huge pages come on request, the heap asks for them, other tunables or not: the
    // heap's mapping that holds the reserve carries the request. (The program does this
    // once, so this test does too, after the refusals above.)
    void heapAsksForHugePages()
    {
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        const bool onRequest = setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
        const long reserved = reserveHeapWithTunables("glibc.malloc.arena_max=8");
        if (!onRequest) {
            QCOMPARE(reserved, 0L);
            QSKIP("the kernel gives huge pages to every heap or to none");
        }
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps no heap of malloc's");
#endif
        QVERIFY(reserved >= 64L << 20);
        // After the request the heap is up to three mappings: the part below the first huge
        // page boundary, the reserve, and what the heap grew by since (one mapping when glibc
        // was told to ask for huge pages itself).
        const qlonglong reserveKb = reserved >> 10;
        QByteArrayList heap;
        bool inHeap = false;
        qlonglong sizeKb = 0;
        for (const QByteArray& line : readAll(QStringLiteral("/proc/self/smaps")).split('\n')) {
            if (line.isEmpty())
                continue;
            if (!line.left(line.indexOf(' ')).endsWith(':')) { // a mapping's first line
                inHeap = line.endsWith("[heap]");
            } else if (inHeap && line.startsWith("Size:")) {
                sizeKb = line.mid(5).simplified().split(' ').first().toLongLong();
            } else if (inHeap && line.startsWith("VmFlags:")) {
                if (sizeKb >= reserveKb && line.contains(" hg"))
                    return;
                heap << QByteArray::number(sizeKb) + " kB:" + line.mid(8);
            }
        }
        QFAIL(("no heap mapping of the reserve's " + QByteArray::number(reserveKb) +
               " kB carries hg; the heap: " + heap.join(";"))
                  .constData());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

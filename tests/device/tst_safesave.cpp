// The safe save of user files: a file is replaced only by a complete new one; on a file
// system that fills up the old file stays byte for byte and the system's reason is given.
#include "safesave.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <cerrno>

namespace
{

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pattern(int size)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 13 + 5);
    return b;
}

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    // limit 0: no limit. A file of size bytes is saved over an old file (or where none was).
    void replacesOnlyWhenEverythingWasWritten_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("whole-device file saved") << 40448 << 0 << true;
        QTest::newRow("new file saved") << 90 << 0 << false;
        QTest::newRow("one large write fills the disk") << 40448 << 20480 << true;
        QTest::newRow("a small file only partly fits") << 90 << 50 << true;
        QTest::newRow("nothing fits") << 70 << 1 << true;
        QTest::newRow("no old file, disk full") << 2688 << 1000 << false;
    }
    void replacesOnlyWhenEverythingWasWritten()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, oldFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("data.adf"));
        const QByteArray old = pattern(30000).mid(7);
        if (oldFile) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        const QByteArray bytes = pattern(size);
        QString error;
        bool saved = false;
        {
            std::unique_ptr<FileSizeLimit> full;
            if (limit > 0) {
                full = std::make_unique<FileSizeLimit>(rlim_t(limit));
                QVERIFY(full->isActive());
            }
            saved = saveFileSafely(path, bytes, &error);
        }
        if (limit == 0) {
            QVERIFY2(saved, qPrintable(error));
            QCOMPARE(readFile(path), bytes);
        } else {
            QVERIFY(!saved);
            QCOMPARE(error, qt_error_string(EFBIG));
            QCOMPARE(QFile::exists(path), oldFile);
            if (oldFile)
                QCOMPARE(readFile(path), old);
        }
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), QFile::exists(path) ? 1 : 0);
    }

    void failuresBeforeTheCommit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder that does not exist: the open fails with the system's reason.
        SafeSave missing(dir.filePath(QStringLiteral("no/such/folder/keys.kcf")));
        QVERIFY(!missing.open());
        QVERIFY(!missing.errorString().isEmpty());
        QVERIFY(!missing.write(QByteArray("x")));
        QVERIFY(!missing.commit());

        // Dropped, or destroyed without a commit: the old file stays, no temporary is left.
        const QString path = dir.filePath(QStringLiteral("keys.kcf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
        f.close();
        {
            SafeSave dropped(path);
            QVERIFY(dropped.open());
            QVERIFY(dropped.write(QByteArray(90, 'n')));
            dropped.cancel();
            QVERIFY(!dropped.commit());
        }
        {
            SafeSave abandoned(path);
            QVERIFY(abandoned.open());
            QVERIFY(abandoned.write(QByteArray(90, 'n')));
        }
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("keys.kcf")});

        // A failed write keeps the commit from replacing the file, even when later writes fit.
        {
            SafeSave file(path);
            QVERIFY(file.open());
            {
                FileSizeLimit full(10);
                QVERIFY(full.isActive());
                QVERIFY(!file.write(QByteArray(40000, 'a')));
            }
            QVERIFY(!file.write(QByteArray("b")));
            QVERIFY(!file.commit());
            QCOMPARE(file.errorString(), qt_error_string(EFBIG));
        }
        QCOMPARE(readFile(path), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"

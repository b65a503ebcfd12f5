// Program names: GBK encoding with a byte limit, decoding of name records, and the name dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCodec>

#include "gbkname.h"
#include "programs/dialoginputstr.h"
#include "ui_DialogInputStr.h"

class TestProgramName : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void encodeIsGbkNotLocale();
    void decodeRecord_data();
    void decodeRecord();
    void dialogOk_data();
    void dialogOk();
    void dialogCancelKeepsFlagZero();
    void dialogRefusesSixteenthCharacter();
};

// Expected bytes come from the same GBK codec, so the rows need no hard-coded byte tables.
static QByteArray gbk(const QString& s)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(s);
}

void TestProgramName::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("15 ascii") << "ABCDEFGHIJKLMNO" << QByteArray("ABCDEFGHIJKLMNO");
    QTest::newRow("longer ascii cut") << "ABCDEFGHIJKLMNOPQ" << QByteArray("ABCDEFGHIJKLMNO");
    // Padded with spaces to 15 bytes: "Pop" plus 12 blanks.
    QTest::newRow("3 ascii padded") << "Pop" << QByteArray("Pop            ");
    // An empty name is all blanks, not zeros.
    QTest::newRow("empty") << "" << QByteArray(15, ' ');
    // 8 Chinese characters are 16 bytes: the 8th does not fit and is not cut in half.
    QTest::newRow("chinese cut at boundary")
        << QString::fromUtf8("演唱热舞程式名称") << gbk(QString::fromUtf8("演唱热舞程式名")) + " ";
    // One ASCII byte plus seven two-byte characters is exactly 15 bytes, so nothing is padded.
    QTest::newRow("odd ascii then chinese fills 15")
        << QString::fromUtf8("a演唱热舞程式名称") << gbk(QString::fromUtf8("a演唱热舞程式名"));
    // The 21 trailing blanks are cut: "KTV 1" is 5 bytes and gets 10 blanks.
    QTest::newRow("dialog name with 21 blanks")
        << QString::fromUtf8("KTV 1") + QString(21, ' ') << QByteArray("KTV 1          ");
    // A character GBK cannot encode becomes one "?", then the name is padded: "a?b" plus 12
    // blanks.
    QTest::newRow("unencodable becomes ?") << QString::fromUtf8("a😀b") << QByteArray("a?b            ");
}

void TestProgramName::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray out = encodeProgramName(text);
    // Every row's expected bytes are 15 long, so the fixed size must be 15 for all of them to
    // pass.
    QCOMPARE(out.size(), PROGRAM_NAME_BYTES);
    QCOMPARE(out, bytes);
}

void TestProgramName::encodeIsGbkNotLocale()
{
    // Two bytes per Chinese character, as the device stores them (UTF-8 would give three).
    const QByteArray out = encodeProgramName(QString::fromUtf8("程式"), 4);
    QCOMPARE(out, QByteArray("\xB3\xCC\xCA\xBD"));
}

void TestProgramName::decodeRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name");

    // Builds a 17-byte record: byte 0 program number, byte 1 stored flag, bytes 2..16 the name,
    // blank-filled.
    auto rec = [](int prog, int flag, const QByteArray& name) {
        QByteArray r(17, ' ');
        r[0] = char(prog);
        r[1] = char(flag);
        r.replace(2, name.size(), name);
        return r;
    };
    // Trailing blanks are kept: "Pop" plus 12, 15 characters.
    QTest::newRow("plain") << rec(3, 1, "Pop") << QString("Pop" + QString(12, ' '));
    QTest::newRow("chinese") << rec(1, 1, gbk(QString::fromUtf8("演唱")))
                             << QString::fromUtf8("演唱") + QString(11, ' ');
    QTest::newRow("zero byte ends the name") << rec(2, 1, QByteArray("AB\0CD", 5)) << QString("AB");
    // A zero flag or a zero program number gives an empty name, whatever the name bytes hold.
    QTest::newRow("flag zero") << rec(2, 0, "Pop") << QString();
    QTest::newRow("program zero") << rec(0, 1, "Pop") << QString();
    // A stored flag that looks like a GBK lead byte must not swallow the name's first byte.
    QTest::newRow("high flag") << rec(4, 0x81, "Pop") << QString("Pop" + QString(12, ' '));
}

void TestProgramName::decodeRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QCOMPARE(programNameFromRecord(reinterpret_cast<const uint8_t*>(record.constData())), name);
}

void TestProgramName::dialogOk_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("name") << QString("Party");
}

void TestProgramName::dialogOk()
{
    QFETCH(QString, typed);
    DialogInputStr dlg;
    // Zero until OK is pressed.
    QCOMPARE(dlg.okFlag, uint8_t(0));
    dlg.setName(typed);
    dlg.form()->pushButton->click();
    QCOMPARE(dlg.okFlag, DialogInputStr::OK_PRESSED);
    // The dialog pads the typed text with 21 blanks whatever its length, and encoding then cuts it
    // to 15 bytes.
    QCOMPARE(dlg.name, typed + QString(21, ' '));
    QCOMPARE(encodeProgramName(dlg.name), (typed.toLatin1() + QByteArray(15, ' ')).left(15));
}

void TestProgramName::dialogCancelKeepsFlagZero()
{
    DialogInputStr dlg;
    dlg.setName("Old");
    // The typed "New" is not kept: after cancel the flag stays 0 and the name is empty, not "Old"
    // or "New".
    QTest::keyClicks(dlg.form()->lineEdit, "New");
    dlg.form()->pushButton_2->click();
    QCOMPARE(dlg.okFlag, uint8_t(0));
    QVERIFY(dlg.name.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestProgramName::dialogRefusesSixteenthCharacter()
{
    DialogInputStr dlg;
    // Nineteen characters typed; the field keeps the first 15.
    QTest::keyClicks(dlg.form()->lineEdit, "ABCDEFGHIJKLMNOPQRS");
    QCOMPARE(dlg.form()->lineEdit->text(), QString("ABCDEFGHIJKLMNO"));
}

QTEST_MAIN(TestProgramName)
#include "tst_programname.moc"

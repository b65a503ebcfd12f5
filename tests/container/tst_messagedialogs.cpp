// The message and name-input dialogs built from the forms of the resource bundle.

#include "programs/dialoginput.h"
#include "programs/dialogmessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestMessageDialogs : public QObject
{
    Q_OBJECT
private slots:
    void messageFormIsLoaded();
    void iconOfType_data();
    void iconOfType();
    void messageButtonsEndExec_data();
    void messageButtonsEndExec();
    void inputNameIsLimitedTo16();
    void inputEmptyNameAccepted();
};

// A dialog built with no arguments shows its text label and Close, keeps OK hidden, starts as the
// info type and is fixed at 400 by 200. Each of its icons is 100 pixels square.
void TestMessageDialogs::messageFormIsLoaded()
{
    CDialogMessage dlg;
    QVERIFY(dlg.lblText->isVisibleTo(&dlg));
    QVERIFY(!dlg.btnOk->isVisibleTo(&dlg));
    QVERIFY(dlg.btnClose->isVisibleTo(&dlg));
    QCOMPARE(dlg.type, int(MSG_INFO));
    QCOMPARE(dlg.minimumSize(), QSize(400, 200));
    QCOMPARE(dlg.maximumSize(), QSize(400, 200));
    for (const QImage& icon : dlg.icons)
        QCOMPARE(icon.size(), QSize(100, 100));
    // The text label lies right of the icon.
    QVERIFY(dlg.lblText->geometry().left() >= CDialogMessage::ICON_X + 100);
}

void TestMessageDialogs::iconOfType_data()
{
    QTest::addColumn<bool>("setType");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawn"); // index of the icon expected, -1 none
    QTest::newRow("default is info") << false << 0 << int(MSG_INFO);
    QTest::newRow("ok") << true << int(MSG_OK) << int(MSG_OK);
    QTest::newRow("alert") << true << int(MSG_ALERT) << int(MSG_ALERT);
    QTest::newRow("error") << true << int(MSG_ERROR) << int(MSG_ERROR);
    // Types 4 and -1 name none of the four icons, so the expected index is -1 and every probe must
    // show only the window's background colour.
    QTest::newRow("above range") << true << 4 << -1;
    QTest::newRow("negative") << true << -1 << -1;
}

void TestMessageDialogs::iconOfType()
{
    QFETCH(bool, setType);
    QFETCH(int, type);
    QFETCH(int, drawn);

    CDialogMessage dlg;
    if (setType)
        dlg.type = type;
    // grab() renders the dialog into a pixmap without showing it, so the drawn icon can be
    // compared pixel by pixel.
    const QImage shot = dlg.grab().toImage();
    const QColor background = dlg.palette().color(QPalette::Window);
    // Opaque points inside each of the four pictures.
    const QList<QPoint> probes{{15, 50}, {50, 15}, {30, 80}, {50, 50}};
    int matched = 0;
    for (const QPoint& p : probes) {
        const QColor got = shot.pixelColor(CDialogMessage::ICON_X + p.x(), CDialogMessage::ICON_Y + p.y());
        if (drawn < 0) {
            QCOMPARE(got, background);
            continue;
        }
        const QColor want = dlg.icons[drawn].pixelColor(p);
        // Only fully opaque icon points are compared: a translucent point is blended with the
        // background, and its colour would not equal the icon's rgb.
        if (want.alpha() == 255) {
            QCOMPARE(got.rgb(), want.rgb());
            ++matched;
        }
    }
    // At least one probe must have hit an opaque point, or the check above would pass without
    // comparing anything.
    if (drawn >= 0)
        QVERIFY(matched > 0);
}

void TestMessageDialogs::messageButtonsEndExec_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("result");
    QTest::newRow("close") << false << int(QDialog::Rejected);
    QTest::newRow("ok") << true << int(QDialog::Accepted);
}

void TestMessageDialogs::messageButtonsEndExec()
{
    QFETCH(bool, pressOk);
    QFETCH(int, result);

    CDialogMessage dlg;
    dlg.type = MSG_ALERT;
    dlg.lblText->setText(QStringLiteral("NO device had been find.\nPlease Search device first."));
    if (pressOk)
        dlg.btnOk->show();
    QPushButton* button = pressOk ? dlg.btnOk : dlg.btnClose;
    // exec() runs its own event loop. The zero-delay timer fires inside that loop, so the click
    // ends exec with that button's result.
    QTimer::singleShot(0, button, [button] { button->click(); });
    QCOMPARE(dlg.exec(), result);
}

void TestMessageDialogs::inputNameIsLimitedTo16()
{
    CDialogInput dlg;
    QCOMPARE(dlg.progName(), QString());
    dlg.show();
    dlg.edtProgName->setFocus();
    // Seventeen letters are typed. The edit keeps only the first sixteen, so the trailing Q is
    // dropped.
    QTest::keyClicks(dlg.edtProgName, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    QCOMPARE(dlg.progName(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QTimer::singleShot(0, dlg.btnCancel, [&dlg] { dlg.btnCancel->click(); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
}

void TestMessageDialogs::inputEmptyNameAccepted()
{
    CDialogInput dlg;
    // With nothing typed, OK still accepts the dialog and the name comes back empty.
    QTimer::singleShot(0, dlg.btnOk, [&dlg] { dlg.btnOk->click(); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(dlg.progName(), QString());
}

QTEST_MAIN(TestMessageDialogs)
#include "tst_messagedialogs.moc"

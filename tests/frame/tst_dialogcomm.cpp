// The communication test dialog: Online before a search, and search then Online on a
// port served by the device emulator.

#include "commands.h"
#include "deviceemulator.h"
#include "dialogcomm.h"
#include "emulatedstack.h"
#include "programs/dialogmessage.h"
#include "testcontroller.h"
#include "testwaits.h"
#include "ui_DialogComm.h"
#include "waitquiet.h"
#include "widgetbuttons.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestDialogComm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        qunsetenv("W9_COM1");
        qunsetenv("W9_COM2");
        buildTestController();
    }
    void cleanup()
    {
        tearDownTestController();
        qunsetenv("W9_COM1");
        qunsetenv("W9_COM2");
    }

    void onlineBeforeSearchShowsAlert()
    {
        DialogComm dialog;
        int type = -1;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (auto* m = dynamic_cast<CDialogMessage*>(message)) {
                type = m->type;
                text = m->lblText->text();
                m->reject();
            }
        });
        dialog.form()->BtnOnline->click();
        QCOMPARE(type, int(MSG_ALERT));
        QCOMPARE(text, QStringLiteral("NO device had been find.\nPlease Search device first."));
        QVERIFY(!g_top->serialPort->isOpen());
    }

    // Online opens the main port on the port the search found and sends nothing.
    void searchThenOnlineOpensFoundPort()
    {
        const auto emu = emulatorOnPort(1);
        QVERIFY(!emu->ptyPath().isEmpty());

        DialogComm dialog;
        dialog.form()->BtnSearch->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(g_top->replyArrived), int(SEARCH_FOUND), FRAME_WAIT_MS);
        QCOMPARE(int(g_top->searcher->currentPort), 1);
        QCOMPARE(emu->frameCount(CMD_PING), 1);

        dialog.form()->BtnOnline->click();
        QVERIFY(g_top->serialPort->isOpen());
        QCOMPARE(g_top->serialPort->port(), 1);
        QCOMPARE(g_top->device->isConnected(), 0);
        dialog.form()->horizontalSlider->setValue(72);
        dialog.form()->BtnGain->click();
        dialog.form()->BtnOffine->click();
        QVERIFY(pumpQuiet(*emu, *g_top->protocol));
        QCOMPARE(emu->frameCount(), 1); // the probe only
    }

    // Search probes the listed ports in order and stops at the one that answers; the
    // dialog's Search and the button bar's search action start the same walk.
    void searchFindsTheAnsweringPort_data()
    {
        QTest::addColumn<bool>("fromButtonBar");
        QTest::newRow("dialog") << false;
        QTest::newRow("button bar") << true;
    }
    void searchFindsTheAnsweringPort()
    {
        QFETCH(bool, fromButtonBar);
        const auto silent = emulatorOnPort(1, false);
        const auto emu = emulatorOnPort(2);
        QVERIFY(!silent->ptyPath().isEmpty() && !emu->ptyPath().isEmpty());

        if (fromButtonBar) {
            CWidgetButtons bar;
            bar.actionSearch->trigger();
        } else {
            DialogComm dialog;
            dialog.form()->BtnSearch->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(int(g_top->replyArrived), int(SEARCH_FOUND), FRAME_WAIT_MS);
        QCOMPARE(int(g_top->searcher->currentPort), 2);
        QCOMPARE(silent->frameCount(CMD_PING), 1);
        QCOMPARE(emu->frameCount(CMD_PING), 1);
        QCOMPARE(g_foundPorts.toList(), (QList<int>{1, 2}));
    }
};

QTEST_MAIN(TestDialogComm)
#include "tst_dialogcomm.moc"

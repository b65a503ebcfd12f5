// The hidden button bar and the about box.

#include "containertestsupport.h"

#include "dialogabout.h"
#include "programs/dialogmessage.h"
#include "programs/dialogprog.h"
#include "widgetbuttons.h"

#include "ui_DialogAbout.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

class TestWidgetButtons : public QObject
{
    Q_OBJECT
private slots:
    // init builds the controller before the bar and forces the bar's form, so most tests start
    // with built widgets. cleanup destroys the bar first and checks that it left the observer list
    // while the controller is still alive.
    void init()
    {
        ctl = std::make_unique<TestController>();
        bar = std::make_unique<CWidgetButtons>();
        bar->ensureForm();
    }
    void cleanup()
    {
        bar.reset();
        QCOMPARE(ctl->device.observers.size(), 0);
        ctl.reset();
    }

    void formAndMenus();
    void formWaitsForTheFirstShowAndShowsTheLastRefresh();
    void refreshGatesButtons_data();
    void refreshGatesButtons();
    void refreshFollowsChannelAndConnection();
    void outputButtonsSelectTheOutput();
    void connectWithoutPortAlerts();
    void programButtonRunsManagerThenTest();
    void aboutBoxTexts();

private:
    std::unique_ptr<TestController> ctl;
    std::unique_ptr<CWidgetButtons> bar;
};

void TestWidgetButtons::formAndMenus()
{
    QCOMPARE(bar->objectName(), QStringLiteral("WidgetButtons"));
    QCOMPARE(bar->size(), QSize(700, 320));
    QVERIFY(bar->btnOut1->isChecked());
    QCOMPARE(bar->btnFile->menu(), bar->fileMenu.get());
    QCOMPARE(bar->fileMenu->actions(), (QList<QAction*>{bar->actionOpen, bar->actionSave}));
    QCOMPARE(bar->deviceMenu->actions(), QList<QAction*>{bar->actionSearch});
    QCOMPARE(ctl->device.observers, QList<IDISPWIDGET*>{bar.get()});
    // Its own status line is not the device's sink and keeps its first text.
    QVERIFY(bar->widgetStatus->findChild<QLabel*>()->text().contains(QStringLiteral("离线中")));
}

// Until it is first shown the bar has no widgets; it is on the observer list all the same,
// its actions (the port search among them) follow every refresh, and the form built then
// shows what the last refresh read, and looks as a bar built at once under the window's style
// sheet.
void TestWidgetButtons::formWaitsForTheFirstShowAndShowsTheLastRefresh()
{
    QWidget window;
    // This bar is kept hidden and unbuilt: it has no child widgets, yet it already has its name
    // and size and is registered after the init bar.
    auto* later = new CWidgetButtons(&window);
    later->hide(); // as the container keeps it
    QVERIFY(!later->formBuilt());
    QVERIFY(later->findChildren<QWidget*>().isEmpty());
    QCOMPARE(later->objectName(), QStringLiteral("WidgetButtons"));
    QCOMPARE(later->size(), QSize(700, 320));
    QCOMPARE(ctl->device.observers, (QList<IDISPWIDGET*>{bar.get(), later}));
    // This bar is built at once, to serve as the pixel reference for the lazily built one.
    auto* early = new CWidgetButtons(&window);
    early->hide();
    early->ensureForm();
    QFile style(QFINDTESTDATA("../../resources/stylesheet/styleSheet.txt"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    window.setStyleSheet(QString::fromUtf8(style.readAll()));

    ctl->device.setSelectedChannel(4);
    ctl->device.setInputLink(1);
    ctl->device.setConnected(1);
    ctl->device.setUiLockType(2, nullptr);
    // Refresh code 2 arrives while the later bar has no form, and its Open and Search actions
    // still follow it and become disabled.
    ctl->device.notify(2, 0, 0);
    QVERIFY(!later->actionOpen->isEnabled());
    QVERIFY(!later->actionSearch->isEnabled());
    // Changed without a refresh: the form shows what the bar saw last.
    ctl->device.setInputLink(0);

    window.show();
    // Showing the window does not show its hidden child, so the form is built only by the bar's
    // own show().
    QVERIFY(!later->formBuilt());
    later->show();
    QVERIFY(later->formBuilt());
    QCOMPARE(later->size(), QSize(700, 320));
    QCOMPARE(later->minimumSize(), QSize(0, 320));
    // Channel 4 checks the fifth output button, and input link 1 stays checked because the bar
    // shows the last refresh, not the later change.
    QVERIFY(later->btnOut5->isChecked() && !later->btnOut1->isChecked() && !later->btnOut2->isChecked());
    QVERIFY(later->btnConnect->isChecked());
    QVERIFY(later->btnInLink->isChecked());
    QVERIFY(!later->btnProg->isEnabled() && !later->btnInLink->isEnabled() && later->btnLock->isEnabled());
    QCOMPARE(later->btnFile->menu(), later->fileMenu.get());
    QCOMPARE(later->deviceMenu->actions(), QList<QAction*>{later->actionSearch});
    early->show();
    // Once both bars are shown, the lazily built bar must render exactly like the eager one under
    // the same style sheet.
    QCOMPARE(later->grab().toImage(), early->grab().toImage());
}

void TestWidgetButtons::refreshGatesButtons_data()
{
    QTest::addColumn<int>("uiLock");
    QTest::addColumn<int>("viewA");
    QTest::addColumn<int>("viewB");
    QTest::addColumn<bool>("lockEnabled");
    QTest::addColumn<bool>("othersEnabled"); // program, channel copy, input link, Open, Save

    QTest::newRow("free") << 0 << 0 << 0 << true << true;
    // A UI lock of 2 disables every other button but leaves Lock usable. View flag A alone
    // disables Lock as well, and both flags together enable everything.
    QTest::newRow("interface locked") << 2 << 0 << 0 << true << false;
    QTest::newRow("restricted view") << 0 << 1 << 0 << false << false;
    QTest::newRow("both view flags") << 0 << 1 << 1 << true << true;
}

void TestWidgetButtons::refreshGatesButtons()
{
    QFETCH(int, uiLock);
    QFETCH(int, viewA);
    QFETCH(int, viewB);
    QFETCH(bool, lockEnabled);
    QFETCH(bool, othersEnabled);

    ctl->device.setUiLockType(uiLock, nullptr);
    ctl->device.setViewFlagA(viewA, 0, 0);
    ctl->device.setViewFlagB(viewB);
    ctl->device.notify(12345, 0, 0); // any code refreshes the bar

    QCOMPARE(bar->btnLock->isEnabled(), lockEnabled);
    QCOMPARE(bar->btnProg->isEnabled(), othersEnabled);
    QCOMPARE(bar->btnChCopy->isEnabled(), othersEnabled);
    QCOMPARE(bar->btnInLink->isEnabled(), othersEnabled);
    QCOMPARE(bar->actionOpen->isEnabled(), othersEnabled);
    QCOMPARE(bar->actionSave->isEnabled(), othersEnabled);
}

void TestWidgetButtons::refreshFollowsChannelAndConnection()
{
    ctl->device.setSelectedChannel(3);
    ctl->device.setInputLink(1);
    ctl->device.setConnected(1);
    ctl->device.notify(2, 0, 0);
    // Channel 3 checks only the fourth output button. After channel 9, which has no button, all
    // six are clear, and going offline re-enables Search.
    QPushButton* outs[] = {bar->btnOut1, bar->btnOut2, bar->btnOut3,
                           bar->btnOut4, bar->btnOut5, bar->btnOut6};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(outs[i]->isChecked(), i == 3);
    QVERIFY(bar->btnInLink->isChecked());
    QVERIFY(bar->btnConnect->isChecked());
    QVERIFY(!bar->actionSearch->isEnabled());

    ctl->device.setConnected(0);
    ctl->device.setSelectedChannel(9); // no output button for it
    ctl->device.notify(3, 0, 0);
    for (QPushButton* out : outs)
        QVERIFY(!out->isChecked());
    QVERIFY(!bar->btnConnect->isChecked());
    QVERIFY(bar->actionSearch->isEnabled());
}

void TestWidgetButtons::outputButtonsSelectTheOutput()
{
    ctl->device.setOutputSelected(0);
    // sent is cleared so only the two clicks are counted: together they record a single
    // outputSelected call with 1 and set the input link to 1.
    ctl->device.sent.clear();
    bar->btnOut5->click();
    bar->btnInLink->click();
    QCOMPARE(ctl->device.sent, QList<Sent>{(Sent{QStringLiteral("outputSelected"), 1})});
    QCOMPARE(ctl->device.getInputLink(), 1);
}

void TestWidgetButtons::connectWithoutPortAlerts()
{
    int type = -1;
    QString text;
    // The hook receives the next modal dialog, records its type and text, and rejects it so
    // click() returns.
    rejectNextModal([&](QWidget* dialog) {
        auto* message = dynamic_cast<CDialogMessage*>(dialog);
        QVERIFY(message);
        type = message->type;
        text = message->lblText->text();
    });
    bar->btnConnect->click(); // checks it; no port was found
    QCOMPARE(type, int(MSG_ALERT));
    QCOMPARE(text, QStringLiteral("NO device had been find.\nPlease Search device first."));
    // After the alert the connect button is unchecked again and the serial port sees no call.
    QVERIFY(!bar->btnConnect->isChecked());
    QVERIFY(ctl->serialPort.calls.isEmpty());
}

void TestWidgetButtons::programButtonRunsManagerThenTest()
{
    QStringList opened;
    // The first capture re-arms the hook once, so both the program manager and the dialog opened
    // after it are caught and rejected. Each must have the bar as its parent.
    std::function<void(QWidget*)> record = [&](QWidget* dialog) {
        opened << QString::fromLatin1(dialog->metaObject()->className());
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(bar.get()));
        if (opened.size() == 1)
            rejectNextModal(record);
    };
    rejectNextModal(record);
    bar->btnProg->click();
    QCOMPARE(opened, (QStringList{"CDialogProg", "DialogComm"}));
    // Both dialogs are gone once closed, and the manager's observer entry is removed, leaving only
    // the bar on the list.
    QVERIFY(bar->findChildren<QDialog*>().isEmpty()); // both deleted
    QCOMPARE(ctl->device.observers, QList<IDISPWIDGET*>{bar.get()});
}

void TestWidgetButtons::aboutBoxTexts()
{
    DialogAbout about(bar.get());
    QCOMPARE(about.ui->btn_about_ok->text(), QStringLiteral("OK"));
    QVERIFY(!about.ui->btn_help->isVisibleTo(&about));
    QVERIFY(about.ui->widget_logo->isVisibleTo(&about));
    QCOMPARE(about.size(), QSize(350, 209));
    QCOMPARE(about.ui->label_5->text(), QStringLiteral("Version:2.1"));
    QCOMPARE(about.ui->label_6->font().families(),
             (QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}));
    QCOMPARE(about.ui->label_6->font().pointSize(), 16);
    // Passing true switches the dialog's texts to Chinese, including the hidden help button's
    // text, and false restores the English ones.
    about.applyLanguage(true);
    QCOMPARE(about.ui->btn_about_ok->text(), QStringLiteral("确定"));
    QCOMPARE(about.ui->btn_help->text(), QStringLiteral("帮助"));
    about.applyLanguage(false);
    QCOMPARE(about.ui->btn_about_ok->text(), QStringLiteral("OK"));

    rejectNextModal([](QWidget* dialog) { QVERIFY(qobject_cast<DialogAbout*>(dialog)); });
    // Clicking About opens a DialogAbout modally, and the hook rejects it so the test can end.
    bar->btnAbout->click();
}

QTEST_MAIN(TestWidgetButtons)
#include "tst_widgetbuttons.moc"

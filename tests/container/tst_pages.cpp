// The start of the pages and dialogs of the later subsystems: what the frame and the
// link rely on of them.

#include "containertestsupport.h"
#include "recordingobserver.h"

#include "delay/formdelaycompress.h"
#include "programs/dialogchcopy.h"
#include "programs/dialogprog.h"
#include "setup/dialoglock.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "volume/formchtool.h"

#include "ui_FormChTool.h"
#include "ui_FormDeviceSetup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test gets a fresh TestController from init, and cleanup drops it. Device state such as
// observers, sent calls and selections never carries from one test to the next.
class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void init() { ctl = std::make_unique<TestController>(); }
    void cleanup() { ctl.reset(); }

    void pagesLeaveTheObserverList();
    void selectChannelPage_data();
    void selectChannelPage();
    void channelBarButtonsSelectPages();
    void systemSetupTakesTableReplies_data();
    void systemSetupTakesTableReplies();
    void systemSetupDefaultsAndLockFlags();
    void deviceSetupReadsSetupIndex();
    void expansionMaxFromConfig_data();
    void expansionMaxFromConfig();
    void channelCopyChoosesDistinctOutputs();
    void programManagerListsTheBank();
    void lockDialogForm();

private:
    std::unique_ptr<TestController> ctl;
};

// Each page joins the device's observer list when it is built, in construction order, so the
// system setup comes first. Leaving the block destroys all three, and the list must be empty
// again. Otherwise the device would keep pointers to dead pages.
void TestPages::pagesLeaveTheObserverList()
{
    {
        FormSystemSetup setup;
        FormDeviceSetup device;
        CDialogChCopy copy;
        QCOMPARE(ctl->device.observers.size(), 3);
        QCOMPARE(ctl->device.observers.first(), static_cast<IDISPWIDGET*>(&setup));
    }
    QCOMPARE(ctl->device.observers.size(), 0);
}

void TestPages::selectChannelPage_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QList<int>>("codes"); // refresh codes raised, in order
    // Pages 0, 3, 7 and 10 also raise a channel-changed refresh, while 4, 5, 6 and 11 stop at
    // show-page. Recorder and delay pages raise show-page only, and 14 raises nothing.
    const QList<int> pair{NOTIFY_CHANNEL_SELECTED, NOTIFY_BAND_SELECTED, NOTIFY_SHOW_PAGE,
                          NOTIFY_CHANNEL_CHANGED};
    const QList<int> single{NOTIFY_CHANNEL_SELECTED, NOTIFY_BAND_SELECTED, NOTIFY_SHOW_PAGE};
    QTest::newRow("mic A") << 0 << pair;
    QTest::newRow("music R") << 3 << pair;
    QTest::newRow("sub") << 4 << single;
    QTest::newRow("center") << 5 << single;
    QTest::newRow("echo") << 6 << single;
    QTest::newRow("main L") << 7 << pair;
    QTest::newRow("surround R") << 10 << pair;
    QTest::newRow("reverb") << 11 << single;
    QTest::newRow("recorder") << 12 << QList<int>{NOTIFY_SHOW_PAGE};
    QTest::newRow("delay") << 13 << QList<int>{NOTIFY_SHOW_PAGE};
    QTest::newRow("out of range") << 14 << QList<int>{};
}

void TestPages::selectChannelPage()
{
    QFETCH(int, pageId);
    QFETCH(QList<int>, codes);

    FormChTool bar;
    // Channel 2 and band 5 are set first, so the final check can tell which pages overwrite the
    // selection.
    ctl->device.setSelectedChannel(2);
    ctl->device.setSelectedBand(5);
    RecordingObserver recorder;
    ctl->device.addObserver(&recorder);
    bar.selectChannelPage(pageId);
    // The recorder is taken off the list before it goes out of scope, so the device never
    // refreshes a destroyed observer.
    ctl->device.removeObserver(&recorder);

    QList<int> raised;
    for (const Refresh& r : recorder.all()) {
        raised << r.code;
        // The show-page and channel-changed refreshes carry the page id in arg1.
        if (r.code == NOTIFY_SHOW_PAGE || r.code == NOTIFY_CHANNEL_CHANGED)
            QCOMPARE(r.arg1, pageId);
    }
    QCOMPARE(raised, codes);
    // Pages 0 to 11 are channel pages: the channel becomes the page id and the band resets to 0.
    // For example, page 13 leaves channel 2 and band 5.
    const bool channelPage = pageId <= 11;
    QCOMPARE(ctl->device.getSelectedChannel(), channelPage ? pageId : 2);
    QCOMPARE(ctl->device.getSelectedBand(), channelPage ? 0 : 5);
}

void TestPages::channelBarButtonsSelectPages()
{
    FormChTool bar;
    // In the initial state music is checked, the mic button has no text, and the record and
    // HRT_mic buttons are hidden.
    QVERIFY(bar.ui->btnmusic->isChecked());
    QVERIFY(bar.ui->btnmike->text().isEmpty());
    QVERIFY(!bar.ui->Button_record->isVisibleTo(&bar));
    QVERIFY(!bar.ui->HRT_mic->isVisibleTo(&bar));

    RecordingObserver recorder;
    ctl->device.addObserver(&recorder);
    // Scans the recorded refreshes from newest to oldest and returns arg1 of the latest show-page,
    // or -1 if none was raised.
    auto lastShown = [&] {
        const QList<Refresh> all = recorder.all();
        for (auto r = all.rbegin(); r != all.rend(); ++r)
            if (r->code == NOTIFY_SHOW_PAGE)
                return r->arg1;
        return -1;
    };
    bar.ui->btnmike->click();
    QCOMPARE(lastShown(), 0);
    QVERIFY(bar.ui->btnmike->isChecked());
    QVERIFY(!bar.ui->btnmusic->isChecked());
    // A page button returns to the side of its pair that is checked.
    bar.ui->Button_MUS_R->setChecked(true);
    bar.ui->btnmusic->click();
    // Because the right music side is checked, the music button shows page 3 (music R) rather than
    // the left page.
    QCOMPARE(lastShown(), 3);
    bar.ui->revButton->click();
    QCOMPARE(lastShown(), 11);
    bar.ui->pushButton_delay_compress->click();
    QCOMPARE(lastShown(), 13);
    ctl->device.removeObserver(&recorder);
}

void TestPages::systemSetupTakesTableReplies_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("key map") << 213;
    QTest::newRow("RS-232 table") << 215;
    QTest::newRow("infrared") << 221;
}

void TestPages::systemSetupTakesTableReplies()
{
    QFETCH(int, code);

    FormSystemSetup page;
    // Each table gets its own pattern (200-i, 100+i, 7i). A page copy can then match only the
    // table it actually took, not the page's defaults.
    uint8_t keys[REMOTE_KEY_MAP_SIZE];
    uint8_t rs232[RS232_TABLE_SIZE];
    uint8_t ir[IR_ADVANCED_SIZE];
    for (int i = 0; i < REMOTE_KEY_MAP_SIZE; ++i)
        keys[i] = uint8_t(200 - i);
    for (int i = 0; i < RS232_TABLE_SIZE; ++i)
        rs232[i] = uint8_t(100 + i);
    for (int i = 0; i < IR_ADVANCED_SIZE; ++i)
        ir[i] = uint8_t(7 * i);
    ctl->device.writeRemoteKeyMap(keys);
    ctl->device.writeRs232Table(rs232);
    ctl->device.writeIrAdvanced(ir);

    // replyArrived is cleared so the test can see the page set it to 100 on a table reply.
    ctl->top.replyArrived = 0;
    ctl->device.notify(code, 0, 0);
    QCOMPARE(int(ctl->top.replyArrived), 100);
    // Only the table of the reply is taken.
    QCOMPARE(page.remoteKeyMap == ctl->device.getRemoteKeyMap(), code == 213);
    QCOMPARE(page.rs232Table == ctl->device.getRs232Table(), code == 215);
    QCOMPARE(page.irAdvanced == ctl->device.getIrAdvanced(), code == 221);

    // Other replies leave the hand-shake byte alone.
    ctl->top.replyArrived = 0;
    ctl->device.notify(214, 0, 0);
    ctl->device.notify(241, 0, 0);
    QCOMPARE(int(ctl->top.replyArrived), 0);
}

void TestPages::systemSetupDefaultsAndLockFlags()
{
    FormSystemSetup page;
    // The defaults probed here: the key map holds its own index at 0, 13 and 69. The infrared
    // table holds 0 at index 0 and 1 at 4 and 19. The RS-232 table starts with a fixed seven-byte
    // frame, then holds 1 at index 7 and 63 at 69.
    QCOMPARE(int(page.remoteKeyMap[0]), 0);
    QCOMPARE(int(page.remoteKeyMap[13]), 13);
    QCOMPARE(int(page.remoteKeyMap[69]), 69);
    QCOMPARE(int(page.irAdvanced[0]), 0);
    QCOMPARE(int(page.irAdvanced[4]), 1);
    QCOMPARE(int(page.irAdvanced[19]), 1);
    const int frame[7] = {0x99, 0xAA, 0xBB, 0x55, 0x66, 0x77, 0xFA};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(int(page.rs232Table[i]), frame[i]);
    QCOMPARE(int(page.rs232Table[7]), 1);
    QCOMPARE(int(page.rs232Table[69]), 63);

    // Device info bytes 0x11, 0x22, 0x33 and 0x44 are set, and refresh code 2 copies them into the
    // page's lockFlags in the same order.
    for (int i = 0; i < 4; ++i)
        ctl->device.setDeviceInfoByte(i, 0x11 * (i + 1));
    ctl->device.notify(2, 0, 0);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(page.lockFlags[i]), 0x11 * (i + 1));
}

void TestPages::deviceSetupReadsSetupIndex()
{
    FormDeviceSetup page;
    page.ensureForm();
    QCOMPARE(page.ui->comboBox->count(), 2);
    // Code 2 sends exactly one setupIndex request and shows the index held at that moment, 1. Code
    // 248 then only rereads the index: the combo moves to 0 and sent stays at one entry.
    ctl->device.setSetupIndex(1);
    ctl->device.notify(2, 0, 0);
    QCOMPARE(ctl->device.sent, QList<Sent>{Sent{QStringLiteral("setupIndex")}});
    QCOMPARE(page.ui->comboBox->currentIndex(), 1); // the previous answer until the new one
    ctl->device.setSetupIndex(0);
    ctl->device.notify(248, 0, 0);
    QCOMPARE(page.ui->comboBox->currentIndex(), 0);
    QCOMPARE(ctl->device.sent.size(), 1);
}

void TestPages::expansionMaxFromConfig_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no configuration file
    QTest::addColumn<int>("read");
    QTest::newRow("no file") << QByteArray() << 0;
    QTest::newRow("start value") << QByteArray("[General]\nCONNECTMOD=0\nExMax=0\n") << 0;
    QTest::newRow("edited") << QByteArray("[General]\nCONNECTMOD=0\nExMax=4\n") << 4;
    QTest::newRow("above the slider") << QByteArray("[General]\nExMax=9\n") << 9;
    // A value that is not a number reads as 0, the same as a missing key or file.
    QTest::newRow("not a number") << QByteArray("[General]\nExMax=abc\n") << 0;
    QTest::newRow("key missing") << QByteArray("[General]\nCONNECTMOD=0\n") << 0;
}

void TestPages::expansionMaxFromConfig()
{
    QFETCH(QByteArray, file);
    QFETCH(int, read);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString oldDir = QDir::currentPath();
    // The page looks for W9Config.ini in the current directory, so the test moves into a temporary
    // directory and returns to the old one at the end.
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString path = dir.filePath(QStringLiteral("W9Config.ini"));
    if (!file.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    {
        // The block ends the page's lifetime before the file is inspected below.
        Formdelaycompress page;
        QCOMPARE(page.expansionMax(), read);
        page.setExpansionMax(5);
        QCOMPARE(page.expansionMax(), 5);
    }
    // The slider's value is written back only into an existing file; none is created.
    QCOMPARE(QFile::exists(path), !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("ExMax")).toInt(), 5);
    QVERIFY(QDir::setCurrent(oldDir));
}

// There are six source and six target radios, and none starts checked. Choosing a source hides the
// target with the same index, and choosing a target hides the same source. Moving the source from
// 1 to 2 brings target 1 back and hides target 2.
void TestPages::channelCopyChoosesDistinctOutputs()
{
    CDialogChCopy dialog;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(dialog.sourceRadios[i]->isVisibleTo(&dialog));
        QVERIFY(dialog.targetRadios[i]->isVisibleTo(&dialog));
        QVERIFY(!dialog.sourceRadios[i]->isChecked());
    }
    dialog.btnOk->click(); // nothing chosen: nothing happens
    QVERIFY(ctl->device.sent.isEmpty());

    dialog.sourceRadios[1]->click();
    QVERIFY(!dialog.targetRadios[1]->isVisibleTo(&dialog));
    dialog.targetRadios[4]->click();
    QVERIFY(!dialog.sourceRadios[4]->isVisibleTo(&dialog));
    dialog.sourceRadios[2]->click();
    QVERIFY(dialog.targetRadios[1]->isVisibleTo(&dialog));
    QVERIFY(!dialog.targetRadios[2]->isVisibleTo(&dialog));

    // The dialog is shown first so the test can observe that OK hides it after sending copy from 2
    // to 4.
    dialog.show();
    dialog.btnOk->click();
    QCOMPARE(ctl->device.sent, QList<Sent>{(Sent{QStringLiteral("copy"), 2, 4})});
    QVERIFY(!dialog.isVisible());
}

void TestPages::programManagerListsTheBank()
{
    CDialogProg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Manager"));
    // There are sixteen rows, and column 0 numbers them 1 to 16. The name column is empty and
    // column 2 holds sixteen spaces.
    QCOMPARE(dialog.progTable->rowCount(), 16);
    QCOMPARE(dialog.progTable->item(15, 0)->text(), QStringLiteral("16"));
    QCOMPARE(dialog.progTable->item(3, 1)->text(), QString());
    QCOMPARE(dialog.progTable->item(3, 2)->text(), QString(16, QLatin1Char(' ')));
    // Nothing is stored in the bank: the used-dependent buttons are off.
    for (QPushButton* b : {dialog.btnLoad, dialog.btnDelete, dialog.btnWrite, dialog.btnRename})
        QVERIFY(!b->isEnabled());
    for (QPushButton* b : {dialog.btnRefresh, dialog.btnSave, dialog.btnRead, dialog.btnWriteAll})
        QVERIFY(b->isEnabled());
    QVERIFY(dialog.ckLink->isEnabled());
    QVERIFY(!dialog.gbxOutSource->isEnabled());
    // Choosing preset 3 disables the link box and enables the output-source group, the reverse of
    // the initial state.
    dialog.rBtnPreset[3]->click();
    QVERIFY(!dialog.ckLink->isEnabled());
    QVERIFY(dialog.gbxOutSource->isEnabled());
    // Emitting the cell signal for row 6 selects program 7: rows count from 0 and programs from 1.
    dialog.progTable->cellClicked(6, 2);
    QCOMPARE(dialog.selectedProgram, 7);
}

void TestPages::lockDialogForm()
{
    // The dialog starts on changes only, with a four-character password field and masked
    // confirmation. Clicking everything sets lockType, and the dialog stays registered as the
    // device's only observer.
    CDialogLock dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lock/Unlock"));
    QVERIFY(dialog.rBtnChangesOnly->isChecked());
    QCOMPARE(dialog.edtPasswd1->maxLength(), 4);
    QCOMPARE(dialog.edtPasswd2->echoMode(), QLineEdit::Password);
    dialog.rBtnEverthing->click();
    QCOMPARE(dialog.lockType, int(LOCK_TYPE_EVERYTHING));
    QCOMPARE(ctl->device.observers.size(), 1);
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"

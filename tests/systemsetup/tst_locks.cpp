// The parameter locks on the recording model: the lock tab of the system setup page (the
// request record, the flows, the display of the reported state, select-all and the lock
// modes), the hidden lock page, the lock dialog of the user interface and the developer
// test form's file.

#include "filesizelimit.h"
#include "recordingdevice.h"
#include "setup/dialoglock.h"
#include "setup/formmike.h"
#include "setup/formsystemlocka.h"
#include "setup/formsystemsetup.h"
#include "setup/lockrecord.h"

#include "ui_FormMike.h"
#include "ui_FormSystemLockA.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace
{

// One entry per message box the page would have opened. The runMessageBox hook records the title
// and text instead of running the box modally, so no test blocks on a dialog.
struct Shown {
    QString title;
    QString text;
};

// The lock item boxes of the lock tab; the last one is the hidden recording box.
const char* const TAB_ITEMS[] = {
    "checkBox_micvol",   "checkBox_micvol_A", "checkBox_micvol_B", "checkBox_4",      "checkBox_2",
    "checkBox_musicvol", "checkBox_12",       "checkBox_11",       "checkBox_effvol", "checkBox_3",
    "checkBox_mainvol",  "checkBox_7",        "checkBox_centvol",  "checkBox_17",     "checkBox_subvol",
    "checkBox_15",       "checkBox_survol",   "checkBox_8",        "checkBox_5",      "checkBox_Config",
    "checkBox_9",
};

// Test records are written as hex digit strings. For example, "61622020" gives the four bytes 0x61
// 0x62 0x20 0x20.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Returns the ticked names in the order of the given list, not the order on the page, so the
// expected lists in the data rows must follow that same order.
QStringList checkedOf(const QWidget& page, const QStringList& names)
{
    QStringList on;
    for (const QString& n : names)
        if (page.findChild<QCheckBox*>(n)->isChecked())
            on << n;
    return on;
}

// Builds all 21 tab box names, with the hidden recording box checkBox_9 last. Because of that,
// mid(0, 20) selects exactly the visible boxes.
QStringList tabItems()
{
    QStringList names;
    for (const char* n : TAB_ITEMS)
        names << QLatin1String(n);
    return names;
}

} // namespace

// Each test gets a fresh model and setup page from init(). The helpers read the model's
// RecordingDevice, which records every request as a SentOp and lets a test inject the lock state
// bytes.
class TestLocks : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    // Rebuilt in init() for every test, so box states never carry over from one test to the next.
    std::unique_ptr<FormSystemSetup> page;
    // Holds the message boxes the setup page tried to show during the current test. init() clears
    // it.
    QList<Shown> shown;

    RecordingDevice& device() { return *model->device; }
    QCheckBox* box(const QString& name) { return page->findChild<QCheckBox*>(name); }

    // The device reports lock state bytes 0..3.
    void report(const QByteArray& state)
    {
        // The state array must hold at least four bytes. The 8-byte lock records are passed
        // through left(4) so that only their state part is reported.
        for (int i = 0; i < 4; ++i)
            device().setDeviceInfoByte(i, uint8_t(state.at(i)));
        // Refresh code 2 is the one the pages answer by redrawing the lock state. display() shows
        // that code 17 leaves them alone.
        device().notify(2, 0, 0);
    }
    // Keeps only the lock request and the state reads, in the order they were sent, so unrelated
    // traffic cannot shift the indexes the tests check.
    QList<SentOp> lockOps() const
    {
        QList<SentOp> ops;
        for (const SentOp& s : model->device->sent)
            if (s.op == QLatin1String("panelLock") || s.op == QLatin1String("requestDeviceInfo"))
                ops << s;
        return ops;
    }

private slots:
    // The device starts connected, because offline the lock flows do nothing. The hook returns a
    // null button, as if the box closed with no button pressed.
    void init()
    {
        model = std::make_unique<ModelScope>();
        device().setConnected(1);
        page = std::make_unique<FormSystemSetup>();
        page->ensureForm();
        shown.clear();
        page->runMessageBox = [this](QMessageBox& b) {
            shown << Shown{b.windowTitle(), b.text()};
            return static_cast<QAbstractButton*>(nullptr);
        };
    }
    // The page is destroyed before the model it was built against.
    void cleanup()
    {
        page.reset();
        model.reset();
    }

    // The password is always four bytes. Missing places are padded with 0x20, characters after the
    // fourth are dropped, and anything outside ASCII becomes 0x20. In the last row, é and 中 turn
    // into 20 20, while 0x7f is kept as it is.
    void passwordBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two characters") << QStringLiteral("ab") << hex("61622020");
        QTest::newRow("empty") << QString() << hex("20202020");
        QTest::newRow("four") << QStringLiteral("A1z9") << hex("41317a39");
        QTest::newRow("only four taken") << QStringLiteral("abcdef") << hex("61626364");
        QTest::newRow("outside ASCII as blank") << QStringLiteral("a\u00e9\u4e2d\x7f") << hex("6120207f");
    }
    void passwordBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const LockPassword pw = lockPasswordBytes(text);
        // Only the first four bytes of the LockPassword are compared.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(pw.data()), 4), bytes);
    }

    // The lock request from the ticked boxes and the password, and the flow around it.
    void lockRecord_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("two items") << QStringList{"checkBox_micvol", "checkBox_Config"} << false << false
                                   << QString() << hex("0101001020202020");
        QTest::newRow("select-all") << QStringList() << true << false << QStringLiteral("ab")
                                    << hex("01ffff1d61622020");
        QTest::newRow("select-all and recording")
            << QStringList() << true << true << QStringLiteral("1234") << hex("01ffff1f31323334");
        QTest::newRow("only recording")
            << QStringList() << false << true << QString() << hex("0100000220202020");
    }
    void lockRecord()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, selectAll);
        QFETCH(bool, recording);
        QFETCH(QString, password);
        QFETCH(QByteArray, record);
        // The item boxes are clicked so their toggle handlers run. The hidden recording box is set
        // directly, because select-all never touches it.
        for (const QString& n : ticked)
            box(n)->click();
        if (selectAll)
            page->ui.checkBox_SelectAll->click();
        page->ui.checkBox_9->setChecked(recording);
        page->ui.lineEdit->setText(password);

        // The values start opposite to the expected ones, so the checks fail if the 100 ms timer
        // never fires while the flow is running.
        int busyDuringFlow = -1;
        bool unlockOffered = true;
        bool recordingTicked = !recording;
        // btn_lock's click returns only after the whole flow is done. The flow spins the event
        // loop while it waits, which is why this timer samples the page in the middle of the flow.
        QTimer::singleShot(100, [&] {
            busyDuringFlow = device().getBusyLevel();
            // Pressing the button changes neither the view nor the boxes.
            unlockOffered = !page->ui.btn_unlock->isHidden();
            recordingTicked = box(QStringLiteral("checkBox_9"))->isChecked();
        });
        // The device takes the lock and reports it when asked.
        QTimer::singleShot(400, [&] { report(record.left(4)); });
        page->ui.btn_lock->click();

        const QList<SentOp> ops = lockOps();
        // The flow sends one panelLock and then reads the state twice.
        QCOMPARE(ops.size(), 3);
        QCOMPARE(ops[0].op, QStringLiteral("panelLock"));
        QCOMPARE(ops[0].data, record);
        QCOMPARE(ops[1].op, QStringLiteral("requestDeviceInfo"));
        QCOMPARE(ops[2].op, QStringLiteral("requestDeviceInfo"));
        // The busy level is held at 100 during the flow and reset to 0 at the end.
        QCOMPARE(busyDuringFlow, 100);
        QCOMPARE(device().getBusyLevel(), 0);
        // A lock that succeeds shows no message box.
        QVERIFY(shown.isEmpty());
        QVERIFY(!unlockOffered);
        QCOMPARE(recordingTicked, recording);
        // The report does.
        QVERIFY(!page->ui.btn_unlock->isHidden());
        QCOMPARE(box(QStringLiteral("checkBox_9"))->isChecked(), recording);
    }

    void unlockSendsZerosWhateverTheBoxesShow_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("with password") << QStringLiteral("ab") << hex("0000000061622020");
        QTest::newRow("empty password") << QString() << hex("0000000020202020");
    }
    // The reported state has every bit set, yet the unlock record carries four zero state bytes
    // ahead of the padded password.
    void unlockSendsZerosWhateverTheBoxesShow()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, record);
        report(hex("01ffff1f"));
        page->ui.lineEdit->setText(password);
        int busyDuringFlow = -1;
        // This samples the busy level in the middle of the flow, as lockRecord does.
        QTimer::singleShot(100, [&] { busyDuringFlow = device().getBusyLevel(); });
        page->ui.btn_unlock->click();
        const QList<SentOp> ops = lockOps();
        QCOMPARE(ops.size(), 3);
        QCOMPARE(ops[0].data, record);
        QCOMPARE(ops[1].op, QStringLiteral("requestDeviceInfo"));
        QCOMPARE(ops[2].op, QStringLiteral("requestDeviceInfo"));
        QCOMPARE(busyDuringFlow, 100);
        QCOMPARE(device().getBusyLevel(), 0);
    }

    // Offline both buttons do nothing: no warning, no request, the busy level untouched.
    void offlineFlowsDoNothing()
    {
        device().setConnected(0);
        device().setBusyLevel(5);
        page->ui.btn_lock->click(); // nothing ticked
        box(QStringLiteral("checkBox_micvol"))->click();
        page->ui.btn_lock->click();
        // The report makes the unlock button visible, so the following click reaches the unlock
        // handler while the device is still offline.
        report(hex("01010000"));
        device().setConnected(0);
        page->ui.btn_unlock->click();
        QVERIFY(shown.isEmpty());
        QVERIFY(lockOps().isEmpty());
        // The busy level of 5 set above must survive every click.
        QCOMPARE(device().getBusyLevel(), 5);
    }

    void emptySelectionWarns_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << 23 << QStringLiteral("加锁") << QStringLiteral("请选择加锁选项.");
        QTest::newRow("english") << 0 << QStringLiteral("lock")
                                 << QStringLiteral("Please select the lock option.");
    }
    // The device language is read at the click: 23 gives the Chinese warning and 0 the English
    // one. An empty selection warns once, sends no request and leaves the busy level at 0.
    void emptySelectionWarns()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        device().language = uint8_t(language);
        device().setBusyLevel(0);
        page->ui.lineEdit->setText(QStringLiteral("ab"));
        page->ui.btn_lock->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, title);
        QCOMPARE(shown[0].text, text);
        QVERIFY(lockOps().isEmpty());
        QCOMPARE(device().getBusyLevel(), 0);
    }

    // The reported state on refresh code 2.
    void display_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("pictureLocked");
        QTest::addColumn<bool>("unlockOffered");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("locked, two items")
            << hex("01210000") << true << true << QStringList{"checkBox_micvol", "checkBox_effvol"};
        QTest::newRow("state byte without the lock bit") << hex("02000000") << false << true << QStringList();
        QTest::newRow("recording bit only") << hex("00000002") << false << false << QStringList{"checkBox_9"};
        QTest::newRow("all bits") << hex("01ffff1f") << true << true << tabItems();
        QTest::newRow("nothing") << hex("00000000") << false << false << QStringList();
    }
    void display()
    {
        QFETCH(QByteArray, state);
        QFETCH(bool, pictureLocked);
        QFETCH(bool, unlockOffered);
        QFETCH(QStringList, ticked);
        // A box the user ticked is clear after the report unless its bit is set.
        box(QStringLiteral("checkBox_survol"))->click();
        page->ui.lineEdit->setText(QStringLiteral("pw"));
        report(state);
        QCOMPARE(checkedOf(*page, tabItems()), ticked);
        QCOMPARE(!page->ui.widget_lock->isHidden(), pictureLocked);
        QCOMPARE(!page->ui.label_Lock->isHidden(), pictureLocked);
        QCOMPARE(page->ui.widget_Unlock->isHidden(), pictureLocked);
        QCOMPARE(!page->ui.btn_unlock->isHidden(), unlockOffered);
        QCOMPARE(page->ui.btn_lock->isHidden(), unlockOffered);
        // A report empties the password entry and keeps the recording box hidden.
        QVERIFY(page->ui.lineEdit->text().isEmpty());
        QVERIFY(page->ui.checkBox_9->isHidden());
        // The lock reply's own code changes nothing.
        page->ui.lineEdit->setText(QStringLiteral("pw"));
        // This is a non-refresh code, so neither the boxes nor the typed password may change.
        device().notify(17, 0, 0);
        QCOMPARE(checkedOf(*page, tabItems()), ticked);
        QCOMPARE(page->ui.lineEdit->text(), QStringLiteral("pw"));
    }

    // The reported recording bit goes into the next lock.
    void reportedRecordingBitIsLockedAgain()
    {
        report(hex("00000002"));
        box(QStringLiteral("checkBox_micvol"))->click();
        page->ui.btn_lock->click();
        QCOMPARE(lockOps().value(0).data, hex("0101000220202020"));
    }

    // Select-all ticks the 20 visible boxes. Changing any one box clears select-all but never sets
    // it, even after the last clear box is ticked again.
    void selectAllAndItemBoxes()
    {
        const QStringList visible = tabItems().mid(0, 20);
        QCheckBox* all = page->ui.checkBox_SelectAll;
        all->click();
        QCOMPARE(checkedOf(*page, tabItems()), visible);
        // Clearing one box clears select-all and leaves the others.
        box(QStringLiteral("checkBox_12"))->click();
        QVERIFY(!all->isChecked());
        QCOMPARE(checkedOf(*page, tabItems()).size(), 19);
        // Ticking the last clear box does not tick select-all.
        box(QStringLiteral("checkBox_12"))->click();
        QVERIFY(!all->isChecked());
        all->click();
        all->click();
        QVERIFY(checkedOf(*page, tabItems()).isEmpty());
        // Select-all never changes the hidden recording box.
        page->ui.checkBox_9->setChecked(true);
        all->click();
        all->click();
        QVERIFY(page->ui.checkBox_9->isChecked());
        // A refresh leaves select-all alone.
        all->click();
        // An all-zero report clears the item boxes but leaves select-all ticked.
        report(hex("00000000"));
        QVERIFY(all->isChecked());
    }

    void lockModes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("params");
        QTest::addColumn<bool>("program");
        QTest::newRow("parameters and program") << QStringLiteral("radioButton") << true << true;
        QTest::newRow("parameters only") << QStringLiteral("radioButton_2") << true << false;
        QTest::newRow("program only") << QStringLiteral("radioButton_3") << false << true;
    }
    // Each lock-mode button presets only the seven parameter boxes and checkBox_5. "radioButton"
    // ticks both sets, radioButton_2 only the parameters and radioButton_3 only checkBox_5. The
    // boxes listed in others keep whatever state they had.
    void lockModes()
    {
        QFETCH(QString, button);
        QFETCH(bool, params);
        QFETCH(bool, program);
        const QStringList paramBoxes{"checkBox_2",  "checkBox_3",  "checkBox_4", "checkBox_11",
                                     "checkBox_12", "checkBox_15", "checkBox_17"};
        const QStringList others{"checkBox_micvol", "checkBox_7", "checkBox_8", "checkBox_Config"};
        // Start from the opposite of the preset; the other boxes keep their state.
        for (const QString& n : paramBoxes)
            box(n)->setChecked(!params);
        box(QStringLiteral("checkBox_5"))->setChecked(!program);
        box(QStringLiteral("checkBox_micvol"))->setChecked(true);
        box(QStringLiteral("checkBox_8"))->setChecked(true);
        page->findChild<QRadioButton*>(button)->click();
        for (const QString& n : paramBoxes)
            QCOMPARE(box(n)->isChecked(), params);
        QCOMPARE(box(QStringLiteral("checkBox_5"))->isChecked(), program);
        QCOMPARE(checkedOf(*page, others), (QStringList{"checkBox_micvol", "checkBox_8"}));
    }

    // Only printable ASCII, at most four characters, can be typed; the entry is masked.
    void passwordEntryTakesPrintableAsciiOnly()
    {
        FormSystemLockA lockPage;
        // The same rules hold on the setup page's entry and on the lock page's entry.
        for (QLineEdit* edit : {page->ui.lineEdit, lockPage.ui->lineEdit}) {
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // Typed as key events carrying each character, as a keyboard layout would.
            for (QChar c : QStringLiteral("a\u00e9\u4e2db c9x"))
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            // Out of "a", é, 中, "b", " ", "c", "9", "x", the two non-ASCII characters are refused.
            // The four that remain fill the entry, so "9" and "x" are dropped.
            QCOMPARE(edit->text(), QStringLiteral("ab c"));
        }
    }

    // ---- The lock page ----

    void lockPageTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("micVolume");
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<QString>("unlock");
        QTest::addColumn<QString>("label");
        QTest::newRow("chinese") << 23 << QStringLiteral("话筒音量") << QStringLiteral("音量变调")
                                 << QStringLiteral("解锁") << QStringLiteral("密码(字母或数字):");
        QTest::newRow("english") << 0 << QStringLiteral("MIC Volume") << QStringLiteral("Music Pitch")
                                 << QStringLiteral("unlock") << QStringLiteral("Password:");
    }
    // The lock page starts hidden with LANGUAGE_UNSEEN. It picks up the device language, and sets
    // its texts, only on the device's tick.
    void lockPageTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, micVolume);
        QFETCH(QString, pitch);
        QFETCH(QString, unlock);
        QFETCH(QString, label);
        device().language = uint8_t(language);
        FormSystemLockA lock;
        QCOMPARE(lock.language, LANGUAGE_UNSEEN);
        QVERIFY(lock.isHidden());
        device().tick();
        QCOMPARE(lock.language, uint8_t(language));
        QCOMPARE(lock.ui->checkBox->text(), micVolume);
        QCOMPARE(lock.ui->checkBox_8->text(), pitch);
        QCOMPARE(lock.ui->btn_unlock->text(), unlock);
        QCOMPARE(lock.ui->label->text(), label);
        // After the tick the page shows lock rather than unlock, with every box clear.
        QVERIFY(lock.ui->btn_unlock->isHidden());
        QVERIFY(!lock.ui->btn_lock->isHidden());
        for (QCheckBox* b : lock.findChildren<QCheckBox*>())
            QVERIFY(!b->isChecked());
        // The form texts of the boxes without a language pair stay.
        QCOMPARE(lock.ui->checkBox_10->text(), QStringLiteral("低音参数"));
    }

    // On the lock page, the locked view follows bytes 1 and 2. Byte 0 and byte 3 alone do not lock
    // it, as 0100001f shows. Only the low five bits of byte 1 and the low four bits of byte 2 tick
    // boxes: all bits give the same nine boxes as 001f0f00, and 0x20 of byte 1 ticks none.
    void lockPageDisplay_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("program") << hex("01100000") << true << QStringList{"checkBox_5"};
        QTest::newRow("bit without a box") << hex("01200000") << true << QStringList();
        QTest::newRow("byte C only") << hex("0100001f") << false << QStringList();
        QTest::newRow("A and B") << hex("001f0f00") << true
                                 << QStringList{"checkBox",   "checkBox_2", "checkBox_3",
                                                "checkBox_4", "checkBox_5", "checkBox_6",
                                                "checkBox_7", "checkBox_8", "checkBox_11"};
        QTest::newRow("all bits") << hex("01ffffff") << true
                                  << QStringList{"checkBox",   "checkBox_2", "checkBox_3",
                                                 "checkBox_4", "checkBox_5", "checkBox_6",
                                                 "checkBox_7", "checkBox_8", "checkBox_11"};
    }
    void lockPageDisplay()
    {
        QFETCH(QByteArray, state);
        QFETCH(bool, locked);
        QFETCH(QStringList, ticked);
        FormSystemLockA lock;
        const QStringList all{"checkBox",   "checkBox_2",  "checkBox_3",  "checkBox_4",
                              "checkBox_5", "checkBox_6",  "checkBox_7",  "checkBox_8",
                              "checkBox_9", "checkBox_10", "checkBox_11", "checkBox_12"};
        lock.ui->lineEdit->setText(QStringLiteral("pw"));
        // checkBox_6 is pre-ticked to show that a report clears a box whose bit is not set.
        lock.ui->checkBox_6->setChecked(true);
        report(state);
        QCOMPARE(checkedOf(lock, all), ticked);
        QCOMPARE(lock.ui->btn_lock->isHidden(), locked);
        QCOMPARE(lock.ui->groupBox_2->isHidden(), locked);
        QCOMPARE(lock.ui->btn_unlock->isHidden(), !locked);
        // Every report empties the password entry.
        QVERIFY(lock.ui->lineEdit->text().isEmpty());
        // checkBox_9, checkBox_10 and checkBox_12 never follow the report.
        lock.ui->checkBox_9->setChecked(true);
        lock.ui->checkBox_10->setChecked(true);
        lock.ui->checkBox_12->setChecked(true);
        report(hex("00000000"));
        QCOMPARE(checkedOf(lock, all), (QStringList{"checkBox_9", "checkBox_10", "checkBox_12"}));
    }

    // On the lock page, radioButton ticks the seven parameter boxes and checkBox_5, radioButton_2
    // clears checkBox_5, and radioButton_3 clears the parameters. checkBox is outside both sets
    // and stays ticked.
    void lockPageModes()
    {
        FormSystemLockA lock;
        const QStringList params{"checkBox_2", "checkBox_3",  "checkBox_4", "checkBox_7",
                                 "checkBox_8", "checkBox_10", "checkBox_12"};
        lock.ui->checkBox->setChecked(true);
        lock.ui->radioButton->click();
        QCOMPARE(checkedOf(lock, params), params);
        QVERIFY(lock.ui->checkBox_5->isChecked());
        lock.ui->radioButton_2->click();
        QCOMPARE(checkedOf(lock, params), params);
        QVERIFY(!lock.ui->checkBox_5->isChecked());
        lock.ui->radioButton_3->click();
        QVERIFY(checkedOf(lock, params).isEmpty());
        QVERIFY(lock.ui->checkBox_5->isChecked());
        QVERIFY(lock.ui->checkBox->isChecked());
    }

    // The page's unlock tests no connection: the request and one state read, no busy level.
    void lockPageUnlockAndLock()
    {
        device().setConnected(0);
        FormSystemLockA lock;
        QList<Shown> lockShown;
        lock.runMessageBox = [&](QMessageBox& b) { lockShown << Shown{b.windowTitle(), b.text()}; };
        lock.ui->lineEdit->setText(QStringLiteral("ab"));
        lock.ui->btn_unlock->click();
        const QList<SentOp> ops = lockOps();
        QCOMPARE(ops.size(), 2);
        // The unlock record has zero state bytes and the padded password, and it is sent even
        // though the device is offline.
        QCOMPARE(ops[0].data, hex("0000000061622020"));
        QCOMPARE(ops[1].op, QStringLiteral("requestDeviceInfo"));
        // The page's unlock never raises the busy level, so it stays at 0.
        QCOMPARE(device().getBusyLevel(), 0);
        // The lock button only warns, whatever the boxes show.
        device().sent.clear();
        // radioButton ticks the parameter boxes, yet the click below still gets only the warning.
        lock.ui->radioButton->click();
        lock.ui->btn_lock->click();
        QCOMPARE(lockShown.size(), 1);
        QCOMPARE(lockShown[0].title, QStringLiteral("加锁"));
        QCOMPARE(lockShown[0].text, QStringLiteral("请选择加锁选项."));
        QVERIFY(lockOps().isEmpty());
        // btnclose hides the page.
        lock.ui->btnclose->click();
        QVERIFY(lock.isHidden());
    }

    // ---- The lock dialog ----

    void dialogViews()
    {
        {
            CDialogLock dialog;
            QVERIFY(dialog.gbxLockType->isEnabled());
            QVERIFY(!dialog.edtPasswd2->isHidden());
            QVERIFY(!dialog.lblPasswd2->isHidden());
            QVERIFY(dialog.rBtnChangesOnly->isChecked());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Lock/Unlock"));
            QCOMPARE(dialog.edtPasswd1->echoMode(), QLineEdit::Password);
            // Every refresh code re-reads the type.
            device().setUiLockType(LOCK_TYPE_CHANGES_AND_VIEW, nullptr);
            device().notify(99, 0, 0);
            QVERIFY(!dialog.gbxLockType->isEnabled());
            QVERIFY(dialog.edtPasswd2->isHidden());
            QVERIFY(dialog.rBtnChangesAndView->isChecked());
        }
        // A dialog built while the model is locked shows the locked view straight away.
        CDialogLock locked;
        QVERIFY(!locked.gbxLockType->isEnabled());
        QVERIFY(locked.lblPasswd2->isHidden());
        QVERIFY(locked.rBtnChangesAndView->isChecked());
        // Back to unlocked: the button ticked last stays ticked.
        device().setUiLockType(LOCK_TYPE_NONE, nullptr);
        device().notify(2, 0, 0);
        QVERIFY(locked.gbxLockType->isEnabled());
        QVERIFY(locked.rBtnChangesAndView->isChecked());
    }

    // The two entries are compared as four-byte passwords padded with blanks. So "ab" equals "ab
    // ", é counts as a blank, and "abcd" against "abce" fails. An empty radio entry keeps the
    // preselected changes-only type.
    void dialogOk_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("type"); // the model's type afterwards; 0: the dialog stayed open
        QTest::newRow("two empty entries") << QString() << QString() << QString() << LOCK_TYPE_CHANGES_ONLY;
        QTest::newRow("blank padding")
            << QStringLiteral("ab") << QStringLiteral("ab  ") << QString() << LOCK_TYPE_CHANGES_ONLY;
        QTest::newRow("fourth character differs")
            << QStringLiteral("abcd") << QStringLiteral("abce") << QString() << LOCK_TYPE_NONE;
        QTest::newRow("outside ASCII counts as blank")
            << QStringLiteral("a\u00e9") << QStringLiteral("a ") << QString() << LOCK_TYPE_CHANGES_ONLY;
        QTest::newRow("everything") << QStringLiteral("pw") << QStringLiteral("pw")
                                    << QStringLiteral("rBtnEverthing") << LOCK_TYPE_EVERYTHING;
        QTest::newRow("changes and mutes")
            << QStringLiteral("x") << QStringLiteral("x") << QStringLiteral("rBtnChangesAndMutes")
            << LOCK_TYPE_CHANGES_AND_MUTES;
    }
    void dialogOk()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, radio);
        QFETCH(int, type);
        CDialogLock dialog;
        dialog.show();
        if (!radio.isEmpty())
            dialog.findChild<QRadioButton*>(radio)->click();
        dialog.edtPasswd1->setText(first);
        dialog.edtPasswd2->setText(second);
        dialog.btnOk->click();
        QCOMPARE(device().getUiLockType(), type);
        // The dialog stays open only on a mismatch, and the model then stays at LOCK_TYPE_NONE.
        QCOMPARE(dialog.isVisible(), type == LOCK_TYPE_NONE);
        // OK never clears the first entry.
        QCOMPARE(dialog.edtPasswd1->text(), first);
    }

    // The model keeps the type only: OK in the locked view lifts it with nothing compared,
    // Cancel changes nothing.
    void dialogLockedOkAndCancel()
    {
        device().setUiLockType(LOCK_TYPE_CHANGES_ONLY, nullptr);
        {
            CDialogLock dialog;
            dialog.show();
            dialog.btnCancel->click();
            QVERIFY(!dialog.isVisible());
            // Cancel rejects the dialog.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(device().getUiLockType(), LOCK_TYPE_CHANGES_ONLY);
        }
        CDialogLock dialog;
        dialog.show();
        dialog.edtPasswd1->setText(QStringLiteral("zz"));
        dialog.btnOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(device().getUiLockType(), LOCK_TYPE_NONE);
    }

    // ---- The developer test form ----

    void testFilePattern()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString target = dir.filePath(QStringLiteral("out/pattern.bin"));
        QDir(dir.path()).mkdir(QStringLiteral("out"));
        QSettings(dir.filePath(QStringLiteral("W9Config.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("TestFile"), target);

        FormMike form;
        QList<Shown> formShown;
        form.runMessageBox = [&](QMessageBox& b) { formShown << Shown{b.windowTitle(), b.text()}; };
        QCOMPARE(FormMike::testFilePath(), target);
        // The pattern is one byte pair (i, j) for i from 0 to 4 and j from 0 to 9. That makes 100
        // bytes, starting 00 00 00 01 and ending 04 09.
        QByteArray expected;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 10; ++j)
                expected.append(char(i)).append(char(j));
        for (int pass = 0; pass < 2; ++pass) { // the second write replaces the first
            QVERIFY(form.writeTestFile());
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), expected);
        }
        QVERIFY(formShown.isEmpty());

        // The path of the old form is a folder "c:" here, which does not exist.
        QSettings(dir.filePath(QStringLiteral("W9Config.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("TestFile"), QStringLiteral("c:/aaff.txt"));
        // "c:/aaff.txt" resolves as a path under a folder named "c:" that does not exist, so the
        // write fails and shows one "Write File" box whose text starts with the path.
        QVERIFY(!form.writeTestFile());
        QCOMPARE(formShown.size(), 1);
        QCOMPARE(formShown[0].title, QStringLiteral("Write File"));
        QVERIFY2(formShown[0].text.startsWith(QStringLiteral("Cannot write file c:/aaff.txt: ")),
                 qPrintable(formShown[0].text));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c:/aaff.txt"))));

        // A file system that fills up: the old file stays, the reason is given.
        QSettings(dir.filePath(QStringLiteral("W9Config.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("TestFile"), target);
        {
            // While the limit is active, the write fails with EFBIG's message. The earlier
            // 100-byte file is then read back unchanged, so a failed write never leaves a partial
            // target.
            FileSizeLimit full(60);
            QVERIFY(full.isActive());
            QVERIFY(!form.writeTestFile());
        }
        QCOMPARE(formShown.size(), 2);
        QCOMPARE(formShown[1].text,
                 QStringLiteral("Cannot write file %1: %2.").arg(target, qt_error_string(EFBIG)));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), expected);

        // Without the key: aaff.txt in the temporary folder.
        QFile::remove(dir.filePath(QStringLiteral("W9Config.ini")));
        // Once the key is gone, the path falls back to aaff.txt in the system temporary folder.
        QCOMPARE(FormMike::testFilePath(), QDir::temp().filePath(QStringLiteral("aaff.txt")));
        QDir::setCurrent(previous);

        form.show();
        // btnclose hides the form.
        form.ui->btnclose->click();
        QVERIFY(form.isHidden());
    }
};

QTEST_MAIN(TestLocks)
#include "tst_locks.moc"

// The lock tab of the system setup page end to end: the page, the device proxy and the
// protocol engine against the device emulator behind the USB HID seam. The emulator keeps
// the lock state and the password and reports the state with its device information.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedpages.h"
#include "icommstatus.h"
#include "setup/formsystemsetup.h"
#include "testwaits.h"
#include "top.h"
#include "waitquiet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// Every status text the proxy shows.
class StatusRecorder : public ICommStatus
{
public:
    void notifyTextChanged(const QString& text) override
    {
        QMutexLocker lock(&mutex);
        texts << text;
    }
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return texts;
    }

private:
    QMutex mutex;
    QStringList texts;
};

// Every message of the Qt message output while a test runs.
QMutex g_messagesMutex;
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;
void captureMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&g_messagesMutex);
        g_messages << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

class TestLocksEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormSystemSetup* page = nullptr;
    StatusRecorder status;
    QStringList pageMessages;

    bool startRig()
    {
        rig = std::make_unique<EmulatedPages>();
        rig->remote.setCommStatus(&status);
        page = rig->make<FormSystemSetup>();
        page->runMessageBox = [this](QMessageBox& b) {
            pageMessages << b.text();
            return static_cast<QAbstractButton*>(nullptr);
        };
        if (!rig->start(Transport::Hid))
            return false;
        QCoreApplication::processEvents();
        page->show();
        rig->emu.clearFrames();
        return true;
    }

    // Types the password into the tab's masked entry.
    void typePassword(const QString& text)
    {
        page->ui.lineEdit->clear();
        QTest::keyClicks(page->ui.lineEdit, text);
        QCOMPARE(page->ui.lineEdit->text(), text);
    }

    // Presses a flow button; returns the busy levels seen while the flow ran.
    QList<int> runFlow(QPushButton* button)
    {
        QList<int> seen;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { seen << rig->remote.getBusyLevel(); });
        sampler.start(40);
        button->click();
        sampler.stop();
        return seen;
    }

    // Waits until the device's answers to the flow's two state reads were shown.
    bool waitForStateReads()
    {
        return rig->emu.waitForFrames(2, FRAME_WAIT_MS, CMD_CONNECT) &&
               QTest::qWaitFor([this] { return rig->protocol.isIdle(); }, FRAME_WAIT_MS);
    }

    bool lockedView() const
    {
        return !page->ui.widget_lock->isHidden() && !page->ui.label_Lock->isHidden() &&
               page->ui.widget_Unlock->isHidden() && !page->ui.btn_unlock->isHidden() &&
               page->ui.btn_lock->isHidden();
    }
    bool unlockedView() const
    {
        return page->ui.widget_lock->isHidden() && page->ui.label_Lock->isHidden() &&
               !page->ui.widget_Unlock->isHidden() && page->ui.btn_unlock->isHidden() &&
               !page->ui.btn_lock->isHidden();
    }

private slots:
    void init()
    {
        pageMessages.clear();
        QMutexLocker lock(&g_messagesMutex);
        g_messages.clear();
        g_previousHandler = qInstallMessageHandler(captureMessages);
    }
    void cleanup()
    {
        qInstallMessageHandler(g_previousHandler);
        rig.reset();
    }

    void lockThenUnlock()
    {
        QVERIFY(startRig());
        QVERIFY(unlockedView());

        // Lock two items with "ab".
        page->ui.checkBox_micvol->click();
        page->ui.checkBox_12->click();
        typePassword(QStringLiteral("ab"));
        QList<int> busy = runFlow(page->ui.btn_lock);
        QVERIFY(!busy.isEmpty());
        QVERIFY2(std::all_of(busy.begin(), busy.end(), [](int b) { return b == 100; }),
                 "busy during the lock");
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(waitForStateReads());
        const QList<EmulatorFrame> frames = rig->emu.frames();
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].command, CMD_SET_PANEL_LOCK);
        QCOMPARE(frames[0].payload, QByteArray::fromHex("0101040061622020"));
        QCOMPARE(frames[1].command, CMD_CONNECT);
        QCOMPARE(frames[2].command, CMD_CONNECT);
        QVERIFY(rig->emu.isLocked());
        QTRY_VERIFY_WITH_TIMEOUT(lockedView(), FRAME_WAIT_MS);
        QVERIFY(page->ui.checkBox_micvol->isChecked());
        QVERIFY(page->ui.checkBox_12->isChecked());
        QVERIFY(!page->ui.checkBox_Config->isChecked());
        QVERIFY(page->ui.lineEdit->text().isEmpty());

        // A wrong password leaves the device locked, without a message.
        rig->emu.clearFrames();
        typePassword(QStringLiteral("zz"));
        busy = runFlow(page->ui.btn_unlock);
        QVERIFY(!busy.isEmpty());
        QVERIFY(std::all_of(busy.begin(), busy.end(), [](int b) { return b == 100; }));
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(waitForStateReads());
        QCOMPARE(rig->emu.frames(CMD_SET_PANEL_LOCK).value(0).payload,
                 QByteArray::fromHex("000000007a7a2020"));
        QVERIFY(rig->emu.isLocked());
        QTRY_VERIFY_WITH_TIMEOUT(page->ui.lineEdit->text().isEmpty(), FRAME_WAIT_MS);
        QVERIFY(lockedView());
        QVERIFY(pageMessages.isEmpty());

        // The right one unlocks.
        rig->emu.clearFrames();
        typePassword(QStringLiteral("ab"));
        runFlow(page->ui.btn_unlock);
        QVERIFY(waitForStateReads());
        QVERIFY(!rig->emu.isLocked());
        QTRY_VERIFY_WITH_TIMEOUT(unlockedView(), FRAME_WAIT_MS);
        QVERIFY(!page->ui.checkBox_micvol->isChecked());
        QVERIFY(pageMessages.isEmpty());
    }

    // With the device silent, the lock and the unlock each say that nothing was done, and
    // the view stays as the device last reported it; nothing of theirs goes out later.
    void silentDeviceIsReported_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("message");
        QTest::newRow("lock") << true << QString::fromUtf8("设备没有应答，参数未能加锁。");
        QTest::newRow("unlock") << false << QString::fromUtf8("设备没有应答，参数未能解锁。");
    }
    void silentDeviceIsReported()
    {
        QFETCH(bool, lock);
        QFETCH(QString, message);
        QVERIFY(startRig());
        if (!lock) {
            page->ui.checkBox_micvol->click();
            typePassword(QStringLiteral("ab"));
            runFlow(page->ui.btn_lock);
            QVERIFY(waitForStateReads());
            QTRY_VERIFY_WITH_TIMEOUT(lockedView(), FRAME_WAIT_MS);
        }
        EmulatorFaults faults;
        faults.silent = true;
        rig->emu.setFaults(faults);
        rig->emu.clearFrames();
        page->ui.checkBox_Config->click();
        typePassword(QStringLiteral("ab"));
        const QList<int> busy = runFlow(lock ? page->ui.btn_lock : page->ui.btn_unlock);
        QVERIFY(std::all_of(busy.begin(), busy.end(), [](int b) { return b == 100; }));
        QCOMPARE(pageMessages, QStringList{message});
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QCOMPARE(rig->remote.isConnected(), 1); // silent is not gone
        QCOMPARE(rig->emu.frames().value(0).command, CMD_SET_PANEL_LOCK);
        QVERIFY(lock ? unlockedView() : lockedView());
        const int sent = rig->emu.frameCount();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol, 30));
        QCOMPARE(rig->emu.frameCount(), sent);
    }

    // The password reaches the device and nothing else: no status text, no message output,
    // and the entry is empty once the device reported its state.
    void passwordStaysOnTheWire()
    {
        QVERIFY(startRig());
        const QString secret = QStringLiteral("Qx7#");
        page->ui.checkBox_Config->click();
        typePassword(secret);
        runFlow(page->ui.btn_lock);
        QVERIFY(waitForStateReads());
        QCOMPARE(rig->emu.lockPassword(), secret.toLatin1());
        QTRY_VERIFY_WITH_TIMEOUT(lockedView(), FRAME_WAIT_MS);
        typePassword(secret);
        runFlow(page->ui.btn_unlock);
        QVERIFY(waitForStateReads());
        QTRY_VERIFY_WITH_TIMEOUT(unlockedView(), FRAME_WAIT_MS);
        QVERIFY(page->ui.lineEdit->text().isEmpty());
        QVERIFY(!status.all().isEmpty());
        for (const QString& text : status.all())
            QVERIFY2(!text.contains(secret), qPrintable(text));
        QMutexLocker lock(&g_messagesMutex);
        for (const QString& text : g_messages)
            QVERIFY(!text.contains(secret));
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY(!label->text().contains(secret));
    }
};

QTEST_MAIN(TestLocksEndToEnd)
#include "tst_locks_e2e.moc"

// The system setup page end to end: the tool bar's read-all flow fills it from the device
// emulator over COM (a pseudo-terminal behind COM1) and over USB (the HID seam), and its
// download buttons reach the emulator through the device proxy and the protocol engine.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "formtoolbutton.h"
#include "pageglobals.h"
#include "programs/formprog.h"
#include "setup/formsystemsetup.h"
#include "spinboxes.h"
#include "waitquiet.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace
{

QByteArray bytesOf(const uint8_t* data, int n)
{
    return QByteArray(reinterpret_cast<const char*>(data), n);
}

bool parked(int byte)
{
    return byte == 14 || byte == 20 || (byte >= 48 && byte <= 52);
}

} // namespace

class TestSystemSetupEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedToolBar> rig;
    FormSystemSetup* page = nullptr;
    QStringList pageMessages;

    void attach(const QString& transport) { QVERIFY(rig->attach(transport == QLatin1String("com"))); }

    // The table writes the emulator received, oldest first.
    QList<EmulatorFrame> tableWrites() const
    {
        QList<EmulatorFrame> writes;
        for (const EmulatorFrame& f : rig->emu.frames())
            if (f.command == CMD_WRITE_KEY_MAP || f.command == CMD_WRITE_IR_ADVANCED ||
                f.command == CMD_WRITE_RS232_TABLE)
                writes << f;
        return writes;
    }

private slots:
    void init()
    {
        rig = std::make_unique<EmulatedToolBar>();
        page = rig->systemSetup;
        pageMessages.clear();
        page->runMessageBox = [this](QMessageBox& box) {
            pageMessages << box.text();
            return static_cast<QAbstractButton*>(nullptr);
        };
    }

    void cleanup() { rig.reset(); }

    // The page's form built before the read-all flow, or waiting for the page's first show
    // after it: the tables the flow reads meanwhile are there when the form comes.
    void readAllThenDownload_data()
    {
        QTest::addColumn<QString>("transport");
        QTest::addColumn<bool>("builtFirst");
        QTest::newRow("com") << QStringLiteral("com") << true;
        QTest::newRow("usb") << QStringLiteral("usb") << true;
        QTest::newRow("usb, form built on the first show") << QStringLiteral("usb") << false;
    }

    void readAllThenDownload()
    {
        QFETCH(QString, transport);
        QFETCH(bool, builtFirst);
        QVERIFY(!page->formBuilt());
        if (builtFirst)
            page->ensureForm();
        attach(transport);
        QByteArray keys(70, 0), codes(70, 0);
        for (int i = 0; i < 70; ++i) {
            keys[i] = char(0x90 + i);
            codes[i] = char(0x20 + 2 * i);
        }
        const QByteArray steps(
            "\x01\x03\x02\x05\x02\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07", 20);
        rig->emu.setKeyMap(keys);
        rig->emu.setRs232Table(codes);
        rig->emu.setIrAdvanced(steps);

        QVERIFY(rig->connectOnline(transport == QLatin1String("com")));

        // The page holds and shows the device's three tables.
        QCOMPARE(bytesOf(page->remoteKeyMap.data(), 70), keys);
        QCOMPARE(bytesOf(page->rs232Table.data(), 70), codes);
        QCOMPARE(bytesOf(page->irAdvanced.data(), 20), steps);
        QCOMPARE(page->formBuilt(), builtFirst);
        page->show();
        for (int i = 0; i < 69; ++i)
            QCOMPARE(page->ui.keyBox[i]->value(), parked(i) ? 0x50 : 0x90 + i);
        for (int i = 0; i < 70; ++i)
            QCOMPARE(page->ui.rs232Box[i]->value(), 0x20 + 2 * i);
        QCOMPARE(page->ui.spinbox_des_user->text(), QStringLiteral("6F"));
        QVERIFY(page->ui.checkBox_13->isChecked());
        QCOMPARE(page->ui.doubleSpinBox_Mike->value(), 1.5);
        QCOMPARE(page->ui.doubleSpinBox_Effic->value(), 2.5);
        QCOMPARE(page->ui.spinBox_Pitch->value(), 2);

        // Key-map download: the step parameters, then the key map, as collected.
        rig->emu.clearFrames();
        page->ui.keyBox[2]->setValue(0x11);
        page->ui.btn_down->click();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_WRITE_KEY_MAP));
        QList<EmulatorFrame> writes = tableWrites();
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].command, CMD_WRITE_IR_ADVANCED);
        QCOMPARE(writes[0].payload, steps);
        QCOMPARE(writes[1].command, CMD_WRITE_KEY_MAP);
        QByteArray sentKeys = keys;
        sentKeys[2] = 0x11;
        for (int i = 0; i < 70; ++i)
            if (parked(i))
                sentKeys[i] = 0x50;
        QCOMPARE(writes[1].payload, sentKeys);
        QCOMPARE(rig->emu.keyMap(), sentKeys);

        // RS-232 download.
        rig->emu.clearFrames();
        page->ui.rs232Box[30]->setValue(0x01);
        page->ui.btn_down_rs232->click();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_WRITE_RS232_TABLE));
        QByteArray sentCodes = codes;
        sentCodes[30] = 0x01;
        QCOMPARE(rig->emu.lastFrame(CMD_WRITE_RS232_TABLE).payload, sentCodes);
        QCOMPARE(tableWrites().size(), 1);

        // Repeated codes: refused with a message, nothing reaches the device.
        rig->emu.clearFrames();
        page->ui.keyBox[3]->setValue(0x11);
        page->ui.btn_down->click();
        page->ui.rs232Box[31]->setValue(0x01);
        page->ui.btn_down_rs232->click();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol()));
        QCOMPARE(tableWrites().size(), 0);
        QCOMPARE(pageMessages.size(), 2);
        QCOMPARE(pageMessages[0], QStringLiteral("数据出错.\n\r11: 音乐音量减 麦克风音量加"));
    }

    void offlinePageSendsNothing()
    {
        attach(QStringLiteral("usb"));
        QCOMPARE(g_top->device->isConnected(), 0);
        page->ensureForm();
        page->ui.keyBox[2]->setValue(0xC1);
        page->ui.btn_down->click();
        page->ui.btn_down_rs232->click();
        page->ui.btn_read->click();
        page->ui.btn_read_rs232->click();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol()));
        QCOMPARE(rig->emu.frameCount(), 0);
        QCOMPARE(pageMessages, QStringList());
        QCOMPARE(int(page->remoteKeyMap[2]), 0xC1); // collected all the same
    }
};

QTEST_MAIN(TestSystemSetupEndToEnd)
#include "tst_systemsetup_e2e.moc"

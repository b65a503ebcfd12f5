// The device setup page end to end: the device proxy and the protocol engine against the
// device emulator behind the USB HID seam.
#include "commands.h"
#include "emulatedpages.h"
#include "programs/formprog.h"
#include "recordingobserver.h"
#include "setup/formdevicesetup.h"
#include "showactive.h"
#include "spinboxes.h"
#include "testbytes.h"
#include "testwaits.h"
#include "top.h"
#include "ui_FormDeviceSetup.h"

#include <QComboBox>
#include <QTest>

#include <memory>

// Every test gets a fresh rig, page and observer log, and init starts the link over HID. The
// device side is checked through the frames the emulator records, and the page side through the
// observer's Refresh entries.
class TestDeviceSetupEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormDeviceSetup* page = nullptr;
    // The log is attached to rig->remote, so cleanup drops it before the rig it listens to.
    std::unique_ptr<RecordingObserver> log;

    void focusPage() { QVERIFY(showActive(page)); }

private slots:
    void initTestCase() { qputenv("W9_COM_PORTS", ""); }
    void init()
    {
        g_currentProgram = ProgramImage();
        rig = std::make_unique<EmulatedPages>();
        // The emulator answers the setup-index read with 1. connectReadsTheSetupIndex waits for
        // that 1, and immediateControlsReachTheDevice moves away from it.
        rig->emu.setSetupIndex(1);
        page = rig->make<FormDeviceSetup>();
        // The form exists before start(), so the setup-index answer that follows the connect can
        // land in ui->comboBox.
        page->ensureForm();
        log = std::make_unique<RecordingObserver>(&rig->remote);
        QVERIFY(rig->start(Transport::Hid));
    }
    void cleanup()
    {
        log.reset();
        rig.reset();
    }

    // The connect reply makes the page ask for the setup index and show the answer.
    void connectReadsTheSetupIndex()
    {
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_READ_SETUP_INDEX));
        QVERIFY(QTest::qWaitFor([&] { return page->ui->comboBox->currentIndex() == 1; }, FRAME_WAIT_MS));
    }

    void maximumVolumeEditReachesTheDevice()
    {
        focusPage();
        rig->emu.clearFrames();
        log->clear();
        page->ui->spinbox_music_max->setFocus();
        page->ui->spinbox_music_max->setValue(-10.0);
        // The write is driven by calling the page's onTimeOut until the emulator has recorded one
        // system write.
        QVERIFY(tickUntil(rig->emu, CMD_SET_SYSTEM_PARAM, 1, [this] { page->onTimeOut(); }));
        // -10.0 dB goes out as 41, in half-dB steps above -30.5: (-10 + 30.5) × 2 = 41. The
        // microphone's 45 for -8.0 dB further down uses the same scale.
        QCOMPARE(rig->emu.lastFrame(CMD_SET_SYSTEM_PARAM).payload, bytes({0, 41}));
        QVERIFY(log->contains(Refresh{NOTIFY_VOLUME_LIMIT, 41, VOLUME_GROUP_MUSIC}));
    }

    // The model's band gains are lowered to the new limit before the device hears of it.
    void gainLimitEditReachesTheDevice()
    {
        focusPage();
        // This band gain is expected to end at the new limit, 10 + eqLimitBase, once the limit
        // edit goes through.
        rig->remote.setBandGain(CH_MUSIC_L, 3, 280, false);
        rig->emu.clearFrames();
        log->clear();
        page->ui->spinbox_music_peq_gain->setFocus();
        page->ui->spinbox_music_peq_gain->setValue(7.0);
        QVERIFY(tickUntil(rig->emu, CMD_SET_SYSTEM_PARAM, 1, [this] { page->onTimeOut(); }));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_SYSTEM_PARAM).payload, bytes({29, 10}));
        QCOMPARE(rig->remote.getBandGain(CH_MUSIC_L, 3), 10 + SystemBlock::eqLimitBase);
        QVERIFY(log->contains(Refresh{NOTIFY_VOLUME_LIMIT, 10, EQ_LIMIT_GROUP_BASE + VOLUME_GROUP_MUSIC}));
    }

    void immediateControlsReachTheDevice()
    {
        focusPage();
        // The test waits for the connect's index 1 first, so choosing 0 afterwards is a real
        // change.
        QVERIFY(QTest::qWaitFor([&] { return page->ui->comboBox->currentIndex() == 1; }, FRAME_WAIT_MS));
        rig->emu.clearFrames();
        page->ui->comboBox->setFocus();
        page->ui->comboBox->setCurrentIndex(0);
        // There is no onTimeOut call here: both controls are expected to reach the device without
        // a tick of the page.
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SEND_BYTE_F7));
        QCOMPARE(rig->emu.lastFrame(CMD_SEND_BYTE_F7).payload, bytes({0}));
        page->ui->comboBox_dbb_bassswitch->setFocus();
        page->ui->comboBox_dbb_bassswitch->setCurrentIndex(1);
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MUSIC_PARAM).payload, bytes({38, 1}));
    }

    // A program read from the device reloads the page from the image.
    void programReadReloadsThePage()
    {
        QByteArray image = rig->emu.program(0);
        image[ProgramImage::systemSetup + 1] = char(45);  // microphone maximum -8.0 dB
        image[ProgramImage::systemSetup + 28] = char(30); // microphone gain limit 9.0 dB
        rig->emu.setProgram(0, image);
        FormProg prog;
        // fetchProgram reads program 0 from the emulator. The page is expected to reload from that
        // image without any call made on the page.
        QVERIFY(prog.fetchProgram(0));
        QCOMPARE(int(page->settings[1]), 45);
        QCOMPARE(page->ui->spinbox_mike_max->value(), -8.0);
        QCOMPARE(page->ui->spinbox_mike_peq_gain->value(), 9.0);
        QVERIFY(log->contains(Refresh{NOTIFY_VOLUME_LIMIT, 45, VOLUME_GROUP_MIC}));
    }
};

QTEST_MAIN(TestDeviceSetupEndToEnd)
#include "tst_devicesetup_e2e.moc"

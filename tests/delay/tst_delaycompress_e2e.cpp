// The delay and compressor page end to end: the page, the program page, the device proxy
// and the protocol engine against the device emulator over USB HID, ticked like the main
// window does.

#include "commands.h"
#include "delay/formdelaycompress.h"
#include "deviceemulator.h"
#include "emulatedpages.h"
#include "emulatorframes.h"
#include "pageglobals.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "showactive.h"
#include "testwaits.h"
#include "top.h"
#include "waitquiet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestDelayCompressE2E : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    Formdelaycompress* page = nullptr;

    // Builds a fresh emulator rig, creates the program page before the delay and compressor page,
    // then shows and activates the page and starts the ticking. The && skips the ticking when the
    // page fails to become active, and any false return stops the test at its QVERIFY.
    bool startRig()
    {
        rig = std::make_unique<EmulatedPages>();
        rig->makeProgramPage();
        page = rig->make<Formdelaycompress>();
        return showActive(page) && rig->startTicked();
    }
    // Call only after startRig has set page.
    FormdelaycompressForm& ui() { return *page->ui; }

private slots:
    void initTestCase() { qputenv("W9_COM_PORTS", ""); }
    // Runs before every test, so a program number left by an earlier test does not carry into the
    // next rig.
    void init() { g_currentProgram.fill(0); }
    // Destroys the rig after every test, so each test starts from an empty frame list.
    void cleanup() { rig.reset(); }

    void musicRightDelayOnTheWire()
    {
        QVERIFY(startRig());
        QSlider* slider = ui().delaySlider[CH_MUSIC_R];
        // Focus goes to the control before its value changes, the same order a user's edit has.
        slider->setFocus();
        slider->setValue(300);
        // Frame counts are cumulative per command: this waits for the first music frame, the wait
        // after switching off for the second.
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
        const EmulatorFrame f = rig->emu.lastFrame(CMD_SET_MUSIC_PARAM);
        QVERIFY(f.checksumOk);
        // requestFrame rebuilds the full request from command and payload, so the comparison
        // covers the framing bytes as well as the payload.
        QCOMPARE(DeviceEmulator::requestFrame(f.command, f.payload).toHex(' '),
                 QByteArray("11 22 33 a5 01 50 03 14 2c 01 15 44 55 66"));
        // Switched off: the high byte carries the off bit.
        ui().delaySwitch[CH_MUSIC_R]->click();
        QVERIFY(rig->emu.waitForFrames(2, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
        // Slider value 300 is 0x012C, sent low byte 2c then high byte 01; switching off sets 0x80
        // in that high byte, giving 81.
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MUSIC_PARAM).payload, QByteArray::fromHex("142c81"));
        // The spin still reads 30.0 after switching off, and the payload still carries 2c, so the
        // off state leaves the delay value itself in place.
        QCOMPARE(ui().delaySpin[CH_MUSIC_R]->value(), 30.0);
    }

    void compressorAndCurveCommands()
    {
        QVERIFY(startRig());
        QComboBox* micB = ui().switchCombo[CH_MIC_B];
        micB->setFocus();
        micB->setCurrentIndex(3);
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_COMP_SWITCH));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_COMP_SWITCH).payload, QByteArray::fromHex("0103"));

        ui().ButDuozd->click();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_COMP_OPTION));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_COMP_OPTION).payload, QByteArray::fromHex("01"));
        QVERIFY(ui().widget_duozhedian->isVisible());

        ui().pushButton->click();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_COMP_CURVE));
        const QByteArray curve = rig->emu.lastFrame(CMD_SET_COMP_CURVE).payload;
        QCOMPARE(curve.size(), 40);
        // The 40 bytes are one zero byte, 33 bytes of 180 and a six-byte tail: 1 + 33 + 6.
        QCOMPARE(curve, QByteArray(1, 0) + QByteArray(33, char(180)) + QByteArray::fromHex("2d7269369c03"));
        // The exact list also proves that no other command was sent and that the three came in
        // this order.
        QCOMPARE(emulatorCommands(rig->emu.frames()),
                 (QList<int>{CMD_SET_COMP_SWITCH, CMD_SET_COMP_OPTION, CMD_SET_COMP_CURVE}));
    }

    void auxReloadSendsNothing()
    {
        QVERIFY(startRig());
        rig->remote.setCompRatio(CH_CENTER, 5);
        // Simulates a change made elsewhere: the remote writes the ratio and announces it, and the
        // page must show it without sending anything back.
        rig->remote.notify(NOTIFY_AUX_CHANGED, 0, 0);
        QCOMPARE(ui().ratioCombo[CH_CENTER]->currentIndex(), 5);
        // Lets the emulator, remote and protocol settle first, so an echo sent late would still
        // appear in the frame list.
        QVERIFY(waitQuiet(rig->emu, &rig->remote, rig->protocol));
        QVERIFY(rig->emu.frames().isEmpty());
    }

    void linkOnReadsTheProgramBack()
    {
        QVERIFY(startRig());
        QByteArray image = rig->emu.program(0);
        // The byte is patched in the emulator's program 0 before linking, so a ratio of 6 shown
        // afterwards can only come from the read-back image.
        image[2005 + 7 * 7 + 2] = 6; // the device's center ratio
        rig->emu.setProgram(0, image);
        // Linking music L also checks its pair music R and starts the link flow, which writes one
        // music parameter and then reads the program back chunk by chunk.
        ui().pairLinkBox[CH_MUSIC_L]->click();
        QVERIFY(ui().pairLinkBox[CH_MUSIC_R]->isChecked());
        QVERIFY(QTest::qWaitFor([this] { return rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) >= 42; },
                                FRAME_WAIT_MS));
        // Waiting for the flow to stop, not only for the chunk reads, makes the frame list
        // complete before the exact comparison.
        QVERIFY(QTest::qWaitFor([] { return !LinkSender::isFlowRunning(); }, FRAME_WAIT_MS));
        const QList<EmulatorFrame> frames = rig->emu.frames();
        QCOMPARE(emulatorCommands(frames),
                 QList<int>{CMD_SET_MUSIC_PARAM} + QList<int>(42, CMD_READ_PROGRAM_CHUNK));
        QCOMPARE(frames.first().payload, QByteArray::fromHex("2501"));
        // The page shows the program it read back.
        QCOMPARE(ui().ratioCombo[CH_CENTER]->currentIndex(), 6);
        // The progress window may never have been created; if it was, it must be hidden once the
        // flow ends.
        QVERIFY(!page->linkSender().progressWindow() || !page->linkSender().progressWindow()->isVisible());
    }
};

// QTEST_MAIN provides the QApplication that the shown widgets need.
QTEST_MAIN(TestDelayCompressE2E)
#include "tst_delaycompress_e2e.moc"

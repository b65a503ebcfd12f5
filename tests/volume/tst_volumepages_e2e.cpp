// The three-volume strip and the recorder page end to end: the device proxy and the
// protocol engine against the device emulator behind the USB HID seam.
#include "commands.h"
#include "delay/formrecorder.h"
#include "emulatedstack.h"
#include "testbytes.h"
#include "top.h"
#include "ui_Form3Vol.h"
#include "volume/form3vol.h"
#include "waitquiet.h"

#include <QSlider>
#include <QTest>

#include <memory>

// Each test gets a freshly started rig on the HID transport, and the rig is torn down afterwards,
// so frames and device state never carry over from one test to the next.
class TestVolumePagesEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedTop> rig;

private slots:
    // Runs once, before the first init, so every rig in this run starts with W9_COM_PORTS set to
    // an empty value.
    void initTestCase() { qputenv("W9_COM_PORTS", ""); }
    void init()
    {
        // Resets the global program image before the rig starts, so each test begins from a
        // default ProgramImage rather than one an earlier test left behind.
        g_currentProgram = ProgramImage();
        rig = std::make_unique<EmulatedTop>();
        QVERIFY(rig->start(Transport::Hid));
        // Drops any frames recorded while the rig was starting, so frame counts and lastFrame only
        // see the frames the test itself caused.
        rig->emu.clearFrames();
    }
    void cleanup()
    {
        // The protocol engine is shut down before the rig that owns the emulator is destroyed.
        rig->protocol.shutdown();
        rig.reset();
    }

    void hotKeysReachTheDevice()
    {
        Form3Vol strip;
        strip.music_add_slot();
        QVERIFY(rig->tickUntil(CMD_SET_MUSIC_PARAM));
        const EmulatorFrame music = rig->emu.lastFrame(CMD_SET_MUSIC_PARAM);
        QVERIFY(music.checksumOk);
        // The whole request is rebuilt from the recorded command and payload and compared byte for
        // byte, so the check covers header, length, checksum and trailer as well as the payload.
        QCOMPARE(DeviceEmulator::requestFrame(music.command, music.payload),
                 bytes({0x11, 0x22, 0x33, 0xA5, 0x01, 0x50, 0x02, 0x00, 0x16, 0x69, 0x44, 0x55, 0x66}));
        strip.mike_add_slot();
        strip.effect_dec_slot();
        QVERIFY(rig->tickUntil(CMD_SET_MIC_PARAM));
        QVERIFY(rig->tickUntil(CMD_SET_EFFECT_PARAM));
        // groupWrite reads byte 0 as the index and byte 1 as the value, so this payload stores
        // value 22 under microphone index 32.
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MIC_PARAM).payload, bytes({32, 22}));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_EFFECT_PARAM).payload, bytes({0, 20}));
    }

    void recorderLevelReachesTheDevice()
    {
        FormRecorder page;
        page.show();
        page.activateWindow();
        // The page must be the active window before the slider can take keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto* slider = page.findChild<QSlider*>("Dir_Recorder_Slider_R");
        slider->setFocus();
        // Two value changes should give two recorder frames; lastFrame then returns the one for
        // the second value.
        slider->setValue(10);
        slider->setValue(20);
        QVERIFY(rig->tickUntil(CMD_SET_RECORDER_PARAM, 2));
        const EmulatorFrame frame = rig->emu.lastFrame(CMD_SET_RECORDER_PARAM);
        QVERIFY(frame.checksumOk);
        QCOMPARE(DeviceEmulator::requestFrame(frame.command, frame.payload),
                 bytes({0x11, 0x22, 0x33, 0xA5, 0x01, 0x55, 0x02, 0x12, 0x14, 0x7E, 0x44, 0x55, 0x66}));
        // Once the rig has gone quiet, the count must still be exactly two, so no extra recorder
        // frame followed.
        QVERIFY(tickQuiet(*rig));
        QCOMPARE(rig->emu.frameCount(CMD_SET_RECORDER_PARAM), 2);
    }
};

QTEST_MAIN(TestVolumePagesEndToEnd)
#include "tst_volumepages_e2e.moc"

// The microphone and music pages end to end: the program page reads the current program
// from the device emulator behind the USB HID seam, the pages show its microphone and
// music bytes on both sides, and their edits reach the emulator as group frames.
#include "commands.h"
#include "emulatedstack.h"
#include "inputpagetest.h"
#include "mic/formmikeparams.h"
#include "music/formmainparams.h"
#include "paramindexes.h"
#include "programs/formprog.h"
#include "testbytes.h"
#include "top.h"
#include "ui_FormMainParams.h"

#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

class TestInputPagesEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedTop> rig;

    // The channel is stored first and the channel-changed notification is sent second, so a page
    // that reacts to the notification reads the new side; the comparisons that follow each call
    // depend on that refresh.
    void selectSide(int ch)
    {
        rig->remote.setSelectedChannel(ch);
        rig->remote.notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    }

private slots:
    void init()
    {
        // The program image is a global shared by the pages, so it is reset before each test;
        // otherwise bytes from a previous test would still be showing.
        g_currentProgram = ProgramImage();
        rig = std::make_unique<EmulatedTop>();
        QVERIFY(rig->start(Transport::Hid));
        // Start-up over the HID transport already sends frames; clearing them here means later
        // frame counts and lastFrame checks see only what this test caused.
        rig->emu.clearFrames();
    }
    // Dropping the rig tears down the emulator and its transport after every test, so each test
    // starts against a fresh device.
    void cleanup() { rig.reset(); }

    void programBytesShowAndEditsArrive()
    {
        QByteArray image = DeviceEmulator::defaultProgram(0);
        // Pairs of {offset, value} written over default program 0. Each side gets different
        // values, so a page showing the wrong side's byte fails: offset 40 = 30 is checked as
        // microphone A's volume, and offset 66 = 31 as microphone B's volume.
        const int programBytes[][2] = {{40, 30}, {47, 11}, {48, 1},   {49, 4},  {50, 2},
                                       {66, 31}, {73, 12}, {74, 0},   {75, 5},  {76, 60},
                                       {183, 9}, {211, 7}, {213, 40}, {238, 8}, {240, 44}};
        for (const auto& b : programBytes)
            image[b[0]] = char(b[1]);
        rig->emu.setProgram(0, image);

        FormProg prog;
        FormMikeParams mike;
        FormMainParams musicPage;
        // The music page's widgets are built while the page stays hidden, so it can be filled by
        // the channel notifications before it is ever shown.
        musicPage.ensureForm(); // not shown yet
        mike.show();
        QVERIFY(QTest::qWaitForWindowActive(&mike));
        // The program is read from the emulator into g_currentProgram; the next check proves
        // microphone B's byte (31, written at offset 66) reached the global before any page reads
        // it.
        QVERIFY(prog.fetchProgram(0));
        QCOMPARE(int(g_currentProgram[ProgramImage::micB]), 31);

        selectSide(CH_MIC_A);
        QCOMPARE(mike.ui.Slider_MikeVol_12->value(), 30);
        QCOMPARE(mike.ui.comboBox_noisegate->currentIndex(), 11);
        QCOMPARE(mike.ui.comboBox_FBX->currentIndex(), 4);
        QCOMPARE(mike.ui.comboBox_option->currentIndex(), 2);
        QCOMPARE(mike.ui.comboBox_enhance->currentIndex(), 60);
        selectSide(CH_MIC_B);
        QCOMPARE(mike.ui.Slider_MikeVol_12->value(), 31);
        QCOMPARE(mike.ui.comboBox_noisegate->currentIndex(), 12);
        QCOMPARE(mike.ui.comboBox_FBX->currentIndex(), 5);
        selectSide(CH_MUSIC_L);
        QCOMPARE(musicPage.form()->vol_mus_Slider->value(), 40);
        QCOMPARE(musicPage.form()->combobox_noisegate->currentIndex(), 7);
        QCOMPARE(musicPage.form()->vol_mus_Slider_2->value(), 9);
        selectSide(CH_MUSIC_R);
        QCOMPARE(musicPage.form()->vol_mus_Slider->value(), 44);
        QCOMPARE(musicPage.form()->noise_mus_Slider->value(), 8);

        // Edits: the music volume on the right, the microphone B noise gate, the curve "ON".
        rig->emu.clearFrames();
        // The frames were cleared just above, so tickUntil counts only frames sent by the edits
        // below and not those left over from the fetch.
        musicPage.show();
        QVERIFY(QTest::qWaitForWindowActive(&musicPage));
        userSet(musicPage.form()->vol_mus_Slider, 50);
        // Waits until one music-parameter frame has reached the emulator. Its payload is the
        // parameter index followed by the value, here index 17 and value 50, which the emulator
        // then reports through paramValue.
        QVERIFY(rig->tickUntil(CMD_SET_MUSIC_PARAM, 1));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MUSIC_PARAM).payload, ::bytes({17, 50}));
        QCOMPARE(rig->emu.paramValue(CMD_SET_MUSIC_PARAM, 17), 50);

        selectSide(CH_MIC_B);
        // The music page took the focus when it was shown, so the microphone page is made the
        // active window again before its controls are edited.
        mike.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mike));
        userSet(mike.ui.noise_mic_Slider, 20);
        mike.ui.radioButton->click();
        // Two microphone frames are expected: the noise gate at parameter 24 with value 20, then
        // the curve sent by the radio button. The last frame is the curve; its checksum is checked
        // and its payload is compared byte for byte.
        QVERIFY(rig->tickUntil(CMD_SET_MIC_PARAM, 2));
        QCOMPARE(rig->emu.paramValue(CMD_SET_MIC_PARAM, 24), 20);
        const EmulatorFrame on = rig->emu.lastFrame(CMD_SET_MIC_PARAM);
        QVERIFY(on.checksumOk);
        QCOMPARE(on.payload, ::bytes({112, 1, 90, 220, 210, 84, 56, 188, 56, 188, 56, 188, 56, 188}));
    }
};

QTEST_MAIN(TestInputPagesEndToEnd)
#include "tst_inputpages_e2e.moc"

// The main and center output pages end to end: the program page reads the current program
// from the device emulator (behind the USB HID seam), the sing/dance panel switches the
// variant, and the pages' edits reach the emulator as main and center group writes and as
// the center's delay write.
#include "commands.h"
#include "emulatedpages.h"
#include "music/formcenterparams.h"
#include "music/formcinemavol.h"
#include "outputpagetest.h"
#include "programs/formprog.h"
#include "spinboxes.h"
#include "testbytes.h"
#include "testwaits.h"
#include "top.h"
#include "ui_FormCenterParams.h"
#include "ui_FormCinemaVol.h"
#include "ui_FormMainVol.h"
#include "volume/formmainvol.h"
#include "waitquiet.h"

#include <QPushButton>
#include <QSlider>

#include <memory>

// Drives the program page, the sing/dance panel and the main and center pages against the device
// emulator over the HID transport, checking both the frames the emulator receives and the bytes
// left in g_currentProgram.
class TestMainOutputEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    // Pages made by the rig in init; each test gets fresh ones because cleanup drops the rig.
    FormProg* prog = nullptr;
    FormCinemaVol* mainPage = nullptr;
    FormCenterParams* centerPage = nullptr;
    FormMainVol* panel = nullptr;

    // Ticks until the link is quiet, then what the emulator holds of the command, as
    // request frames (none when the link did not settle: the test has then failed).
    QList<QByteArray> settledFrames(uint8_t command)
    {
        QList<QByteArray> r;
        // QTest::qVerify is used instead of QVERIFY because QVERIFY returns void and this function
        // returns a list; qVerify records the failure and returns false, so an empty list comes
        // back.
        if (!QTest::qVerify(tickQuiet(*rig), "tickQuiet(*rig)", "", __FILE__, __LINE__))
            return r;
        // Each stored frame is rebuilt into a whole request frame, so tests can compare full wire
        // bytes and not just payloads.
        for (const EmulatorFrame& f : rig->emu.frames(command))
            r << DeviceEmulator::requestFrame(f.command, f.payload);
        return r;
    }
    void select(int ch)
    {
        // Sets the remote's selection and then sends the channel-changed notification, so the
        // pages refresh for the new channel.
        rig->remote.setSelectedChannel(ch);
        rig->remote.notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    }
    void loadProgram(const QList<QPair<int, int>>& bytes)
    {
        // Starts from the emulator's default program 0 and overwrites only the listed offsets, so
        // every other byte keeps its default.
        QByteArray image = DeviceEmulator::defaultProgram(0);
        for (const auto& b : bytes)
            image[b.first] = char(b.second);
        rig->emu.setProgram(0, image);
        // The program page fetches through the emulator, which fills g_currentProgram; the frames
        // of that read are then cleared so later counts cover only the edits.
        QVERIFY(prog->fetchProgram(0));
        rig->emu.clearFrames();
    }

private slots:
    void init()
    {
        // g_currentProgram is global, so it is reset here to keep one test's edits from reaching
        // the next.
        g_currentProgram = ProgramImage();
        rig = std::make_unique<EmulatedPages>();
        QVERIFY(rig->start(Transport::Hid));
        prog = rig->make<FormProg>();
        mainPage = rig->make<FormCinemaVol>();
        centerPage = rig->make<FormCenterParams>();
        panel = rig->make<FormMainVol>();
        // Both pages listen to the panel's changedance, so one dance click switches them together.
        connect(panel, &FormMainVol::changedance, mainPage, &FormCinemaVol::changedance);
        connect(panel, &FormMainVol::changedance, centerPage, &FormCenterParams::changedance);
    }
    void cleanup() { rig.reset(); }

    // With the link off, typing 0.0 dB in the right gain box gives one main write, a stored byte
    // of 61 and a slider of 61, so 0.0 dB corresponds to slider value 61.
    void unlinkedMainRightGainTyped()
    {
        loadProgram({{ProgramImage::linkMainLR, 0},
                     {299, 20},
                     {ProgramImage::singDanceSelect, 0},
                     {ProgramImage::autoFlag, 1}});
        select(CH_MAIN_R);
        // Builds the form without showing the page, so the check sees what the page already holds
        // from the load.
        mainPage->ensureForm(); // not shown yet
        Ui::FormCinemaVol* f = mainPage->form();
        QCOMPARE(f->sldr_output->value(), 20);
        QVERIFY(showActive(mainPage));
        userSets(f->spinBox_output, 0.0);
        // Waits for the first write; settledFrames then ticks until quiet to prove that no second
        // write follows.
        QVERIFY(rig->tickUntil(CMD_SET_MAIN_PARAM, 1));
        QCOMPARE(settledFrames(CMD_SET_MAIN_PARAM),
                 QList<QByteArray>{
                     bytes({0x11, 0x22, 0x33, 0xA5, 0x01, 0x51, 0x02, 0x10, 0x3D, 0x21, 0x44, 0x55, 0x66})});
        QCOMPARE(g_currentProgram.get(299), uint8_t(61));
        QCOMPARE(f->sldr_output->value(), 61);
        QCOMPARE(f->spinBox_output->value(), 0.0);
    }

    // With the link on, one music edit on the right side stores 30 at both 257 and 300, yet the
    // emulator gets a single write.
    void linkedMainRightMusicEdit()
    {
        loadProgram({{ProgramImage::linkMainLR, 1},
                     {257, 10},
                     {300, 11},
                     {ProgramImage::singDanceSelect, 0},
                     {ProgramImage::autoFlag, 1}});
        select(CH_MAIN_R);
        mainPage->ensureForm(); // not shown yet
        Ui::FormCinemaVol* f = mainPage->form();
        // Shows 11 from offset 300 rather than 10 from 257, because the right main channel is
        // selected.
        QCOMPARE(f->sldr_music->value(), 11);
        QVERIFY(showActive(mainPage));
        userSets(f->sldr_music, 30);
        QVERIFY(rig->tickUntil(CMD_SET_MAIN_PARAM, 1));
        QCOMPARE(settledFrames(CMD_SET_MAIN_PARAM),
                 QList<QByteArray>{DeviceEmulator::requestFrame(CMD_SET_MAIN_PARAM, bytes({1, 30}))});
        QCOMPARE(rig->emu.paramValue(CMD_SET_MAIN_PARAM, OUT_PARAM_MUSIC_MIX), 30);
        QCOMPARE(g_currentProgram.get(257), uint8_t(30));
        QCOMPARE(g_currentProgram.get(300), uint8_t(30));
        // Half-dB steps from 61 at 0.0 dB: (30 − 61) / 2 = −15.5.
        QCOMPARE(f->spinBox_music->value(), -15.5);
    }

    // On the center page's dance copy, two edits go out one per tick and are stored only in the
    // dance bytes; the delay then goes out as its own center write.
    void centerDanceEditsAndDelay()
    {
        loadProgram({{381, 41},
                     {382, 41},
                     {394, 50},
                     {395, 20},
                     {ProgramImage::singDanceSelect, 0},
                     {ProgramImage::autoFlag, 1}});
        select(CH_CENTER);
        // The dance button of the panel: the center page shows its dance copy.
        panel->form()->pushButtondance->click();
        centerPage->ensureForm(); // not shown yet
        Ui::FormCenterParams* f = centerPage->form();
        QCOMPARE(f->sldr_output->value(), 50);
        QCOMPARE(f->sldr_music->value(), 20);
        // Drops anything the switch sent, so the counts below cover only the two edits.
        rig->emu.clearFrames();

        centerPage->show();
        QVERIFY(showActive(centerPage));
        userSets(f->sldr_output, 55);
        userSets(f->sldr_music, 25);
        // One tick sends one parameter: the music edit goes first with {1, 25} even though the
        // output was edited first, and the output {0, 55} follows on a later tick.
        rig->remote.tick();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_CENTER_PARAM));
        QCOMPARE(rig->emu.frameCount(CMD_SET_CENTER_PARAM), 1);
        QCOMPARE(rig->emu.lastFrame(CMD_SET_CENTER_PARAM).payload, bytes({1, 25}));
        QVERIFY(rig->tickUntil(CMD_SET_CENTER_PARAM, 2));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_CENTER_PARAM).payload, bytes({0, 55}));
        // The edits land in the dance copy while the sing byte at 382 keeps its loaded 41.
        QCOMPARE(g_currentProgram.get(395), uint8_t(25));
        QCOMPARE(g_currentProgram.get(394), uint8_t(55));
        QCOMPARE(g_currentProgram.get(382), uint8_t(41));

        // A delay of 2.5 ms: the device's delay write of the center.
        rig->emu.clearFrames();
        userSets(f->spinBox_music_delay, 2.5);
        // The delay slider counts tenths of a millisecond, so 2.5 ms becomes 25.
        QCOMPARE(f->sldr_music_delay->value(), 25);
        QVERIFY(rig->tickUntil(CMD_SET_CENTER_PARAM, 1));
        QCOMPARE(settledFrames(CMD_SET_CENTER_PARAM),
                 QList<QByteArray>{bytes(
                     {0x11, 0x22, 0x33, 0xA5, 0x01, 0x53, 0x03, 0x04, 0x19, 0x00, 0x74, 0x44, 0x55, 0x66})});
    }
};

// Generates main(), which creates the application object and runs every private slot as a test.
QTEST_MAIN(TestMainOutputEndToEnd)
#include "tst_mainoutput_e2e.moc"

// The subwoofer and surround pages end to end: the program page reads the current program
// from the device emulator (behind the USB HID seam), the sing/dance panel switches the
// variant, and the pages' edits reach the emulator as subwoofer and surround group writes.
#include "commands.h"
#include "emulatedpages.h"
#include "music/formsubparams.h"
#include "music/formsurroundparams.h"
#include "outputpagetest.h"
#include "programs/formprog.h"
#include "spinboxes.h"
#include "testwaits.h"
#include "top.h"
#include "ui_FormMainVol.h"
#include "ui_FormSubParams.h"
#include "ui_FormSurroundParams.h"
#include "volume/formmainvol.h"
#include "waitquiet.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <memory>

class TestOutputPagesEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormProg* prog = nullptr;
    FormSubParams* sub = nullptr;
    FormSurroundParams* surround = nullptr;
    FormMainVol* panel = nullptr;

    QList<QByteArray> payloads(uint8_t command) const
    {
        QList<QByteArray> r;
        for (const EmulatorFrame& f : rig->emu.frames(command))
            r << f.payload;
        return r;
    }
    static QByteArray pair(int index, int value)
    {
        QByteArray r;
        r.append(char(index));
        r.append(char(value));
        return r;
    }

private slots:
    void init()
    {
        g_currentProgram = ProgramImage();
        rig = std::make_unique<EmulatedPages>();

        // The device's current program: distinct sing and dance bytes of both pages.
        QByteArray image = DeviceEmulator::defaultProgram(0);
        const QList<QPair<int, int>> bytes = {{340, 50},
                                              {341, 21},
                                              {342, 22},
                                              {352, 0}, // subwoofer sing
                                              {353, 60},
                                              {354, 31},
                                              {355, 32},
                                              {365, 1}, // subwoofer dance
                                              {465, 40},
                                              {466, 11},
                                              {467, 12},
                                              {468, 13},
                                              {477, 1},
                                              {491, 14}, // surround R sing
                                              {478, 70},
                                              {479, 15},
                                              {480, 16},
                                              {481, 17},
                                              {490, 0},
                                              {492, 18}, // surround R dance
                                              {ProgramImage::singDanceSelect, 0},
                                              {ProgramImage::autoFlag, 1}};
        for (const auto& b : bytes)
            image[b.first] = char(b.second);
        rig->emu.setProgram(0, image);
        QVERIFY(rig->start(Transport::Hid));

        prog = rig->make<FormProg>();
        sub = rig->make<FormSubParams>();
        surround = rig->make<FormSurroundParams>();
        panel = rig->make<FormMainVol>();
        connect(panel, &FormMainVol::changedance, sub, &FormSubParams::changedance);
        connect(panel, &FormMainVol::changedance, surround, &FormSurroundParams::changedance);
    }
    void cleanup() { rig.reset(); }

    void readProgramShowsAndEditsReachTheDevice()
    {
        // Read-all ends with the current program.
        QVERIFY(prog->fetchProgram(0));
        QCOMPARE(g_currentProgram.get(467), uint8_t(12));
        // Not shown yet: the forms are built now, from what the pages hold.
        sub->ensureForm();
        surround->ensureForm();
        Ui::FormSubParams* s = sub->form();
        Ui::FormSurroundParams* r = surround->form();
        QCOMPARE(s->sldr_outputgain->value(), 41); // loaded, not yet shown

        // The subwoofer shows after the limits are applied, the surround once its side is chosen.
        rig->remote.notify(NOTIFY_LIMITS_APPLIED, 0, 0);
        QCOMPARE(s->sldr_outputgain->value(), 50);
        QCOMPARE(s->sldr_musicgain->value(), 21);
        rig->remote.setSelectedChannel(CH_SURROUND_R);
        rig->remote.notify(NOTIFY_CHANNEL_CHANGED, CH_SURROUND_R, 0);
        QCOMPARE(r->slider_output_gain->value(), 40);
        QCOMPARE(r->slider_rev->value(), 14);
        QVERIFY(r->radio_surrphase_off->isChecked());

        // The dance button of the panel: both pages show their dance copies.
        panel->form()->pushButtondance->click();
        QCOMPARE(s->sldr_outputgain->value(), 60);
        QVERIFY(s->btn_phase_180->isChecked());
        QCOMPARE(r->slider_output_gain->value(), 70);
        QCOMPARE(r->slider_music_2->value(), 15);
        rig->emu.clearFrames();

        // Dance edits: one parameter a tick on each page.
        QVERIFY(showActive(sub));
        userClicks(s->btn_phase_0);
        userSets(s->sldr_outputgain, 66);
        QVERIFY(showActive(surround));
        userSets(r->slider_music_2, 25);
        userSets(r->slider_echo_2, 26);

        rig->remote.tick();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_SUB_PARAM));
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_SURROUND_PARAM));
        QCOMPARE(payloads(CMD_SET_SUB_PARAM), QList<QByteArray>{pair(OUT_PARAM_PHASE, 0)});
        QCOMPARE(payloads(CMD_SET_SURROUND_PARAM),
                 QList<QByteArray>{pair(OUT_PARAM_ECHO_MIX + PARAM_PAIR_STRIDE, 26)});
        QVERIFY(rig->tickUntil(CMD_SET_SUB_PARAM, 2));
        QVERIFY(rig->tickUntil(CMD_SET_SURROUND_PARAM, 2));
        QCOMPARE(payloads(CMD_SET_SUB_PARAM),
                 (QList<QByteArray>{pair(OUT_PARAM_PHASE, 0), pair(OUT_PARAM_GAIN, 66)}));
        QCOMPARE(payloads(CMD_SET_SURROUND_PARAM),
                 (QList<QByteArray>{pair(OUT_PARAM_ECHO_MIX + PARAM_PAIR_STRIDE, 26),
                                    pair(OUT_PARAM_MUSIC_MIX + PARAM_PAIR_STRIDE, 25)}));
        QVERIFY(tickQuiet(*rig));
        QCOMPARE(rig->emu.frameCount(CMD_SET_SUB_PARAM), 2);
        QCOMPARE(rig->emu.frameCount(CMD_SET_SURROUND_PARAM), 2);
        QVERIFY(rig->emu.frames(CMD_SET_SUB_PARAM).last().checksumOk);
        QCOMPARE(rig->emu.paramValue(CMD_SET_SUB_PARAM, OUT_PARAM_GAIN), 66);
        QCOMPARE(rig->emu.paramValue(CMD_SET_SURROUND_PARAM, OUT_PARAM_MUSIC_MIX + PARAM_PAIR_STRIDE), 25);

        // The program image holds the edits in the dance copies; the sing copies are untouched.
        QCOMPARE(g_currentProgram.get(365), uint8_t(0));
        QCOMPARE(g_currentProgram.get(353), uint8_t(66));
        QCOMPARE(g_currentProgram.get(340), uint8_t(50));
        QCOMPARE(g_currentProgram.get(479), uint8_t(25));
        QCOMPARE(g_currentProgram.get(481), uint8_t(26));
        QCOMPARE(g_currentProgram.get(466), uint8_t(11));
        QCOMPARE(r->slider_music_2->value(), 25);
    }
};

QTEST_MAIN(TestOutputPagesEndToEnd)
#include "tst_outputpages_e2e.moc"

// The echo and reverb page end to end: the program page, the device proxy and the protocol
// engine against the device emulator behind the USB HID seam.
#include "commands.h"
#include "deviceemulator.h"
#include "emulatedpages.h"
#include "mic/formmikeeffect.h"
#include "paramindexes.h"
#include "programs/formprog.h"
#include "showactive.h"
#include "spinboxes.h"
#include "testbytes.h"
#include "testwaits.h"
#include "top.h"
#include "ui_FormMikeEffect.h"
#include "waitquiet.h"

#include <QComboBox>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

#include <memory>

class TestMikeEffectEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormMikeEffect* page = nullptr;

    // The page on the proxy; with connect, the proxy is online before the page is shown.
    bool startRig(bool connect = true)
    {
        rig = std::make_unique<EmulatedPages>();
        page = rig->make<FormMikeEffect>();
        if (!rig->open(Transport::Hid) || (connect && !rig->connectDevice()))
            return false;
        QCoreApplication::processEvents();
        if (!showActive(page))
            return false;
        rig->emu.clearFrames();
        return true;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            rig->remote.tick();
    }

private slots:
    void init()
    {
        g_currentProgram = ProgramImage();
        g_currentProgram[ProgramImage::autoFlag] = 1;
    }
    void cleanup() { rig.reset(); }

    // After the read of the current program the emulator's effect bytes show.
    void programReadShowsTheEffectBytes()
    {
        QVERIFY(startRig());
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[93] = char(80);  // direct-sound volume
        image[119] = char(51); // echo volume, -5.0 dB
        image[121] = char(30); // echo delay, 250 ms
        image[124] = char(1);  // stereo echo
        image[154] = char(7);  // reverb pre-delay, 70 ms
        image[155] = char(25); // reverb time, 3.0 s
        image[156] = char(3);  // "大厅"
        image[21] = char(5);   // pan "+2"
        rig->emu.setProgram(0, image);
        page->ui->treeWidget->setFocus(); // a focused control would take the reload as an edit
        FormProg prog;
        QVERIFY(prog.fetchProgram(0));

        Ui::FormMikeEffect& u = *page->ui;
        QCOMPARE(u.sld_direct_gain->value(), 80);
        QCOMPARE(u.spinBox_echo_vol->value(), -5.0);
        QCOMPARE(u.spinBox_echo_delay->value(), 250);
        QCOMPARE(u.comboBox_echo_type->currentText(), QStringLiteral("立体声"));
        QCOMPARE(u.spinBox_rev_predelay->value(), 70);
        QCOMPARE(u.SpinBox_rev_delay->value(), 3.0);
        QCOMPARE(u.comboBox_rev_type->currentText(), QStringLiteral("大厅"));
        QCOMPARE(u.comboBox_Direct_marcodelay->currentText(), QStringLiteral("+2"));
        // A reload is no edit: nothing goes back.
        QVERIFY(tickQuiet(*rig));
        QCOMPARE(rig->emu.frameCount(CMD_SET_EFFECT_PARAM), 0);
    }

    void echoVolumeEditReachesTheDevice()
    {
        QVERIFY(startRig());
        QSlider* s = page->ui->sldr_echo_vol;
        s->setFocus();
        QVERIFY(s->hasFocus());
        s->setValue(50);
        tick();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_EFFECT_PARAM));
        const EmulatorFrame frame = rig->emu.lastFrame(CMD_SET_EFFECT_PARAM);
        QVERIFY(frame.checksumOk);
        QCOMPARE(frame.payload, bytes({EFFECT_PARAM_ECHO_VOLUME, 50}));
        QCOMPARE(rig->emu.paramValue(CMD_SET_EFFECT_PARAM, EFFECT_PARAM_ECHO_VOLUME), 50);
        QCOMPARE(g_currentProgram.get(119), 50);
    }

    // "双回声" goes out as the echo-mode write; the device's echo record comes back into the
    // second echo's controls.
    void dualEchoAnswerShows()
    {
        QVERIFY(startRig());
        QComboBox* mode = page->ui->comboBox_echo_type;
        mode->setFocus();
        QVERIFY(mode->hasFocus());
        mode->setCurrentIndex(2);
        // Derived at once: 200 ms - 15 ms, 60 % + 5 %.
        QCOMPARE(page->ui->spinBox_echo_delay_2->value(), 185);
        tick();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_EFFECT_PARAM));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_EFFECT_PARAM).payload, bytes({EFFECT_PARAM_ECHO_TYPE, 2}));
        // The emulator answers 12 (160 ms), 50 %, thickness 0.
        QVERIFY(QTest::qWaitFor([this] { return page->ui->sld_echo_delay_2->value() == 12; }, FRAME_WAIT_MS));
        QCOMPARE(page->ui->spinBox_echo_delay_2->value(), 160);
        QCOMPARE(page->ui->sldr_echo_depth_2->value(), 50);
        QCOMPARE(page->ui->spinBox_echo_depth_2->value(), 50);
        QCOMPARE(page->ui->comboBox_echo_to_rev->currentText(), QStringLiteral("关"));
        QCOMPARE(g_currentProgram.get(125), 0); // the answer is shown, not written
        tick();
        QVERIFY(!page->ui->sld_echo_delay_2->isHidden());
    }

    // The lock bytes of the connect reply show the cover.
    void connectReplyLockShowsTheCover()
    {
        QVERIFY(startRig(false));
        rig->emu.setLock(true, QByteArray("\x04\x00\x00", 3), QByteArray("1234"));
        QVERIFY(page->ui->THR_param->isHidden());
        QVERIFY(rig->connectDevice());
        QVERIFY(QTest::qWaitFor([this] { return !page->ui->THR_param->isHidden(); }, FRAME_WAIT_MS));

        rig->emu.setLock(false, QByteArray(3, 0), QByteArray("1234"));
        QVERIFY(rig->remote.requestDeviceInfo());
        QVERIFY(QTest::qWaitFor([this] { return page->ui->THR_param->isHidden(); }, FRAME_WAIT_MS));
    }

    // Edits made offline stay in the page and the program; connecting sends nothing.
    void offlineEditsAreNotSentLater()
    {
        QVERIFY(startRig(false));
        QSlider* s = page->ui->sld_direct_gain;
        s->setFocus();
        s->setValue(33);
        tick(3);
        QCOMPARE(page->params[FormMikeEffect::DirectGain].count, 0);
        QCOMPARE(g_currentProgram.get(93), 33);
        QVERIFY(rig->connectDevice());
        QVERIFY(tickQuiet(*rig));
        QCOMPARE(rig->emu.frameCount(CMD_SET_EFFECT_PARAM), 0);
    }
};

QTEST_MAIN(TestMikeEffectEndToEnd)
#include "tst_mikeeffect_e2e.moc"

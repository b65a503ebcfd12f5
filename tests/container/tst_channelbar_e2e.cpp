// The channel bar and the sing/dance panel end to end: the pages, the program page, the
// device proxy and the protocol engine against the device emulator over USB HID, ticked
// like the main window does.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedpages.h"
#include "emulatorframes.h"
#include "pageglobals.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "progresswindows.h"
#include "testwaits.h"
#include "top.h"
#include "volume/formchtool.h"
#include "volume/formmainvol.h"
#include "waitquiet.h"

#include "ui_FormChTool.h"
#include "ui_FormMainVol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

QByteArray currentProgram()
{
    return QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE);
}

} // namespace

class TestChannelBarE2E : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormProg* prog = nullptr;
    FormChTool* bar = nullptr;
    FormMainVol* panel = nullptr;
    QTimer watch; // the main window's timer does not fire inside a tick's own waits
    bool progressSeen = false;

    // The pages are built and ticked offline first, as at start-up, then the device connects.
    bool startRig()
    {
        rig = std::make_unique<EmulatedPages>();
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[ProgramImage::linkMusicLR] = 1;
        image[1000] = 0x5A; // tells the device's program from the image the pages start with
        rig->emu.setProgram(0, image);
        prog = rig->makeProgramPage();
        bar = rig->make<FormChTool>();
        panel = rig->make<FormMainVol>();
        panel->setObjectName(FormMainVol::SHOWN_PANEL_NAME);
        if (!rig->startTicked())
            return false;
        watch.start();
        return true;
    }
    // The link quiet for some ticks in a row, by the main window's tick.
    bool waitQuiet(int ticks = QUIET_TICKS)
    {
        return ::waitQuiet(rig->emu, &rig->remote, rig->protocol, ticks);
    }
    // Until no link flow runs and the link has been quiet for some ticks: what the click
    // started has gone out, and nothing more follows.
    bool waitForFlow(int timeoutMs = FRAME_WAIT_MS)
    {
        const QDeadlineTimer deadline(timeoutMs);
        do {
            if (!QTest::qWaitFor([] { return !LinkSender::isFlowRunning(); },
                                 int(deadline.remainingTime())) ||
                !waitQuiet())
                return false;
        } while (LinkSender::isFlowRunning() && !deadline.hasExpired());
        return !LinkSender::isFlowRunning();
    }
    // Sets a pair linked in the program, as a load would, so that a click unlinks it.
    void linkInProgram(int byte)
    {
        g_currentProgram[byte] = 1;
        rig->remote.notify(NOTIFY_LINK_CHANGED, 0, 0);
    }

private slots:
    void initTestCase()
    {
        qputenv("W9_COM_PORTS", "");
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this,
                [this] { progressSeen = progressSeen || anyProgressShown(); });
    }
    void init()
    {
        g_currentProgram.fill(0);
        progressSeen = false;
    }
    void cleanup()
    {
        watch.stop();
        rig.reset();
    }

    void noProgressWindowAtStartUp()
    {
        QVERIFY(startRig());
        QVERIFY(waitQuiet(104));
        QVERIFY(!progressSeen);
        QVERIFY(!anyProgressShown());
        QVERIFY(!bar->links.progressWindow());
    }

    void musicLinkReadsTheProgramBack()
    {
        QVERIFY(startRig());
        bar->ui->checkBox_mus_R->click();
        QVERIFY(bar->ui->checkBox_mus_L->isChecked());
        QVERIFY(QTest::qWaitFor([this] { return rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) >= 42; },
                                FRAME_WAIT_MS));
        QVERIFY(waitForFlow());

        const QList<EmulatorFrame> frames = rig->emu.frames();
        QVERIFY(!frames.isEmpty());
        QCOMPARE(DeviceEmulator::requestFrame(frames.first().command, frames.first().payload).toHex(' '),
                 QByteArray("11 22 33 a5 01 50 02 25 01 79 44 55 66"));
        QCOMPARE(emulatorCommands(frames),
                 QList<int>{CMD_SET_MUSIC_PARAM} + QList<int>(42, CMD_READ_PROGRAM_CHUNK));
        QCOMPARE(currentProgram(), rig->emu.program(0));
        QVERIFY(bar->ui->checkBox_mus_L->isChecked() && bar->ui->checkBox_mus_R->isChecked());
        QVERIFY(progressSeen);
        QVERIFY(!bar->links.progressWindow()->isVisible());
    }

    // The user links the microphones while the music link's program read runs: the device's
    // program arrives without that link, yet the click stands and goes out after the read,
    // with a read of its own.
    void linkClickedDuringAnotherRead()
    {
        QVERIFY(startRig());
        QTimer user;
        user.setInterval(5);
        bool clicked = false;
        connect(&user, &QTimer::timeout, this, [&] {
            if (!clicked && rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) >= 1) {
                clicked = true;
                bar->ui->checkBox_mic_B->click();
            }
        });
        user.start();
        bar->ui->checkBox_mus_L->click();
        QVERIFY(QTest::qWaitFor([this] { return rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK) >= 84; },
                                FRAME_WAIT_MS));
        QVERIFY(waitForFlow());
        QVERIFY(clicked);
        QCOMPARE(emulatorCommands(rig->emu.frames()),
                 QList<int>{CMD_SET_MUSIC_PARAM} + QList<int>(42, CMD_READ_PROGRAM_CHUNK) +
                     QList<int>{CMD_SET_MIC_PARAM} + QList<int>(42, CMD_READ_PROGRAM_CHUNK));
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MIC_PARAM).payload, QByteArray::fromHex("2501"));
        QVERIFY(bar->ui->checkBox_mic_A->isChecked() && bar->ui->checkBox_mic_B->isChecked());
    }

    void unlinkSendsNoRead()
    {
        QVERIFY(startRig());
        linkInProgram(ProgramImage::linkMusicLR);
        QVERIFY(bar->ui->checkBox_mus_L->isChecked());
        bar->ui->checkBox_mus_L->click();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
        QVERIFY(waitForFlow());
        QCOMPARE(emulatorCommands(rig->emu.frames()), QList<int>{CMD_SET_MUSIC_PARAM});
        QCOMPARE(rig->emu.lastFrame(CMD_SET_MUSIC_PARAM).payload, QByteArray::fromHex("2500"));
        QVERIFY(!progressSeen);
    }

    // Each pair goes with its own group write; a HID write that fails is tried again except
    // for the microphones, whose link write has one attempt.
    void linkCommandsAndAttempts_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("framesAfterOneFailedWrite");
        QTest::newRow("main") << "checkBox_main_R" << ProgramImage::linkMainLR << int(CMD_SET_MAIN_PARAM)
                              << 1;
        QTest::newRow("microphones") << "checkBox_mic_A" << ProgramImage::linkMicAB << int(CMD_SET_MIC_PARAM)
                                     << 0;
        QTest::newRow("surround") << "checkBox_surr_L" << ProgramImage::linkSurroundLR
                                  << int(CMD_SET_SURROUND_PARAM) << 1;
    }
    void linkCommandsAndAttempts()
    {
        QFETCH(QString, box);
        QFETCH(int, byte);
        QFETCH(int, command);
        QFETCH(int, framesAfterOneFailedWrite);
        QVERIFY(startRig());
        linkInProgram(byte);
        EmulatorFaults faults;
        faults.failHidWrites = 1;
        rig->emu.setFaults(faults);
        bar->findChild<QCheckBox*>(box)->click();
        QVERIFY(waitForFlow());
        QVERIFY(waitQuiet(12));
        QCOMPARE(rig->emu.frameCount(command), framesAfterOneFailedWrite);
        if (framesAfterOneFailedWrite)
            QCOMPARE(rig->emu.lastFrame(command).payload, QByteArray::fromHex("2500"));
        // Nothing is made up for later.
        rig->emu.clearFaults();
        QVERIFY(waitQuiet());
        QCOMPARE(rig->emu.frameCount(command), framesAfterOneFailedWrite);
    }

    void danceClickSendsBothModes()
    {
        QVERIFY(startRig());
        panel->form()->pushButtondance->click();
        QVERIFY(rig->emu.waitForFrames(2, FRAME_WAIT_MS, CMD_SET_SYSTEM_PARAM));
        QVERIFY(waitQuiet());
        const QList<EmulatorFrame> frames = rig->emu.frames(CMD_SET_SYSTEM_PARAM);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).payload, QByteArray::fromHex("0F01"));
        QCOMPARE(frames.at(1).payload, QByteArray::fromHex("0E01"));
        QCOMPARE(rig->emu.systemParam(SYSPAR_DANCE_MODE), 1);
        QCOMPARE(rig->remote.getSingDanceMode(), uint8_t(1));
    }

    // A re-read that fails, with the device silent or its chunks arriving with bad
    // checksums, ends as a failed program read: its reads withdrawn, the device offline,
    // the message shown once the progress window has closed, and the pages on the program
    // they had.
    void failedRereadEndsOffline_data()
    {
        QTest::addColumn<EmulatorFaults>("faults");
        EmulatorFaults silent;
        silent.silent = true;
        EmulatorFaults badChunks;
        badChunks.badChecksum = true;
        badChunks.onlyCommand = CMD_READ_PROGRAM_CHUNK;
        QTest::newRow("silent device") << silent;
        QTest::newRow("chunks with bad checksums") << badChunks;
    }
    void failedRereadEndsOffline()
    {
        QFETCH(EmulatorFaults, faults);
        QVERIFY(startRig());
        prog->fetchWaitCycles = 3;
        QStringList messages;
        bool progressAtMessage = false;
        prog->runMessageBox = [&](QMessageBox& box) {
            messages << box.text();
            progressAtMessage = progressAtMessage || anyProgressShown();
            return static_cast<QAbstractButton*>(nullptr);
        };
        rig->emu.setFaults(faults);
        bar->ui->checkBox_surr_R->click();
        const QByteArray before = currentProgram();
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_SURROUND_PARAM));
        QVERIFY(waitForFlow());
        QVERIFY(progressSeen);
        QCOMPARE(messages, QStringList{QString::fromUtf8("读取参数出错.")});
        QVERIFY(!progressAtMessage);
        QVERIFY(!bar->links.progressWindow()->isVisible());
        QVERIFY(!anyProgressShown());
        QCOMPARE(rig->remote.isConnected(), 0);
        QVERIFY(rig->emu.frameCount(CMD_DISCONNECT) >= 1);
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QCOMPARE(currentProgram(), before);
        // The link stays the user's choice for editing offline.
        QVERIFY(bar->ui->checkBox_surr_L->isChecked());
        // Nothing the re-read queued goes out after it.
        const int sent = rig->emu.frameCount();
        QVERIFY(waitQuiet(20));
        QCOMPARE(rig->emu.frameCount(), sent);
    }
};

QTEST_MAIN(TestChannelBarE2E)
#include "tst_channelbar_e2e.moc"

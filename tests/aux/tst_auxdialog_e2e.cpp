// The auxiliary dialog end to end: F12 in the running main window, the whole program
// stack online with the device emulator behind USB HID, the main window's own tick.

#include "aux/auxdialog.h"
#include "channels.h"
#include "commands.h"
#include "controller.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "paramindexes.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "progresswindows.h"
#include "protocol.h"
#include "recordingobserver.h"
#include "testbytes.h"
#include "testwaits.h"
#include "top.h"
#include "ui_AuxDialog.h"
#include "usbcom.h"
#include "waitquiet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class TestAuxDialogE2E : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedProgram> program;
    std::unique_ptr<RecordingObserver> observer;
    QTimer watch;
    bool progressSeen = false;

    IDEVICE* device() { return g_top->device; }
    DeviceEmulator& emu() { return program->emu; }

    // F12 in the running window; body runs inside the dialog's modal run, which then ends.
    void runDialog(const std::function<void(AuxDialog&)>& body)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<AuxDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ran = true;
            d->activateWindow();
            QApplication::setActiveWindow(d);
            if (QTest::qWaitForWindowActive(d) && QApplication::activeWindow() == d)
                body(*d);
            else
                qWarning("dialog not active");
            if (d->isVisible())
                d->reject();
        });
        QTest::keyClick(program->pages(), Qt::Key_F12);
        QVERIFY(ran);
    }

    static void edit(AuxDialog& d, const char* name, double value)
    {
        QWidget* w = d.form()->widget(QString::fromLatin1(name));
        for (QWidget* page : {d.form()->tab, d.form()->tab_2, d.form()->tab_3})
            if (page->isAncestorOf(w))
                d.form()->tabWidget->setCurrentWidget(page);
        w->setFocus(Qt::OtherFocusReason);
        if (auto* s = qobject_cast<QAbstractSlider*>(w))
            s->setValue(int(value));
        else if (auto* b = qobject_cast<QDoubleSpinBox*>(w))
            b->setValue(value);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(int(value));
    }

private slots:
    void initTestCase()
    {
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this,
                [this] { progressSeen = progressSeen || anyProgressShown(); });
    }
    void init()
    {
        program = std::make_unique<EmulatedProgram>();
        QVERIFY(program->openLink(false));
        QVERIFY(program->showWindow());
        QVERIFY(program->requestOnline());
        observer = std::make_unique<RecordingObserver>(device());
        QVERIFY(program->waitQuiet()); // the pages' answers to the connect
        emu().clearFrames();
        progressSeen = false;
        watch.start();
    }
    void cleanup()
    {
        watch.stop();
        observer.reset();
        program.reset();
    }

    void compressorEditsReachTheDevice()
    {
        runDialog([&](AuxDialog& d) {
            QCOMPARE(d.form()->tabWidget->currentIndex(), 2);
            edit(d, "compSpinBox_16", 0.0); // surround left threshold 0 dBu: code 40
            edit(d, "comp_comboBox", 3);    // microphone A ratio "6:1"
            edit(d, "cent_switch", 2);      // center: soft knee 1
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, 0x30));
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, 0x31));
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, 0x32));
            QVERIFY(program->waitQuiet());
            QCOMPARE(emu().frames(0x31).first().payload, bytes({CH_SURROUND_L, 40}));
            QCOMPARE(emu().frames(0x32).first().payload, bytes({CH_MIC_A, 3}));
            QCOMPARE(emu().frames(0x30).first().payload, bytes({CH_CENTER, 2}));
            // Each edit goes out twice at most.
            QVERIFY(emu().frameCount(0x31) <= 2);
            // No progress window without a link switched on, also a hundred ticks later.
            QVERIFY(program->waitQuiet(100));
            QVERIFY(!progressSeen);
        });
        QVERIFY(!progressSeen);
        // Esc raised the compressor notice once.
        QCOMPARE(observer->count(NOTIFY_AUX_CHANGED), 1);
    }

    void echoModeAnswerUpdatesTheSecondEcho()
    {
        runDialog([&](AuxDialog& d) {
            edit(d, "comboBox_echo_type", 1);
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, CMD_SET_EFFECT_PARAM));
            QCOMPARE(emu().frames(CMD_SET_EFFECT_PARAM).first().payload, bytes({EFFECT_PARAM_ECHO_TYPE, 1}));
            // The emulator answers with the echo record: second delay 10 + mode, depth 50.
            auto* delay2 = qobject_cast<QSlider*>(d.form()->widget(QStringLiteral("sld1_echo_delay_2")));
            QTRY_COMPARE_WITH_TIMEOUT(delay2->value(), 11, FRAME_WAIT_MS);
            QCOMPARE(qobject_cast<QSlider*>(d.form()->widget(QStringLiteral("sldr1_echo_depth_2")))->value(),
                     50);
            QCOMPARE(int(g_currentProgram[125]), 11);
        });
    }

    void checkingALinkRereadsTheProgram()
    {
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[ProgramImage::linkMusicLR] = 1;
        image[ProgramImage::compressors + 7 * 2 + 1] = 55; // music left threshold on the device
        emu().setProgram(0, image);
        runDialog([&](AuxDialog& d) {
            d.form()->tabWidget->setCurrentIndex(0);
            QCheckBox* box = d.form()->checkBoxlinmus;
            QVERIFY(!box->isChecked());
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
            QCOMPARE(emu().frames(CMD_SET_MUSIC_PARAM).first().payload, bytes({PARAM_LINK_INDEX, 1}));
            QVERIFY(emu().waitForFrames(42, FRAME_WAIT_MS, CMD_READ_PROGRAM_CHUNK));
            QTRY_VERIFY_WITH_TIMEOUT(!LinkSender::isFlowRunning(), FRAME_WAIT_MS);
            QVERIFY(progressSeen);
            QVERIFY(!anyProgressShown());
            // The dialog shows the program just read.
            QCOMPARE(qobject_cast<QSlider*>(d.form()->widget(QStringLiteral("comp1_Slider_11")))->value(),
                     55);
            QVERIFY(box->isChecked());
        });
    }

    // A link whose re-read fails (here the device falls silent after the link write) ends
    // as a failed program read: offline, the message once the progress window has closed,
    // the dialog on the program it had.
    void aFailedLinkRereadEndsOffline()
    {
        g_formProg->fetchWaitCycles = 3;
        QStringList messages;
        bool progressAtMessage = false;
        g_formProg->runMessageBox = [&](QMessageBox& box) {
            messages << box.text();
            progressAtMessage = progressAtMessage || anyProgressShown();
            return static_cast<QAbstractButton*>(nullptr);
        };
        const QByteArray before(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE);
        EmulatorFaults faults;
        faults.answerLimit = 1;
        emu().setFaults(faults);
        runDialog([&](AuxDialog& d) {
            d.form()->tabWidget->setCurrentIndex(0);
            QCheckBox* box = d.form()->checkBoxlinkmain;
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MAIN_PARAM));
            QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, CMD_READ_PROGRAM_CHUNK));
            QTRY_VERIFY_WITH_TIMEOUT(!LinkSender::isFlowRunning(), FRAME_WAIT_MS);
            QCOMPARE(messages, QStringList{QString::fromUtf8("读取参数出错.")});
            QVERIFY(!progressAtMessage);
            QVERIFY(!anyProgressShown());
            QCOMPARE(device()->isConnected(), 0);
            QVERIFY(emu().frameCount(CMD_DISCONNECT) >= 1);
            QVERIFY(box->isChecked()); // the user's link, for editing offline
        });
        QByteArray expected = before;
        expected[ProgramImage::linkMainLR] = 1;
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE),
                 expected);
    }

    void anEditJustBeforeEscStillReachesTheDevice()
    {
        runDialog([&](AuxDialog& d) {
            // Let a send pass run first, so that the edit falls between two passes.
            const int ticks = observer->ticks;
            QTRY_VERIFY_WITH_TIMEOUT(observer->ticks >= ticks + GRAPH_SEND_DIVIDER, FRAME_WAIT_MS);
            edit(d, "rev_Diffusion", 77);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QVERIFY(emu().waitForFrames(1, FRAME_WAIT_MS, CMD_SET_EFFECT_PARAM));
        QCOMPARE(emu().frames(CMD_SET_EFFECT_PARAM).first().payload.left(2),
                 bytes({EFFECT_PARAM_REVERB_DIFFUSION, 77}));
        QCOMPARE(observer->count(NOTIFY_AUX_CHANGED), 1);
    }
};

QTEST_MAIN(TestAuxDialogE2E)
#include "tst_auxdialog_e2e.moc"

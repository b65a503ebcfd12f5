// A device lost in the middle of a flow, end to end: the whole main window against the
// device emulator over COM (a pseudo-terminal) and over USB (the HID seam). The emulator
// goes away as a pulled cable when the flow's chosen request reaches it, so the flow is
// waiting on the device when the loss comes. Within a second of the loss the window is
// offline and the flow has ended with its progress window; nothing the flow queued is left
// on the link, the current program is the one the pages had, and the one message, shown
// with no progress window over it, is the lost connection's.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "programfiles.h"
#include "programimage.h"
#include "programs/dialoginputstr.h"
#include "programs/formprog.h"
#include "progresswindows.h"
#include "recordingobserver.h"
#include "setup/formsystemsetup.h"
#include "shared/linksender.h"
#include "testwaits.h"
#include "ui_DialogInputStr.h"
#include "ui_FormChTool.h"
#include "ui_FormProg.h"
#include "ui_FormToolButton.h"
#include "volume/formchtool.h"
#include "widgetdevice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

const QString TEXT_LOST = QStringLiteral("与设备的连接已断开。");

// The flows that wait on the device, as the user starts them.
enum class Flow { LinkReread, Recall, Store, DeleteAll, Lock, ReadAll, SaveAllData, LoadAllData };

QByteArray currentProgram()
{
    return QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE);
}

} // namespace

Q_DECLARE_METATYPE(Flow)

class TestDeviceLostE2E : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedProgram> program;
    std::unique_ptr<RecordingObserver> observer;
    // Every few milliseconds, also inside the flows' waits and message boxes: takes down
    // message boxes as the user would, noting their texts, and notes how long after the
    // loss the window had settled offline.
    QTimer watch;
    QStringList messages;
    bool progressUnderMessage = false;
    qint64 settledAfterMs = -1;
    QTemporaryDir files;

    IDEVICE* device() { return g_top->device; }
    FormToolButton* toolBar() { return program->toolBar(); }

    // Offline as the user sees it, with no flow left running.
    bool settledOffline()
    {
        FormToolButton* bar = toolBar();
        return device()->isConnected() == 0 && program->pages()->lastConnected == 0 &&
               bar->form()->btnConnect->styleSheet().contains(QLatin1String("btn_online_1")) &&
               !anyProgressShown() && !bar->isFlowRunning() && !LinkSender::isFlowRunning() &&
               !g_formProg->isFlowRunning() && device()->getBusyLevel() == 0;
    }

    void look()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            if (box->buttons().size() > 1) {
                // A question the flow asks before it starts: the user says yes.
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::AcceptRole)
                        b->click();
                continue;
            }
            messages << box->text();
            progressUnderMessage = progressUnderMessage || anyProgressShown();
            box->reject();
        }
        const qint64 sinceLoss = program ? program->emu.msSinceUnplugged() : -1;
        if (sinceLoss >= 0 && settledAfterMs < 0 && settledOffline())
            settledAfterMs = sinceLoss;
    }

    QString dataFile() const { return files.filePath(QStringLiteral("device.adf")); }
    // A whole-device file of the device's first 15 programs, as a save would write it.
    static QByteArray wholeDeviceFile()
    {
        QByteArray bytes(2 * FILE_TABLE_BYTES, '\x01');
        for (int n = 1; n <= PROGRAM_SLOTS; ++n)
            bytes += DeviceEmulator::defaultProgram(n);
        return bytes;
    }

    void connectDevice(bool com)
    {
        program->chooseConnect(com);
        QVERIFY_NO_MESSAGES(messages);
        QCOMPARE(device()->isConnected(), 1);
        QCOMPARE(currentProgram(), program->emu.program(0));
    }

    void startFlow(Flow flow, bool com)
    {
        switch (flow) {
        case Flow::LinkReread:
            // The channel bar's tick sends the link and reads the program back.
            g_formChTool->ui->checkBox_mus_R->click();
            break;
        case Flow::Recall:
            g_formProg->form()->progwidget->selectRow(2);
            g_formProg->form()->btn_reload->click();
            break;
        case Flow::Store:
            g_formProg->runNameDialog = [](DialogInputStr& dialog) {
                dialog.form()->lineEdit->setText(QStringLiteral("LOST"));
                dialog.form()->pushButton->click();
            };
            g_formProg->form()->progwidget->selectRow(4);
            g_formProg->form()->btn_save->click();
            break;
        case Flow::DeleteAll:
            g_formProg->form()->btn_delete_all->click();
            break;
        case Flow::Lock:
            g_formSystemSetup->ensureForm();
            g_formSystemSetup->ui.checkBox_micvol->setChecked(true);
            g_formSystemSetup->ui.btn_lock->click();
            break;
        case Flow::ReadAll:
            program->chooseConnect(com);
            break;
        case Flow::SaveAllData:
        case Flow::LoadAllData:
            g_formProg->runFileDialog = [this](QWidget*, FileDialogMode, const QString&, const QString&) {
                return dataFile();
            };
            (flow == Flow::SaveAllData ? g_formProg->form()->btn_allsavefile
                                       : g_formProg->form()->btn_allopenfile)
                ->click();
            break;
        }
    }

private slots:
    void initTestCase()
    {
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, &TestDeviceLostE2E::look);
    }

    void init()
    {
        program = std::make_unique<EmulatedProgram>();
        program->showMessageBoxes(); // taken down by look()
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[1000] = 0x5A; // tells the device's program from any other
        program->emu.setProgram(0, image);
        g_currentProgram.fill(0x33);
        QVERIFY(program->showWindow());
        observer = std::make_unique<RecordingObserver>(device());
        messages.clear();
        progressUnderMessage = false;
        settledAfterMs = -1;
        watch.start();
    }

    void cleanup()
    {
        watch.stop();
        observer.reset();
        program.reset();
    }

    void lostDeviceEndsTheFlow_data()
    {
        QTest::addColumn<bool>("com");
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<int>("unplugOn");
        QTest::addColumn<int>("unplugAfter");
        for (const bool com : {true, false}) {
            const char* seam = com ? "com" : "usb";
            QTest::addRow("%s: link re-read", seam)
                << com << Flow::LinkReread << int(CMD_READ_PROGRAM_CHUNK) << 10;
            QTest::addRow("%s: recall", seam) << com << Flow::Recall << int(CMD_READ_PROGRAM_CHUNK) << 10;
            QTest::addRow("%s: store", seam) << com << Flow::Store << int(CMD_STORE_PROGRAM) << 0;
            QTest::addRow("%s: delete all", seam) << com << Flow::DeleteAll << int(CMD_DELETE_PROGRAM) << 3;
            QTest::addRow("%s: lock", seam) << com << Flow::Lock << int(CMD_SET_PANEL_LOCK) << 0;
            QTest::addRow("%s: read-all, tables", seam) << com << Flow::ReadAll << int(CMD_READ_KEY_MAP) << 0;
            QTest::addRow("%s: read-all, program", seam)
                << com << Flow::ReadAll << int(CMD_READ_PROGRAM_CHUNK) << 10;
            QTest::addRow("%s: whole-device save", seam)
                << com << Flow::SaveAllData << int(CMD_READ_PROGRAM_CHUNK) << 50;
            QTest::addRow("%s: whole-device load", seam)
                << com << Flow::LoadAllData << int(CMD_WRITE_PROGRAM_CHUNK) << 50;
        }
    }
    void lostDeviceEndsTheFlow()
    {
        QFETCH(bool, com);
        QFETCH(Flow, flow);
        QFETCH(int, unplugOn);
        QFETCH(int, unplugAfter);
        QVERIFY(program->attach(com));
        if (flow != Flow::ReadAll) {
            connectDevice(com);
            if (QTest::currentTestFailed())
                return;
        }
        // The file a load reads, and the one a save must leave as it was.
        QFile file(dataFile());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(wholeDeviceFile()) == ALL_DATA_FILE_SIZE);
        file.close();
        EmulatorFaults faults;
        faults.unplugOn = unplugOn;
        faults.unplugAfter = unplugAfter;
        program->emu.setFaults(faults);

        QByteArray programBefore = currentProgram();
        if (flow == Flow::LinkReread)
            programBefore[ProgramImage::linkMusicLR] = 1; // the click stands for editing offline
        startFlow(flow, com);
        // A failure says where the flow stood: the messages so far and whether the device went.
        QTRY_VERIFY2_WITH_TIMEOUT(settledAfterMs >= 0,
                                  qPrintable(QStringLiteral("unplugged: %1, shown: %2")
                                                 .arg(program->emu.isUnplugged())
                                                 .arg(messages.join(QStringLiteral(" | ")))),
                                  30000);
        QVERIFY2(settledAfterMs < 1000,
                 qPrintable(QStringLiteral("settled %1 ms after the loss").arg(settledAfterMs)));

        // The one message comes once the flow is over; a few ticks later there is still no other.
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty() && !toolBar()->linkLostPending, FRAME_WAIT_MS);
        const int ticks = observer->ticks;
        QTRY_VERIFY_WITH_TIMEOUT(observer->ticks >= ticks + 3, FRAME_WAIT_MS);
        QCOMPARE(messages, QStringList{TEXT_LOST});
        QVERIFY(!progressUnderMessage);

        QVERIFY(program->emu.isUnplugged());
        QVERIFY(settledOffline());
        QVERIFY(g_top->protocol->isIdle());
        QCOMPARE(currentProgram(), programBefore);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(toolBar()->form()->btnConnect->isEnabled());
        QVERIFY(toolBar()->usbAction->isEnabled() && toolBar()->comAction->isEnabled());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), wholeDeviceFile());
        QCOMPARE(QDir(files.path()).entryList(QDir::Files), QStringList{QStringLiteral("device.adf")});
    }
};

QTEST_MAIN(TestDeviceLostE2E)
#include "tst_devicelost_e2e.moc"

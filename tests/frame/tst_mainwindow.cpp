// The main window: start-up refreshes, the tick, the busy filter, the page layout and
// the close sequence.

#include "calculators.h"
#include "commands.h"
#include "curves.h"
#include "curvewidget.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "output/widgetgraph.h"
#include "pageglobals.h"
#include "pageids.h"
#include "programfiles.h"
#include "programs/formprog.h"
#include "recordingobserver.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "testwaits.h"
#include "ui_FormChTool.h"
#include "ui_FormProg.h"
#include "ui_FormSystemSetup.h"
#include "ui_FormToolButton.h"
#include "volume/formchtool.h"
#include "waitquiet.h"
#include "widgetdevice.h"
#include "widgetstatus.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EmulatedProgram> program;
    std::unique_ptr<RecordingObserver> observer;

    IDEVICE* device() { return g_top->device; }
    CMainWindow* window() { return program->window.get(); }

    void buildWindow()
    {
        program->window = std::make_unique<CMainWindow>();
        // What the pages raise while they are built is theirs; start-up begins here.
        observer->clear();
        prepareMainWindow(*program->window);
    }

    // A page of the device page container, by object name.
    QWidget* page(const char* name)
    {
        QWidget* container = program->window->centralWidget()->findChild<QWidget*>(
            QStringLiteral("widget"), Qt::FindDirectChildrenOnly);
        return container->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // The window shown and the model online with the emulator behind USB HID, or behind
    // COM1 on a pseudo-terminal.
    void showOnline(bool com = false)
    {
        QVERIFY(program->openLink(com));
        buildWindow();
        program->window->show();
        QVERIFY(program->requestOnline());
    }

private slots:
    void init()
    {
        program = std::make_unique<EmulatedProgram>();
        observer = std::make_unique<RecordingObserver>(device());
    }

    void cleanup()
    {
        program->window.reset();
        observer.reset();
        program.reset();
    }

    // Every page sees NOTIFY_SET_PAGE_ID with the music page, the band selection and
    // NOTIFY_INIT in that order before the window is shown; afterwards the microphone A
    // page is up.
    void startUpRefreshesAndFirstPage()
    {
        buildWindow();
        QList<Refresh> startUp;
        for (const Refresh& r : observer->all()) {
            if (r.code == NOTIFY_SET_PAGE_ID || r.code == NOTIFY_BAND_SELECTED || r.code == NOTIFY_INIT)
                startUp << r;
        }
        QCOMPARE(
            startUp,
            (QList<Refresh>{{NOTIFY_SET_PAGE_ID, 2, 0}, {NOTIFY_BAND_SELECTED, 0, 0}, {NOTIFY_INIT, 0, 0}}));
        QCOMPARE(device()->getSelectedBand(), 14);
        QCOMPARE(static_cast<QWidget*>(g_formProg), page("formprog"));
        QCOMPARE(static_cast<QWidget*>(g_formChTool), page("formchtool"));

        QVERIFY(program->showWindow());
        QVERIFY(g_formChTool->ui->btnmike->isChecked());
        QCOMPARE(device()->getSelectedChannel(), 0);
        QCOMPARE(device()->getSelectedBand(), 0);
        QWidget* editor = page("widget_3");
        QVERIFY(editor->findChild<QWidget*>(QStringLiteral("formmikeparams"))->isVisible());
        QVERIFY(observer->contains(Refresh{NOTIFY_SHOW_PAGE, 0, 0}));
        // The music page, chosen before the show and left for the microphone page before the
        // first frame, builds its form when the user chooses it.
        auto* music = editor->findChild<CDevicePage*>(QStringLiteral("formmainparams"));
        QVERIFY(!music->formBuilt());
        // The tick reaches every observer.
        const int ticks = observer->ticks;
        QTRY_VERIFY_WITH_TIMEOUT(observer->ticks > ticks, FRAME_WAIT_MS);
        // It is a precise 50 ms timer, so sends paced in ticks keep their spacing.
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(window());
        QVERIFY(std::any_of(timers.begin(), timers.end(), [](const QAbstractEventDispatcher::TimerInfo& t) {
            return t.interval == MAIN_TICK_MS && t.timerType == Qt::PreciseTimer;
        }));
        g_formChTool->selectChannelPage(PAGE_MUSIC_L);
        QVERIFY(music->formBuilt());
        QVERIFY(music->isVisible());
        // The pages nobody sees tick with the others, their forms still waiting.
        CWidgetDevice* pages = window()->pageContainer();
        for (CDevicePage* unshown : std::initializer_list<CDevicePage*>{
                 pages->widgetOut1, pages->widgetOut2, pages->widgetButtons, pages->QFormDeviceSetup}) {
            QSignalSpy ticked(unshown, &CDevicePage::notifyTimeOut);
            QTRY_VERIFY_WITH_TIMEOUT(!ticked.isEmpty(), FRAME_WAIT_MS);
            QVERIFY2(!unshown->formBuilt(), qPrintable(unshown->objectName()));
            QVERIFY(!unshown->isVisible());
        }
        QVERIFY(pages->widget_3->formBuilt());
    }

    // Read-all with the whole program: the flow's frames (after the port search's probe over
    // COM), and on the device's answer to CMD_CONNECT a setup index read from each of the two
    // device setup pages (the one of the group page and the one in the hidden button bar):
    // 49 frames over COM, 48 over USB. The lock tab's lock and unlock ask twice for the device
    // state, each answer again read by both pages: four setup index reads each.
    void connectAndLockFramesOfTheWholeProgram_data()
    {
        QTest::addColumn<bool>("com");
        QTest::addColumn<int>("frames");
        QTest::newRow("com") << true << 49;
        QTest::newRow("usb") << false << 48;
    }
    void connectAndLockFramesOfTheWholeProgram()
    {
        QFETCH(bool, com);
        QFETCH(int, frames);
        DeviceEmulator& emu = program->emu;
        QVERIFY(program->attach(com));
        buildWindow();
        QVERIFY(program->showWindow());
        QVERIFY(program->connectOnline(com));
        QStringList& messages = program->messages;
        QTRY_COMPARE_WITH_TIMEOUT(emu.frameCount(), frames, FRAME_WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(g_top->protocol->isIdle(), FRAME_WAIT_MS);
        QCOMPARE(emu.frameCount(), frames);
        QList<uint8_t> commands;
        for (const EmulatorFrame& f : emu.frames())
            commands << f.command;
        QList<uint8_t> expected;
        if (com)
            expected << CMD_PING;
        expected << CMD_CONNECT << CMD_READ_SETUP_INDEX << CMD_READ_SETUP_INDEX << CMD_READ_RS232_TABLE
                 << CMD_READ_KEY_MAP << CMD_READ_IR_ADVANCED;
        for (int chunk = 0; chunk < 42; ++chunk)
            expected << CMD_READ_PROGRAM_CHUNK;
        QCOMPARE(commands, expected);

        // The lock tab of the system setup group.
        device()->notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_SYSTEM_SETUP, 0);
        FormSystemSetup* setup = g_formSystemSetup;
        QVERIFY(setup->isVisible());
        setup->runMessageBox = [&](QMessageBox& box) {
            messages << box.text();
            return static_cast<QAbstractButton*>(nullptr);
        };
        auto runLockFlow = [&](QPushButton* button) {
            emu.clearFrames();
            setup->ui.lineEdit->clear();
            QTest::keyClicks(setup->ui.lineEdit, QStringLiteral("ab"));
            button->click();
            QTRY_COMPARE_WITH_TIMEOUT(emu.frameCount(CMD_READ_SETUP_INDEX), 4, FRAME_WAIT_MS);
            QTRY_VERIFY_WITH_TIMEOUT(g_top->protocol->isIdle(), FRAME_WAIT_MS);
            QCOMPARE(emu.frameCount(CMD_SET_PANEL_LOCK), 1);
            QCOMPARE(emu.frameCount(CMD_CONNECT), 2);
            QCOMPARE(emu.frameCount(CMD_READ_SETUP_INDEX), 4);
            QCOMPARE(emu.frameCount(), 7);
        };
        setup->ui.checkBox_micvol->click();
        runLockFlow(setup->ui.btn_lock);
        QVERIFY(emu.isLocked());
        runLockFlow(setup->ui.btn_unlock);
        QVERIFY(!emu.isLocked());
        QVERIFY_NO_MESSAGES(messages);
    }

    // A combo box builds its pop-up list when it is first opened, not when its page is built
    // and styled (only a box whose page sets up the list itself, e.g. its icon size, has one
    // from the start); the list then shows the box's items.
    void comboListsAreBuiltOnFirstUse()
    {
        buildWindow();
        QVERIFY(program->showWindow());
        const auto listOf = [](QComboBox* box) {
            return box->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
        };
        const QList<QComboBox*> boxes = window()->findChildren<QComboBox*>();
        const auto shown = std::find_if(boxes.begin(), boxes.end(), [&](QComboBox* box) {
            return box->isVisible() && box->count() > 1 && !listOf(box);
        });
        QVERIFY(shown != boxes.end());
        QComboBox* box = *shown;
        box->showPopup();
        QFrame* list = listOf(box);
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), FRAME_WAIT_MS);
        QCOMPARE(box->view()->model()->rowCount(), box->count());
        box->hidePopup();
    }

    void busyLevelBlocksMouseButNotKeys_data()
    {
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("idle") << 0 << false;
        QTest::newRow("level 2") << 2 << false;
        QTest::newRow("level 3") << 3 << true;
        QTest::newRow("flow running") << 100 << true;
    }
    void busyLevelBlocksMouseButNotKeys()
    {
        QFETCH(int, busy);
        QFETCH(bool, blocked);
        buildWindow();
        // Any window of the program, not only the main window.
        QWidget other;
        auto* button = new QPushButton(QStringLiteral("b"), &other);
        auto* edit = new QLineEdit(&other);
        edit->move(0, 40);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy clicks(button, &QPushButton::clicked);

        device()->setBusyLevel(busy);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("ok"));
        device()->setBusyLevel(0);

        QCOMPARE(clicks.isEmpty(), blocked);
        QCOMPARE(edit->text(), QStringLiteral("ok"));
    }

    void layoutFollowsWindowSize()
    {
        buildWindow();
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        observer->clear();

        window()->resize(1200, 800);
        window()->layoutPages();
        QCOMPARE(page("widget_curve")->geometry(), QRect(105, 85, 1095, 320));
        QCOMPARE(page("widget_3")->geometry(), QRect(105, 390, 1095, 520));
        QCOMPARE(g_graphPlot.width, 1060);
        QCOMPARE(g_graphPlot.height, 289);
        QWidget* graph = page("widget_curve");
        auto child = [graph](const char* name) {
            return graph->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        };
        QCOMPARE(child("widgetCurve")->geometry(), QRect(21, 5, 1060, 289));
        QCOMPARE(child("THR_cur")->geometry(), QRect(21, 5, 1060, 289));
        const int step = (320 - 32) / 6;
        QCOMPARE(child("label_8")->geometry(), QRect(0, 5, 21, 16));         // +18
        QCOMPARE(child("label_10")->geometry(), QRect(0, 3 * step, 21, 16)); // 0dB
        QCOMPARE(child("label_13")->geometry(), QRect(3, 4 * step, 21, 16)); // -6
        // The level labels keep their boxes; their texts fit them whatever the font.
        for (const char* name : {"label_8", "label_10", "label_15"}) {
            auto* label = qobject_cast<QLabel*>(child(name));
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        }
        // Frequency labels at the first table frequency reaching theirs: 20.1 Hz, 1 kHz and
        // 20.2 kHz lie at 97, 641 and 1060 of a 1060-pixel plot. A label is at least as wide
        // as the layout's and as its text, and stays inside the graph page.
        auto freqLabel = [&](const char* name, int x, int width) {
            auto* label = qobject_cast<QLabel*>(child(name));
            const int w = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + 2);
            return label->geometry() == QRect(std::min(x, graph->width() - w), 6 * step + 10, w, 16);
        };
        QVERIFY(freqLabel("label_16", 97 + 11, 35));
        QVERIFY(freqLabel("label_21", 641 + 11, 40));
        QVERIFY(freqLabel("label_19", 1060 + 1, 40));
        QVERIFY(child("label_19")->geometry().right() < graph->width());
        QVERIFY(observer->contains(Refresh{NOTIFY_CURVE_CHANGED, 0, 0}));

        // The same size again lays out nothing.
        observer->clear();
        window()->layoutPages();
        window()->repaint();
        QCOMPARE(observer->count(NOTIFY_CURVE_CHANGED), 0);

        // Below the container's minimum height the pages keep the layout for 708.
        window()->resize(1200, 650);
        window()->layoutPages();
        QCOMPARE(page("widget_curve")->geometry(), QRect(105, 85, 1095, 708 - 480));
    }

    void closingOfflineSendsNothing()
    {
        DeviceEmulator& emu = program->emu;
        QVERIFY(program->openLink(false));
        buildWindow();
        window()->show();
        window()->close();
        QVERIFY(!g_top->usb->isOpen());
        QCOMPARE(emu.frameCount(), 0);
    }

    // Online, the close sends CMD_DISCONNECT, then the worker stops and the transports
    // close; nothing is left running.
    void closingOnlineSendsDisconnect()
    {
        DeviceEmulator& emu = program->emu;
        showOnline();
        if (QTest::currentTestFailed())
            return;

        window()->close();
        QCOMPARE(emu.frameCount(CMD_DISCONNECT), 1);
        QCOMPARE(device()->isConnected(), 0);
        QVERIFY(!emu.isConnected());
        QVERIFY(!g_top->usb->isOpen());
        // The worker has stopped: nothing is queued any more.
        QVERIFY(!device()->requestDeviceInfo());
    }

    // Closed while a slow device still has reads and writes waiting: the reads are dropped,
    // the writes go out, and CMD_DISCONNECT still reaches the device, last.
    void closingWithRequestsWaitingStillDisconnects()
    {
        DeviceEmulator& emu = program->emu;
        showOnline();
        if (QTest::currentTestFailed())
            return;
        // The pages' own answer to the connect (the setup index read) is out of the way.
        QVERIFY(emu.waitForFrames(1, FRAME_WAIT_MS, CMD_READ_SETUP_INDEX));
        QVERIFY(program->waitQuiet());
        EmulatorFaults slow;
        slow.delayMs = 150;
        emu.setFaults(slow);
        emu.clearFrames();
        for (int i = 0; i < 20; ++i)
            QVERIFY(device()->requestRs232Table());
        QVERIFY(device()->sendMicParam(3, 7));
        QVERIFY(device()->sendMicParam(4, 9));

        window()->close();
        QCOMPARE(emu.frameCount(CMD_DISCONNECT), 1);
        QCOMPARE(emu.lastFrame().command, uint8_t(CMD_DISCONNECT));
        QCOMPARE(emu.frameCount(CMD_SET_MIC_PARAM), 2);
        QVERIFY(emu.frameCount(CMD_READ_RS232_TABLE) < 20);
        QCOMPARE(device()->isConnected(), 0);
        QVERIFY(!g_top->usb->isOpen());
    }

    // A program file of the wrong size loaded in the running window: its warning is up
    // before any progress window, still takes Return after 5 s, and nothing is sent.
    void wrongSizeFileWarningTakesReturn()
    {
        DeviceEmulator& emu = program->emu;
        showOnline();
        if (QTest::currentTestFailed())
            return;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("wrong.sgd"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) &&
                file.write(QByteArray(SINGLE_PROGRAM_FILE_SIZE - 1, 1)) > 0);
        file.close();
        g_formProg->runFileDialog = [path](QWidget*, FileDialogMode, const QString&, const QString&) {
            return path;
        };
        g_formProg->form()->progwidget->selectRow(4);
        QVERIFY(program->waitQuiet()); // the pages' answers to the connect
        emu.clearFrames();

        QString modalAt5s;
        bool progressAt5s = true;
        QTimer::singleShot(5000, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            const auto* box = qobject_cast<QMessageBox*>(modal);
            modalAt5s = box     ? box->text()
                        : modal ? QString::fromLatin1(modal->metaObject()->className())
                                : QString();
            progressAt5s = g_formProg->progressDialog()->isVisible();
            if (modal)
                QTest::keyClick(modal, Qt::Key_Return);
        });
        // Should the box not take the key, it is closed here so that the test ends.
        QTimer rescue;
        rescue.setSingleShot(true);
        connect(&rescue, &QTimer::timeout, this, [] {
            g_formProg->progressDialog()->reset();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->reject();
        });
        rescue.start(15000);
        g_formProg->form()->btn_openfile->click();

        QCOMPARE(modalAt5s, QStringLiteral("文件错误."));
        QVERIFY(!progressAt5s);
        QVERIFY(rescue.isActive()); // the Return closed the box
        QVERIFY(!g_formProg->progressDialog()->isVisible());
        for (int command :
             {CMD_WRITE_PROGRAM_CHUNK, CMD_DELETE_PROGRAM, CMD_READ_PROGRAM_NAME, CMD_WRITE_KEY_MAP})
            QCOMPARE(emu.frameCount(command), 0);
    }

    // The device vanishes while the window is online, idle or in the middle of a band drag
    // on the graph: within a second the model, the lamps and the connect button say offline,
    // and one message says why.
    void vanishedDeviceIsReportedOnce_data()
    {
        QTest::addColumn<bool>("com");
        QTest::addColumn<bool>("dragging");
        QTest::newRow("com idle") << true << false;
        QTest::newRow("com mid-drag") << true << true;
        QTest::newRow("usb idle") << false << false;
        QTest::newRow("usb mid-drag") << false << true;
    }
    void vanishedDeviceIsReportedOnce()
    {
        QFETCH(bool, com);
        QFETCH(bool, dragging);
        const QStringList& messages = program->messages;
        DeviceEmulator& emu = program->emu;
        showOnline(com);
        if (QTest::currentTestFailed())
            return;
        showMainWindow(*window());
        auto* graph = qobject_cast<CWidgetGraph*>(g_widgetGraph);
        QVERIFY(graph && graph->isVisible());
        CCurveWidget* plot = graph->ui.widgetCurve;
        const CHoverPoint& point = *graph->bandPoints[4];
        QPoint at(point.x, point.y);
        if (dragging) {
            QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, at);
            for (int i = 0; i < 4; ++i) {
                at += QPoint(4, -3);
                QTest::mouseMove(plot, at);
                QTest::qWait(60);
            }
            QTRY_VERIFY_WITH_TIMEOUT(emu.frameCount(CMD_SET_PEQ_BAND) > 0, FRAME_WAIT_MS);
        }

        emu.unplug();
        if (dragging) {
            for (int i = 0; i < 6; ++i) {
                at += QPoint(4, -3);
                QTest::mouseMove(plot, at);
                QTest::qWait(60);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(device()->isConnected(), 0, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{QStringLiteral("与设备的连接已断开。")}, 1000);
        if (dragging)
            QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, at);
        // More edits and ticks: nothing more to say.
        QVERIFY(program->waitQuiet(12));
        QCOMPARE(messages.size(), 1);

        FormToolButton* bar = program->toolBar();
        QCOMPARE(program->pages()->lastConnected, 0);
        QVERIFY(bar->form()->btnConnect->styleSheet().contains(QLatin1String("btn_online_1")));
        QVERIFY(bar->usbAction->isEnabled());
        QVERIFY(bar->comAction->isEnabled());
        QCOMPARE(bar->statusLine()->text(), QStringLiteral("  离线"));
        QVERIFY(!device()->sendMicParam(3, 1));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// Start-up to the shown main window (offscreen), and one idle tick of every page with
// every page built and shown once before, with the delay and compressor page's multi-point
// view shown and not. Targets: 0.5 s and 50 us. The start measured from the program's exec
// is bench_process's.

#include "benchprobe.h"
#include "delay/formdelaycompress.h"
#include "emulatedprogram.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "pageids.h"
#include "volume/formchtool.h"

#include <QPushButton>

#include <QtTest>

#include <memory>

class BenchFrame : public QObject
{
    Q_OBJECT

private slots:
    // From building the controller (with its port scan) to the exposed window.
    void startToShownWindow()
    {
        QBENCHMARK
        {
            buildTestController();
            {
                CMainWindow window;
                prepareMainWindow(window);
                showMainWindow(window);
                QVERIFY(QTest::qWaitForWindowExposed(&window));
            }
            tearDownTestController();
        }
    }

    // One tick of the window's timer with every page registered, offline and idle.
    void idleTick()
    {
        EmulatedProgram program; // offline: nothing attached
        QVERIFY(program.showWindow());
        showEveryPageOnce(*program.window);
        QTest::qWait(200); // let start-up refreshes and repaints settle
        IDEVICE* device = program.device();
        QBENCHMARK
        {
            device->tick();
        }
    }

    // The same with the delay and compressor page shown in its multi-point view, whose
    // tick refreshes the 33-point level table.
    void idleTickMultiPointView()
    {
        EmulatedProgram program; // offline: nothing attached
        QVERIFY(program.showWindow());
        showEveryPageOnce(*program.window);
        g_formChTool->selectChannelPage(PAGE_DELAY_COMPRESS);
        auto* page = program.window->findChild<Formdelaycompress*>();
        QVERIFY(page);
        page->ui->ButDuozd->click();
        QTest::qWait(200);
        QVERIFY(page->ui->widget_duozhedian->isVisible());
        IDEVICE* device = program.device();
        QBENCHMARK
        {
            device->tick();
        }
    }
};

QTEST_MAIN(BenchFrame)
#include "bench_frame.moc"

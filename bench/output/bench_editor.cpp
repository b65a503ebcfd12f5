// Channel editor benchmarks with the whole program built (main window, page container
// and every page, offline):
//  - one complete NOTIFY_CURVE_CHANGED broadcast (target: at most 3 ms), and the same with
//    the plot painted after it (the curve itself is drawn at the plot's next paint);
//  - a drag of a band point over 200 mouse moves at 60 per second with the main tick and
//    the graph's 3 ms redraw timer running (target: every move handled and the plot
//    repainted within one 16.7 ms frame).
#include "controller.h"
#include "curves.h"
#include "curvewidget.h"
#include "idevice.h"
#include "mainwindow.h"
#include "output/widgetgraph.h"
#include "pageglobals.h"
#include "protocol.h"
#include "top.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

class BenchEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMainWindow> window;

    IDEVICE* device() { return g_top->device; }

    // One broadcast of the row's channel, after a change of one band's gain where the row
    // says so, and the plot's paint when asked.
    void timeBroadcasts(bool paint)
    {
        QFETCH(int, channel);
        QFETCH(bool, bandChanged);
        device()->setSelectedChannel(channel);
        CCurveWidget* plot = g_widgetGraph->ui.widgetCurve;
        int gain = 100;
        QBENCHMARK
        {
            if (bandChanged) {
                gain = gain == 100 ? 200 : 100;
                device()->storeBandGain(channel, 3, gain, false);
            }
            device()->notify(NOTIFY_CURVE_CHANGED, channel, 0);
            if (paint)
                plot->repaint();
        }
    }

private slots:
    void initTestCase()
    {
        qputenv("W9_COM_PORTS", "");
        g_top = createController();
        window = std::make_unique<CMainWindow>();
        prepareMainWindow(*window);
        showMainWindow(*window);
        window->resize(1280, 860);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(50);
        for (int index = 23; index <= 29; ++index)
            device()->setSystemValue(index, 60);
    }

    void cleanupTestCase()
    {
        window.reset();
        shutdownLink(g_top);
    }

    void curveBroadcast_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("bandChanged");
        QTest::newRow("mic A, nothing changed") << int(CH_MIC_A) << false;
        QTest::newRow("mic A, one band changed") << int(CH_MIC_A) << true;
        QTest::newRow("main L, one band changed") << int(CH_MAIN_L) << true;
    }
    void curveBroadcast() { timeBroadcasts(false); }

    // The same, with the plot painted at once after each broadcast: the curve is drawn at
    // the plot's next paint, so this is what a change costs until it is on screen.
    void curveBroadcastAndPaint_data() { curveBroadcast_data(); }
    void curveBroadcastAndPaint() { timeBroadcasts(true); }

    void dragAtSixtyFramesPerSecond()
    {
        device()->setSelectedChannel(CH_MIC_A);
        QCoreApplication::processEvents();
        CCurveWidget* plot = g_widgetGraph->ui.widgetCurve;
        PaintWatch watch;
        plot->installEventFilter(&watch);
        const CHoverPoint& point = *g_widgetGraph->bandPoints[5];
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));

        const qint64 frameNs = 1000000000LL / 60;
        std::vector<double> latencyMs;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 200; ++i) {
            // Moves come at fixed 60 Hz times; a late frame starts at once.
            while (clock.nsecsElapsed() < i * frameNs)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const qint64 frameStart = clock.nsecsElapsed();
            const QPoint pos(200 + (i * 3) % 500, 30 + (i * 7) % 140);
            QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            watch.painted = false;
            QApplication::sendEvent(plot, &move);
            while (!watch.painted && clock.nsecsElapsed() - frameStart < 200000000LL)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            latencyMs.push_back((clock.nsecsElapsed() - frameStart) / 1e6);
        }
        const double totalMs = clock.nsecsElapsed() / 1e6;
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
        plot->removeEventFilter(&watch);

        std::vector<double> sorted = latencyMs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : latencyMs)
            sum += v;
        const int late =
            int(std::count_if(latencyMs.begin(), latencyMs.end(), [](double v) { return v > 1000.0 / 60; }));
        qInfo("drag: 200 moves in %.0f ms (%.1f frames/s); move-to-paint latency mean %.2f ms, "
              "95th %.2f ms, max %.2f ms; %d moves over one 16.7 ms frame",
              totalMs, 200 * 1000.0 / totalMs, sum / latencyMs.size(), sorted[sorted.size() * 95 / 100],
              sorted.back(), late);
    }
};

QTEST_MAIN(BenchEditor)
#include "bench_editor.moc"

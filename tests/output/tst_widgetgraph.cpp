// The response graph on the offline model: drag mapping and limits, the send cadence,
// linked pairs, the filter handles, the lock cover, graphic mode and the label mapping.
#include "recordingdevice.h"

#include "calculators.h"
#include "curves.h"
#include "curvewidget.h"
#include "output/widgetgraph.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <limits>

class TestWidgetGraph : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    std::unique_ptr<CWidgetGraph> graph;

    // Valid only after openGraph or a test has created the model.
    RecordingDevice& dev() { return *model->device; }

    void openGraph(int ch)
    {
        model = std::make_unique<ModelScope>();
        graph = std::make_unique<CWidgetGraph>();
        // The plot coordinates used in these tests assume the 878x202 curve widget that the
        // construction test checks.
        graph->resize(926, 250);
        for (int index = 23; index <= 29; ++index)
            dev().setSystemValue(index, 60); // gain limit +12 dB for every group
        dev().setSelectedChannel(ch);
        // Clears whatever the graph sent while being set up, so each test counts only its own
        // sends.
        dev().sent.clear();
    }

    // Drags a point to (x, y) of the curve widget, as the widget reports a mouse move.
    void dragTo(CHoverPoint* p, int x, int y)
    {
        p->x = x;
        p->y = y;
        // Calls the graph's move handler directly, without mouse events, so the handler sees the
        // new x and y as the widget would report them.
        graph->hoverPointMoved(p);
    }

private slots:
    void cleanup()
    {
        // The graph is destroyed while the model it was built on still exists.
        graph.reset();
        model.reset();
    }

    void constructionSelectsChannelOne()
    {
        model = std::make_unique<ModelScope>();
        // The observer is attached before the graph is built so that the graph's initial channel
        // selection is captured.
        RecordingObserver log(&dev());
        graph = std::make_unique<CWidgetGraph>();
        QCOMPARE(dev().getSelectedChannel(), 1);
        QCOMPARE(firstArgsOf(log, NOTIFY_CHANNEL_SELECTED), QList<int>({1}));
        QVERIFY(graph->ui.THR_cur->isHidden());
        QCOMPARE(graph->ui.widgetCurve->size(), QSize(878, 202));
        // 17 points: the 15 band points plus the high-pass and low-pass handles.
        QCOMPARE(graph->ui.widgetCurve->hoverPoints.size(), 17);
    }

    void bandDrag_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("gain");
        // Heights follow 150 + int(10*((y-101)*36/(1-202))). At y=0 that is 150 + 180 = 330, held
        // to 270, which is the +12 dB limit set in openGraph. At y=201 it is 150 - 179 = -29, held
        // to 0. At y=50 it is 150 + 91 = 241.
        QTest::newRow("peak, middle, top edge") << 0 << 0 << QPoint(437, 0) << 196 << 270;
        QTest::newRow("peak, bottom edge") << 0 << 0 << QPoint(437, 201) << 196 << 0;
        QTest::newRow("peak, centre line") << 0 << 0 << QPoint(437, 101) << 196 << 150;
        QTest::newRow("peak, left of the plot") << 0 << 0 << QPoint(-40, 50) << 35 << 241;
        // The far-right and far-left frequency limits depend on the channel and the band type, as
        // these rows give them.
        QTest::newRow("peak on the sub, far right") << 4 << 0 << QPoint(877, 101) << 274 << 150;
        QTest::newRow("low shelf, far right") << 7 << 1 << QPoint(877, 101) << 382 << 150;
        QTest::newRow("low shelf on the sub, far right") << 4 << 1 << QPoint(877, 101) << 238 << 150;
        QTest::newRow("high shelf, far left") << 7 << 2 << QPoint(0, 101) << 65 << 150;
        QTest::newRow("high shelf on the sub, far left") << 4 << 2 << QPoint(0, 101) << 238 << 150;
        // A band of type 3 keeps code 150 whatever the height.
        QTest::newRow("low pass ignores the height") << 0 << 3 << QPoint(10, 0) << 367 << 150;
    }
    void bandDrag()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(QPoint, pos);
        QFETCH(int, freq);
        QFETCH(int, gain);
        openGraph(channel);
        dev().setBandType(channel, 2, type);
        // Q is set first so the test can check that a drag leaves it at 17.
        dev().setBandQ(channel, 2, 17);
        dragTo(graph->bandPoints[2].get(), pos.x(), pos.y());
        QCOMPARE(dev().getSelectedBand(), 2);
        QCOMPARE(dev().getBandFreq(channel, 2), freq);
        QCOMPARE(dev().getBandGain(channel, 2), gain);
        QCOMPARE(int(dev().getBandQ(channel, 2)), 17);
        QVERIFY(dev().sent.isEmpty()); // a drag sends nothing by itself
    }

    void dragsAreSentAtMostTwice_data()
    {
        QTest::addColumn<int>("drags");
        QTest::addColumn<int>("sends");
        QTest::newRow("one drag") << 1 << 1;
        QTest::newRow("two drags") << 2 << 2;
        QTest::newRow("three drags") << 3 << 2;
    }
    void dragsAreSentAtMostTwice()
    {
        QFETCH(int, drags);
        QFETCH(int, sends);
        openGraph(CH_MAIN_L);
        for (int i = 0; i < drags; ++i)
            dragTo(graph->bandPoints[4].get(), 300 + 20 * i, 60);
        graph->timera_run(); // lowers a count above the limit, redraws
        // Nine ticks hold three send ticks, yet the sends stop at two.
        ticks(9);
        const QList<SentOp> gains = dev().sentOf("bandGain");
        QCOMPARE(gains.size(), sends);
        // Every send carries the band's latest gain, not the gain of the drag that caused it.
        for (const SentOp& s : gains)
            QCOMPARE(s, (SentOp{"bandGain", CH_MAIN_L, 4, dev().getBandGain(CH_MAIN_L, 4), 0}));
    }

    // The redraw timer runs only while a drag is pending: the drag starts it, and the run
    // after the tick has sent the band twice stops it.
    void redrawWhileADragIsPending()
    {
        openGraph(CH_MIC_A);
        RecordingObserver log(&dev());
        QVERIFY(!graph->redrawTimer->isActive());
        graph->timera_run();
        // With nothing pending, a run redraws nothing.
        QVERIFY(firstArgsOf(log, NOTIFY_CURVE_CHANGED).isEmpty());
        dragTo(graph->bandPoints[1].get(), 200, 80);
        dragTo(graph->bandPoints[1].get(), 220, 80);
        QVERIFY(graph->redrawTimer->isActive());
        graph->timera_run();
        QCOMPARE(firstArgsOf(log, NOTIFY_CURVE_CHANGED), QList<int>({CH_MIC_A}));
        // Three ticks send the band once and the timer keeps running; after six ticks the band has
        // gone out twice, and only the next run stops the timer.
        ticks(3);
        graph->timera_run();
        QVERIFY(graph->redrawTimer->isActive());
        ticks(3);
        QCOMPARE(dev().sentOf("bandGain").size(), 2);
        graph->timera_run();
        QVERIFY(!graph->redrawTimer->isActive());
    }

    // The automatic sing/dance flag is written without a refresh; the cover follows it
    // before the event loop next waits, with no timer running.
    void lockCoverFollowsTheAutomaticFlag()
    {
        openGraph(CH_MAIN_L);
        // Runs a nested event loop for 5 ms so that queued work, but no timer of the graph, gets
        // processed.
        const auto waitOnce = [] {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        };
        waitOnce();
        QVERIFY(graph->ui.THR_cur->isHidden());
        // On the main channel, automatic flag 0 shows the cover (see the lockCover rows).
        g_currentProgram[ProgramImage::autoFlag] = 0;
        waitOnce();
        QVERIFY(!graph->ui.THR_cur->isHidden());
        g_currentProgram[ProgramImage::autoFlag] = 1;
        waitOnce();
        QVERIFY(graph->ui.THR_cur->isHidden());
        QVERIFY(!graph->redrawTimer->isActive());
    }

    // A drag on either channel of a linked pair writes both; the graph's tick sends the
    // band of the channel it was dragged on.
    void linkedDragWritesBothSendsSelected_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("microphone A") << int(CH_MIC_A);
        QTest::newRow("microphone B") << int(CH_MIC_B);
    }
    void linkedDragWritesBothSendsSelected()
    {
        QFETCH(int, channel);
        openGraph(channel);
        // The link byte is written after the graph opens; the drag below still treats the mic pair
        // as linked.
        g_currentProgram[ProgramImage::linkMicAB] = 1;
        dragTo(graph->bandPoints[3].get(), 437, 50);
        QCOMPARE(dev().getBandFreq(CH_MIC_A, 3), 196);
        QCOMPARE(dev().getBandFreq(CH_MIC_B, 3), 196);
        QCOMPARE(dev().getBandGain(CH_MIC_B, 3), dev().getBandGain(CH_MIC_A, 3));
        ticks(3);
        // Three ticks give one send, on the dragged channel only, even though both channels were
        // written.
        QCOMPARE(dev().sentOf("bandGain").size(), 1);
        QCOMPARE(dev().sentOf("bandGain")[0].a, channel);
    }

    void filterHandles_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("high");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("otherFilter");
        QTest::addColumn<int>("expected");
        // A high-pass handle dragged to the far right stops at the channel's ceiling. On the sub,
        // the other filter bounds it instead: a high pass stays at least one code below a low pass
        // at 200 (giving 199), and a low pass stays at least one code above a high pass at 150
        // (giving 151).
        QTest::newRow("mic H stops at 155") << 0 << true << 877 << -1 << 155;
        QTest::newRow("center H stops at 176") << 5 << true << 877 << -1 << 176;
        QTest::newRow("effect L stops at 346") << 6 << false << 0 << -1 << 346;
        QTest::newRow("main L stops at 367") << 7 << false << 0 << -1 << 367;
        QTest::newRow("sub H below its low pass") << 4 << true << 877 << 200 << 199;
        QTest::newRow("sub L above its high pass") << 4 << false << 0 << 150 << 151;
    }
    void filterHandles()
    {
        QFETCH(int, channel);
        QFETCH(bool, high);
        QFETCH(int, x);
        QFETCH(int, otherFilter);
        QFETCH(int, expected);
        openGraph(channel);
        if (otherFilter >= 0) {
            if (high)
                dev().setLowPassFreq(channel, otherFilter);
            else
                dev().setHighPassFreq(channel, otherFilter);
        }
        RecordingObserver log(&dev());
        dragTo(high ? graph->highPassPoint.get() : graph->lowPassPoint.get(), x, 101);
        QCOMPARE(high ? dev().getHighPassFreq(channel) : dev().getLowPassFreq(channel), expected);
        QCOMPARE(firstArgsOf(log, NOTIFY_CURVE_CHANGED), QList<int>({channel}));
        // A filter handle is sent on the very next tick and only once; the second tick adds
        // nothing.
        ticks(1);
        const QString op = high ? "hpFreq" : "lpFreq";
        QCOMPARE(dev().sentOf(op), QList<SentOp>({{op, channel, expected}}));
        ticks(1);
        QCOMPARE(dev().sentOf(op).size(), 1);
    }

    void slopeCodeToCurveType_data()
    {
        QTest::addColumn<int>("slope");
        QTest::addColumn<int>("curveType");
        // Slope codes do not equal curve types: 6 becomes 7 and 14 becomes 15.
        QTest::newRow("-18 dB Butterworth") << 5 << 5;
        QTest::newRow("-24 dB Bessel") << 6 << 7;
        QTest::newRow("-48 dB Linkwitz-Riley") << 14 << 15;
    }
    void slopeCodeToCurveType()
    {
        QFETCH(int, slope);
        QFETCH(int, curveType);
        openGraph(CH_CENTER);
        dev().setHighPassSlope(CH_CENTER, slope);
        dev().setLowPassSlope(CH_CENTER, slope);
        QCOMPARE(graph->highPassCalculators[CH_CENTER]->highPassType, curveType);
        QCOMPARE(graph->lowPassCalculators[CH_CENTER]->lowPassType, curveType);
    }

    void markersFollowTheModel()
    {
        openGraph(CH_MIC_A);
        // Frequency code 238 is 1000 Hz, gain 210 is 150 + 60, that is +6 dB, and Q code 32 shows
        // as bandwidth 1.168 in the tip.
        dev().setBandFreqGainQ(CH_MIC_A, 0, 238, 210, 32);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
        const CHoverPoint& p = *graph->bandPoints[0];
        const CCoordinateCalculator& m = *graph->gridCalculator;
        QCOMPARE(p.x, m.freqToX(1000.0));
        QCOMPARE(p.y, m.dbToY(6.0));
        const QLocale loc = graph->locale();
        QCOMPARE(p.tip, loc.toString(1000.0, 'f', 1) + "Hz\n" + loc.toString(6.0, 'f', 1) +
                            "dB\nBW:" + loc.toString(1.168, 'f', 3));
        // The computed response at 1 kHz must be within 0.05 dB of the band's +6 dB.
        QVERIFY(qAbs(graph->channelCalculators[CH_MIC_A]->response(1000.0) - 6.0) < 0.05);
        // The curve of the selected channel is the only one shown, and the active one.
        QCOMPARE(graph->ui.widgetCurve->curves.last(), graph->curves[CH_MIC_A].get());
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(graph->curves[ch]->isVisible(), ch == CH_MIC_A);
        // A low-pass band sits on the 0 dB line and shows no gain.
        dev().setBandType(CH_MIC_A, 1, 3);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
        QCOMPARE(graph->bandPoints[1]->y, m.dbToY(0.0));
        // Its tip ends after the Hz line with an empty gain line.
        QVERIFY(graph->bandPoints[1]->tip.endsWith("Hz\n\n"));
    }

    void graphicModeHidesEveryMarker()
    {
        openGraph(CH_SUB);
        // The sub shows only bands 0 to 6.
        for (int b = 0; b < 15; ++b)
            QCOMPARE(graph->bandPoints[b]->visible, b < 7);
        QVERIFY(graph->ui.widgetCurve->isEnabled());
        // Equalizer mode 1 hides every band point and both filter handles and disables the plot.
        dev().setEqMode(CH_SUB, 1);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_SUB, 0);
        for (int b = 0; b < 15; ++b)
            QVERIFY(!graph->bandPoints[b]->visible);
        QVERIFY(!graph->highPassPoint->visible);
        QVERIFY(!graph->lowPassPoint->visible);
        QVERIFY(!graph->ui.widgetCurve->isEnabled());
    }

    void lockCover_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("flagByte");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("autoCovers");
        // Device info byte 0 at 1, together with the row's mask in its flag byte, shows the cover.
        // Byte 0 back at 0 hides it again. With the automatic flag at 0, only the sub, center,
        // main and surround rows are covered.
        QTest::newRow("mic") << 0 << 1 << 0x02 << false;
        QTest::newRow("music") << 3 << 2 << 0x02 << false;
        QTest::newRow("sub") << 4 << 2 << 0x20 << true;
        QTest::newRow("center") << 5 << 2 << 0x80 << true;
        QTest::newRow("effect") << 6 << 1 << 0x04 << false;
        QTest::newRow("main") << 8 << 3 << 0x01 << true;
        QTest::newRow("surround") << 9 << 1 << 0x80 << true;
        QTest::newRow("effect 2") << 11 << 1 << 0x04 << false;
    }
    void lockCover()
    {
        QFETCH(int, channel);
        QFETCH(int, flagByte);
        QFETCH(int, mask);
        QFETCH(bool, autoCovers);
        openGraph(channel);
        graph->timera_run();
        QVERIFY(graph->ui.THR_cur->isHidden());
        dev().setDeviceInfoByte(0, 1);
        dev().setDeviceInfoByte(flagByte, mask);
        graph->timera_run();
        QVERIFY(!graph->ui.THR_cur->isHidden());
        dev().setDeviceInfoByte(0, 0);
        graph->timera_run();
        QVERIFY(graph->ui.THR_cur->isHidden());
        g_currentProgram[ProgramImage::autoFlag] = 0;
        graph->timera_run();
        QCOMPARE(!graph->ui.THR_cur->isHidden(), autoCovers);
    }

    void uiLockTypes_data()
    {
        QTest::addColumn<int>("lockType");
        QTest::addColumn<int>("flagA");
        QTest::addColumn<bool>("curveShown");
        QTest::addColumn<bool>("enabled");
        // Lock type 1 keeps the curve but disables the graph, types 2 and 4 hide the curve as
        // well, and view flag A alone disables it. The grid curve stays in every case.
        QTest::newRow("unlocked") << 0 << 0 << true << true;
        QTest::newRow("type 1") << 1 << 0 << true << false;
        QTest::newRow("type 2") << 2 << 0 << false << false;
        QTest::newRow("type 4") << 4 << 0 << false << false;
        QTest::newRow("view flag A without B") << 0 << 1 << true << false;
    }
    void uiLockTypes()
    {
        QFETCH(int, lockType);
        QFETCH(int, flagA);
        QFETCH(bool, curveShown);
        QFETCH(bool, enabled);
        openGraph(CH_MAIN_L);
        dev().setUiLockType(lockType, nullptr);
        dev().setViewFlagA(flagA, 0, 0);
        // The init notification makes the graph read the lock state anew.
        dev().notify(NOTIFY_INIT, 0, 0);
        QCOMPARE(graph->curves[CH_MAIN_L]->isVisible(), curveShown);
        QCOMPARE(graph->isEnabled(), enabled);
        QVERIFY(graph->ui.widgetCurve->curves.contains(graph->gridCurve.get()));
    }

    void volumeLimitMarker_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("channels");
        // A limit notification with code 40 moves the upper marker to 10 dB on the group's
        // channels; all others keep the 12 dB from openGraph's limit of 60. Group 103 reaches no
        // channel.
        QTest::newRow("microphones") << 100 << QList<int>{0, 1};
        QTest::newRow("music") << 102 << QList<int>{2, 3};
        QTest::newRow("sub") << 104 << QList<int>{4};
        QTest::newRow("effects") << 106 << QList<int>{6, 11};
        QTest::newRow("surround") << 109 << QList<int>{9, 10};
        QTest::newRow("no group") << 103 << QList<int>{};
    }
    void volumeLimitMarker()
    {
        QFETCH(int, group);
        QFETCH(QList<int>, channels);
        openGraph(CH_MIC_A);
        dev().notify(NOTIFY_VOLUME_LIMIT, 40, group);
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(graph->upperMarkDb[ch], channels.contains(ch) ? 10.0 : 12.0);
    }

    void activationAndWheel()
    {
        openGraph(CH_SUB);
        graph->hoverPointActived(graph->bandPoints[5].get());
        QCOMPARE(dev().getSelectedBand(), 5);
        // Activation selects the band and moves its point to the front of the curve widget's list.
        QCOMPARE(graph->ui.widgetCurve->hoverPoints.first(), graph->bandPoints[5].get());
        graph->hoverPointActived(graph->bandPoints[9].get()); // the sub uses 7 bands
        QCOMPARE(dev().getSelectedBand(), 5);
        graph->hoverPointActived(graph->lowPassPoint.get());
        QCOMPARE(graph->ui.widgetCurve->hoverPoints.first(), graph->lowPassPoint.get());
        graph->hoverWheelDown(graph->bandPoints[2].get());
        QCOMPARE(dev().getSelectedBand(), 2);
    }

    void mouseDragOnThePlot()
    {
        openGraph(CH_MIC_A);
        graph->show();
        QVERIFY(QTest::qWaitForWindowExposed(graph.get()));
        CCurveWidget* plot = graph->ui.widgetCurve;
        const CHoverPoint& p = *graph->bandPoints[6];
        const QPoint start(p.x, p.y);
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(dev().getSelectedBand(), 6);
        QTest::mouseMove(plot, QPoint(437, 40));
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(437, 40));
        QCOMPARE(dev().getBandFreq(CH_MIC_A, 6), 196);
        // y=40 gives 150 + int(10*(-61*36/-201)) = 150 + 109 = 259, within the 270 limit.
        QCOMPARE(dev().getBandGain(CH_MIC_A, 6), 150 + int(10 * ((40 - 101) * 36.0 / (1 - 202))));
    }

    void pendingDragStaysOnItsChannel()
    {
        openGraph(CH_MIC_A);
        const int otherBefore = dev().getBandGain(CH_MUSIC_R, 2);
        dragTo(graph->bandPoints[2].get(), 437, 30);
        // A pending band drag and a pending high-pass drag on mic A, then the selection moves to
        // music R.
        dragTo(graph->highPassPoint.get(), 100, 101);
        const int dragged = dev().getBandGain(CH_MIC_A, 2);
        dev().setSelectedChannel(CH_MUSIC_R);
        ticks(6);
        // Both pending sends stay on mic A: music R's band keeps its gain, and every send names
        // channel 0.
        QCOMPARE(dev().getBandGain(CH_MUSIC_R, 2), otherBefore);
        for (const SentOp& s : dev().sent)
            QVERIFY2(s.a == CH_MIC_A, qPrintable(s.op));
        QVERIFY(dev().sentOf("bandGain").contains(SentOp{"bandGain", CH_MIC_A, 2, dragged, 0}));
        QCOMPARE(dev().sentOf("hpFreq").size(), 1);
    }

    void labelMapping_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("x");
        QTest::newRow("10 Hz") << 878 << 10.0 << 0;
        QTest::newRow("1 kHz") << 878 << 1000.0 << 531;
        QTest::newRow("20.2 kHz") << 878 << 20200.0 << 878;
        // 10 Hz maps to the left edge and 20.2 kHz to x=878. A plot narrower than 395 is mapped as
        // 395 wide, and frequencies of 0 or below map to the smallest int.
        QTest::newRow("narrow plot counts as 395") << 300 << 1000.0 << 239;
        QTest::newRow("0 Hz") << 878 << 0.0 << std::numeric_limits<int>::min();
        QTest::newRow("negative") << 878 << -5.0 << std::numeric_limits<int>::min();
    }
    void labelMapping()
    {
        QFETCH(int, width);
        QFETCH(double, hz);
        QFETCH(int, x);
        g_graphPlot.width = width;
        QCOMPARE(freqToGraphX(hz), x);
        // g_graphPlot is global, so it is put back to its default for the rows that follow.
        g_graphPlot = GraphPlot();
    }
};

QTEST_MAIN(TestWidgetGraph)
#include "tst_widgetgraph.moc"

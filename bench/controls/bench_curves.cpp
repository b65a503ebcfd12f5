/*
 * Benchmarks the curve pipeline layer by layer: one band's or crossover's coefficient update, a
 * full sweep of a summed channel, rendering one curve at two plot sizes, painting a widget that
 * holds a grid, two channel curves and 17 hover points, and finally recompute, render and paint
 * together. Channel wires 15 bands and two crossover filters into one sum calculator that its
 * curve draws from. Its constructor calls recompute(0) so every cache holds values before any
 * timing starts.
 */
#include "calculators.h"
#include "curves.h"
#include "curvewidget.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <vector>

// One channel as the response graph builds it: 15 bands, a high pass and a low pass.
struct Channel {
    // The bands sit behind unique_ptr because sum keeps raw pointers to them, and those addresses
    // must stay put while the vector grows.
    std::vector<std::unique_ptr<CPEQCalculator>> bands;
    CXoverCalculator highPass, lowPass;
    CChannelCalculator sum;
    CAudioCurve curve;

    Channel()
    {
        for (int b = 0; b < 15; ++b) {
            bands.push_back(std::make_unique<CPEQCalculator>());
            // The first band is a low shelf, the last a high shelf, and the 13 between are peaks.
            bands.back()->type = b == 0 ? EQ_TYPE_LOW_SHELF : b == 14 ? EQ_TYPE_HIGH_SHELF : EQ_TYPE_PEAK;
            sum.addComponent(bands.back().get());
        }
        sum.addComponent(&highPass);
        sum.addComponent(&lowPass);
        curve.calculator = &sum;
        curve.setFilled(true);
        curve.setLineColor(Qt::red);
        curve.setLineWidth(2);
        curve.setFillColor(Qt::red);
        recompute(0);
    }

    // Band b gets frequency code 20 + 25b + shift % 3 and gain (b % 5) - 2 dB; for example b = 2
    // with shift 4 gives code 71 and 0 dB.
    void recompute(int shift)
    {
        for (int b = 0; b < 15; ++b)
            bands[size_t(b)]->setBand(freqCodeToHz(20 + 25 * b + shift % 3), (b % 5) - 2.0,
                                      g_bandQTable[20 + b]);
        // The crossover codes alternate with the parity of shift, so each call changes them and
        // setHighPass and setLowPass really recompute.
        highPass.setHighPass(freqCodeToHz(60 + shift % 2), 7);
        lowPass.setLowPass(freqCodeToHz(370 + shift % 2), 5);
    }
};

class BenchCurves : public QObject
{
    Q_OBJECT
private slots:
    void bandSetBand_data();
    void bandSetBand();
    void crossoverCompute();
    void channelSweep();
    void curveRender_data();
    void curveRender();
    void widgetPaint();
    void recomputeRenderPaintOneChannel();
};

void BenchCurves::bandSetBand_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("peak") << int(EQ_TYPE_PEAK);
    QTest::newRow("low shelf") << int(EQ_TYPE_LOW_SHELF);
    QTest::newRow("low pass") << int(EQ_TYPE_LOW_PASS);
}

void BenchCurves::bandSetBand()
{
    QFETCH(int, type);
    CPEQCalculator band;
    band.type = type;
    // Alternating between 1000 and 1020 Hz defeats setBand's unchanged-values check, so every
    // iteration computes the whole cache.
    int i = 0;
    QBENCHMARK
    {
        band.setBand(++i % 2 ? 1000.0 : 1020.0, 6.0, 1.4276); // a new band every time
    }
}

void BenchCurves::crossoverCompute()
{
    CXoverCalculator x;
    // Alternating the frequency makes storeFilter report a change, so computeHighPass runs on
    // every iteration.
    int i = 0;
    QBENCHMARK
    {
        x.setHighPass(++i % 2 ? 1000.0 : 1020.0, 7);
    }
}

void BenchCurves::channelSweep()
{
    Channel ch;
    double total = 0;
    QBENCHMARK
    {
        for (int i = 0; i < CURVE_POINTS; ++i)
            total += ch.sum.response(ch.sum.freqAt(i));
    }
    // This comparison fails only if the sum is not a number, and it keeps the summed result in
    // use.
    QVERIFY(total == total);
}

void BenchCurves::curveRender_data()
{
    QTest::addColumn<QSize>("plot");
    QTest::newRow("878x202") << QSize(878, 202);
    QTest::newRow("1900x500") << QSize(1900, 500);
}

void BenchCurves::curveRender()
{
    QFETCH(QSize, plot);
    g_graphPlot.width = plot.width();
    g_graphPlot.height = plot.height();
    Channel ch;
    QBENCHMARK
    {
        ch.curve.render();
    }
    // g_graphPlot is shared global state, so the default 878x202 plot is restored for the
    // benchmarks that follow.
    g_graphPlot.width = 878;
    g_graphPlot.height = 202;
}

void BenchCurves::widgetPaint()
{
    CCoordinateCalculator gridCalc;
    CCoordinateCurve grid;
    grid.calculator = &gridCalc;
    grid.setLineColor(QColor(91, 103, 103));
    Channel a, b;
    CCurveWidget widget;
    widget.resize(878, 202);
    widget.curves = {&grid, &a.curve, &b.curve};
    widget.setActiveCurve(&b.curve);
    std::vector<std::unique_ptr<CHoverPoint>> points;
    for (int i = 0; i < 17; ++i) {
        points.push_back(std::make_unique<CHoverPoint>());
        // The 17 points are spaced 48 px apart, from x = 40 to x = 808 on the 878 px widget.
        points.back()->x = 40 + 48 * i;
        points.back()->y = 101;
        points.back()->label = QString::number(i + 1);
        points.back()->setActiveImage(QStringLiteral(":/graph/images/hoverPoint_active.png"));
        points.back()->setInactiveImage(QStringLiteral(":/graph/images/hoverPoint_inactive.png"));
        widget.hoverPoints.append(points.back().get());
    }
    widget.setActiveHoverPoint(points[3].get());
    QImage target(widget.size(), QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK
    {
        widget.render(&target);
    }
}

void BenchCurves::recomputeRenderPaintOneChannel()
{
    CCoordinateCalculator gridCalc;
    CCoordinateCurve grid;
    grid.calculator = &gridCalc;
    Channel ch;
    CCurveWidget widget;
    widget.resize(878, 202);
    widget.curves = {&grid, &ch.curve};
    QImage target(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // Incrementing shift changes the band and crossover frequencies on each pass, so no cache is
    // reused.
    int shift = 0;
    QBENCHMARK
    {
        ch.recompute(++shift);
        ch.curve.render();
        widget.render(&target);
    }
}

QTEST_MAIN(BenchCurves)
#include "bench_curves.moc"

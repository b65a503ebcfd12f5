/*
 * Drives the two compressor curve widgets, MikeMultComp and CompressorCur, through their public
 * fields and synthetic mouse events, then checks the resulting geometry, device bytes and change
 * flags. sendMouse delivers a left-button press, move or release at a widget-local position
 * synchronously, so each check can follow straight after it; drag chains all three. The
 * MikeMultComp tests cover conversion between three control points, the sampled curve and the
 * device bytes in both directions, and how movePoint keeps the points ordered and inside the plot.
 * The CompressorCur tests map threshold and ratio to the knee and end point, and back again
 * through drags.
 */
#include "compressorcur.h"
#include "mikemultcomp.h"

#include <QMouseEvent>
#include <QtTest>

namespace
{

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    // A move carries no button of its own but reports the left button held, as during a drag; a
    // release reports no buttons held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    // sendEvent handles the event before it returns, so the caller can check the widget straight
    // away.
    QCoreApplication::sendEvent(w, &event);
}

void drag(QWidget* w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseButtonPress, from);
    sendMouse(w, QEvent::MouseMove, to);
    sendMouse(w, QEvent::MouseButtonRelease, to);
}

using Points = QList<int>;

// The six coordinates are x0, y0, x1, y1, x2, y2, which lets a whole point state be compared in
// one QCOMPARE.
Points pointsOf(const MikeMultComp& m)
{
    return Points(m.points.begin(), m.points.end());
}

} // namespace

class TestCompressorCurves : public QObject
{
    Q_OBJECT
private slots:
    // MikeMultComp
    void curveValuesPlaceSamples_data();
    void curveValuesPlaceSamples();
    void deviceDataRoundTrip();
    void initialCurveMatchesInitialBytes();
    void movePoint_data();
    void movePoint();
    void mikeMouse();
    // CompressorCur
    void knee_data();
    void knee();
    void endPoint_data();
    void endPoint();
    void dragKnee();
    void dragRatio_data();
    void dragRatio();
    void compressorStartsUnchanged();
    void lockedRatioAndMissedPress();
    void kneeStyleLine();
};

void TestCompressorCurves::curveValuesPlaceSamples_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("first") << 0 << QPoint(27, 177);
    QTest::newRow("tenth") << 10 << QPoint(117, 87);
    QTest::newRow("wraps past 255") << 31 << QPoint(306, 282);
    QTest::newRow("last") << 32 << QPoint(312, 275);
}

void TestCompressorCurves::curveValuesPlaceSamples()
{
    QFETCH(int, sample);
    QFETCH(QPoint, at);
    MikeMultComp m;
    // With all 33 values zero, each sample lands at a fixed position, and the curve holds one
    // point per value.
    const quint8 zeros[33] = {};
    m.setCurveValues(zeros);
    QCOMPARE(m.samples[size_t(sample)], at);
    QCOMPARE(m.curve.size(), 33);
}

void TestCompressorCurves::deviceDataRoundTrip()
{
    MikeMultComp m;
    const quint8 bytes[6] = {45, 114, 105, 54, 156, 2};
    m.setControlPoints(bytes);
    // Each byte maps to twice its value: 45→90, 114→228, 105→210, 54→108, 156→312 and 2→4.
    QCOMPARE(pointsOf(m), Points({90, 228, 210, 108, 312, 4}));

    // Values computed from a curve place the samples back on the same curve.
    const int xy[2] = {60, 150};
    // Moving point 0 and rebuilding gives curveValues and pointBytes, from which a fresh widget
    // must rebuild the same state; its samples may differ by one pixel from rounding.
    m.selectedPoint = 0;
    m.movePoint(xy, 0);
    m.updateFromPoints();
    const auto values = m.curveValues;
    const auto samples = m.samples;
    const auto pointBytes = m.pointBytes;
    MikeMultComp other;
    other.setCurveValues(values.data());
    quint8 pb[6];
    for (int k = 0; k < 6; ++k)
        pb[k] = quint8(pointBytes[size_t(k)]);
    other.setControlPoints(pb);
    QCOMPARE(other.curveValues, values);
    QCOMPARE(other.pointBytes, pointBytes);
    for (int i = 0; i < MikeMultComp::SAMPLES; ++i)
        QVERIFY2(std::abs(other.samples[size_t(i)].y() - samples[size_t(i)].y()) <= 1,
                 qPrintable(QString::number(i)));
}

void TestCompressorCurves::initialCurveMatchesInitialBytes()
{
    MikeMultComp m;
    // Before any point is moved, every curve value is 0xB4, which is -76 as a signed byte.
    QVERIFY(std::all_of(m.curveValues.begin(), m.curveValues.end(), [](quint8 v) { return v == 0xB4; }));
    m.updateFromPoints();
    // The rebuilt curve runs from (0, 318) to the last control point at (312, 4).
    QCOMPARE(m.curve.size(), 802);
    QCOMPARE(m.curve.first(), QPoint(0, 318));
    QCOMPARE(m.curve.last(), QPoint(312, 4));
    QVERIFY(std::abs(m.samples[0].y() - 290) <= 1);
    QCOMPARE(m.samples[32], QPoint(312, 4));
    // On the curve through these points every value lies within two steps of -76.
    for (quint8 v : m.curveValues)
        QVERIFY2(std::abs(int(qint8(v)) + 76) <= 2, qPrintable(QString::number(qint8(v))));
    QCOMPARE(m.curveValues[0], quint8(0xB4));
    QCOMPARE(m.curveValues[32], quint8(0xB4));
    // 45 is half of point 0's x, 90.
    QCOMPARE(m.pointBytes[0], quint16(45));
    QCOMPARE(m.changedPoint, MikeMultComp::NONE); // nothing moved yet
}

void TestCompressorCurves::movePoint_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Points>("after");
    // Each row starts from the default points (90, 228), (210, 108) and (312, 4) and lists all six
    // coordinates after one move. For example, moving p0 to (250, 200) carries p1's x along to 250
    // while p1's y stays 108.
    QTest::newRow("p0 pushes p1 right") << 0 << QPoint(250, 200) << Points({250, 200, 250, 108, 312, 4});
    // p0's y ends at 218 instead of 90, and p1 is untouched; 218 is the same value a requested x
    // of 100 gives p2 in the row kept below the diagonal.
    QTest::newRow("p0 above p1 pushes it up") << 0 << QPoint(100, 90) << Points({100, 218, 210, 108, 312, 4});
    QTest::newRow("p0 at left edge") << 0 << QPoint(-5, 330) << Points({3, 312, 210, 108, 312, 4});
    // A request beyond the right edge puts p0 at (315, 4), and p1 is carried to the same place.
    QTest::newRow("p0 at right edge") << 0 << QPoint(320, 0) << Points({315, 4, 315, 4, 312, 4});
    QTest::newRow("p1 below p0 pushes it down")
        << 1 << QPoint(150, 260) << Points({90, 260, 150, 260, 312, 4});
    QTest::newRow("p1 left of p0 pushes it left")
        << 1 << QPoint(50, 280) << Points({50, 280, 50, 280, 312, 4});
    QTest::newRow("p1 stays left of p2") << 1 << QPoint(316, 100) << Points({90, 228, 312, 100, 312, 4});
    QTest::newRow("p2 to the top") << 2 << QPoint(330, -20) << Points({90, 228, 210, 108, 312, 4});
    QTest::newRow("p2 kept below the diagonal")
        << 2 << QPoint(100, -20) << Points({90, 228, 210, 218, 312, 218});
    QTest::newRow("p2 to the bottom") << 2 << QPoint(400, 400) << Points({90, 228, 210, 318, 312, 312});
    QTest::newRow("p2 pushes p1 down") << 2 << QPoint(312, 150) << Points({90, 228, 210, 150, 312, 150});
    // An index above 2 leaves every point where it was, so movedPoint is only checked for indices
    // 0 to 2.
    QTest::newRow("other index") << 3 << QPoint(10, 10) << Points({90, 228, 210, 108, 312, 4});
}

void TestCompressorCurves::movePoint()
{
    QFETCH(int, which);
    QFETCH(QPoint, to);
    QFETCH(Points, after);
    MikeMultComp m;
    m.selectedPoint = quint8(which);
    const int xy[2] = {to.x(), to.y()};
    m.movePoint(xy, which);
    QCOMPARE(pointsOf(m), after);
    if (which <= 2)
        QCOMPARE(int(m.movedPoint), which);
}

void TestCompressorCurves::mikeMouse()
{
    MikeMultComp m;
    m.resize(318, 318);
    // Points 0 and 1 overlap: the press picks the higher index.
    const quint8 bytes[6] = {50, 110, 52, 108, 156, 2};
    // These bytes put point 0 at (100, 220) and point 1 at (104, 216), so the press at (102, 218)
    // lies near both.
    m.setControlPoints(bytes);
    sendMouse(&m, QEvent::MouseButtonPress, QPoint(102, 218));
    QCOMPARE(int(m.selectedPoint), 1);
    sendMouse(&m, QEvent::MouseButtonRelease, QPoint(102, 218));
    // A release clears the selection.
    QCOMPARE(m.selectedPoint, MikeMultComp::NONE);

    // Dragging point 1 moves it, recomputes the bytes and marks the change.
    drag(&m, QPoint(104, 216), QPoint(150, 200));
    QCOMPARE(m.points[2], 150);
    QCOMPARE(m.points[3], 200);
    QCOMPARE(int(m.changedPoint), 1);
    QCOMPARE(int(m.dragCount), 10);
    // Byte 2 is half the new x, 150 / 2 = 75, which is the reverse of the doubling in
    // setControlPoints.
    QCOMPARE(m.pointBytes[2], quint16(75));

    // A drag away from every point moves nothing but still recomputes and counts.
    m.dragCount = 0;
    const auto before = pointsOf(m);
    // curveValues is zeroed first, so a nonzero value after the drag proves the curve was
    // recomputed.
    m.curveValues.fill(0);
    drag(&m, QPoint(10, 10), QPoint(20, 20));
    QCOMPARE(pointsOf(m), before);
    QCOMPARE(int(m.dragCount), 10);
    QVERIFY(m.curveValues[5] != 0);

    const QImage shot = m.grab().toImage();
    // The grab renders the widget; its corner is expected to be black background.
    QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::black));
}

void TestCompressorCurves::knee_data()
{
    QTest::addColumn<float>("threshold");
    QTest::addColumn<QPoint>("knee");
    // Knees lie on the diagonal x + y = 259 at 3.7 pixels per dB. From 10 dB at (222, 37), -20 dB
    // is 30 × 3.7 = 111 pixels left and down, at (111, 148).
    QTest::newRow("10 dB") << 10.0f << QPoint(222, 37);
    QTest::newRow("-20 dB") << -20.0f << QPoint(111, 148);
    QTest::newRow("16 dB") << 16.0f << QPoint(244, 14);
    QTest::newRow("-40 dB") << -40.0f << QPoint(37, 222);
}

void TestCompressorCurves::knee()
{
    QFETCH(float, threshold);
    QFETCH(QPoint, knee);
    CompressorCur c;
    c.thresholdDb = threshold;
    c.computePoints();
    QCOMPARE(c.knee, knee);
    QCOMPARE(c.endPoint, QPoint(259, knee.y())); // ratio not editable: level with the knee
}

void TestCompressorCurves::endPoint_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("y");
    // With ratioEditable set, ratioIndex picks the end point's height; any index above 8 gives the
    // same height as 8.
    QTest::newRow("1:1") << 0 << 3;
    QTest::newRow("2:1") << 1 << 20;
    QTest::newRow("4:1") << 2 << 28;
    QTest::newRow("16:1") << 8 << 34;
    QTest::newRow("above 8 is 16:1") << 20 << 34;
}

void TestCompressorCurves::endPoint()
{
    QFETCH(int, ratio);
    QFETCH(int, y);
    CompressorCur c;
    c.ratioEditable = 1;
    c.ratioIndex = quint8(ratio);
    c.computePoints();
    QCOMPARE(c.endPoint, QPoint(259, y));
}

void TestCompressorCurves::dragKnee()
{
    CompressorCur c;
    c.resize(259, 259);
    c.minDb = -20.0f;
    c.thresholdDb = 10.0f;
    // Dragging the knee below the plot clamps the threshold to minDb and marks point 0 as changed.
    drag(&c, QPoint(222, 37), QPoint(222, 300)); // below the plot
    QCOMPARE(c.thresholdDb, -20.0f);
    QCOMPARE(int(c.changedPoint), 0);
    c.computePoints();
    // y 1 would be about 19.7 dB on the 3.7-pixel scale, but the threshold stops at 16 dB.
    drag(&c, c.knee, QPoint(258, 1)); // top right
    QCOMPARE(c.thresholdDb, 16.0f);
    c.thresholdDb = 0.0f;
    c.computePoints();
    // Only y sets the threshold; y 148 is the -20 dB knee row from knee_data.
    drag(&c, c.knee, QPoint(200, 148)); // x does not matter, y 148 is -20 dB
    QVERIFY(std::abs(c.thresholdDb + 20.0f) < 0.01f);
    // Limits set the wrong way round: the upper limit is applied last.
    c.minDb = 5.0f;
    c.maxDb = -5.0f;
    c.computePoints();
    drag(&c, c.knee, QPoint(200, 250));
    QCOMPARE(c.thresholdDb, -5.0f);
}

void TestCompressorCurves::dragRatio_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("ratio");
    QTest::newRow("2:1") << 20 << 1;
    QTest::newRow("6:1") << 31 << 3;
    QTest::newRow("16:1") << 35 << 8;
    QTest::newRow("above 18.5 is 1:1") << 18 << 0;
}

void TestCompressorCurves::dragRatio()
{
    QFETCH(int, y);
    QFETCH(int, ratio);
    CompressorCur c;
    c.resize(259, 259);
    c.ratioEditable = 1;
    c.ratioIndex = 2; // end point at (259, 28), tested at x 255
    // The press at x 254 is close enough to the end point at (259, 28) to pick it up. The release
    // height then picks the nearest ratio index, and the threshold stays at its default of 10 dB.
    drag(&c, QPoint(254, 28), QPoint(254, y));
    QCOMPARE(int(c.ratioIndex), ratio);
    QCOMPARE(int(c.changedPoint), 1);
    QCOMPARE(c.thresholdDb, 10.0f);
}

// A freshly built widget reports no user drag, so a page polling it at start-up
// sends nothing.
void TestCompressorCurves::compressorStartsUnchanged()
{
    CompressorCur c;
    QCOMPARE(c.changedPoint, CompressorCur::NONE);
    QCOMPARE(c.selectedPoint, CompressorCur::NONE);
    // Setting the threshold from code and calling update leaves changedPoint at NONE; only a drag
    // sets it.
    c.thresholdDb = -5.0f;
    c.update();
    QCOMPARE(c.changedPoint, CompressorCur::NONE);
}

void TestCompressorCurves::lockedRatioAndMissedPress()
{
    CompressorCur c;
    c.resize(259, 259);
    c.ratioIndex = 2;
    // ratioEditable is left at its default here, and a drag on the end point leaves both the ratio
    // and changedPoint as they were.
    drag(&c, QPoint(254, 28), QPoint(254, 35)); // end point not editable
    QCOMPARE(int(c.ratioIndex), 2);
    QCOMPARE(c.changedPoint, CompressorCur::NONE);
    sendMouse(&c, QEvent::MouseButtonPress, QPoint(100, 100)); // no handle there
    QCOMPARE(c.selectedPoint, CompressorCur::NONE);
    // With nothing selected, a move changes neither the threshold nor changedPoint.
    sendMouse(&c, QEvent::MouseMove, QPoint(100, 200));
    QCOMPARE(c.thresholdDb, 10.0f);
    QCOMPARE(c.changedPoint, CompressorCur::NONE);
}

void TestCompressorCurves::kneeStyleLine()
{
    CompressorCur c;
    c.resize(259, 259);
    c.thresholdDb = -20.0f; // knee (111, 148): the hard knee runs along the diagonal below it
    c.kneeStyle = 1;
    // (60, 199) lies on x + y = 259, the diagonal below the knee. With kneeStyle 1 it is drawn in
    // a clearly green colour; with kneeStyle 0 green and red stay within 20 of each other.
    QColor onLine = c.grab().toImage().pixelColor(60, 199);
    QVERIFY2(onLine.green() - onLine.red() > 60, qPrintable(onLine.name()));
    c.kneeStyle = 0; // no line, only the faint area
    onLine = c.grab().toImage().pixelColor(60, 199);
    QVERIFY2(std::abs(onLine.green() - onLine.red()) < 20, qPrintable(onLine.name()));
}

QTEST_MAIN(TestCompressorCurves)
#include "tst_compressorcurves.moc"

/*
 * Exercises CAudioCurve rendering, CCoordinateCurve grid drawing, CHoverPoint geometry and
 * painting, and the mouse and wheel handling of hover points in CCurveWidget. Curve rendering
 * takes its image size from the global g_graphPlot, which init sets to 878 × 202 before each slot
 * and which some slots change. Each slot gets a freshly shown widget holding three hover points at
 * (100, 100), (108, 104) and (400, 60), which cleanup deletes after the widget. FlatCalculator
 * gives one level at every frequency so that pixel positions are easy to predict.
 * renderMatchesDirectDrawing instead uses real filter calculators and rebuilds the expected image
 * with QPainter. The mouse tests watch the hover signals through QSignalSpy.
 */
#include "calculators.h"
#include "curves.h"
#include "curvewidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace
{

// A calculator whose response is one level everywhere.
class FlatCalculator : public CCoordinateCalculator
{
public:
    // Only response is overridden; the mapping from index and dB to pixels comes from the base
    // calculator.
    explicit FlatCalculator(double db) : level(db) {}
    double response(double) const override { return level; }
    double level;
};

void wheel(QWidget* w, QPoint pos, int delta)
{
    // The wheel event uses a vertical delta only; 120 is one notch of a standard mouse wheel in
    // Qt.
    QWheelEvent event(QPointF(pos), w->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

// The point is allocated with new, and cleanup frees it with qDeleteAll.
CHoverPoint* makePoint(int x, int y, const QString& label)
{
    auto* p = new CHoverPoint;
    p->x = x;
    p->y = y;
    p->label = label;
    return p;
}

} // namespace

class TestCurveWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void curveSizeHasMinimum();
    void renderDrawsLineAndFill();
    void renderFollowsPlotSize();
    void renderMatchesDirectDrawing();
    void curveBelowRangeHasNoFill();
    void hiddenOrUnboundCurvePaintsNothing();
    void activeCurveAlphas();
    void gridStartsFarLeft();
    void tipBox_data();
    void tipBox();
    void markerImages();
    void tipKeepsClearOfMarkers();
    void dragHoverPoint();
    void overlappingPointsPickFront();
    void pressBesidePoints();
    void wheelOnActivePoint();
    void activeHoverPointOrder();

private:
    CCurveWidget* widget = nullptr;
    QList<CHoverPoint*> points;
};

void TestCurveWidget::initTestCase()
{
    // Registering the type lets QSignalSpy store CHoverPoint* arguments and lets
    // value<CHoverPoint*>() read them back.
    qRegisterMetaType<CHoverPoint*>();
}

void TestCurveWidget::init()
{
    // The plot size is set before the widget is built, so curves render at the widget's size.
    g_graphPlot.width = 878;
    g_graphPlot.height = 202;
    widget = new CCurveWidget;
    widget->resize(878, 202);
    points = {makePoint(100, 100, "1"), makePoint(108, 104, "2"), makePoint(400, 60, "3")};
    widget->hoverPoints = points;
    widget->show();
    // Waiting for exposure makes mouse events and grabs act on a window that is laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(widget));
}

void TestCurveWidget::cleanup()
{
    delete widget;
    widget = nullptr;
    // The points are freed only after the widget is gone.
    qDeleteAll(points);
    points.clear();
}

void TestCurveWidget::curveSizeHasMinimum()
{
    CAudioCurve c;
    // A size below 394 × 140 is raised to that minimum, while a larger size is kept as given.
    c.setSize(100, 100);
    QCOMPARE(QSize(c.width, c.height), QSize(394, 140));
    c.setSize(900, 300);
    QCOMPARE(QSize(c.width, c.height), QSize(900, 300));
    // A low bound above the high bound is rejected, so dbLow keeps its default of -18.
    c.setDbRange(5, -5); // refused
    QCOMPARE(c.dbLow, -18.0);
}

void TestCurveWidget::renderDrawsLineAndFill()
{
    FlatCalculator zero(0.0);
    CAudioCurve c;
    c.calculator = &zero;
    c.setFilled(true);
    c.setLineColor(Qt::red);
    c.setLineWidth(2);
    c.setFillColor(Qt::green);
    c.setFillAlpha(0.5);
    c.render();
    QVERIFY(c.image);
    QCOMPARE(c.image->size(), QSize(878, 202));
    // setFillAlpha(0.5) does not last: render stores 0.15 for a filled curve.
    QCOMPARE(c.fillAlpha, double(0.15f)); // a filled curve always fills at 0.15

    // At 0 dB the flat line runs through the middle row, y 101 of 202.
    const QColor line = c.image->pixelColor(400, 101);
    QVERIFY2(line.red() > 200 && line.alpha() > 200, qPrintable(line.name(QColor::HexArgb)));
    const QColor fill = c.image->pixelColor(400, 160);
    // A fill alpha of 0.15 is 0.15 × 255 ≈ 38 in the 8-bit alpha channel.
    QVERIFY2(fill.green() > 200 && std::abs(fill.alpha() - 38) <= 2, qPrintable(fill.name(QColor::HexArgb)));
    QCOMPARE(c.image->pixelColor(400, 50).alpha(), 0); // above the curve

    // Without the filled flag the image stays empty.
    c.setFilled(false);
    c.render();
    QCOMPARE(c.image->pixelColor(400, 101).alpha(), 0);
}

void TestCurveWidget::renderFollowsPlotSize()
{
    FlatCalculator zero(0.0);
    CAudioCurve c;
    c.calculator = &zero;
    c.render();
    g_graphPlot.width = 1900;
    g_graphPlot.height = 500;
    c.render();
    QCOMPARE(c.image->size(), QSize(1900, 500));
    g_graphPlot.width = 0; // a plot not laid out yet: nothing to render into
    c.render();
    QVERIFY(!c.image);
}

// render() draws stroke and fill on separate layers; the result is what drawing the
// stroke and then the fill over it on one transparent image gives.
void TestCurveWidget::renderMatchesDirectDrawing()
{
    CPEQCalculator band;
    band.setBand(1000, 9, 1.4276);
    CXoverCalculator highPass;
    highPass.setHighPass(100, 7);
    CChannelCalculator ch;
    ch.addComponent(&band);
    ch.addComponent(&highPass);
    CAudioCurve c;
    c.calculator = &ch;
    c.setFilled(true);
    c.setLineColor(Qt::cyan);
    c.setLineWidth(2);
    c.setLineAlpha(0.6);
    c.setFillColor(Qt::magenta);
    c.render();

    // The reference strokes the path first and then fills it, both on one transparent
    // premultiplied image.
    QImage reference(878, 202, QImage::Format_ARGB32_Premultiplied);
    reference.fill(0u);
    {
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing, true);
        QColor pen(Qt::cyan);
        pen.setAlphaF(0.6f);
        p.setPen(QPen(QBrush(pen), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        // The path starts at -50 dB at the first x and, after the stroke, is closed down to -50 dB
        // at the last x, so the fill spans from the curve down to that level.
        path.moveTo(ch.indexToX(0), ch.dbToY(-50));
        QPoint last;
        for (int i = 0; i < CURVE_POINTS; ++i) {
            last = QPoint(ch.indexToX(i), ch.dbToY(ch.response(ch.freqAt(i))));
            path.lineTo(last);
        }
        path.lineTo(last);
        p.strokePath(path, p.pen());
        path.lineTo(ch.indexToX(CURVE_POINTS - 1), ch.dbToY(-50));
        QColor fill(Qt::magenta);
        fill.setAlphaF(0.15f);
        p.fillPath(path, fill);
    }
    // worst is the largest difference in any channel at any pixel; up to 2 is allowed for
    // antialiasing.
    int worst = 0;
    for (int y = 0; y < 202; ++y)
        for (int x = 0; x < 878; ++x) {
            const QRgb a = c.image->pixel(x, y), b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    QVERIFY(c.image->pixelColor(500, 190).alpha() > 0); // something was drawn at all
}

void TestCurveWidget::curveBelowRangeHasNoFill()
{
    FlatCalculator deep(-60.0);
    CAudioCurve c;
    c.calculator = &deep;
    c.setFilled(true);
    c.setFillColor(Qt::green);
    c.render();
    // A curve at -60 dB leaves every probed row transparent, down to the bottom row 201.
    for (int y : {10, 101, 190, 201})
        QCOMPARE(c.image->pixelColor(400, y).alpha(), 0);
}

void TestCurveWidget::hiddenOrUnboundCurvePaintsNothing()
{
    FlatCalculator zero(0.0);
    CAudioCurve c;
    c.setFilled(true);
    c.setLineColor(Qt::red);
    c.calculator = &zero;
    c.setVisible(false);
    // render still produces an image while the curve is hidden; only paint skips the curve.
    c.render(); // a hidden curve still renders
    QVERIFY(c.image);
    QImage target(878, 202, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    {
        QPainter p(&target);
        c.paint(&p);
        c.setVisible(true);
        c.calculator = nullptr;
        // A visible curve without a calculator paints nothing either.
        c.paint(&p);
    }
    QCOMPARE(target.pixelColor(400, 101).alpha(), 0);
    c.calculator = &zero;
    {
        QPainter p(&target);
        c.paint(&p);
    }
    QVERIFY(target.pixelColor(400, 101).alpha() > 0);
}

void TestCurveWidget::activeCurveAlphas()
{
    FlatCalculator zero(0.0);
    CAudioCurve a, b;
    a.calculator = b.calculator = &zero;
    a.setFilled(true);
    b.setFilled(true);
    widget->curves = {&a};
    widget->setActiveCurve(&a); // already last: nothing happens
    QCOMPARE(a.lineAlpha, 1.0);
    QVERIFY(!a.image);
    // a appears twice, and setActiveCurve moves only b to the end, leaving both copies of a in
    // place.
    widget->curves = {&a, &b, &a};
    widget->setActiveCurve(&b);
    QCOMPARE(widget->curves, QList<IAUDIOCURVE*>({&a, &a, &b})); // only b moves
    // Curves that are not active drop to a line alpha of 0.15, and the active curve keeps 1.0.
    QCOMPARE(a.lineAlpha, 0.15);
    QCOMPARE(b.lineAlpha, 1.0);
    // Both are drawn again at the widget's next paint, b once although it also changed
    // before; until then they keep their old drawings.
    QVERIFY(a.stale && b.stale);
    QVERIFY(!a.image && !b.image);
    // b is rendered and then invalidated again before the paint, so the grab must render it
    // afresh.
    b.render();
    b.invalidate();
    widget->resize(878, 202);
    widget->grab();
    QVERIFY(!a.stale && !b.stale);
    QCOMPARE(a.fillAlpha, double(0.15f));
    QCOMPARE(b.fillAlpha, double(0.15f));
    QVERIFY(a.image && b.image);
    // A curve that was not invalidated is not drawn again: its drawing is copied.
    a.image->fill(Qt::blue);
    widget->grab();
    QCOMPARE(a.image->pixelColor(0, 0), QColor(Qt::blue));
}

void TestCurveWidget::gridStartsFarLeft()
{
    CCoordinateCalculator grid;
    CCoordinateCurve curve;
    curve.calculator = &grid;
    curve.setLineColor(QColor(91, 103, 103));
    curve.setUpperMarkDb(13.0);
    curve.setLowerMarkDb(-15.0);
    widget->curves = {&curve};
    const QImage shot = widget->grab().toImage();
    // Black background, the 0 dB line from the left edge, the 1 kHz line at x 524.
    QCOMPARE(shot.pixelColor(700, 150), QColor(Qt::black));
    QVERIFY(shot.pixelColor(0, 101).green() > 20);
    QVERIFY(shot.pixelColor(524, 150).green() > 20);
    // markY is the row of the upper marker; red outweighs green there.
    const int markY = grid.dbToY(13.0);
    QVERIFY(shot.pixelColor(300, markY).red() > shot.pixelColor(300, markY).green());
    // A new marker level shows at the next paint.
    curve.setUpperMarkDb(9.0);
    const QImage moved = widget->grab().toImage();
    QCOMPARE(moved.pixelColor(300, markY), QColor(Qt::black));
    QVERIFY(moved.pixelColor(300, grid.dbToY(9.0)).red() > 20);
}

void TestCurveWidget::tipBox_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("tip");
    QTest::newRow("lower right grows up-left")
        << QPoint(500, 150) << QRect(QPoint(350, 30), QPoint(579, 234));
    QTest::newRow("upper left") << QPoint(100, 50) << QRect(QPoint(100, 55), QPoint(179, 134));
}

void TestCurveWidget::tipBox()
{
    QFETCH(QPoint, at);
    QFETCH(QRect, tip);
    CHoverPoint p;
    p.x = at.x();
    p.y = at.y();
    QCOMPARE(p.tipRect(), tip);
    // The marker box is 20 pixels square, from 10 pixels left of and above the point to 9 pixels
    // right of and below it.
    QCOMPARE(p.markerRect(), QRect(QPoint(at.x() - 10, at.y() - 10), QPoint(at.x() + 9, at.y() + 9)));
}

void TestCurveWidget::markerImages()
{
    QTemporaryDir dir;
    QImage dot(24, 24, QImage::Format_ARGB32);
    dot.fill(QColor(0, 0, 255));
    const QString file = dir.filePath("dot.png");
    QVERIFY(dot.save(file));
    CHoverPoint p;
    p.x = 200;
    p.y = 100;
    p.setActiveImage(file);
    p.setInactiveImage(dir.filePath("missing.png"));
    QVERIFY(p.activeImage);
    // A missing file leaves that image null, while the saved file loads.
    QVERIFY(!p.inactiveImage);

    QImage target(878, 202, QImage::Format_ARGB32);
    auto draw = [&] {
        target.fill(Qt::black);
        QPainter painter(&target);
        p.paint(&painter);
    };
    draw(); // inactive without an image: only the (empty) label
    QCOMPARE(target.pixelColor(200, 100), QColor(Qt::black));
    p.active = true;
    draw();
    QCOMPARE(target.pixelColor(200, 100), QColor(0, 0, 255));
    p.visible = false;
    draw();
    // A hidden point paints nothing, not even its active image.
    QCOMPARE(target.pixelColor(200, 100), QColor(Qt::black));
}

// A band raised above the 0 dB row puts its tip box over the row's markers: the tip goes
// where it covers none of them; with nothing in the way it stays in its box.
void TestCurveWidget::tipKeepsClearOfMarkers()
{
    QTemporaryDir dir;
    QImage dot(24, 24, QImage::Format_ARGB32);
    dot.fill(QColor(0, 0, 255));
    const QString file = dir.filePath("dot.png");
    QVERIFY(dot.save(file));
    CHoverPoint band, high, second;
    band.x = 130;
    band.y = 30;
    band.active = true;
    band.tip = QStringLiteral("31.9Hz\n12.0dB\nBW:0.106");
    high.x = 104;
    high.y = 100;
    second.x = 130;
    second.y = 100;
    for (CHoverPoint* p : {&band, &high, &second}) {
        p->setActiveImage(file);
        p->setInactiveImage(file);
    }
    const QFontMetrics metrics(widget->font());
    // With no obstacles the plate stays inside tipRect, inset by 3 pixels at the sides and 1 pixel
    // at the top and bottom.
    const QRect inBox = band.tipPlate(metrics, widget->rect(), {});
    QVERIFY(band.tipRect().contains(inBox.adjusted(3, 1, -3, -1)));
    // Each marker is padded by 2 pixels on every side before being passed as an obstacle.
    const QList<QRect> markers{high.markerRect().adjusted(-2, -2, 2, 2),
                               second.markerRect().adjusted(-2, -2, 2, 2)};
    QVERIFY(inBox.intersects(markers[1])); // the fault: the box lies over the row

    const QRect clear = band.tipPlate(metrics, widget->rect(), markers);
    for (const QRect& m : markers + QList<QRect>{band.markerRect()})
        QVERIFY(!clear.intersects(m));
    // The moved plate must avoid the padded markers and the band's own marker, and must stay
    // inside the widget.
    QVERIFY(widget->rect().contains(clear));

    // Painted: the markers of the row stay whole under the tip.
    widget->hoverPoints = {&band, &high, &second};
    const QImage shot = widget->grab().toImage();
    // The fixture's points are restored before the stack points go out of scope.
    widget->hoverPoints = points;
    for (const CHoverPoint* p : {&high, &second})
        for (const QPoint corner : {QPoint(p->x - 11, p->y - 11), QPoint(p->x + 10, p->y + 10)})
            QCOMPARE(shot.pixelColor(corner), QColor(0, 0, 255));
}

void TestCurveWidget::dragHoverPoint()
{
    QSignalSpy activated(widget, &CCurveWidget::hoverActived);
    QSignalSpy moved(widget, &CCurveWidget::hoverMoved);
    // (402, 58) lies inside the marker box of point 2 at (400, 60).
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(402, 58));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<CHoverPoint*>(), points[2]);
    QVERIFY(points[2]->active);
    QCOMPARE(widget->draggedPoint, points[2]);

    QTest::mouseMove(widget, QPoint(450, 80));
    // Each move sets the dragged point's position directly to the mouse position and emits
    // hoverMoved.
    QCOMPARE(QPoint(points[2]->x, points[2]->y), QPoint(450, 80));
    QTest::mouseMove(widget, QPoint(-30, 500)); // outside the widget: not clamped
    QCOMPARE(QPoint(points[2]->x, points[2]->y), QPoint(-30, 500));
    QCOMPARE(moved.count(), 2);
    widget->grab(); // painting a point far outside is harmless

    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-30, 500));
    QVERIFY(!widget->draggedPoint);
    QTest::mouseMove(widget, QPoint(300, 100));
    // After the release no point is dragged, so a further move emits nothing.
    QCOMPARE(moved.count(), 2);
}

void TestCurveWidget::overlappingPointsPickFront()
{
    QSignalSpy activated(widget, &CCurveWidget::hoverActived);
    // (105, 102) lies in the boxes of points 1 and 2; the first in the list wins.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(105, 102));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).value<CHoverPoint*>(), points[0]);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(105, 102));
    // Hidden points stay hit-testable; the box edges belong to the box.
    points[1]->visible = false;
    widget->hoverPoints = {points[1], points[0], points[2]};
    // (98, 113) is the lower-left corner pixel of point 1's box at (108, 104): x - 10 and y + 9.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(108 - 10, 104 + 9));
    QCOMPARE(activated.at(1).at(0).value<CHoverPoint*>(), points[1]);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(98, 113));
}

void TestCurveWidget::pressBesidePoints()
{
    QSignalSpy activated(widget, &CCurveWidget::hoverActived);
    points[0]->active = true;
    points[2]->active = true;
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(700, 180));
    QCOMPARE(activated.count(), 0);
    QVERIFY(!widget->draggedPoint);
    QVERIFY(points[0]->active);  // the first point stays active
    QVERIFY(!points[2]->active); // the press clears the last point's flag
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(700, 180));
}

void TestCurveWidget::wheelOnActivePoint()
{
    QSignalSpy up(widget, &CCurveWidget::hoverWheelUp);
    QSignalSpy down(widget, &CCurveWidget::hoverWheelDown);
    points[2]->active = true;
    wheel(widget, QPoint(400, 60), 120);
    // (401, 61) still lies inside the active point's box. A positive delta emits hoverWheelUp and
    // a negative one emits hoverWheelDown, each carrying the point.
    wheel(widget, QPoint(401, 61), -120);
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.at(0).at(0).value<CHoverPoint*>(), points[2]);
    wheel(widget, QPoint(100, 100), 120); // inactive point
    wheel(widget, QPoint(700, 180), 120); // no point
    QCOMPARE(up.count(), 1);
    QCOMPARE(down.count(), 1);
}

void TestCurveWidget::activeHoverPointOrder()
{
    widget->setActiveHoverPoint(points[2]);
    // setActiveHoverPoint moves the point to the front of the list, keeps the order of the rest
    // and sets its active flag.
    QCOMPARE(widget->hoverPoints, QList<CHoverPoint*>({points[2], points[0], points[1]}));
    QVERIFY(points[2]->active);
    widget->setActiveHoverPoint(points[1]);
    QCOMPARE(widget->hoverPoints, QList<CHoverPoint*>({points[1], points[2], points[0]}));
    // Activating another point clears the previous point's flag.
    QVERIFY(!points[2]->active);
    QVERIFY(points[1]->active);
    widget->setActiveHoverPoint(nullptr);
    // A null point removes nothing from the list.
    QCOMPARE(widget->hoverPoints.size(), 3);
}

QTEST_MAIN(TestCurveWidget)
#include "tst_curvewidget.moc"

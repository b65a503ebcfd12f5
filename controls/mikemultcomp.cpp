/*
 * Keeps two linked views of the dynamics curve: three control points in pixel rows, where a
 * smaller y means a higher output, and the 33 device bytes. Device data enters through
 * setCurveValues and setControlPoints. A drag goes through movePoint and orderFixUp, and then
 * updateFromPoints rebuilds the Bezier curve, reads each sample column off it and turns the rows
 * back into bytes. paintEvent rebuilds the curve from points on each paint.
 */
#include "mikemultcomp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{

constexpr int P = MikeMultComp::PLOT;

// Level byte of sample i (0..255) from its stored curve byte.
int levelOf(int i, quint8 value)
{
    // Samples 0..31 add 6 per index plus 94 and sample 32 adds 29, modulo 256: the initial byte
    // 180 at i = 0 gives 274 & 255 = 18, drawn at row 318 - 27 = 291.
    return i < 32 ? (6 * i + value + 94) & 0xFF : (value + 29) & 0xFF;
}

// The stored curve byte of sample i at plot row y.
quint8 valueAt(int i, int y)
{
    // Inverse of levelOf at 3 pixels per 2 levels: row 291 at i = 0 gives level 18, and byte (18 -
    // 94) & 255 = 180.
    const int level = 2 * (P - y) / 3; // truncates toward zero
    return quint8(i < 32 ? (level - 6 * i - 94) & 0xFF : (level - 29) & 0xFF);
}

} // namespace

MikeMultComp::MikeMultComp(QWidget* parent) : QWidget(parent)
{
    curveValues.fill(0xB4);
    pointBytes.fill(90);
    samples.fill(QPoint(0, 0));
}

MikeMultComp::~MikeMultComp() = default;

void MikeMultComp::setSampleColumns()
{
    // Samples 0..31 take columns 27, 36 .. 306; sample 32 sits at column 312.
    for (int i = 0; i < SAMPLES; ++i)
        samples[size_t(i)].setX(i < 32 ? 27 + 9 * i : 312);
}

void MikeMultComp::setCurveValues(const quint8* values33)
{
    if (!values33)
        return;
    std::copy(values33, values33 + SAMPLES, curveValues.begin());
    setSampleColumns();
    // Until the next buildCurve, curve holds just these 33 sample points.
    curve.clear();
    for (int i = 0; i < SAMPLES; ++i) {
        const int level = levelOf(i, curveValues[size_t(i)]);
        samples[size_t(i)].setY(P - (3 * level) / 2);
        curve.append(samples[size_t(i)]);
    }
    update();
}

void MikeMultComp::setControlPoints(const quint8* bytes6)
{
    if (!bytes6)
        return;
    for (int k = 0; k < 6; ++k) {
        pointBytes[size_t(k)] = bytes6[k];
        points[size_t(k)] = 2 * bytes6[k];
    }
    update();
}

// Cubic Bezier from (0, 318) through the three control points: the start, 800 interior
// points by forward differencing with step 1/801, and the end point.
void MikeMultComp::buildCurve()
{
    const double x0 = 0, y0 = P;
    const double x1 = points[0], y1 = points[1];
    const double x2 = points[2], y2 = points[3];
    const double x3 = points[4], y3 = points[5];
    const double h = 1.0 / 801.0;
    const double h2 = h * h, h3 = h2 * h;
    const double ax = -x0 + 3 * x1 - 3 * x2 + x3, ay = -y0 + 3 * y1 - 3 * y2 + y3;
    const double bx = 3 * x0 - 6 * x1 + 3 * x2, by = 3 * y0 - 6 * y1 + 3 * y2;
    const double cx = -3 * x0 + 3 * x1, cy = -3 * y0 + 3 * y1;
    double fx = x0, fy = y0;
    // These are the forward differences of a t³ + b t² + c t + start at step h. The third
    // difference is constant, so each step needs only additions.
    double dfx = ax * h3 + bx * h2 + cx * h, dfy = ay * h3 + by * h2 + cy * h;
    double d2fx = 6 * ax * h3 + 2 * bx * h2, d2fy = 6 * ay * h3 + 2 * by * h2;
    const double d3fx = 6 * ax * h3, d3fy = 6 * ay * h3;

    curve.clear();
    curve.reserve(802);
    curve.append(QPoint(int(x0), int(y0)));
    for (int k = 1; k <= 800; ++k) {
        fx += dfx;
        fy += dfy;
        dfx += d2fx;
        dfy += d2fy;
        d2fx += d3fx;
        d2fy += d3fy;
        curve.append(QPoint(int(fx), int(fy)));
    }
    // In the loop t reaches only 800/801, so the exact end point is appended here.
    curve.append(QPoint(int(x3), int(y3)));
}

void MikeMultComp::updateFromPoints()
{
    buildCurve();
    setSampleColumns();
    for (QPoint& s : samples) {
        // The last curve point in this column decides; a column no point hits keeps
        // its previous row.
        for (int k = int(curve.size()) - 1; k >= 0; --k) {
            if (curve.at(k).x() == s.x()) {
                s.setY(curve.at(k).y());
                break;
            }
        }
    }
    for (int i = 0; i < SAMPLES; ++i)
        curveValues[size_t(i)] = valueAt(i, samples[size_t(i)].y());
    for (int k = 0; k < 6; ++k)
        pointBytes[size_t(k)] = quint16(points[size_t(k)] / 2);
    update();
    changedPoint = movedPoint;
}

void MikeMultComp::movePoint(const int* xy, int which)
{
    if (!xy || which < 0 || which > 2)
        return;
    int x = xy[0];
    // With expansionLimit 0 and x = 100, y is raised to at least 218, which keeps the point on or
    // below the line output = input.
    int y = std::min(xy[1], P);
    y = std::max(y, P - expansionLimit - x); // at most the expansion above the diagonal
    int& x0 = points[0];
    int& y0 = points[1];
    int& x1 = points[2];
    int& y1 = points[3];
    int& x2 = points[4];
    int& y2 = points[5];
    // x of 0 or less becomes 3 and 318 or more becomes 315; y of 318 or more becomes 312, and 4 or
    // less becomes 4.
    auto limits = [&]() {
        if (x <= 0)
            x = 3;
        if (y >= P)
            y = 312;
        if (x >= P)
            x = 315;
        if (y <= 4.5)
            y = 4;
    };
    switch (which) {
    case 0:
        limits();
        // Point 1 is pushed so it is neither left of nor lower than point 0.
        x1 = std::max(x1, x);
        y1 = std::min(y1, y);
        x0 = x;
        y0 = y;
        break;
    case 1:
        limits();
        // Point 1 may not pass point 2 in x; point 2 is lifted to at least its height, and point 0
        // is pushed left of it and no higher.
        x = std::min(x, x2);
        y2 = std::min(y2, y);
        x0 = std::min(x0, x);
        y0 = std::max(y0, y);
        x1 = x;
        y1 = y;
        break;
    case 2:
        if (y <= 4.5)
            y = 4;
        y1 = std::max(y1, y);
        if (y >= P)
            y = 312;
        // The third point only moves up and down at column 312, and point 1 is pushed no higher
        // than it.
        x2 = 312;
        y2 = y;
        break;
    }
    update();
    // A call outside a drag records NONE.
    movedPoint = selectedPoint;
}

void MikeMultComp::orderFixUp()
{
    points[5] = std::min(points[5], points[3]);
    points[1] = std::max(points[1], points[3]);
}

void MikeMultComp::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        const QPoint pos = event->position().toPoint();
        for (int i = 0; i < 3; ++i) {
            const QRect square(points[size_t(2 * i)] - 5, points[size_t(2 * i + 1)] - 5, 10, 10);
            if (square.contains(pos))
                selectedPoint = quint8(i); // the last hit wins
        }
    }
    // Runs on every press, with any button, so changedPoint takes movedPoint even without a move.
    updateFromPoints();
    update();
}

void MikeMultComp::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int xy[2] = {pos.x(), std::max(pos.y(), P - expansionLimit - pos.x())};
    if (selectedPoint <= 2) {
        movePoint(xy, selectedPoint);
        orderFixUp();
    }
    // Runs even with no point selected, recomputing the bytes from unchanged points.
    updateFromPoints();
    dragCount = 10;
}

void MikeMultComp::mouseReleaseEvent(QMouseEvent*)
{
    selectedPoint = NONE;
    update();
    pressed = false;
}

void MikeMultComp::paintEvent(QPaintEvent*)
{
    if (!cache)
        cache = std::make_unique<QImage>(P, P, QImage::Format_ARGB32);
    cache->fill(Qt::transparent);
    {
        QPainter p(cache.get());
        p.fillRect(QRect(0, 0, width(), height()), QBrush(Qt::black));

        p.setPen(QPen(QColor(150, 150, 150, 150), 1));
        p.drawRect(0, 0, P, P);
        auto gridLines = [&](int first) {
            for (int v = first; v <= 300; v += 30) {
                if (first == 30)
                    p.drawLine(v, 0, v, P);
                else
                    p.drawLine(0, v, P, v);
            }
        };
        // Draws vertical lines at x = 30..300 and horizontal ones at y = 18..288, 30 apart; the
        // argument picks the direction.
        gridLines(30);
        gridLines(18);
        for (int v : {312, 318}) {
            p.drawLine(v, 0, v, P);
            p.drawLine(0, v, P, v);
        }

        p.setRenderHint(QPainter::Antialiasing, true);
        // Pins the third point to column 312 before each draw, whatever setControlPoints stored.
        points[4] = 312;
        buildCurve();
        QPainterPath path(QPointF(0, P));
        for (const QPoint& pt : curve)
            path.lineTo(pt);
        p.setPen(QPen(Qt::white, 1));
        p.drawPath(path);

        p.setPen(QPen(Qt::red, 1));
        for (const QPoint& s : samples)
            p.drawRect(s.x(), s.y(), 2, 2);
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(i == selectedPoint ? Qt::red : Qt::green, 1));
            p.drawRect(points[size_t(2 * i)] - 4, points[size_t(2 * i + 1)] - 4, 8, 8);
        }
    }
    QPainter w(this);
    w.drawImage(0, 0, *cache);
}

/*
 * Draws and edits a compressor's static curve. The mouse handlers and the painter both call
 * computePoints to turn thresholdDb and ratioIndex into the knee and end point, so the handles
 * always match the members. A press picks a handle, and each move with a button held passes a row
 * to applyDrag. applyDrag writes the threshold or ratio index, repaints and records changedPoint;
 * release clears the selection. Painting renders the grid, curve, handles and shaded area into a
 * kept image, then copies that image to the widget.
 */
#include "compressorcur.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{

constexpr int P = CompressorCur::PLOT;
constexpr float PIXELS_PER_DB = 3.7f;

// Divisors of the ratios 2:1 .. 16:1 (ratio index 1..8).
constexpr int RATIO_DIVISORS[8] = {2, 4, 6, 8, 10, 12, 14, 16};

} // namespace

CompressorCur::CompressorCur(QWidget* parent) : QWidget(parent) {}

CompressorCur::~CompressorCur() = default;

double CompressorCur::slope() const
{
    const int r = std::min<int>(ratioIndex, 8);
    // Index 0 is unity gain; index 3 gives 1/6, and 9 counts as 8, giving 1/16.
    return r == 0 ? 1.0 : 1.0 / RATIO_DIVISORS[r - 1];
}

void CompressorCur::computePoints()
{
    // Single precision like the stored threshold: 10 dB lands exactly on (222, 37).
    const float offset = (thresholdDb + 50.0f) * PIXELS_PER_DB;
    knee = QPoint(int(offset), int(float(P) - offset));
    endPoint.setX(P);
    if (ratioEditable)
        endPoint.setY(int(knee.y() - (256 - knee.x()) * slope()));
    else
        endPoint.setY(knee.y());
}

void CompressorCur::applyDrag(int y)
{
    y = std::min(y, P);
    if (selectedPoint == 0) {
        // Lower limit first, then the upper one; a page that sets minDb above maxDb gets
        // maxDb (std::clamp would need minDb <= maxDb).
        float db = float(P - y) / PIXELS_PER_DB - 50.0f;
        db = std::max(db, minDb);
        thresholdDb = std::min(db, maxDb);
    } else if (selectedPoint == 1 && ratioEditable) {
        const float e = float(P - knee.x());
        int index = 0;
        // Each higher ratio needs a lower row. With knee x 222, e is 37, and row 20 passes 2:1
        // (18.5) but not 4:1 (27.75), so the index is 1.
        for (int k = 1; k <= 8; ++k)
            if (y >= e - e / RATIO_DIVISORS[k - 1])
                index = k;
        ratioIndex = quint8(index);
    } else {
        return;
    }
    update();
    // Reached only after a threshold or ratio was written, so the owner never sees a press without
    // a drag as a change.
    changedPoint = selectedPoint;
}

void CompressorCur::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Recomputed so the hit squares match the current members, which the owner may have
        // changed since the last paint.
        computePoints();
        const QPoint pos = event->position().toPoint();
        if (QRect(knee.x() - 5, knee.y() - 5, 10, 10).contains(pos))
            selectedPoint = 0;
        // The end point is tested at x 255 and wins where both squares hit.
        if (ratioEditable && QRect(250, endPoint.y() - 5, 10, 10).contains(pos))
            selectedPoint = 1;
    }
    update();
}

void CompressorCur::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint pos = event->position().toPoint();
    // P - x is the unity-gain row at column x. Taking the larger row keeps a drag on or below that
    // diagonal: pointer (100, 50) becomes row 159.
    const int y = std::max(pos.y(), P - pos.x());
    if (selectedPoint == 0 || selectedPoint == 1)
        applyDrag(y);
}

void CompressorCur::mouseReleaseEvent(QMouseEvent*)
{
    selectedPoint = NONE;
    update();
}

void CompressorCur::paintEvent(QPaintEvent*)
{
    if (!cache)
        cache = std::make_unique<QImage>(P, P, QImage::Format_ARGB32);
    cache->fill(Qt::transparent);
    {
        QPainter p(cache.get());
        const QPen gridPen(QColor(150, 150, 150, 150), 1);
        p.setPen(gridPen);
        p.drawRect(0, 0, P, P);
        // 37 pixels are 10 dB at 3.7 pixels per dB, so the lines fall on whole 10 dB steps.
        for (int v = 37; v <= P; v += 37) {
            p.drawLine(v, 0, v, P);
            p.drawLine(0, v, P, v);
        }

        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::green, 2));
        computePoints();
        const QPoint origin(0, P);
        if (kneeStyle == 1) {
            p.drawLine(origin, knee);
            p.drawLine(knee, endPoint);
        } else if (kneeStyle >= 2 && kneeStyle <= 6) {
            // Both control points sit d pixels above the knee, so a higher style pulls the curve
            // closer to the sharp corner.
            const int d = 6 - kneeStyle; // 4 for soft knee 1 .. 0 for soft knee 5
            const QPointF control(knee.x(), knee.y() - d);
            QPainterPath path(origin);
            path.cubicTo(control, control, endPoint);
            p.drawPath(path);
        }

        p.setPen(gridPen);
        p.drawLine(P, 0, P, P);

        p.setPen(QPen(selectedPoint == 0 ? Qt::green : Qt::red, 1));
        p.drawRect(knee.x() - 4, knee.y() - 4, 8, 8);
        if (ratioEditable) {
            p.setPen(QPen(selectedPoint == 1 ? Qt::green : Qt::red, 1));
            p.drawRect(endPoint.x() - 4, endPoint.y() - 4, 8, 8);
        }

        QLinearGradient gradient(0, 0, 300, 300);
        auto withAlpha = [](Qt::GlobalColor c, float a) {
            QColor color(c);
            color.setAlphaF(a);
            return color;
        };
        // kneeStyle 0 draws no line but still shades the area faintly in white.
        if (kneeStyle != 0) {
            gradient.setColorAt(0.9, withAlpha(Qt::green, 0.6f));
            gradient.setColorAt(0.6, withAlpha(Qt::yellow, 0.4f));
            gradient.setColorAt(0.3, withAlpha(Qt::red, 0.3f));
        } else {
            gradient.setColorAt(0, withAlpha(Qt::white, 0.15f));
        }
        p.setPen(gridPen);
        p.setBrush(gradient);
        // Shades the region between the curve and the bottom-right corner.
        const QPoint area[4] = {origin, knee, endPoint, QPoint(P, P)};
        p.drawPolygon(area, 4);
    }
    // The image painter's scope has ended, so its drawing is complete before the image is copied
    // to the widget.
    QPainter w(this);
    w.drawImage(0, 0, *cache);
}

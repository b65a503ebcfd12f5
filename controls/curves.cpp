#include "curves.h"

#include "calculators.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <limits>

namespace
{

QSize plotSize()
{
    return QSize(g_graphPlot.width, g_graphPlot.height);
}

QPoint clamped(int x, int y)
{
    return QPoint(clampCurveCoord(x), clampCurveCoord(y));
}

} // namespace

int clampCurveCoord(int v)
{
    return std::clamp(v, -CURVE_COORD_LIMIT, CURVE_COORD_LIMIT);
}

// ---- CAudioCurve -------------------------------------------------------------------

void CAudioCurve::setSize(int w, int h)
{
    width = std::max(w, 394);
    height = std::max(h, 140);
}

void CAudioCurve::paint(QPainter* painter)
{
    if (!painter || !calculator || !visible)
        return;
    if (stale || !image)
        render();
    if (image)
        painter->drawImage(0, 0, *image);
}

void CAudioCurve::setFreqRange(double low, double high)
{
    setOrderedRange(freqLow, freqHigh, low, high);
}

void CAudioCurve::setDbRange(double low, double high)
{
    setOrderedRange(dbLow, dbHigh, low, high);
}

void CAudioCurve::render()
{
    stale = false;
    const QSize size = plotSize();
    if (size.width() <= 0 || size.height() <= 0) {
        image.reset();
        return;
    }
    // Premultiplied: the format the raster engine composes without converting. Fully
    // transparent there is 0 in every channel.
    if (!image || image->size() != size)
        image = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(0u);
    if (!calculator || !filled)
        return; // a curve that is not filled has neither stroke nor fill
    const CCoordinateCalculator* c = calculator;

    QColor penColor = lineColor;
    penColor.setAlphaF(float(std::clamp(lineAlpha, 0.0, 1.0)));
    const QPen pen(QBrush(penColor), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // From the bottom at the first frequency up to the response, through all 395
    // points, and a last line to the last point again.
    const int bottomY = c->dbToY(-50.0);
    QPainterPath path;
    path.moveTo(clamped(c->indexToX(0), bottomY));
    QPoint last;
    for (int i = 0; i < CURVE_POINTS; ++i) {
        last = clamped(c->indexToX(i), c->dbToY(c->response(c->freqAt(i))));
        path.lineTo(last);
    }
    path.lineTo(last);

    // The stroke, then the fill over it. Each is drawn on a cleared layer with the
    // Source mode, which on transparent pixels gives exactly what SourceOver gives but
    // skips the raster engine's slow path for translucent colours; the fill layer is
    // then laid over the stroke.
    {
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.strokePath(path, pen);
    }
    path.lineTo(clamped(c->indexToX(CURVE_POINTS - 1), bottomY));
    fillAlpha = double(0.15f);
    // A gradient whose only stop is this colour paints as the plain colour.
    QColor fill = fillColor;
    fill.setAlphaF(0.15f);
    // One scratch layer serves every curve: only the finished picture is kept.
    static QImage fillLayer;
    if (fillLayer.size() != size)
        fillLayer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    fillLayer.fill(0u);
    {
        QPainter painter(&fillLayer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillPath(path, fill);
    }
    QPainter painter(image.get());
    painter.drawImage(0, 0, fillLayer);
}

// ---- CCoordinateCurve --------------------------------------------------------------

void CCoordinateCurve::paint(QPainter* painter)
{
    if (!painter || !calculator || !painter->device())
        return;
    const QPaintDevice* device = painter->device();
    const QSize plot = plotSize();
    GridKey key;
    key.size = QSize(device->width(), device->height());
    key.dpr = device->devicePixelRatioF();
    key.plotWidth = plot.width();
    key.plotHeight = plot.height();
    key.dbLow = calculator->dbLow;
    key.dbHigh = calculator->dbHigh;
    key.offsetY = calculator->offsetY;
    key.color = lineColor.rgba();
    key.upper = upperMarkDb;
    key.lower = lowerMarkDb;
    if (key.size.isEmpty())
        return;
    if (gridImage.isNull() || !(key == gridKey)) {
        gridImage = QImage(key.size * key.dpr, QImage::Format_ARGB32_Premultiplied);
        gridImage.setDevicePixelRatio(key.dpr);
        QPainter gridPainter(&gridImage);
        drawGrid(&gridPainter);
        gridKey = key;
    }
    painter->drawImage(0, 0, gridImage);
}

void CCoordinateCurve::drawGrid(QPainter* painter) const
{
    const CCoordinateCalculator* c = calculator;
    painter->fillRect(QRect(QPoint(0, 0), QPoint(3999, 2999)), Qt::black);

    QColor gridColor = lineColor;
    gridColor.setAlphaF(0.35f);
    painter->setPen(QPen(gridColor, 0));
    static const int freqs[] = {10,   20,   30,   40,   50,   60,   70,   80,    90,    100,
                                200,  300,  400,  500,  600,  700,  800,  900,   1000,  2000,
                                3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000, 30000};
    const int top = clampCurveCoord(c->dbToY(18));
    const int bottom = clampCurveCoord(c->dbToY(-18));
    for (int f : freqs) {
        const int x = clampCurveCoord(c->freqToX(f));
        painter->drawLine(x, bottom, x, top);
    }
    // Horizontal lines start far left: freqToX(0) lies left of every drawn pixel.
    const int left = clampCurveCoord(c->freqToX(0));
    const int right = clampCurveCoord(c->freqToX(20200));
    for (int level : {-18, -12, -6, 0, 6, 12, 18}) {
        const int y = clampCurveCoord(c->dbToY(level));
        painter->drawLine(left, y, right, y);
    }
    QColor markColor(250, 20, 0);
    markColor.setAlphaF(0.3f);
    painter->setPen(QPen(markColor, 0));
    for (double level : {upperMarkDb, lowerMarkDb}) {
        const int y = clampCurveCoord(c->dbToY(level));
        painter->drawLine(left, y, right, y);
    }
}

// ---- CHoverPoint -------------------------------------------------------------------

namespace
{

std::unique_ptr<QImage> loadImage(const QString& fileName)
{
    QImage loaded(fileName);
    if (loaded.isNull())
        return nullptr;
    // Stored in the format the painter composes without converting on every paint.
    return std::make_unique<QImage>(loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

void CHoverPoint::setActiveImage(const QString& fileName)
{
    activeImage = loadImage(fileName);
}

void CHoverPoint::setInactiveImage(const QString& fileName)
{
    inactiveImage = loadImage(fileName);
}

QRect CHoverPoint::markerRect() const
{
    return QRect(QPoint(x - 10, y - 10), QPoint(x + 9, y + 9));
}

QRect CHoverPoint::tipRect() const
{
    const QSize plot = plotSize();
    QRect r(QPoint(x, y + 5), QPoint(x + 79, y + 84));
    // The box grows toward the centre of the plot.
    if (y >= int(unsigned(plot.height()) / 2))
        r.setTop(y - 120);
    if (x >= int(unsigned(plot.width()) / 2))
        r.setLeft(x - 150);
    return r;
}

QRect CHoverPoint::hitRect() const
{
    return QRect(x - height / 2, y - height / 2, width, height);
}

void CHoverPoint::paint(QPainter* painter, bool withTip) const
{
    if (!painter || !visible)
        return;
    const int px = clampCurveCoord(x);
    const int py = clampCurveCoord(y);
    if (active) {
        if (activeImage) {
            painter->drawImage(px - 12, py - 12, *activeImage);
            if (withTip)
                paintTip(painter);
        }
    } else if (inactiveImage) {
        painter->drawImage(px - 13, py - 12, *inactiveImage);
    }
    painter->setPen(labelColor);
    painter->drawText(markerRect(), Qt::AlignCenter, label);
}

QRect CHoverPoint::tipPlate(const QFontMetrics& metrics, const QRect& area,
                            const QList<QRect>& keepClear) const
{
    // Where the text goes in its tip box: a box that grew upward ends above the marker,
    // so its text never runs across the markers of the marker's own row.
    QRect box = tipRect();
    int align = Qt::AlignCenter;
    if (box.top() < y - 12) {
        box.setBottom(y - 13);
        align = Qt::AlignHCenter | Qt::AlignBottom;
    }
    const QRect text = metrics.boundingRect(box, align, tip);
    const QSize size = text.size();
    const auto plateOf = [](const QRect& r) { return r.adjusted(-3, -1, 3, 1); };

    // The tip box first; when a marker lies under it, the places around the own marker,
    // kept inside the plot.
    const int gap = 16; // half the marker picture and the plate margin, and a pixel
    const QPoint corners[] = {
        {x - size.width() / 2, y - gap - size.height()},   // above
        {x - size.width() / 2, y + gap},                   // below
        {x + gap, y - size.height() / 2},                  // right
        {x - gap - size.width(), y - size.height() / 2},   // left
        {x + gap, y - gap - size.height()},                // above right
        {x - gap - size.width(), y - gap - size.height()}, // above left
        {x + gap, y + gap},                                // below right
        {x - gap - size.width(), y + gap},                 // below left
    };
    QList<QRect> places{plateOf(text)};
    for (const QPoint& corner : corners) {
        QRect r = plateOf(QRect(corner, size));
        if (area.isValid()) {
            r.moveLeft(
                std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
            r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
        }
        places << r;
    }
    const QRect own = markerRect().adjusted(-2, -2, 2, 2); // the marker picture
    QRect best;
    int bestCovered = std::numeric_limits<int>::max();
    for (const QRect& place : places) {
        int covered = place.intersects(own) ? 1 : 0;
        for (const QRect& marker : keepClear)
            covered += place.intersects(marker) ? 1 : 0;
        if (covered < bestCovered) {
            best = place;
            bestCovered = covered;
            if (covered == 0)
                break;
        }
    }
    return best;
}

void CHoverPoint::paintTip(QPainter* painter, const QList<QRect>& keepClear) const
{
    if (!painter || !visible || !active || !activeImage || tip.isEmpty())
        return;
    // The text stands on a dark plate, placed so that it covers no marker.
    const QRect area =
        painter->device() ? QRect(0, 0, painter->device()->width(), painter->device()->height()) : QRect();
    const QRect plate = tipPlate(painter->fontMetrics(), area, keepClear);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(12, 16, 21, 210));
    painter->drawRoundedRect(plate, 3, 3);
    painter->setPen(QColor(15, 143, 235));
    painter->drawText(plate.adjusted(3, 1, -3, -1), Qt::AlignCenter, tip);
    painter->restore();
}

#pragma once
// Curves of the response graph: a curve renders the response of one calculator into a
// cached transparent image (render) that paint only copies; the grid curve draws the
// frequency and level grid; hover points are the draggable markers of the graph.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

class CCoordinateCalculator;
class QFontMetrics;
class QPainter;

class IAUDIOCURVE
{
public:
    virtual void setSize(int width, int height) = 0;
    virtual void paint(QPainter* painter) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setLineAlpha(double alpha) = 0;
    virtual void setFillAlpha(double alpha) = 0;
    virtual void render() = 0;
    // Marks the cached drawing out of date: it is drawn again at the next paint, once however
    // often it changed in between.
    virtual void invalidate() = 0;
    virtual void setFlag(bool flag) = 0;
    virtual void setUpperMarkDb(double db) = 0;
    virtual void setLowerMarkDb(double db) = 0;
    virtual ~IAUDIOCURVE() = default;
    virtual void setLineColor(const QColor& color) = 0;
    virtual void setLineWidth(int width) = 0;
    virtual void setFillColor(const QColor& color) = 0;
    virtual void setFreqRange(double low, double high) = 0;
    virtual void setDbRange(double low, double high) = 0;
    virtual void setFilled(bool filled) = 0;
};

// The response of one calculator, rendered at the plot size of g_graphPlot.
class CAudioCurve : public IAUDIOCURVE
{
public:
    CAudioCurve() = default;

    void setSize(int width, int height) override; // raised to at least 394 x 140; not drawn with
    void paint(QPainter* painter) override;       // copies the cached image, drawn first if out of date
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    void setLineAlpha(double alpha) override { lineAlpha = alpha; }
    void setFillAlpha(double alpha) override { fillAlpha = alpha; }
    void render() override;
    void invalidate() override { stale = true; }
    void setFlag(bool f) override { flag = f; }
    void setUpperMarkDb(double) override {}
    void setLowerMarkDb(double) override {}
    void setLineColor(const QColor& color) override { lineColor = color; }
    void setLineWidth(int w) override { lineWidth = w; }
    void setFillColor(const QColor& color) override { fillColor = color; }
    void setFreqRange(double low, double high) override;
    void setDbRange(double low, double high) override;
    void setFilled(bool f) override { filled = f; }

    CCoordinateCalculator* calculator = nullptr; // not owned; the owner sets it
    int width = 394;
    int height = 140;
    bool flag = false; // stored only
    bool visible = true;
    bool filled = false;
    QColor lineColor = Qt::black;
    int lineWidth = 1;
    QColor fillColor = Qt::white;
    double freqLow = 10.0; // stored only
    double freqHigh = 20200.0;
    double dbLow = -18.0; // stored only
    double dbHigh = 18.0;
    std::unique_ptr<QImage> image; // the cached rendering
    bool stale = false;            // image is out of date (invalidate)
    double lineAlpha = 1.0;
    double fillAlpha = 1.0;
};

// The frequency and level grid with two marker levels. Paints directly; the cached
// image is not used.
class CCoordinateCurve : public CAudioCurve
{
public:
    void paint(QPainter* painter) override;
    void setUpperMarkDb(double db) override { upperMarkDb = db; }
    void setLowerMarkDb(double db) override { lowerMarkDb = db; }

    double upperMarkDb = 0.0;
    double lowerMarkDb = 0.0;

private:
    void drawGrid(QPainter* painter) const;

    // The grid drawn once per size, mapping and colours, then copied on every paint.
    struct GridKey {
        QSize size;
        qreal dpr = 0;
        int plotWidth = 0, plotHeight = 0;
        double dbLow = 0, dbHigh = 0;
        int offsetY = 0;
        QRgb color = 0;
        double upper = 0, lower = 0;
        bool operator==(const GridKey& o) const
        {
            return size == o.size && dpr == o.dpr && plotWidth == o.plotWidth && plotHeight == o.plotHeight &&
                   dbLow == o.dbLow && dbHigh == o.dbHigh && offsetY == o.offsetY && color == o.color &&
                   upper == o.upper && lower == o.lower;
        }
    };
    GridKey gridKey;
    QImage gridImage;
};

// A draggable marker of the curve widget.
class CHoverPoint
{
public:
    CHoverPoint() = default;
    CHoverPoint(const CHoverPoint&) = delete;
    CHoverPoint& operator=(const CHoverPoint&) = delete;

    // Load a marker image from a file or resource; a file that does not load leaves
    // no image.
    void setActiveImage(const QString& fileName);
    void setInactiveImage(const QString& fileName);
    // Draws the marker (and, with withTip, for the active point its tip text); nothing
    // when hidden.
    void paint(QPainter* painter, bool withTip = true) const;
    // Draws the tip text of an active point, above whatever is drawn already, clear of the
    // given marker boxes where the plot leaves room.
    void paintTip(QPainter* painter, const QList<QRect>& keepClear = {}) const;
    // The plate of the tip text (the text box with a small margin), in curve-widget pixels:
    // in the tip box, unless that covers the own marker or one of keepClear; then the first
    // place beside the marker (above, below, right, left, then the corners), moved into
    // area, that covers none of them; failing that, the place that covers the fewest.
    QRect tipPlate(const QFontMetrics& metrics, const QRect& area, const QList<QRect>& keepClear) const;

    // Marker box and tip box of the point, in curve-widget pixels.
    QRect markerRect() const;
    QRect tipRect() const;
    // The box a press or wheel must hit (edges included).
    QRect hitRect() const;

    int x = 0; // centre of the marker
    int y = 0;
    int width = 20;
    int height = 20;
    bool visible = true; // hidden points are not drawn but stay hit-testable
    bool active = false;
    std::unique_ptr<QImage> activeImage;
    std::unique_ptr<QImage> inactiveImage;
    QString label;
    QString tip;
    QColor labelColor = Qt::black;
};

// Limit of drawn coordinates: far-off points (such as the x of 0 Hz) are drawn at this
// distance instead, which keeps the rasteriser inside its number range.
constexpr int CURVE_COORD_LIMIT = 16384;
int clampCurveCoord(int v);

#pragma once
// Multi-point dynamics curve of the microphone and the delay/compressor pages: the
// output level over 33 input levels, a cubic Bezier curve from the lower-left corner of
// a 318 x 318 plot shaped by three control points. The widget derives the 33 curve
// bytes the device stores and the six control-point bytes. It has no signals: the
// owning page polls changedPoint / dragCount and resets them after sending.

#include <QImage>
#include <QPolygon>
#include <QWidget>

#include <array>
#include <memory>

class MikeMultComp : public QWidget
{
public:
    static constexpr int PLOT = 318;
    static constexpr int SAMPLES = 33;
    static constexpr quint8 NONE = 255;

    explicit MikeMultComp(QWidget* parent = nullptr);
    ~MikeMultComp() override;

    // Shows device data: the 33 stored curve bytes place the samples; the control
    // points stay.
    void setCurveValues(const quint8* values33);
    // The six stored point bytes; each coordinate is twice its byte.
    void setControlPoints(const quint8* bytes6);
    // Moves control point which (0..2) toward xy = {x, y} within its limits.
    void movePoint(const int* xy, int which);
    // Recomputes the curve, the samples, curveValues and pointBytes from points.
    void updateFromPoints();

    std::array<int, 6> points{90, 228, 210, 108, 312, 4}; // x0, y0, x1, y1, x2, y2
    std::array<quint8, SAMPLES> curveValues;              // the device's curve bytes
    std::array<quint16, 6> pointBytes;                    // points / 2; the pages send the low bytes
    quint8 selectedPoint = NONE;                          // point being dragged
    quint8 movedPoint = NONE;                             // point moved last
    quint8 changedPoint = NONE; // movedPoint as of the last recomputation; reset by the page
    quint8 dragCount = 0;       // 10 after every mouse move; reset by the page
    quint8 ownerFlag = 0;       // sent by the microphone page as the last byte of its curve frame
    // Gain expansion allowed above the line output = input, in pixels (3 per dB): a moved
    // control point stays at y >= 318 - expansionLimit - x.
    quint8 expansionLimit = 0;

    // True from a left-button press on the widget until the release.
    bool isPressed() const { return pressed; }
    // Keeps the heights in order: the third point no lower than the second, the first
    // no higher than the second.
    void orderFixUp();

    std::array<QPoint, SAMPLES> samples; // sample positions on the curve
    QPolygon curve;                      // the Bezier curve, 802 points

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setSampleColumns();
    void buildCurve();

    bool pressed = false;
    std::unique_ptr<QImage> cache;
};

#pragma once
// Static transfer curve of a compressor or limiter on a 259 x 259 plot (3.7 pixels per
// dB, the left and bottom edges at -50 dB): unity gain up to the knee at the threshold,
// then a line whose slope is the ratio. The knee drags the threshold; where the owner
// allows it, the end point drags the ratio. No signals: the owner writes the members,
// calls update() and polls changedPoint.

#include "conversions.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>

class CompressorCur : public QWidget
{
public:
    static constexpr int PLOT = 259;
    static constexpr quint8 NONE = 255;

    explicit CompressorCur(QWidget* parent = nullptr);
    ~CompressorCur() override;

    // Knee and end point as painting derives them from the members (end point x 259).
    void computePoints();
    // One drag step of the selected handle to plot row y.
    void applyDrag(int y);
    // Slope of the ratio: 1, 1/2, 1/4 .. 1/16 for ratioIndex 0..8 (above 8 counts as 8).
    double slope() const;

    float thresholdDb = 10.0f;
    // Range a knee drag may give the threshold: a page narrows it to its channels' scale.
    float minDb = CompThreshold::minDb(CompThreshold::Mic);
    float maxDb = CompThreshold::curveMaxDb();
    quint8 ratioIndex = 0;       // 1:1, 2:1, 4:1 .. 16:1
    quint8 ratioEditable = 0;    // non-zero: end point shown and draggable
    quint8 kneeStyle = 0;        // 0 off, 1 hard knee, 2..6 soft knees 1..5; above 6 no line
    quint8 selectedPoint = NONE; // 0 knee, 1 end point
    // Handle moved by the last drag step (0 or 1); NONE until the user drags. The owner
    // sets it back to NONE after taking the new threshold.
    quint8 changedPoint = NONE;

    QPoint knee;
    QPoint endPoint;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QImage> cache;
};

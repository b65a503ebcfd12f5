#pragma once
// The volume knob: a slider drawn as a dial. Dragging in any direction turns it (up or
// right raises the value); the wheel and the keys work as on any slider.

#include <QAbstractSlider>
#include <QPoint>

class QRotarySlider : public QAbstractSlider
{
    Q_OBJECT
public:
    explicit QRotarySlider(QWidget* parent = nullptr);
    ~QRotarySlider() override;

    // The value a drag to pos gives, one unit per pixel (per two pixels on knobs whose
    // maximum is below 20); moves lastPos to pos.
    int valueForDrag(const QPoint& pos);
    // Pointer angle in degrees from the minimum position, clockwise.
    double pointerAngle() const;

    QPoint lastPos;       // position of the last press or drag step
    int pointerStyle = 0; // pointer image 0..4 (all draw the same image)
    quint8 sweepMode = 0; // below 5: 270 degrees over the range; from 5: 4.5 degrees per unit

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

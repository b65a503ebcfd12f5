/*
 * Draws a dial from a fixed scale arc, a value arc and two centred images; the pointer image is
 * rotated by the pointer angle. A press marks the slider down and stores lastPos. Each drag step
 * subtracts the pixel step from value() and sets the slider position, and the release sets the
 * value and lifts the slider.
 */
#include "rotaryslider.h"

#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace
{

const QImage& knobImage(const char* path)
{
    // Loaded once per image; a missing image stays null and its layer is left out.
    static QHash<QString, QImage> cache;
    const QString key = QString::fromLatin1(path);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QImage(key));
    return it.value();
}

const char* const BACK_IMAGE = ":/buttons/images/but/rot_backup.png";
const char* const POINTER_IMAGE = ":/buttons/images/but/rot_slider.png";

void drawCentred(QPainter& painter, const QWidget* w, const QImage& image, double angle)
{
    if (image.isNull())
        return;
    // The resetTransform afterwards clears the whole transform, so each image is placed from
    // scratch.
    painter.translate(w->width() / 2, w->height() / 2);
    if (angle != 0.0)
        painter.rotate(angle);
    painter.drawImage(-image.width() / 2, -image.height() / 2, image);
    painter.resetTransform();
}

} // namespace

QRotarySlider::QRotarySlider(QWidget* parent) : QAbstractSlider(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

QRotarySlider::~QRotarySlider() = default;

int QRotarySlider::valueForDrag(const QPoint& pos)
{
    if (pos == lastPos)
        return value();
    const int dx = pos.x() - lastPos.x();
    const int dy = pos.y() - lastPos.y();
    // The larger component decides, and a tie goes to the horizontal one: dy of -5 with dx of 2
    // gives step -5, so the value rises by 5.
    int step = std::abs(dy) > std::abs(dx) ? dy : -dx;
    // Halving truncates toward zero, so a one-pixel step on such a knob changes nothing, while
    // lastPos still moves on.
    if (maximum() < 20)
        step /= 2;
    int result = value() - step;
    lastPos = pos;
    if (result < 0)
        result = 0;
    if (result > maximum())
        result = maximum();
    return result;
}

double QRotarySlider::pointerAngle() const
{
    const int range = maximum() - minimum();
    if (range == 0)
        return 0.0;
    const double f = double(value() - minimum()) / range;
    if (sweepMode < 5)
        return 270.0 * f;
    // The integer division comes first: maximum 40 gives 180 degrees over the range, 4.5 per unit
    // from a minimum of 0, and maximum 7 gives 31.
    return double(maximum() * 270 / 60) * f;
}

void QRotarySlider::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setSliderDown(true);
    lastPos = event->position().toPoint();
}

void QRotarySlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    event->accept();
    setSliderPosition(valueForDrag(event->position().toPoint()));
}

void QRotarySlider::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    setValue(valueForDrag(event->position().toPoint()));
    setSliderDown(false);
}

void QRotarySlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Scale arc from the maximum (lower right) over the top to the minimum (lower left).
    const QRect arcRect = rect().adjusted(5, 4, -4, -4);
    painter.setPen(QPen(QColor(0, 0, 0, 255), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock: this arc runs
    // from -45 over 270 degrees to 225.
    painter.drawArc(arcRect, -45 * 16, 270 * 16);
    painter.drawText(5, 86, QStringLiteral("小"));
    painter.drawText(86, 86, QStringLiteral("大"));

    // Value arc from the minimum end clockwise to the value.
    const double angle = pointerAngle();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor valueColor = isEnabled() ? QColor(100, 100, 100, 250) : QColor(127, 127, 127, 127);
    painter.setPen(QPen(valueColor, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arc runs counter-clockwise from 225 - angle to 225, the minimum end; an angle of 90
    // covers 135..225.
    const int start = int(225 - angle);
    const int span = int(angle);
    painter.drawArc(arcRect, start * 16, span * 16);

    drawCentred(painter, this, knobImage(BACK_IMAGE), 0.0);
    // pointerStyle chooses one of five pointers; all five are this image.
    drawCentred(painter, this, knobImage(POINTER_IMAGE), angle);
}

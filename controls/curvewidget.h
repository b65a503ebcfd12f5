#pragma once
// The plot of the response graph: paints a list of curves (the last one, the active
// curve, on top) and a list of hover points (the first one, the active point, on top),
// and turns presses, drags and wheel turns on a point into signals. The owner fills
// both lists directly and repaints after changing them.

#include <QList>
#include <QWidget>

class IAUDIOCURVE;
class CHoverPoint;

class CCurveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCurveWidget(QWidget* parent = nullptr);

    // Make c the last (active) curve: the previous one is dimmed, c brought forward;
    // both are rendered again. Does not repaint.
    void setActiveCurve(IAUDIOCURVE* c);
    // Make p the first (active) point. Does not repaint.
    void setActiveHoverPoint(CHoverPoint* p);

    QList<IAUDIOCURVE*> curves;      // drawing order; not owned
    QList<CHoverPoint*> hoverPoints; // hit-test order; not owned
    CHoverPoint* draggedPoint = nullptr;

signals:
    void hoverActived(CHoverPoint* point);
    void hoverMoved(CHoverPoint* point);
    void hoverWheelUp(CHoverPoint* point);
    void hoverWheelDown(CHoverPoint* point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CHoverPoint* pointAt(const QPoint& pos) const;
};

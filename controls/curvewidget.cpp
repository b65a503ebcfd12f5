/*
 * Paints the curves in list order, so the last one lies on top. It then paints the hover points
 * from last to first, so the first lies on top, and draws the tips of active points above
 * everything. A press on a point starts a drag that writes the cursor into the point's centre on
 * each move until the release.
 */
#include "curvewidget.h"

#include "curves.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CCurveWidget::CCurveWidget(QWidget* parent) : QWidget(parent) {}

void CCurveWidget::setActiveCurve(IAUDIOCURVE* c)
{
    // Making the current curve active again changes nothing, so its alphas are not reset.
    if (!curves.isEmpty() && curves.last() == c)
        return;
    if (!curves.isEmpty()) {
        IAUDIOCURVE* previous = curves.last();
        previous->setFillAlpha(0.1);
        previous->setLineAlpha(0.15);
        previous->invalidate();
    }
    // removeAll before append keeps c listed once, at the end, so it is painted over all the
    // others.
    curves.removeAll(c);
    curves.append(c);
    if (c) {
        c->setFillAlpha(0.5);
        c->setLineAlpha(1.0);
        c->invalidate();
    }
    update();
}

void CCurveWidget::setActiveHoverPoint(CHoverPoint* p)
{
    if (!p || (!hoverPoints.isEmpty() && hoverPoints.first() == p))
        return;
    if (!hoverPoints.isEmpty() && hoverPoints.first())
        hoverPoints.first()->active = false;
    // p ends up listed once and first; the old first point has already lost its active flag.
    hoverPoints.removeAll(p);
    p->active = true;
    hoverPoints.prepend(p);
}

CHoverPoint* CCurveWidget::pointAt(const QPoint& pos) const
{
    // The first listed point that is hit wins, so where boxes overlap the active (first) point is
    // taken.
    for (CHoverPoint* p : hoverPoints)
        if (p && p->hitRect().contains(pos))
            return p;
    return nullptr;
}

void CCurveWidget::mousePressEvent(QMouseEvent* event)
{
    // Every press clears the active flag of the last listed point; a press that hits nothing then
    // stops here and no drag begins.
    if (!hoverPoints.isEmpty() && hoverPoints.last())
        hoverPoints.last()->active = false;
    CHoverPoint* p = pointAt(event->position().toPoint());
    if (!p)
        return;
    draggedPoint = p;
    p->active = true;
    emit hoverActived(p);
}

void CCurveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!draggedPoint)
        return;
    const QPoint pos = event->position().toPoint();
    draggedPoint->x = pos.x();
    draggedPoint->y = pos.y();
    emit hoverMoved(draggedPoint);
    update();
}

void CCurveWidget::mouseReleaseEvent(QMouseEvent*)
{
    draggedPoint = nullptr;
}

void CCurveWidget::wheelEvent(QWheelEvent* event)
{
    CHoverPoint* p = pointAt(event->position().toPoint());
    if (!p || !p->active)
        return;
    // A purely horizontal turn (y of 0) counts as down.
    if (event->angleDelta().y() > 0)
        emit hoverWheelUp(p);
    else
        emit hoverWheelDown(p);
}

void CCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (IAUDIOCURVE* c : curves) {
        if (!c)
            continue;
        // The size is handed to each curve on every paint, which is why resizeEvent does nothing.
        c->setSize(width(), height());
        c->paint(&painter);
    }
    for (int i = int(hoverPoints.size()) - 1; i >= 0; --i)
        if (hoverPoints.at(i))
            hoverPoints.at(i)->paint(&painter, false);
    // Tips last, so no marker is drawn across one; each tip keeps clear of the markers.
    QList<QRect> markers;
    for (const CHoverPoint* p : hoverPoints)
        if (p && p->visible)
            markers << p->markerRect().adjusted(-2, -2, 2, 2); // the marker picture
    for (const CHoverPoint* p : hoverPoints)
        if (p && p->visible && p->active) {
            QList<QRect> others = markers;
            // removeOne drops only one equal box, so another marker with the very same box stays
            // in the list.
            others.removeOne(p->markerRect().adjusted(-2, -2, 2, 2));
            p->paintTip(&painter, others);
        }
}

void CCurveWidget::resizeEvent(QResizeEvent*) {}

#include "deferredwidget.h"

#include <QResizeEvent>
#include <QShowEvent>

DeferredWidget::DeferredWidget(QWidget* parent) : QWidget(parent) {}

QWidget* DeferredWidget::ensureBuilt()
{
    if (part)
        return part;
    part = createPart();
    part->setGeometry(rect());
    // Beneath whatever the form placed inside the stand-in, as the part's own children
    // would have been beneath them.
    part->lower();
    // A page may hide itself while it is built; whether it shows is the stand-in's to say.
    part->show();
    return part;
}

void DeferredWidget::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

void DeferredWidget::resizeEvent(QResizeEvent* event)
{
    if (part)
        part->setGeometry(QRect(QPoint(), event->size()));
    QWidget::resizeEvent(event);
}

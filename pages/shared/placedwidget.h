#pragma once
// The parts of a form repeated from a table (the system setup page's code boxes, the volume
// panels' groups) are placed in code: fixed pixel positions, no layouts, every widget named,
// since style sheets, slots and tests find the controls by object name.

#include <QString>
#include <QWidget>

template <typename W> W* makeWidget(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

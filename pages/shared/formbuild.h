#pragma once
// Helpers of the forms built in code: fixed pixel positions, no layouts, every widget
// named, since style sheets, slots and tests find the controls by object name.

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

template <typename W> W* makeWidget(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QLabel* makeLabel(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    return makeWidget<QLabel>(parent, name, x, y, w, h);
}

// The default font at a given point size.
inline QFont pointFont(int points)
{
    QFont f;
    f.setPointSize(points);
    return f;
}

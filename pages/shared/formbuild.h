#pragma once
// Pieces of the table-driven form builders: a child widget with its object name and
// fixed geometry, and a font of a given point size.

#include <QFont>
#include <QString>
#include <QWidget>

template <typename W> W* makeChild(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QFont pointFont(int points)
{
    QFont f;
    f.setPointSize(points);
    return f;
}

#pragma once
// Pieces of the table-driven form builders: a named child at a fixed place, and fonts.

#include <QFont>
#include <QString>
#include <QWidget>

// A child of parent of class W with the object name, at x, y with size w x h.
template <typename W> W* makeNamed(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The application font at the size in points.
inline QFont pointFont(int points)
{
    QFont f;
    f.setPointSize(points);
    return f;
}

#pragma once
// Small helpers of the table-driven form builders: a named child at a fixed place, and
// the few kinds of controls the parameter forms repeat. No layouts: the forms place
// their controls by pixel, as the device pages always have.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace formbuild
{

template <typename W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    W* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A child with a text (labels, buttons, radio buttons, group boxes use setTitle instead).
template <typename W> W* makeText(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    W* widget = make<W>(parent, name, x, y, w, h);
    widget->setText(text);
    return widget;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    return makeText<QLabel>(parent, name, text, x, y, w, h);
}

inline QGroupBox* group(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h)
{
    QGroupBox* g = make<QGroupBox>(parent, name, x, y, w, h);
    g->setTitle(title);
    return g;
}

// A horizontal slider 0..maximum.
inline QSlider* slider(QWidget* parent, const char* name, int maximum, int x, int y, int w, int h,
                       int minimum = 0)
{
    QSlider* s = make<QSlider>(parent, name, x, y, w, h);
    s->setOrientation(Qt::Horizontal);
    s->setRange(minimum, maximum);
    return s;
}

inline QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w, int h,
                        int visible = 10, int start = 0)
{
    QComboBox* c = make<QComboBox>(parent, name, x, y, w, h);
    c->addItems(items);
    c->setMaxVisibleItems(visible);
    c->setCurrentIndex(start);
    return c;
}

// "first" .. "last" as decimal texts.
inline QStringList numberTexts(int first, int last)
{
    QStringList r;
    for (int i = first; i <= last; ++i)
        r << QString::number(i);
    return r;
}

} // namespace formbuild

#pragma once
// Helpers of the forms built in code: fixed pixel positions, no layouts, every widget
// named, since style sheets, slots and tests find the controls by object name.

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QString>
#include <QStringList>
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

// The application font at the size in points.
inline QFont pointFont(int points)
{
    QFont f;
    f.setPointSize(points);
    return f;
}

// The kinds of controls the parameter forms repeat, each with its text, range or items.
namespace formbuild
{

template <typename W> W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    return makeWidget<W>(parent, QString::fromLatin1(name), x, y, w, h);
}

// A child with a text: labels, buttons, radio buttons.
template <typename W>
W* makeText(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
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

// A horizontal slider minimum..maximum.
inline QSlider* slider(QWidget* parent, const char* name, int maximum, int x, int y, int w, int h,
                       int minimum = 0)
{
    QSlider* s = make<QSlider>(parent, name, x, y, w, h);
    s->setOrientation(Qt::Horizontal);
    s->setRange(minimum, maximum);
    return s;
}

inline QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w,
                        int h, int visible = 10, int start = 0)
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

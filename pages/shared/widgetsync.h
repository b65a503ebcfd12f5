#pragma once
// Change-only setters for the pages' ticks and refreshes. Each touches the widget only
// when the value differs: ticks run every 50 ms on every page, and style sheets
// re-polish the widget on every call.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

inline void setStyleIfChanged(QWidget* w, const QString& style)
{
    if (w->styleSheet() != style)
        w->setStyleSheet(style);
}

// Sliders and spin boxes.
template <class Control, class Value> void setValueIfChanged(Control* c, Value v)
{
    if (c->value() != v)
        c->setValue(v);
}

inline void setIndexIfChanged(QComboBox* c, int i)
{
    if (c->currentIndex() != i)
        c->setCurrentIndex(i);
}

inline void setTextIfChanged(QLabel* l, const QString& text)
{
    if (l->text() != text)
        l->setText(text);
}

inline void setCheckedIfChanged(QAbstractButton* b, bool on)
{
    if (b->isChecked() != on)
        b->setChecked(on);
}

inline void setVisibleIfChanged(QWidget* w, bool on)
{
    if (w->isHidden() == on)
        w->setVisible(on);
}

inline void setGeometryIfChanged(QWidget* w, const QRect& r)
{
    if (w->geometry() != r)
        w->setGeometry(r);
}

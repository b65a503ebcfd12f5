#pragma once
// Controls of the forms built in code, on the widget and label helpers of formbuild.h:
// sliders, decibel and integer boxes, radio buttons, the output pages' level rows.

#include "shared/formbuild.h"

#include <QFont>
#include <QLabel>
#include <QSlider>
#include <QString>
#include <QWidget>

// A slider 0..maximum; wheelFocus lets a click or a wheel turn give it the focus, so the
// page's focus test takes the edit as the user's.
inline QSlider* makeSlider(QWidget* parent, const QString& name, int x, int y, int w, int h,
                           Qt::Orientation o, int maximum, bool wheelFocus)
{
    QSlider* s = makeWidget<QSlider>(parent, name, x, y, w, h);
    s->setOrientation(o);
    s->setRange(0, maximum);
    if (wheelFocus)
        s->setFocusPolicy(Qt::WheelFocus);
    return s;
}

// A label with its text.
inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                         int h)
{
    QLabel* l = makeLabel(parent, name, x, y, w, h);
    l->setText(text);
    return l;
}

#include "spinboxes.h"

// A right-aligned decibel box with one decimal and half-decibel steps; the minimum shows
// specialText (the level rows' "静音") when it is not empty.
inline QDoubleSpinBoxCliced* makeDbBox(QWidget* parent, const QString& name, int x, int y, int w, int h,
                                       double minimum, double maximum, double formValue,
                                       const QString& suffix = QStringLiteral("dB"),
                                       const QString& specialText = QStringLiteral("静音"))
{
    auto* box = makeWidget<QDoubleSpinBoxCliced>(parent, name, x, y, w, h);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setDecimals(1);
    box->setRange(minimum, maximum);
    box->setSingleStep(0.5);
    box->setSuffix(suffix);
    box->setSpecialValueText(specialText);
    box->setValue(formValue);
    return box;
}

// A right-aligned integer box.
inline QSpinBoxCliced* makeIntBox(QWidget* parent, const QString& name, int x, int y, int w, int h,
                                  int minimum, int maximum, const QString& suffix = QString())
{
    auto* box = makeWidget<QSpinBoxCliced>(parent, name, x, y, w, h);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    return box;
}

#include <QRadioButton>

// A UTF-8 literal of the forms as text.
inline QString zh(const char* text)
{
    return QString::fromUtf8(text);
}

// The Chinese text while the language flag is non-zero, else the English one.
inline QString textByLanguage(unsigned language, const char* chinese, const char* english)
{
    return language ? QString::fromUtf8(chinese) : QString::fromLatin1(english);
}

inline QRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& text, int x, int y,
                               bool checked)
{
    auto* r = makeWidget<QRadioButton>(parent, name, x, y, 70, 20);
    r->setText(text);
    r->setChecked(checked);
    return r;
}

// A level row of the output pages: a 10-point caption above a slider 0..maximum and its
// decibel box (-30.5 dB, "静音", up to the maximum's level).
struct LevelRow {
    QLabel* label;
    QSlider* slider;
    QDoubleSpinBoxCliced* box;
};
inline LevelRow makeLevelRow(QWidget* parent, int y, const char* labelName, const char* text,
                             const char* sliderName, const char* boxName, int maximum, double formDb)
{
    LevelRow row;
    row.label = makeLabel(parent, QLatin1String(labelName), zh(text), 10, y, 200, 20);
    row.label->setFont(pointFont(10));
    row.slider =
        makeSlider(parent, QLatin1String(sliderName), 10, y + 24, 160, 22, Qt::Horizontal, maximum, true);
    row.box = makeDbBox(parent, QLatin1String(boxName), 176, y + 24, 80, 22, -30.5,
                        double(maximum) * 0.5 - 30.5, formDb);
    return row;
}

#include <QRect>

// A level row at fixed places: the 10-point caption, the slider 0..maximum with wheel
// focus, and its 10-point decibel box from -30.5 dB ("静音") to the maximum's level,
// starting at -30.5.
inline LevelRow makeLevelRowAt(QWidget* parent, const char* labelName, const char* text, const QRect& label,
                               const char* sliderName, const QRect& slider, const char* boxName,
                               const QRect& box, int maximum)
{
    LevelRow row;
    row.label = makeLabel(parent, QLatin1String(labelName), zh(text), label.x(), label.y(), label.width(),
                          label.height());
    row.label->setFont(pointFont(10));
    row.slider = makeSlider(parent, QLatin1String(sliderName), slider.x(), slider.y(), slider.width(),
                            slider.height(), Qt::Horizontal, maximum, true);
    row.box = makeDbBox(parent, QLatin1String(boxName), box.x(), box.y(), box.width(), box.height(), -30.5,
                        double(maximum) * 0.5 - 30.5, -30.5);
    row.box->setFont(pointFont(10));
    return row;
}

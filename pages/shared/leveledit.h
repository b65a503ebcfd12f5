#pragma once
// The slider and spin box twins of the output pages' level and delay rows. A slot acts
// only while its own control has the focus; it puts the value into the twin (which has no
// focus, so the twin's slot stays quiet) and hands the device code, low 8 bits, to the
// page's recorder. A typed value keeps its text in the box; the code is truncated.

#include "conversions.h"
#include "shared/pendingparam.h"

#include <QDoubleSpinBox>
#include <QSlider>

#include <cstdint>
#include <initializer_list>

// How a row shows its code in the box: level bytes in dB, delays in milliseconds.
struct LevelScale {
    float (*toBox)(int code);
    int (*fromBox)(double value);
};
inline const LevelScale LEVEL_DB{&GainHalfDb::toDb, &GainHalfDb::fromDb};
inline const LevelScale DELAY_MS{&DelayTenthMs::toMs, &DelayTenthMs::fromMs};

struct LevelTwins {
    QSlider* slider;
    QDoubleSpinBox* box;
    LevelScale scale = LEVEL_DB;
};

// The slider's slot: the code is the slider value.
template <typename Record> void sliderLevelEdit(const LevelTwins& t, int value, Record record)
{
    if (!focusGuard(t.slider))
        return;
    t.box->setValue(double(t.scale.toBox(value)));
    record(static_cast<uint8_t>(value));
}

// The box's slot: the code is the typed value converted back and truncated.
template <typename Record> void boxLevelEdit(const LevelTwins& t, double value, Record record)
{
    if (!focusGuard(t.box))
        return;
    const uint8_t code = static_cast<uint8_t>(t.scale.fromBox(value));
    t.slider->setValue(code);
    record(code);
}

// The page's own write of a code into both twins: not an edit, also while one of them
// holds the focus.
void showLevel(const LevelTwins& t, int code);

// Boxes whose typed value counts on Enter or when the user leaves them.
void typedOnEnter(std::initializer_list<QDoubleSpinBox*> boxes);

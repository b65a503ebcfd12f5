#pragma once
// The slider and value box twins of the output pages' level and delay rows, as rows of the
// page's ParamBinding: the slider is control 0, the box control 1. The binding's gate
// decides what is the user's edit; the page's handler mirrors the code into the row's
// other control (binding.show with the edited control left out, so a typed value keeps
// its text in the box) and records it.

#include "shared/parambinding.h"

#include <initializer_list>

class QWidget;

struct LevelRow {
    const char* slider;
    const char* box;
    const Conversion* conversion = &conv::gainHalfDb; // level bytes in dB; delays in ms
};

// Adds one binding row per level row, in the order given, and lets each box's typed value
// count when the user presses Enter or leaves the box, not at every keystroke.
void addLevelRows(ParamBinding& binding, QWidget* root, const char* owner,
                  std::initializer_list<LevelRow> rows);

// The output gain and the direct sound, echo, reverb and music mix rows, in this order,
// as the center and main output forms name them (addLevelRows).
void addMixLevelRows(ParamBinding& binding, QWidget* root, const char* owner);

// A new largest code of a level row (a volume limit): the slider and the box take it while
// the page shows, so a shown value it lowers is no edit.
void showLevelMaximum(ParamBinding& binding, int row, int maxCode);
// The same without the page showing: a lowered value of the control that holds the focus
// counts as the user's edit.
void setLevelMaximum(const ParamBinding& binding, int row, int maxCode);

#pragma once
// Lock covers: plain child widgets of a form, after the controls they cover so that they
// lie on top and take the mouse, drawn with the cover image by their style sheet. A cover shows while the
// device is locked (LOCK_ACTIVE) and its group's lock bit is set; the output pages also cover their editable
// rows while the program's automatic flag is 0.

#include "deviceinfo.h"

#include <initializer_list>

class ParamBinding;
class QWidget;

// One row of a page's cover table.
struct CoverRule {
    QWidget* cover = nullptr;
    LockBit bit{};
    bool alsoWhenManual = false; // also shown while the program's automatic flag is 0
};

// Shows each cover of the table by the lock state in info (and, for the rules that ask
// for it, by automaticOff); touches a cover only when its state changes.
void applyCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info,
                 bool automaticOff = false);

// The output pages' covers: the table by the lock state in info, and manualCover shown
// while the current program's automatic flag is 0.
void applyOutputCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info,
                       QWidget* manualCover);
// The same at a device-info refresh, with the top device's lock state; nothing without a
// device.
void refreshOutputCovers(std::initializer_list<CoverRule> rules, QWidget* manualCover);

// A cover that is a row of a page's binding (a visible control): the binding keeps it also
// while the page's form waits for its first show.
struct BoundCover {
    int row = -1;
    LockBit bit{};
};
// Shows each cover row by the lock state in info.
void showCoverRows(ParamBinding& binding, std::initializer_list<BoundCover> rows,
                   const DeviceInfoBlock& info);

#include "shared/leveledit.h"

#include "shared/widgetsync.h"

#include <QSignalBlocker>

void showLevel(const LevelTwins& t, int code)
{
    const QSignalBlocker q1(t.slider), q2(t.box);
    setValueIfChanged(t.slider, code);
    setValueIfChanged(t.box, double(t.scale.toBox(code)));
}

void typedOnEnter(std::initializer_list<QDoubleSpinBox*> boxes)
{
    for (QDoubleSpinBox* box : boxes) {
        box->setKeyboardTracking(false);
        keepEditOnFocusOut(box);
    }
}

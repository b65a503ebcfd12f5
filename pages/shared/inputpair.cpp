#include "shared/inputpair.h"

#include "commands.h"
#include "shared/conversions.h"
#include "shared/widgetsync.h"

#include <QDoubleSpinBox>
#include <QSlider>

int InputPair::indexFor(int base, int ch) const
{
    return ch == first + 1 ? base + PARAM_PAIR_STRIDE : base;
}

void InputPair::store(quint8& firstValue, quint8& secondValue, int ch, int v) const
{
    const auto byte = static_cast<quint8>(v);
    if (linked()) {
        firstValue = byte;
        secondValue = byte;
    } else if (ch == first) {
        firstValue = byte;
    } else if (ch == first + 1) {
        secondValue = byte;
    }
}

int volumeFromSlider(QSlider* slider, QDoubleSpinBox* box)
{
    const int code = slider->value() & 0xFF;
    setValueIfChanged(box, double(GainHalfDb::toDb(code)));
    return code;
}

int volumeFromBox(QSlider* slider, QDoubleSpinBox* box)
{
    const int code = GainHalfDb::fromDb(box->value()) & 0xFF;
    setValueIfChanged(slider, code);
    setValueIfChanged(box, double(GainHalfDb::toDb(slider->value())));
    return code;
}

void showVolume(QSlider* slider, QDoubleSpinBox* box, int code)
{
    setValueIfChanged(slider, code);
    setValueIfChanged(box, double(GainHalfDb::toDb(code)));
}

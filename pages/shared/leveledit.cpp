#include "shared/leveledit.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>

void addLevelRows(ParamBinding& binding, QWidget* root, const char* owner,
                  std::initializer_list<LevelRow> rows)
{
    for (const LevelRow& r : rows) {
        const int row =
            binding.add(root, owner, *r.conversion, {{r.slider, Role::Slider}, {r.box, Role::Twin}});
        if (auto* box = qobject_cast<QDoubleSpinBox*>(binding.control(row, 1))) {
            box->setKeyboardTracking(false);
            keepEditOnFocusOut(box);
        }
    }
}

uint8_t clickPhasePair(QAbstractButton* clicked, QAbstractButton* other, bool clickedIs180)
{
    const bool checked = clicked->isChecked();
    other->setChecked(!checked);
    return checked == clickedIs180 ? 1 : 0;
}

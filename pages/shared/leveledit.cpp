/*
 * Registers slider and value-box pairs as rows of a ParamBinding and moves a row's largest code
 * onto both controls. The slider takes the raw code, while the box's maximum goes through the
 * row's conversion, so both stop at the same code.
 */
#include "shared/leveledit.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>

void addLevelRows(ParamBinding& binding, QWidget* root, const char* owner,
                  std::initializer_list<LevelRow> rows)
{
    for (const LevelRow& r : rows) {
        const int row =
            binding.add(root, owner, *r.conversion, {{r.slider, Role::Slider}, {r.box, Role::Twin}});
        // Control 1 is the box. Only a double spin box gets the Enter-or-leave behaviour; any
        // other kind of control 1 is left as it is.
        if (auto* box = qobject_cast<QDoubleSpinBox*>(binding.control(row, 1))) {
            box->setKeyboardTracking(false);
            keepEditOnFocusOut(box);
        }
    }
}

void addMixLevelRows(ParamBinding& binding, QWidget* root, const char* owner)
{
    addLevelRows(binding, root, owner,
                 {{"sldr_output", "spinBox_output"},
                  {"sldr_direct", "spinBox_direct"},
                  {"sldr_effect", "spinBox_effect"},
                  {"sldr_effrev", "spinBox_effrev"},
                  {"sldr_music", "spinBox_music"}});
}

void showLevelMaximum(ParamBinding& binding, int row, int maxCode)
{
    const EditGate::Showing showing(binding.gate);
    setLevelMaximum(binding, row, maxCode);
}

void setLevelMaximum(const ParamBinding& binding, int row, int maxCode)
{
    if (auto* slider = qobject_cast<QAbstractSlider*>(binding.control(row, 0)))
        slider->setMaximum(maxCode);
    if (auto* box = qobject_cast<QDoubleSpinBox*>(binding.control(row, 1)))
        box->setMaximum(binding.conversion(row).toDisplay(maxCode));
}

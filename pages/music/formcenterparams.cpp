#include "formcenterparams.h"

FormCenterParams::FormCenterParams(QWidget* parent) : CDevicePage(parent) {}

void FormCenterParams::changedance() {}

#include "formsubparams.h"

FormSubParams::FormSubParams(QWidget* parent) : CDevicePage(parent) {}

void FormSubParams::changedance() {}

#include "formsurroundparams.h"

FormSurroundParams::FormSurroundParams(QWidget* parent) : CDevicePage(parent) {}

void FormSurroundParams::changedance() {}

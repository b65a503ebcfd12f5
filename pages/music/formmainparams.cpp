#include "formmainparams.h"

FormMainParams::FormMainParams(QWidget* parent) : CDevicePage(parent) {}

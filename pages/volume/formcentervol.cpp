#include "formcentervol.h"

FormCenterVol::FormCenterVol(QWidget* parent) : CDevicePage(parent) {}

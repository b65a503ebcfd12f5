#include "formsubvol.h"

FormSubVol::FormSubVol(QWidget* parent) : CDevicePage(parent) {}

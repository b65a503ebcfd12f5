#include "formsurroundvol.h"

FormSurroundVol::FormSurroundVol(QWidget* parent) : CDevicePage(parent) {}

#include "formmikevol.h"

FormMikeVol::FormMikeVol(QWidget* parent) : CDevicePage(parent) {}

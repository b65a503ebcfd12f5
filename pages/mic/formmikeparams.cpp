#include "formmikeparams.h"

FormMikeParams::FormMikeParams(QWidget* parent) : CDevicePage(parent) {}

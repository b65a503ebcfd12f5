#include "formmikeeffect.h"

FormMikeEffect::FormMikeEffect(QWidget* parent) : CDevicePage(parent) {}

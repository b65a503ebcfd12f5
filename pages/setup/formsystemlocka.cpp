#include "formsystemlocka.h"

FormSystemLockA::FormSystemLockA(QWidget* parent) : CDevicePage(parent) {}

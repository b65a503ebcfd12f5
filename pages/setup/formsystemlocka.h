#pragma once
// The parameter lock page (kept hidden by the page container).

#include "devicepage.h"

class FormSystemLockA : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSystemLockA(QWidget* parent = nullptr);
};

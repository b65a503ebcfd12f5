#pragma once
// The center volume panel (kept hidden by the page container).

#include "devicepage.h"

class FormCenterVol : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormCenterVol(QWidget* parent = nullptr);
};

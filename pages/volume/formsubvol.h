#pragma once
// The subwoofer volume panel (kept hidden by the page container).

#include "devicepage.h"

class FormSubVol : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSubVol(QWidget* parent = nullptr);
};

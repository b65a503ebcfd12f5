#pragma once
// The surround volume panel (kept hidden by the page container).

#include "devicepage.h"

class FormSurroundVol : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSurroundVol(QWidget* parent = nullptr);
};

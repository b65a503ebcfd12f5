#pragma once
// The music input page, shown for music left and right.

#include "devicepage.h"

class FormMainParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMainParams(QWidget* parent = nullptr);
};

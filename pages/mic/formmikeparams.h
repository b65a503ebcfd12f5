#pragma once
// The microphone parameter page, shown for microphone A and B.

#include "devicepage.h"

class FormMikeParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMikeParams(QWidget* parent = nullptr);
};

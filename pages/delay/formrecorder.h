#pragma once
// The recorder mix page.

#include "devicepage.h"

class FormRecorder : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormRecorder(QWidget* parent = nullptr);
};

#pragma once
// The echo and reverb page, shown for the echo and the reverb page ids.

#include "devicepage.h"

class FormMikeEffect : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMikeEffect(QWidget* parent = nullptr);
};

#pragma once
// The microphone volume panel (kept hidden by the page container).

#include "devicepage.h"

class FormMikeVol : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMikeVol(QWidget* parent = nullptr);
};

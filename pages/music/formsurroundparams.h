#pragma once
// The surround output page, shown for surround left and right.

#include "devicepage.h"

class FormSurroundParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSurroundParams(QWidget* parent = nullptr);

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
};

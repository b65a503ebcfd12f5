#pragma once
// The subwoofer output page.

#include "devicepage.h"

class FormSubParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSubParams(QWidget* parent = nullptr);

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
};

#pragma once
// The center output page.

#include "devicepage.h"

class FormCenterParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormCenterParams(QWidget* parent = nullptr);

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
};

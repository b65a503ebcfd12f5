#pragma once
// The main output page, shown for main left and right.

#include "devicepage.h"

class FormCinemaVol : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormCinemaVol(QWidget* parent = nullptr);

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
};

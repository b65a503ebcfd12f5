#pragma once
// The surround volume panel (kept hidden by the page container).

#include "volumepanel.h"

class FormSurroundVol : public CVolumePanel
{
    Q_OBJECT
public:
    explicit FormSurroundVol(QWidget* parent = nullptr);
};

#pragma once
// The center volume panel (kept hidden by the page container, and by itself).

#include "volumepanel.h"

class FormCenterVol : public CVolumePanel
{
    Q_OBJECT
public:
    explicit FormCenterVol(QWidget* parent = nullptr);
};

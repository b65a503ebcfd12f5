#pragma once
// The microphone volume panel: microphone input and effect volume with their mutes
// (kept hidden by the page container).

#include "volumepanel.h"

class FormMikeVol : public CVolumePanel
{
    Q_OBJECT
public:
    explicit FormMikeVol(QWidget* parent = nullptr);
};

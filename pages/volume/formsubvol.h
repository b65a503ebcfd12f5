#pragma once
// The subwoofer volume panel: the subwoofer volume and the microphone and music feeds of
// the subwoofer, each with its mute (kept hidden by the page container).

#include "volumepanel.h"

class FormSubVol : public CVolumePanel
{
    Q_OBJECT
public:
    explicit FormSubVol(QWidget* parent = nullptr);
};

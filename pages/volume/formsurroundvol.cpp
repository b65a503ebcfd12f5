#include "formsurroundvol.h"

// The surround volume does not follow the announced maxima.
FormSurroundVol::FormSurroundVol(QWidget* parent)
    : CVolumePanel(parent, "FormSurroundVol",
                   {
                       {"groupBox_2", "label", "slider_gain", "spinbox_gain", "btn_mute", GainBox::Ok, 30, 19,
                        20, -1, "环绕音量", "环绕声音量", "Surround Vol"},
                   },
                   {{0, false}, {0, true}}, &IDEVICE::sendSurroundParam)
{
}

#include "formcentervol.h"

// One click of the mute button reaches two slots, so it counts twice.
FormCenterVol::FormCenterVol(QWidget* parent)
    : CVolumePanel(parent, "FormCenterVol",
                   {
                       {"groupBox_3", "label_2", "slider_gain", "spinbox_gain", "btn_mute", GainBox::Ok, 10,
                        9, 10, VOLUME_GROUP_CENTER, "中置输出音量", "中置音量", "Center Vol"},
                   },
                   {{0, false}, {0, true}}, &IDEVICE::sendCenterParam, 2)
{
    hide();
}

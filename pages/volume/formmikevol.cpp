/*
 * Configures the microphone panel as CVolumePanel data: two groups, a send order and the device's
 * microphone sender.
 */
#include "formmikevol.h"

// The input group sends volume on index 1 and mute on index 0, the effect group volume on 3 and
// mute on 2; in each pass a group's mute goes out before its volume.
FormMikeVol::FormMikeVol(QWidget* parent)
    : CVolumePanel(parent, "FormMikeVol",
                   {
                       {"groupBox_2", "label1", "slider_input", "spinBox_input", "mute_input", GainBox::Mic,
                        10, 1, 0, VOLUME_GROUP_MIC, "Mike Input Vol", "话筒输入音量", "MIC Input Vol"},
                       {"groupBox", "label2", "slider_effect", "spinBox_effect", "mute_effect", GainBox::Ok,
                        10, 3, 2, VOLUME_GROUP_EFFECT, "Mike Effect Vol", "话筒效果音量", "MIC effect Vol"},
                   },
                   {{0, true}, {0, false}, {1, true}, {1, false}}, &IDEVICE::sendMicParam)
{
}

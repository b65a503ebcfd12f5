/*
 * Configures the subwoofer panel as CVolumePanel data: three groups sent through the device's
 * subwoofer sender.
 */
#include "formsubvol.h"

// Only the subwoofer group (volume index 8, mute 9) has a limit group; the microphone feed (0, 1)
// and music feed (2, 3) use -1, so volume-limit notifications never clamp them, and each feed
// sends its volume before its mute.
FormSubVol::FormSubVol(QWidget* parent)
    : CVolumePanel(parent, "FormSubVol",
                   {
                       {"groupBox_2", "label3", "slider_gain", "spinbox_gain", "btn_mute", GainBox::Sub, 30,
                        8, 9, VOLUME_GROUP_SUB, "超低音音量", "超低音音量", "Subwoofer Vol"},
                       {"groupBox_3", "label1", "slider_mike_gain", "spinbox_mike_gain", "btn_mike_mute",
                        GainBox::Ok, 0, 0, 1, -1, "麦克风音量", "麦克风音量", "Mike Vol"},
                       {"groupBox_4", "label2", "slider_music_gain", "spinbox_music_gain", "btn_music_mute",
                        GainBox::Ok, 0, 2, 3, -1, "音乐音量", "音乐音量", "Music Vol"},
                   },
                   // The subwoofer mute goes before its volume.
                   {{0, true}, {0, false}, {1, false}, {1, true}, {2, false}, {2, true}},
                   &IDEVICE::sendSubParam)
{
}

#pragma once
// Parameter indexes of the group writes (IDEVICE::sendMicParam, sendMusicParam,
// sendEffectParam and their siblings) shared by several pages.

// Microphone group (CMD_SET_MIC_PARAM).
constexpr int MIC_PARAM_FBX_LEVEL = 5;      // feedback-suppression level 0..5
constexpr int MIC_PARAM_MASTER_VOLUME = 32; // microphone master volume, gain byte
// Music group (CMD_SET_MUSIC_PARAM).
constexpr int MUSIC_PARAM_MASTER_VOLUME = 0; // music master volume, gain byte
constexpr int MUSIC_PARAM_BASS_SWITCH = 38;  // dynamic bass boost: 0 on, 1 off
// Effect group (CMD_SET_EFFECT_PARAM).
constexpr int EFFECT_PARAM_VOLUME = 0; // effect master volume, gain byte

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
// Effect group, the echo and reverb details of the auxiliary dialog.
constexpr int EFFECT_PARAM_ECHO_VOLUME = 16;         // gain byte
constexpr int EFFECT_PARAM_ECHO_PHASE = 17;          // 0: 0 degrees, 1: 180 degrees
constexpr int EFFECT_PARAM_ECHO_DELAY = 18;          // ms = code x 5 + 100
constexpr int EFFECT_PARAM_ECHO_DEPTH = 19;          // percent
constexpr int EFFECT_PARAM_ECHO_THICKNESS_ON = 20;   // 0 or 1
constexpr int EFFECT_PARAM_ECHO2_DELAY = 22;         // ms = code x 5 + 100
constexpr int EFFECT_PARAM_ECHO2_DEPTH = 23;         // percent
constexpr int EFFECT_PARAM_ECHO1_HIGH_EXCITE = 24;
constexpr int EFFECT_PARAM_ECHO2_HIGH_EXCITE = 25;
constexpr int EFFECT_PARAM_ECHO1_LOW_EXCITE = 26;
constexpr int EFFECT_PARAM_ECHO2_LOW_EXCITE = 27;
constexpr int EFFECT_PARAM_ECHO_LOW_CUT = 28;        // frequency code and slope code
constexpr int EFFECT_PARAM_ECHO_HIGH_CUT = 29;       // frequency code and slope code
constexpr int EFFECT_PARAM_ECHO_PREDELAY = 30;       // ms
constexpr int EFFECT_PARAM_ECHO2_PREDELAY = 31;      // ms
constexpr int EFFECT_PARAM_ECHO1_TAPS = 32;          // 32..44: the first echo's 13 taps
constexpr int EFFECT_PARAM_REVERB_VOLUME = 48;       // gain byte
constexpr int EFFECT_PARAM_REVERB_PHASE = 49;        // 0 or 1
constexpr int EFFECT_PARAM_REVERB_PREDELAY = 50;     // ms = code x 10
constexpr int EFFECT_PARAM_REVERB_TIME = 51;         // s = code / 10 + 0.5
constexpr int EFFECT_PARAM_REVERB_LOW_CUT = 53;      // frequency code and slope code
constexpr int EFFECT_PARAM_REVERB_HIGH_CUT = 54;     // frequency code and slope code
constexpr int EFFECT_PARAM_REVERB_HIGH_EXCITE = 55;  // percent
constexpr int EFFECT_PARAM_REVERB_TONE_GAIN = 56;    // dB = code x 0.5 - 12
constexpr int EFFECT_PARAM_REVERB_THRESHOLD = 57;
constexpr int EFFECT_PARAM_REVERB_PRE_LOW_PASS = 58; // kHz = code + 8
constexpr int EFFECT_PARAM_REVERB_TONE_FREQ = 59;
constexpr int EFFECT_PARAM_REVERB_DIFFUSION = 60;    // percent
constexpr int EFFECT_PARAM_REVERB_SIZE = 61;         // 0 small, 1 medium, 2 large
constexpr int EFFECT_PARAM_REVERB_PRE_HIGH_PASS = 62; // Hz = code x 50
constexpr int EFFECT_PARAM_REVERB_REFLECTION = 63;   // 16-bit percent
constexpr int EFFECT_PARAM_ECHO2_TAPS = 64;          // 64..76: the second echo's 13 taps
// Auxiliary options (CMD_SET_AUX_OPTION).
constexpr int AUX_OPTION_REVERB_GATE = 7;

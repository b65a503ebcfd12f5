#pragma once
// Parameter indexes of the group writes (IDEVICE::sendMicParam, sendMusicParam,
// sendEffectParam and their siblings) shared by several pages.

// Microphone group (CMD_SET_MIC_PARAM).
constexpr int MIC_PARAM_FBX_LEVEL = 5;      // feedback-suppression level 0..5
constexpr int MIC_PARAM_MASTER_VOLUME = 32; // microphone master volume, gain byte
// Per-microphone indexes are microphone A's; microphone B's are PARAM_PAIR_STRIDE (16) higher.
constexpr int MIC_PARAM_VOLUME = 0;  // microphone volume, gain byte
constexpr int MIC_PARAM_OPTION = 6;  // microphone option 0 off, 1 popular, 2 professional (both)
constexpr int MIC_PARAM_ENHANCE = 7; // enhance 0..100 = -50 % .. +50 % (both)
constexpr int MIC_PARAM_FBX = 11;    // feedback suppression 0 off, 1..5
constexpr int MIC_PARAM_SELECT_1 = 33;
constexpr int MIC_PARAM_SELECT_24 = 34;
constexpr int MIC_PARAM_SELECT_35 = 35;
// First byte of the raw dynamics-curve frame of CMD_SET_MIC_PARAM.
constexpr int MIC_PARAM_DYN_CURVE = 0x70;
// Input indexes of the microphone and music groups (second side + PARAM_PAIR_STRIDE).
constexpr int IN_PARAM_NOISE_GATE = 8; // NoiseGateList index
constexpr int IN_PARAM_OPTIMIZE = 9;   // equaliser optimisation 0 off, 1 on
// Music group (CMD_SET_MUSIC_PARAM).
constexpr int MUSIC_PARAM_MASTER_VOLUME = 0; // music master volume, gain byte
constexpr int MUSIC_PARAM_VOLUME = 1;        // music left volume (right: 17), gain byte
constexpr int MUSIC_PARAM_PITCH = 32;        // key shift, one value for both sides
constexpr int MUSIC_PARAM_ANALOG_CORRECTION = 33;
constexpr int MUSIC_PARAM_DIGITAL_CORRECTION = 34;
constexpr int MUSIC_PARAM_BASS_SWITCH = 38; // dynamic bass boost: 0 on, 1 off
// Effect group (CMD_SET_EFFECT_PARAM).
constexpr int EFFECT_PARAM_VOLUME = 0;             // effect master volume, gain byte
constexpr int EFFECT_PARAM_DIRECT_GAIN = 1;        // direct-sound volume, percent
constexpr int EFFECT_PARAM_DIRECT_PHASE = 7;       // 0 = 0°, 1 = 180°
constexpr int EFFECT_PARAM_ECHO_VOLUME = 16;       // gain byte
constexpr int EFFECT_PARAM_ECHO_PHASE = 17;        // 0 = 0°, 1 = 180°
constexpr int EFFECT_PARAM_ECHO_DELAY = 18;        // EchoDelayMs byte
constexpr int EFFECT_PARAM_ECHO_DEPTH = 19;        // percent
constexpr int EFFECT_PARAM_ECHO_THICKNESS_ON = 20; // echo-reverb thickness switch
constexpr int EFFECT_PARAM_ECHO2_DELAY = 22;       // EchoDelayMs byte
constexpr int EFFECT_PARAM_ECHO2_DEPTH = 23;       // percent
constexpr int EFFECT_PARAM_ECHO_PREDELAY = 30;     // ms
constexpr int EFFECT_PARAM_ECHO2_PREDELAY = 31;    // ms
constexpr int EFFECT_PARAM_REVERB_VOLUME = 48;     // gain byte
constexpr int EFFECT_PARAM_REVERB_PHASE = 49;      // 0 = 0°, 1 = 180°
constexpr int EFFECT_PARAM_REVERB_PREDELAY = 50;   // ReverbPredelayMs byte
constexpr int EFFECT_PARAM_REVERB_TIME = 51;       // ReverbTimeSec byte
// The echo mode (21) and the reverb type (52) go with their own senders and are answered
// with the device's echo or reverb record: EFFECT_PARAM_ECHO_TYPE and
// EFFECT_PARAM_REVERB_TYPE in link/commands.h.
// The auxiliary dialog's further echo and reverb details.
constexpr int EFFECT_PARAM_ECHO1_HIGH_EXCITE = 24;
constexpr int EFFECT_PARAM_ECHO2_HIGH_EXCITE = 25;
constexpr int EFFECT_PARAM_ECHO1_LOW_EXCITE = 26;
constexpr int EFFECT_PARAM_ECHO2_LOW_EXCITE = 27;
constexpr int EFFECT_PARAM_ECHO_LOW_CUT = 28;       // frequency code and slope code
constexpr int EFFECT_PARAM_ECHO_HIGH_CUT = 29;      // frequency code and slope code
constexpr int EFFECT_PARAM_ECHO1_TAPS = 32;         // 32..44: the first echo's 13 taps
constexpr int EFFECT_PARAM_REVERB_LOW_CUT = 53;     // frequency code and slope code
constexpr int EFFECT_PARAM_REVERB_HIGH_CUT = 54;    // frequency code and slope code
constexpr int EFFECT_PARAM_REVERB_HIGH_EXCITE = 55; // percent
constexpr int EFFECT_PARAM_REVERB_TONE_GAIN = 56;   // dB = code x 0.5 - 12
constexpr int EFFECT_PARAM_REVERB_THRESHOLD = 57;
constexpr int EFFECT_PARAM_REVERB_PRE_LOW_PASS = 58; // kHz = code + 8
constexpr int EFFECT_PARAM_REVERB_TONE_FREQ = 59;
constexpr int EFFECT_PARAM_REVERB_DIFFUSION = 60;     // percent
constexpr int EFFECT_PARAM_REVERB_SIZE = 61;          // 0 small, 1 medium, 2 large
constexpr int EFFECT_PARAM_REVERB_PRE_HIGH_PASS = 62; // Hz = code x 50
constexpr int EFFECT_PARAM_REVERB_REFLECTION = 63;    // 16-bit percent
constexpr int EFFECT_PARAM_ECHO2_TAPS = 64;           // 64..76: the second echo's 13 taps
// Auxiliary options (CMD_SET_AUX_OPTION).
constexpr int AUX_OPTION_REVERB_GATE = 7;

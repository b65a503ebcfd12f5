#pragma once
// Value conversions shared by the parameter pages. Displayed values are computed in
// single precision, as the device's own panel does, so a box shows exactly the text the
// device's users know; conversions back truncate toward zero.

#include "channels.h"

#include <QString>

#include <algorithm>
#include <cmath>

// Level and gain bytes: dB = byte x 0.5 - 30.5. Byte 0 (-30.5 dB) is "静音" where a spin
// box has that special text, 61 is 0.0 dB, 73 is +6.0 dB.
struct GainHalfDb {
    static constexpr int ZERO_DB = 61;

    static float toDb(int byte) { return float(byte) * 0.5f - 30.5f; }
    // (dB + 30.5) rounded to single precision, doubled, truncated toward zero.
    static int fromDb(double db)
    {
        const float shifted = float(db) + 30.5f;
        return int(shifted * 2.0f);
    }
    // "静音" for byte 0, else the dB value with one decimal followed by "dB".
    static QString text(int byte)
    {
        if (byte == 0)
            return QStringLiteral("静音");
        return QString::number(double(toDb(byte)), 'f', 1) + QStringLiteral("dB");
    }
};

// The subwoofer's sing and dance volumes in half decibels: dB = byte x 0.5 - 20.5; back:
// (dB + 20.5) rounded to single precision, doubled, truncated toward zero.
struct SubVolumeHalfDb {
    static float toDb(int byte) { return float(byte) * 0.5f - 20.5f; }
    static int fromDb(double db)
    {
        const float shifted = float(db) + 20.5f;
        return int(shifted * 2.0f);
    }
};

// Output delay codes in tenths of a millisecond: ms = code / 10, shown with one decimal;
// back: code = ms x 10, truncated.
struct DelayTenthMs {
    static float toMs(int code) { return float(code) / 10.0f; }
    static int fromMs(double ms) { return int(float(ms) * 10.0f); }
    static QString text(int code) { return QString::number(double(toMs(code)), 'f', 1); }
};

// Echo time bytes: ms = byte x 5 + 100 (0..100 is 100..600 ms); back: (ms - 100) / 5,
// integer division (203 ms gives 20).
struct EchoDelayMs {
    static int toMs(int byte) { return byte * 5 + 100; }
    static int fromMs(int ms) { return (ms - 100) / 5; }
};

// Reverb pre-delay bytes: ms = byte x 10; back: ms / 10, integer division (123 ms gives 12).
struct ReverbPredelayMs {
    static int toMs(int byte) { return byte * 10; }
    static int fromMs(int ms) { return ms / 10; }
};

// Reverb time bytes 0..55: seconds = byte / 10 + 0.5 (0.5..6.0 s), in single precision;
// back from seconds held in tenths: byte = seconds x 10 - 5, every tenth giving its own
// byte (4.2 s gives 37).
struct ReverbTimeSec {
    static float toSec(int byte) { return float(byte + 5) / 10.0f; }
    static int fromSec(double seconds) { return int(std::lround(seconds * 10.0)) - 5; }
};

// Reverb tone gain codes: dB = code x 0.5 - 12 in single precision; back: (dB + 12) rounded
// to single precision, doubled, truncated toward zero.
struct ReverbToneGainDb {
    static float toDb(int code) { return float(code) * 0.5f - 12.0f; }
    static int fromDb(double db) { return int((float(db) + 12.0f) * 2.0f); }
};

// Reverb pre-filter low pass codes 0..9: kHz = code + 8; code 9 (17) is the filter's off
// position, shown as a number without the unit.
struct ReverbPreLowPassKhz {
    static constexpr int OFF_CODE = 9;
    static int toKhz(int code) { return code + 8; }
    static int fromKhz(int khz) { return khz - 8; }
};

// Reverb pre-filter high pass codes: Hz = code x 50; back: Hz / 50, integer division.
struct ReverbPreHighPassHz {
    static int toHz(int code) { return code * 50; }
    static int fromHz(int hz) { return hz / 50; }
};

// The music input's analogue level correction in 3 dB steps: dB = code x 3; back: dB / 3 in
// single precision, truncated toward zero.
struct AnalogCorrectionDb {
    static int toDb(int code) { return code * 3; }
    static int fromDb(double db) { return int(float(db) / 3.0f); }
};

// Compressor threshold codes. The microphones (CH_MIC_A, CH_MIC_B): dB = code x 0.5 - 40,
// codes 0..80 (-40.0..0.0 dB); every other channel: dB = code x 0.5 - 20, codes 0..69
// (-20.0..+14.5 dB). The same codes live in the model, the program image and the device.
struct CompThreshold {
    enum Scale { Mic, Other };
    static constexpr int MIC_CODE_MAX = 80;
    static constexpr int OTHER_CODE_MAX = 69;

    static Scale scaleOf(int ch) { return (ch == CH_MIC_A || ch == CH_MIC_B) ? Mic : Other; }
    static float offsetDb(Scale s) { return s == Mic ? 40.0f : 20.0f; }
    static int codeMax(Scale s) { return s == Mic ? MIC_CODE_MAX : OTHER_CODE_MAX; }
    // The dB range of the codes: -40..0 and -20..+14.5.
    static float minDb(Scale s) { return toDb(s, 0); }
    static float maxDb(Scale s) { return toDb(s, codeMax(s)); }
    // The transfer curves let a threshold be dragged from the bottom of a scale up to
    // +16 dB, the top of the pages' threshold sliders (code 72 of the other channels' scale).
    static constexpr int CURVE_CODE_MAX = 72;
    static float curveMaxDb() { return toDb(Other, CURVE_CODE_MAX); }

    static float toDb(Scale s, int code) { return float(code) * 0.5f - offsetDb(s); }
    // A typed value: (dB + offset) in single precision, doubled, truncated toward zero
    // (-10.3 dB on another channel gives 19, the code of -10.5 dB).
    static int fromDb(Scale s, double db)
    {
        const float shifted = float(db) + offsetDb(s);
        return int(shifted * 2.0f);
    }
    // A threshold dragged on the transfer curve, held in the channel's range: whole
    // decibels above the bottom, truncated before doubling, so the code is always even
    // (-10.3 dB on another channel gives 18, the code of -11.0 dB).
    static int fromCurveDb(Scale s, float db)
    {
        const float held = std::clamp(db, minDb(s), maxDb(s));
        return 2 * int(std::trunc(held + offsetDb(s)));
    }

    static float toDb(int ch, int code) { return toDb(scaleOf(ch), code); }
    static int fromDb(int ch, double db) { return fromDb(scaleOf(ch), db); }
};

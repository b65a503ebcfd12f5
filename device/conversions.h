#pragma once
// Value conversions shared by the parameter pages. Displayed values are computed in
// single precision, as the device's own panel does, so a box shows exactly the text the
// device's users know; conversions back truncate toward zero.

#include <QString>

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

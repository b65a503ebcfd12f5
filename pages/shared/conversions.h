#pragma once
// Value conversions shared by the parameter pages. Displayed values are computed in
// single precision, as the device's own panel does, so a box shows exactly the text the
// device's users know; conversions back truncate toward zero.

#include <QString>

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

#pragma once
// The compressor/limiter of a channel: where the program image keeps it and the texts of
// its ratio and switch/knee codes. The model, the program image and the device hold the
// same codes (the threshold conversion is CompThreshold in conversions.h).

#include "programimage.h"

#include <QString>
#include <QStringList>

#include <array>

// Ten channels have a compressor; entry k of ProgramImage::compressors (7 bytes) belongs
// to channel COMP_ENTRY_CHANNEL[k]: microphones A and B, music L and R, main L and R,
// subwoofer, center, surround L and R.
constexpr int COMP_ENTRY_COUNT = 10;
constexpr int COMP_ENTRY_CHANNEL[COMP_ENTRY_COUNT] = {CH_MIC_A,      CH_MIC_B,     CH_MUSIC_L, CH_MUSIC_R,
                                                      CH_MAIN_L,     CH_MAIN_R,    CH_SUB,     CH_CENTER,
                                                      CH_SURROUND_L, CH_SURROUND_R};

// The bytes of an entry.
constexpr int COMP_ENTRY_KNEE = 0;      // switch/knee index (0 = off)
constexpr int COMP_ENTRY_THRESHOLD = 1; // threshold code
constexpr int COMP_ENTRY_RATIO = 2;     // ratio index
constexpr int COMP_ENTRY_ATTACK = 3;    // attack code, 16-bit little-endian
constexpr int COMP_ENTRY_RELEASE = 5;   // release code, 16-bit little-endian

// The entry of a channel, -1 for a channel without a compressor (the effects) or a number
// that is no channel.
constexpr int compressorEntry(int ch)
{
    for (int k = 0; k < COMP_ENTRY_COUNT; ++k)
        if (COMP_ENTRY_CHANNEL[k] == ch)
            return k;
    return -1;
}
constexpr bool hasCompressor(int ch)
{
    return compressorEntry(ch) >= 0;
}
// The image offset of byte `byte` of entry k.
constexpr int compressorEntryByte(int k, int byte)
{
    return ProgramImage::compressors + ProgramImage::compressorEntrySize * k + byte;
}
// The image offset of byte `byte` of ch's entry; -1 for a channel without a compressor.
constexpr int compressorByte(int ch, int byte)
{
    return hasCompressor(ch) ? compressorEntryByte(compressorEntry(ch), byte) : -1;
}

// The multi-point transfer curves of the compressors, from ProgramImage::delayCompress: the
// control points (COMP_CURVE_POINT_BYTES bytes an entry) of the microphones' entries, the
// curves (COMP_CURVE_POINTS levels an entry, from entry 0), the control points of the other
// entries, then the byte that says whether the multi-point curves are in use.
constexpr int COMP_CURVE_POINTS = 33;
constexpr int COMP_CURVE_POINT_BYTES = 6;
constexpr int COMP_CURVES = ProgramImage::delayCompress + 2 * COMP_CURVE_POINT_BYTES;
// The image offset of level i of entry k's curve.
constexpr int compressorCurveByte(int k, int i)
{
    return COMP_CURVES + COMP_CURVE_POINTS * k + i;
}
// The image offset of the control points of entry k (0..COMP_ENTRY_COUNT - 1).
constexpr int compressorPointsOffset(int k)
{
    return k < 2 ? ProgramImage::delayCompress + COMP_CURVE_POINT_BYTES * k
                 : compressorCurveByte(COMP_ENTRY_COUNT, 0) + COMP_CURVE_POINT_BYTES * (k - 2);
}
constexpr int COMP_MULTI_SEGMENT = compressorPointsOffset(COMP_ENTRY_COUNT);

// Items of the ratio controls by ratio index 0..8: "1:1", "2:1", "4:1" .. "16:1".
const QStringList& compRatioItems();
// Items of the switch/knee controls by index 0..6: "关", "硬拐点", "软拐点1" .. "软拐点5".
const QStringList& compKneeItems();

// The ratio texts of the compressor sections of the music, subwoofer and surround pages,
// by their own ratio index 0..6: "2:1", "4:1" .. "128:1".
extern const std::array<QString, 7> CompressorRatioList;

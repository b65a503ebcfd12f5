#pragma once
// Channel numbers of the processor and the per-channel constants of the equalisers.

#include <cstdint>

constexpr int CH_MIC_A = 0;
constexpr int CH_MIC_B = 1;
constexpr int CH_MUSIC_L = 2;
constexpr int CH_MUSIC_R = 3;
constexpr int CH_SUB = 4;
constexpr int CH_CENTER = 5;
constexpr int CH_EFFECT = 6;
constexpr int CH_MAIN_L = 7;
constexpr int CH_MAIN_R = 8;
constexpr int CH_SURROUND_L = 9;
constexpr int CH_SURROUND_R = 10;
constexpr int CH_EFFECT2 = 11;
constexpr int CHANNEL_COUNT = 12;

constexpr bool isValidChannel(int ch)
{
    return ch >= 0 && ch < CHANNEL_COUNT;
}
// The six output channels that have a dance variant besides the sing variant.
constexpr bool hasDanceBank(int ch)
{
    return ch == CH_SUB || ch == CH_CENTER || ch == CH_MAIN_L || ch == CH_MAIN_R || ch == CH_SURROUND_L ||
           ch == CH_SURROUND_R;
}

constexpr int EQ_BAND_SLOTS = 30; // band entries per channel record
constexpr int EQ_BANDS_MAX = 15;  // no channel uses more bands
constexpr bool isValidBand(int band)
{
    return band >= 0 && band < EQ_BAND_SLOTS;
}

// Band types of a parametric band.
constexpr uint8_t EQ_TYPE_PEAK = 0;
constexpr uint8_t EQ_TYPE_LOW_SHELF = 1;
constexpr uint8_t EQ_TYPE_HIGH_SHELF = 2;
constexpr uint8_t EQ_TYPE_3 = 3; // the fourth type; pinned to the top of the range
constexpr uint8_t EQ_TYPE_MAX = 3;
constexpr uint8_t EQ_BYPASS_BIT = 0x10; // bypass bit of a packed band's type byte

// Value limits of the model's codes.
constexpr int FREQ_INDEX_MAX = 394;    // last index of the frequency table (20200 Hz)
constexpr int FREQ_INDEX_1KHZ = 238;   // 1000 Hz
constexpr int BAND_Q_MAX = 39;         // last Q/bandwidth index
constexpr int GAIN_CODE_ZERO_DB = 150; // gain codes are 0.1 dB steps, 150 = 0 dB
constexpr int GAIN_CODE_MAX = 270;     // +12 dB
constexpr int XOVER_SLOPE_MAX = 14;    // the model's filter slope codes 0..14
constexpr int PROGRAM_SLOPE_MAX = 15;  // the device's filter slope codes 0..15

// Bands that each channel uses, its default Q index and its default band frequencies
// in hertz (bands 0..14).
extern const int g_bandsPerChannel[CHANNEL_COUNT];
extern const int g_defaultBandQ[CHANNEL_COUNT];
extern const double g_defaultBandFreqs[CHANNEL_COUNT][EQ_BANDS_MAX];

// Band count of a channel; 0 for a number that is no channel.
int bandsOfChannel(int ch);
// The highest frequency index whose frequency is not above hz; 0 below 10 Hz.
int nearestFreqIndex(double hz);

// Filter slope code conversions. The model keeps XoverSlope codes 0..14, the device
// and the program image ProgramSlope codes 0..15; device code 6 is never produced.
constexpr uint8_t xoverToProgramSlope(uint8_t s)
{
    return static_cast<uint8_t>(s >= 6 ? s + 1 : s);
}
// The reverse; a device code above 15 reads as the last model code.
constexpr uint8_t programToXoverSlope(int v)
{
    if (v < 0)
        v = 0;
    int s = v >= 7 ? v - 1 : v;
    return static_cast<uint8_t>(s > XOVER_SLOPE_MAX ? XOVER_SLOPE_MAX : s);
}

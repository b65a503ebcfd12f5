#pragma once
// The device's fixed code tables: frequency, equaliser bandwidth/Q and compressor
// time codes, and the conversions between a code and its physical value. Constant
// data, safe to read from any thread.

#include <QtGlobal>

constexpr int FREQ_CODE_COUNT = 395;          // frequency codes 0..394
constexpr int FREQ_CODE_MAX = 394;            // last frequency code (20200 Hz)
constexpr int FREQ_CODE_FIRST_WHOLE_HZ = 119; // codes below are stored in tenths of a hertz
constexpr int BANDWIDTH_CODE_COUNT = 40;      // Q/bandwidth codes 0..39
constexpr int BANDWIDTH_CODE_MAX = 39;
constexpr int COMP_TIME_CODE_COUNT = 128; // attack and release codes 0..127
constexpr int COMP_TIME_CODE_MAX = 127;

// Frequency by code: tenths of a hertz for codes 0..118, whole hertz for 119..394.
extern const quint32 g_freqTable[FREQ_CODE_COUNT];
// Equaliser bandwidth in octaves by Q code (a high code is a wide band).
extern const double g_bandwidthTable[BANDWIDTH_CODE_COUNT];
// The same codes as quality factor Q, four decimals.
extern const double g_bandQTable[BANDWIDTH_CODE_COUNT];
// Compressor attack time in milliseconds by attack code.
extern const double g_attackTimesMs[COMP_TIME_CODE_COUNT];
// Compressor release time in seconds by release code.
extern const double g_releaseTimesS[COMP_TIME_CODE_COUNT];

// The frequency of a code in hertz. Codes above 394 read as 394; negative codes as 0.
double freqCodeToHz(int code);
// g_freqTable converted to hertz (FREQ_CODE_COUNT doubles).
const double* freqHzTable();

// First code whose value is at or above value; count when no entry reaches it.
int codeAtOrAbove(const double* table, int count, double value);
// Highest code whose value is at or below value; 0 when code 0 already lies above it.
int codeAtOrBelow(const double* table, int count, double value);
// The same over a table stored like g_freqTable; the comparison is made in hertz.
int codeAtOrAbove(const quint32* freqTable, int count, double hz);
int codeAtOrBelow(const quint32* freqTable, int count, double hz);

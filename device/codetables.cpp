#include "codetables.h"

#include <algorithm>
#include <cmath>

// Frequency by frequency code. Codes 0..118 are stored in tenths of a hertz, codes
// 119..394 in whole hertz; the frequencies rise strictly across the whole table.
const quint32 g_freqTable[FREQ_CODE_COUNT] = {
    100,   102,   104,   106,   108,   110,   113,   115,   117,   119,   122,   124,   126,   129,   131,
    134,   137,   139,   142,   145,   147,   150,   153,   156,   159,   162,   166,   169,   172,   175,
    179,   182,   186,   189,   193,   197,   201,   205,   209,   213,   217,   221,   225,   230,   234,
    239,   243,   248,   253,   258,   263,   268,   273,   278,   284,   289,   295,   301,   307,   313,
    319,   325,   331,   338,   344,   351,   358,   365,   372,   379,   386,   394,   401,   409,   417,
    425,   434,   442,   451,   459,   468,   477,   487,   496,   506,   516,   526,   536,   546,   557,
    568,   579,   590,   601,   613,   625,   637,   650,   662,   675,   688,   702,   715,   729,   743,
    758,   772,   787,   803,   818,   834,   850,   867,   884,   901,   940,   950,   970,   990,   101,
    103,   105,   107,   109,   111,   114,   116,   118,   120,   123,   125,   127,   130,   132,   135,
    138,   140,   143,   146,   149,   152,   154,   157,   161,   164,   167,   170,   173,   177,   180,
    184,   187,   191,   195,   198,   202,   206,   210,   214,   218,   223,   227,   231,   236,   241,
    245,   250,   255,   260,   265,   270,   275,   281,   286,   292,   297,   303,   309,   315,   321,
    327,   334,   340,   347,   354,   360,   367,   375,   382,   389,   397,   405,   412,   420,   429,
    437,   445,   454,   463,   472,   481,   490,   500,   510,   520,   530,   540,   551,   561,   572,
    583,   595,   606,   618,   630,   642,   655,   667,   680,   694,   707,   721,   735,   749,   764,
    779,   794,   809,   825,   841,   857,   874,   891,   908,   926,   944,   962,   981,   1000,  1020,
    1040,  1060,  1080,  1100,  1120,  1140,  1170,  1190,  1210,  1240,  1260,  1280,  1310,  1330,  1360,
    1390,  1410,  1440,  1470,  1500,  1530,  1560,  1590,  1620,  1650,  1680,  1710,  1750,  1780,  1820,
    1850,  1890,  1920,  1960,  2000,  2040,  2080,  2120,  2160,  2200,  2240,  2290,  2330,  2380,  2420,
    2470,  2520,  2570,  2620,  2670,  2720,  2770,  2830,  2880,  2940,  3000,  3050,  3110,  3170,  3240,
    3300,  3360,  3430,  3500,  3560,  3630,  3700,  3780,  3850,  3920,  4000,  4080,  4160,  4240,  4320,
    4400,  4490,  4580,  4670,  4760,  4850,  4940,  5040,  5140,  5240,  5340,  5440,  5500,  5660,  5770,
    5880,  5990,  6110,  6230,  6350,  6470,  6600,  6730,  6860,  6990,  7130,  7270,  7410,  7550,  7700,
    7850,  8000,  8160,  8310,  8480,  8640,  8810,  8980,  9150,  9330,  9510,  9700,  9890,  10100, 10300,
    10500, 10700, 10900, 11100, 11300, 11500, 11800, 12100, 12200, 12500, 12700, 12900, 13200, 13500, 13700,
    14000, 14300, 14500, 14800, 15100, 15400, 15700, 16000, 16300, 16600, 17000, 17300, 17600, 18000, 18300,
    18700, 19000, 19400, 19800, 20200,
};

// Equaliser bandwidth in octaves by Q code; a high code is a wide band.
const double g_bandwidthTable[BANDWIDTH_CODE_COUNT] = {
    0.011, 0.015, 0.022, 0.031, 0.037, 0.044, 0.052, 0.062, 0.074, 0.089, 0.106, 0.126, 0.152, 0.182,
    0.196, 0.211, 0.228, 0.246, 0.266, 0.288, 0.312, 0.339, 0.370, 0.404, 0.442, 0.486, 0.537, 0.596,
    0.666, 0.751, 0.857, 0.991, 1.168, 1.414, 1.577, 1.780, 2.040, 2.387, 2.870, 3.595,
};

// The same codes as quality factor: Q = sqrt(2^N) / (2^N - 1) for N octaves,
// rounded to four decimals.
const double g_bandQTable[BANDWIDTH_CODE_COUNT] = {
    131.1538, 96.1792, 65.5764, 46.5377, 38.9907, 32.7873, 27.7426, 23.2675, 19.4937, 16.2075,
    13.6073,  11.4463, 9.4870,  7.9216,  7.3550,  6.8313,  6.3210,  5.8575,  5.4160,  5.0010,
    4.6150,   4.2460,  3.8885,  3.5594,  3.2513,  2.9545,  2.6711,  2.4035,  2.1471,  1.8995,
    1.6589,   1.4276,  1.2021,  0.9806,  0.8708,  0.7613,  0.6515,  0.5406,  0.4285,  0.3136,
};

// Compressor attack time in milliseconds by attack code.
const double g_attackTimesMs[COMP_TIME_CODE_COUNT] = {
    0.1,  0.12, 0.13, 0.14, 0.16, 0.18, 0.19, 0.2,  0.22, 0.24, 0.25, 0.26, 0.28, 0.3,  0.31, 0.32,
    0.34, 0.36, 0.37, 0.38, 0.4,  0.42, 0.43, 0.44, 0.46, 0.48, 0.49, 0.5,  0.52, 0.54, 0.55, 0.56,
    0.58, 0.6,  0.61, 0.62, 0.64, 0.66, 0.67, 0.68, 0.7,  0.72, 0.73, 0.74, 0.76, 0.78, 0.79, 0.8,
    0.82, 0.84, 0.85, 0.86, 0.88, 0.9,  0.91, 0.92, 0.94, 0.96, 0.97, 0.98, 1.0,  1.23, 1.45, 1.68,
    1.9,  2.12, 2.35, 2.58, 2.8,  3.02, 3.25, 3.48, 3.7,  3.92, 4.15, 4.38, 4.6,  4.82, 5.05, 5.28,
    5.5,  5.72, 5.95, 6.18, 6.4,  6.62, 6.85, 7.08, 7.3,  7.52, 7.75, 7.98, 8.2,  8.43, 8.65, 8.88,
    9.1,  9.32, 9.55, 9.78, 10.0, 13.0, 16.0, 20.0, 23.0, 26.0, 30.0, 33.0, 36.0, 40.0, 43.0, 46.0,
    50.0, 53.0, 56.0, 60.0, 63.0, 66.0, 70.0, 73.0, 76.0, 80.0, 83.0, 86.0, 90.0, 93.0, 96.0, 100.0,
};

// Compressor release time in seconds by release code.
const double g_releaseTimesS[COMP_TIME_CODE_COUNT] = {
    0.01,  0.012, 0.013, 0.014, 0.016, 0.018, 0.019, 0.02,  0.022, 0.024, 0.025, 0.026, 0.028, 0.03,  0.031,
    0.032, 0.034, 0.036, 0.037, 0.038, 0.04,  0.042, 0.043, 0.044, 0.046, 0.048, 0.049, 0.05,  0.052, 0.054,
    0.055, 0.056, 0.058, 0.06,  0.061, 0.062, 0.064, 0.066, 0.067, 0.068, 0.07,  0.072, 0.073, 0.074, 0.076,
    0.078, 0.079, 0.08,  0.082, 0.084, 0.085, 0.086, 0.088, 0.09,  0.091, 0.092, 0.094, 0.096, 0.097, 0.098,
    0.1,   0.12,  0.14,  0.16,  0.19,  0.21,  0.23,  0.25,  0.28,  0.3,   0.32,  0.34,  0.37,  0.39,  0.41,
    0.43,  0.46,  0.48,  0.5,   0.52,  0.55,  0.57,  0.59,  0.61,  0.64,  0.66,  0.68,  0.7,   0.73,  0.75,
    0.77,  0.79,  0.82,  0.84,  0.86,  0.88,  0.91,  0.93,  0.95,  0.97,  1.0,   1.1,   1.3,   1.4,   1.6,
    1.7,   1.8,   2.0,   2.1,   2.3,   2.4,   2.6,   2.7,   2.9,   3.0,   3.2,   3.3,   3.5,   3.6,   3.8,
    3.9,   4.1,   4.2,   4.4,   4.5,   4.7,   4.8,   5.0,
};

namespace
{

struct FreqHz {
    double hz[FREQ_CODE_COUNT];
    FreqHz()
    {
        for (int i = 0; i < FREQ_CODE_COUNT; ++i)
            hz[i] = i < FREQ_CODE_FIRST_WHOLE_HZ ? g_freqTable[i] / 10.0 : double(g_freqTable[i]);
    }
};

const FreqHz& freqHz()
{
    static const FreqHz table;
    return table;
}

} // namespace

const double* freqHzTable()
{
    return freqHz().hz;
}

double freqCodeToHz(int code)
{
    if (code > FREQ_CODE_MAX)
        code = FREQ_CODE_MAX;
    if (code < 0)
        code = 0;
    return freqHz().hz[code];
}

// Both tables rise strictly, so a binary search gives the same code as a walk up from 0.
// A value that is not a number compares false with every entry: the walk finds no
// entry at or above it (count) and none at or below it (0); the binary searches would
// stop elsewhere, so it is answered first.
int codeAtOrAbove(const double* table, int count, double value)
{
    if (!table || count <= 0)
        return 0;
    if (std::isnan(value))
        return count;
    return int(std::lower_bound(table, table + count, value) - table);
}

int codeAtOrBelow(const double* table, int count, double value)
{
    if (!table || count <= 0 || std::isnan(value))
        return 0;
    const int above = int(std::upper_bound(table, table + count, value) - table);
    return above > 0 ? above - 1 : 0;
}

namespace
{

// A table in the frequency table's storage: tenths of a hertz below code 119.
double storedHz(const quint32* table, int code)
{
    return code < FREQ_CODE_FIRST_WHOLE_HZ ? table[code] / 10.0 : double(table[code]);
}

} // namespace

int codeAtOrAbove(const quint32* freqTable, int count, double hz)
{
    if (!freqTable || count <= 0)
        return 0;
    if (std::isnan(hz))
        return count;
    int lo = 0, hi = count; // first code in [lo, hi) whose frequency is >= hz
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (storedHz(freqTable, mid) < hz)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int codeAtOrBelow(const quint32* freqTable, int count, double hz)
{
    if (!freqTable || count <= 0)
        return 0;
    int lo = 0, hi = count; // first code whose frequency is > hz
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (storedHz(freqTable, mid) <= hz)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo > 0 ? lo - 1 : 0;
}

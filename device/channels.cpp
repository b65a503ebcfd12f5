/*
 * Defines the per-channel equaliser tables declared in channels.h and two lookups over them. Each
 * table is indexed by channel number, so it must keep CHANNEL_COUNT rows in the order of the CH_
 * constants.
 */
#include "channels.h"

#include "codetables.h"

// These asserts stop the build if the model's limits and the code tables' last codes drift apart.
static_assert(FREQ_INDEX_MAX == FREQ_CODE_MAX, "the model's frequency limit is the table's last code");
static_assert(BAND_Q_MAX == BANDWIDTH_CODE_MAX, "the model's Q limit is the table's last code");

// For example, mic and music channels use 15 bands, sub 7, main 10 and surround 7.
const int g_bandsPerChannel[CHANNEL_COUNT] = {15, 15, 15, 15, 7, 10, 10, 10, 10, 7, 7, 10};
const int g_defaultBandQ[CHANNEL_COUNT] = {32, 32, 32, 32, 26, 39, 39, 35, 35, 26, 26, 39};

namespace
{
#define W9_INPUT_FREQS                                                                                       \
    {                                                                                                        \
        19.7, 25, 50, 76, 101, 152, 202, 405, 809, 1210, 1620, 3240, 6470, 12100, 16000                      \
    }
#define W9_OUTPUT_FREQS                                                                                      \
    {                                                                                                        \
        25, 50, 101, 202, 405, 809, 1620, 3240, 6470, 12100, 16000, 16000, 16000, 16000, 16000               \
    }
} // namespace

// Entries past a channel's band count are padding; the sub row uses only its first 7 frequencies.
const double g_defaultBandFreqs[CHANNEL_COUNT][EQ_BANDS_MAX] = {
    W9_INPUT_FREQS,
    W9_INPUT_FREQS,
    W9_INPUT_FREQS,
    W9_INPUT_FREQS,
    {22.1, 25, 50, 76, 101, 152, 202, 120, 120, 120, 120, 120, 120, 120, 120},
    W9_OUTPUT_FREQS,
    W9_OUTPUT_FREQS,
    W9_OUTPUT_FREQS,
    W9_OUTPUT_FREQS,
    {50, 101, 202, 405, 809, 1620, 3240, 6470, 12100, 16000, 16000, 16000, 16000, 16000, 16000},
    {50, 101, 202, 405, 809, 1620, 3240, 6470, 12100, 16000, 16000, 16000, 16000, 16000, 16000},
    W9_OUTPUT_FREQS,
};

#undef W9_INPUT_FREQS
#undef W9_OUTPUT_FREQS

int bandsOfChannel(int ch)
{
    // A number that is no channel gives 0, so a loop over its bands runs zero times.
    return isValidChannel(ch) ? g_bandsPerChannel[ch] : 0;
}

int nearestFreqIndex(double hz)
{
    return codeAtOrBelow(g_freqTable, FREQ_CODE_COUNT, hz);
}

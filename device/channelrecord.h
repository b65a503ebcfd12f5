#pragma once
// The model's record of one channel: filters, equaliser bands, graphic equaliser gains,
// compressor bytes, volume and delay. An in-memory record; it never travels as bytes.

#include "channels.h"

#include <cstdint>

struct ChannelRecord {
    uint8_t spare = 0;
    uint8_t extraA = 0;
    uint8_t extraB = 0;
    uint8_t extraC = 0;
    int32_t delay = 0;
    int32_t highPassFreq = 0;  // frequency index
    uint8_t highPassSlope = 0; // XoverSlope code
    int32_t lowPassFreq = 0;
    uint8_t lowPassSlope = 0;
    uint8_t eqMode = 0;   // parametric or graphic equaliser
    uint8_t eqBypass = 0; // the whole equaliser is bypassed
    int32_t bandFreq[EQ_BAND_SLOTS] = {};
    int32_t bandGain[EQ_BAND_SLOTS] = {};
    uint8_t bandQ[EQ_BAND_SLOTS] = {};
    uint8_t bandType[EQ_BAND_SLOTS] = {};
    uint8_t bandBypass[EQ_BAND_SLOTS] = {};
    int32_t geqGain[EQ_BAND_SLOTS] = {};
    uint8_t compRatio = 0;
    uint8_t compExtra1 = 0;
    uint8_t compThreshold = 0;
    uint8_t compExtra2 = 0;
    uint8_t extraD = 0;
    uint8_t extraE = 0;
    uint8_t volume = 0; // dB = volume x 0.5 - 30.5
    uint8_t delaySwitch = 0;
    uint8_t compKnee = 0;
};

// Default values of a channel record (the fields a channel reset writes).
constexpr uint8_t CHANNEL_DEFAULT_EXTRA_A = 80;
constexpr int CHANNEL_DEFAULT_HIGH_PASS_FREQ = 35; // 19.7 Hz
constexpr uint8_t CHANNEL_DEFAULT_HIGH_PASS_SLOPE = 8;
constexpr int CHANNEL_DEFAULT_LOW_PASS_FREQ = 394; // 20200 Hz
constexpr uint8_t CHANNEL_DEFAULT_LOW_PASS_SLOPE = 7;
constexpr uint8_t CHANNEL_DEFAULT_BAND_Q = 10;
constexpr uint8_t CHANNEL_DEFAULT_COMP_RATIO = 30;
constexpr uint8_t CHANNEL_DEFAULT_COMP_EXTRA = 11;

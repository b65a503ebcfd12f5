#pragma once
// The channel groups of the processor: which channels form a pair that can be linked,
// where the program keeps each pair's link byte, and which lock bit guards each group's
// parameters. (A channel's compressor entry: compressorEntry in compressor.h.)

#include "channels.h"
#include "deviceinfo.h"
#include "programimage.h"

// The four channel pairs. The index is also the order of the pages' link members.
enum LinkGroup : int { LINK_MUSIC = 0, LINK_MIC = 1, LINK_MAIN = 2, LINK_SURROUND = 3 };
constexpr int LINK_GROUP_COUNT = 4;

// The pair of a channel: its group and its first (left, A) channel; the second channel
// is the first + 1. group is -1 and first is ch for the channels outside the pairs
// (subwoofer, center, the effects).
struct ChannelPairFacts {
    int group;
    int first;
};
constexpr ChannelPairFacts pairFacts(int ch)
{
    switch (ch) {
    case CH_MIC_A:
    case CH_MIC_B:
        return {LINK_MIC, CH_MIC_A};
    case CH_MUSIC_L:
    case CH_MUSIC_R:
        return {LINK_MUSIC, CH_MUSIC_L};
    case CH_MAIN_L:
    case CH_MAIN_R:
        return {LINK_MAIN, CH_MAIN_L};
    case CH_SURROUND_L:
    case CH_SURROUND_R:
        return {LINK_SURROUND, CH_SURROUND_L};
    default:
        return {-1, ch};
    }
}
constexpr bool isPairChannel(int ch)
{
    return pairFacts(ch).group >= 0;
}
// The pair's link group of ch, -1 outside the pairs.
constexpr int linkGroupOf(int ch)
{
    return pairFacts(ch).group;
}
// The other channel of ch's pair, -1 outside the pairs.
constexpr int pairPartner(int ch)
{
    const ChannelPairFacts p = pairFacts(ch);
    return p.group < 0 ? -1 : (ch == p.first ? p.first + 1 : p.first);
}

// The byte of g_currentProgram that holds a pair's link state (non-zero = linked).
constexpr int linkByteIndex(LinkGroup group)
{
    switch (group) {
    case LINK_MUSIC:
        return ProgramImage::linkMusicLR;
    case LINK_MIC:
        return ProgramImage::linkMicAB;
    case LINK_MAIN:
        return ProgramImage::linkMainLR;
    case LINK_SURROUND:
        return ProgramImage::linkSurroundLR;
    }
    return ProgramImage::linkMusicLR;
}
// The link byte of ch's pair, -1 outside the pairs.
constexpr int linkByteOf(int ch)
{
    return isPairChannel(ch) ? linkByteIndex(LinkGroup(linkGroupOf(ch))) : -1;
}

// The lock bit of the parameters of ch's group (a number that is no channel reads as
// surround).
constexpr LockBit paramsLockBit(int ch)
{
    switch (ch) {
    case CH_MIC_A:
    case CH_MIC_B:
        return LOCK_MIC_PARAMS;
    case CH_MUSIC_L:
    case CH_MUSIC_R:
        return LOCK_MUSIC_PARAMS;
    case CH_SUB:
        return LOCK_SUB_PARAMS;
    case CH_CENTER:
        return LOCK_CENTER_PARAMS;
    case CH_EFFECT:
    case CH_EFFECT2:
        return LOCK_EFFECT_PARAMS;
    case CH_MAIN_L:
    case CH_MAIN_R:
        return LOCK_MAIN_PARAMS;
    default:
        return LOCK_SURROUND_PARAMS;
    }
}

#pragma once
// The image of one program (preset) as the device stores and transfers it: 2688 bytes
// in 42 chunks of 64, with the packed equaliser band and filter records inside it.

#include "byteblock.h"
#include "channels.h"

#include <cstdint>

constexpr int PROGRAM_IMAGE_SIZE = 2688;
constexpr int PROGRAM_CHUNK_SIZE = 64;
constexpr int PROGRAM_CHUNK_COUNT = 42;
constexpr uint8_t PROGRAM_VALID_MARK_0 = 0xA5;
constexpr uint8_t PROGRAM_VALID_MARK_1 = 0x5A;

// One parametric band as the device keeps it (6 bytes, little-endian): frequency index,
// gain code, Q index, type byte (bits 0..3 band type, bit 4 EQ_BYPASS_BIT).
struct EqBandPacked : ByteBlock<6> {
    uint16_t freq() const { return u16(0); }
    uint16_t gain() const { return u16(2); }
    uint8_t q() const { return bytes[4]; }
    uint8_t typeByte() const { return bytes[5]; }
    uint8_t bandType() const { return bytes[5] & 0x0F; }
    bool bypass() const { return (bytes[5] & EQ_BYPASS_BIT) != 0; }

    void setFreq(unsigned v) { setU16(0, v); }
    void setGain(unsigned v) { setU16(2, v); }
    void setQ(unsigned v) { bytes[4] = static_cast<uint8_t>(v); }
    void setTypeByte(unsigned v) { bytes[5] = static_cast<uint8_t>(v); }

    // The two words in which a band travels through IDEVICE: frequency in bits 0..15 and
    // gain in bits 16..31; Q in bits 0..7 and the type byte in bits 8..15.
    uint32_t freqGainWord() const
    {
        return static_cast<uint32_t>(freq()) | (static_cast<uint32_t>(gain()) << 16);
    }
    uint16_t qTypeWord() const { return static_cast<uint16_t>(q() | (typeByte() << 8)); }
    static EqBandPacked fromWords(uint32_t freqGain, uint16_t qType)
    {
        EqBandPacked b;
        b.setFreq(freqGain & 0xFFFF);
        b.setGain(freqGain >> 16);
        b.setQ(qType & 0xFF);
        b.setTypeByte(qType >> 8);
        return b;
    }
};

// A crossover filter as the image keeps it (3 bytes): frequency index (little-endian
// word) and the ProgramSlope code.
struct ImageFilter : ByteBlock<3> {
    uint16_t freq() const { return u16(0); }
    uint8_t slope() const { return bytes[2]; }
    void setFreq(unsigned v) { setU16(0, v); }
    void setSlope(unsigned v) { bytes[2] = static_cast<uint8_t>(v); }
};

// The program image. Offsets below are byte offsets; multi-byte values are
// little-endian. Index it with these names: g_currentProgram[ProgramImage::autoFlag].
struct ProgramImage : ByteBlock<PROGRAM_IMAGE_SIZE> {
    static constexpr int usedFlag = 0; // 1 = the stored program exists
    static constexpr int micVolume = 16;
    static constexpr int sourceSelect = 17; // three A/B selectors, 17..19
    static constexpr int linkMicAB = 20;    // non-zero: microphones A and B linked
    static constexpr int micA = 40;         // microphone A group 40..49
    static constexpr int micB = 66;         // microphone B group 66..75
    // Bytes of a microphone group after its first byte, the channel volume (the filters are
    // imageHighPassOffset and imageLowPassOffset).
    static constexpr int micNoiseGate = 7;
    static constexpr int micOptimize = 8;
    static constexpr int micFeedback = 9;
    static constexpr int micOption = 50;  // both microphones
    static constexpr int micEnhance = 76; // both microphones
    static constexpr int effect = 92;     // effect group 92..100
    static constexpr int echo = 119;      // echo parameters 119..126
    static constexpr int reverb = 152;    // reverb parameters 152..156
    // Effect group values mirrored by the echo and reverb pages.
    static constexpr int effectDirectGain = 93;   // direct-sound volume, percent
    static constexpr int effectDirectPhase = 100; // direct-sound phase
    static constexpr int echo1Taps = 106;         // the first echo's 13 taps, 106..118
    static constexpr int echoVolume = 119;        // echo volume, gain byte
    static constexpr int echoPhase = 120;
    static constexpr int echoDelay = 121; // echo time (EchoDelayMs)
    static constexpr int echoDepth = 122;
    static constexpr int echoThickness = 123;
    static constexpr int echoMode = 124; // echo mode (2 = dual echo)
    static constexpr int echo2Delay = 125;
    static constexpr int echo2Depth = 126;
    static constexpr int echo1HighExcite = 127;
    static constexpr int echo1LowExcite = 128;
    static constexpr int echo2HighExcite = 129;
    static constexpr int echo2LowExcite = 130;
    static constexpr int echoLowCut = 131;  // echo low cut: frequency word, slope
    static constexpr int echoHighCut = 134; // echo high cut: frequency word, slope
    static constexpr int echoPredelay = 137;
    static constexpr int echo2Predelay = 138;
    static constexpr int echo2Taps = 139;    // the second echo's 13 taps, 139..151
    static constexpr int reverbVolume = 152; // reverb volume, gain byte
    static constexpr int reverbPhase = 153;
    static constexpr int reverbPredelay = 154; // reverb pre-delay (ReverbPredelayMs)
    static constexpr int reverbTime = 155;     // reverb time (ReverbTimeSec)
    static constexpr int reverbType = 156;
    static constexpr int reverbHighExcite = 157;
    static constexpr int reverbToneGain = 158;
    static constexpr int reverbThreshold = 159;
    static constexpr int reverbPreHighPass = 160;
    static constexpr int reverbLowCut = 161;  // reverb low cut: frequency word, slope
    static constexpr int reverbHighCut = 164; // reverb high cut: frequency word, slope
    static constexpr int reverbPreLowPass = 167;
    static constexpr int reverbToneFreq = 168;
    static constexpr int reverbDiffusion = 169;
    static constexpr int reverbSize = 170;
    static constexpr int reverbReflection = 171; // reverb reflection, 16-bit
    static constexpr int music = 182;            // music group 182..240; the music input volume
    static constexpr int musicPitch = 183;       // both sides
    static constexpr int musicNoiseGateL = 211;
    static constexpr int musicVolumeL = 213;
    static constexpr int musicNoiseGateR = 238;
    static constexpr int musicVolumeR = 240;
    static constexpr int outSimulate = 184; // 184, 185
    static constexpr int linkMusicLR = 186;
    static constexpr int bassSwitch = 187;
    static constexpr int mainLeft = 256; // 256..285: sing block, link byte, dance block
    static constexpr int linkMainLR = 269;
    static constexpr int mainRight = 299; // 299..326
    static constexpr int subSing = 340;   // dance copy 13 bytes later
    static constexpr int subDance = 353;
    static constexpr int centerSing = 381;
    static constexpr int centerDance = 394;
    static constexpr int surroundLeft = 422; // 422..451
    static constexpr int linkSurroundLR = 435;
    static constexpr int surroundRight = 465;  // 465..492
    static constexpr int recorderLevels = 506; // 506..511
    static constexpr int eqBlocks = 518;       // equaliser blocks 518..1987
    static constexpr int eqBypassFlags = 1988; // 1988..2004
    static constexpr int compressors = 2005;   // ten entries of 7 bytes
    static constexpr int compressorEntrySize = 7;
    static constexpr int systemSetup = 2090;     // 2090..2123
    static constexpr int singDanceSelect = 2104; // 1 = the output pages use the dance blocks
    static constexpr int autoFlag = 2105;        // 1 = sing/dance chosen by hand
    static constexpr int delayCompress = 2164;   // 2164..2554: multi-point compressor curves
    static constexpr int eqEffect2 = 2560;       // effect 2 equaliser block
    static constexpr int eqBypassEffect2 = 2650;
    static constexpr int filtersEffect2 = 2651; // high-pass 2651, low-pass 2654
    static constexpr int validMark = 2686;      // 0xA5, 0x5A

    bool isValid() const
    {
        return bytes[validMark] == PROGRAM_VALID_MARK_0 && bytes[validMark + 1] == PROGRAM_VALID_MARK_1;
    }
    void setValidMark()
    {
        bytes[validMark] = PROGRAM_VALID_MARK_0;
        bytes[validMark + 1] = PROGRAM_VALID_MARK_1;
    }

    // Chunk k (0..41); null for any other k.
    uint8_t* chunk(int k)
    {
        return (k >= 0 && k < PROGRAM_CHUNK_COUNT) ? bytes.data() + k * PROGRAM_CHUNK_SIZE : nullptr;
    }
    const uint8_t* chunk(int k) const
    {
        return (k >= 0 && k < PROGRAM_CHUNK_COUNT) ? bytes.data() + k * PROGRAM_CHUNK_SIZE : nullptr;
    }

    // The band record at offset + 6 * band, and the filter record at offset. Reads
    // outside the image give zeros; writes outside it are ignored.
    EqBandPacked band(int offset, int band) const;
    void setBand(int offset, int band, const EqBandPacked& b);
    ImageFilter filter(int offset) const;
    void setFilter(int offset, const ImageFilter& f);
};

// Where a channel's data lies in the image. dance selects the dance block of the six
// output channels; channels without a dance block give -1 for it. -1 also for a number
// that is no channel.
int imageEqOffset(int ch, bool dance);
int imageEqBypassOffset(int ch, bool dance);
int imageHighPassOffset(int ch, bool dance);
int imageLowPassOffset(int ch, bool dance);
// The delay word of a channel (bits 0..14 the delay code, bit 15 the switch), one for both
// blocks; -1 for the microphones, the effects and a number that is no channel.
int imageDelayOffset(int ch);

// The current program that the pages edit. Zero at start; the program page replaces it
// as a whole when it has read or loaded a program. GUI thread only.
extern ProgramImage g_currentProgram;

/*
 * Reads and writes the packed 6-byte equaliser band records and 3-byte filter records of the
 * program image by byte offset. It also maps each channel number to the offsets of its equaliser
 * block, bypass flag, filters and delay word. The accessors check bounds against
 * PROGRAM_IMAGE_SIZE, so the -1 that the layout lookups return for "none" is skipped rather than
 * read or written.
 */
#include "programimage.h"

ProgramImage g_currentProgram;

EqBandPacked ProgramImage::band(int offset, int band) const
{
    EqBandPacked b;
    // Computed in long so that a large band index cannot overflow int before the bounds test; e.g.
    // offset 518, band 14 gives 518 + 84 = 602, and 602 + 6 <= 2688 passes.
    const long off = static_cast<long>(offset) + 6L * band;
    // A negative offset or band, such as the -1 of a missing block, fails here, and b is returned
    // as constructed.
    if (offset >= 0 && band >= 0 && off + 6 <= PROGRAM_IMAGE_SIZE)
        copyTo(static_cast<std::size_t>(off), b.data(), 6);
    return b;
}

void ProgramImage::setBand(int offset, int band, const EqBandPacked& b)
{
    const long off = static_cast<long>(offset) + 6L * band;
    // Same rule as band(): a write that would reach past the 2688 bytes is skipped without notice.
    if (offset >= 0 && band >= 0 && off + 6 <= PROGRAM_IMAGE_SIZE)
        copyFrom(static_cast<std::size_t>(off), b.data(), 6);
}

ImageFilter ProgramImage::filter(int offset) const
{
    ImageFilter f;
    // E.g. the effect 2 filter at 2651 needs 2651 + 3 = 2654 <= 2688.
    if (offset >= 0 && offset + 3 <= PROGRAM_IMAGE_SIZE)
        copyTo(static_cast<std::size_t>(offset), f.data(), 3);
    return f;
}

void ProgramImage::setFilter(int offset, const ImageFilter& f)
{
    if (offset >= 0 && offset + 3 <= PROGRAM_IMAGE_SIZE)
        copyFrom(static_cast<std::size_t>(offset), f.data(), 3);
}

namespace
{

// Per channel: equaliser block, equaliser bypass flag and high-pass filter offsets,
// sing then dance (-1: none), and the delay word (-1: none). The low-pass filter follows
// its high-pass at +3.
struct ChannelLayout {
    int eq[2];
    int bypass[2];
    int highPass[2];
    int delay;
};

// Rows are indexed by channel number, so their order must follow that numbering. Only the six
// output channels have a second (dance) entry.
constexpr ChannelLayout kLayout[CHANNEL_COUNT] = {
    {{518, -1}, {1988, -1}, {41, -1}, -1},         // microphone A
    {{638, -1}, {1989, -1}, {67, -1}, -1},         // microphone B
    {{848, -1}, {1991, -1}, {204, -1}, 202},       // music L
    {{968, -1}, {1992, -1}, {231, -1}, 229},       // music R
    {{1448, 1508}, {1997, 1998}, {346, 359}, 344}, // subwoofer
    {{1568, 1658}, {1999, 2000}, {387, 400}, 385}, // center
    {{758, -1}, {1990, -1}, {94, -1}, -1},         // effect
    {{1088, 1178}, {1993, 1994}, {262, 276}, 260}, // main L
    {{1268, 1358}, {1995, 1996}, {305, 318}, 303}, // main R
    {{1748, 1808}, {2001, 2002}, {428, 442}, 426}, // surround L
    {{1868, 1928}, {2003, 2004}, {471, 484}, 469}, // surround R
    {{2560, -1}, {2650, -1}, {2651, -1}, -1},      // effect 2
};

int pick(const int (&v)[2], bool dance)
{
    // For a channel without a dance block, dance picks the -1 in slot 1, which callers pass on as
    // "none".
    return v[dance ? 1 : 0];
}

} // namespace

int imageEqOffset(int ch, bool dance)
{
    return isValidChannel(ch) ? pick(kLayout[ch].eq, dance) : -1;
}

int imageEqBypassOffset(int ch, bool dance)
{
    return isValidChannel(ch) ? pick(kLayout[ch].bypass, dance) : -1;
}

int imageHighPassOffset(int ch, bool dance)
{
    return isValidChannel(ch) ? pick(kLayout[ch].highPass, dance) : -1;
}

int imageLowPassOffset(int ch, bool dance)
{
    // A missing high-pass gives -1 and not 2; e.g. the center dance high-pass at 400 gives a
    // low-pass at 403.
    const int hp = imageHighPassOffset(ch, dance);
    return hp < 0 ? -1 : hp + 3;
}

int imageDelayOffset(int ch)
{
    // One delay word serves both blocks, so this lookup takes no dance flag.
    return isValidChannel(ch) ? kLayout[ch].delay : -1;
}

#pragma once
// The sing and dance copies of a channel pair's output values in the current program
// (main left/right, surround left/right): one value lives in four bytes, and one group
// write serves both channels while the pair is linked.

#include "commands.h"
#include "programimage.h"

#include <cstddef>
#include <cstdint>

struct PairCopyBytes {
    int firstSing, firstDance, secondSing, secondDance;

    std::size_t of(bool second, bool dance) const
    {
        if (second)
            return static_cast<std::size_t>(dance ? secondDance : secondSing);
        return static_cast<std::size_t>(dance ? firstDance : firstSing);
    }
};

// Sends a value with its index (the second channel's: + PARAM_PAIR_STRIDE) and writes it
// into that channel's copy; while linked, sends the first channel's index and writes the
// copies of both channels. send(index, value) may be empty-handed (no device).
template <typename Send>
void sendPairCopy(Send send, int index, const PairCopyBytes& bytes, bool second, bool dance, bool linked,
                  uint8_t value)
{
    if (linked) {
        send(index, value);
        g_currentProgram[bytes.of(false, dance)] = value;
        g_currentProgram[bytes.of(true, dance)] = value;
        return;
    }
    send(second ? index + PARAM_PAIR_STRIDE : index, value);
    g_currentProgram[bytes.of(second, dance)] = value;
}

// Loads the values of an output page for channel ch and copy variant: before the load,
// an edit still pending for another channel or copy is sent and stored there
// (flush(k, p)) and cleared; an edit pending for the loaded copy keeps its value, unless
// a program was loaded, whose bytes replace every value. byteAt(k) is value k's byte.
template <typename P, std::size_t N, typename ByteAt, typename Flush>
void loadOutputCopy(P* const (&params)[N], int ch, int variant, bool programLoad, ByteAt byteAt, Flush flush)
{
    for (std::size_t k = 0; k < N; ++k) {
        P& p = *params[k];
        if (!programLoad && p.isPending() && !p.belongsTo(ch, variant)) {
            flush(k, p);
            p.clear();
        }
    }
    for (std::size_t k = 0; k < N; ++k) {
        P& p = *params[k];
        if (p.isPending() && !programLoad)
            continue;
        p.value = g_currentProgram.get(byteAt(k));
        p.channel = ch;
        p.variant = variant;
    }
}

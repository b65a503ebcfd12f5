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

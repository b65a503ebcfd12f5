#pragma once
// The sing and dance copies of a channel pair's output values in the current program
// (main left/right, surround left/right): one value lives in four bytes, and one group
// write serves both channels while the pair is linked.

#include "commands.h"
#include "deviceinfo.h"
#include "devicepage.h"
#include "programimage.h"
#include "shared/pendingparam.h"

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

// The copy variant of the dance blocks (sing is 0).
constexpr int DANCE_COPY = 1;

// A sent value of a channel pair's output page: its index for the first channel and its
// bytes in the four copies.
struct PairParam {
    int index;
    PairCopyBytes bytes;
};

// A channel pair's output page (main left/right, surround left/right): its two channels,
// the program byte that links them and the device's group write of the pair.
struct OutputPair {
    int first, second;
    int linkByte;
    bool (IDEVICE::*send)(int index, int value);

    bool holds(int ch) const { return ch == first || ch == second; }
    bool linked() const { return g_currentProgram.get(static_cast<std::size_t>(linkByte)) != 0; }

    // Sends p for channel ch and writes it into ch's copy (both channels' copies while the
    // pair is linked); without a device only the copies are written. False, and nothing
    // done, when ch is not of the pair.
    bool sendAndStore(const PairParam& p, int ch, int variant, uint8_t value) const
    {
        if (!holds(ch))
            return false;
        IDEVICE* device = topDevice();
        const auto send = this->send;
        sendPairCopy(
            [device, send](int index, uint8_t v) {
                if (device)
                    (device->*send)(index, v);
            },
            p.index, p.bytes, ch == second, variant == DANCE_COPY, linked(), value);
        return true;
    }

    // The tick's sends (params[0] is the phase): an edit goes to the channel and copy it
    // was made on, whichever channel is shown now; one made while no channel of the pair
    // was selected is used up unsent. A sent level tells the pages that shownCh changed;
    // a linked pair and the dance copies go one parameter a tick. True when the tick
    // ended after a send.
    template <std::size_t N>
    bool sendPending(IDEVICE* device, PendingByte* const (&params)[N], const PairParam (&table)[N],
                     int shownCh) const
    {
        return sendOutputParams(params, [&](std::size_t k, uint8_t value) {
            const PendingByte& p = *params[k];
            if (!sendAndStore(table[k], p.channel, p.variant, value))
                return false;
            if (k != 0)
                device->notify(NOTIFY_CHANNEL_CHANGED, shownCh, 0);
            return linked() || p.variant == DANCE_COPY;
        });
    }

    // Loads channel ch's values, tied to copy variant, from the bytes of copy
    // bytesVariant (loadOutputCopy); edits pending elsewhere are sent and stored there
    // first. Nothing happens when ch is not of the pair.
    template <std::size_t N>
    void load(PendingByte* const (&params)[N], const PairParam (&table)[N], int ch, int variant,
              int bytesVariant, bool programLoad) const
    {
        if (!holds(ch))
            return;
        loadOutputCopy(
            params, ch, variant, programLoad,
            [&](std::size_t k) { return table[k].bytes.of(ch == second, bytesVariant == DANCE_COPY); },
            [this, &table](std::size_t k, const PendingByte& p) {
                sendAndStore(table[k], p.channel, p.variant, p.value);
            });
    }
};

// The lock covers of an output page as its last tick or device-information refresh set
// them: the rows while sing and dance switch automatically, the parameters and the volume
// while their groups are locked.
struct OutputCovers {
    bool manual = false;
    bool params = false;
    bool volume = false;

    static bool automatic() { return g_currentProgram.get(ProgramImage::autoFlag) == 0; }
    // A device-information refresh: every cover.
    void takeDeviceInfo(const DeviceInfoBlock& info, LockBit paramsLock, LockBit volumeLock)
    {
        volume = info.isGroupLocked(volumeLock);
        params = info.isGroupLocked(paramsLock);
        manual = automatic();
    }
    // A tick: the parameters' and the rows' covers.
    void takeTick(const DeviceInfoBlock& info, LockBit paramsLock)
    {
        params = info.isGroupLocked(paramsLock);
        manual = automatic();
    }
};

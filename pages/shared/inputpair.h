#pragma once
// The microphone and music input pages edit one side of a linked-or-not input pair at a
// time: microphones A and B, music left and right. A per-side parameter keeps one value
// per side and one pending counter for both; the counter remembers the side the edit was
// made on (PendingByte::channel), so the edit is sent for that side even when the other
// side is shown before the tick. The pages send the index of that side, also while the
// pair is linked (the device applies a linked pair's settings itself); only the model
// volumes of both sides follow a linked edit.

#include "channels.h"
#include "idevice.h"
#include "programimage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

struct InputPair {
    int first;                       // the first side's channel: CH_MIC_A or CH_MUSIC_L
    int linkOffset;                  // its link byte in g_currentProgram
    bool (IDEVICE::*send)(int, int); // the group write: sendMicParam or sendMusicParam

    bool linked() const { return g_currentProgram.get(static_cast<std::size_t>(linkOffset)) != 0; }
    bool isSide(int ch) const { return ch == first || ch == first + 1; }
    // The write index of ch's side: base for the first side, base + PARAM_PAIR_STRIDE for the second.
    int indexFor(int base, int ch) const;
    // Stores v in the member of ch's side, or in both while linked (neither for another channel).
    void store(quint8& firstValue, quint8& secondValue, int ch, int v) const;
    // The member of ch's side (the first side's for another channel).
    quint8 valueOf(quint8 firstValue, quint8 secondValue, int ch) const
    {
        return ch == first + 1 ? secondValue : firstValue;
    }
    // A user edit of a per-side parameter on the selected channel: stores it (store) and
    // counts it pending for that channel. Returns the channel.
    int recordEdit(IDEVICE* dev, quint8& firstValue, quint8& secondValue, PendingByte& p, int v) const;
    // A user edit of the volume row (a slider and its level box) on the selected channel:
    // stores the code as the shown volume, mirrors it (a typed level goes to the slider and
    // comes back to the box as the level of its code; a slider's level goes to the box) and
    // counts it pending for that channel.
    static void recordVolumeEdit(IDEVICE* dev, ParamBinding& binding, int row, int control, int code,
                                 quint8& volume, PendingByte& volumePending);
    // After a program load: the model volumes of both sides come from the image, and a
    // volume edit not yet sent is dropped (the loaded program replaces it). Returns the
    // volume to show for ch: its side's, or shown for another channel.
    quint8 loadVolumes(IDEVICE* dev, PendingByte& volumePending, quint8 firstVolume, quint8 secondVolume,
                       int ch, quint8 shown) const;
    // The opening of a pair page's tick: selected takes the selected channel, then a pending
    // noise gate goes out for its side (stepSendSide) and the channel's refresh follows it,
    // which the page handles before this returns. Returns the channel.
    int openTick(IDEVICE* dev, int& selected, PendingByte& noiseGatePending, quint8 firstGate,
                 quint8 secondGate) const;
};

// Sends the value of a per-side parameter whose edit is pending: counts down (lowered to
// PENDING_LIMIT first) and, when the edit's side belongs to the pair, writes (index of
// that side, that side's value). Returns true when the counter was taken.
bool stepSendSide(IDEVICE* dev, const InputPair& pair, PendingByte& p, quint8 firstValue, quint8 secondValue,
                  int baseIndex);

// The volume step of a pair page: counts down; when the edit's side belongs to the pair
// and the pending code differs from that side's model volume, writes (index of that
// side, code), stores the code as the model volume of both sides (linked) or of that
// side, and returns true (the caller then raises its refresh).
bool stepPairVolume(IDEVICE* dev, const InputPair& pair, PendingByte& p, int baseIndex);

// Before the page shows side ch: an edit still pending for the pair's other side is sent
// once for that side by step (a tick step that takes one count) and then dropped.
template <typename Step> void flushOtherSide(const InputPair& pair, PendingByte& p, int ch, Step step)
{
    if (!p.isPending() || p.channel == ch || !pair.isSide(p.channel))
        return;
    p.count = 1;
    step();
    p.clear();
}

// The volume to show for side ch: the model's, unless an edit of ch is still pending (a
// refresh raised in the middle of the tick must not replace it before it is sent).
inline quint8 shownVolume(IDEVICE* dev, const PendingByte& volumePending, int ch)
{
    return volumePending.isPending() && volumePending.channel == ch ? volumePending.value
                                                                    : dev->getChannelVolume(ch);
}

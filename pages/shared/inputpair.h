#pragma once
// The microphone and music input pages edit one side of a linked-or-not input pair at a
// time: microphones A and B, music left and right. A per-side parameter keeps one value
// per side and one pending counter for both; the counter remembers the side the edit was
// made on (PendingByte::channel), so the edit is sent for that side even when the other
// side is shown before the tick. The pages send the index of that side, also while the
// pair is linked (the device applies a linked pair's settings itself); only the model
// volumes of both sides follow a linked edit.
//
// Both pages edit the noise gate and the volume of the side shown the same way: the pair
// holds them and takes their edits, tick steps, side changes and program loads.

#include "channels.h"
#include "idevice.h"
#include "programimage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <initializer_list>

// A per-side parameter: its write index for the first side (the second side's is
// PARAM_PAIR_STRIDE higher), each side's byte of g_currentProgram, each side's value and
// the one edit not yet sent.
struct SideParam {
    SideParam(int index, int firstByte, int secondByte)
        : index(index), firstByte(firstByte), secondByte(secondByte)
    {
    }

    int index;
    int firstByte;
    int secondByte;
    quint8 first = 0;
    quint8 second = 0;
    PendingByte pending;

    // Both values from g_currentProgram (a program load); the pending edit stays.
    void load()
    {
        first = g_currentProgram.get(static_cast<std::size_t>(firstByte));
        second = g_currentProgram.get(static_cast<std::size_t>(secondByte));
    }
};

class InputPair
{
public:
    // The volume's write index and bytes of g_currentProgram are those of a SideParam; its
    // values are the model's channel volumes.
    InputPair(int first, int linkByte, bool (IDEVICE::*send)(int, int), SideParam noiseGate, int volumeIndex,
              int firstVolumeByte, int secondVolumeByte)
        : first(first), noiseGate(noiseGate), linkByte(linkByte), send(send), volumeIndex(volumeIndex),
          firstVolumeByte(firstVolumeByte), secondVolumeByte(secondVolumeByte)
    {
    }

    const int first; // the first side's channel: CH_MIC_A or CH_MUSIC_L

    SideParam noiseGate;
    quint8 volume = 0; // the volume of the side shown (the model keeps both)
    PendingByte volumePending;
    // The selected channel, as the last operation below read it from the model.
    int selected = 0;

    bool linked() const { return g_currentProgram.get(static_cast<std::size_t>(linkByte)) != 0; }
    bool isSide(int ch) const { return ch == first || ch == first + 1; }
    // The write index of ch's side: base for the first side, base + PARAM_PAIR_STRIDE for the second.
    int indexFor(int base, int ch) const;
    // The value of ch's side (the first side's for another channel).
    quint8 valueOf(const SideParam& p, int ch) const { return ch == first + 1 ? p.second : p.first; }
    // The value of the side shown.
    quint8 shown(const SideParam& p) const { return valueOf(p, selected); }

    // A user edit of a per-side parameter on the selected channel: stores v for that side,
    // or for both while linked (for neither on another channel), and counts it pending for
    // that channel.
    void recordEdit(IDEVICE* dev, SideParam& p, int v);
    // A user edit of the volume row (a slider and its level box) on the selected channel:
    // stores the code as the shown volume, mirrors it (a typed level goes to the slider and
    // comes back to the box as the level of its code; a slider's level goes to the box) and
    // counts it pending for that channel.
    void recordVolumeEdit(IDEVICE* dev, ParamBinding& binding, int row, int control, int code);

    // The opening of the page's tick: selected takes the selected channel, then a pending
    // noise gate goes out (step). Returns the channel, whose refresh the steps raise.
    int openTick(IDEVICE* dev);
    // A tick step of a per-side parameter: a pending edit is counted down (lowered to
    // PENDING_LIMIT first) and sent for its side when that belongs to the pair; the refresh
    // of ch follows a taken counter, and the page handles it before this returns.
    void step(IDEVICE* dev, SideParam& p, int ch);
    // The tick step of the volume: counted down; when the edit's side belongs to the pair
    // and the code differs from that side's model volume, it is sent for that side and
    // becomes the model volume of both sides (linked) or of that side, and the refresh of
    // ch follows.
    void stepVolume(IDEVICE* dev, int ch);

    // The channel bar chose the selected channel: every edit still pending for the pair's
    // other side goes once, for that side, without a refresh and is dropped: the noise gate,
    // then the page's own per-side parameters, then the volume. On a side of the pair the
    // volume shown becomes the model's for it, unless an edit of it is still pending (a
    // refresh raised in the middle of the tick must not replace it before it is sent).
    // Returns whether the selected channel is a side of the pair.
    bool takeSelectedSide(IDEVICE* dev, std::initializer_list<SideParam*> pageParams = {});
    // A program load: the noise gates from the image, the model volumes of both sides too,
    // and the volume shown the selected side's (another channel's keeps it); a volume edit
    // not yet sent is dropped (the loaded program replaces it).
    void loadProgram(IDEVICE* dev);
    // Shows the volume and the noise gate of the selected side in their rows (without a
    // device, of the side last read); false (nothing shown) on another channel.
    bool showSide(IDEVICE* dev, ParamBinding& binding, int volumeRow, int noiseGateRow);

private:
    // Sends p's pending edit; true when the counter was taken.
    bool sendSide(IDEVICE* dev, SideParam& p) const;
    bool sendVolume(IDEVICE* dev);
    // An edit still pending for the other side than ch is sent once by send, then dropped.
    template <typename Send> void flushOtherSide(PendingByte& p, int ch, Send send);

    const int linkByte;                    // the link byte in g_currentProgram
    bool (IDEVICE::*const send)(int, int); // the group write: sendMicParam or sendMusicParam
    const int volumeIndex;
    const int firstVolumeByte;
    const int secondVolumeByte;
};

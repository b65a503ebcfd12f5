/*
 * Keeps the pair's per-side edits and sends them in ticks. An edit stores its byte in the side
 * values and records it in a PendingByte together with the edit's channel. Tick steps count that
 * down and write through the pair's member-function pointer, with the index of that channel's
 * side. A change of side flushes edits left for the other side once, and a program load reloads
 * the values from g_currentProgram.
 */
#include "shared/inputpair.h"

#include "commands.h"

int InputPair::indexFor(int base, int ch) const
{
    // With base 10, the second side gets 10 + PARAM_PAIR_STRIDE; the first side, and any channel
    // outside the pair, gets 10.
    return ch == first + 1 ? base + PARAM_PAIR_STRIDE : base;
}

// --- Edits -----------------------------------------------------------------------------

void InputPair::recordEdit(IDEVICE* dev, SideParam& p, int v)
{
    selected = dev->getSelectedChannel();
    const auto byte = static_cast<quint8>(v);
    // On a channel outside the pair, nothing is stored, but the edit is still recorded with that
    // channel; sendSide later skips it through isSide.
    if (linked()) {
        p.first = byte;
        p.second = byte;
    } else if (selected == first) {
        p.first = byte;
    } else if (selected == first + 1) {
        p.second = byte;
    }
    p.pending.record(byte, selected);
}

void InputPair::recordVolumeEdit(IDEVICE* dev, ParamBinding& binding, int row, int control, int code)
{
    volume = static_cast<quint8>(code);
    binding.show(row, volume, binding.boundControl(row, control).role == Role::Slider ? control : -1);
    volumePending.record(volume, dev->getSelectedChannel());
}

// --- Tick ------------------------------------------------------------------------------

bool InputPair::sendSide(IDEVICE* dev, SideParam& p) const
{
    return stepSendWhilePending(p.pending, [&](int) {
        if (isSide(p.pending.channel))
            (dev->*send)(indexFor(p.index, p.pending.channel), valueOf(p, p.pending.channel));
    });
}

bool InputPair::sendVolume(IDEVICE* dev)
{
    PendingByte& p = volumePending;
    if (!p.isPending())
        return false;
    if (p.count > PENDING_LIMIT)
        p.count = PENDING_LIMIT;
    p.countDown();
    const int ch = p.channel;
    // After the first send the model volume equals the value, so later ticks of the same pending
    // edit neither write again nor raise a refresh.
    if (!isSide(ch) || dev->getChannelVolume(ch) == p.value)
        return false;
    (dev->*send)(indexFor(volumeIndex, ch), p.value);
    // Only one side's index was written, but while linked both model volumes follow it.
    if (linked()) {
        dev->setChannelVolume(first, p.value);
        dev->setChannelVolume(first + 1, p.value);
    } else {
        dev->setChannelVolume(ch, p.value);
    }
    return true;
}

int InputPair::openTick(IDEVICE* dev)
{
    selected = dev->getSelectedChannel();
    const int ch = selected;
    step(dev, noiseGate, ch);
    return ch;
}

void InputPair::step(IDEVICE* dev, SideParam& p, int ch)
{
    if (sendSide(dev, p))
        dev->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
}

void InputPair::stepVolume(IDEVICE* dev, int ch)
{
    if (sendVolume(dev))
        dev->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
}

// --- Refreshes -------------------------------------------------------------------------

template <typename Send> void InputPair::flushOtherSide(PendingByte& p, int ch, Send send)
{
    if (!p.isPending() || p.channel == ch || !isSide(p.channel))
        return;
    // A count of 1 makes the send below the edit's last step, and clear drops it whatever that
    // send did.
    p.count = 1;
    send();
    p.clear();
}

bool InputPair::takeSelectedSide(IDEVICE* dev, std::initializer_list<SideParam*> pageParams)
{
    selected = dev->getSelectedChannel();
    const int ch = selected;
    flushOtherSide(noiseGate.pending, ch, [&] { sendSide(dev, noiseGate); });
    for (SideParam* p : pageParams)
        flushOtherSide(p->pending, ch, [&] { sendSide(dev, *p); });
    flushOtherSide(volumePending, ch, [&] { sendVolume(dev); });
    if (!isSide(ch))
        return false;
    volume = volumePending.isPending() && volumePending.channel == ch ? volumePending.value
                                                                      : dev->getChannelVolume(ch);
    return true;
}

void InputPair::loadProgram(IDEVICE* dev)
{
    selected = dev->getSelectedChannel();
    const quint8 firstVolume = g_currentProgram.get(static_cast<std::size_t>(firstVolumeByte));
    const quint8 secondVolume = g_currentProgram.get(static_cast<std::size_t>(secondVolumeByte));
    // On a channel outside the pair, volume keeps its earlier value, though both model volumes are
    // still loaded.
    if (isSide(selected))
        volume = selected == first ? firstVolume : secondVolume;
    dev->setChannelVolume(first, firstVolume);
    dev->setChannelVolume(first + 1, secondVolume);
    volumePending.clear();
    noiseGate.load();
}

bool InputPair::showSide(IDEVICE* dev, ParamBinding& binding, int volumeRow, int noiseGateRow)
{
    // Without a device, selected stays as the last operation read it.
    if (dev)
        selected = dev->getSelectedChannel();
    if (!isSide(selected))
        return false;
    binding.show(volumeRow, volume);
    binding.show(noiseGateRow, shown(noiseGate));
    return true;
}

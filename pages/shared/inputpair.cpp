#include "shared/inputpair.h"

#include "commands.h"
#include "paramindexes.h"

int InputPair::indexFor(int base, int ch) const
{
    return ch == first + 1 ? base + PARAM_PAIR_STRIDE : base;
}

void InputPair::store(quint8& firstValue, quint8& secondValue, int ch, int v) const
{
    const auto byte = static_cast<quint8>(v);
    if (linked()) {
        firstValue = byte;
        secondValue = byte;
    } else if (ch == first) {
        firstValue = byte;
    } else if (ch == first + 1) {
        secondValue = byte;
    }
}

int InputPair::recordEdit(IDEVICE* dev, quint8& firstValue, quint8& secondValue, PendingByte& p, int v) const
{
    const int ch = dev->getSelectedChannel();
    store(firstValue, secondValue, ch, v);
    p.record(static_cast<quint8>(v), ch);
    return ch;
}

void InputPair::recordVolumeEdit(IDEVICE* dev, ParamBinding& binding, int row, int control, int code,
                                 quint8& volume, PendingByte& volumePending)
{
    volume = static_cast<quint8>(code);
    binding.show(row, volume, binding.boundControl(row, control).role == Role::Slider ? control : -1);
    volumePending.record(volume, dev->getSelectedChannel());
}

quint8 InputPair::loadVolumes(IDEVICE* dev, PendingByte& volumePending, quint8 firstVolume,
                              quint8 secondVolume, int ch, quint8 shown) const
{
    dev->setChannelVolume(first, firstVolume);
    dev->setChannelVolume(first + 1, secondVolume);
    volumePending.clear();
    return isSide(ch) ? valueOf(firstVolume, secondVolume, ch) : shown;
}

int InputPair::openTick(IDEVICE* dev, int& selected, PendingByte& noiseGatePending, quint8 firstGate,
                        quint8 secondGate) const
{
    selected = dev->getSelectedChannel();
    const int ch = selected;
    if (stepSendSide(dev, *this, noiseGatePending, firstGate, secondGate, IN_PARAM_NOISE_GATE))
        dev->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    return ch;
}

bool stepSendSide(IDEVICE* dev, const InputPair& pair, PendingByte& p, quint8 firstValue, quint8 secondValue,
                  int baseIndex)
{
    return stepSendWhilePending(p, [&](int) {
        if (pair.isSide(p.channel))
            (dev->*pair.send)(pair.indexFor(baseIndex, p.channel),
                              pair.valueOf(firstValue, secondValue, p.channel));
    });
}

bool stepPairVolume(IDEVICE* dev, const InputPair& pair, PendingByte& p, int baseIndex)
{
    if (!p.isPending())
        return false;
    if (p.count > PENDING_LIMIT)
        p.count = PENDING_LIMIT;
    p.countDown();
    const int ch = p.channel;
    if (!pair.isSide(ch) || dev->getChannelVolume(ch) == p.value)
        return false;
    (dev->*pair.send)(pair.indexFor(baseIndex, ch), p.value);
    if (pair.linked()) {
        dev->setChannelVolume(pair.first, p.value);
        dev->setChannelVolume(pair.first + 1, p.value);
    } else {
        dev->setChannelVolume(ch, p.value);
    }
    return true;
}

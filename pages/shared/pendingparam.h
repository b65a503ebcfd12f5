#pragma once
// Deferred writes of the editing pages.
//
// A slot that a control's signal reaches only records the edited value in a
// PendingParam; the page's tick (every MAIN_TICK_MS) later compares, writes the model
// and sends the request. Every edit is sent at most twice: the counter a recording
// slot produces never exceeds PENDING_LIMIT (the filter and small page parameters
// count without bound, and the tick lowers them before it sends).
//
// The three send forms:
//  - Form A, compare and write (stepCompareWrite): on every tick while pending, write
//    the model when the pending value differs from it, read the model's value back,
//    send, then count down whether or not anything was written.
//  - Form B, store at once and send on send ticks (stepStore + stepSendOnTick): the
//    model follows on the next tick so the graph updates at once; the request goes out
//    only on ticks whose counter is a multiple of GRAPH_SEND_DIVIDER.
//  - Form C, send while pending (stepSendWhilePending): no comparison; the counter is
//    lowered to PENDING_LIMIT first, so two or more edits give exactly two requests.
//
// A pending edit of a channel parameter belongs to the channel it was made on
// (PendingParam::channel). When the user selects another channel while an edit is
// still pending, the page completes the edit on its own channel (flush) before it
// shows the new channel, so an edit never lands on a channel it was not made on and
// is never dropped.

#include <QtGlobal>

#include <cstddef>
#include <limits>

class QWidget;

// The largest counter a bounded recording slot produces.
constexpr int PENDING_LIMIT = 2;
// Band-gain and graphic-equaliser sends happen on ticks whose counter is a multiple of this.
constexpr int GRAPH_SEND_DIVIDER = 3;
// The tick counter restarts at 0 when an increment takes it above this value.
constexpr int TICK_COUNT_WRAP = 10000;
// No channel: the record holds a page parameter, or nothing was recorded yet.
constexpr int PENDING_NO_CHANNEL = -1;

// Opens a recording slot: true only while the control that emitted the signal holds
// the keyboard focus, so values set by the program (refresh, mirrored controls, reset)
// are not recorded as user edits. A control passed to keepEditOnFocusOut also passes
// while it handles its own focus-out.
bool focusGuard(const QWidget* control);

// A spin box with keyboard tracking off reports the typed value when the user presses
// Enter or leaves the field. When the user leaves it, the focus has already moved on
// as the box reports, so focusGuard alone would drop the edit while the box keeps
// showing it. After this call the report made during the control's focus-out counts
// as the user's edit. (The focus-out is delivered to the control from an event filter,
// so event filters installed on the control before this call no longer see it.)
void keepEditOnFocusOut(QWidget* control);

template <typename Count, typename Value> struct BasicPendingParam {
    Count count = 0;                  // 0: nothing pending
    Value value = Value();            // device code to write; the latest edit wins
    int channel = PENDING_NO_CHANNEL; // channel the pending edit belongs to
    int variant = 0;                  // output pages: the copy it belongs to, sing 0 or dance 1

    bool isPending() const { return count > 0; }

    // Band and graphic-equaliser controls: the counter grows only while below PENDING_LIMIT.
    void record(Value v, int ch = PENDING_NO_CHANNEL)
    {
        if (count < PENDING_LIMIT)
            ++count;
        value = v;
        channel = ch;
    }

    // Filter frequencies and small page parameters: the counter grows without the limit
    // (it saturates instead of wrapping, so a burst is never forgotten).
    void recordUnbounded(Value v, int ch = PENDING_NO_CHANNEL)
    {
        if (count < std::numeric_limits<Count>::max())
            ++count;
        value = v;
        channel = ch;
    }

    // Output pages: an unbounded edit that belongs to the sing (0) or dance (1) copy of ch.
    void recordCopy(Value v, int ch, int copyVariant)
    {
        recordUnbounded(v, ch);
        variant = copyVariant;
    }
    bool belongsTo(int ch, int copyVariant) const { return channel == ch && variant == copyVariant; }

    void countDown()
    {
        if (count > 0)
            --count;
    }

    void clear() { count = 0; }
};

// Band, graphic-equaliser and filter parameters: signed 32-bit counter and value.
using PendingParam = BasicPendingParam<int, int>;
// Small page parameters (selectors, level corrections): 8-bit counter and value.
using PendingByte = BasicPendingParam<quint8, quint8>;

// Form A. readModel() returns the model's current value, writeModel(v) stores v in
// the model (both channels of a linked pair), afterWrite() packs and sends and raises
// the refresh. Returns true when the model was written.
template <typename P, typename Read, typename Write, typename After>
bool stepCompareWrite(P& p, Read readModel, Write writeModel, After afterWrite)
{
    if (!p.isPending())
        return false;
    bool wrote = false;
    if (readModel() != p.value) {
        writeModel(p.value);
        p.value = readModel(); // the model may have clamped the value
        afterWrite();
        wrote = true;
    }
    p.countDown();
    return wrote;
}

// Form B, first half: store the pending value without a request when it differs from
// the model, then read it back. The counter is not changed. Returns true when stored.
template <typename P, typename Read, typename Store, typename After>
bool stepStore(P& p, Read readModel, Store store, After afterStore)
{
    if (!p.isPending() || readModel() == p.value)
        return false;
    store(p.value);
    p.value = readModel();
    afterStore();
    return true;
}

// Form B, second half: on a send tick, send the pending value and count down.
template <typename P, typename Send> bool stepSendOnTick(P& p, bool sendTick, Send send)
{
    if (!sendTick || !p.isPending())
        return false;
    send(p.value);
    p.countDown();
    return true;
}

// Form C: lower the counter to PENDING_LIMIT, count down and send, without comparing.
template <typename P, typename Send> bool stepSendWhilePending(P& p, Send send)
{
    if (!p.isPending())
        return false;
    if (p.count > PENDING_LIMIT)
        p.count = PENDING_LIMIT;
    p.countDown();
    send(p.value);
    return true;
}

// The tick of an output page (sing and dance copies): Form C for each parameter in the
// order given; sendStore(k, value) sends parameter k, writes its copy of the program and
// tells whether the tick ends there. Returns true when the tick ended after a send.
template <typename P, std::size_t N, typename SendStore>
bool sendOutputParams(P* const (&params)[N], SendStore sendStore)
{
    for (std::size_t k = 0; k < N; ++k) {
        bool end = false;
        stepSendWhilePending(*params[k], [&](auto v) { end = sendStore(k, v); });
        if (end)
            return true;
    }
    return false;
}

// The send-tick counter of a page: advanced once per tick at a fixed point of the
// tick; a tick on which it is a multiple of GRAPH_SEND_DIVIDER is a send tick.
class SendTickCounter
{
public:
    // Advances the counter (restarting at 0 above TICK_COUNT_WRAP) and tells whether
    // the tick is a send tick.
    bool advance()
    {
        ++m_count;
        if (m_count > TICK_COUNT_WRAP)
            m_count = 0;
        return isSendTick();
    }
    bool isSendTick() const { return m_count % GRAPH_SEND_DIVIDER == 0; }
    int value() const { return m_count; }
    void set(int v) { m_count = v; }

private:
    int m_count = 0;
};

// The linked pair a channel belongs to, from the link bytes of g_currentProgram:
// microphones 0/1, music 2/3, main 7/8 and surround 9/10 are linked while their byte
// is non-zero; the other channels have no partner.
struct ChannelPair {
    int first = -1;
    int second = -1;
    bool linked = false;

    // Model writes go to both channels of a linked pair (the first first), else to ch.
    int writeCount() const { return linked ? 2 : 1; }
};

// The pair of ch with the current link state; for an unlinked channel both members
// are ch and linked is false.
ChannelPair linkedPair(int ch);

// Calls f(channel) for every channel a model write of ch goes to: both channels of a
// linked pair, the pair's first channel first; else ch alone.
template <typename F> void forEachWriteChannel(int ch, F f)
{
    const ChannelPair pair = linkedPair(ch);
    if (pair.linked) {
        f(pair.first);
        f(pair.second);
    } else {
        f(ch);
    }
}
// The channel that band requests carry: the pair's first channel while linked, else ch.
int pairSendChannel(int ch);

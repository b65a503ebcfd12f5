#pragma once
// Waiting for a quiet link instead of for a fixed time. A page sends its edits on its ticks
// (twice at most, some only every third tick) and replies come back through the event loop,
// so "nothing (more) goes out" holds only after some ticks in a row without a frame. A busy
// machine stretches the time those ticks take, never their number.

#include "deviceemulator.h"
#include "emulatedstack.h"
#include "idevice.h"
#include "protocol.h"
#include "recordingobserver.h"
#include "testwaits.h"

#include <QDeadlineTimer>
#include <QTest>

// Ticks in a row without a frame after which the link counts as quiet: well past the two
// sends of an edit and a third tick's send.
constexpr int QUIET_TICKS = 8;

// The main window's tick period, kept between the ticks a test gives itself.
constexpr int TEST_TICK_MS = 50;

namespace waitquiet_detail
{

// Counts quiet ticks: ticks at which no request waited or ran in the link and the emulator
// had received no frame since the tick before.
class QuietTicks
{
public:
    QuietTicks(const DeviceEmulator& emu, IPROTOCOL& protocol)
        : emu(emu), protocol(protocol), frames(emu.frameCount())
    {
    }
    void onTick()
    {
        const int now = emu.frameCount();
        if (now != frames || !protocol.isIdle()) {
            frames = now;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    int count() const { return quiet; }

private:
    const DeviceEmulator& emu;
    IPROTOCOL& protocol;
    int frames;
    int quiet = 0;
};
} // namespace waitquiet_detail

// Waits until the device has ticked `ticks` times in a row with the link quiet. Something
// else ticks it: the main window's timer or a test's own. False when the link did not
// settle within timeoutMs.
inline bool waitQuiet(const DeviceEmulator& emu, IDEVICE* device, IPROTOCOL& protocol,
                      int ticks = QUIET_TICKS, int timeoutMs = FRAME_WAIT_MS)
{
    waitquiet_detail::QuietTicks quiet(emu, protocol);
    RecordingObserver counter(device); // registered last: it sees each tick after the pages
    counter.onTick = [&quiet] { quiet.onTick(); };
    return QTest::qWaitFor([&quiet, ticks] { return quiet.count() >= ticks; }, timeoutMs);
}

namespace waitquiet_detail
{
// Rounds a tick period apart, each calling tick and then letting the link finish what is
// under way, until `rounds` rounds in a row passed with the link quiet.
template <typename Tick>
bool settle(const DeviceEmulator& emu, IPROTOCOL& protocol, Tick tick, int rounds, int timeoutMs)
{
    QuietTicks quiet(emu, protocol);
    const QDeadlineTimer deadline(timeoutMs);
    while (quiet.count() < rounds) {
        tick();
        QTest::qWait(TEST_TICK_MS); // events flow between two ticks
        if (!QTest::qWaitFor([&protocol] { return protocol.isIdle(); }, int(deadline.remainingTime())))
            return false;
        quiet.onTick();
        if (deadline.hasExpired())
            return false;
    }
    return true;
}
} // namespace waitquiet_detail

// For a test that ticks its stack itself: ticks the device, a tick period apart, until
// `ticks` ticks in a row passed with the link quiet. False when the link did not settle
// within timeoutMs.
inline bool tickQuiet(EmulatedStack& stack, int ticks = QUIET_TICKS, int timeoutMs = FRAME_WAIT_MS)
{
    return waitquiet_detail::settle(
        stack.emu, stack.protocol, [&stack] { stack.remote.tick(); }, ticks, timeoutMs);
}

// Where nothing ticks the device and the test does not either: as many tick periods of
// events in a row with the link quiet. False when the link did not settle within timeoutMs.
inline bool pumpQuiet(const DeviceEmulator& emu, IPROTOCOL& protocol, int periods = QUIET_TICKS,
                      int timeoutMs = FRAME_WAIT_MS)
{
    return waitquiet_detail::settle(
        emu, protocol, [] {}, periods, timeoutMs);
}

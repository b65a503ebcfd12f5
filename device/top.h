#pragma once
// The one top-level controller record of the program and the event-pumping wait
// of the GUI flows.

#include <atomic>
#include <cstdint>

class IDEVICE;
class ISerialPort;
class IPROTOCOL;
class CDeviceSearcher;
class usb_com;

// Value the port search leaves in CTOPVMQ6::replyArrived when a port answered.
constexpr uint8_t SEARCH_FOUND = 99;

class CTOPVMQ6
{
public:
    CTOPVMQ6() = default;
    virtual ~CTOPVMQ6() = default;

    // Hand-shake byte between the GUI flows and the reply handlers. Written by the
    // protocol worker and the GUI thread, so it is atomic.
    std::atomic<uint8_t> replyArrived{0};
    std::atomic<uint8_t> micParamsFlag{0};

    IDEVICE* device = nullptr;
    ISerialPort* serialPort = nullptr;
    IPROTOCOL* protocol = nullptr;
    CDeviceSearcher* searcher = nullptr;
    usb_com* usb = nullptr;
};

extern CTOPVMQ6* g_top;

// Waits about ms milliseconds while it keeps processing the calling thread's events,
// and returns the time it measured. Measured on a monotonic clock. Once the waits have been
// ended (endWaits) it returns ms at once and processes nothing.
unsigned waitMs(unsigned ms);

// Ends every wait of the GUI flows: the program is closing, so a flow caught in a wait (and
// every later wait of it) goes on at once and runs to its end; the time counts as waited,
// so a flow that adds up its waits ends too. resumeWaits lets them wait again.
void endWaits();
void resumeWaits();
bool waitsEnded();

// The flows that wait on the device (connect and read-all, link re-read, program transfers,
// locks, files) ask one question in their waits: is the device lost? True when g_top's
// device vanished while online and no connection was made since (IDEVICE::isDeviceLost).
// A flow that sees it ends within its current wait step: its requests are withdrawn, its
// progress window closes, and it says nothing; the tool bar tells the user once.
bool deviceLost();
// The wait of such a flow: waitMs, cut short as soon as the device is lost. Returns false
// when waiting on the device is over: it is lost, or the waits were ended.
bool waitOnDevice(unsigned ms);

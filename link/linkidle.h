#pragma once
// Waiting for the main link to fall idle, and making way for CMD_DISCONNECT. The GUI
// flows use these when they take the device offline; they wait with events (waitMs).

#include <cstdint>

class IPROTOCOL;

// Waits with events (waitMs) until the protocol has no request waiting or running, at most
// about limitMs. True when it is idle. The GUI thread uses it before it opens or closes a
// transport, so it never waits on a transaction itself.
bool waitForIdleLink(IPROTOCOL* protocol, unsigned limitMs);

// Taking the device offline: withdrawReads before CMD_DISCONNECT is queued drops the reads
// still waiting (and stops the one running), which nobody waits for any more;
// letDisconnectThrough then waits with events until the link is idle, and when the writes
// in front of the disconnect take too long, withdraws them so the disconnect goes out.
// The limits are how long the writes, and then the disconnect, may take.
void withdrawReads(IPROTOCOL* protocol);
void letDisconnectThrough(IPROTOCOL* protocol, unsigned writesLimitMs = 2000,
                          unsigned disconnectLimitMs = 2000);

// Waits with events (waitMs) until no request of the command waits in the link or is being
// written, at most about limitMs. A flow that gives the device a fixed time to answer
// starts counting from there: the time before is the link's own (its worker starting, the
// frame written), which a busy machine stretches. True when the request went out (or was
// never queued).
bool waitUntilSent(IPROTOCOL* protocol, uint8_t command, unsigned limitMs);

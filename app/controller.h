#pragma once
// Start-up of the program: the controller with its communication stack, the
// single-instance guard and the configuration file.

#include <QString>

class CTOPVMQ6;
class IPROTOCOL;

// Key of the single-instance guard (a lock file of that name in the temporary folder).
extern const char* const SINGLE_INSTANCE_KEY;
// The configuration file, in the process's current directory.
extern const char* const CONFIG_FILE_NAME;

// Builds the controller and its communication stack for the program's whole run: the
// device proxy (with its inner model), the main protocol, the main serial port, the port
// searcher (which scans the COM ports once) and the USB HID transport; hands the serial
// port and the HID transport to the protocol, the protocol to the proxy, registers the
// proxy as the protocol's listener and sets device id 1. Needs no application object.
CTOPVMQ6* createController();
// The start of the program: the single-instance guard first, so that a refused start opens
// no port (an open can toggle a device's control lines), then createController. Null when
// another instance runs. lockDir as for claimSingleInstance.
CTOPVMQ6* startController(const QString& lockDir = QString());

// End of the run: stops the main protocol's worker (the transaction in progress ends,
// waiting requests are dropped), then closes the HID device and the main serial port.
// Harmless when called twice or with null.
void shutdownLink(CTOPVMQ6* top);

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

// Takes the single-instance guard for the rest of the process's life. False when another
// running instance holds it. A guard left behind by a crashed run is taken over.
// lockDir: where the lock file lives; empty = the system's temporary folder.
bool claimSingleInstance(const QString& lockDir = QString());
// Releases the guard taken by claimSingleInstance (tests; the program keeps it).
void releaseSingleInstance();

// Creates W9Config.ini in the current directory with CONNECTMOD=0 and ExMax=0 when it does
// not exist; an existing file is left untouched. True when the file was created.
bool ensureConfigFile();

#pragma once
// Start-up of the program: the controller with its communication stack, the
// single-instance guard and the configuration file.

#include "linkidle.h" // the waits of taking the device offline

#include <QString>

class CTOPVMQ6;
class IPROTOCOL;

// Key of the single-instance guard: a lock file of that name, one per user (see
// claimSingleInstance).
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

// Takes the single-instance guard for the rest of the process's life. False when another
// running instance holds it. A guard left behind by a crashed run is taken over.
// lockDir: where the lock file lives; empty = the user's own: the runtime folder
// ($XDG_RUNTIME_DIR) where there is one, else the temporary folder with the user's id in the
// file's name.
bool claimSingleInstance(const QString& lockDir = QString());
// Releases the guard taken by claimSingleInstance (tests; the program keeps it).
void releaseSingleInstance();

// Creates W9Config.ini in the current directory with CONNECTMOD=0 and ExMax=0 when it does
// not exist; an existing file is left untouched. True when the file was created.
bool ensureConfigFile();

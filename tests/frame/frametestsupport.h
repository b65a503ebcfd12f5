#pragma once
// Shared pieces of the application frame tests: a controller built and torn down per
// test, and the observer that records the refresh codes.

#include "controller.h"
#include "devicesearcher.h"
#include "idevice.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"
#include "usbcom.h"

#include "../common/recordingobserver.h" // by path: the benchmarks include this file too

#include <QtGlobal>

// Builds the controller into g_top with an empty COM port list unless W9_COM<n> names a
// port; tearDown releases it.
inline CTOPVMQ6* buildTestController()
{
    qputenv("W9_COM_PORTS", "");
    g_top = createController();
    return g_top;
}

inline void tearDownTestController()
{
    CTOPVMQ6* top = g_top;
    if (!top)
        return;
    shutdownLink(top);
    delete top->searcher;
    delete dynamic_cast<CProtocol*>(top->protocol);
    delete top->usb;
    delete top->serialPort;
    delete top->device;
    delete top;
    g_top = nullptr;
}

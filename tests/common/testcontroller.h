#pragma once
// The program's controller in g_top as main builds it, built and torn down per test, and a
// device emulator put behind its transports.

#include "controller.h"
#include "devicesearcher.h"
#include "idevice.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"
#include "usbcom.h"

#include <QString>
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

// Puts a device emulator behind the controller's chosen transport: over COM, COM1 points
// at the emulator's pseudo-terminal; over USB, the HID seam.
template <class Emulator> bool attachEmulator(Emulator& emu, bool com)
{
    if (com) {
        const QString path = emu.startPty();
        if (path.isEmpty())
            return false;
        qputenv("W9_COM1", path.toLocal8Bit());
    } else {
        g_top->usb->setBackend(emu.hidBackend());
        g_top->usb->setReadTimeoutMs(400);
    }
    return true;
}

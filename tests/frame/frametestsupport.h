#pragma once
// Shared pieces of the application frame tests: a controller built and torn down per
// test, an observer that records the refresh codes, and a collector for the flows'
// messages.

#include "controller.h"
#include "devicesearcher.h"
#include "idevice.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"
#include "usbcom.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <tuple>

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

struct Refresh {
    int code;
    int arg1;
    int arg2;
    bool operator==(const Refresh& o) const { return code == o.code && arg1 == o.arg1 && arg2 == o.arg2; }
};

inline char* toString(const Refresh& r)
{
    return qstrdup(QByteArray("(") + QByteArray::number(r.code) + ", " + QByteArray::number(r.arg1) + ", " +
                   QByteArray::number(r.arg2) + ")");
}

// Records every refresh code that reaches it (in the GUI thread).
class RecordingObserver : public IDISPWIDGET
{
public:
    explicit RecordingObserver(IDEVICE* device) : device(device) { device->addObserver(this); }
    ~RecordingObserver() override { device->removeObserver(this); }

    void notifyRefresh(int code, int arg1, int arg2) override { refreshes.append({code, arg1, arg2}); }
    void notifyTimeOut() override { ++ticks; }

    int count(int code) const
    {
        int n = 0;
        for (const Refresh& r : refreshes)
            n += r.code == code ? 1 : 0;
        return n;
    }

    IDEVICE* device;
    QList<Refresh> refreshes;
    int ticks = 0;
};

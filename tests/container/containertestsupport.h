#pragma once
// Test doubles of the container tests: a model that records its observers and the sends
// the pages make, a serial port that only records, and a modal dialog closer.

#include "fakeprotocol.h"
#include "localdevice.h"
#include "protocol.h"
#include "serialport.h"
#include "top.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

struct Sent {
    QString op;
    int a = 0;
    int b = 0;
    bool operator==(const Sent& o) const { return op == o.op && a == o.a && b == o.b; }
};

inline char* toString(const Sent& s)
{
    return qstrdup(QStringLiteral("%1(%2,%3)").arg(s.op).arg(s.a).arg(s.b).toUtf8());
}

class RecordingDevice : public CLocalDevice
{
public:
    QList<IDISPWIDGET*> observers;  // the list as this model keeps it
    QList<IDISPWIDGET*> registered; // every addObserver, in order
    QList<Sent> sent;

    void addObserver(IDISPWIDGET* o) override
    {
        CLocalDevice::addObserver(o);
        if (o) {
            observers.append(o);
            registered.append(o);
        }
    }
    void removeObserver(IDISPWIDGET* o) override
    {
        CLocalDevice::removeObserver(o);
        observers.removeAll(o);
    }
    bool disconnect() override
    {
        sent.append({QStringLiteral("disconnect")});
        return true;
    }
    bool sendMusicParam(int index, int value) override
    {
        sent.append({QStringLiteral("music"), index, value});
        return true;
    }
    bool sendMicParam(int index, int value) override
    {
        sent.append({QStringLiteral("mic"), index, value});
        return true;
    }
    bool sendEffectParam(int index, int value) override
    {
        sent.append({QStringLiteral("effect"), index, value});
        return true;
    }
    void copyChannel(int from, int to) override { sent.append({QStringLiteral("copy"), from, to}); }
    void setOutputSelected(int v) override
    {
        CLocalDevice::setOutputSelected(v);
        sent.append({QStringLiteral("outputSelected"), v});
    }
    bool requestSetupIndex() override
    {
        sent.append({QStringLiteral("setupIndex")});
        return true;
    }

    // Object names of the observers registered so far, in registration order.
    QStringList registeredNames() const
    {
        QStringList names;
        for (IDISPWIDGET* o : registered) {
            auto* object = dynamic_cast<QObject*>(o);
            names << (object ? object->objectName() : QStringLiteral("?"));
        }
        return names;
    }
};

class FakeSerialPort : public ISerialPort
{
public:
    QStringList calls;
    int number = 0;
    bool opened = false;

    void setPort(int n) override
    {
        number = n;
        calls << QStringLiteral("setPort %1").arg(n);
    }
    int port() override { return number; }
    bool open() override
    {
        opened = true;
        calls << QStringLiteral("open");
        return true;
    }
    void close() override
    {
        opened = false;
        calls << QStringLiteral("close");
    }
    bool writeByte(uint8_t) override { return false; }
    bool readByte(uint8_t&) override { return false; }
    bool spare() override { return false; }
    bool isOpen() override { return opened; }
    void drainInput() override {}
};

// A controller whose device is a RecordingDevice and whose protocol refuses every request;
// installed in g_top for its lifetime.
struct TestController {
    RecordingDevice device;
    FakeProtocol protocol;
    FakeSerialPort serialPort;
    CTOPVMQ6 top;

    TestController()
    {
        protocol.refuse = true;
        top.device = &device;
        top.protocol = &protocol;
        top.serialPort = &serialPort;
        g_top = &top;
    }
    ~TestController() { g_top = nullptr; }
};

// Rejects the next modal dialog as soon as it runs, after handing it to inspect.
inline void rejectNextModal(std::function<void(QWidget*)> inspect = {})
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            if (inspect)
                inspect(dialog);
            dialog->reject();
        }
    });
    timer->start();
}

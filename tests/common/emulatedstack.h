#pragma once
// The link to an emulated device as the program builds it: the device emulator behind a
// serial port on a pseudo-terminal or behind the USB HID seam, the protocol engine on that
// transport and, in EmulatedStack, the device proxy listening to it; in EmulatedTop, that
// stack as the program's controller. Also the port mapping the serial tests share.

#include "deviceemulator.h"
#include "protocol.h"
#include "remotedevice.h"
#include "serialport.h"
#include "testwaits.h"
#include "top.h"
#include "usbcom.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

enum class Transport { Serial, Hid };

// Calls tick until the emulator holds count frames of the command: at most ten ticks, each
// followed by a wait of up to 100 ms for the frames, then a last wait of up to FRAME_WAIT_MS
// for frames still on their way. False when they did not all arrive.
template <typename Tick> bool tickUntil(const DeviceEmulator& emu, uint8_t command, int count, Tick tick)
{
    for (int i = 0; i < 10 && emu.frameCount(command) < count; ++i) {
        tick();
        emu.waitForFrames(count, 100, command);
    }
    return emu.waitForFrames(count, FRAME_WAIT_MS, command);
}

// Maps COM<n> to path through W9_COM<n>; an empty path removes the mapping.
inline void setPortPath(int n, const QString& path)
{
    const QByteArray name = QStringLiteral("W9_COM%1").arg(n).toLatin1();
    if (path.isEmpty())
        qunsetenv(name.constData());
    else
        qputenv(name.constData(), QFile::encodeName(path));
}

// An emulator on a pseudo-terminal that COM<n> maps to; a silent one never answers. The
// mapping stays when the emulator goes.
inline std::unique_ptr<DeviceEmulator> emulatorOnPort(int n, bool answers = true)
{
    auto emu = std::make_unique<DeviceEmulator>();
    if (!answers) {
        EmulatorFaults f;
        f.silent = true;
        emu->setFaults(f);
    }
    setPortPath(n, emu->startPty());
    return emu;
}

// While it lives, only the ports a test maps exist: no system serial devices (W9_COM_PORTS
// is empty) and an empty current folder, so no W9Config.ini maps a port either.
class PortSandbox
{
public:
    PortSandbox()
        : previousDir(QDir::currentPath()), hadPortList(qEnvironmentVariableIsSet("W9_COM_PORTS")),
          previousPortList(qgetenv("W9_COM_PORTS"))
    {
        qputenv("W9_COM_PORTS", "");
        if (dir.isValid())
            QDir::setCurrent(dir.path());
    }
    ~PortSandbox()
    {
        QDir::setCurrent(previousDir);
        if (hadPortList)
            qputenv("W9_COM_PORTS", previousPortList);
        else
            qunsetenv("W9_COM_PORTS");
    }
    PortSandbox(const PortSandbox&) = delete;
    PortSandbox& operator=(const PortSandbox&) = delete;

    bool isValid() const { return dir.isValid(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    const QString previousDir;
    const bool hadPortList;
    const QByteArray previousPortList;
};

// The emulator, both transports and the protocol engine. Members are destroyed bottom-up,
// so the protocol stops before the transports go; a fixture that adds a listener of its own
// stops the protocol in its destructor, before the listener goes.
struct EmulatedLink {
    DeviceEmulator emu;
    CWinSerialPort port;
    usb_com usb;
    CProtocol protocol;

    EmulatedLink() = default;
    ~EmulatedLink()
    {
        protocol.shutdown();
        if (mappedPort)
            setPortPath(mappedPort, QString());
    }
    EmulatedLink(const EmulatedLink&) = delete;
    EmulatedLink& operator=(const EmulatedLink&) = delete;

    // Puts the protocol on the emulator and opens the transport: over the serial port, with
    // the emulator on a pseudo-terminal that COM<com> maps to while the link lives; over
    // HID, with the emulator behind the backend seam. False when the transport does not open.
    bool open(Transport transport, int com = 7)
    {
        if (transport == Transport::Serial) {
            const QString path = emu.startPty();
            if (path.isEmpty())
                return false;
            setPortPath(com, path);
            mappedPort = com;
            port.setPort(com);
            protocol.setSerialPort(&port);
            protocol.setTransport(TRANSPORT_SERIAL);
            return port.open();
        }
        usb.setBackend(emu.hidBackend());
        usb.setReadTimeoutMs(300);
        protocol.setUsb(&usb);
        protocol.setTransport(TRANSPORT_USB_HID);
        return usb.open();
    }

private:
    int mappedPort = 0;
};

// The link with the device proxy as the protocol's listener.
struct EmulatedStack : EmulatedLink {
    CRemoteDevice remote;

    EmulatedStack()
    {
        protocol.addListener(&remote);
        remote.setProtocol(&protocol);
    }
    ~EmulatedStack() { protocol.shutdown(); }

    // Asks for the device information and waits until the proxy is online.
    bool connectDevice(int timeoutMs = FRAME_WAIT_MS)
    {
        return remote.requestDeviceInfo() &&
               QTest::qWaitFor([this] { return remote.isConnected() != 0; }, timeoutMs);
    }
    // open() and connectDevice().
    bool start(Transport transport, int com = 7) { return open(transport, com) && connectDevice(); }
    // Ticks the model (and so every page registered with it) until the emulator holds count
    // frames of the command.
    bool tickUntil(uint8_t command, int count = 1)
    {
        return ::tickUntil(emu, command, count, [this] { remote.tick(); });
    }
};

// The stack as the program's controller: while it lives, g_top is a controller whose device
// and protocol are the stack's proxy and protocol engine. The protocol stops before g_top
// is cleared.
struct EmulatedTop : EmulatedStack {
    CTOPVMQ6 top;

    EmulatedTop()
    {
        top.device = &remote;
        top.protocol = &protocol;
        g_top = &top;
    }
    ~EmulatedTop()
    {
        protocol.shutdown();
        if (g_top == &top)
            g_top = nullptr;
    }
};

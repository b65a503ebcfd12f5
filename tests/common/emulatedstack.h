#pragma once
// The link to an emulated device as the program builds it: the device emulator behind a
// serial port on a pseudo-terminal or behind the USB HID seam, the protocol engine on that
// transport and, in EmulatedStack, the device proxy listening to it. Also the port mapping
// the serial tests share.

#include "deviceemulator.h"
#include "protocol.h"
#include "remotedevice.h"
#include "serialport.h"
#include "usbcom.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

enum class Transport { Serial, Hid };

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
    bool connectDevice(int timeoutMs = 5000)
    {
        return remote.requestDeviceInfo() &&
               QTest::qWaitFor([this] { return remote.isConnected() != 0; }, timeoutMs);
    }
    // open() and connectDevice().
    bool start(Transport transport, int com = 7) { return open(transport, com) && connectDevice(); }
};

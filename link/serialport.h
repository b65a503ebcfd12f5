#pragma once
// The byte-level serial port of the protocol engine, and the map from a port number
// ("COM%1", 1 to 100) to the device path it opens.
//
// Port map, first match wins for port number n:
//   1. environment variable W9_COM<n> (e.g. W9_COM1=/dev/pts/3);
//   2. key COM<n> in group [SerialPorts] of W9Config.ini in the current directory;
//   3. the n-th entry of the environment list W9_COM_PORTS (paths separated by ':' or ';');
//      when W9_COM_PORTS is set, even empty, it replaces the system list;
//   4. the n-th serial device of the system: USB adapters first (ttyUSB*, then ttyACM*),
//      then the built-in ports (ttyS*), each in numeric order.
// A number without a path cannot be opened.

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

class QRecursiveMutex;

constexpr int SERIAL_BAUD_RATE = 38400;
constexpr int SERIAL_FIRST_PORT = 1;
constexpr int SERIAL_LAST_PORT = 100;

class ISerialPort
{
public:
    // Stores the number; if it differs and the port is open, closes it and opens it again
    // under the new number.
    virtual void setPort(int number) = 0;
    virtual int port() = 0;
    // Opens the port exclusively (a port in use by another program reads as absent),
    // raw 38400 8N1 without flow control. True when open.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool writeByte(uint8_t byte) = 0;
    // Reads one waiting byte; returns false at once when none is waiting.
    virtual bool readByte(uint8_t& byte) = 0;
    virtual bool spare() = 0;
    virtual bool isOpen() = 0;
    // Discards every waiting input byte.
    virtual void drainInput() = 0;
    virtual ~ISerialPort() = default;
    // True when the device behind the port has gone: the line hung up or the system
    // reported an input/output error since the port was last opened. A silent device
    // that is still there never reads as gone. Ports that cannot tell say false.
    virtual bool isGone() { return false; }
    // Waits up to ms milliseconds for input (or a hang-up) without using the processor;
    // returns at once when a byte is waiting. Ports without such a wait sleep ms.
    virtual void waitForInput(int ms);
    // Closes the port and opens it again after pauseMs; true when it opened. A port that
    // can tell its device has gone, and that the name it was opened by no longer leads to
    // that device, stays closed: another device may have taken the name.
    virtual bool reopen(unsigned pauseMs);
    // The protocol that uses this port hands its transaction lock here; open and close
    // then take it. Ports that need no such lock ignore it.
    virtual void setTransactionLock(QRecursiveMutex* lock) { (void)lock; }
};

class CWinSerialPort : public ISerialPort
{
public:
    CWinSerialPort();
    ~CWinSerialPort() override; // releases the object; closes an open port

    void setPort(int number) override;
    int port() override;
    bool open() override;
    void close() override;
    bool writeByte(uint8_t byte) override;
    bool readByte(uint8_t& byte) override;
    bool spare() override { return false; }
    bool isOpen() override;
    void drainInput() override;
    void setTransactionLock(QRecursiveMutex* lock) override;
    bool isGone() override;
    void waitForInput(int ms) override;
    bool reopen(unsigned pauseMs) override;

    // Path of the open port (empty when closed).
    QString openPath() const;
    // Why the last open failed: the path it tried (empty when the number maps to none) and
    // the system's error number (0 when it opened).
    QString lastOpenPath() const;
    int lastOpenError() const;
    // The reason of the last failed open for the status line.
    QString openFailureText(bool chinese) const;

private:
    bool openLocked();
    void closeLocked();
    // Marks the port gone when err says the device is no longer there.
    void noteError(int err);
    // The path the port was opened by still names the device it holds (true when closed).
    bool stillNamed();

    std::atomic<int> fd{-1}; // system handle, -1 when closed
    std::atomic<int> number{0};
    QRecursiveMutex* lock = nullptr;
    QString path;
    QString failedPath;
    std::atomic<int> failedErrno{0};
    std::atomic<bool> gone{false}; // see isGone; cleared by a successful open
};

// "COM<n> (<path>): <reason>" for a port that could not be opened; the reason tells an
// absent device, a refused permission (with the dialout hint), a port in use and a file
// that is no serial device apart. err is the system's error number.
QString serialOpenFailureText(int number, const QString& path, int err, bool chinese);

// The device path of port number n by the map above (empty when none).
QString serialPortPath(int number);
// The system's serial devices in port-number order (COM1 first).
QStringList systemSerialDevices();
// Orders device file names the way the port numbers follow them: ttyUSB*, ttyACM*, then
// ttyS*, each by its number; other names are left out.
QStringList orderSerialDevices(const QStringList& names);
// "COM%1" for port number n.
QString serialPortName(int number);

#pragma once
// USB HID transport: carries protocol frames in 65-byte reports (report id 0 and 64
// frame bytes); frames longer than 64 bytes take two reports.
//
// The HID calls go through a small backend interface so that the device emulator can
// stand in for the processor: the default backend is hidapi; usb_com::setBackend (one
// object) or usb_com::setDefaultBackend (every object without its own) replaces it.

#include <QObject>

#include <atomic>
#include <cstddef>
#include <cstdint>

class QRecursiveMutex;

constexpr uint16_t USB_VENDOR_ID = 0x0416;
constexpr uint16_t USB_PRODUCT_ID = 0x511B;
constexpr int HID_REPORT_SIZE = 65; // report id 0 and 64 frame bytes
constexpr int HID_REPORT_DATA = 64;
constexpr int HID_READ_TIMEOUT_MS = 5000; // for each report of a reply
constexpr int HID_FRAME_BUFFER = 128;

// One open HID device.
class IHidDevice
{
public:
    virtual ~IHidDevice() = default; // releases the device
    // Writes one report (byte 0 the report id); returns the bytes written or -1.
    virtual int write(const uint8_t* data, size_t length) = 0;
    // Reads one input report (without report id) into data; waits at most timeoutMs.
    // Returns the bytes read, 0 when nothing came in time, -1 on error.
    virtual int readTimeout(uint8_t* data, size_t length, int timeoutMs) = 0;
    virtual bool setNonBlocking(bool on) = 0;
};

class IHidBackend
{
public:
    virtual ~IHidBackend() = default;
    // Initialises the library; false when it cannot (tried again on the next open).
    virtual bool init() = 0;
    // Opens the first device with these ids; null when absent or refused.
    virtual IHidDevice* open(uint16_t vendorId, uint16_t productId) = 0;
};

// The hidapi backend (process-wide object).
IHidBackend* hidapiBackend();

class usb_com : public QObject
{
    Q_OBJECT
public:
    explicit usb_com(QObject* parent = nullptr);
    ~usb_com() override; // releases an open device

    // Opens the device by vendor and product id (releasing one already open), switches
    // it to non-blocking reads. True when open.
    bool open();
    void close();
    bool isOpen() const { return device.load() != nullptr; }
    // True when a report could not be read or written since the device was last opened
    // (the device may have been unplugged). With a device open it also looks, without
    // waiting, whether a read fails now; an input report found that way is stale and is
    // dropped. A device that is there but silent never reads as gone.
    bool isGone();

    // Sends a frame of length bytes (11 + payload length, at most 128) as one or two
    // full 65-byte reports. Returns length, or -1 (no device, bad length, write refused).
    int writeFrame(const uint8_t* frame, int length);
    int writeReports(const uint8_t* frame, int length);
    // Reads one reply frame into out (128 bytes). Returns its length, 0 when it is
    // incomplete (time-out, wrong header or trailer, longer than two reports), -1 when no
    // device is open or the read failed.
    int readFrame(uint8_t* out);

    void setBackend(IHidBackend* backend);               // null: the default backend
    static void setDefaultBackend(IHidBackend* backend); // null: hidapi
    // Time-out for each report of a reply (HID_READ_TIMEOUT_MS; tests shorten it).
    void setReadTimeoutMs(int ms) { readTimeout = ms; }
    int readTimeoutMs() const { return readTimeout; }
    // The protocol that uses this device hands its transaction lock here; open and close
    // take it.
    void setTransactionLock(QRecursiveMutex* lock) { transactionLock = lock; }
    // A read in progress gives up (as a time-out) as soon as this flag is set; the protocol
    // that uses this device hands it its flag for a withdrawn request.
    void setAbortFlag(const std::atomic<bool>* flag) { abortFlag = flag; }

    // The open device, or null. Callers may test it to learn whether the device is open.
    std::atomic<IHidDevice*> device{nullptr};
    uint16_t vendorId = USB_VENDOR_ID;
    uint16_t productId = USB_PRODUCT_ID;

private:
    IHidBackend* activeBackend() const;
    int readReport(IHidDevice* dev);

    uint8_t outReport[HID_FRAME_BUFFER] = {};
    uint8_t inReport[HID_FRAME_BUFFER] = {};
    IHidBackend* backend = nullptr;
    std::atomic<int> readTimeout{HID_READ_TIMEOUT_MS};
    QRecursiveMutex* transactionLock = nullptr;
    std::atomic<const std::atomic<bool>*> abortFlag{nullptr};
    std::atomic<bool> gone{false};
};

/*
 * Carries protocol frames to and from a USB HID device through a replaceable backend: a per-object
 * backend wins, then the process-wide default, then the hidapi object. open and close swap the
 * atomic device pointer under the protocol's transaction lock. Frames leave as one or two
 * zero-padded 65-byte reports and come back the same way; readFrame checks the header and trailer
 * bytes. Any failed read or write sets gone, which only a successful open clears.
 */
#include "usbcom.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <hidapi.h>

#include <atomic>
#include <cstring>

namespace
{

// Wraps one hidapi handle and owns it: destruction closes the handle, so deleting the wrapper is
// the only way the device is released.
class HidapiDevice : public IHidDevice
{
public:
    explicit HidapiDevice(hid_device* d) : dev(d) {}
    ~HidapiDevice() override { hid_close(dev); }
    int write(const uint8_t* data, size_t length) override { return hid_write(dev, data, length); }
    int readTimeout(uint8_t* data, size_t length, int timeoutMs) override
    {
        return hid_read_timeout(dev, data, length, timeoutMs);
    }
    bool setNonBlocking(bool on) override { return hid_set_nonblocking(dev, on ? 1 : 0) == 0; }

private:
    hid_device* dev;
};

class HidapiBackend : public IHidBackend
{
public:
    // A successful init is remembered and skipped afterwards; a failed one leaves the flag false,
    // so the next open tries hid_init again.
    bool init() override
    {
        if (initialised)
            return true;
        initialised = hid_init() == 0;
        return initialised;
    }
    IHidDevice* open(uint16_t vendorId, uint16_t productId) override
    {
        // A null vendor-independent serial argument makes hidapi take the first device with these
        // ids.
        hid_device* d = hid_open(vendorId, productId, nullptr);
        return d ? new HidapiDevice(d) : nullptr;
    }

private:
    std::atomic<bool> initialised{false};
};

// Shared by every usb_com without its own backend; null means the hidapi object.
std::atomic<IHidBackend*> g_defaultHidBackend{nullptr};

} // namespace

IHidBackend* hidapiBackend()
{
    // A function-local static, built on first use and shared by the whole process.
    static HidapiBackend backend;
    return &backend;
}

usb_com::usb_com(QObject* parent) : QObject(parent) {}

usb_com::~usb_com()
{
    delete device.exchange(nullptr);
}

void usb_com::setBackend(IHidBackend* b)
{
    backend = b;
}

void usb_com::setDefaultBackend(IHidBackend* b)
{
    g_defaultHidBackend = b;
}

IHidBackend* usb_com::activeBackend() const
{
    // Example: no own backend and no default set gives the hidapi object.
    if (backend)
        return backend;
    IHidBackend* d = g_defaultHidBackend.load();
    return d ? d : hidapiBackend();
}

bool usb_com::open()
{
    QRecursiveMutex* l = transactionLock;
    if (l)
        l->lock();
    // The old device is released before the new one is opened, so a failed reopen leaves the
    // object closed rather than holding a stale handle.
    delete device.exchange(nullptr);
    IHidBackend* b = activeBackend();
    IHidDevice* d = nullptr;
    if (b->init()) {
        d = b->open(vendorId, productId);
        if (d)
            d->setNonBlocking(true);
    }
    // gone is cleared only on success; a failed open keeps a gone mark from before.
    if (d)
        gone = false;
    device = d;
    if (l)
        l->unlock();
    return d != nullptr;
}

void usb_com::close()
{
    QRecursiveMutex* l = transactionLock;
    if (l)
        l->lock();
    delete device.exchange(nullptr);
    if (l)
        l->unlock();
}

int usb_com::writeFrame(const uint8_t* frame, int length)
{
    // The length comes from the request (11 + payload length); the frame's own bytes may
    // hold 44 55 66 anywhere in a payload, so they are never searched for its end.
    if (!frame || length < 1 || length > HID_FRAME_BUFFER)
        return -1;
    return writeReports(frame, length);
}

int usb_com::writeReports(const uint8_t* frame, int length)
{
    std::memset(outReport, 0, sizeof outReport);
    IHidDevice* dev = device.load();
    if (!dev || !frame || length < 1 || length > HID_FRAME_BUFFER)
        return -1;
    // Every report goes out whole (65 bytes, zero padded): hidraw writes what it is given.
    int offset = 0;
    while (offset < length) {
        // Example: 71 bytes go out as a report of 64 frame bytes and one of 7 bytes padded with
        // zeros.
        const int part = qMin(HID_REPORT_DATA, length - offset);
        std::memset(outReport, 0, sizeof outReport);
        outReport[0] = 0; // report id
        std::memcpy(outReport + 1, frame + offset, size_t(part));
        const int written = dev->write(outReport, HID_REPORT_SIZE);
        // A refused write marks the device gone; a short but non-negative write only fails this
        // frame.
        if (written < 0)
            gone = true;
        if (written != HID_REPORT_SIZE)
            return -1;
        offset += part;
    }
    return length;
}

bool usb_com::isGone()
{
    if (gone.load())
        return true;
    IHidDevice* dev = device.load();
    if (dev) {
        // The buffer holds 128 bytes, so a full 65-byte report fits.
        uint8_t stale[HID_FRAME_BUFFER];
        if (dev->readTimeout(stale, HID_REPORT_SIZE, 0) < 0)
            gone = true;
    }
    return gone.load();
}

int usb_com::readReport(IHidDevice* dev)
{
    std::memset(inReport, 0, sizeof inReport);
    const std::atomic<bool>* abort = abortFlag.load();
    int n = 0;
    if (!abort) {
        n = dev->readTimeout(inReport, HID_REPORT_SIZE, readTimeout.load());
    } else {
        // In slices, so that a withdrawn request need not wait out the whole time-out.
        constexpr int SLICE_MS = 50;
        // Example: the 5000 ms default gives at most 100 slices of 50 ms; the loop ends at the
        // first report, an error, or the abort flag, which leaves n at 0 and so reads as a
        // time-out.
        for (int left = readTimeout.load(); left > 0 && !abort->load() && n == 0; left -= SLICE_MS)
            n = dev->readTimeout(inReport, HID_REPORT_SIZE, qMin(SLICE_MS, left));
    }
    if (n < 0)
        gone = true;
    return n;
}

int usb_com::readFrame(uint8_t* out)
{
    std::memset(inReport, 0, sizeof inReport);
    IHidDevice* dev = device.load();
    if (!dev)
        return -1;
    int n = readReport(dev);
    if (n < 0)
        return -1;
    if (n == 0)
        return 0;
    if (inReport[0] != 0x44 || inReport[1] != 0x55 || inReport[2] != 0x66)
        return 0;
    // The byte at offset 6 is the payload length; 11 bytes of framing surround it. Example: 53
    // gives 64, which still fits one report.
    const int total = inReport[6] + 11;
    if (total <= HID_REPORT_DATA) {
        if (inReport[total - 3] != 0x11 || inReport[total - 2] != 0x22 || inReport[total - 1] != 0x33)
            return 0;
        std::memcpy(out, inReport, size_t(total));
        return total;
    }
    // Two reports hold at most 128 frame bytes; a longer length byte is a broken reply.
    if (total > HID_FRAME_BUFFER)
        return 0;
    // Example: length byte 60 gives 71 bytes: 64 come from this report and the other 7 from the
    // next, and the trailer is then checked at bytes 68 to 70.
    std::memcpy(out, inReport, HID_REPORT_DATA);
    n = readReport(dev);
    if (n < 0)
        return -1;
    if (n == 0)
        return 0;
    const int rest = total - HID_REPORT_DATA;
    std::memcpy(out + HID_REPORT_DATA, inReport, size_t(rest));
    if (out[total - 3] != 0x11 || out[total - 2] != 0x22 || out[total - 1] != 0x33)
        return 0;
    return total;
}

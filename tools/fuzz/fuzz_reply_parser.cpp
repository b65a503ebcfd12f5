// libFuzzer target: the reply parser and the HID reply reassembly on arbitrary bytes.
//
// Input: byte 0 the expected reply length, byte 1 the request's command, byte 2 the
// parser's starting state; the rest is the received byte stream. The same stream is then
// served as HID input reports (64 bytes each) to usb_com::readFrame.

#include "protocol.h"
#include "usbcom.h"

#include <cstdlib>
#include <cstring>

namespace
{

class StreamHidDevice : public IHidDevice
{
public:
    StreamHidDevice(const uint8_t* d, size_t n) : data(d), size(n) {}
    int write(const uint8_t*, size_t length) override { return int(length); }
    int readTimeout(uint8_t* out, size_t length, int) override
    {
        if (at >= size)
            return 0;
        const size_t n = std::min<size_t>({length, size_t(HID_REPORT_DATA), size - at});
        std::memcpy(out, data + at, n);
        at += n;
        return int(n);
    }
    bool setNonBlocking(bool) override { return true; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

class StreamHidBackend : public IHidBackend
{
public:
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool init() override { return true; }
    IHidDevice* open(uint16_t, uint16_t) override { return new StreamHidDevice(data, size); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    ProtocolRequest r;
    r.replyLength = data[0];
    r.command = data[1];
    r.parserState = int32_t(int8_t(data[2])); // negative and unknown states too
    // Byte 2 repeated in all four bytes, computed unsigned: 0xFF gives -1, not an overflow.
    r.checksum = static_cast<int32_t>(uint32_t(data[2]) * 0x01010101u);
    const uint8_t* stream = data + 3;
    const size_t n = size - 3;
    for (size_t i = 0; i < n; ++i) {
        parseReplyByte(&r, stream[i]);
        if (r.parserState < PARSE_IDLE || r.parserState > PARSE_DONE)
            std::abort();
        if (r.parserState == PARSE_DATA && r.index >= r.replyLength && r.replyLength != 0)
            std::abort();
    }

    static StreamHidBackend backend;
    backend.data = stream;
    backend.size = n;
    usb_com usb;
    usb.setBackend(&backend);
    usb.setReadTimeoutMs(0);
    if (!usb.open())
        std::abort();
    uint8_t frame[HID_FRAME_BUFFER + 1];
    frame[HID_FRAME_BUFFER] = 0xEE; // guard byte: readFrame must never reach it
    const int got = usb.readFrame(frame);
    if (got > HID_FRAME_BUFFER || got < -1 || frame[HID_FRAME_BUFFER] != 0xEE)
        std::abort();
    ProtocolRequest h;
    h.replyLength = data[0];
    for (int i = 0; i < got && h.parserState != PARSE_DONE; ++i)
        parseReplyByte(&h, frame[i]);
    return 0;
}

#pragma once
// The protocol engine: the request record, the wire frame, the reply parser and the
// worker that carries requests to the processor over the serial port or USB HID.
//
// Request frame: 11 22 33 A5 01 CMD LEN payload[LEN] CHK 44 55 66
// Reply frame:   44 55 66 A5 01 CMD LEN data[LEN]    CHK 11 22 33
// CHK = (1 + CMD + LEN + sum of the payload bytes) & 0x7F.

#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class ISerialPort;
class usb_com;

constexpr int PROTOCOL_QUEUE_LIMIT = 43; // the 42 chunk reads of one program fit
constexpr uint8_t FRAME_HOST_BYTES[3] = {0x11, 0x22, 0x33};
constexpr uint8_t FRAME_DEVICE_BYTES[3] = {0x44, 0x55, 0x66};
constexpr uint8_t FRAME_SYNC = 0xA5;
constexpr uint8_t FRAME_ADDRESS = 0x01;
constexpr uint8_t FRAME_CHECKSUM_MASK = 0x7F;
constexpr int FRAME_OVERHEAD = 11;
constexpr int PROTOCOL_FRAME_BUFFER = 128; // HID frame buffer: two reports of 64 frame bytes
constexpr int PROTOCOL_MAX_HID_PAYLOAD = PROTOCOL_FRAME_BUFFER - FRAME_OVERHEAD; // 117
constexpr int PROTOCOL_PAYLOAD_SIZE = 257;
constexpr int PROTOCOL_REPLY_SIZE = 256;
constexpr int PROTOCOL_REPLY_CLEARED = 100; // reply bytes cleared before each receive
// While the link is idle with its transport open, the worker looks this often whether the
// device behind it has gone.
constexpr int PROTOCOL_WATCH_MS = 250;

// Transport codes (IPROTOCOL::setTransport).
constexpr uint8_t TRANSPORT_SERIAL = 0;
constexpr uint8_t TRANSPORT_USB_HID = 1;

// Values of ProtocolRequest::parserState.
enum ParserState : int32_t {
    PARSE_IDLE = 0,
    PARSE_WAIT_55 = 3,
    PARSE_WAIT_66 = 4,
    PARSE_SYNC = 5,
    PARSE_ADDRESS = 6,
    PARSE_COMMAND = 7,
    PARSE_LENGTH = 8,
    PARSE_DATA = 9,
    PARSE_CHECKSUM = 10,
    PARSE_END_11 = 11,
    PARSE_END_22 = 12,
    PARSE_END_33 = 13,
    PARSE_DONE = 14,
};

// One command transaction. The requester allocates it with new and fills command,
// deviceId, length, payload, replyLength, timeoutMs and attempts; from enqueue on it belongs
// to the protocol and then to the listener that deletes it (the device proxy).
struct ProtocolRequest {
    uint8_t command = 0;  // CMD byte of the frame; the listeners dispatch on it
    uint8_t deviceId = 0; // kept in the record, never transmitted
    uint8_t length = 0;   // payload length N, the frame's LEN byte
    uint8_t payload[PROTOCOL_PAYLOAD_SIZE] = {};
    int32_t checksum = 0;                    // work field of the frame writer and the parser
    uint8_t replyCommand = 0;                // CMD byte of the received reply (stored, not compared)
    uint8_t attempts = 0;                    // send attempts (1 or 2 in use)
    uint8_t index = 0;                       // work field: the parser's data index
    uint8_t replyLength = 0;                 // reply data bytes expected (0 for plain writes)
    uint8_t reply[PROTOCOL_REPLY_SIZE] = {}; // reply data; bytes that did not arrive read 0
    int32_t parserState = PARSE_IDLE;
    int32_t timeoutMs = 0;           // serial receive time-out
    uint8_t failed = 0;              // 1 when no complete reply was received
    uint8_t active = 0;              // set by the builders, not read by the engine
    ProtocolRequest* next = nullptr; // chain pointer; builders leave it null
};

// Listener of a protocol: called once for every executed request, in the worker thread,
// outside the protocol's lock, also when the request failed.
class IProtocolEvent
{
public:
    virtual void onRequestFinished(ProtocolRequest* request) = 0;
    // The device behind the transport has gone (the line hung up, or a read or write failed
    // and the transport could not be opened again). The requests that were waiting have been
    // withdrawn and the transport is closed. Called in the worker thread, outside the lock,
    // after the failed request's onRequestFinished; also while the link is idle.
    virtual void onTransportLost() {}

protected:
    ~IProtocolEvent() = default;
};

class IPROTOCOL
{
public:
    virtual void setSerialPort(ISerialPort* port) = 0;
    virtual ISerialPort* serialPort() = 0;
    virtual void addListener(IProtocolEvent* listener) = 0;
    virtual void removeListener(IProtocolEvent* listener) = 0;
    virtual void setUsb(usb_com* usb) = 0;
    virtual void setTransport(uint8_t code) = 0;
    virtual uint8_t transport() = 0;
    // Queues a request. Returns true when it was queued; false when the queue was full
    // (or the protocol shut down): the request has then been deleted and no listener runs.
    virtual bool enqueue(ProtocolRequest* request) = 0;
    // Withdraws the waiting requests that `which` selects: they are deleted without being
    // executed and no listener runs for them. A selected request already being executed
    // stops waiting for its reply at once and ends failed (its listeners run). A flow that
    // gives up withdraws its own requests this way, so that what it queued does not keep
    // the link busy behind it. Returns the number of waiting requests withdrawn.
    using RequestFilter = std::function<bool(const ProtocolRequest&)>;
    virtual int withdraw(const RequestFilter& which) = 0;
    // True when no request waits and none is being executed or handed to the listeners.
    virtual bool isIdle() = 0;
    // True while a request that `which` selects waits in the queue or is being executed
    // with its frame not yet wholly written: the device has not been asked yet.
    virtual bool hasUnsent(const RequestFilter& which) = 0;

protected:
    ~IPROTOCOL() = default;
};

// True for a request that asks the device for data (its reply carries some).
inline bool isReadRequest(const ProtocolRequest& r)
{
    return r.replyLength > 0;
}

// Writes the request frame of r into out (room for 11 + r.length bytes) and returns its
// length. Leaves r untouched.
int buildRequestFrame(const ProtocolRequest& r, uint8_t* out);
// Writes a reply frame for the given data into out (room for 11 + length bytes); returns
// its length. Used by the emulator and the tests.
int buildReplyFrame(uint8_t command, const uint8_t* data, uint8_t length, uint8_t* out);
// Feeds one received byte to r's reply parser (replyLength, reply, checksum, index and
// parserState). Never writes outside r.reply.
void parseReplyByte(ProtocolRequest* r, uint8_t byte);

class CProtocol : public QThread, public IPROTOCOL
{
    Q_OBJECT
public:
    CProtocol();
    // Stops the worker (shutdown) before the object goes; the transports are not closed.
    ~CProtocol() override;

    void setSerialPort(ISerialPort* port) override;
    ISerialPort* serialPort() override;
    void addListener(IProtocolEvent* listener) override;
    void removeListener(IProtocolEvent* listener) override;
    void setUsb(usb_com* usb) override;
    usb_com* usb();
    void setTransport(uint8_t code) override;
    uint8_t transport() override;
    bool enqueue(ProtocolRequest* request) override;
    int withdraw(const RequestFilter& which) override;
    bool isIdle() override;
    bool hasUnsent(const RequestFilter& which) override;

    // Number of requests waiting (not counting one being executed).
    int pendingCount();
    // Stops the worker: the transaction in progress ends normally (its listeners run),
    // waiting requests are deleted without being executed, and later enqueues are refused.
    // Returns when the worker thread has ended. Call it before closing the transports.
    void shutdown();
    // The lock held around each attempt. The transports handed to this protocol take it
    // in their open and close, so a connect flow opening or closing a port from the GUI
    // thread never runs inside a transaction.
    QRecursiveMutex* transactionLock() { return &mutex; }

protected:
    void run() override;

private:
    void transact(ProtocolRequest* r);
    bool sendSerial(ProtocolRequest* r);
    bool sendUsb(ProtocolRequest* r);
    bool receiveSerial(ProtocolRequest* r);
    bool receiveUsb(ProtocolRequest* r);
    bool aborted() const { return abortCurrent.load(); }
    // Sleeps ms in short slices; returns early when the current request is withdrawn.
    void sleepUnlessAborted(unsigned ms);
    void parseByte(ProtocolRequest* r, uint8_t byte) { parseReplyByte(r, byte); }
    void notifyListeners(ProtocolRequest* r);
    // The current request's frame has gone out (hasUnsent no longer counts it).
    void markSent();
    static void deleteChain(ProtocolRequest* r);
    // Under the transaction lock: true when the chosen transport says its device has gone
    // and it does not open again.
    bool transportVanished();
    // The chosen transport and both transports, read under the state lock.
    struct Transports {
        uint8_t code;
        ISerialPort* serial;
        usb_com* usb;
    };
    Transports transports();
    // While idle: the same look, when the transport is open and the lock is free.
    bool watchTransport();
    bool transportOpen();
    // Withdraws every waiting request and tells the listeners that the device has gone.
    void reportLost();

    QRecursiveMutex mutex; // held around each attempt
    QMutex queueLock;      // short lock of the queue and the worker's life
    QWaitCondition queueWake;
    std::deque<ProtocolRequest*> queue;
    ProtocolRequest* current = nullptr; // being executed; guarded by queueLock
    bool executing = false;             // a request is executed or with its listeners; guarded by queueLock
    bool currentSent = false;           // the current request's frame went out; guarded by queueLock
    std::atomic<bool> abortCurrent{false}; // the current request's receive gives up
    bool stopping = false;
    bool started = false;

    QMutex stateLock; // transports, transport code and listeners
    usb_com* usbTransport = nullptr;
    ISerialPort* port = nullptr;
    std::vector<IProtocolEvent*> listeners;
    uint8_t transportCode = TRANSPORT_SERIAL;
};

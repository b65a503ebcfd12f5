/*
 * Builds and parses the link's request and reply frames, and runs the CProtocol worker thread,
 * which carries queued ProtocolRequest records one at a time over the serial port or the USB HID
 * transport, whichever the transport code selects. A requester enqueues a record. run takes it
 * from the deque under queueLock, transact sends and receives it under the recursive transaction
 * mutex for up to its number of attempts, and notifyListeners hands it to the listeners, who then
 * own it. withdraw and shutdown delete waiting records, and withdraw can end the current receive
 * through the atomic abort flag. While idle with an open transport, run polls watchTransport and
 * reports a lost device by draining the queue and calling onTransportLost.
 */
#include "protocol.h"

#include "commands.h"
#include "serialport.h"
#include "usbcom.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutexLocker>

#include <cstring>

namespace
{

// lead[0..2] A5 01 CMD LEN data[LEN] CHK trail[0..2]; the address byte counts as the 1 of
// the checksum.
int buildFrame(const uint8_t (&lead)[3], const uint8_t (&trail)[3], uint8_t command, const uint8_t* data,
               uint8_t length, uint8_t* out)
{
    // Writes lead, sync, address, CMD, LEN, data, checksum and trail in that order, so a frame is
    // always 11 + length bytes. For command 0x10 with data {3, 4}: sum = 1 + 16 + 2 + 3 + 4 = 26,
    // CHK = 26 & 0x7F = 26, and 13 bytes are written. out must have room for all of them, since
    // nothing is checked here.
    int n = 0;
    for (uint8_t b : lead)
        out[n++] = b;
    out[n++] = FRAME_SYNC;
    out[n++] = FRAME_ADDRESS;
    // The sum starts at 1 for the address byte and is kept in 32 bits, so even 255 data bytes of
    // 255 cannot overflow before the mask keeps the low 7 bits.
    uint32_t sum = 1u + command + length;
    out[n++] = command;
    out[n++] = length;
    for (int i = 0; i < length; ++i) {
        out[n++] = data[i];
        sum += data[i];
    }
    out[n++] = uint8_t(sum & FRAME_CHECKSUM_MASK);
    for (uint8_t b : trail)
        out[n++] = b;
    return n;
}

// Puts next in slot; the transaction lock goes from the transport it replaces to next.
template <class Transport> void replaceTransport(Transport*& slot, Transport* next, QRecursiveMutex* lock)
{
    // The old transport loses the lock before the slot changes, so a replaced transport no longer
    // points at this protocol's mutex. Setting the same transport again keeps its lock and just
    // sets it once more.
    if (slot && slot != next)
        slot->setTransactionLock(nullptr);
    slot = next;
    if (slot)
        slot->setTransactionLock(lock);
}

} // namespace

int buildRequestFrame(const ProtocolRequest& r, uint8_t* out)
{
    return buildFrame(FRAME_HOST_BYTES, FRAME_DEVICE_BYTES, r.command, r.payload, r.length, out);
}

int buildReplyFrame(uint8_t command, const uint8_t* data, uint8_t length, uint8_t* out)
{
    return buildFrame(FRAME_DEVICE_BYTES, FRAME_HOST_BYTES, command, data, length, out);
}

static void addToChecksum(ProtocolRequest* r, uint32_t value)
{
    r->checksum = int32_t(uint32_t(r->checksum) + value);
}

void parseReplyByte(ProtocolRequest* r, uint8_t b)
{
    // A state machine that takes one step per byte: the device lead 44 55 66, then A5, 01, CMD,
    // LEN, data, checksum and the host trailer 11 22 33. A byte that does not match what the
    // current state waits for is dropped and the state stays, so noise before or inside a frame is
    // skipped rather than ending the parse.
    switch (r->parserState) {
    case PARSE_IDLE:
    // State 2 waits for the first lead byte like PARSE_IDLE; state 1 falls back to PARSE_IDLE
    // without looking at the byte.
    case 2:
        if (b == 0x44) {
            // Each lead byte resets index and checksum, so a frame that restarts after garbage
            // sums only its own bytes.
            r->index = 0;
            r->checksum = 0;
            r->parserState = PARSE_WAIT_55;
        }
        break;
    case 1:
        r->parserState = PARSE_IDLE;
        break;
    case PARSE_WAIT_55:
        if (b == 0x55) {
            r->index = 0;
            r->checksum = 0;
            r->parserState = PARSE_WAIT_66;
        }
        break;
    case PARSE_WAIT_66:
        if (b == 0x66) {
            r->index = 0;
            r->checksum = 0;
            r->parserState = PARSE_SYNC;
        }
        break;
    case PARSE_SYNC:
        if (b == FRAME_SYNC)
            r->parserState = PARSE_ADDRESS;
        break;
    case PARSE_ADDRESS:
        if (b == FRAME_ADDRESS) {
            // The address byte adds 1, matching the 1u that buildFrame starts its sum with.
            addToChecksum(r, 1);
            r->parserState = PARSE_COMMAND;
        }
        break;
    case PARSE_COMMAND:
        addToChecksum(r, b);
        r->replyCommand = b;
        r->parserState = PARSE_LENGTH;
        break;
    case PARSE_LENGTH:
        // The LEN byte only tells whether data follows; the request fixes how much is taken.
        addToChecksum(r, b);
        r->index = 0;
        // Data is then counted against replyLength, not LEN. With LEN 5 and replyLength 3, the
        // parser moves to the checksum after three data bytes and compares the fourth as the
        // checksum.
        r->parserState = b != 0 ? PARSE_DATA : PARSE_CHECKSUM;
        break;
    case PARSE_DATA:
        addToChecksum(r, b);
        r->reply[r->index] = b; // index is a byte and reply holds 256: always inside
        r->index = uint8_t(r->index + 1);
        // With replyLength 0 and a nonzero LEN, one byte is stored and the index (now 1) already
        // reaches 0, so the checksum state follows after a single data byte.
        if (r->index >= r->replyLength)
            r->parserState = PARSE_CHECKSUM;
        break;
    case PARSE_CHECKSUM:
        // A mismatching byte leaves the state here, so each further byte is compared until one
        // equals the masked sum.
        r->checksum = int32_t(uint32_t(r->checksum) & FRAME_CHECKSUM_MASK);
        if (b == uint32_t(r->checksum))
            r->parserState = PARSE_END_11;
        break;
    case PARSE_END_11:
        if (b == FRAME_HOST_BYTES[0])
            r->parserState = PARSE_END_22;
        break;
    case PARSE_END_22:
        if (b == FRAME_HOST_BYTES[1])
            r->parserState = PARSE_END_33;
        break;
    case PARSE_END_33:
        if (b == FRAME_HOST_BYTES[2])
            r->parserState = PARSE_DONE;
        break;
    default: // PARSE_DONE and anything unknown start over
        r->parserState = PARSE_IDLE;
        break;
    }
}

CProtocol::CProtocol() : QThread(nullptr)
{
    setObjectName(QStringLiteral("CProtocol"));
}

CProtocol::~CProtocol()
{
    // shutdown has ended the worker before the USB transport loses its pointer to abortCurrent, a
    // member that is about to be destroyed.
    shutdown();
    QMutexLocker l(&stateLock);
    if (usbTransport)
        usbTransport->setAbortFlag(nullptr);
}

void CProtocol::setSerialPort(ISerialPort* p)
{
    QMutexLocker l(&stateLock);
    replaceTransport(port, p, &mutex);
}

ISerialPort* CProtocol::serialPort()
{
    QMutexLocker l(&stateLock);
    return port;
}

void CProtocol::addListener(IProtocolEvent* listener)
{
    QMutexLocker l(&stateLock);
    listeners.push_back(listener);
}

void CProtocol::removeListener(IProtocolEvent* listener)
{
    QMutexLocker l(&stateLock);
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (*it == listener) {
            listeners.erase(it);
            break;
        }
    }
}

void CProtocol::setUsb(usb_com* u)
{
    QMutexLocker l(&stateLock);
    // The replaced USB transport stops seeing abortCurrent and the new one gets it, so withdraw
    // can cut its read short.
    if (usbTransport && usbTransport != u)
        usbTransport->setAbortFlag(nullptr);
    replaceTransport(usbTransport, u, &mutex);
    if (usbTransport)
        usbTransport->setAbortFlag(&abortCurrent);
}

usb_com* CProtocol::usb()
{
    QMutexLocker l(&stateLock);
    return usbTransport;
}

void CProtocol::setTransport(uint8_t code)
{
    QMutexLocker l(&stateLock);
    transportCode = code;
}

uint8_t CProtocol::transport()
{
    QMutexLocker l(&stateLock);
    return transportCode;
}

void CProtocol::deleteChain(ProtocolRequest* r)
{
    while (r) {
        ProtocolRequest* next = r->next;
        delete r;
        r = next;
    }
}

bool CProtocol::enqueue(ProtocolRequest* request)
{
    if (!request)
        return false;
    QMutexLocker l(&queueLock);
    // A full queue (43 waiting) or a stopping protocol deletes the whole chain outside the lock;
    // the caller must not touch the pointer afterwards.
    if (stopping || int(queue.size()) >= PROTOCOL_QUEUE_LIMIT) {
        l.unlock();
        deleteChain(request);
        return false;
    }
    queue.push_back(request);
    // The worker starts lazily with the first accepted request and never twice, since started
    // stays set.
    if (!started) {
        started = true;
        start(QThread::InheritPriority);
    }
    queueWake.wakeOne();
    return true;
}

int CProtocol::withdraw(const RequestFilter& which)
{
    if (!which)
        return 0;
    std::vector<ProtocolRequest*> taken;
    {
        QMutexLocker l(&queueLock);
        for (auto it = queue.begin(); it != queue.end();) {
            if (which(**it)) {
                taken.push_back(*it);
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
        // The record being executed is not deleted here. Only the abort flag is raised; transact
        // still finishes it and hands it to the listeners as failed.
        if (current && which(*current))
            abortCurrent = true;
    }
    // Records are deleted after queueLock is released, so no destructor runs under the lock.
    for (ProtocolRequest* r : taken)
        deleteChain(r);
    return int(taken.size());
}

bool CProtocol::isIdle()
{
    QMutexLocker l(&queueLock);
    // executing stays true until the worker is back at the top of its loop, after the listeners
    // ran, so a request still with its listeners counts as busy.
    return queue.empty() && !current && !executing;
}

bool CProtocol::hasUnsent(const RequestFilter& which)
{
    if (!which)
        return false;
    QMutexLocker l(&queueLock);
    // The current request counts only until markSent, that is, until its frame has been wholly
    // written.
    if (current && !currentSent && which(*current))
        return true;
    for (const ProtocolRequest* r : queue)
        if (which(*r))
            return true;
    return false;
}

int CProtocol::pendingCount()
{
    QMutexLocker l(&queueLock);
    return int(queue.size());
}

void CProtocol::shutdown()
{
    {
        QMutexLocker l(&queueLock);
        stopping = true;
        queueWake.wakeAll();
    }
    // Called from the worker itself, wait would never return, so it is skipped there.
    if (QThread::currentThread() != this)
        wait();
    std::deque<ProtocolRequest*> left;
    {
        QMutexLocker l(&queueLock);
        left.swap(queue);
    }
    for (ProtocolRequest* r : left)
        deleteChain(r);
}

void CProtocol::run()
{
    for (;;) {
        ProtocolRequest* r = nullptr;
        {
            QMutexLocker l(&queueLock);
            executing = false;
            while (queue.empty() && !stopping) {
                // With a transport open, look now and then whether its device is still
                // there; otherwise sleep until a request comes.
                if (!transportOpen()) {
                    queueWake.wait(&queueLock);
                    continue;
                }
                // Returns to the loop top when woken, when a request arrived, or when stopping;
                // only a full 250 ms of quiet leads to a transport check.
                if (queueWake.wait(&queueLock, QDeadlineTimer(PROTOCOL_WATCH_MS)) || !queue.empty() ||
                    stopping)
                    continue;
                // queueLock is dropped around the check and the report because reportLost takes
                // queueLock itself.
                l.unlock();
                const bool lost = watchTransport();
                if (lost)
                    reportLost();
                l.relock();
            }
            if (stopping)
                return; // shutdown deletes what is still waiting
            r = queue.front();
            queue.pop_front();
            if (r->next) {
                // A chained record is never executed; nobody else would free it.
                l.unlock();
                deleteChain(r);
                continue;
            }
            current = r;
            currentSent = false;
            executing = true;
            // The abort flag is cleared for each new request, so a withdraw meant for the previous
            // one cannot end this one.
            abortCurrent = false;
        }
        // transact runs without queueLock, so enqueue, withdraw and isIdle stay usable from other
        // threads during the exchange.
        transact(r);
    }
}

bool CProtocol::transportOpen()
{
    QMutexLocker l(&stateLock);
    if (transportCode == TRANSPORT_SERIAL)
        return port && port->isOpen();
    if (transportCode == TRANSPORT_USB_HID)
        return usbTransport && usbTransport->isOpen();
    return false;
}

CProtocol::Transports CProtocol::transports()
{
    QMutexLocker l(&stateLock);
    return {transportCode, port, usbTransport};
}

bool CProtocol::transportVanished()
{
    const auto [code, sp, u] = transports();
    // A device that reported an error gets one more open: one that is still there (a
    // write refused once) carries on; one that is gone cannot be opened.
    if (code == TRANSPORT_SERIAL && sp && sp->isGone())
        return !sp->reopen(15);
    if (code == TRANSPORT_USB_HID && u && u->isGone()) {
        u->close();
        QThread::msleep(50);
        return !u->open();
    }
    return false;
}

bool CProtocol::watchTransport()
{
    // tryLock instead of lock: while another thread holds the transaction mutex, this idle check
    // is skipped and tried again after the next wait.
    if (!mutex.tryLock())
        return false; // a connect flow is opening or closing the transport
    const bool vanished = transportOpen() && transportVanished();
    mutex.unlock();
    return vanished;
}

void CProtocol::reportLost()
{
    std::deque<ProtocolRequest*> left;
    {
        QMutexLocker l(&queueLock);
        left.swap(queue);
    }
    for (ProtocolRequest* r : left)
        deleteChain(r);
    std::vector<IProtocolEvent*> copy;
    {
        QMutexLocker l(&stateLock);
        copy = listeners;
    }
    for (IProtocolEvent* listener : copy)
        listener->onTransportLost();
}

void CProtocol::transact(ProtocolRequest* r)
{
    // Each attempt sends and then receives. A send failure reopens the transport and moves to the
    // next attempt, while a sent frame ends the loop after one receive, whose result stays in
    // failed. With attempts 0, or with two attempts whose writes both fail, nothing is received
    // and the request ends failed.
    r->failed = 0;
    bool received = false;
    for (int attempt = 0; attempt < r->attempts && !received && !aborted(); ++attempt) {
        // The transaction mutex is taken per attempt, so a connect flow can open or close the port
        // between attempts but never inside one.
        QMutexLocker attemptLock(&mutex);
        const auto [code, sp, u] = transports();
        if (code == TRANSPORT_SERIAL) {
            if (!sendSerial(r)) {
                if (sp)
                    sp->reopen(15);
                continue;
            }
            markSent();
            receiveSerial(r);
            received = true;
        } else if (code == TRANSPORT_USB_HID) {
            if (!sendUsb(r)) {
                if (u) {
                    u->close();
                    QThread::msleep(50);
                    u->open();
                }
                continue;
            }
            markSent();
            // After a failed USB read the device is closed and opened again; this request is not
            // retried, because received is set.
            if (!receiveUsb(r) && !aborted()) {
                u->close();
                QThread::msleep(50);
                u->open(); // the request is not sent again
            }
            received = true;
        }
    }
    // After a sent frame, failed keeps what the receive decided, and parserState becomes
    // PARSE_DONE even then. An abort, or no frame sent, marks the request failed.
    if (received && !aborted())
        r->parserState = PARSE_DONE;
    else
        r->failed = 1;
    bool lost = false;
    // Only a failed request checks whether the device has gone, under the transaction mutex like
    // the attempts.
    if (r->failed) {
        QMutexLocker attemptLock(&mutex);
        lost = transportVanished();
    }
    {
        // From here on the record belongs to the listeners; a withdrawal no longer sees it.
        QMutexLocker l(&queueLock);
        current = nullptr;
    }
    // current is cleared first but executing is still true, so isIdle stays false until the
    // listeners return.
    notifyListeners(r);
    if (lost)
        reportLost();
}

void CProtocol::markSent()
{
    QMutexLocker l(&queueLock);
    currentSent = true;
}

void CProtocol::notifyListeners(ProtocolRequest* r)
{
    std::vector<IProtocolEvent*> copy;
    {
        QMutexLocker l(&stateLock);
        copy = listeners;
    }
    // With no listeners nobody would free the record. With listeners, the same record is handed to
    // each in turn.
    if (copy.empty()) {
        delete r; // no listener owns it
        return;
    }
    for (IProtocolEvent* listener : copy)
        listener->onRequestFinished(r);
}

bool CProtocol::sendSerial(ProtocolRequest* r)
{
    ISerialPort* sp = serialPort();
    if (!sp || !sp->isOpen())
        return false;
    uint8_t frame[FRAME_OVERHEAD + 255];
    const int n = buildRequestFrame(*r, frame);
    // CHK sits four bytes from the end, just before the three trailer bytes.
    r->checksum = frame[n - 4];
    for (int i = 0; i < n; ++i) {
        // The parser is reset once lead, sync and address are out, just before the CMD byte is
        // written.
        if (i == 5)
            r->parserState = PARSE_IDLE;
        // A refused byte closes the port and reopens it after 5 ms, and the attempt fails; the
        // bytes already written stay sent.
        if (!sp->writeByte(frame[i])) {
            sp->close();
            QThread::msleep(5);
            sp->open();
            return false;
        }
    }
    return true;
}

bool CProtocol::sendUsb(ProtocolRequest* r)
{
    usb_com* u = usb();
    if (!u || !u->isOpen())
        return false;
    // 128 frame bytes minus the 11-byte overhead leave 117; a longer payload fails every attempt
    // without touching the device.
    if (r->length > PROTOCOL_MAX_HID_PAYLOAD)
        return false; // would not fit the two reports
    uint8_t frame[PROTOCOL_FRAME_BUFFER] = {};
    const int n = buildRequestFrame(*r, frame);
    r->checksum = frame[n - 4];
    r->parserState = PARSE_IDLE;
    return u->writeFrame(frame, n) == n;
}

static bool waitsWholeTimeout(uint8_t command)
{
    return command == CMD_PING || command == CMD_DISCONNECT;
}

void CProtocol::sleepUnlessAborted(unsigned ms)
{
    // The time slept is read from a clock, not added up from the slices: on a busy machine
    // each slice lasts longer than asked, and their sum would stretch the sleep several times.
    constexpr qint64 SLICE_MS = 10;
    QElapsedTimer clock;
    clock.start();
    // The remaining time is recomputed from the clock on each pass, and the abort flag is checked
    // before each slice, so a withdraw ends the sleep within about 10 ms. For 50 ms this takes
    // about five slices.
    for (qint64 left = ms; left > 0 && !aborted(); left = qint64(ms) - clock.elapsed())
        QThread::msleep(unsigned(qMin(SLICE_MS, left)));
}

bool CProtocol::receiveSerial(ProtocolRequest* r)
{
    std::memset(r->reply, 0, PROTOCOL_REPLY_CLEARED);
    r->parserState = PARSE_IDLE;
    r->failed = 0;
    ISerialPort* sp = serialPort();
    if (sp) {
        uint8_t b = 0;
        if (waitsWholeTimeout(r->command)) {
            sleepUnlessAborted(unsigned(qMax(0, r->timeoutMs)));
            // After the full sleep, at most 31 bytes are read, stopping at the first empty read or
            // at a complete frame.
            for (int i = 0; i < 31 && r->parserState != PARSE_DONE; ++i) {
                if (!sp->readByte(b))
                    break;
                parseByte(r, b);
            }
        } else {
            sleepUnlessAborted(50);
            // The reply may take passes of 2 ms while two thirds of the time-out, less five,
            // count down. The worker waits for input in the system meanwhile and reads as
            // soon as bytes come; it wakes now and then to see whether the request was
            // withdrawn.
            constexpr int PASS_MS = 2;
            constexpr int ABORT_SLICE_MS = 10;
            // For a 350 ms time-out: 233 passes, deadline (233 − 5) × 2 = 456 ms. For 100 ms: 66
            // passes, 122 ms. A time-out of 10 ms or less, 0 included, still leaves a deadline of
            // 2 ms.
            const int passes = 2 * qMax(0, r->timeoutMs) / 3;
            const qint64 deadline = qint64(qMax(1, passes - 5)) * PASS_MS;
            QElapsedTimer clock;
            clock.start();
            do {
                const qint64 left = deadline - clock.elapsed();
                sp->waitForInput(int(qBound(qint64(0), left, qint64(ABORT_SLICE_MS))));
                // Up to 101 bytes are parsed per wake-up. The outer loop goes on until the frame
                // is done, the deadline passes, the request is aborted, or the port reports its
                // device gone.
                for (int i = 0; i < 101 && r->parserState != PARSE_DONE; ++i) {
                    if (!sp->readByte(b))
                        break;
                    parseByte(r, b);
                }
            } while (r->parserState != PARSE_DONE && clock.elapsed() < deadline && !aborted() &&
                     !sp->isGone());
            if (r->parserState == PARSE_END_33) {
                // Everything but the last trailer byte came: the device sends it late.
                r->parserState = PARSE_DONE;
                sp->close();
                QThread::msleep(3);
                sp->open();
            }
            // Leftover input is dropped so it cannot be parsed as the start of the next reply.
            sp->drainInput();
        }
    }
    // A reply that arrived in full but was withdrawn meanwhile still ends failed.
    if (r->parserState != PARSE_DONE || aborted()) {
        r->failed = 1;
        r->parserState = PARSE_IDLE;
    }
    return r->failed == 0;
}

bool CProtocol::receiveUsb(ProtocolRequest* r)
{
    std::memset(r->reply, 0, PROTOCOL_REPLY_CLEARED);
    r->parserState = PARSE_IDLE;
    r->failed = 0;
    usb_com* u = usb();
    uint8_t frame[HID_FRAME_BUFFER] = {};
    // A single readFrame call supplies the whole reply; -1 leaves the parser idle and the request
    // failed.
    const int n = u ? u->readFrame(frame) : -1;
    for (int i = 0; i < n && i < HID_FRAME_BUFFER && r->parserState != PARSE_DONE; ++i)
        parseByte(r, frame[i]);
    // As on serial, a frame missing only its last trailer byte is accepted, except for ping and
    // disconnect, and the device is then closed and reopened after 30 ms.
    if (!waitsWholeTimeout(r->command) && r->parserState == PARSE_END_33) {
        r->parserState = PARSE_DONE;
        u->close();
        QThread::msleep(30);
        u->open();
    }
    if (r->parserState != PARSE_DONE) {
        r->failed = 1;
        r->parserState = PARSE_IDLE;
    }
    return n != -1 && r->failed == 0;
}

/*
 * Emulates the device in-process, so the program can be tested without hardware. Request bytes can
 * arrive through the HID seam, through a pseudo-terminal served on its own thread, or through the
 * direct process() call. On every path, a RequestParser rebuilds the frames, and Core::handle
 * records each one, applies any configured faults, runs it against the emulated state and builds
 * the reply frame. The shared Core holds the state, guarded by its recursive mutex. The HID
 * devices, the HID backend and the pty server each hold a shared_ptr to it. The unplugged flag is
 * atomic, so the transports read it without taking the lock. The destructor stops the pty server
 * and then takes the emulator's HID backend out of the seam, if it is still the installed one.
 */
#include "deviceemulator.h"

#include "commands.h"
#include "deviceinfo.h"
#include "protocol.h"
#include "usbcom.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <termios.h>
#include <unistd.h>
// Defined only on Unix. Elsewhere PtyServer::start returns false, so startPty gives an empty path.
#define W9_EMULATOR_PTY 1
#endif

namespace
{

// Upper bound on recorded frames; once it is reached, record drops the oldest frame before
// appending a new one.
constexpr int FRAME_RECORD_LIMIT = 100000;
// Sizes of the emulated tables. The write handlers and setters pass data through fitted with these
// sizes, so a stored table always keeps its length whatever the request carried.
constexpr int KEY_MAP_BYTES = 70;
constexpr int RS232_BYTES = 70;
constexpr int IR_BYTES = 20;
constexpr int SYSTEM_BLOCK_BYTES = 33;
constexpr int AUX_BLOCK_BYTES = 64;
constexpr int LEVEL_BYTES = 8;
constexpr int BLOCK_00_BYTES = 15;
constexpr int NAME_RECORD_BYTES = 17;

// Device side of the request frame: 11 22 33 A5 01 CMD LEN payload CHK 44 55 66.
struct RequestParser {
    // Parser states: 0 to 4 match the five header bytes, 5 takes the command, 6 the length, 7 the
    // payload, 8 the checksum, and 9 to 11 the three trailer bytes.
    int state = 0;
    uint8_t command = 0;
    uint8_t length = 0;
    QByteArray payload;
    uint32_t sum = 0;
    // A wrong checksum does not abandon the frame: the frame is still delivered with this flag
    // false, so handle records it but sends no answer.
    bool checksumOk = true;

    // A mismatched byte that is itself 0x11 starts a new header, so in a stream like 11 11 22 33
    // the second 0x11 still begins a frame.
    void restart(uint8_t b) { state = b == 0x11 ? 1 : 0; }

    // True when b completed a frame, which is then in out.
    bool feed(uint8_t b, EmulatorFrame& out)
    {
        switch (state) {
        case 0:
            restart(b);
            return false;
        case 1:
            if (b == 0x22)
                state = 2;
            else
                restart(b);
            return false;
        case 2:
            if (b == 0x33)
                state = 3;
            else
                restart(b);
            return false;
        case 3:
            if (b == FRAME_SYNC)
                state = 4;
            else
                restart(b);
            return false;
        case 4:
            if (b == FRAME_ADDRESS)
                state = 5;
            else
                restart(b);
            return false;
        case 5:
            command = b;
            // The sum starts at 1, then adds the command, the length and every payload byte. For
            // example, command 0x10, length 1 and payload 0x05 sum to 0x17, which state 8 compares
            // with the checksum byte after masking with FRAME_CHECKSUM_MASK.
            sum = 1u + b;
            state = 6;
            return false;
        case 6:
            length = b;
            sum += b;
            payload.clear();
            // A zero length skips the payload state and goes straight to the checksum.
            state = length ? 7 : 8;
            return false;
        case 7:
            payload.append(char(b));
            sum += b;
            // length is a single byte, so a payload holds at most 255 bytes.
            if (payload.size() >= length)
                state = 8;
            return false;
        case 8:
            checksumOk = b == uint8_t(sum & FRAME_CHECKSUM_MASK);
            state = 9;
            return false;
        case 9:
            if (b == 0x44)
                state = 10;
            else
                restart(b);
            return false;
        case 10:
            if (b == 0x55)
                state = 11;
            else
                restart(b);
            return false;
        case 11:
            if (b == 0x66) {
                state = 0;
                out.command = command;
                out.payload = payload;
                out.checksumOk = checksumOk;
                return true;
            }
            restart(b);
            return false;
        // Any state outside 0 to 11 falls back to waiting for a header.
        default:
            state = 0;
            return false;
        }
    }
};

// Out-of-range reads give 0 instead of failing. For example, an empty payload to
// CMD_READ_PROGRAM_CHUNK reads as program 0, chunk 0.
uint8_t byteAt(const QByteArray& a, int i)
{
    return i >= 0 && i < a.size() ? uint8_t(a.at(i)) : 0;
}

// Truncates or pads the bytes to exactly size. For example, "AB" fitted to 4 with fill ' ' gives
// "AB" followed by two spaces.
QByteArray fitted(const QByteArray& a, int size, char fill = 0)
{
    QByteArray r = a.left(size);
    if (r.size() < size)
        r.append(QByteArray(size - r.size(), fill));
    return r;
}

// Byte i is (seed + 7·i) mod 256. Seed 1 gives 1, 8, 15, and so on, and each table gets its own
// seed, so read-backs of different tables differ.
QByteArray pattern(int size, int seed)
{
    QByteArray r(size, 0);
    for (int i = 0; i < size; ++i)
        r[i] = char((seed + i * 7) & 0xFF);
    return r;
}

struct Reply {
    QByteArray bytes; // empty: no answer
    // The HID path stamps the queued reports with a ready time this far ahead; the pty path waits
    // this long before writing.
    int delayMs = 0;
    bool unplug = false; // the frame pulled the cable: the transport goes away
};

} // namespace

// Holds all emulated device state, the recorded frames and the fault settings. It is shared by
// every transport, and each public entry point takes the lock before touching it.
struct DeviceEmulator::Core {
    // Recursive because handle calls the reply hook while holding the lock, so a hook that calls
    // back into DeviceEmulator accessors can take it again on the same thread.
    mutable QRecursiveMutex lock;

    // Recorded frames and faults.
    QList<EmulatorFrame> received;
    EmulatorFaults faults;
    // When set and it returns bytes, those bytes go on the wire unframed, in place of the reply.
    ReplyHook hook;
    // Per-command reply payloads set by setReplyData. They replace what execute produced, and even
    // give an unknown command an answer.
    QMap<uint8_t, QByteArray> replyData;
    // Used only by process(). HID devices and the pty server keep their own parsers, so a
    // half-received frame on one path never mixes with bytes from another.
    RequestParser directParser;
    std::atomic<bool> unplugged{false}; // gone from its transports (unplug)
    // When it went, on the steady clock (nanoseconds since its epoch); set before unplugged.
    std::atomic<int64_t> unpluggedAt{0};

    // Only the first call takes effect. The time is stored before the flag, so a reader that sees
    // unplugged true also sees the time it went.
    void goAway()
    {
        if (unplugged)
            return;
        unpluggedAt = std::chrono::steady_clock::now().time_since_epoch().count();
        unplugged = true;
    }

    // Device state.
    bool connected = false;
    QByteArray info; // 12 bytes of the connect reply; 0..3 follow the lock state
    bool locked = false;
    QByteArray lockABC;
    QByteArray password;
    QByteArray keyMap, rs232, ir, systemBlock, auxBlock, levels, block00, block13, blockF5;
    uint8_t setupIndex = 0;
    QByteArray programs[WIRE_PROGRAM_COUNT];
    QByteArray names[WIRE_PROGRAM_COUNT]; // 17-byte records
    // For example, group 0x50 with index 2 is key 0x5002.
    QMap<int, int> params;                // (group << 8 | index) -> value
    // The whole payload of the last write for each group and index key, including bytes past the
    // value.
    QMap<int, QByteArray> paramPayloads;
    QMap<int, int> systemParams;
    QMap<int, QByteArray> bands; // (channel << 8 | band) -> 6 bytes
    // Payload of the last executed frame for each command. Frames that were not answered never
    // reach execute, so they do not appear here.
    QMap<uint8_t, QByteArray> lastPayloads;

    // Info bytes 4 to 9 become 1 to 6 and byte 10 becomes the W9 device type. Each name record is
    // the program number, a stored flag of 1, and the default name.
    void resetState()
    {
        connected = false;
        info = QByteArray(REPLY_LEN_DEVICE_INFO, 0);
        for (int i = 4; i < 10; ++i)
            info[i] = char(i - 3);
        info[10] = char(DEVICE_TYPE_W9);
        info[11] = 0;
        locked = false;
        lockABC = QByteArray(3, 0);
        password = QByteArray(4, ' ');
        keyMap = pattern(KEY_MAP_BYTES, 1);
        rs232 = pattern(RS232_BYTES, 3);
        ir = pattern(IR_BYTES, 5);
        systemBlock = pattern(SYSTEM_BLOCK_BYTES, 9);
        auxBlock = pattern(AUX_BLOCK_BYTES, 11);
        levels = pattern(LEVEL_BYTES, 13);
        block00 = pattern(BLOCK_00_BYTES, 15);
        block13 = QByteArray(PAYLOAD_LEN_BLOCK_13, 0);
        blockF5 = QByteArray(PAYLOAD_LEN_BLOCK_F5, 0);
        setupIndex = 0;
        for (int n = 0; n < WIRE_PROGRAM_COUNT; ++n) {
            programs[n] = DeviceEmulator::defaultProgram(n);
            names[n] = QByteArray(1, char(n)) + QByteArray(1, 1) + DeviceEmulator::defaultName(n);
        }
        params.clear();
        paramPayloads.clear();
        systemParams.clear();
        bands.clear();
        lastPayloads.clear();
    }

    // Bit 0 of byte 0 follows the lock state and the other bits of that byte are kept; bytes 1 to
    // 3 carry the lock flags. For example, info byte 0x04 while locked becomes 0x05.
    QByteArray connectReply() const
    {
        QByteArray r = info;
        r[0] = char((uint8_t(r[0]) & ~1) | (locked ? 1 : 0));
        r[1] = lockABC[0];
        r[2] = lockABC[1];
        r[3] = lockABC[2];
        return r;
    }

    void record(const EmulatorFrame& f)
    {
        if (received.size() >= FRAME_RECORD_LIMIT)
            received.removeFirst();
        received.append(f);
    }

    // Executes a frame on the state; the reply data, or nullopt for no answer.
    std::optional<QByteArray> execute(const EmulatorFrame& f)
    {
        const QByteArray& p = f.payload;
        lastPayloads[f.command] = p;
        const uint8_t c = f.command;
        switch (c) {
        case CMD_READ_BLOCK_00:
            return block00;
        case CMD_PING:
        case CMD_HEARTBEAT:
            return QByteArray();
        case CMD_CONNECT:
            connected = true;
            return connectReply();
        case CMD_DISCONNECT:
            connected = false;
            return QByteArray();
        case CMD_SET_PANEL_LOCK:
            // Replies 1 when the lock request was accepted and 0 when panelLock refused it.
            return QByteArray(1, char(panelLock(fitted(p, PAYLOAD_LEN_PANEL_LOCK)) ? 1 : 0));
        case CMD_WRITE_BLOCK_13:
            block13 = fitted(p, PAYLOAD_LEN_BLOCK_13);
            return QByteArray();
        case CMD_READ_LEVELS:
            return levels;
        case CMD_SET_PEQ_BAND:
            // Keyed by channel << 8 | band from the first two bytes; the next six bytes are
            // stored, zero-padded if short.
            if (p.size() >= 2)
                bands[byteAt(p, 0) << 8 | byteAt(p, 1)] = fitted(p.mid(2), 6);
            return QByteArray();
        case CMD_SET_EQ_MODE:
            return QByteArray(REPLY_LEN_EQ_MODE, 1);
        case CMD_SET_GEQ_BAND:
        case CMD_SET_COMP_SWITCH:
        case CMD_SET_COMP_THRESHOLD_LEVEL:
        case CMD_SET_COMP_RATIO_INDEX:
        case CMD_SET_COMP_ATTACK:
        case CMD_SET_COMP_RELEASE:
        case CMD_SET_COMP_CURVE:
        case CMD_SET_COMP_OPTION:
        case CMD_SET_BYTE_37:
        case CMD_SET_BYTE_38:
        case CMD_SET_BYTE_60:
        case CMD_SET_BYTE_61:
        case CMD_SET_BYTE_62:
        case CMD_SET_BYTE_63:
        case CMD_SET_BYTE_64:
        case CMD_SET_BYTE_D0:
        case CMD_SEND_BYTE_F7:
            return QByteArray();
        case CMD_SET_MIC_PARAM:
        case CMD_SET_EFFECT_PARAM:
        case CMD_SET_MUSIC_PARAM:
        case CMD_SET_MAIN_PARAM:
        case CMD_SET_SUB_PARAM:
        case CMD_SET_CENTER_PARAM:
        case CMD_SET_SURROUND_PARAM:
        case CMD_SET_RECORDER_PARAM:
            return groupWrite(c, p);
        case CMD_SET_SYSTEM_PARAM:
            // Recorded by index, and also mirrored into the system block when the index falls
            // inside its 33 bytes.
            if (p.size() >= 2) {
                systemParams[byteAt(p, 0)] = byteAt(p, 1);
                if (byteAt(p, 0) < SYSTEM_BLOCK_BYTES)
                    systemBlock[byteAt(p, 0)] = p.at(1);
            }
            return QByteArray();
        case CMD_WRITE_SYSTEM_BLOCK:
            systemBlock = fitted(p, SYSTEM_BLOCK_BYTES);
            return QByteArray();
        case CMD_READ_SYSTEM_BLOCK:
            return systemBlock;
        case CMD_WRITE_KEY_MAP:
            keyMap = fitted(p, KEY_MAP_BYTES);
            return QByteArray();
        case CMD_READ_KEY_MAP:
            return keyMap;
        case CMD_WRITE_RS232_TABLE:
            rs232 = fitted(p, RS232_BYTES);
            return QByteArray();
        case CMD_READ_RS232_TABLE:
            return rs232;
        case CMD_SET_AUX_OPTION:
            return QByteArray(REPLY_LEN_AUX_OPTION, 1);
        case CMD_READ_AUX_BLOCK:
            return auxBlock;
        case CMD_WRITE_IR_ADVANCED:
            ir = fitted(p, IR_BYTES);
            return QByteArray();
        case CMD_READ_IR_ADVANCED:
            return ir;
        case CMD_WRITE_PROGRAM_CHUNK: {
            const int prog = byteAt(p, 0), chunk = byteAt(p, 1);
            // Ignored unless the payload is full length and the program and chunk numbers are in
            // range. Chunk n replaces bytes from n · DEVICE_PROGRAM_CHUNK_BYTES onward in that
            // program image.
            if (p.size() >= PAYLOAD_LEN_PROGRAM_CHUNK && prog < WIRE_PROGRAM_COUNT &&
                chunk < DEVICE_PROGRAM_CHUNKS)
                programs[prog].replace(chunk * DEVICE_PROGRAM_CHUNK_BYTES, DEVICE_PROGRAM_CHUNK_BYTES,
                                       p.mid(2, DEVICE_PROGRAM_CHUNK_BYTES));
            return QByteArray();
        }
        case CMD_READ_PROGRAM_CHUNK: {
            const int prog = byteAt(p, 0), chunk = byteAt(p, 1);
            QByteArray r;
            // The reply echoes the program and chunk numbers, followed by that chunk, or by zeros
            // when either number is out of range.
            r.append(char(prog)).append(char(chunk));
            if (prog < WIRE_PROGRAM_COUNT && chunk < DEVICE_PROGRAM_CHUNKS)
                r.append(programs[prog].mid(chunk * DEVICE_PROGRAM_CHUNK_BYTES, DEVICE_PROGRAM_CHUNK_BYTES));
            else
                r.append(QByteArray(DEVICE_PROGRAM_CHUNK_BYTES, 0));
            return r;
        }
        case CMD_STORE_PROGRAM: {
            const int prog = byteAt(p, 0);
            // Slot 0 holds the current program and is never a store target. The store copies slot
            // 0 into the slot and takes the name from the payload bytes after the number, padded
            // with spaces.
            if (prog >= 1 && prog < WIRE_PROGRAM_COUNT) {
                programs[prog] = programs[0];
                programs[prog][0] = 1; // the slot holds a program
                names[prog] = QByteArray(1, char(prog)) + QByteArray(1, 1) +
                              fitted(p.mid(1, DEVICE_PROGRAM_NAME_BYTES), DEVICE_PROGRAM_NAME_BYTES, ' ');
            }
            return QByteArray();
        }
        case CMD_RECALL_PROGRAM: {
            const int prog = byteAt(p, 0);
            // Recalls only a slot whose name record has a nonzero stored flag.
            if (prog > 0 && prog < WIRE_PROGRAM_COUNT && names[prog].at(1) != 0)
                programs[0] = programs[prog];
            return QByteArray();
        }
        case CMD_DELETE_PROGRAM: {
            const int prog = byteAt(p, 0);
            if (prog >= 1 && prog < WIRE_PROGRAM_COUNT) {
                // Deleting zeroes the image and clears the stored flag in the name record.
                programs[prog] = QByteArray(DEVICE_PROGRAM_BYTES, 0);
                names[prog] =
                    QByteArray(1, char(prog)) + QByteArray(1, 0) + QByteArray(DEVICE_PROGRAM_NAME_BYTES, ' ');
            }
            return QByteArray();
        }
        case CMD_WRITE_BLOCK_F5:
            blockF5 = fitted(p, PAYLOAD_LEN_BLOCK_F5);
            return QByteArray();
        case CMD_READ_PROGRAM_NAME: {
            const int prog = byteAt(p, 0);
            // A number out of range gets a blank record with the stored flag at 0.
            if (prog < WIRE_PROGRAM_COUNT)
                return names[prog];
            return QByteArray(1, char(prog)) + QByteArray(1, 0) + QByteArray(DEVICE_PROGRAM_NAME_BYTES, ' ');
        }
        case CMD_READ_SETUP_INDEX:
            return QByteArray(1, char(setupIndex));
        default:
            return std::nullopt; // unknown command: no answer
        }
    }

    // The password is bytes 4 to 7. A lock request on a panel that is already locked needs the
    // current password, and a successful one replaces the flags and the password. Any other
    // operation unlocks: on an unlocked panel it succeeds with no change, and otherwise it needs
    // the matching password.
    bool panelLock(const QByteArray& p)
    {
        const QByteArray pw = p.mid(4, 4);
        if (uint8_t(p.at(0)) == LOCK_OPERATION_LOCK) {
            if (locked && pw != password)
                return false;
            locked = true;
            lockABC = p.mid(1, 3);
            password = pw;
            return true;
        }
        if (!locked)
            return true;
        if (pw != password)
            return false;
        locked = false;
        lockABC = QByteArray(3, 0);
        return true;
    }

    // A pair's link goes into the current program, whose read-back then shows it.
    void storeLink(uint8_t group, uint8_t value)
    {
        // Byte offsets of each group's link value inside a program image. Groups not listed store
        // no link.
        int offset = -1; // the pair's link byte in a program image
        switch (group) {
        case CMD_SET_MIC_PARAM:
            offset = 20;
            break;
        case CMD_SET_MUSIC_PARAM:
            offset = 186;
            break;
        case CMD_SET_MAIN_PARAM:
            offset = 269;
            break;
        case CMD_SET_SURROUND_PARAM:
            offset = 435;
            break;
        default:
            return;
        }
        // Slot 0 is the current program, so a later chunk read-back of program 0 shows the link.
        programs[0][offset] = char(value);
    }

    // Every group write is answered. Only the effect group gets reply data; the other groups get
    // an empty reply frame.
    QByteArray groupWrite(uint8_t group, const QByteArray& p)
    {
        if (!p.isEmpty()) {
            const int key = group << 8 | byteAt(p, 0);
            paramPayloads[key] = p;
            if (p.size() >= 2)
                params[key] = byteAt(p, 1);
            if (p.size() >= 2 && byteAt(p, 0) == PARAM_LINK_INDEX)
                storeLink(group, byteAt(p, 1));
        }
        if (group != CMD_SET_EFFECT_PARAM)
            return QByteArray();
        const uint8_t index = byteAt(p, 0), value = byteAt(p, 1);
        // For example, echo type value 3 gives the reply {ECHO_TYPE, 13, 50, 1}; the last byte is
        // the low bit of the value.
        if (p.size() == 2 && index == EFFECT_PARAM_ECHO_TYPE) {
            // Echo record: type, second-echo delay code, second-echo depth, thickness switch.
            QByteArray r(REPLY_LEN_ECHO_TYPE, 0);
            r[0] = char(EFFECT_PARAM_ECHO_TYPE);
            r[1] = char(10 + value);
            r[2] = char(50);
            r[3] = char(value & 1);
            return r;
        }
        if (p.size() == 2 && index == EFFECT_PARAM_REVERB_TYPE) {
            // Reverb record: type, pre-delay code, time code.
            QByteArray r(REPLY_LEN_REVERB_TYPE, 0);
            r[0] = char(EFFECT_PARAM_REVERB_TYPE);
            r[1] = char(5 + value);
            r[2] = char(20 + value);
            return r;
        }
        // Other effect writes of up to three bytes get a reply of ones; longer ones get an empty
        // reply frame.
        if (p.size() <= 3)
            return QByteArray(REPLY_LEN_EFFECT_WRITE, 1);
        return QByteArray();
    }

    bool faultTouches(uint8_t command) const
    {
        // faultyReplies is only counted down while positive, so a negative value makes the faults
        // apply to every reply. onlyCommand below zero means any command.
        return faults.faultyReplies != 0 && (faults.onlyCommand < 0 || faults.onlyCommand == command);
    }

    // True when this frame unplugs the device (the unplugOn fault); counts it down otherwise.
    bool unplugsNow(const EmulatorFrame& f)
    {
        // Frames with a bad checksum never count toward the unplug. With unplugAfter 2, the first
        // two matching frames pass and the third unplugs. The fault then disarms itself.
        if (!f.checksumOk || faults.unplugOn != f.command)
            return false;
        if (faults.unplugAfter > 0) {
            --faults.unplugAfter;
            return false;
        }
        faults.unplugOn = -1;
        goAway();
        return true;
    }

    // Records a received frame and works out what goes back on the wire.
    Reply handle(const EmulatorFrame& f)
    {
        // Held for the whole call, including execute and the reply hook.
        QMutexLocker l(&lock);
        record(f);
        if (unplugsNow(f)) {
            Reply gone;
            gone.unplug = true;
            return gone;
        }
        // A negative answerLimit answers without limit, zero answers nothing, and a positive value
        // is counted down with each answer.
        if (!f.checksumOk || faults.silent || faults.answerLimit == 0)
            return {};
        if (faults.answerLimit > 0)
            --faults.answerLimit;
        // execute runs before the hook and before replyData, so the state changes even when the
        // reply is replaced.
        std::optional<QByteArray> data = execute(f);
        if (hook) {
            const ReplyHook h = hook;
            // Hook bytes bypass framing, the faults and the delay.
            if (std::optional<QByteArray> raw = h(f))
                return {*raw, 0};
        }
        if (replyData.contains(f.command))
            data = replyData.value(f.command);
        if (!data)
            return {};
        // Reply data is capped at 255 bytes because the length field is one byte.
        QByteArray bytes = DeviceEmulator::replyFrame(f.command, data->left(255));
        Reply r;
        if (faultTouches(f.command)) {
            if (faults.badChecksum) {
                // The checksum sits just before the three trailer bytes, which is four from the
                // end.
                const int at = bytes.size() - 4;
                bytes[at] = char((uint8_t(bytes[at]) + 1) & FRAME_CHECKSUM_MASK);
            }
            if (faults.dropLastTrailer)
                bytes.chop(1);
            if (faults.cutShort > 0)
                bytes.chop(qMin<int>(faults.cutShort, bytes.size()));
            // Noise is prepended after any cuts, so the cuts never remove noise bytes.
            bytes.prepend(faults.noise);
            r.delayMs = faults.delayMs;
            if (faults.faultyReplies > 0)
                --faults.faultyReplies;
        }
        r.bytes = bytes;
        return r;
    }
};

// ---------------------------------------------------------------------------------------
// HID seam

namespace
{

// write parses the request bytes out of each output report and queues the reply as fixed-size
// input reports; readTimeout hands back one queued report per call, once its ready time has
// passed.
class EmulatorHidDevice : public IHidDevice
{
public:
    explicit EmulatorHidDevice(std::shared_ptr<DeviceEmulator::Core> c) : core(std::move(c)) {}

    int write(const uint8_t* data, size_t length) override
    {
        // Read without the lock, since unplugged is atomic.
        if (core->unplugged)
            return -1;
        {
            QMutexLocker l(&core->lock);
            if (core->faults.failHidWrites > 0) {
                --core->faults.failHidWrites;
                return -1;
            }
        }
        if (!data || length < 1)
            return -1;
        EmulatorFrame f;
        // The parser keeps its state between writes, so a frame may span several reports.
        for (size_t i = 1; i < length; ++i) { // byte 0 is the report id
            if (!parser.feed(data[i], f))
                continue;
            const Reply r = core->handle(f);
            // An unplugging frame returns no bytes. goAway has already flagged the core, so later
            // reads and writes return -1.
            if (r.bytes.isEmpty())
                continue;
            // Every report of one reply shares the same ready time.
            const auto ready = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
            std::lock_guard<std::mutex> g(m);
            for (int at = 0; at < r.bytes.size(); at += HID_REPORT_DATA)
                reports.push_back({fitted(r.bytes.mid(at, HID_REPORT_DATA), HID_REPORT_DATA), ready});
            cv.notify_all();
        }
        return int(length);
    }

    int readTimeout(uint8_t* data, size_t length, int timeoutMs) override
    {
        // A negative time-out counts as zero, so the call returns 0 at once when nothing is ready.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(qMax(0, timeoutMs));
        std::unique_lock<std::mutex> g(m);
        for (;;) {
            if (core->unplugged)
                return -1;
            const auto now = std::chrono::steady_clock::now();
            if (!reports.empty() && reports.front().ready <= now) {
                const QByteArray report = reports.front().data;
                reports.pop_front();
                // Copies at most length bytes; any rest of the report is dropped.
                const size_t n = qMin<size_t>(length, size_t(report.size()));
                std::memcpy(data, report.constData(), n);
                return int(n);
            }
            if (now >= deadline)
                return 0;
            // Now and then, to notice an unplug.
            auto until = std::min(deadline, now + std::chrono::milliseconds(20));
            if (!reports.empty() && reports.front().ready < until)
                until = reports.front().ready;
            cv.wait_until(g, until);
        }
    }

    // Has no effect; reads are governed only by their time-out.
    bool setNonBlocking(bool) override { return true; }

private:
    struct Pending {
        QByteArray data;
        std::chrono::steady_clock::time_point ready;
    };
    std::shared_ptr<DeviceEmulator::Core> core;
    RequestParser parser;
    std::mutex m;
    std::condition_variable cv;
    std::deque<Pending> reports;
};

class EmulatorHidBackend : public IHidBackend
{
public:
    explicit EmulatorHidBackend(std::shared_ptr<DeviceEmulator::Core> c) : core(std::move(c)) {}
    bool init() override { return true; }
    IHidDevice* open(uint16_t vendorId, uint16_t productId) override
    {
        // Only the configured vendor and product IDs open, and only while the device is plugged
        // in.
        if (vendorId != USB_VENDOR_ID || productId != USB_PRODUCT_ID || core->unplugged)
            return nullptr;
        {
            QMutexLocker l(&core->lock);
            if (core->faults.hidAbsent)
                return nullptr;
        }
        // Each open gets its own parser and report queue over the same shared core.
        return new EmulatorHidDevice(core);
    }

private:
    std::shared_ptr<DeviceEmulator::Core> core;
};

} // namespace

// ---------------------------------------------------------------------------------------
// Pseudo-terminal

struct PtyServer {
    std::shared_ptr<DeviceEmulator::Core> core;
    std::thread thread;
    std::atomic<bool> stop{false};
    int master = -1;
    int keepAlive = -1; // our own descriptor of the terminal side, so it never hangs up
    QString path;
    RequestParser parser;

#if defined(W9_EMULATOR_PTY)
    bool start()
    {
        // The pty master side: serve reads requests from it and writes replies to it.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0)
            return false;
        if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            ::close(master);
            master = -1;
            return false;
        }
        const char* name = ::ptsname(master);
        path = name ? QString::fromLocal8Bit(name) : QString();
        keepAlive = path.isEmpty() ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (keepAlive < 0) {
            ::close(master);
            master = -1;
            return false;
        }
        // Raw mode, so bytes pass unchanged: nothing is echoed, translated or taken as flow
        // control.
        termios tio{};
        if (::tcgetattr(keepAlive, &tio) == 0) {
            cfmakeraw(&tio);
            cfsetispeed(&tio, B38400);
            cfsetospeed(&tio, B38400);
            ::tcsetattr(keepAlive, TCSANOW, &tio);
        }
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        thread = std::thread([this] { serve(); });
        answerPromptly(thread);
        return true;
    }

    // A device answers from its own hardware, however busy the computer is; this thread
    // stands in for it and has to wake as soon as a request comes, or a busy machine would
    // make the device late for the program's time-outs. So it asks for a real-time
    // priority; where the system refuses (no privilege for it), it runs as any other thread.
    // It sleeps in poll between requests, so it never holds a processor for long.
    static void answerPromptly(std::thread& t)
    {
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO);
        // The result is ignored; on refusal the thread keeps its default scheduling.
        pthread_setschedparam(t.native_handle(), SCHED_FIFO, &param);
    }

    // Retries partial writes. On EAGAIN or EINTR it waits up to 10 ms for the descriptor to become
    // writable. Any other error, or stop, drops the rest.
    void writeAll(const QByteArray& bytes)
    {
        int done = 0;
        while (done < bytes.size() && !stop) {
            const ssize_t n = ::write(master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += int(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 10);
            } else {
                return;
            }
        }
    }

    void serve()
    {
        uint8_t buf[512];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            // The 20 ms poll lets the loop notice stop within about that time.
            const int ready = ::poll(&p, 1, 20);
            if (ready <= 0)
                continue;
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                // Backs off 5 ms after hard read errors, so a closed terminal does not spin the
                // loop.
                if (n < 0 && errno != EAGAIN && errno != EINTR)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            EmulatorFrame f;
            for (ssize_t i = 0; i < n; ++i) {
                if (!parser.feed(buf[i], f))
                    continue;
                const Reply r = core->handle(f);
                if (r.unplug) {
                    // Closes both descriptors and ends the thread. shutdown later joins it, and
                    // its own hangUp then finds nothing to close.
                    hangUp();
                    return;
                }
                if (r.bytes.isEmpty())
                    continue;
                // The delay is read from a clock: added up from short sleeps, a busy machine
                // would stretch it several times.
                const auto ready = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
                // Sleeps in steps of at most 5 ms and checks stop between them, so shutdown is not
                // held up by a long delay.
                for (auto now = std::chrono::steady_clock::now(); now < ready && !stop;
                     now = std::chrono::steady_clock::now())
                    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                        ready - now, std::chrono::milliseconds(5)));
                writeAll(r.bytes);
            }
        }
    }

    // Closes both sides, as a pulled cable: the program's end of the terminal hangs up.
    void hangUp()
    {
        if (keepAlive >= 0)
            ::close(keepAlive);
        if (master >= 0)
            ::close(master);
        // Reset to -1, so a second call closes nothing.
        keepAlive = master = -1;
    }

    void shutdown()
    {
        // Set before the join, so serve leaves its loop within one poll interval or delay step.
        stop = true;
        if (thread.joinable())
            thread.join();
        hangUp();
    }
#else
    bool start()
    {
        return false;
    }
    void shutdown() {}
#endif
};

struct DeviceEmulator::Transports {
    std::unique_ptr<PtyServer> pty;
    std::unique_ptr<EmulatorHidBackend> hid;
};

// ---------------------------------------------------------------------------------------

DeviceEmulator::DeviceEmulator() : core(std::make_shared<Core>()), transports(std::make_unique<Transports>())
{
    // The emulator starts from the same default state that reset() restores.
    core->resetState();
}

DeviceEmulator::~DeviceEmulator()
{
    // Stops the pty thread before taking the HID backend out of the seam.
    stopPty();
    uninstallHid();
}

QString DeviceEmulator::startPty()
{
    Transports& e = *transports;
    // Calling it again returns the running server's path.
    if (e.pty)
        return e.pty->path;
    auto server = std::make_unique<PtyServer>();
    server->core = core;
    // Nothing is kept on failure, so a later call tries again.
    if (!server->start())
        return QString();
    e.pty = std::move(server);
    return e.pty->path;
}

void DeviceEmulator::stopPty()
{
    Transports& e = *transports;
    if (e.pty) {
        e.pty->shutdown();
        e.pty.reset();
    }
}

void DeviceEmulator::unplug()
{
    // Flags the core first, so HID calls fail at once, and then closes the pty.
    core->goAway();
    stopPty();
}

bool DeviceEmulator::isUnplugged() const
{
    return core->unplugged.load();
}

qint64 DeviceEmulator::msSinceUnplugged() const
{
    if (!core->unplugged.load())
        return -1;
    // unpluggedAt holds the steady clock's tick count since its epoch, so subtracting it from now
    // gives the time since the unplug.
    const std::chrono::steady_clock::duration since =
        std::chrono::steady_clock::now().time_since_epoch() -
        std::chrono::steady_clock::duration(core->unpluggedAt.load());
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

QString DeviceEmulator::ptyPath() const
{
    Transports& e = *transports;
    return e.pty ? e.pty->path : QString();
}

IHidBackend* DeviceEmulator::hidBackend()
{
    Transports& e = *transports;
    // Created on first use and kept until the emulator is destroyed, so repeated calls return the
    // same backend.
    if (!e.hid)
        e.hid = std::make_unique<EmulatorHidBackend>(core);
    return e.hid.get();
}

// The backend last installed by any emulator, so uninstallHid can tell whether it is still this
// emulator's.
static std::atomic<IHidBackend*> g_installed{nullptr};

void DeviceEmulator::installHid()
{
    IHidBackend* b = hidBackend();
    g_installed = b;
    usb_com::setDefaultBackend(b);
}

void DeviceEmulator::uninstallHid()
{
    Transports& e = *transports;
    IHidBackend* mine = e.hid.get();
    // Clears the default backend only if this emulator's backend is the installed one. A backend
    // installed later by another emulator is left alone.
    if (mine && g_installed.compare_exchange_strong(mine, nullptr))
        usb_com::setDefaultBackend(nullptr);
}

// Synchronous path: the replies to all frames completed by these bytes are returned together.
// Delays are ignored. The parser persists, so a frame split over two calls completes on the
// second.
QByteArray DeviceEmulator::process(const QByteArray& requestBytes)
{
    QByteArray out;
    EmulatorFrame f;
    for (char c : requestBytes) {
        bool done;
        {
            // The lock is held only while feeding, because handle takes the lock itself.
            QMutexLocker l(&core->lock);
            done = core->directParser.feed(uint8_t(c), f);
        }
        if (done)
            out.append(core->handle(f).bytes);
    }
    return out;
}

QList<EmulatorFrame> DeviceEmulator::frames() const
{
    QMutexLocker l(&core->lock);
    return core->received;
}

QList<EmulatorFrame> DeviceEmulator::frames(uint8_t command) const
{
    QMutexLocker l(&core->lock);
    QList<EmulatorFrame> r;
    for (const EmulatorFrame& f : core->received)
        if (f.command == command)
            r.append(f);
    return r;
}

int DeviceEmulator::frameCount(int command) const
{
    QMutexLocker l(&core->lock);
    // A negative command counts every recorded frame.
    if (command < 0)
        return int(core->received.size());
    int n = 0;
    for (const EmulatorFrame& f : core->received)
        n += f.command == command ? 1 : 0;
    return n;
}

EmulatorFrame DeviceEmulator::lastFrame(int command) const
{
    QMutexLocker l(&core->lock);
    // Searches newest first, and returns a default frame when none matches.
    for (auto it = core->received.crbegin(); it != core->received.crend(); ++it)
        if (command < 0 || it->command == command)
            return *it;
    return EmulatorFrame();
}

void DeviceEmulator::clearFrames()
{
    QMutexLocker l(&core->lock);
    core->received.clear();
}

bool DeviceEmulator::waitForFrames(int count, int timeoutMs, int command) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (frameCount(command) >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        // Runs pending Qt events between checks when an application exists, so work queued on this
        // thread can still send frames.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

void DeviceEmulator::setFaults(const EmulatorFaults& faults)
{
    QMutexLocker l(&core->lock);
    core->faults = faults;
}

EmulatorFaults DeviceEmulator::faults() const
{
    QMutexLocker l(&core->lock);
    return core->faults;
}

void DeviceEmulator::clearFaults()
{
    setFaults(EmulatorFaults());
}

void DeviceEmulator::setReplyHook(ReplyHook hook)
{
    QMutexLocker l(&core->lock);
    core->hook = std::move(hook);
}

void DeviceEmulator::setReplyData(uint8_t command, std::optional<QByteArray> data)
{
    QMutexLocker l(&core->lock);
    // nullopt removes the override, and execute's data is sent again.
    if (data)
        core->replyData[command] = *data;
    else
        core->replyData.remove(command);
}

QByteArray DeviceEmulator::replyFrame(uint8_t command, const QByteArray& data)
{
    // Capped at 255 bytes because the length field is one byte; the buffer is the frame overhead
    // plus the data.
    const QByteArray d = data.left(255);
    QByteArray out(FRAME_OVERHEAD + d.size(), 0);
    buildReplyFrame(command, reinterpret_cast<const uint8_t*>(d.constData()), uint8_t(d.size()),
                    reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

QByteArray DeviceEmulator::requestFrame(uint8_t command, const QByteArray& payload)
{
    ProtocolRequest r;
    r.command = command;
    r.length = uint8_t(qMin<int>(payload.size(), 255));
    std::memcpy(r.payload, payload.constData(), r.length);
    QByteArray out(FRAME_OVERHEAD + r.length, 0);
    buildRequestFrame(r, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

void DeviceEmulator::reset()
{
    QMutexLocker l(&core->lock);
    core->resetState();
}

bool DeviceEmulator::isConnected() const
{
    QMutexLocker l(&core->lock);
    return core->connected;
}

QByteArray DeviceEmulator::connectReply() const
{
    QMutexLocker l(&core->lock);
    return core->connectReply();
}

void DeviceEmulator::setDeviceType(uint8_t type)
{
    setInfoByte(10, type);
}

void DeviceEmulator::setInfoByte(int index, uint8_t value)
{
    QMutexLocker l(&core->lock);
    // Indices 0 to 3 are ignored because connectReply overwrites them from the lock state.
    if (index >= 4 && index < REPLY_LEN_DEVICE_INFO)
        core->info[index] = char(value);
}

bool DeviceEmulator::isLocked() const
{
    QMutexLocker l(&core->lock);
    return core->locked;
}

QByteArray DeviceEmulator::lockFlags() const
{
    QMutexLocker l(&core->lock);
    return core->lockABC;
}

QByteArray DeviceEmulator::lockPassword() const
{
    QMutexLocker l(&core->lock);
    return core->password;
}

void DeviceEmulator::setLock(bool locked, const QByteArray& flagsABC, const QByteArray& password4)
{
    QMutexLocker l(&core->lock);
    core->locked = locked;
    // The flags are cleared when unlocked, and the password is always padded with spaces to four
    // bytes.
    core->lockABC = locked ? fitted(flagsABC, 3) : QByteArray(3, 0);
    core->password = fitted(password4, 4, ' ');
}

// Defines a locked getter and setter pair for a table; the setter fits the bytes to the table
// size.
#define W9_EMU_TABLE(getter, setter, member, size)                                                           \
    QByteArray DeviceEmulator::getter() const                                                                \
    {                                                                                                        \
        QMutexLocker l(&core->lock);                                                                         \
        return core->member;                                                                                 \
    }                                                                                                        \
    void DeviceEmulator::setter(const QByteArray& bytes)                                                     \
    {                                                                                                        \
        QMutexLocker l(&core->lock);                                                                         \
        core->member = fitted(bytes, size);                                                                  \
    }

W9_EMU_TABLE(keyMap, setKeyMap, keyMap, KEY_MAP_BYTES)
W9_EMU_TABLE(rs232Table, setRs232Table, rs232, RS232_BYTES)
W9_EMU_TABLE(irAdvanced, setIrAdvanced, ir, IR_BYTES)
W9_EMU_TABLE(systemBlock, setSystemBlock, systemBlock, SYSTEM_BLOCK_BYTES)
W9_EMU_TABLE(auxBlock, setAuxBlock, auxBlock, AUX_BLOCK_BYTES)
W9_EMU_TABLE(levels, setLevels, levels, LEVEL_BYTES)
#undef W9_EMU_TABLE

uint8_t DeviceEmulator::setupIndex() const
{
    QMutexLocker l(&core->lock);
    return core->setupIndex;
}

void DeviceEmulator::setSetupIndex(uint8_t index)
{
    QMutexLocker l(&core->lock);
    core->setupIndex = index;
}

QByteArray DeviceEmulator::program(int number) const
{
    QMutexLocker l(&core->lock);
    return number >= 0 && number < WIRE_PROGRAM_COUNT ? core->programs[number] : QByteArray();
}

void DeviceEmulator::setProgram(int number, const QByteArray& image)
{
    QMutexLocker l(&core->lock);
    if (number >= 0 && number < WIRE_PROGRAM_COUNT)
        core->programs[number] = fitted(image, DEVICE_PROGRAM_BYTES);
}

QByteArray DeviceEmulator::programNameRecord(int number) const
{
    QMutexLocker l(&core->lock);
    return number >= 0 && number < WIRE_PROGRAM_COUNT ? core->names[number] : QByteArray();
}

QByteArray DeviceEmulator::programName(int number) const
{
    // The name follows the two-byte record header of number and stored flag.
    return programNameRecord(number).mid(2);
}

bool DeviceEmulator::isProgramStored(int number) const
{
    // An out-of-range number gives an empty record, which byteAt reads as 0, so it counts as not
    // stored.
    return byteAt(programNameRecord(number), 1) != 0;
}

void DeviceEmulator::setProgramName(int number, const QByteArray& name, bool stored)
{
    QMutexLocker l(&core->lock);
    if (number >= 0 && number < WIRE_PROGRAM_COUNT)
        core->names[number] = QByteArray(1, char(number)) + QByteArray(1, stored ? 1 : 0) +
                              fitted(name, DEVICE_PROGRAM_NAME_BYTES, ' ');
}

int DeviceEmulator::paramValue(uint8_t group, uint8_t index) const
{
    QMutexLocker l(&core->lock);
    // Returns -1 when no write of at least two bytes reached this key.
    return core->params.value(group << 8 | index, -1);
}

QByteArray DeviceEmulator::paramPayload(uint8_t group, uint8_t index) const
{
    QMutexLocker l(&core->lock);
    return core->paramPayloads.value(group << 8 | index);
}

int DeviceEmulator::systemParam(uint8_t index) const
{
    QMutexLocker l(&core->lock);
    return core->systemParams.value(index, -1);
}

QByteArray DeviceEmulator::peqBand(int channel, int band) const
{
    QMutexLocker l(&core->lock);
    // Both parts are masked to eight bits, so the key matches the one execute builds from two
    // payload bytes.
    return core->bands.value((channel & 0xFF) << 8 | (band & 0xFF));
}

QByteArray DeviceEmulator::lastPayload(uint8_t command) const
{
    QMutexLocker l(&core->lock);
    return core->lastPayloads.value(command);
}

static void putFilter(QByteArray& img, int at, int freq, int slope)
{
    // The frequency is stored low byte first, followed by the slope code.
    img[at] = char(freq & 0xFF);
    img[at + 1] = char(freq >> 8);
    img[at + 2] = char(slope);
}

QByteArray DeviceEmulator::defaultProgram(int number)
{
    QByteArray img(DEVICE_PROGRAM_BYTES, 0);
    img[0] = 1;
    img[1] = char(number);
    img[16] = char(100); // microphone volume
    // High-pass / low-pass filter pairs: open (10 Hz and 20.2 kHz), slope code 1.
    static const int filters[][2] = {{41, 44},   {67, 70},   {94, 97},    {204, 207}, {231, 234},
                                     {262, 265}, {276, 279}, {305, 308},  {318, 321}, {346, 349},
                                     {359, 362}, {387, 390}, {400, 403},  {428, 431}, {442, 445},
                                     {471, 474}, {484, 487}, {2651, 2654}};
    for (const auto& f : filters) {
        putFilter(img, f[0], 0, 1);
        putFilter(img, f[1], 394, 1);
    }
    // Equaliser blocks: flat peaking bands spread over the audio band.
    static const int blocks[][2] = {{518, 15},  {638, 15},  {848, 15},  {968, 15},  {758, 10},  {1088, 10},
                                    {1178, 10}, {1268, 10}, {1358, 10}, {1568, 10}, {1658, 10}, {1448, 7},
                                    {1508, 7},  {1748, 7},  {1808, 7},  {1868, 7},  {1928, 7},  {2560, 10}};
    for (const auto& b : blocks) {
        // Each band takes six bytes: frequency and gain, each low byte first, then 20 and 0. The
        // frequency step uses integer division: 15 bands step by 21, giving 40, 61 and so on up to
        // 334; 7 bands step by 45.
        for (int k = 0; k < b[1]; ++k) {
            const int at = b[0] + 6 * k;
            const int freq = 40 + k * (320 / b[1]);
            const int gain = 150;
            img[at] = char(freq & 0xFF);
            img[at + 1] = char(freq >> 8);
            img[at + 2] = char(gain & 0xFF);
            img[at + 3] = char(gain >> 8);
            img[at + 4] = char(20);
            img[at + 5] = 0;
        }
    }
    // Overwrites the low gain byte of that band. For example, program 3 gets 153; numbers past 105
    // wrap through the mask.
    img[518 + 2] = char((150 + number) & 0xFF); // band 0 of microphone A tells programs apart
    img[DEVICE_PROGRAM_BYTES - 2] = char(0xA5);
    img[DEVICE_PROGRAM_BYTES - 1] = char(0x5A);
    return img;
}

QByteArray DeviceEmulator::defaultName(int number)
{
    // For example, number 7 gives "PROG-07", padded with spaces to the name length.
    return fitted(QStringLiteral("PROG-%1").arg(number, 2, 10, QLatin1Char('0')).toLatin1(),
                  DEVICE_PROGRAM_NAME_BYTES, ' ');
}

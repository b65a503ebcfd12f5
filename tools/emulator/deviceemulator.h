#pragma once
// A stand-in processor for tests and for trying the program without hardware.
//
// It speaks the device side of the wire protocol: it takes request frames
// (11 22 33 A5 01 CMD LEN payload CHK 44 55 66), records each one, executes it on its own
// state (information block, locks, tables, parameters, 16 program images with their name
// records) and answers with the reply frame of the length the command expects
// (44 55 66 A5 01 CMD LEN data CHK 11 22 33; LEN 0 for plain writes).
//
// Three ways to reach it:
//   - in process on a pseudo-terminal: startPty() returns the terminal's path; point a
//     port number at it (environment W9_COM<n>=path) and open that port;
//   - in process behind usb_com's HID backend seam: usb.setBackend(emu.hidBackend()), or
//     emu.installHid() for every usb_com without a backend of its own;
//   - the executable w9-emulator, which opens a pseudo-terminal, prints its path and serves
//     until stopped.
//
// Faults are injected with setFaults(). A frame that falls on silence (silent, or past
// answerLimit) is recorded but not executed, as if the device had gone away. Frames with
// a wrong checksum are recorded (checksumOk false), not executed and not answered.
//
// All members are thread-safe; the pseudo-terminal is served by a thread of its own and
// the HID seam in the thread that writes the reports (the protocol worker).

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class IHidBackend;

struct EmulatorFrame {
    uint8_t command = 0;
    QByteArray payload;
    bool checksumOk = true;
};

struct EmulatorFaults {
    int delayMs = 0;              // wait this long before each reply
    bool silent = false;          // answer nothing
    QByteArray noise;             // bytes sent in front of each reply
    bool badChecksum = false;     // reply with a wrong CHK byte
    int cutShort = 0;             // leave this many bytes off the end of each reply
    bool dropLastTrailer = false; // leave off the final 0x33 of each reply
    int answerLimit = -1;         // answer this many more frames, then fall silent (-1: no limit)
    int onlyCommand = -1;         // the reply faults touch only this command (-1: every command)
    int faultyReplies = -1;       // the reply faults touch this many replies, then stop (-1: all)
    int failHidWrites = 0;        // refuse this many HID report writes
    bool hidAbsent = false;       // the HID device cannot be opened
    int unplugOn = -1;            // unplug the device (see unplug) when this command comes
    int unplugAfter = 0;          // ... after this many frames of it were taken as usual; the
                                  // frame that unplugs it is recorded, not executed or answered
};
// Declared here, before any use, so that data-driven tests can carry faults in a column.
Q_DECLARE_METATYPE(EmulatorFaults)

class DeviceEmulator
{
public:
    DeviceEmulator();
    ~DeviceEmulator(); // stops the pseudo-terminal; a HID device still open stays usable
    DeviceEmulator(const DeviceEmulator&) = delete;
    DeviceEmulator& operator=(const DeviceEmulator&) = delete;

    // Transports.
    QString startPty(); // the terminal's path, empty on failure; serves until stopPty()
    void stopPty();
    QString ptyPath() const;
    IHidBackend* hidBackend(); // owned by the emulator
    void installHid();         // usb_com::setDefaultBackend(hidBackend())
    void uninstallHid();       // back to hidapi, when this emulator was installed
    // The device goes away as a pulled cable: the pseudo-terminal hangs up (stopPty) and the
    // HID device fails every read and write from now on and no longer opens. The fault
    // unplugOn does the same when a chosen frame arrives.
    void unplug();
    bool isUnplugged() const;
    qint64 msSinceUnplugged() const; // -1 while plugged in
    // Feeds request bytes and returns the reply bytes at once (faults apply, delay does not).
    QByteArray process(const QByteArray& requestBytes);

    // Received frames, oldest first.
    QList<EmulatorFrame> frames() const;
    QList<EmulatorFrame> frames(uint8_t command) const;
    int frameCount(int command = -1) const;
    EmulatorFrame lastFrame(int command = -1) const; // command 0 and empty payload when none
    void clearFrames();
    // Waits (processing the calling thread's events) until at least count frames of the
    // command (-1: any) were received; false after timeoutMs.
    bool waitForFrames(int count, int timeoutMs, int command = -1) const;

    // Fault injection.
    void setFaults(const EmulatorFaults& faults);
    EmulatorFaults faults() const;
    void clearFaults();

    // Crafted replies. A reply hook sees every executed frame first: std::nullopt keeps the
    // normal answer, anything else is sent as it is (an empty array: no answer at all).
    using ReplyHook = std::function<std::optional<QByteArray>(const EmulatorFrame&)>;
    void setReplyHook(ReplyHook hook);
    // Fixed reply data for a command, framed normally (faults apply); an empty optional
    // removes it.
    void setReplyData(uint8_t command, std::optional<QByteArray> data);
    // A complete reply frame for the data (helper for hooks and tests).
    static QByteArray replyFrame(uint8_t command, const QByteArray& data);
    // A complete request frame (helper for tests).
    static QByteArray requestFrame(uint8_t command, const QByteArray& payload);

    // Device state. Programs are 0 (current) to 15; name records are 17 bytes:
    // program number, stored flag, 15 name bytes (blank padded).
    void reset(); // back to the state after construction (frames and faults kept)
    bool isConnected() const;
    QByteArray connectReply() const; // the 12 bytes the next CMD_CONNECT answers
    void setDeviceType(uint8_t type);
    void setInfoByte(int index, uint8_t value); // bytes 4 to 11 of the connect reply
    bool isLocked() const;
    QByteArray lockFlags() const;    // bytes A, B, C
    QByteArray lockPassword() const; // 4 bytes
    void setLock(bool locked, const QByteArray& flagsABC, const QByteArray& password4);
    QByteArray keyMap() const;
    void setKeyMap(const QByteArray& bytes70);
    QByteArray rs232Table() const;
    void setRs232Table(const QByteArray& bytes70);
    QByteArray irAdvanced() const;
    void setIrAdvanced(const QByteArray& bytes20);
    QByteArray systemBlock() const; // 33 bytes
    void setSystemBlock(const QByteArray& bytes33);
    QByteArray auxBlock() const; // 64 bytes
    void setAuxBlock(const QByteArray& bytes64);
    QByteArray levels() const; // 8 bytes
    void setLevels(const QByteArray& bytes8);
    uint8_t setupIndex() const;
    void setSetupIndex(uint8_t index);
    QByteArray program(int number) const; // 2688 bytes; empty for a number outside 0..15
    void setProgram(int number, const QByteArray& image);
    QByteArray programNameRecord(int number) const; // 17 bytes
    QByteArray programName(int number) const;       // the 15 name bytes
    bool isProgramStored(int number) const;
    void setProgramName(int number, const QByteArray& name, bool stored);
    // Last value written to a group parameter (the byte after the index), -1 if never.
    int paramValue(uint8_t group, uint8_t index) const;
    // Last payload of a group write with this index (empty if never).
    QByteArray paramPayload(uint8_t group, uint8_t index) const;
    // Last system setting written with CMD_SET_SYSTEM_PARAM, -1 if never.
    int systemParam(uint8_t index) const;
    // Last packed band (6 bytes) written with CMD_SET_PEQ_BAND for the channel and band.
    QByteArray peqBand(int channel, int band) const;
    // Last payload of any command (empty if never executed).
    QByteArray lastPayload(uint8_t command) const;

    // The image the emulator starts with for program n: a valid program (used flag 1,
    // end mark A5 5A), flat equalisers spread over the band, open filters; byte 1 holds n
    // and band 0 of microphone A has gain code 150 + n, so programs can be told apart.
    static QByteArray defaultProgram(int number);
    static QByteArray defaultName(int number); // "PROG-01" .. blank padded to 15 bytes

    struct Core;
    struct Transports;

private:
    std::shared_ptr<Core> core;
    std::unique_ptr<Transports> transports;
};

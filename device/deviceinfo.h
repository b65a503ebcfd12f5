#pragma once
// What the processor reports about itself (the device information block with its lock
// bits) and the lock request that the lock pages send.

#include "byteblock.h"

#include <cstdint>

// One lock bit: the byte of the device information block (0 = the lock state byte,
// 1..3 = the LockFlags bytes A, B and C) and its mask in that byte.
struct LockBit {
    uint8_t byte;
    uint8_t mask;
    // The bit as a mask of the little-endian 32-bit word of bytes 0 to 3.
    constexpr uint32_t word() const { return static_cast<uint32_t>(mask) << (8 * byte); }
};

// Byte 0: the device is locked.
constexpr LockBit LOCK_ACTIVE{0, 0x01};
// LockFlags byte A (device information byte 1).
constexpr LockBit LOCK_MIC_VOLUME{1, 0x01};
constexpr LockBit LOCK_MIC_PARAMS{1, 0x02};
constexpr LockBit LOCK_EFFECT_PARAMS{1, 0x04};
constexpr LockBit LOCK_FEEDBACK{1, 0x08};
constexpr LockBit LOCK_PROGRAM{1, 0x10};
constexpr LockBit LOCK_EFFECT_VOLUME{1, 0x20};
constexpr LockBit LOCK_SURROUND_VOLUME{1, 0x40};
constexpr LockBit LOCK_SURROUND_PARAMS{1, 0x80};
// LockFlags byte B (device information byte 2).
constexpr LockBit LOCK_MUSIC_VOLUME{2, 0x01};
constexpr LockBit LOCK_MUSIC_PARAMS{2, 0x02};
constexpr LockBit LOCK_MUSIC_PITCH{2, 0x04};
constexpr LockBit LOCK_MAIN_VOLUME{2, 0x08};
constexpr LockBit LOCK_SUB_VOLUME{2, 0x10};
constexpr LockBit LOCK_SUB_PARAMS{2, 0x20};
constexpr LockBit LOCK_CENTER_VOLUME{2, 0x40};
constexpr LockBit LOCK_CENTER_PARAMS{2, 0x80};
// LockFlags byte C (device information byte 3); bits 5 to 7 are never assigned.
constexpr LockBit LOCK_MAIN_PARAMS{3, 0x01};
constexpr LockBit LOCK_RECORD_PARAMS{3, 0x02};
constexpr LockBit LOCK_MIC_A_VOLUME{3, 0x04};
constexpr LockBit LOCK_MIC_B_VOLUME{3, 0x08};
constexpr LockBit LOCK_CONFIG_PARAMS{3, 0x10};

constexpr int DEVICE_INFO_SIZE = 66;
constexpr uint8_t DEVICE_TYPE_SUPPORTED = 10; // the only device type the connect flow accepts

// The 66-byte device information kept in the model. Written byte by byte through
// IDEVICE::setDeviceInfoByte, read as a whole copy through IDEVICE::getDeviceInfo.
struct DeviceInfoBlock : ByteBlock<DEVICE_INFO_SIZE> {
    static constexpr int lockState = 0;   // bit 0: LOCK_ACTIVE
    static constexpr int lockFlags = 1;   // bytes 1..3: LockFlags A, B, C
    static constexpr int deviceType = 10; // accepted when DEVICE_TYPE_SUPPORTED
    static constexpr int infoWords = 24;  // 12 little-endian words, bytes 24..47
    static constexpr int infoWordCount = 12;
    static constexpr int extraInputs = 64; // non-zero: the device has the extra line inputs

    // True when the bit is set, whatever the lock state byte says.
    bool hasBit(LockBit bit) const { return bit.byte < 4 && (bytes[bit.byte] & bit.mask) != 0; }
    // True while the device is locked.
    bool isLocked() const { return hasBit(LOCK_ACTIVE); }
    // True when the device is locked and the group bit is set: the group may not be edited.
    bool isGroupLocked(LockBit bit) const { return isLocked() && hasBit(bit); }
    // Bytes 0..3 as one little-endian word (LockBit::word() gives the masks).
    uint32_t lockWord() const
    {
        return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
               (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    }
    uint8_t type() const { return bytes[deviceType]; }
    // Word k (0..11) of the effect replies at bytes 24 + 2k.
    uint16_t infoWord(int k) const
    {
        return (k >= 0 && k < infoWordCount) ? u16(static_cast<std::size_t>(infoWords + 2 * k)) : 0;
    }
};

constexpr int LOCK_RECORD_SIZE = 8;
// The operation of a lock request (LockRecord byte 0).
constexpr uint8_t LOCK_OPERATION_UNLOCK = 0;
constexpr uint8_t LOCK_OPERATION_LOCK = 1;

// The 8-byte lock request: byte 0 the operation (1 lock, 0 unlock), bytes 1..3 the
// LockFlags bytes A, B, C (0 for an unlock), bytes 4..7 the password characters,
// padded with blanks. The processor keeps and checks the password.
struct LockRecord : ByteBlock<LOCK_RECORD_SIZE> {
    static constexpr int operation = 0;
    static constexpr int flags = 1;
    static constexpr int password = 4;
    static constexpr int passwordLength = 4;
};

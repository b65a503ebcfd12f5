#pragma once
// The device's tables and blocks that the model stores and copies whole: the system
// block, the remote-control key map, the infrared parameters, the RS-232 code table and
// the effect information; and the sizes of the model's other device tables.

#include "byteblock.h"

#include <cstdint>

constexpr int SYSTEM_BLOCK_SIZE = 39;
constexpr int SYSTEM_BLOCK_STORED = 36; // bytes IDEVICE::writeSystemBlock stores in the model
constexpr int REMOTE_KEY_MAP_SIZE = 70;
constexpr int IR_ADVANCED_SIZE = 20;
constexpr int RS232_TABLE_SIZE = 70;
constexpr int EFFECT_INFO_SIZE = 21;
constexpr int BLOCK_DB_SIZE = 65; // the block of command 0xDB
constexpr int LEVEL_COUNT = 8;
constexpr int MAX_VOLUME_COUNT = 6;
constexpr int PROGRAM_DIR_ROWS = 51; // one row per device program number 0..50
constexpr int PROGRAM_DIR_COLS = 30; // columns 0..20 are reachable
constexpr int PROGRAM_DIR_LAST_COL = 20;
constexpr int PROGRAM_DIR_BLANK_ROWS = 42;   // rows whose first 20 bytes start as blanks
constexpr int PROGRAM_NAME_RECORD_SIZE = 17; // bytes of one program name record
constexpr int NAME_ENTRY_COUNT = 41;
constexpr int NAME_ENTRY_SIZE = 20;
constexpr int NAME_ENTRY_USED = 17;
constexpr uint8_t MODEL_LANGUAGE = 23; // non-zero: the Chinese texts

// The device's system settings. Byte 14 switches the output channels to their dance
// bank, byte 15 is the auto/manual byte, bytes 28..34 are the equaliser gain limits of
// the channel groups (highest gain code = limit + 210).
struct SystemBlock : ByteBlock<SYSTEM_BLOCK_SIZE> {
    static constexpr int singDance = 14;
    static constexpr int autoManual = 15;
    static constexpr int eqLimitMic = 28;
    static constexpr int eqLimitMusic = 29;
    static constexpr int eqLimitMain = 30;
    static constexpr int eqLimitSurround = 31;
    static constexpr int eqLimitCenter = 32;
    static constexpr int eqLimitSub = 33;
    static constexpr int eqLimitEffect = 34;
    static constexpr int eqLimitBase = 210; // gain code limit = limit byte + 210
};

// Infrared remote-control key map (70 bytes).
struct RemoteKeyMap : ByteBlock<REMOTE_KEY_MAP_SIZE> {
};
// Infrared volume step parameters (20 bytes).
struct IrAdvancedParams : ByteBlock<IR_ADVANCED_SIZE> {
};
// RS-232 control code table (70 bytes).
struct Rs232CodeTable : ByteBlock<RS232_TABLE_SIZE> {
};
// The last effect-type reply: byte 0 is 21 after an echo-type answer, 52 after a
// reverb-type answer; the next bytes carry the device's values.
struct EffectInfo : ByteBlock<EFFECT_INFO_SIZE> {
};

#pragma once
// The processor's one-byte command codes, the parameter groups and the constants that
// the request builders (device proxy) and the device emulator share: reply lengths,
// payload sizes and the parameter indexes that change how a command is framed or timed.

#include <cstdint>

// Connection, status and levels.
constexpr uint8_t CMD_READ_BLOCK_00 = 0x00;
constexpr uint8_t CMD_PING = 0x01;
constexpr uint8_t CMD_CONNECT = 0x02;
constexpr uint8_t CMD_DISCONNECT = 0x03;
constexpr uint8_t CMD_HEARTBEAT = 0x05;
constexpr uint8_t CMD_SET_PANEL_LOCK = 0x10;
constexpr uint8_t CMD_WRITE_BLOCK_13 = 0x13;
constexpr uint8_t CMD_READ_LEVELS = 0x14;

// Equaliser and dynamics.
constexpr uint8_t CMD_SET_PEQ_BAND = 0x20;
constexpr uint8_t CMD_SET_EQ_MODE = 0x21;
constexpr uint8_t CMD_SET_GEQ_BAND = 0x22;
constexpr uint8_t CMD_SET_COMP_SWITCH = 0x30;
constexpr uint8_t CMD_SET_COMP_THRESHOLD_LEVEL = 0x31;
constexpr uint8_t CMD_SET_COMP_RATIO_INDEX = 0x32;
constexpr uint8_t CMD_SET_COMP_ATTACK = 0x33;
constexpr uint8_t CMD_SET_COMP_RELEASE = 0x34;
constexpr uint8_t CMD_SET_COMP_CURVE = 0x35;
constexpr uint8_t CMD_SET_COMP_OPTION = 0x36;
constexpr uint8_t CMD_SET_BYTE_37 = 0x37;
constexpr uint8_t CMD_SET_BYTE_38 = 0x38;

// Parameter groups: the command of the parameter writes of one channel group. The payload
// starts with a parameter index of that group. The enumerators are the command codes and
// convert to uint8_t like the other CMD_ constants.
enum ParamGroup : uint8_t {
    CMD_SET_MIC_PARAM = 0x40,      // CH_MIC_A, CH_MIC_B
    CMD_SET_EFFECT_PARAM = 0x41,   // CH_EFFECT, CH_EFFECT2
    CMD_SET_MUSIC_PARAM = 0x50,    // CH_MUSIC_L, CH_MUSIC_R
    CMD_SET_MAIN_PARAM = 0x51,     // CH_MAIN_L, CH_MAIN_R
    CMD_SET_SUB_PARAM = 0x52,      // CH_SUB
    CMD_SET_CENTER_PARAM = 0x53,   // CH_CENTER
    CMD_SET_SURROUND_PARAM = 0x54, // CH_SURROUND_L, CH_SURROUND_R
    CMD_SET_RECORDER_PARAM = 0x55, // the recorder output (no model channel)
};
constexpr ParamGroup PARAM_GROUPS[] = {CMD_SET_MIC_PARAM,      CMD_SET_EFFECT_PARAM,  CMD_SET_MUSIC_PARAM,
                                       CMD_SET_MAIN_PARAM,     CMD_SET_SUB_PARAM,     CMD_SET_CENTER_PARAM,
                                       CMD_SET_SURROUND_PARAM, CMD_SET_RECORDER_PARAM};

// System settings and tables.
constexpr uint8_t CMD_SET_BYTE_60 = 0x60;
constexpr uint8_t CMD_SET_BYTE_61 = 0x61;
constexpr uint8_t CMD_SET_BYTE_62 = 0x62;
constexpr uint8_t CMD_SET_BYTE_63 = 0x63;
constexpr uint8_t CMD_SET_BYTE_64 = 0x64;
constexpr uint8_t CMD_SET_BYTE_D0 = 0xD0;
constexpr uint8_t CMD_SET_SYSTEM_PARAM = 0xD1;
constexpr uint8_t CMD_WRITE_SYSTEM_BLOCK = 0xD2;
constexpr uint8_t CMD_READ_SYSTEM_BLOCK = 0xD3;
constexpr uint8_t CMD_WRITE_KEY_MAP = 0xD4;
constexpr uint8_t CMD_READ_KEY_MAP = 0xD5;
constexpr uint8_t CMD_WRITE_RS232_TABLE = 0xD6;
constexpr uint8_t CMD_READ_RS232_TABLE = 0xD7;
constexpr uint8_t CMD_SET_AUX_OPTION = 0xD9;
constexpr uint8_t CMD_READ_AUX_BLOCK = 0xDB;
constexpr uint8_t CMD_WRITE_IR_ADVANCED = 0xDC;
constexpr uint8_t CMD_READ_IR_ADVANCED = 0xDD;

// Programs.
constexpr uint8_t CMD_WRITE_PROGRAM_CHUNK = 0xF0;
constexpr uint8_t CMD_READ_PROGRAM_CHUNK = 0xF1;
constexpr uint8_t CMD_STORE_PROGRAM = 0xF2;
constexpr uint8_t CMD_RECALL_PROGRAM = 0xF3;
constexpr uint8_t CMD_DELETE_PROGRAM = 0xF4;
constexpr uint8_t CMD_WRITE_BLOCK_F5 = 0xF5;
constexpr uint8_t CMD_READ_PROGRAM_NAME = 0xF6;
constexpr uint8_t CMD_SEND_BYTE_F7 = 0xF7;
constexpr uint8_t CMD_READ_SETUP_INDEX = 0xF8;

// Reply payload lengths (ProtocolRequest::replyLength). Plain writes expect 0.
constexpr uint8_t REPLY_LEN_BLOCK_00 = 15;
constexpr uint8_t REPLY_LEN_DEVICE_INFO = 12; // CMD_CONNECT
constexpr uint8_t REPLY_LEN_PANEL_LOCK = 1;
constexpr uint8_t REPLY_LEN_LEVELS = 8;
constexpr uint8_t REPLY_LEN_EQ_MODE = 1;
constexpr uint8_t REPLY_LEN_EFFECT_WRITE = 1; // index and value, index and 16-bit value
constexpr uint8_t REPLY_LEN_ECHO_TYPE = 18;   // CMD_SET_EFFECT_PARAM with EFFECT_PARAM_ECHO_TYPE
constexpr uint8_t REPLY_LEN_REVERB_TYPE = 10; // CMD_SET_EFFECT_PARAM with EFFECT_PARAM_REVERB_TYPE
constexpr uint8_t REPLY_LEN_SYSTEM_BLOCK = 33;
constexpr uint8_t REPLY_LEN_KEY_MAP = 70;
constexpr uint8_t REPLY_LEN_RS232_TABLE = 70;
constexpr uint8_t REPLY_LEN_AUX_OPTION = 1;
constexpr uint8_t REPLY_LEN_AUX_BLOCK = 64;
constexpr uint8_t REPLY_LEN_IR_ADVANCED = 20;
constexpr uint8_t REPLY_LEN_PROGRAM_CHUNK = 66; // program, chunk, 64 data bytes
constexpr uint8_t REPLY_LEN_PROGRAM_NAME = 17;  // the program name record
constexpr uint8_t REPLY_LEN_SETUP_INDEX = 1;

// Time-out of the table reads (key map, RS-232 table, infrared parameters).
constexpr int TABLE_READ_TIMEOUT_MS = 300;

// Request payload sizes.
constexpr uint8_t PAYLOAD_LEN_PANEL_LOCK = 8;  // operation, lock bytes A, B, C, 4 password bytes
constexpr uint8_t PAYLOAD_LEN_PEQ_BAND = 8;    // channel, band, 6-byte packed band
constexpr uint8_t PAYLOAD_LEN_COMP_CURVE = 40; // channel, 33 curve bytes, 6 control bytes
constexpr uint8_t PAYLOAD_LEN_BLOCK_13 = 20;
constexpr uint8_t PAYLOAD_LEN_SYSTEM_BLOCK = 33;
constexpr uint8_t PAYLOAD_LEN_KEY_MAP = 70;
constexpr uint8_t PAYLOAD_LEN_RS232_TABLE = 70;
constexpr uint8_t PAYLOAD_LEN_IR_ADVANCED = 20;
constexpr uint8_t PAYLOAD_LEN_PROGRAM_CHUNK = 66; // program, chunk, 64 data bytes
constexpr uint8_t PAYLOAD_LEN_STORE_PROGRAM = 16; // program, 15 name bytes
constexpr uint8_t PAYLOAD_LEN_BLOCK_F5 = 16;

// Device programs: 0 is the current (working) program, 1 to 15 the stored ones. Each
// travels as 42 chunks of 64 bytes.
constexpr int WIRE_PROGRAM_COUNT = 16;
constexpr int DEVICE_PROGRAM_CHUNKS = 42;
constexpr int DEVICE_PROGRAM_CHUNK_BYTES = 64;
constexpr int DEVICE_PROGRAM_BYTES = DEVICE_PROGRAM_CHUNKS * DEVICE_PROGRAM_CHUNK_BYTES; // 2688
constexpr int DEVICE_PROGRAM_NAME_BYTES = 15; // name characters in a name record and a store payload

// The device type byte of the connect reply (reply byte 10) that this program accepts.
constexpr uint8_t DEVICE_TYPE_W9 = 10;

// Parameter indexes that change the framing or the time-out of a group write.
constexpr uint8_t PARAM_LINK_INDEX = 37;  // channel link of a pair group: 8000 ms time-out
constexpr uint8_t PARAM_PAIR_STRIDE = 16; // second channel of a pair: first channel's index + 16
// Output groups (sub, surround, main, center): one index per parameter; the second
// channel of a pair adds PARAM_PAIR_STRIDE.
constexpr uint8_t OUT_PARAM_GAIN = 0;
constexpr uint8_t OUT_PARAM_MUSIC_MIX = 1;
constexpr uint8_t OUT_PARAM_DIRECT_MIX = 2;
constexpr uint8_t OUT_PARAM_ECHO_MIX = 3;
constexpr uint8_t OUT_PARAM_DELAY = 4;
constexpr uint8_t OUT_PARAM_PHASE = 7;
constexpr uint8_t OUT_PARAM_REVERB_MIX = 8;
constexpr uint8_t PARAM_HIGH_PASS = 5;
constexpr uint8_t PARAM_LOW_PASS = 6;
constexpr uint8_t PARAM_EFFECT2_HIGH_PASS = 8;
constexpr uint8_t PARAM_EFFECT2_LOW_PASS = 9;
constexpr uint8_t EFFECT_PARAM_ECHO_TYPE = 21;   // effect write answered with the echo record
constexpr uint8_t EFFECT_PARAM_REVERB_TYPE = 52; // effect write answered with the reverb record
// Recorder group: the levels mixed into the left output; the right one's are + PARAM_PAIR_STRIDE.
constexpr uint8_t RECORDER_PARAM_MUSIC = 1;
constexpr uint8_t RECORDER_PARAM_DIRECT = 2;
constexpr uint8_t RECORDER_PARAM_EFFECT = 3;
constexpr uint8_t SYSPAR_AGC_ATTACK_GAIN = 20; // system settings written with 5000 ms
constexpr uint8_t SYSPAR_AGC_DECAY_GAIN = 21;
constexpr uint8_t SYSPAR_DANCE_MODE = 14;  // output variant: 0 sing, 1 dance
constexpr uint8_t SYSPAR_MANUAL_MODE = 15; // 1 the variant is chosen by hand, 0 the device switches

#pragma once
// IDEVICE: the one interface through which pages, dialogs, controls and flows reach the
// device's data, with the observer bus that refreshes and ticks every page. CLocalDevice
// is the offline parameter model; the device proxy forwards to one and sends requests.
//
// Conventions: ch is a channel number CH_MIC_A..CH_EFFECT2, band a band index 0..29;
// value arguments are ints of which the model keeps the low byte where the field is a
// byte. Byte data is passed as uint8_t pointers to caller-owned buffers of at least the
// size in the comment. Senders return true when they queued a request, false when they
// queued nothing (the model's senders queue nothing).
//
// The virtual operations are declared in their fixed slot order; keep it.

#include "channels.h"
#include "deviceinfo.h"
#include "devicetables.h"
#include "programimage.h"

#include <cstdint>
#include <functional>

class ICommStatus;
class QByteArray;
class QString;

// Refresh codes passed to IDEVICE::notify: a handled reply's command code or one of
// the program's own codes below.
using RefreshCode = int;

constexpr RefreshCode NOTIFY_INIT = 0;                    // start-up refresh of every page
constexpr RefreshCode NOTIFY_LINK_CHANGED = 192;          // a channel-pair link byte changed
constexpr RefreshCode NOTIFY_CHANNEL_CHANGED = 193;       // arg1 = page/channel shown
constexpr RefreshCode NOTIFY_LIMITS_APPLIED = 194;        // volume limits applied
constexpr RefreshCode NOTIFY_AUX_CHANGED = 195;           // auxiliary dialog closed
constexpr RefreshCode NOTIFY_LINK_LOST = 196;             // the device vanished while online
constexpr RefreshCode NOTIFY_CHANNEL_SELECTED = 224;      // arg1 = channel
constexpr RefreshCode NOTIFY_PROGRAM_LOADED = 225;        // g_currentProgram replaced, valid
constexpr RefreshCode NOTIFY_VOLUME_LIMIT = 226;          // arg1 = limit byte, arg2 = group
constexpr RefreshCode NOTIFY_PROGRAM_INVALID = 227;       // arg1, arg2 = the two end-mark bytes
constexpr RefreshCode NOTIFY_VIEW_GROUP = 228;            // arg1 = group page
constexpr RefreshCode NOTIFY_BAND_SELECTED = 229;         // re-read the selected band
constexpr RefreshCode NOTIFY_HIGHPASS_FREQ_CHANGED = 230; // arg1 = channel
constexpr RefreshCode NOTIFY_HIGHPASS_SLOPE_CHANGED = 231;
constexpr RefreshCode NOTIFY_LOWPASS_FREQ_CHANGED = 232;
constexpr RefreshCode NOTIFY_LOWPASS_SLOPE_CHANGED = 233;
constexpr RefreshCode NOTIFY_SET_PAGE_ID = 234;   // arg1 = page id
constexpr RefreshCode NOTIFY_SHOW_PAGE = 235;     // arg1 = page id
constexpr RefreshCode NOTIFY_CURVE_CHANGED = 236; // arg1 = channel
constexpr RefreshCode NOTIFY_SHOW_SURROUND = 237;
constexpr RefreshCode NOTIFY_HIDE_SURROUND = 238;

// Refresh codes of handled device replies: the reply's command code (the panel lock's is
// its own). Raised in the protocol thread.
constexpr RefreshCode REFRESH_PING = 0x01;          // a ping or heartbeat was answered
constexpr RefreshCode REFRESH_DEVICE_INFO = 0x02;   // connect reply: the device information
                                                    // was read, or a connect flow that gave
                                                    // up cleared the lock bytes
constexpr RefreshCode REFRESH_DISCONNECT = 0x03;    // the model went offline
constexpr RefreshCode REFRESH_PANEL_LOCK = 17;      // a lock or unlock request ended
constexpr RefreshCode REFRESH_LEVELS = 0x14;        // the level meters were read
constexpr RefreshCode REFRESH_EFFECT_RECORD = 0x41; // the echo or reverb record arrived
constexpr RefreshCode REFRESH_SYSTEM_BLOCK = 0xD3;  // the system block was read
constexpr RefreshCode REFRESH_KEY_MAP = 0xD5;       // the remote-control key map was read
constexpr RefreshCode REFRESH_RS232_TABLE = 0xD7;   // the RS-232 code table was read
constexpr RefreshCode REFRESH_AUX_BLOCK = 0xDB;     // the auxiliary block was read
constexpr RefreshCode REFRESH_IR_ADVANCED = 0xDD;   // the infrared parameters were read
constexpr RefreshCode REFRESH_PROGRAM_CHUNK_WRITTEN = 0xF0;
constexpr RefreshCode REFRESH_PROGRAM_CHUNK_READ = 0xF1; // arg1 = program, arg2 = chunk
constexpr RefreshCode REFRESH_PROGRAM_NAME = 0xF6;       // arg1 = program
constexpr RefreshCode REFRESH_SETUP_INDEX = 0xF8;        // the device setup index was read

// Groups of NOTIFY_VOLUME_LIMIT (arg2): each group is named by its first channel. A
// maximum volume comes with the group itself, an equaliser gain limit with
// EQ_LIMIT_GROUP_BASE + group.
constexpr int VOLUME_GROUP_MIC = CH_MIC_A;
constexpr int VOLUME_GROUP_MUSIC = CH_MUSIC_L;
constexpr int VOLUME_GROUP_SUB = CH_SUB;
constexpr int VOLUME_GROUP_CENTER = CH_CENTER;
constexpr int VOLUME_GROUP_EFFECT = CH_EFFECT;
constexpr int VOLUME_GROUP_MAIN = CH_MAIN_L;
constexpr int VOLUME_GROUP_SURROUND = CH_SURROUND_L;
constexpr int EQ_LIMIT_GROUP_BASE = 100;

// Every page that shows device data. notifyRefresh may be called from the protocol
// worker thread: pages emit a signal with automatic connection to their onRefresh slot.
class IDISPWIDGET
{
public:
    virtual void notifyRefresh(int code, int arg1, int arg2) = 0;
    virtual void notifyTimeOut() = 0;

protected:
    virtual ~IDISPWIDGET() = default;
};

// Offline program bank (CLocalDevice): 18 entries of 26 blocks of 16 bytes.
constexpr int PROGRAM_BANK_ENTRIES = 18;
constexpr int PROGRAM_BLOCK_SIZE = 16;
constexpr int PROGRAM_BLOCKS = 26;
constexpr int PROGRAM_ENTRY_SIZE = PROGRAM_BLOCKS * PROGRAM_BLOCK_SIZE; // 416
constexpr int PROGRAM_NAME_SIZE = 16;
constexpr uint8_t PROGRAM_USED_FLAG = 0x5A; // 'Z'

// Selects requests waiting on the device's link by their command and the first byte of
// their payload (the program number of the program commands; -1 for a request without
// payload).
using RequestSelector = std::function<bool(uint8_t command, int firstPayloadByte)>;

class IDEVICE
{
public:
    // Observer bus.
    virtual void addObserver(IDISPWIDGET* o) = 0;          // 0
    virtual void removeObserver(IDISPWIDGET* o) = 0;       // 1
    virtual void notify(int code, int arg1, int arg2) = 0; // 2
    virtual void tick() = 0;                               // 3
    // Connection hooks and input gain.
    virtual void setSearchFinished(int v) = 0;         // 4
    virtual void setCommStatus(ICommStatus* sink) = 0; // 5
    virtual void setTestGain(int v) = 0;               // 6
    virtual void setInputGain(int ch, int value) = 0;  // 7
    virtual void setInputLink(int v) = 0;              // 8
    virtual void reserved9(int a, int b) = 0;          // 9
    virtual int getInputGain(int ch) = 0;              // 10
    virtual int getInputLink() = 0;                    // 11
    virtual int reserved12(int a) = 0;                 // 12
    // Spare channel bytes, delay, levels, program directory, setup index.
    virtual void setExtraD(int ch, int value) = 0;                          // 13
    virtual void setExtraE(int ch, int value) = 0;                          // 14
    virtual void setExtraA(int ch, int value) = 0;                          // 15
    virtual void setExtraB(int ch, int value) = 0;                          // 16
    virtual void setExtraC(int ch, int value) = 0;                          // 17
    virtual void setDelay(int ch, int value) = 0;                           // 18
    virtual void setLevel(int i, int value) = 0;                            // 19
    virtual void setProgramDirByte(int prog, int col, int value) = 0;       // 20
    virtual uint8_t getProgramDirByte(int prog, int col) = 0;               // 21
    virtual void setSetupIndex(int v) = 0;                                  // 22
    virtual uint8_t getSetupIndex() = 0;                                    // 23
    virtual bool sendDelay(int ch) = 0;                                     // 24
    virtual uint8_t getExtraD(int ch) = 0;                                  // 25
    virtual uint8_t getExtraE(int ch) = 0;                                  // 26
    virtual uint8_t getExtraA(int ch) = 0;                                  // 27
    virtual uint8_t getExtraB(int ch) = 0;                                  // 28
    virtual uint8_t getExtraC(int ch) = 0;                                  // 29
    virtual int getDelay(int ch) = 0;                                       // 30
    virtual uint8_t getLevel(int i) = 0;                                    // 31
    virtual bool sendEffectParamExt(int index, int value16, int extra) = 0; // 32
    // Filters (frequency indexes, XoverSlope codes).
    virtual bool sendHighPassFreq(int ch, int freq) = 0;    // 33
    virtual void setHighPassFreq(int ch, int freq) = 0;     // 34
    virtual bool sendHighPassSlope(int ch, int slope) = 0;  // 35
    virtual void setHighPassSlope(int ch, int slope) = 0;   // 36
    virtual bool sendLowPassFreq(int ch, int freq) = 0;     // 37
    virtual void setLowPassFreq(int ch, int freq) = 0;      // 38
    virtual bool sendLowPassSlope(int ch, int slope) = 0;   // 39
    virtual void setLowPassSlope(int ch, int slope) = 0;    // 40
    virtual void storeHighPassFreq(int ch, int freq) = 0;   // 41
    virtual void storeHighPassSlope(int ch, int slope) = 0; // 42
    virtual void storeLowPassFreq(int ch, int freq) = 0;    // 43
    virtual void storeLowPassSlope(int ch, int slope) = 0;  // 44
    virtual void setChannelVolume(int ch, int value) = 0;   // 45
    virtual int getHighPassFreq(int ch) = 0;                // 46
    virtual uint8_t getHighPassSlope(int ch) = 0;           // 47
    virtual int getLowPassFreq(int ch) = 0;                 // 48
    virtual uint8_t getLowPassSlope(int ch) = 0;            // 49
    virtual uint8_t getChannelVolume(int ch) = 0;           // 50
    // Equaliser bands.
    virtual void setBandFreq(int ch, int band, int freq) = 0;             // 51
    virtual bool setBandGain(int ch, int band, int gain, bool geq) = 0;   // 52 (proxy: stores, then sends)
    virtual void storeBandGain(int ch, int band, int gain, bool geq) = 0; // 53
    virtual void storeGeqGain(int ch, int band, int gain) = 0;            // 54
    virtual bool setGeqGain(int ch, int band, int gain) = 0;              // 55 (proxy: stores, then sends)
    virtual void setGeqGainNotify(int ch, int band, int gain) = 0;        // 56
    virtual void setGeqGainBothBanks(int ch, int band, int gainB, int gainA) = 0;   // 57
    virtual void setBandQ(int ch, int band, int q) = 0;                             // 58
    virtual void setBandType(int ch, int band, int type) = 0;                       // 59
    virtual void setBandBypass(int ch, int band, int flag) = 0;                     // 60
    virtual void setBandFreqGainQ(int ch, int band, int freq, int gain, int q) = 0; // 61
    virtual int getBandFreq(int ch, int band) = 0;                                  // 62
    virtual int getBandGain(int ch, int band) = 0;                                  // 63
    virtual uint8_t getBandQ(int ch, int band) = 0;                                 // 64
    virtual uint8_t getBandType(int ch, int band) = 0;                              // 65
    virtual uint8_t getBandBypass(int ch, int band) = 0;                            // 66
    virtual int getGeqGain(int ch, int band) = 0;                                   // 67
    virtual uint8_t getEqMode(int ch) = 0;                                          // 68
    virtual void setEqMode(int ch, int value) = 0;                                  // 69
    virtual uint8_t getEqBypass(int ch) = 0;                                        // 70
    virtual void setEqBypass(int ch, int value) = 0;                                // 71
    virtual void setDelaySwitch(int ch, int value) = 0;                             // 72
    virtual uint8_t getDelaySwitch(int ch) = 0;                                     // 73
    virtual void resetChannelEq(int ch) = 0;                                        // 74
    // Compressor bytes.
    virtual void setCompRatio(int ch, int value) = 0;     // 75
    virtual void setCompExtra1(int ch, int value) = 0;    // 76
    virtual void setCompThreshold(int ch, int value) = 0; // 77
    virtual void setCompExtra2(int ch, int value) = 0;    // 78
    virtual void setCompKnee(int ch, int value) = 0;      // 79
    virtual uint8_t getCompRatio(int ch) = 0;             // 80
    virtual uint8_t getCompExtra1(int ch) = 0;            // 81
    virtual uint8_t getCompThreshold(int ch) = 0;         // 82
    virtual uint8_t getCompExtra2(int ch) = 0;            // 83
    virtual uint8_t getCompKnee(int ch) = 0;              // 84
    // State bytes and selections.
    virtual void setConnected(int v) = 0;                               // 85
    virtual void setUiLockType(int type, const uint8_t* data) = 0;      // 86 (data not used)
    virtual void setDeviceId(int v) = 0;                                // 87
    virtual void setOutputSelected(int v) = 0;                          // 88
    virtual void setSelectedChannel(int ch) = 0;                        // 89
    virtual void setSelectedBand(int band) = 0;                         // 90
    virtual void setSingDanceMode(int v) = 0;                           // 91
    virtual void setAutoManualMode(int v) = 0;                          // 92
    virtual void setSelectedGeqBand(int band) = 0;                      // 93
    virtual void setChannelLink(int v) = 0;                             // 94
    virtual void setDelayUnit(int v) = 0;                               // 95
    virtual void setViewFlagA(int value, int unused1, int unused2) = 0; // 96
    virtual void setViewFlagB(int v) = 0;                               // 97
    virtual uint8_t getSingDanceMode() = 0;                             // 98
    virtual uint8_t getAutoManualMode() = 0;                            // 99
    virtual int isConnected() = 0;                                      // 100
    virtual int getUiLockType() = 0;                                    // 101
    virtual int getDeviceId() = 0;                                      // 102
    virtual int getOutputSelected() = 0;                                // 103
    virtual int getSelectedChannel() = 0;                               // 104
    virtual int getSelectedBand() = 0;                                  // 105
    virtual int getSelectedGeqBand() = 0;                               // 106
    virtual int isChannelLinked() = 0;                                  // 107
    virtual int getDelayUnit() = 0;                                     // 108
    virtual int getViewFlagA() = 0;                                     // 109
    virtual int getViewFlagB() = 0;                                     // 110
    // Offline program bank and program files.
    virtual void setProgramName(int prog, const uint8_t* name16) = 0;           // 111
    virtual void getProgramName(int prog, uint8_t* out16) = 0;                  // 112
    virtual bool isProgramUsed(int prog) = 0;                                   // 113
    virtual void storeProgram(int prog, const uint8_t* name16) = 0;             // 114
    virtual void recallProgram(int prog) = 0;                                   // 115
    virtual void clearProgram(int prog) = 0;                                    // 116
    virtual void reserved117() = 0;                                             // 117
    virtual void reserved118(int a, int b, int c) = 0;                          // 118
    virtual bool openProgramFile(const QString& path, int write) = 0;           // 119
    virtual void closeProgramFile() = 0;                                        // 120
    virtual bool readProgramFromFile(int prog) = 0;                             // 121
    virtual bool writeProgramToFile(int prog) = 0;                              // 122
    virtual bool readAllProgramsFromFile() = 0;                                 // 123
    virtual bool writeAllProgramsToFile() = 0;                                  // 124
    virtual void getProgramBlock(int prog, int block, uint8_t* out16) = 0;      // 125
    virtual void setProgramBlock(int prog, int block, const uint8_t* in16) = 0; // 126
    virtual void reserved127(int a) = 0;                                        // 127
    virtual void reserved128(int a) = 0;                                        // 128
    // Packed bands: freqGain = frequency index (bits 0..15) | gain code (bits 16..31);
    // qType = Q index (bits 0..7) | type byte (bits 8..15).
    virtual void loadBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) = 0;      // 129
    virtual void setBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qTypeBypass) = 0; // 130
    virtual void setBandPackedBothBanks(uint8_t ch, uint8_t band, uint32_t freqGainA, uint16_t qTypeA,
                                        uint32_t freqGainB, uint16_t qTypeB) = 0;              // 131
    virtual EqBandPacked packBand(uint8_t ch, uint8_t band) = 0;                               // 132
    virtual bool ping() = 0;                                                                   // 133
    virtual bool sendHeartbeat() = 0;                                                          // 134
    virtual bool requestDeviceInfo() = 0;                                                      // 135
    virtual bool disconnect() = 0;                                                             // 136
    virtual void loadOutputChannelsFromProgram() = 0;                                          // 137
    virtual void loadInputChannelsFromProgram() = 0;                                           // 138
    virtual bool sendPanelLock(const LockRecord& record) = 0;                                  // 139
    virtual void reserved140() = 0;                                                            // 140
    virtual void reserved141() = 0;                                                            // 141
    virtual bool writeData13(const uint8_t* data20) = 0;                                       // 142
    virtual bool requestLevels() = 0;                                                          // 143
    virtual bool sendPeqBand(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) = 0; // 144
    virtual bool sendGeqBand(uint8_t ch, uint8_t band, uint16_t gain) = 0;                     // 145
    virtual bool setEqSwitch(int which, int ch, int value) = 0; // 146 (proxy: stores, then sends)
    virtual bool sendCompOption(int value) = 0;                 // 147
    virtual bool sendCompSwitch(int ch, int value) = 0;         // 148: 0x30 [ch, switch/knee index]
    virtual bool sendCompAttack(int ch, int value16) = 0;       // 149
    virtual bool sendCompRelease(int ch, int value16) = 0;      // 150
    virtual bool sendCompThresholdLevel(int ch, int value) = 0; // 151: 0x31 [ch, threshold code]
    virtual bool sendCompRatioIndex(int ch, int value) = 0;     // 152: 0x32 [ch, ratio index]
    virtual bool sendByte37(int index, int value) = 0;          // 153
    virtual bool sendByte38(int index, int value) = 0;          // 154
    virtual bool sendByte60(int index, int value) = 0;          // 155
    virtual bool sendByte61(int index, int value) = 0;          // 156
    virtual bool sendByte62(int index, int value) = 0;          // 157
    virtual bool sendByte63(int index, int value) = 0;          // 158
    virtual bool sendByte64(int index, int value) = 0;          // 159
    // Group parameter writes (one command per channel group).
    virtual bool sendMicParam(int index, int value) = 0;                                   // 160
    virtual bool sendEffectParam(int index, int value) = 0;                                // 161
    virtual bool sendEffectParamWord(int index, int value16) = 0;                          // 162
    virtual bool sendEchoType(int type) = 0;                                               // 163
    virtual bool sendReverbType(int type) = 0;                                             // 164
    virtual bool sendMusicParam(int index, int value) = 0;                                 // 165
    virtual bool sendMainParam(int index, int value) = 0;                                  // 166
    virtual bool sendSurroundParam(int index, int value) = 0;                              // 167
    virtual bool sendSubParam(int index, int value) = 0;                                   // 168
    virtual bool sendCenterParam(int index, int value) = 0;                                // 169
    virtual bool sendRecorderParam(int index, int value) = 0;                              // 170
    virtual bool sendRawCommand(int cmd, int len, const uint8_t* data) = 0;                // 171
    virtual bool sendCompCurve(int ch, const uint8_t* points33, const uint8_t* ctrl6) = 0; // 172
    virtual bool sendByteD0(int a, int b) = 0;                                             // 173
    virtual bool sendSystemParam(int index, int value) = 0;                                // 174
    // System block, block 0xDB and device tables.
    virtual bool writeSystemBlock(const uint8_t* data36) = 0;  // 175 (model: stores 36 bytes)
    virtual void setSystemValue(int index, int value) = 0;     // 176
    virtual void setBlockDbByte(int index, int value) = 0;     // 177
    virtual void applySystemValue(int group, int value) = 0;   // 178
    virtual void clampEqGains(int ch) = 0;                     // 179
    virtual uint8_t getSystemBlockByte(int i) = 0;             // 180
    virtual uint8_t getBlockDbByte(int i) = 0;                 // 181
    virtual bool requestSystemBlock() = 0;                     // 182
    virtual bool requestBlockDb() = 0;                         // 183
    virtual bool sendAuxOption(int index, int value) = 0;      // 184
    virtual bool writeRemoteKeyMap(const uint8_t* data70) = 0; // 185 (model: stores)
    virtual bool writeIrAdvanced(const uint8_t* data20) = 0;   // 186 (model: stores)
    virtual bool requestRemoteKeyMap() = 0;                    // 187
    virtual bool requestIrAdvanced() = 0;                      // 188
    virtual bool writeRs232Table(const uint8_t* data70) = 0;   // 189 (model: stores)
    virtual bool requestRs232Table() = 0;                      // 190
    virtual bool requestBlock00() = 0;                         // 191
    virtual bool requestSetupIndex() = 0;                      // 192
    virtual bool sendByteF7(int value) = 0;                    // 193
    // Programs on the device.
    virtual bool writeProgramChunk(int prog, int chunk, const uint8_t* data64) = 0; // 194
    virtual bool readProgram(int prog) = 0;                                         // 195
    virtual bool storeProgramOnDevice(int prog, const uint8_t* name15) = 0;         // 196
    virtual bool recallProgramOnDevice(int prog) = 0;                               // 197
    virtual bool deleteProgramOnDevice(int prog) = 0;                               // 198
    virtual bool writeBlockF5(int a, const uint8_t* data15) = 0;                    // 199
    virtual bool requestProgramName(int prog) = 0;                                  // 200
    // Request state, counter, name entries, device program table.
    virtual uint8_t getRequestState() = 0;                                      // 201
    virtual void setRequestState(int v) = 0;                                    // 202
    virtual int getCounter() = 0;                                               // 203
    virtual void setCounter(int v) = 0;                                         // 204
    virtual void incrementCounter() = 0;                                        // 205
    virtual void decrementCounter() = 0;                                        // 206
    virtual void getNameEntry(int index, QByteArray* out) = 0;                  // 207 (appends 17 bytes)
    virtual void setNameEntry(int index, const uint8_t* in17) = 0;              // 208
    virtual void getProgramChunk(int prog, int chunk, uint8_t* out64) = 0;      // 209
    virtual void setProgramByte(int prog, int chunk, int index, int value) = 0; // 210
    virtual void setMaxVolume1(int v) = 0;                                      // 211
    virtual void setMaxVolume2(int v) = 0;                                      // 212
    virtual void setMaxVolume3(int v) = 0;                                      // 213
    virtual void setMaxVolume4(int v) = 0;                                      // 214
    virtual void setMaxVolume5(int v) = 0;                                      // 215
    virtual void setMaxVolume6(int v) = 0;                                      // 216
    virtual int getBusyLevel() = 0;                                             // 217
    virtual void setBusyLevel(int v) = 0;                                       // 218
    virtual uint8_t getReplyFlag() = 0;                                         // 219
    virtual void setReplyFlag(int v) = 0;                                       // 220
    virtual uint8_t getMaxVolume1() = 0;                                        // 221
    virtual uint8_t getMaxVolume2() = 0;                                        // 222
    virtual uint8_t getMaxVolume3() = 0;                                        // 223
    virtual uint8_t getMaxVolume4() = 0;                                        // 224
    virtual uint8_t getMaxVolume6() = 0;                                        // 225
    virtual uint8_t getMaxVolume5() = 0;                                        // 226
    // Whole-block copies, taken under the model's lock.
    virtual SystemBlock getSystemBlock() = 0;                 // 227
    virtual RemoteKeyMap getRemoteKeyMap() = 0;               // 228
    virtual IrAdvancedParams getIrAdvanced() = 0;             // 229
    virtual Rs232CodeTable getRs232Table() = 0;               // 230
    virtual void setAuxMode(int v) = 0;                       // 231
    virtual uint8_t getLanguage() = 0;                        // 232 (always MODEL_LANGUAGE)
    virtual ProgramImage getReceivedProgram() = 0;            // 233
    virtual DeviceInfoBlock getDeviceInfo() = 0;              // 234
    virtual EffectInfo getEffectInfo() = 0;                   // 235
    virtual void setDeviceInfoByte(int index, int value) = 0; // 236
    virtual void setEffectInfoByte(int index, int value) = 0; // 237
    virtual void setOnline(int on) = 0;                       // 238
    virtual void resetAll() = 0;                              // 239
    virtual void copyChannel(int from, int to) = 0;           // 240
    virtual void reserved241() = 0;                           // 241
    virtual void setFileFlag(int v) = 0;                      // 242
    virtual uint8_t getFileFlag() = 0;                        // 243
    virtual int getLinkPartner(int ch) = 0;                   // 244
    virtual void reserved245() = 0;                           // 245
    virtual ~IDEVICE() = default;                             // 246
    virtual void dragHighPassFreq(int ch, int freq) = 0;      // 247
    virtual void setChannelDefaults(int ch) = 0;              // 248
    virtual void dragLowPassFreq(int ch, int freq) = 0;       // 249
    virtual void storeNameIntoProgram(int prog) = 0;          // 250
    virtual void loadNameFromProgram(int prog) = 0;           // 251
    virtual void setProgramUsed(int prog, bool used) = 0;     // 252
    virtual void storeProgramSettings(int prog) = 0;          // 253
    // The link, for the flows that wait on the device.
    // True from the moment the device vanished while online (the model went offline
    // without a disconnect) until a connection is made again. A flow that waits on the
    // device ends as soon as it sees it, without a message of its own: the loss is the news.
    virtual bool isDeviceLost() = 0; // 254
    // Withdraws the requests waiting on the link that which selects: they are dropped
    // unsent and without a reply; one being executed stops waiting for its reply and ends
    // failed. Returns the number of waiting requests withdrawn (the model queues nothing).
    virtual int withdrawRequests(const RequestSelector& which) = 0; // 255
    // Takes the device offline for a flow that gave up on it: the reads still waiting make
    // way for CMD_DISCONNECT, which is waited for about waitMs and then let through (writes
    // in front of it that take too long are withdrawn); one the device leaves unanswered is
    // withdrawn, which takes the model offline all the same. Waits with events.
    virtual void dropConnection(unsigned waitMs) = 0; // 256
};

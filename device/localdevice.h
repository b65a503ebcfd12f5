/*
 * Declares the local model's full IDEVICE surface: each operation that would talk to hardware is
 * an inline stub returning false, zero or nothing, and the rest are declared for the members at
 * the end of the class. The private helpers take a Bank, a member-function pointer that picks one
 * of the two ChannelRecord arrays, and a pointer to a ChannelRecord field, so one routine
 * signature covers any field of either bank. The numbered max-volume accessors and the drag
 * setters forward to other members and hold no state of their own. The offline program bank is a
 * vector of fixed-size entries, with block and byte positions set by the constants below.
 */
#pragma once
// CLocalDevice: the offline parameter model behind IDEVICE. It keeps the channel records
// (with the dance bank of the six output channels), the device's tables and state, the
// device program table, the program directory and the offline program bank, and runs
// the observer bus. Its senders queue nothing and return false.
//
// Threading: the GUI thread and the protocol worker both call it. The observer list has
// a lock of its own, held only while the list is copied or changed; the observers are
// called outside it. The model's data has a recursive lock, held only while a getter or
// setter reads or writes, and never while a notification is raised.

#include "channelrecord.h"
#include "idevice.h"

#include <QList>
#include <QMutex>
#include <QRecursiveMutex>
#include <QWaitCondition>

#include <array>
#include <memory>
#include <vector>

// A forward declaration is enough here because the file is only held through m_programFile. A
// std::unique_ptr to an incomplete type needs the destructor to be defined where QIODevice is
// complete, so ~CLocalDevice must stay out of line.
class QIODevice;

// A plain int count, while m_deviceProgramTable is a std::vector, so the table's size is set at
// run time rather than by this declaration.
constexpr int DEVICE_PROGRAM_TABLE_SIZE = 45000;
constexpr int DEVICE_PROGRAM_COUNT = 16; // programs 0..15 fit in the table
constexpr int MODEL_DEFAULT_AUX_MODE = 21;
constexpr uint8_t MODEL_DEFAULT_MAX_VOLUME = 60;
// The range 1..16 inclusive is sixteen entries, the same count as DEVICE_PROGRAM_COUNT, but
// numbered from 1 rather than 0. Code that moves between the two numberings has to shift by one.
constexpr int PROGRAM_FILE_FIRST_ENTRY = 1; // the all-programs form holds entries 1..16
constexpr int PROGRAM_FILE_LAST_ENTRY = 16;
// With PROGRAM_BANK_BANDS, this gives 6 × 5 = 30 channel-band pairs per bank entry. Channels from
// 6 up and bands from 5 up have no place in an entry.
constexpr int PROGRAM_BANK_CHANNELS = 6; // channels 0..5 are kept in a bank entry
constexpr int PROGRAM_BANK_BANDS = 5;    // bands 0..4 of each
// Blocks are read and written as 16 bytes (getProgramBlock / setProgramBlock take out16 / in16),
// and a program name is also 16 bytes, so a whole name fits in this one block.
constexpr int PROGRAM_BLOCK_NAME = 24;
constexpr int PROGRAM_BLOCK_SETTINGS = 25;
// These offsets index into the 16-byte block 25, so they use bytes 2 to 5 of it. Adding a new
// settings byte needs an offset below 16 that does not clash with these.
constexpr int PROGRAM_SETTINGS_LINK = 2;      // block 25 byte: channel link
constexpr int PROGRAM_SETTINGS_LINK_MODE = 3; // block 25 byte: link mode
constexpr int PROGRAM_SETTINGS_USED = 4;      // block 25 byte: PROGRAM_USED_FLAG
constexpr int PROGRAM_SETTINGS_INPUT_LINK = 5;

class CLocalDevice : public IDEVICE
{
public:
    CLocalDevice();
    ~CLocalDevice() override;

    // Copying is removed outright; the QMutex, QRecursiveMutex, QWaitCondition and unique_ptr
    // members could not be copied in any case.
    CLocalDevice(const CLocalDevice&) = delete;
    CLocalDevice& operator=(const CLocalDevice&) = delete;

    void addObserver(IDISPWIDGET* o) override;
    void removeObserver(IDISPWIDGET* o) override;
    void notify(int code, int arg1, int arg2) override;
    void tick() override;
    // A group of inline setters that ignore their arguments; on this model they change no state
    // and raise no notification.
    void setSearchFinished(int) override {}
    void setCommStatus(ICommStatus*) override {}
    void setTestGain(int) override {}
    void setInputGain(int, int) override {}
    void setInputLink(int v) override;
    void reserved9(int, int) override {}
    // Always returns 0 whatever channel is asked, since the model has no setter that stores an
    // input gain.
    int getInputGain(int) override { return 0; }
    int getInputLink() override;
    int reserved12(int) override { return 0; }
    void setExtraD(int ch, int value) override;
    void setExtraE(int ch, int value) override;
    void setExtraA(int ch, int value) override;
    void setExtraB(int ch, int value) override;
    void setExtraC(int ch, int value) override;
    void setDelay(int ch, int value) override;
    void setLevel(int i, int value) override;
    void setProgramDirByte(int prog, int col, int value) override;
    uint8_t getProgramDirByte(int prog, int col) override;
    void setSetupIndex(int v) override;
    uint8_t getSetupIndex() override;
    bool sendDelay(int) override { return false; }
    uint8_t getExtraD(int ch) override;
    uint8_t getExtraE(int ch) override;
    uint8_t getExtraA(int ch) override;
    uint8_t getExtraB(int ch) override;
    uint8_t getExtraC(int ch) override;
    int getDelay(int ch) override;
    uint8_t getLevel(int i) override;
    bool sendEffectParamExt(int, int, int) override { return false; }
    bool sendHighPassFreq(int, int) override { return false; }
    void setHighPassFreq(int ch, int freq) override;
    bool sendHighPassSlope(int, int) override { return false; }
    void setHighPassSlope(int ch, int slope) override;
    bool sendLowPassFreq(int, int) override { return false; }
    void setLowPassFreq(int ch, int freq) override;
    bool sendLowPassSlope(int, int) override { return false; }
    void setLowPassSlope(int ch, int slope) override;
    void storeHighPassFreq(int ch, int freq) override;
    void storeHighPassSlope(int ch, int slope) override;
    void storeLowPassFreq(int ch, int freq) override;
    void storeLowPassSlope(int ch, int slope) override;
    void setChannelVolume(int ch, int value) override;
    int getHighPassFreq(int ch) override;
    uint8_t getHighPassSlope(int ch) override;
    int getLowPassFreq(int ch) override;
    uint8_t getLowPassSlope(int ch) override;
    uint8_t getChannelVolume(int ch) override;
    void setBandFreq(int ch, int band, int freq) override;
    // Unlike most setters this returns bool, so callers can learn whether the gain was taken.
    // setGeqGain and setEqSwitch follow the same pattern.
    bool setBandGain(int ch, int band, int gain, bool geq) override;
    void storeBandGain(int ch, int band, int gain, bool geq) override;
    void storeGeqGain(int ch, int band, int gain) override;
    bool setGeqGain(int ch, int band, int gain) override;
    void setGeqGainNotify(int ch, int band, int gain) override;
    void setGeqGainBothBanks(int ch, int band, int gainB, int gainA) override;
    void setBandQ(int ch, int band, int q) override;
    void setBandType(int ch, int band, int type) override;
    void setBandBypass(int ch, int band, int flag) override;
    void setBandFreqGainQ(int ch, int band, int freq, int gain, int q) override;
    int getBandFreq(int ch, int band) override;
    int getBandGain(int ch, int band) override;
    uint8_t getBandQ(int ch, int band) override;
    uint8_t getBandType(int ch, int band) override;
    uint8_t getBandBypass(int ch, int band) override;
    int getGeqGain(int ch, int band) override;
    uint8_t getEqMode(int ch) override;
    void setEqMode(int ch, int value) override;
    uint8_t getEqBypass(int ch) override;
    void setEqBypass(int ch, int value) override;
    void setDelaySwitch(int ch, int value) override;
    uint8_t getDelaySwitch(int ch) override;
    void resetChannelEq(int ch) override;
    void setCompRatio(int ch, int value) override;
    void setCompExtra1(int ch, int value) override;
    void setCompThreshold(int ch, int value) override;
    void setCompExtra2(int ch, int value) override;
    void setCompKnee(int ch, int value) override;
    uint8_t getCompRatio(int ch) override;
    uint8_t getCompExtra1(int ch) override;
    uint8_t getCompThreshold(int ch) override;
    uint8_t getCompExtra2(int ch) override;
    uint8_t getCompKnee(int ch) override;
    void setConnected(int v) override;
    void setUiLockType(int type, const uint8_t* data) override;
    void setDeviceId(int v) override;
    void setOutputSelected(int v) override;
    void setSelectedChannel(int ch) override;
    void setSelectedBand(int band) override;
    void setSingDanceMode(int v) override;
    void setAutoManualMode(int v) override;
    void setSelectedGeqBand(int band) override;
    void setChannelLink(int v) override;
    void setDelayUnit(int v) override;
    void setViewFlagA(int value, int, int) override;
    void setViewFlagB(int v) override;
    uint8_t getSingDanceMode() override;
    uint8_t getAutoManualMode() override;
    int isConnected() override;
    int getUiLockType() override;
    int getDeviceId() override;
    int getOutputSelected() override;
    int getSelectedChannel() override;
    int getSelectedBand() override;
    int getSelectedGeqBand() override;
    int isChannelLinked() override;
    int getDelayUnit() override;
    int getViewFlagA() override;
    int getViewFlagB() override;
    void setProgramName(int prog, const uint8_t* name16) override;
    void getProgramName(int prog, uint8_t* out16) override;
    bool isProgramUsed(int prog) override;
    void storeProgram(int prog, const uint8_t* name16) override;
    void recallProgram(int prog) override;
    void clearProgram(int prog) override;
    void reserved117() override {}
    void reserved118(int, int, int) override {}
    bool openProgramFile(const QString& path, int write) override;
    void closeProgramFile() override;
    bool readProgramFromFile(int prog) override;
    bool writeProgramToFile(int prog) override;
    bool readAllProgramsFromFile() override;
    bool writeAllProgramsToFile() override;
    void getProgramBlock(int prog, int block, uint8_t* out16) override;
    void setProgramBlock(int prog, int block, const uint8_t* in16) override;
    void reserved127(int) override {}
    void reserved128(int) override {}
    // The packed forms carry frequency and gain in one uint32_t and Q, type and, for
    // setBandPacked, bypass in one uint16_t. packBand returns the same band as an EqBandPacked,
    // giving a round trip between record fields and packed words.
    void loadBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) override;
    void setBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qTypeBypass) override;
    // Takes two complete packed sets, A and B, for one channel and band. This lets both banks of
    // the band be written in one call rather than two.
    void setBandPackedBothBanks(uint8_t ch, uint8_t band, uint32_t freqGainA, uint16_t qTypeA,
                                uint32_t freqGainB, uint16_t qTypeB) override;
    EqBandPacked packBand(uint8_t ch, uint8_t band) override;
    bool ping() override { return false; }
    bool sendHeartbeat() override { return false; }
    bool requestDeviceInfo() override { return false; }
    bool disconnect() override { return false; }
    void loadOutputChannelsFromProgram() override;
    void loadInputChannelsFromProgram() override;
    bool sendPanelLock(const LockRecord&) override { return false; }
    void reserved140() override {}
    void reserved141() override {}
    bool writeData13(const uint8_t*) override { return false; }
    bool requestLevels() override { return false; }
    bool sendPeqBand(uint8_t, uint8_t, uint32_t, uint16_t) override { return false; }
    bool sendGeqBand(uint8_t, uint8_t, uint16_t) override { return false; }
    bool setEqSwitch(int which, int ch, int value) override;
    bool sendCompOption(int) override { return false; }
    bool sendCompSwitch(int, int) override { return false; }
    bool sendCompAttack(int, int) override { return false; }
    bool sendCompRelease(int, int) override { return false; }
    bool sendCompThresholdLevel(int, int) override { return false; }
    bool sendCompRatioIndex(int, int) override { return false; }
    bool sendByte37(int, int) override { return false; }
    bool sendByte38(int, int) override { return false; }
    bool sendByte60(int, int) override { return false; }
    bool sendByte61(int, int) override { return false; }
    bool sendByte62(int, int) override { return false; }
    bool sendByte63(int, int) override { return false; }
    bool sendByte64(int, int) override { return false; }
    bool sendMicParam(int, int) override { return false; }
    bool sendEffectParam(int, int) override { return false; }
    bool sendEffectParamWord(int, int) override { return false; }
    bool sendEchoType(int) override { return false; }
    bool sendReverbType(int) override { return false; }
    bool sendMusicParam(int, int) override { return false; }
    bool sendMainParam(int, int) override { return false; }
    bool sendSurroundParam(int, int) override { return false; }
    bool sendSubParam(int, int) override { return false; }
    bool sendCenterParam(int, int) override { return false; }
    bool sendRecorderParam(int, int) override { return false; }
    bool sendRawCommand(int, int, const uint8_t*) override { return false; }
    bool sendCompCurve(int, const uint8_t*, const uint8_t*) override { return false; }
    bool sendByteD0(int, int) override { return false; }
    bool sendSystemParam(int, int) override { return false; }
    bool writeSystemBlock(const uint8_t* data36) override;
    void setSystemValue(int index, int value) override;
    void setBlockDbByte(int index, int value) override;
    void applySystemValue(int, int) override {}
    void clampEqGains(int ch) override;
    uint8_t getSystemBlockByte(int i) override;
    uint8_t getBlockDbByte(int i) override;
    bool requestSystemBlock() override { return false; }
    bool requestBlockDb() override { return false; }
    bool sendAuxOption(int, int) override { return false; }
    bool writeRemoteKeyMap(const uint8_t* data70) override;
    bool writeIrAdvanced(const uint8_t* data20) override;
    bool requestRemoteKeyMap() override { return false; }
    bool requestIrAdvanced() override { return false; }
    bool writeRs232Table(const uint8_t* data70) override;
    bool requestRs232Table() override { return false; }
    bool requestBlock00() override { return false; }
    bool requestSetupIndex() override { return false; }
    bool sendByteF7(int) override { return false; }
    bool writeProgramChunk(int, int, const uint8_t*) override { return false; }
    bool readProgram(int) override { return false; }
    bool storeProgramOnDevice(int, const uint8_t*) override { return false; }
    bool recallProgramOnDevice(int) override { return false; }
    bool deleteProgramOnDevice(int) override { return false; }
    bool writeBlockF5(int, const uint8_t*) override { return false; }
    bool requestProgramName(int) override { return false; }
    // The request, counter, busy and reply members have model storage here but no link behind
    // them. On this model they are plain values that callers set and read.
    uint8_t getRequestState() override;
    void setRequestState(int v) override;
    int getCounter() override;
    void setCounter(int v) override;
    void incrementCounter() override;
    void decrementCounter() override;
    void getNameEntry(int index, QByteArray* out) override;
    void setNameEntry(int index, const uint8_t* in17) override;
    void getProgramChunk(int prog, int chunk, uint8_t* out64) override;
    void setProgramByte(int prog, int chunk, int index, int value) override;
    // Each numbered setter maps to a zero-based slot: setMaxVolume1 writes slot 0 and
    // setMaxVolume6 writes slot 5. So m_maxVolumes must hold at least six entries.
    void setMaxVolume1(int v) override { setMaxVolume(0, v); }
    void setMaxVolume2(int v) override { setMaxVolume(1, v); }
    void setMaxVolume3(int v) override { setMaxVolume(2, v); }
    void setMaxVolume4(int v) override { setMaxVolume(3, v); }
    void setMaxVolume5(int v) override { setMaxVolume(4, v); }
    void setMaxVolume6(int v) override { setMaxVolume(5, v); }
    int getBusyLevel() override;
    void setBusyLevel(int v) override;
    uint8_t getReplyFlag() override;
    void setReplyFlag(int v) override;
    uint8_t getMaxVolume1() override { return maxVolume(0); }
    uint8_t getMaxVolume2() override { return maxVolume(1); }
    uint8_t getMaxVolume3() override { return maxVolume(2); }
    uint8_t getMaxVolume4() override { return maxVolume(3); }
    // getMaxVolume6 is declared before getMaxVolume5, but each still reads its own slot (5 and 4).
    // The order of declaration here has no effect on which value is returned.
    uint8_t getMaxVolume6() override { return maxVolume(5); }
    uint8_t getMaxVolume5() override { return maxVolume(4); }
    SystemBlock getSystemBlock() override;
    RemoteKeyMap getRemoteKeyMap() override;
    IrAdvancedParams getIrAdvanced() override;
    Rs232CodeTable getRs232Table() override;
    void setAuxMode(int v) override;
    // Returns the constant MODEL_LANGUAGE, not a stored byte, so no setter on the model can change
    // what this reports.
    uint8_t getLanguage() override { return MODEL_LANGUAGE; }
    ProgramImage getReceivedProgram() override;
    DeviceInfoBlock getDeviceInfo() override;
    EffectInfo getEffectInfo() override;
    void setDeviceInfoByte(int index, int value) override;
    void setEffectInfoByte(int index, int value) override;
    void setOnline(int) override {}
    void resetAll() override;
    void copyChannel(int, int) override {}
    void reserved241() override {}
    void setFileFlag(int v) override;
    uint8_t getFileFlag() override;
    int getLinkPartner(int ch) override;
    void reserved245() override {}
    // Called on the model itself these store like the plain setters (the proxy turns
    // them into setHighPassFreq / setLowPassFreq of its model).
    void dragHighPassFreq(int ch, int freq) override { setHighPassFreq(ch, freq); }
    // Declared between the two inline drag setters; it is an out-of-line member and is not one of
    // the forwarding pair.
    void setChannelDefaults(int ch) override;
    void dragLowPassFreq(int ch, int freq) override { setLowPassFreq(ch, freq); }
    void storeNameIntoProgram(int prog) override;
    void loadNameFromProgram(int prog) override;
    void setProgramUsed(int prog, bool used) override;
    void storeProgramSettings(int prog) override;
    // The model alone has no link: no device to lose, no request to withdraw or let through.
    bool isDeviceLost() override { return false; }
    // Reports 0 requests withdrawn for any selector, because the model queues nothing.
    int withdrawRequests(const RequestSelector&) override { return 0; }
    void dropConnection(unsigned) override {}

    // The model's own operations of the offline program bank.
    virtual void loadProgramSettings(int prog);
    // These are virtual, though they are not overrides, so a subclass of the model can replace the
    // bank's own pack, unpack and block file steps.
    virtual void packChannelIntoProgram(int prog, int ch);
    virtual void unpackChannelFromProgram(int prog, int ch);
    virtual bool writeProgramBlockToFile(int prog, int block);
    virtual bool readProgramBlockFromFile(int prog, int block);

    // openProgramFile opens nothing (the program's file buttons rely on that), so the
    // block file operations above have no file in the running program. Tools and tests
    // hand the model a file here; it is closed by closeProgramFile. Returns false when
    // the file cannot be opened (the model then has no file).
    bool useProgramFile(const QString& path, bool write);
    // Tells whether useProgramFile left a file open. This is the way to check, before a block file
    // operation, that it has a file to use.
    bool hasProgramFile();

    // True while the calling thread holds the data lock of a model. Observers may use
    // it to check that they are never called with the lock held.
    static bool dataLockHeldByThisThread();

private:
    // Only declared here. As a nested class it may reach the private members, including m_lock.
    class DataLock;
    // One record of an observer that is being called, with the Qt::HANDLE of the calling thread.
    // Two threads calling the same observer give two records.
    struct ObserverCall {
        IDISPWIDGET* observer;
        Qt::HANDLE thread;
    };
    using Entry = std::array<uint8_t, PROGRAM_ENTRY_SIZE>;

    void clearLevel(int i);
    void resetState();
    using Bank = ChannelRecord* (CLocalDevice::*)(int);
    ChannelRecord* bankRecord(int ch);
    ChannelRecord* singRecord(int ch);
    // The uint8_t ChannelRecord::* field lets one function write any byte field of the chosen
    // bank. The linking flag is passed in by each caller and is not derived from the stored link
    // state.
    void setChannelByte(Bank bank, int ch, uint8_t ChannelRecord::*field, int value, bool linking);
    template <typename T> T channelField(Bank bank, int ch, T ChannelRecord::*field);
    // The field is a pointer to a member array of EQ_BAND_SLOTS entries, so band must be below
    // EQ_BAND_SLOTS for the read to stay in bounds.
    template <typename T> T bandField(int ch, int band, T (ChannelRecord::*field)[EQ_BAND_SLOTS]);
    int linkPartnerLocked(int ch) const;
    // Takes freq by reference and changes it in place; it returns nothing and has no way to reject
    // a value.
    void limitBandFreq(const ChannelRecord& r, int ch, int band, int& freq) const;
    void clampEqGainsLocked(int ch);
    void setMaxVolume(int i, int v);
    uint8_t maxVolume(int i);
    uint8_t* entry(int prog);
    bool callObserversBegin(IDISPWIDGET* o);
    void callObserversEnd(IDISPWIDGET* o);
    template <typename Call> void forEachObserver(Call call);

    // Observer bus.
    QMutex m_observerLock;
    QWaitCondition m_observerIdle;
    QList<IDISPWIDGET*> m_observers;
    QList<ObserverCall> m_calls; // observers being called right now, with their thread

    // Everything below is guarded by m_lock.
    mutable QRecursiveMutex m_lock;
    uint8_t m_replyFlag = 0;
    DeviceInfoBlock m_deviceInfo;
    EffectInfo m_effectInfo;
    ProgramImage m_receivedProgram;
    uint8_t m_auxMode = 0;
    // A std::vector, so it is empty at construction until the code sizes it. Indexing it before
    // that is out of bounds.
    std::vector<uint8_t> m_deviceProgramTable;
    // Zero-initialised, so every name entry reads as all zero bytes until setNameEntry writes it.
    uint8_t m_nameEntries[NAME_ENTRY_COUNT][NAME_ENTRY_SIZE] = {};
    // The main record array. m_danceChannels below has the same CHANNEL_COUNT length, so one
    // channel index is valid in both banks.
    ChannelRecord m_channels[CHANNEL_COUNT];
    SystemBlock m_systemBlock;
    ByteBlock<BLOCK_DB_SIZE> m_blockDb;
    RemoteKeyMap m_remoteKeyMap;
    IrAdvancedParams m_irAdvanced;
    Rs232CodeTable m_rs232Table;
    uint8_t m_levels[LEVEL_COUNT] = {};
    uint8_t m_programDirectory[PROGRAM_DIR_ROWS][PROGRAM_DIR_COLS] = {};
    // Signed 32 bits, so decrementCounter from 0 goes to -1 rather than wrapping as the uint8_t
    // state bytes would.
    int32_t m_counter = 0;
    // State bytes.
    uint8_t m_setupIndex = 0;
    uint8_t m_connected = 0;
    uint8_t m_uiLockType = 0;
    uint8_t m_deviceId = 0;
    uint8_t m_outputSelected = 0;
    uint8_t m_selectedChannel = 0;
    uint8_t m_selectedBand = 0;
    uint8_t m_selectedGeqBand = 0;
    uint8_t m_channelLink = 0;
    uint8_t m_linkMode = 0;
    uint8_t m_delayUnit = 0;
    uint8_t m_inputLink = 0;
    uint8_t m_viewFlagA = 0;
    uint8_t m_viewFlagB = 0;
    int32_t m_busyLevel = 0;
    uint8_t m_requestState = 0;
    // Offline program bank.
    uint8_t m_currentName[PROGRAM_NAME_SIZE] = {};
    // Empty at construction like m_deviceProgramTable. Each element is one Entry, so a program
    // number must be below its size before entry(prog) is used.
    std::vector<Entry> m_programBank;
    // Null when no file is in use. useProgramFile sets it and closeProgramFile clears it, and
    // owning it through unique_ptr closes the device when the model is destroyed.
    std::unique_ptr<QIODevice> m_programFile;
    uint8_t m_fileFlag = 0;
    // Zero at construction, so every max volume reads 0 until it is set.
    uint8_t m_maxVolumes[MAX_VOLUME_COUNT] = {};
    // The second bank selected through the Bank pointer. It is the same ChannelRecord type, so
    // every field helper works on it unchanged.
    ChannelRecord m_danceChannels[CHANNEL_COUNT];
};

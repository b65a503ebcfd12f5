#pragma once
// CRemoteDevice: the IDEVICE that the program uses at run time. It owns the parameter
// model (an inner CLocalDevice), forwards the getters and most setters to it, turns the
// send operations into protocol requests, and, as the protocol's listener, stores the
// device's replies in the model.
//
// Families of operations:
//   forwarded          same operation of the inner model (getters, state, most setters,
//                      the observer bus)
//   stored, then sent  the filter senders, setBandGain, setGeqGain, setEqSwitch: the model
//                      is written also while offline, the request goes out only online
//   sent only          every other sender; the model is not written (the table writers
//                      send instead of storing)
//   sent always        ping, sendHeartbeat, requestDeviceInfo, disconnect: no online test
//   empty              the operations the pages must not reach on the model (setConnected,
//                      storeProgram, resetAll, ...): they do nothing
//   true               the four program-file operations: true, no input or output
//   link               isDeviceLost, withdrawRequests, dropConnection: the proxy's own, on
//                      its protocol (the flows that wait on the device use them)
//
// A sender returns true when the protocol took its request; false when offline, when no
// protocol is set, or when the protocol refused the request (full queue). Only a queued
// request marks a reply as outstanding (the model's request state 100); the reply
// handler clears the mark at the start of every finished request.
//
// Threads: the GUI thread calls the IDEVICE operations; the protocol worker calls
// onRequestFinished. Refresh codes raised off the GUI thread are carried to the GUI
// thread before the observers are called, so an observer that leaves the list in the GUI
// thread is never called afterwards. Status texts go to the sink from either thread.

#include "idevice.h"
#include "protocol.h"

#include <atomic>
#include <cstdint>

class CLocalDevice;
class QObject;

class CRemoteDevice : public IDEVICE, public IProtocolEvent
{
public:
    CRemoteDevice();

    // The protocol on which requests are queued (not owned). Set once at start-up, before
    // any request; the caller also registers the proxy as its listener.
    void setProtocol(IPROTOCOL* p) { protocol = p; }
    IPROTOCOL* getProtocol() const { return protocol; }
    // The inner parameter model (owned).
    CLocalDevice* model() const { return localDevice; }
    // The registered status sink, or null.
    ICommStatus* commStatus() const { return statusSink.load(); }

    // IProtocolEvent: handles one finished request and deletes it (and its chain).
    void onRequestFinished(ProtocolRequest* request) override;
    // IProtocolEvent: the device has gone. While online the device reads as lost
    // (isDeviceLost) and the model goes offline as after a disconnect (status "离线",
    // refresh code 3), and NOTIFY_LINK_LOST tells the pages once; while offline nothing
    // happens.
    void onTransportLost() override;

    // The "Send is OK" status text with a row of one to six dots, one more each time.
    void showSendOk();

    // Neutral builders of the three compressor byte commands (0x30, 0x31, 0x32):
    // payload [ch, value], no reply data, 100 ms, 2 attempts. Pages that give these codes
    // another meaning send them through here with the command they specify.
    bool sendCompByte(uint8_t command, int ch, int value);

    // IDEVICE, in slot order.
    void addObserver(IDISPWIDGET* o) override;
    void removeObserver(IDISPWIDGET* o) override;
    void notify(int code, int arg1, int arg2) override;
    void tick() override;
    void setSearchFinished(int v) override;
    void setCommStatus(ICommStatus* sink) override;
    void setTestGain(int v) override;
    void setInputGain(int ch, int value) override;
    void setInputLink(int v) override;
    void reserved9(int a, int b) override;
    int getInputGain(int ch) override;
    int getInputLink() override;
    int reserved12(int a) override;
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
    bool sendDelay(int ch) override;
    uint8_t getExtraD(int ch) override;
    uint8_t getExtraE(int ch) override;
    uint8_t getExtraA(int ch) override;
    uint8_t getExtraB(int ch) override;
    uint8_t getExtraC(int ch) override;
    int getDelay(int ch) override;
    uint8_t getLevel(int i) override;
    bool sendEffectParamExt(int index, int value16, int extra) override;
    bool sendHighPassFreq(int ch, int freq) override;
    void setHighPassFreq(int ch, int freq) override;
    bool sendHighPassSlope(int ch, int slope) override;
    void setHighPassSlope(int ch, int slope) override;
    bool sendLowPassFreq(int ch, int freq) override;
    void setLowPassFreq(int ch, int freq) override;
    bool sendLowPassSlope(int ch, int slope) override;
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
    void setViewFlagA(int value, int unused1, int unused2) override;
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
    void reserved117() override;
    void reserved118(int a, int b, int c) override;
    bool openProgramFile(const QString& path, int write) override;
    void closeProgramFile() override;
    bool readProgramFromFile(int prog) override;
    bool writeProgramToFile(int prog) override;
    bool readAllProgramsFromFile() override;
    bool writeAllProgramsToFile() override;
    void getProgramBlock(int prog, int block, uint8_t* out16) override;
    void setProgramBlock(int prog, int block, const uint8_t* in16) override;
    void reserved127(int a) override;
    void reserved128(int a) override;
    void loadBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) override;
    void setBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qTypeBypass) override;
    void setBandPackedBothBanks(uint8_t ch, uint8_t band, uint32_t freqGainA, uint16_t qTypeA,
                                uint32_t freqGainB, uint16_t qTypeB) override;
    EqBandPacked packBand(uint8_t ch, uint8_t band) override;
    bool ping() override;
    bool sendHeartbeat() override;
    bool requestDeviceInfo() override;
    bool disconnect() override;
    void loadOutputChannelsFromProgram() override;
    void loadInputChannelsFromProgram() override;
    bool sendPanelLock(const LockRecord& record) override;
    void reserved140() override;
    void reserved141() override;
    bool writeData13(const uint8_t* data20) override;
    bool requestLevels() override;
    bool sendPeqBand(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) override;
    bool sendGeqBand(uint8_t ch, uint8_t band, uint16_t gain) override;
    bool setEqSwitch(int which, int ch, int value) override;
    bool sendCompOption(int value) override;
    bool sendCompSwitch(int ch, int value) override;
    bool sendCompAttack(int ch, int value16) override;
    bool sendCompRelease(int ch, int value16) override;
    bool sendCompThresholdLevel(int ch, int value) override;
    bool sendCompRatioIndex(int ch, int value) override;
    bool sendByte37(int index, int value) override;
    bool sendByte38(int index, int value) override;
    bool sendByte60(int index, int value) override;
    bool sendByte61(int index, int value) override;
    bool sendByte62(int index, int value) override;
    bool sendByte63(int index, int value) override;
    bool sendByte64(int index, int value) override;
    bool sendMicParam(int index, int value) override;
    bool sendEffectParam(int index, int value) override;
    bool sendEffectParamWord(int index, int value16) override;
    bool sendEchoType(int type) override;
    bool sendReverbType(int type) override;
    bool sendMusicParam(int index, int value) override;
    bool sendMainParam(int index, int value) override;
    bool sendSurroundParam(int index, int value) override;
    bool sendSubParam(int index, int value) override;
    bool sendCenterParam(int index, int value) override;
    bool sendRecorderParam(int index, int value) override;
    bool sendRawCommand(int cmd, int len, const uint8_t* data) override;
    bool sendCompCurve(int ch, const uint8_t* points33, const uint8_t* ctrl6) override;
    bool sendByteD0(int a, int b) override;
    bool sendSystemParam(int index, int value) override;
    bool writeSystemBlock(const uint8_t* data36) override;
    void setSystemValue(int index, int value) override;
    void setBlockDbByte(int index, int value) override;
    void applySystemValue(int group, int value) override;
    void clampEqGains(int ch) override;
    uint8_t getSystemBlockByte(int i) override;
    uint8_t getBlockDbByte(int i) override;
    bool requestSystemBlock() override;
    bool requestBlockDb() override;
    bool sendAuxOption(int index, int value) override;
    bool writeRemoteKeyMap(const uint8_t* data70) override;
    bool writeIrAdvanced(const uint8_t* data20) override;
    bool requestRemoteKeyMap() override;
    bool requestIrAdvanced() override;
    bool writeRs232Table(const uint8_t* data70) override;
    bool requestRs232Table() override;
    bool requestBlock00() override;
    bool requestSetupIndex() override;
    bool sendByteF7(int value) override;
    bool writeProgramChunk(int prog, int chunk, const uint8_t* data64) override;
    bool readProgram(int prog) override;
    bool storeProgramOnDevice(int prog, const uint8_t* name15) override;
    bool recallProgramOnDevice(int prog) override;
    bool deleteProgramOnDevice(int prog) override;
    bool writeBlockF5(int a, const uint8_t* data15) override;
    bool requestProgramName(int prog) override;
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
    void setMaxVolume1(int v) override;
    void setMaxVolume2(int v) override;
    void setMaxVolume3(int v) override;
    void setMaxVolume4(int v) override;
    void setMaxVolume5(int v) override;
    void setMaxVolume6(int v) override;
    int getBusyLevel() override;
    void setBusyLevel(int v) override;
    uint8_t getReplyFlag() override;
    void setReplyFlag(int v) override;
    uint8_t getMaxVolume1() override;
    uint8_t getMaxVolume2() override;
    uint8_t getMaxVolume3() override;
    uint8_t getMaxVolume4() override;
    uint8_t getMaxVolume6() override;
    uint8_t getMaxVolume5() override;
    SystemBlock getSystemBlock() override;
    RemoteKeyMap getRemoteKeyMap() override;
    IrAdvancedParams getIrAdvanced() override;
    Rs232CodeTable getRs232Table() override;
    void setAuxMode(int v) override;
    uint8_t getLanguage() override;
    ProgramImage getReceivedProgram() override;
    DeviceInfoBlock getDeviceInfo() override;
    EffectInfo getEffectInfo() override;
    void setDeviceInfoByte(int index, int value) override;
    void setEffectInfoByte(int index, int value) override;
    void setOnline(int on) override;
    void resetAll() override;
    void copyChannel(int from, int to) override;
    void reserved241() override;
    void setFileFlag(int v) override;
    uint8_t getFileFlag() override;
    int getLinkPartner(int ch) override;
    void reserved245() override;
    ~CRemoteDevice() override;
    void dragHighPassFreq(int ch, int freq) override;
    void setChannelDefaults(int ch) override;
    void dragLowPassFreq(int ch, int freq) override;
    void storeNameIntoProgram(int prog) override;
    void loadNameFromProgram(int prog) override;
    void setProgramUsed(int prog, bool used) override;
    void storeProgramSettings(int prog) override;
    bool isDeviceLost() override;
    int withdrawRequests(const RequestSelector& which) override;
    void dropConnection(unsigned waitMs) override;

private:
    enum class Online { Required, NotRequired };
    // Builds one request and hands it to the protocol (see the class comment).
    bool queueRequest(uint8_t command, const uint8_t* payload, int length, uint8_t replyLength, int timeoutMs,
                      uint8_t attempts, Online online = Online::Required, int deviceId = -1);
    bool queueIndexValue(uint8_t command, int index, int value, uint8_t replyLength, int timeoutMs,
                         uint8_t attempts);
    bool sendFilter(int ch, bool highPass);
    void handleReply(ProtocolRequest* r);
    // Raises a refresh code on the inner model's observers, in the GUI thread.
    void raise(int code, int arg1, int arg2);
    void showStatus(const QString& chinese, const QString& english);
    bool chinese();

    // Written by the GUI thread (registration), read by the protocol worker.
    std::atomic<ICommStatus*> statusSink{nullptr};
    uint8_t sendOkCount = 0;
    CLocalDevice* localDevice = nullptr;
    IPROTOCOL* protocol = nullptr;
    // Set in the protocol worker when the device vanishes while online, cleared by the
    // next connect reply; read by the GUI flows.
    std::atomic<bool> vanished{false};
    // Lives in the thread that built the proxy (the GUI thread); refresh codes raised in
    // another thread are posted to it.
    QObject* guiContext = nullptr;
};

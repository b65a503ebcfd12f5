/*
 * A device model for the online link. Reads and plain stores go to an owned CLocalDevice, while
 * send operations pack their arguments into ProtocolRequest records queued on protocol. Each
 * queued request marks the model's request state as pending. The protocol worker later calls
 * onRequestFinished, which clears that mark, lets handleReply copy reply bytes into the inner
 * model and raise a refresh code, then deletes the record. raise delivers codes to the inner
 * model's observers in guiContext's thread, queued when called from the worker; onTransportLost
 * takes the model offline and sets vanished, which isDeviceLost reports.
 */
#include "remotedevice.h"

#include "commands.h"
#include "icommstatus.h"
#include "linkidle.h"
#include "localdevice.h"
#include "top.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>

#include <cstring>

namespace
{

constexpr int REQUEST_PENDING = 100; // the model's request state while a reply is outstanding
constexpr int SEND_OK_DOTS_MAX = 5;  // the dot counter runs 0..5 (one to six dots)
// Pause after each chunk read is queued in readProgram, so a full program read spends at least
// DEVICE_PROGRAM_CHUNKS × 30 ms before it returns.
constexpr int CHUNK_READ_GAP_MS = 30;
// A handled reply raises its command code; the lock reply raises 17, not its code (16).
static_assert(REFRESH_PING == CMD_PING && REFRESH_DEVICE_INFO == CMD_CONNECT &&
                  REFRESH_DISCONNECT == CMD_DISCONNECT && REFRESH_LEVELS == CMD_READ_LEVELS &&
                  REFRESH_EFFECT_RECORD == CMD_SET_EFFECT_PARAM &&
                  REFRESH_SYSTEM_BLOCK == CMD_READ_SYSTEM_BLOCK && REFRESH_KEY_MAP == CMD_READ_KEY_MAP &&
                  REFRESH_RS232_TABLE == CMD_READ_RS232_TABLE && REFRESH_AUX_BLOCK == CMD_READ_AUX_BLOCK &&
                  REFRESH_IR_ADVANCED == CMD_READ_IR_ADVANCED &&
                  REFRESH_PROGRAM_CHUNK_WRITTEN == CMD_WRITE_PROGRAM_CHUNK &&
                  REFRESH_PROGRAM_CHUNK_READ == CMD_READ_PROGRAM_CHUNK &&
                  REFRESH_PROGRAM_NAME == CMD_READ_PROGRAM_NAME &&
                  REFRESH_SETUP_INDEX == CMD_READ_SETUP_INDEX,
              "refresh codes of replies are their command codes");
static_assert(REFRESH_PANEL_LOCK != CMD_SET_PANEL_LOCK, "the lock pages listen for 17");

// lo and hi split a value into its low and high byte, which the frames carry low byte first. For
// 1000 (0x03E8), lo gives 0xE8 and hi gives 0x03; bits above 16 are dropped.
constexpr uint8_t lo(int v)
{
    return static_cast<uint8_t>(v & 0xFF);
}
constexpr uint8_t hi(int v)
{
    return static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Where a channel's filters and delay travel: the channel's group command and the
// parameter indexes of its delay (0 when it has none), high-pass and low-pass filters.
struct ChannelRoute {
    uint8_t command;
    uint8_t delayIndex;
    uint8_t highPassIndex;
    uint8_t lowPassIndex;
};

// Offset from a pair group's first-side parameter indexes to its second side, used by the B, R and
// right-hand rows of the table.
constexpr uint8_t SECOND = PARAM_PAIR_STRIDE;
// Indexed by channel from 0 to CHANNEL_COUNT − 1. sendFilter and sendDelay check the channel with
// isValidChannel before looking up a row here. A delayIndex of 0 makes sendDelay refuse the
// channel.
constexpr ChannelRoute CHANNEL_ROUTES[CHANNEL_COUNT] = {
    {CMD_SET_MIC_PARAM, 0, PARAM_HIGH_PASS, PARAM_LOW_PASS},                   // mic A
    {CMD_SET_MIC_PARAM, 0, PARAM_HIGH_PASS + SECOND, PARAM_LOW_PASS + SECOND}, // mic B
    {CMD_SET_MUSIC_PARAM, OUT_PARAM_DELAY, PARAM_HIGH_PASS, PARAM_LOW_PASS},   // music L
    {CMD_SET_MUSIC_PARAM, OUT_PARAM_DELAY + SECOND, PARAM_HIGH_PASS + SECOND, PARAM_LOW_PASS + SECOND}, // R
    {CMD_SET_SUB_PARAM, OUT_PARAM_DELAY, PARAM_HIGH_PASS, PARAM_LOW_PASS},                              // sub
    {CMD_SET_CENTER_PARAM, OUT_PARAM_DELAY, PARAM_HIGH_PASS, PARAM_LOW_PASS}, // center
    {CMD_SET_EFFECT_PARAM, 0, PARAM_HIGH_PASS, PARAM_LOW_PASS},               // effect
    {CMD_SET_MAIN_PARAM, OUT_PARAM_DELAY, PARAM_HIGH_PASS, PARAM_LOW_PASS},   // main L
    {CMD_SET_MAIN_PARAM, OUT_PARAM_DELAY + SECOND, PARAM_HIGH_PASS + SECOND,
     PARAM_LOW_PASS + SECOND},                                                  // main R
    {CMD_SET_SURROUND_PARAM, OUT_PARAM_DELAY, PARAM_HIGH_PASS, PARAM_LOW_PASS}, // surround L
    {CMD_SET_SURROUND_PARAM, OUT_PARAM_DELAY + SECOND, PARAM_HIGH_PASS + SECOND,
     PARAM_LOW_PASS + SECOND},                                                  // surround R
    {CMD_SET_EFFECT_PARAM, 0, PARAM_EFFECT2_HIGH_PASS, PARAM_EFFECT2_LOW_PASS}, // effect 2
};

// Time-out of an index-and-value write of a pair group: the link index waits long.
int pairGroupTimeout(int index, int normalMs)
{
    // Only the low byte of the index is compared, the same byte queueIndexValue sends, so
    // PARAM_LINK_INDEX + 256 also gets 8000 ms.
    return lo(index) == PARAM_LINK_INDEX ? 8000 : normalMs;
}

} // namespace

// guiContext belongs to the thread that builds this object, and raise compares the calling thread
// to it. Both the inner model and the context are owned here.
CRemoteDevice::CRemoteDevice() : localDevice(new CLocalDevice), guiContext(new QObject) {}

CRemoteDevice::~CRemoteDevice()
{
    // The context goes first, and with it every refresh still waiting for the GUI thread.
    delete guiContext;
    // The inner model goes after the context, so a queued notify cannot reach a deleted model.
    delete localDevice;
}

// ---------------------------------------------------------------------------------------
// Building and queueing requests

bool CRemoteDevice::queueRequest(uint8_t command, const uint8_t* payload, int length, uint8_t replyLength,
                                 int timeoutMs, uint8_t attempts, Online online, int deviceId)
{
    // Online::Required refuses when isConnected is 0 or negative, before anything is allocated.
    if (online == Online::Required && localDevice->isConnected() <= 0)
        return false;
    // The payload length must fit the frame's LEN byte, and a nonempty payload needs data: 256 or
    // −1 is refused.
    if (length < 0 || length > 255 || (length > 0 && !payload))
        return false;

    auto* r = new ProtocolRequest;
    r->command = command;
    // A negative deviceId takes the model's current one; ping and heartbeat pass 1. The id stays
    // in the record and is not sent.
    r->deviceId = static_cast<uint8_t>(deviceId >= 0 ? deviceId : localDevice->getDeviceId());
    r->length = static_cast<uint8_t>(length);
    if (length > 0)
        std::memcpy(r->payload, payload, static_cast<std::size_t>(length));
    r->replyLength = replyLength;
    r->timeoutMs = timeoutMs;
    r->attempts = attempts;
    r->active = 1;
    r->next = nullptr;

    // Without a protocol the record is freed here, so the caller never owns it after this call.
    if (!protocol) {
        delete r;
        return false;
    }
    // The mark is set before the request can reach the worker, so a reply handled at once
    // clears it. A full queue refuses (and deletes) the request: the mark is put back.
    const uint8_t before = localDevice->getRequestState();
    localDevice->setRequestState(REQUEST_PENDING);
    // When enqueue refuses, it has already deleted r, which is not touched again.
    if (!protocol->enqueue(r)) {
        localDevice->setRequestState(before);
        return false;
    }
    return true;
}

bool CRemoteDevice::queueIndexValue(uint8_t command, int index, int value, uint8_t replyLength, int timeoutMs,
                                    uint8_t attempts)
{
    // Index-and-value writes always carry two bytes, each the low byte of its argument, so a value
    // above 255 loses its high byte.
    const uint8_t p[2] = {lo(index), lo(value)};
    return queueRequest(command, p, 2, replyLength, timeoutMs, attempts);
}

bool CRemoteDevice::sendFilter(int ch, bool highPass)
{
    const int freq = highPass ? localDevice->getHighPassFreq(ch) : localDevice->getLowPassFreq(ch);
    const uint8_t slope = highPass ? localDevice->getHighPassSlope(ch) : localDevice->getLowPassSlope(ch);
    // Offline or with an invalid channel nothing is queued and false is returned; the values read
    // above are then unused.
    if (localDevice->isConnected() <= 0 || !isValidChannel(ch))
        return false;
    const ChannelRoute& route = CHANNEL_ROUTES[ch];
    // Four bytes: the filter's parameter index from the route, the frequency low then high byte,
    // and the slope in the program's coding. For channel 1's high-pass, the index is
    // PARAM_HIGH_PASS + SECOND.
    const uint8_t p[4] = {highPass ? route.highPassIndex : route.lowPassIndex, lo(freq), hi(freq),
                          xoverToProgramSlope(slope)};
    return queueRequest(route.command, p, 4, 0, 100, 2);
}

bool CRemoteDevice::sendCompByte(uint8_t command, int ch, int value)
{
    // Channel and value, one byte each, for the compressor's one-byte settings: no reply data, 100
    // ms, two attempts.
    const uint8_t p[2] = {lo(ch), lo(value)};
    return queueRequest(command, p, 2, 0, 100, 2);
}

// ---------------------------------------------------------------------------------------
// Status texts and refresh codes

bool CRemoteDevice::chinese()
{
    // Any nonzero language selects the Chinese texts.
    return getLanguage() != 0;
}

void CRemoteDevice::showStatus(const QString& chineseText, const QString& englishText)
{
    // Without a status sink the text is dropped. The sink is read atomically because this also
    // runs in the protocol's worker thread.
    if (ICommStatus* sink = statusSink.load())
        sink->notifyTextChanged(chinese() ? chineseText : englishText);
}

void CRemoteDevice::showSendOk()
{
    // The counter cycles 0..5 and the text gets count + 1 dots: from 4 it goes to 5 and six dots,
    // from 5 back to 0 and one dot, so consecutive successes look different.
    sendOkCount = sendOkCount < SEND_OK_DOTS_MAX ? static_cast<uint8_t>(sendOkCount + 1) : 0;
    const QString dots(sendOkCount + 1, QLatin1Char('.'));
    showStatus(QStringLiteral("发送成功") + dots, QStringLiteral("Send is OK") + dots);
}

void CRemoteDevice::raise(int code, int arg1, int arg2)
{
    // Called in the context's own thread, the observers are notified at once, before raise
    // returns.
    if (QThread::currentThread() == guiContext->thread()) {
        localDevice->notify(code, arg1, arg2);
        return;
    }
    // The observer list is walked in the GUI thread, where observers add and remove
    // themselves, so one that has left is never called. The writes of the reply are all
    // done before this point, so the observers see the complete reply.
    CLocalDevice* model = localDevice;
    // The lambda carries copies of the model pointer and the three arguments, so nothing of the
    // request record is read after onRequestFinished deletes it.
    QMetaObject::invokeMethod(
        guiContext, [model, code, arg1, arg2] { model->notify(code, arg1, arg2); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------
// Reply handling

void CRemoteDevice::onRequestFinished(ProtocolRequest* request)
{
    if (!request)
        return;
    // The pending mark is cleared before the reply is handled, for failed requests too.
    localDevice->setRequestState(0);
    handleReply(request);
    // Frees the record and any chain behind it; the protocol hands each finished record to its
    // listeners, and this listener deletes it.
    while (request) {
        ProtocolRequest* next = request->next;
        delete request;
        request = next;
    }
}

void CRemoteDevice::onTransportLost()
{
    // Only a connected model reacts, so a loss reported while offline leaves status and observers
    // alone.
    if (localDevice->isConnected() <= 0)
        return;
    // Lost before offline: a flow that finds the model offline can tell why.
    vanished = true;
    localDevice->setConnected(0);
    // A request still marked pending will never finish normally after the loss, so the mark is
    // cleared here.
    localDevice->setRequestState(0);
    showStatus(QStringLiteral("离线"), QStringLiteral("Disconnect"));
    // Observers get the plain disconnect code first, as for an ordinary disconnect, and then the
    // link-lost code.
    raise(CMD_DISCONNECT, 0, 0);
    raise(NOTIFY_LINK_LOST, 0, 0);
}

void CRemoteDevice::handleReply(ProtocolRequest* r)
{
    // failed is 0 only for a complete reply with a matching checksum; most cases use the reply
    // only then.
    const bool ok = r->failed == 0;
    const uint8_t* reply = r->reply;
    const QString connecting = QStringLiteral("连机中");
    const QString connectingEn = QStringLiteral("Connected");

    // Dispatches on the command that was sent; the reply's own CMD byte is not compared.
    switch (r->command) {
    case CMD_PING:
    case CMD_HEARTBEAT:
        if (ok) {
            showSendOk();
            raise(REFRESH_PING, 0, 0);
        }
        break;
    case CMD_CONNECT:
        if (ok) {
            showStatus(QStringLiteral("连机成功"), QStringLiteral("Connected"));
            vanished = false;
            localDevice->setConnected(1);
            // The first 11 reply bytes go to device-info bytes 0..10, and reply byte 11 goes to
            // info byte 63.
            for (int i = 0; i <= 10; ++i)
                localDevice->setDeviceInfoByte(i, reply[i]);
            localDevice->setDeviceInfoByte(63, reply[11]);
            raise(REFRESH_DEVICE_INFO, 0, 0);
        }
        break;
    case CMD_DISCONNECT:
        // The model goes offline whether or not the device answered.
        localDevice->setConnected(0);
        showStatus(QStringLiteral("离线"), QStringLiteral("Disconnect"));
        raise(REFRESH_DISCONNECT, 0, 0);
        break;
    case CMD_SET_PANEL_LOCK:
        // The lock pages are told even when the request failed; only the status text needs
        // success.
        raise(REFRESH_PANEL_LOCK, 0, 0);
        if (ok)
            showStatus(connecting, connectingEn);
        break;
    case CMD_WRITE_BLOCK_13:
        if (ok)
            showStatus(connecting, connectingEn);
        break;
    case CMD_READ_LEVELS:
        if (ok) {
            for (int i = 0; i < LEVEL_COUNT; ++i)
                localDevice->setLevel(i, reply[i]);
            raise(REFRESH_LEVELS, 0, 0);
            showSendOk();
        }
        break;
    case CMD_SET_EFFECT_PARAM:
        if (ok) {
            // The first 40 reply bytes go to device-info bytes 24..63, and the first
            // EFFECT_INFO_SIZE bytes go to the effect info as well.
            for (int k = 0; k < 40; ++k)
                localDevice->setDeviceInfoByte(24 + k, reply[k]);
            for (int k = 0; k < EFFECT_INFO_SIZE; ++k)
                localDevice->setEffectInfoByte(k, reply[k]);
            raise(REFRESH_EFFECT_RECORD, 0, 0);
        }
        break;
    case CMD_WRITE_SYSTEM_BLOCK:
        if (ok)
            showSendOk();
        break;
    case CMD_READ_SYSTEM_BLOCK:
        if (ok) {
            for (int k = 0; k < REPLY_LEN_SYSTEM_BLOCK; ++k)
                localDevice->setSystemValue(k, reply[k]);
            raise(REFRESH_SYSTEM_BLOCK, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_KEY_MAP:
        if (ok) {
            showStatus(connecting, connectingEn);
            localDevice->writeRemoteKeyMap(reply);
            raise(REFRESH_KEY_MAP, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_RS232_TABLE:
        if (ok) {
            localDevice->writeRs232Table(reply);
            raise(REFRESH_RS232_TABLE, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_AUX_BLOCK:
        if (ok) {
            for (int k = 0; k < REPLY_LEN_AUX_BLOCK; ++k)
                localDevice->setBlockDbByte(k, reply[k]);
            raise(REFRESH_AUX_BLOCK, 0, 0);
            showSendOk();
        }
        break;
    case CMD_READ_IR_ADVANCED:
        if (ok) {
            showStatus(connecting, connectingEn);
            localDevice->writeIrAdvanced(reply);
            raise(REFRESH_IR_ADVANCED, 0, 0);
            showSendOk();
        }
        break;
    case CMD_WRITE_PROGRAM_CHUNK:
        if (ok)
            raise(REFRESH_PROGRAM_CHUNK_WRITTEN, 0, 0);
        break;
    case CMD_READ_PROGRAM_CHUNK:
        if (ok) {
            for (int k = 0; k < DEVICE_PROGRAM_CHUNK_BYTES; ++k)
                localDevice->setProgramByte(reply[0], reply[1], k, reply[2 + k]);
            raise(REFRESH_PROGRAM_CHUNK_READ, reply[0], reply[1]);
        }
        break;
    case CMD_RECALL_PROGRAM:
        if (ok)
            showStatus(connecting, connectingEn);
        break;
    case CMD_READ_PROGRAM_NAME:
        // The directory has rows for programs 0 to 50; a record for a higher number is
        // dropped rather than written over row 50.
        if (ok && reply[0] < PROGRAM_DIR_ROWS) {
            for (int j = 0; j < REPLY_LEN_PROGRAM_NAME; ++j)
                localDevice->setProgramDirByte(reply[0], j, reply[j]);
            // The observers get the program number as the first argument.
            raise(REFRESH_PROGRAM_NAME, reply[0], 0);
        }
        break;
    case CMD_READ_SETUP_INDEX:
        if (ok) {
            // Only reply byte 0 is used.
            localDevice->setSetupIndex(reply[0]);
            raise(REFRESH_SETUP_INDEX, 0, 0);
        }
        break;
    default:
        // Parameter writes: nothing to store, nothing to show; a failed one is dropped.
        break;
    }
}

// ---------------------------------------------------------------------------------------
// IDEVICE: own, redirected and observer operations

void CRemoteDevice::setCommStatus(ICommStatus* sink)
{
    // A null sink turns the status texts off.
    statusSink.store(sink);
}

void CRemoteDevice::notify(int code, int arg1, int arg2)
{
    // Goes through raise, so a call from the worker thread still reaches observers in the GUI
    // thread.
    raise(code, arg1, arg2);
}

void CRemoteDevice::dragHighPassFreq(int ch, int freq)
{
    // Stores while a control is dragged; nothing is queued, unlike the send variants below.
    localDevice->setHighPassFreq(ch, freq);
}

void CRemoteDevice::dragLowPassFreq(int ch, int freq)
{
    localDevice->setLowPassFreq(ch, freq);
}

// ---------------------------------------------------------------------------------------
// IDEVICE: stored, then sent

bool CRemoteDevice::sendHighPassFreq(int ch, int freq)
{
    localDevice->setHighPassFreq(ch, freq);
    // The model is updated first so that sendFilter reads the new value; the model keeps it even
    // when the send is refused.
    return sendFilter(ch, true);
}

bool CRemoteDevice::sendHighPassSlope(int ch, int slope)
{
    localDevice->setHighPassSlope(ch, slope);
    return sendFilter(ch, true);
}

bool CRemoteDevice::sendLowPassFreq(int ch, int freq)
{
    localDevice->setLowPassFreq(ch, freq);
    return sendFilter(ch, false);
}

bool CRemoteDevice::sendLowPassSlope(int ch, int slope)
{
    localDevice->setLowPassSlope(ch, slope);
    return sendFilter(ch, false);
}

bool CRemoteDevice::setBandGain(int ch, int band, int gain, bool geq)
{
    localDevice->setBandGain(ch, band, gain, geq);
    // Graphic-EQ bands are only stored here, and false is returned; setGeqGain is the path that
    // sends them.
    if (geq)
        return false;
    // The band as now stored is packed into its frequency-gain and Q-type words and sent whole.
    const EqBandPacked b = localDevice->packBand(lo(ch), lo(band));
    return sendPeqBand(lo(ch), lo(band), b.freqGainWord(), b.qTypeWord());
}

bool CRemoteDevice::setGeqGain(int ch, int band, int gain)
{
    localDevice->setGeqGain(ch, band, gain);
    // The gain travels as 16 bits: −6 becomes 0xFFFA and goes out as FA FF.
    return sendGeqBand(lo(ch), lo(band), static_cast<uint16_t>(gain & 0xFFFF));
}

bool CRemoteDevice::setEqSwitch(int which, int ch, int value)
{
    // which 0 stores the bypass, any other value the mode; the device gets which, channel and
    // value in three bytes either way.
    if (which == 0)
        localDevice->setEqBypass(ch, value);
    else
        localDevice->setEqMode(ch, value);
    const uint8_t p[3] = {lo(which), lo(ch), lo(value)};
    return queueRequest(CMD_SET_EQ_MODE, p, 3, REPLY_LEN_EQ_MODE, 300, 2);
}

// ---------------------------------------------------------------------------------------
// IDEVICE: sent without the online test

bool CRemoteDevice::ping()
{
    // Ping is sent even offline, with one attempt, and over serial it sleeps its full 120 ms
    // before reading.
    return queueRequest(CMD_PING, nullptr, 0, 0, 120, 1, Online::NotRequired, 1);
}

bool CRemoteDevice::sendHeartbeat()
{
    // Unlike ping, the heartbeat is read as bytes arrive: over serial, 120 ms gives 80 passes and
    // a deadline of 150 ms.
    return queueRequest(CMD_HEARTBEAT, nullptr, 0, 0, 120, 1, Online::NotRequired, 1);
}

bool CRemoteDevice::requestDeviceInfo()
{
    // Success sets the model online in handleReply; over serial, 350 ms gives a read deadline of
    // 456 ms per attempt.
    return queueRequest(CMD_CONNECT, nullptr, 0, REPLY_LEN_DEVICE_INFO, 350, 1, Online::NotRequired);
}

bool CRemoteDevice::disconnect()
{
    // Queued even when offline; handleReply takes the model offline when it ends, answered or not.
    return queueRequest(CMD_DISCONNECT, nullptr, 0, 0, 100, 2, Online::NotRequired);
}

// ---------------------------------------------------------------------------------------
// IDEVICE: sent only

bool CRemoteDevice::sendDelay(int ch)
{
    const int delay = localDevice->getDelay(ch);
    const uint8_t delaySwitch = localDevice->getDelaySwitch(ch);
    // Refused when offline, for an invalid channel, or for a channel whose route has no delay.
    if (localDevice->isConnected() <= 0 || !isValidChannel(ch) || CHANNEL_ROUTES[ch].delayIndex == 0)
        return false;
    // The delay switch is ORed into the delay's high byte, so both travel in the third byte.
    const uint8_t p[3] = {CHANNEL_ROUTES[ch].delayIndex, lo(delay),
                          static_cast<uint8_t>(hi(delay) | delaySwitch)};
    return queueRequest(CHANNEL_ROUTES[ch].command, p, 3, 0, 500, 2);
}

bool CRemoteDevice::sendEffectParamExt(int index, int value16, int extra)
{
    // Index, the 16-bit value low byte first, then one extra byte; no reply data is expected.
    const uint8_t p[4] = {lo(index), lo(value16), hi(value16), lo(extra)};
    return queueRequest(CMD_SET_EFFECT_PARAM, p, 4, 0, 150, 2);
}

bool CRemoteDevice::sendPanelLock(const LockRecord& record)
{
    // The whole lock record is sent with a 1000 ms time-out and two attempts.
    return queueRequest(CMD_SET_PANEL_LOCK, record.data(), PAYLOAD_LEN_PANEL_LOCK, REPLY_LEN_PANEL_LOCK, 1000,
                        2);
}

bool CRemoteDevice::writeData13(const uint8_t* data20)
{
    return queueRequest(CMD_WRITE_BLOCK_13, data20, PAYLOAD_LEN_BLOCK_13, 0, 200, 2);
}

bool CRemoteDevice::requestLevels()
{
    return queueRequest(CMD_READ_LEVELS, nullptr, 0, REPLY_LEN_LEVELS, 100, 2);
}

bool CRemoteDevice::sendPeqBand(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType)
{
    const EqBandPacked b = EqBandPacked::fromWords(freqGain, qType);
    // Channel and band lead, and the packed band follows from byte 2; any bytes it does not fill
    // stay zero from the initializer.
    uint8_t p[PAYLOAD_LEN_PEQ_BAND] = {ch, band};
    b.copyTo(0, p + 2, EqBandPacked::SIZE);
    return queueRequest(CMD_SET_PEQ_BAND, p, PAYLOAD_LEN_PEQ_BAND, 0, 200, 2);
}

bool CRemoteDevice::sendGeqBand(uint8_t ch, uint8_t band, uint16_t gain)
{
    // Channel, band, the 16-bit gain low byte first, and a fifth byte that is always 0.
    const uint8_t p[5] = {ch, band, lo(gain), hi(gain), 0};
    return queueRequest(CMD_SET_GEQ_BAND, p, 5, 0, 100, 2);
}

bool CRemoteDevice::sendCompOption(int value)
{
    const uint8_t p[1] = {lo(value)};
    return queueRequest(CMD_SET_COMP_OPTION, p, 1, 0, 500, 2);
}

bool CRemoteDevice::sendCompSwitch(int ch, int value)
{
    return sendCompByte(CMD_SET_COMP_SWITCH, ch, value);
}

bool CRemoteDevice::sendCompThresholdLevel(int ch, int value)
{
    return sendCompByte(CMD_SET_COMP_THRESHOLD_LEVEL, ch, value);
}

bool CRemoteDevice::sendCompRatioIndex(int ch, int value)
{
    return sendCompByte(CMD_SET_COMP_RATIO_INDEX, ch, value);
}

bool CRemoteDevice::sendCompAttack(int ch, int value16)
{
    const uint8_t p[3] = {lo(ch), lo(value16), hi(value16)};
    return queueRequest(CMD_SET_COMP_ATTACK, p, 3, 0, 100, 2);
}

bool CRemoteDevice::sendCompRelease(int ch, int value16)
{
    const uint8_t p[3] = {lo(ch), lo(value16), hi(value16)};
    return queueRequest(CMD_SET_COMP_RELEASE, p, 3, 0, 100, 2);
}

bool CRemoteDevice::sendByte37(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_37, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte38(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_38, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte60(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_60, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte61(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_61, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte62(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_62, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte63(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_63, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendByte64(int index, int value)
{
    return queueIndexValue(CMD_SET_BYTE_64, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendMicParam(int index, int value)
{
    // Mic writes get one attempt and 200 ms, or 8000 ms for the link index.
    return queueIndexValue(CMD_SET_MIC_PARAM, index, value, 0, pairGroupTimeout(index, 200), 1);
}

bool CRemoteDevice::sendEffectParam(int index, int value)
{
    // Effect writes expect reply data, which goes through the effect case of handleReply and
    // refills the device-info and effect records.
    return queueIndexValue(CMD_SET_EFFECT_PARAM, index, value, REPLY_LEN_EFFECT_WRITE, 1000, 2);
}

bool CRemoteDevice::sendEffectParamWord(int index, int value16)
{
    const uint8_t p[3] = {lo(index), lo(value16), hi(value16)};
    return queueRequest(CMD_SET_EFFECT_PARAM, p, 3, REPLY_LEN_EFFECT_WRITE, 1000, 2);
}

bool CRemoteDevice::sendEchoType(int type)
{
    // 10 s time-out: over serial, 6666 passes give a read deadline of (6666 − 5) × 2 = 13322 ms
    // per attempt.
    return queueIndexValue(CMD_SET_EFFECT_PARAM, EFFECT_PARAM_ECHO_TYPE, type, REPLY_LEN_ECHO_TYPE, 10000, 2);
}

bool CRemoteDevice::sendReverbType(int type)
{
    return queueIndexValue(CMD_SET_EFFECT_PARAM, EFFECT_PARAM_REVERB_TYPE, type, REPLY_LEN_REVERB_TYPE, 10000,
                           2);
}

bool CRemoteDevice::sendMusicParam(int index, int value)
{
    // Music, main and surround writes use 150 ms, except 8000 ms for the link index.
    return queueIndexValue(CMD_SET_MUSIC_PARAM, index, value, 0, pairGroupTimeout(index, 150), 2);
}

bool CRemoteDevice::sendMainParam(int index, int value)
{
    return queueIndexValue(CMD_SET_MAIN_PARAM, index, value, 0, pairGroupTimeout(index, 150), 2);
}

bool CRemoteDevice::sendSurroundParam(int index, int value)
{
    return queueIndexValue(CMD_SET_SURROUND_PARAM, index, value, 0, pairGroupTimeout(index, 150), 2);
}

bool CRemoteDevice::sendSubParam(int index, int value)
{
    // Sub writes keep 100 ms for every index, the link index included.
    return queueIndexValue(CMD_SET_SUB_PARAM, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendCenterParam(int index, int value)
{
    return queueIndexValue(CMD_SET_CENTER_PARAM, index, value, 0, 150, 2);
}

bool CRemoteDevice::sendRecorderParam(int index, int value)
{
    return queueIndexValue(CMD_SET_RECORDER_PARAM, index, value, 0, 100, 2);
}

bool CRemoteDevice::sendRawCommand(int cmd, int len, const uint8_t* data)
{
    // The length travels in one byte: a longer (or negative) one is refused.
    return queueRequest(lo(cmd), data, len, 0, 350, 2);
}

bool CRemoteDevice::sendCompCurve(int ch, const uint8_t* points33, const uint8_t* ctrl6)
{
    if (!points33 || !ctrl6)
        return false;
    // Channel in byte 0, the 33 curve points from byte 1, and the six control bytes from byte 34.
    uint8_t p[PAYLOAD_LEN_COMP_CURVE];
    p[0] = lo(ch);
    std::memcpy(p + 1, points33, 33);
    std::memcpy(p + 34, ctrl6, 6);
    return queueRequest(CMD_SET_COMP_CURVE, p, PAYLOAD_LEN_COMP_CURVE, 0, 1000, 2);
}

bool CRemoteDevice::sendByteD0(int a, int b)
{
    // Only one attempt, with a 100 ms time-out.
    return queueIndexValue(CMD_SET_BYTE_D0, a, b, 0, 100, 1);
}

bool CRemoteDevice::sendSystemParam(int index, int value)
{
    const uint8_t i = lo(index);
    // The two AGC gain indexes get 5000 ms; as for the pair groups, only the low byte of the index
    // decides.
    const int timeout = (i == SYSPAR_AGC_ATTACK_GAIN || i == SYSPAR_AGC_DECAY_GAIN) ? 5000 : 150;
    return queueIndexValue(CMD_SET_SYSTEM_PARAM, index, value, 0, timeout, 2);
}

bool CRemoteDevice::writeSystemBlock(const uint8_t* data36)
{
    return queueRequest(CMD_WRITE_SYSTEM_BLOCK, data36, PAYLOAD_LEN_SYSTEM_BLOCK, 0, 500, 2);
}

bool CRemoteDevice::requestSystemBlock()
{
    // Its reply fills the system values, raises REFRESH_SYSTEM_BLOCK and shows the dotted success
    // text.
    return queueRequest(CMD_READ_SYSTEM_BLOCK, nullptr, 0, REPLY_LEN_SYSTEM_BLOCK, 300, 2);
}

bool CRemoteDevice::requestBlockDb()
{
    return queueRequest(CMD_READ_AUX_BLOCK, nullptr, 0, REPLY_LEN_AUX_BLOCK, 500, 2);
}

bool CRemoteDevice::sendAuxOption(int index, int value)
{
    return queueIndexValue(CMD_SET_AUX_OPTION, index, value, REPLY_LEN_AUX_OPTION, 200, 2);
}

bool CRemoteDevice::writeRemoteKeyMap(const uint8_t* data70)
{
    return queueRequest(CMD_WRITE_KEY_MAP, data70, PAYLOAD_LEN_KEY_MAP, 0, 1000, 2);
}

bool CRemoteDevice::writeIrAdvanced(const uint8_t* data20)
{
    return queueRequest(CMD_WRITE_IR_ADVANCED, data20, PAYLOAD_LEN_IR_ADVANCED, 0, 300, 2);
}

bool CRemoteDevice::requestRemoteKeyMap()
{
    // Table reads use TABLE_READ_TIMEOUT_MS; on success the reply is handed whole to the inner
    // model.
    return queueRequest(CMD_READ_KEY_MAP, nullptr, 0, REPLY_LEN_KEY_MAP, TABLE_READ_TIMEOUT_MS, 2);
}

bool CRemoteDevice::requestIrAdvanced()
{
    return queueRequest(CMD_READ_IR_ADVANCED, nullptr, 0, REPLY_LEN_IR_ADVANCED, TABLE_READ_TIMEOUT_MS, 2);
}

bool CRemoteDevice::writeRs232Table(const uint8_t* data70)
{
    return queueRequest(CMD_WRITE_RS232_TABLE, data70, PAYLOAD_LEN_RS232_TABLE, 0, 1000, 2);
}

bool CRemoteDevice::requestRs232Table()
{
    return queueRequest(CMD_READ_RS232_TABLE, nullptr, 0, REPLY_LEN_RS232_TABLE, TABLE_READ_TIMEOUT_MS, 2);
}

bool CRemoteDevice::requestBlock00()
{
    return queueRequest(CMD_READ_BLOCK_00, nullptr, 0, REPLY_LEN_BLOCK_00, 100, 2);
}

bool CRemoteDevice::requestSetupIndex()
{
    return queueRequest(CMD_READ_SETUP_INDEX, nullptr, 0, REPLY_LEN_SETUP_INDEX, 300, 2);
}

bool CRemoteDevice::sendByteF7(int value)
{
    const uint8_t p[1] = {lo(value)};
    return queueRequest(CMD_SEND_BYTE_F7, p, 1, 0, 300, 2);
}

bool CRemoteDevice::writeProgramChunk(int prog, int chunk, const uint8_t* data64)
{
    if (!data64)
        return false;
    uint8_t p[PAYLOAD_LEN_PROGRAM_CHUNK];
    // Program and chunk, one byte each, then the chunk data from byte 2.
    p[0] = lo(prog);
    p[1] = lo(chunk);
    std::memcpy(p + 2, data64, DEVICE_PROGRAM_CHUNK_BYTES);
    return queueRequest(CMD_WRITE_PROGRAM_CHUNK, p, PAYLOAD_LEN_PROGRAM_CHUNK, 0, 1200, 2);
}

bool CRemoteDevice::readProgram(int prog)
{
    // Checked once up front; each chunk request checks again in queueRequest.
    if (localDevice->isConnected() <= 0)
        return false;
    // Queues DEVICE_PROGRAM_CHUNKS reads one after another, and they share the 43-place queue with
    // anything else waiting. true means all were queued, not that they were answered; each answer
    // arrives later as REFRESH_PROGRAM_CHUNK_READ.
    for (int chunk = 0; chunk < DEVICE_PROGRAM_CHUNKS; ++chunk) {
        const uint8_t p[2] = {lo(prog), lo(chunk)};
        // Stops at the first request that is not queued (offline meanwhile, or the
        // queue is full): the program cannot be complete then.
        if (!queueRequest(CMD_READ_PROGRAM_CHUNK, p, 2, REPLY_LEN_PROGRAM_CHUNK, 1000, 2))
            return false;
        waitMs(CHUNK_READ_GAP_MS);
    }
    return true;
}

bool CRemoteDevice::storeProgramOnDevice(int prog, const uint8_t* name15)
{
    if (!name15)
        return false;
    uint8_t p[PAYLOAD_LEN_STORE_PROGRAM];
    p[0] = lo(prog);
    // Program number in byte 0, then the name bytes from byte 1.
    std::memcpy(p + 1, name15, DEVICE_PROGRAM_NAME_BYTES);
    return queueRequest(CMD_STORE_PROGRAM, p, PAYLOAD_LEN_STORE_PROGRAM, 0, 1500, 2);
}

bool CRemoteDevice::recallProgramOnDevice(int prog)
{
    const uint8_t p[1] = {lo(prog)};
    // Recall has the longest fixed time-out of these senders, 3500 ms.
    return queueRequest(CMD_RECALL_PROGRAM, p, 1, 0, 3500, 2);
}

bool CRemoteDevice::deleteProgramOnDevice(int prog)
{
    const uint8_t p[1] = {lo(prog)};
    return queueRequest(CMD_DELETE_PROGRAM, p, 1, 0, 210, 2);
}

bool CRemoteDevice::writeBlockF5(int a, const uint8_t* data15)
{
    if (!data15)
        return false;
    uint8_t p[PAYLOAD_LEN_BLOCK_F5];
    p[0] = lo(a);
    // a in byte 0, then the 15 data bytes.
    std::memcpy(p + 1, data15, 15);
    return queueRequest(CMD_WRITE_BLOCK_F5, p, PAYLOAD_LEN_BLOCK_F5, 0, 100, 2);
}

bool CRemoteDevice::requestProgramName(int prog)
{
    const uint8_t p[1] = {lo(prog)};
    // The reply's byte 0 picks the directory row, and handleReply drops a row number of
    // PROGRAM_DIR_ROWS or more.
    return queueRequest(CMD_READ_PROGRAM_NAME, p, 1, REPLY_LEN_PROGRAM_NAME, 1200, 2);
}

// ---------------------------------------------------------------------------------------
// IDEVICE: true without input or output

bool CRemoteDevice::readProgramFromFile(int /*prog*/)
{
    // Returns true without touching a file or the model.
    return true;
}

bool CRemoteDevice::writeProgramToFile(int /*prog*/)
{
    return true;
}

bool CRemoteDevice::readAllProgramsFromFile()
{
    return true;
}

bool CRemoteDevice::writeAllProgramsToFile()
{
    return true;
}

// ---------------------------------------------------------------------------------------
// IDEVICE: empty. These would change the model in ways the online pages do not expect
// (going online without a device, resetting or overwriting what the device reported).

void CRemoteDevice::setTestGain(int /*v*/) {}

void CRemoteDevice::setInputGain(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setInputLink(int /*v*/) {}

void CRemoteDevice::setExtraD(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setExtraE(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setExtraA(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setExtraB(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setExtraC(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setCompExtra1(int /*ch*/, int /*value*/) {}

void CRemoteDevice::setCompExtra2(int /*ch*/, int /*value*/) {}

// Does nothing here: the model goes online only through a successful connect reply, and offline
// through a disconnect or a loss.
void CRemoteDevice::setConnected(int /*v*/) {}

void CRemoteDevice::setUiLockType(int /*type*/, const uint8_t* /*data*/) {}

void CRemoteDevice::setViewFlagA(int /*value*/, int /*unused1*/, int /*unused2*/) {}

void CRemoteDevice::setProgramName(int /*prog*/, const uint8_t* /*name16*/) {}

void CRemoteDevice::storeProgram(int /*prog*/, const uint8_t* /*name16*/) {}

void CRemoteDevice::recallProgram(int /*prog*/) {}

void CRemoteDevice::clearProgram(int /*prog*/) {}

void CRemoteDevice::reserved117() {}

void CRemoteDevice::reserved118(int /*a*/, int /*b*/, int /*c*/) {}

void CRemoteDevice::reserved127(int /*a*/) {}

void CRemoteDevice::reserved128(int /*a*/) {}

void CRemoteDevice::reserved140() {}

void CRemoteDevice::reserved141() {}

void CRemoteDevice::setOnline(int /*on*/) {}

void CRemoteDevice::resetAll() {}

void CRemoteDevice::copyChannel(int /*from*/, int /*to*/) {}

void CRemoteDevice::reserved241() {}

void CRemoteDevice::reserved245() {}

void CRemoteDevice::setChannelDefaults(int /*ch*/) {}

void CRemoteDevice::storeNameIntoProgram(int /*prog*/) {}

void CRemoteDevice::loadNameFromProgram(int /*prog*/) {}

void CRemoteDevice::setProgramUsed(int /*prog*/, bool /*used*/) {}

void CRemoteDevice::storeProgramSettings(int /*prog*/) {}

// ---------------------------------------------------------------------------------------
// IDEVICE: the link, for the flows

bool CRemoteDevice::isDeviceLost()
{
    // Set when the link reports the device lost while online, and cleared by the next successful
    // connect reply.
    return vanished.load();
}

int CRemoteDevice::withdrawRequests(const RequestSelector& which)
{
    if (!protocol || !which)
        return 0;
    // The selector sees the command and the first payload byte, or −1 for a request without
    // payload; which is captured by reference and used only during this call.
    return protocol->withdraw(
        [&which](const ProtocolRequest& r) { return which(r.command, r.length > 0 ? r.payload[0] : -1); });
}

void CRemoteDevice::dropConnection(unsigned wait)
{
    // Nobody waits for the reads any more; they make way for the disconnect, whose end
    // (answered or not) takes the model offline.
    withdrawReads(protocol);
    // Queued without the online check once the reads are withdrawn, so it does not wait behind
    // them.
    disconnect();
    waitMs(wait);
    letDisconnectThrough(protocol);
    // If the disconnect's end has not taken the model offline within wait ms, it is withdrawn.
    // Aborted, it ends failed, and handleReply still takes the model offline.
    if (localDevice->isConnected() && protocol) {
        // The link still waits for the disconnect's answer (a silent device over HID waits
        // seconds per attempt). Nobody needs it: ended now, it ends failed, and that takes
        // the model offline all the same.
        protocol->withdraw([](const ProtocolRequest& r) { return r.command == CMD_DISCONNECT; });
        waitForIdleLink(protocol, wait);
    }
}

// ---------------------------------------------------------------------------------------
// IDEVICE: forwarded to the inner model

void CRemoteDevice::addObserver(IDISPWIDGET* o)
{
    // Observers live in the inner model, where raise notifies them.
    localDevice->addObserver(o);
}

void CRemoteDevice::removeObserver(IDISPWIDGET* o)
{
    localDevice->removeObserver(o);
}

void CRemoteDevice::tick()
{
    localDevice->tick();
}

void CRemoteDevice::setSearchFinished(int v)
{
    localDevice->setSearchFinished(v);
}

void CRemoteDevice::reserved9(int a, int b)
{
    localDevice->reserved9(a, b);
}

int CRemoteDevice::getInputGain(int ch)
{
    return localDevice->getInputGain(ch);
}

int CRemoteDevice::getInputLink()
{
    return localDevice->getInputLink();
}

int CRemoteDevice::reserved12(int a)
{
    return localDevice->reserved12(a);
}

void CRemoteDevice::setDelay(int ch, int value)
{
    localDevice->setDelay(ch, value);
}

void CRemoteDevice::setLevel(int i, int value)
{
    localDevice->setLevel(i, value);
}

void CRemoteDevice::setProgramDirByte(int prog, int col, int value)
{
    localDevice->setProgramDirByte(prog, col, value);
}

uint8_t CRemoteDevice::getProgramDirByte(int prog, int col)
{
    return localDevice->getProgramDirByte(prog, col);
}

void CRemoteDevice::setSetupIndex(int v)
{
    localDevice->setSetupIndex(v);
}

uint8_t CRemoteDevice::getSetupIndex()
{
    return localDevice->getSetupIndex();
}

uint8_t CRemoteDevice::getExtraD(int ch)
{
    return localDevice->getExtraD(ch);
}

uint8_t CRemoteDevice::getExtraE(int ch)
{
    return localDevice->getExtraE(ch);
}

uint8_t CRemoteDevice::getExtraA(int ch)
{
    return localDevice->getExtraA(ch);
}

uint8_t CRemoteDevice::getExtraB(int ch)
{
    return localDevice->getExtraB(ch);
}

uint8_t CRemoteDevice::getExtraC(int ch)
{
    return localDevice->getExtraC(ch);
}

int CRemoteDevice::getDelay(int ch)
{
    return localDevice->getDelay(ch);
}

uint8_t CRemoteDevice::getLevel(int i)
{
    return localDevice->getLevel(i);
}

// Only stores, like dragHighPassFreq; sendHighPassFreq stores and queues.
void CRemoteDevice::setHighPassFreq(int ch, int freq)
{
    localDevice->setHighPassFreq(ch, freq);
}

void CRemoteDevice::setHighPassSlope(int ch, int slope)
{
    localDevice->setHighPassSlope(ch, slope);
}

void CRemoteDevice::setLowPassFreq(int ch, int freq)
{
    localDevice->setLowPassFreq(ch, freq);
}

void CRemoteDevice::setLowPassSlope(int ch, int slope)
{
    localDevice->setLowPassSlope(ch, slope);
}

void CRemoteDevice::storeHighPassFreq(int ch, int freq)
{
    localDevice->storeHighPassFreq(ch, freq);
}

void CRemoteDevice::storeHighPassSlope(int ch, int slope)
{
    localDevice->storeHighPassSlope(ch, slope);
}

void CRemoteDevice::storeLowPassFreq(int ch, int freq)
{
    localDevice->storeLowPassFreq(ch, freq);
}

void CRemoteDevice::storeLowPassSlope(int ch, int slope)
{
    localDevice->storeLowPassSlope(ch, slope);
}

void CRemoteDevice::setChannelVolume(int ch, int value)
{
    localDevice->setChannelVolume(ch, value);
}

int CRemoteDevice::getHighPassFreq(int ch)
{
    return localDevice->getHighPassFreq(ch);
}

uint8_t CRemoteDevice::getHighPassSlope(int ch)
{
    return localDevice->getHighPassSlope(ch);
}

int CRemoteDevice::getLowPassFreq(int ch)
{
    return localDevice->getLowPassFreq(ch);
}

uint8_t CRemoteDevice::getLowPassSlope(int ch)
{
    return localDevice->getLowPassSlope(ch);
}

uint8_t CRemoteDevice::getChannelVolume(int ch)
{
    return localDevice->getChannelVolume(ch);
}

void CRemoteDevice::setBandFreq(int ch, int band, int freq)
{
    localDevice->setBandFreq(ch, band, freq);
}

void CRemoteDevice::storeBandGain(int ch, int band, int gain, bool geq)
{
    localDevice->storeBandGain(ch, band, gain, geq);
}

void CRemoteDevice::storeGeqGain(int ch, int band, int gain)
{
    localDevice->storeGeqGain(ch, band, gain);
}

void CRemoteDevice::setGeqGainNotify(int ch, int band, int gain)
{
    localDevice->setGeqGainNotify(ch, band, gain);
}

void CRemoteDevice::setGeqGainBothBanks(int ch, int band, int gainB, int gainA)
{
    localDevice->setGeqGainBothBanks(ch, band, gainB, gainA);
}

void CRemoteDevice::setBandQ(int ch, int band, int q)
{
    localDevice->setBandQ(ch, band, q);
}

void CRemoteDevice::setBandType(int ch, int band, int type)
{
    localDevice->setBandType(ch, band, type);
}

void CRemoteDevice::setBandBypass(int ch, int band, int flag)
{
    localDevice->setBandBypass(ch, band, flag);
}

void CRemoteDevice::setBandFreqGainQ(int ch, int band, int freq, int gain, int q)
{
    localDevice->setBandFreqGainQ(ch, band, freq, gain, q);
}

int CRemoteDevice::getBandFreq(int ch, int band)
{
    return localDevice->getBandFreq(ch, band);
}

int CRemoteDevice::getBandGain(int ch, int band)
{
    return localDevice->getBandGain(ch, band);
}

uint8_t CRemoteDevice::getBandQ(int ch, int band)
{
    return localDevice->getBandQ(ch, band);
}

uint8_t CRemoteDevice::getBandType(int ch, int band)
{
    return localDevice->getBandType(ch, band);
}

uint8_t CRemoteDevice::getBandBypass(int ch, int band)
{
    return localDevice->getBandBypass(ch, band);
}

int CRemoteDevice::getGeqGain(int ch, int band)
{
    return localDevice->getGeqGain(ch, band);
}

uint8_t CRemoteDevice::getEqMode(int ch)
{
    return localDevice->getEqMode(ch);
}

void CRemoteDevice::setEqMode(int ch, int value)
{
    localDevice->setEqMode(ch, value);
}

uint8_t CRemoteDevice::getEqBypass(int ch)
{
    return localDevice->getEqBypass(ch);
}

void CRemoteDevice::setEqBypass(int ch, int value)
{
    localDevice->setEqBypass(ch, value);
}

void CRemoteDevice::setDelaySwitch(int ch, int value)
{
    localDevice->setDelaySwitch(ch, value);
}

uint8_t CRemoteDevice::getDelaySwitch(int ch)
{
    return localDevice->getDelaySwitch(ch);
}

void CRemoteDevice::resetChannelEq(int ch)
{
    localDevice->resetChannelEq(ch);
}

void CRemoteDevice::setCompRatio(int ch, int value)
{
    localDevice->setCompRatio(ch, value);
}

void CRemoteDevice::setCompThreshold(int ch, int value)
{
    localDevice->setCompThreshold(ch, value);
}

void CRemoteDevice::setCompKnee(int ch, int value)
{
    localDevice->setCompKnee(ch, value);
}

uint8_t CRemoteDevice::getCompRatio(int ch)
{
    return localDevice->getCompRatio(ch);
}

uint8_t CRemoteDevice::getCompExtra1(int ch)
{
    return localDevice->getCompExtra1(ch);
}

uint8_t CRemoteDevice::getCompThreshold(int ch)
{
    return localDevice->getCompThreshold(ch);
}

uint8_t CRemoteDevice::getCompExtra2(int ch)
{
    return localDevice->getCompExtra2(ch);
}

uint8_t CRemoteDevice::getCompKnee(int ch)
{
    return localDevice->getCompKnee(ch);
}

void CRemoteDevice::setDeviceId(int v)
{
    // queueRequest uses this id for every request queued without an explicit one.
    localDevice->setDeviceId(v);
}

void CRemoteDevice::setOutputSelected(int v)
{
    localDevice->setOutputSelected(v);
}

void CRemoteDevice::setSelectedChannel(int ch)
{
    localDevice->setSelectedChannel(ch);
}

void CRemoteDevice::setSelectedBand(int band)
{
    localDevice->setSelectedBand(band);
}

void CRemoteDevice::setSingDanceMode(int v)
{
    localDevice->setSingDanceMode(v);
}

void CRemoteDevice::setAutoManualMode(int v)
{
    localDevice->setAutoManualMode(v);
}

void CRemoteDevice::setSelectedGeqBand(int band)
{
    localDevice->setSelectedGeqBand(band);
}

void CRemoteDevice::setChannelLink(int v)
{
    localDevice->setChannelLink(v);
}

void CRemoteDevice::setDelayUnit(int v)
{
    localDevice->setDelayUnit(v);
}

void CRemoteDevice::setViewFlagB(int v)
{
    localDevice->setViewFlagB(v);
}

uint8_t CRemoteDevice::getSingDanceMode()
{
    return localDevice->getSingDanceMode();
}

uint8_t CRemoteDevice::getAutoManualMode()
{
    return localDevice->getAutoManualMode();
}

int CRemoteDevice::isConnected()
{
    // queueRequest and the senders treat 0 or less as offline.
    return localDevice->isConnected();
}

int CRemoteDevice::getUiLockType()
{
    return localDevice->getUiLockType();
}

int CRemoteDevice::getDeviceId()
{
    return localDevice->getDeviceId();
}

int CRemoteDevice::getOutputSelected()
{
    return localDevice->getOutputSelected();
}

int CRemoteDevice::getSelectedChannel()
{
    return localDevice->getSelectedChannel();
}

int CRemoteDevice::getSelectedBand()
{
    return localDevice->getSelectedBand();
}

int CRemoteDevice::getSelectedGeqBand()
{
    return localDevice->getSelectedGeqBand();
}

int CRemoteDevice::isChannelLinked()
{
    return localDevice->isChannelLinked();
}

int CRemoteDevice::getDelayUnit()
{
    return localDevice->getDelayUnit();
}

int CRemoteDevice::getViewFlagA()
{
    return localDevice->getViewFlagA();
}

int CRemoteDevice::getViewFlagB()
{
    return localDevice->getViewFlagB();
}

void CRemoteDevice::getProgramName(int prog, uint8_t* out16)
{
    localDevice->getProgramName(prog, out16);
}

bool CRemoteDevice::isProgramUsed(int prog)
{
    return localDevice->isProgramUsed(prog);
}

bool CRemoteDevice::openProgramFile(const QString& path, int write)
{
    return localDevice->openProgramFile(path, write);
}

void CRemoteDevice::closeProgramFile()
{
    localDevice->closeProgramFile();
}

void CRemoteDevice::getProgramBlock(int prog, int block, uint8_t* out16)
{
    localDevice->getProgramBlock(prog, block, out16);
}

void CRemoteDevice::setProgramBlock(int prog, int block, const uint8_t* in16)
{
    localDevice->setProgramBlock(prog, block, in16);
}

void CRemoteDevice::loadBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType)
{
    localDevice->loadBandPacked(ch, band, freqGain, qType);
}

void CRemoteDevice::setBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qTypeBypass)
{
    localDevice->setBandPacked(ch, band, freqGain, qTypeBypass);
}

void CRemoteDevice::setBandPackedBothBanks(uint8_t ch, uint8_t band, uint32_t freqGainA, uint16_t qTypeA,
                                           uint32_t freqGainB, uint16_t qTypeB)
{
    localDevice->setBandPackedBothBanks(ch, band, freqGainA, qTypeA, freqGainB, qTypeB);
}

EqBandPacked CRemoteDevice::packBand(uint8_t ch, uint8_t band)
{
    return localDevice->packBand(ch, band);
}

void CRemoteDevice::loadOutputChannelsFromProgram()
{
    localDevice->loadOutputChannelsFromProgram();
}

void CRemoteDevice::loadInputChannelsFromProgram()
{
    localDevice->loadInputChannelsFromProgram();
}

void CRemoteDevice::setSystemValue(int index, int value)
{
    // The system block reply writes its bytes through this same inner setter.
    localDevice->setSystemValue(index, value);
}

void CRemoteDevice::setBlockDbByte(int index, int value)
{
    localDevice->setBlockDbByte(index, value);
}

void CRemoteDevice::applySystemValue(int group, int value)
{
    localDevice->applySystemValue(group, value);
}

void CRemoteDevice::clampEqGains(int ch)
{
    localDevice->clampEqGains(ch);
}

uint8_t CRemoteDevice::getSystemBlockByte(int i)
{
    return localDevice->getSystemBlockByte(i);
}

uint8_t CRemoteDevice::getBlockDbByte(int i)
{
    return localDevice->getBlockDbByte(i);
}

uint8_t CRemoteDevice::getRequestState()
{
    // Reads REQUEST_PENDING (100) from a request's enqueue until its end, then 0.
    return localDevice->getRequestState();
}

void CRemoteDevice::setRequestState(int v)
{
    localDevice->setRequestState(v);
}

int CRemoteDevice::getCounter()
{
    return localDevice->getCounter();
}

void CRemoteDevice::setCounter(int v)
{
    localDevice->setCounter(v);
}

void CRemoteDevice::incrementCounter()
{
    localDevice->incrementCounter();
}

void CRemoteDevice::decrementCounter()
{
    localDevice->decrementCounter();
}

void CRemoteDevice::getNameEntry(int index, QByteArray* out)
{
    localDevice->getNameEntry(index, out);
}

void CRemoteDevice::setNameEntry(int index, const uint8_t* in17)
{
    localDevice->setNameEntry(index, in17);
}

void CRemoteDevice::getProgramChunk(int prog, int chunk, uint8_t* out64)
{
    localDevice->getProgramChunk(prog, chunk, out64);
}

void CRemoteDevice::setProgramByte(int prog, int chunk, int index, int value)
{
    // handleReply stores chunk reads through the same inner setter.
    localDevice->setProgramByte(prog, chunk, index, value);
}

void CRemoteDevice::setMaxVolume1(int v)
{
    localDevice->setMaxVolume1(v);
}

void CRemoteDevice::setMaxVolume2(int v)
{
    localDevice->setMaxVolume2(v);
}

void CRemoteDevice::setMaxVolume3(int v)
{
    localDevice->setMaxVolume3(v);
}

void CRemoteDevice::setMaxVolume4(int v)
{
    localDevice->setMaxVolume4(v);
}

void CRemoteDevice::setMaxVolume5(int v)
{
    localDevice->setMaxVolume5(v);
}

void CRemoteDevice::setMaxVolume6(int v)
{
    localDevice->setMaxVolume6(v);
}

int CRemoteDevice::getBusyLevel()
{
    return localDevice->getBusyLevel();
}

void CRemoteDevice::setBusyLevel(int v)
{
    localDevice->setBusyLevel(v);
}

uint8_t CRemoteDevice::getReplyFlag()
{
    return localDevice->getReplyFlag();
}

void CRemoteDevice::setReplyFlag(int v)
{
    localDevice->setReplyFlag(v);
}

uint8_t CRemoteDevice::getMaxVolume1()
{
    return localDevice->getMaxVolume1();
}

uint8_t CRemoteDevice::getMaxVolume2()
{
    return localDevice->getMaxVolume2();
}

uint8_t CRemoteDevice::getMaxVolume3()
{
    return localDevice->getMaxVolume3();
}

uint8_t CRemoteDevice::getMaxVolume4()
{
    return localDevice->getMaxVolume4();
}

uint8_t CRemoteDevice::getMaxVolume6()
{
    return localDevice->getMaxVolume6();
}

uint8_t CRemoteDevice::getMaxVolume5()
{
    return localDevice->getMaxVolume5();
}

SystemBlock CRemoteDevice::getSystemBlock()
{
    return localDevice->getSystemBlock();
}

RemoteKeyMap CRemoteDevice::getRemoteKeyMap()
{
    return localDevice->getRemoteKeyMap();
}

IrAdvancedParams CRemoteDevice::getIrAdvanced()
{
    return localDevice->getIrAdvanced();
}

Rs232CodeTable CRemoteDevice::getRs232Table()
{
    return localDevice->getRs232Table();
}

void CRemoteDevice::setAuxMode(int v)
{
    localDevice->setAuxMode(v);
}

uint8_t CRemoteDevice::getLanguage()
{
    // A nonzero language makes showStatus pick the Chinese texts.
    return localDevice->getLanguage();
}

ProgramImage CRemoteDevice::getReceivedProgram()
{
    return localDevice->getReceivedProgram();
}

DeviceInfoBlock CRemoteDevice::getDeviceInfo()
{
    return localDevice->getDeviceInfo();
}

EffectInfo CRemoteDevice::getEffectInfo()
{
    return localDevice->getEffectInfo();
}

void CRemoteDevice::setDeviceInfoByte(int index, int value)
{
    // handleReply writes the connect and effect replies through this inner setter.
    localDevice->setDeviceInfoByte(index, value);
}

void CRemoteDevice::setEffectInfoByte(int index, int value)
{
    localDevice->setEffectInfoByte(index, value);
}

void CRemoteDevice::setFileFlag(int v)
{
    localDevice->setFileFlag(v);
}

uint8_t CRemoteDevice::getFileFlag()
{
    return localDevice->getFileFlag();
}

int CRemoteDevice::getLinkPartner(int ch)
{
    return localDevice->getLinkPartner(ch);
}

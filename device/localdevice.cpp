/*
 * Keeps an in-memory model of a multi-channel equaliser and crossover device. It holds per-channel
 * records in a sing bank and a dance bank, plus device tables, an information block, program
 * images received from the device, and an offline program bank that can be copied to and from a
 * file. Every data access goes through DataLock on one recursive mutex, so public methods may call
 * one another while locked. Observers are notified only after that lock is released, which is why
 * many setters store inside an inner scope and then call notify. Values that come from packed
 * words, device replies or files are clamped into the model's table ranges before they are stored.
 */
#include "localdevice.h"

#include <QByteArray>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace
{

// Counts the DataLock guards alive on the current thread, whatever mutex they guard;
// forEachObserver reads it to make sure observers are never called while the data lock is held.
thread_local int t_dataLockDepth = 0;

// Filler byte for names, directory rows and program data that was never received.
constexpr uint8_t BLANK = 0x20;

uint8_t lowByte(int v)
{
    // Keeps the low 8 bits, so an out-of-range int wraps instead of being rejected: 300 becomes 44
    // and -1 becomes 255.
    return static_cast<uint8_t>(v & 0xFF);
}

int clampMax(int v, int max)
{
    // Bounds from above only: a negative value passes through unchanged.
    return v > max ? max : v;
}

// Equaliser gain limit byte of the system block for each channel.
constexpr int kEqLimitByte[CHANNEL_COUNT] = {
    SystemBlock::eqLimitMic,      SystemBlock::eqLimitMic,      SystemBlock::eqLimitMusic,
    SystemBlock::eqLimitMusic,    SystemBlock::eqLimitSub,      SystemBlock::eqLimitCenter,
    SystemBlock::eqLimitEffect,   SystemBlock::eqLimitMain,     SystemBlock::eqLimitMain,
    SystemBlock::eqLimitSurround, SystemBlock::eqLimitSurround, SystemBlock::eqLimitEffect,
};

// Link partners by link mode.
constexpr int kLinkPartner[2][CHANNEL_COUNT] = {
    {2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1},
    {3, 4, 5, 0, 1, 2, 2, 3, 0, 1, -1, -1},
};

// Decodes the band of a program image into a record, keeping every value inside the
// ranges of the model's tables: an image from the device or a file may hold anything.
void loadImageBand(ChannelRecord& r, int band, const EqBandPacked& b)
{
    r.bandFreq[band] = clampMax(b.freq(), FREQ_INDEX_MAX);
    r.bandGain[band] = clampMax(b.gain(), GAIN_CODE_MAX);
    r.bandQ[band] = static_cast<uint8_t>(clampMax(b.q(), BAND_Q_MAX));
    const uint8_t type = b.bandType();
    // A band type past EQ_TYPE_MAX falls back to a peak band rather than being clamped to the
    // highest type.
    r.bandType[band] = type <= EQ_TYPE_MAX ? type : EQ_TYPE_PEAK;
    r.bandBypass[band] = b.bypass() ? 1 : 0;
}

void loadImageFilters(ChannelRecord& r, const ProgramImage& img, int hpOffset, int lpOffset)
{
    // Both filters are read from the offsets the caller gives, so one helper serves the sing and
    // dance layouts of every channel.
    const ImageFilter hp = img.filter(hpOffset);
    const ImageFilter lp = img.filter(lpOffset);
    // GCC 12 at -O2 folds the word read of this 3-byte filter into the one of a larger block
    // and then reports it as outside the filter; freq() reads bytes 0 and 1 of 3.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    r.highPassFreq = clampMax(hp.freq(), FREQ_INDEX_MAX);
    // The slope is translated by programToXoverSlope rather than clamped, unlike the two
    // frequencies.
    r.highPassSlope = programToXoverSlope(hp.slope());
    r.lowPassFreq = clampMax(lp.freq(), FREQ_INDEX_MAX);
#pragma GCC diagnostic pop
    r.lowPassSlope = programToXoverSlope(lp.slope());
}

// Bank entry values of more than 7 bits travel as a high part (value >> 7, one byte)
// and a low part (7 bits).
uint8_t highPart(int v)
{
    // Example: 1000 gives the high part 7 (1000 >> 7) and the low part 104 (1000 - 7 * 128), and
    // joinParts(7, 104) rebuilds 1000. The high part keeps only 8 bits, so only 0 to 32767 survive
    // the round trip.
    return static_cast<uint8_t>((v >> 7) & 0xFF);
}
uint8_t lowPart(int v)
{
    return static_cast<uint8_t>(v & 0x7F);
}
int joinParts(uint8_t hi, uint8_t lo)
{
    // Adds the low byte as it stands: a low byte of 200 read from a file adds 200, not the 72 that
    // lowPart would have kept.
    return hi * 128 + lo;
}

} // namespace

// Scoped guard for the model's recursive mutex that also keeps the per-thread depth count, so
// dataLockHeldByThisThread can tell whether this thread is inside any locked section. Copying is
// deleted so each lock is matched by exactly one unlock.
class CLocalDevice::DataLock
{
public:
    explicit DataLock(QRecursiveMutex& m) : m_mutex(m)
    {
        m_mutex.lock();
        ++t_dataLockDepth;
    }
    ~DataLock()
    {
        --t_dataLockDepth;
        m_mutex.unlock();
    }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

private:
    QRecursiveMutex& m_mutex;
};

// True while any DataLock is alive on the calling thread, nested ones included.
bool CLocalDevice::dataLockHeldByThisThread()
{
    return t_dataLockDepth > 0;
}

// ---------------------------------------------------------------------------------------
// Construction

CLocalDevice::CLocalDevice()
    : m_deviceProgramTable(DEVICE_PROGRAM_TABLE_SIZE, 0), m_programBank(PROGRAM_BANK_ENTRIES, Entry{})
{
    std::memset(m_currentName, BLANK, sizeof m_currentName);
    m_fileFlag = 0;
    m_auxMode = MODEL_DEFAULT_AUX_MODE;
    // resetAll runs before this lock is taken because it ends in notify calls, and forEachObserver
    // asserts that the data lock is not held. No observer is registered yet, so those
    // notifications reach nobody. resetAll resets the channels, levels and state, and writes every
    // program bank entry; only entry 0 stays marked used.
    resetAll();
    DataLock lock(m_lock);
    // The whole device program table starts blank, so getProgramChunk returns blanks for any chunk
    // not yet received.
    std::fill(m_deviceProgramTable.begin(), m_deviceProgramTable.end(), BLANK);
    std::fill(std::begin(m_maxVolumes), std::end(m_maxVolumes), MODEL_DEFAULT_MAX_VOLUME);
    m_requestState = 0;
    m_counter = 0;
    m_busyLevel = 0;
    // Only the first PROGRAM_DIR_BLANK_ROWS rows of the directory are blanked here, 20 bytes each.
    for (int row = 0; row < PROGRAM_DIR_BLANK_ROWS; ++row)
        std::memset(m_programDirectory[row], BLANK, 20);
}

// The program file is closed with the model; the observers are not owned.
CLocalDevice::~CLocalDevice() = default;

// ---------------------------------------------------------------------------------------
// Observer bus

void CLocalDevice::addObserver(IDISPWIDGET* o)
{
    // A null observer is dropped. A pointer added twice is kept twice and is called twice for each
    // notification until removeObserver takes out every copy.
    if (!o)
        return;
    QMutexLocker l(&m_observerLock);
    m_observers.append(o);
}

void CLocalDevice::removeObserver(IDISPWIDGET* o)
{
    QMutexLocker l(&m_observerLock);
    // Removing it first means no new call can begin: callObserversBegin refuses observers that are
    // no longer in the list.
    m_observers.removeAll(o);
    // An observer that leaves may be destroyed right after: wait until no other thread
    // is still inside a call to it. Calls from this thread (an observer removing itself
    // from its own callback) are not waited for.
    const Qt::HANDLE self = QThread::currentThreadId();
    // Evaluated with m_observerLock held; it looks for a registered call to o made by another
    // thread.
    auto busyElsewhere = [&] {
        return std::any_of(m_calls.cbegin(), m_calls.cend(),
                           [&](const ObserverCall& c) { return c.observer == o && c.thread != self; });
    };
    // QWaitCondition releases m_observerLock while waiting, so callObserversEnd can take it and
    // wake this loop, which then checks again.
    while (busyElsewhere())
        m_observerIdle.wait(&m_observerLock);
}

// Registers one call to o by this thread. It refuses when o was removed after forEachObserver took
// its snapshot, so a removed observer is never called again.
bool CLocalDevice::callObserversBegin(IDISPWIDGET* o)
{
    QMutexLocker l(&m_observerLock);
    if (!m_observers.contains(o))
        return false; // left the list since the copy was taken
    // The thread id lets removeObserver ignore calls made by its own thread and wait only for the
    // others.
    m_calls.append({o, QThread::currentThreadId()});
    return true;
}

void CLocalDevice::callObserversEnd(IDISPWIDGET* o)
{
    QMutexLocker l(&m_observerLock);
    const Qt::HANDLE self = QThread::currentThreadId();
    // Removes just one matching entry, so a nested call to the same observer on this thread stays
    // registered until its own end.
    for (int i = 0; i < m_calls.size(); ++i) {
        if (m_calls[i].observer == o && m_calls[i].thread == self) {
            m_calls.removeAt(i);
            break;
        }
    }
    // Wakes every waiter even if nothing matched; each removeObserver loop simply checks the list
    // again.
    m_observerIdle.wakeAll();
}

// Calls each observer from a copy of the list taken under m_observerLock, so callbacks may add or
// remove observers without disturbing the loop. The observer lock is not held during call itself;
// only the begin and end bookkeeping take it.
template <typename Call> void CLocalDevice::forEachObserver(Call call)
{
    // Callers must release every DataLock before they notify; setters therefore finish storing
    // inside an inner scope first.
    Q_ASSERT(!dataLockHeldByThisThread());
    QList<IDISPWIDGET*> snapshot;
    {
        QMutexLocker l(&m_observerLock);
        snapshot = m_observers;
    }
    for (IDISPWIDGET* o : std::as_const(snapshot)) {
        if (!callObserversBegin(o))
            continue;
        call(o);
        callObserversEnd(o);
    }
}

void CLocalDevice::notify(int code, int arg1, int arg2)
{
    forEachObserver([&](IDISPWIDGET* o) { o->notifyRefresh(code, arg1, arg2); });
}

void CLocalDevice::tick()
{
    forEachObserver([](IDISPWIDGET* o) { o->notifyTimeOut(); });
}

// ---------------------------------------------------------------------------------------
// Records, banks and links

ChannelRecord* CLocalDevice::singRecord(int ch)
{
    // Always the sing bank array, whatever the sing or dance mode; null for an invalid channel.
    return isValidChannel(ch) ? &m_channels[ch] : nullptr;
}

ChannelRecord* CLocalDevice::bankRecord(int ch)
{
    if (!isValidChannel(ch))
        return nullptr;
    // The dance record is used only when the channel has a dance bank and the sing/dance byte of
    // the system block is nonzero.
    if (hasDanceBank(ch) && m_systemBlock[SystemBlock::singDance] != 0)
        return &m_danceChannels[ch];
    return &m_channels[ch];
}

int CLocalDevice::linkPartnerLocked(int ch) const
{
    // A link mode above 1 has no table row and gives no partner, and a -1 in the table means the
    // channel has no partner. Example: in link mode 1, channel 6 is linked to channel 2.
    if (!isValidChannel(ch) || m_linkMode > 1)
        return -1;
    return kLinkPartner[m_linkMode][ch];
}

int CLocalDevice::getLinkPartner(int ch)
{
    DataLock lock(m_lock);
    return linkPartnerLocked(ch);
}

// bank selects the record (sing or active bank) through a member-function pointer. The value is
// truncated to a byte before it is stored.
void CLocalDevice::setChannelByte(Bank bank, int ch, uint8_t ChannelRecord::*field, int value, bool linking)
{
    DataLock lock(m_lock);
    ChannelRecord* r = (this->*bank)(ch);
    if (!r)
        return;
    r->*field = lowByte(value);
    // A linking setter writes the partner too, in the bank array chosen for ch.
    const int partner = (linking && m_channelLink) ? linkPartnerLocked(ch) : -1;
    // r - ch + partner steps from ch's record to the partner's record in the same array. This
    // holds because singRecord and bankRecord both return &array[ch]. Example: in link mode 0 with
    // the dance bank active, a write to channel 1 also writes m_danceChannels[3].
    if (partner >= 0)
        (r - ch + partner)->*field = lowByte(value);
}

// An invalid channel reads as a value-initialised T, that is zero.
template <typename T> T CLocalDevice::channelField(Bank bank, int ch, T ChannelRecord::*field)
{
    DataLock lock(m_lock);
    const ChannelRecord* r = (this->*bank)(ch);
    return r ? r->*field : T{};
}

// Always reads from the active bank; a band outside isValidBand also reads as zero.
template <typename T> T CLocalDevice::bandField(int ch, int band, T (ChannelRecord::*field)[EQ_BAND_SLOTS])
{
    DataLock lock(m_lock);
    const ChannelRecord* r = bankRecord(ch);
    return (r && isValidBand(band)) ? (r->*field)[band] : T{};
}

// extraA and extraC follow the channel link, extraB does not; all three use the active bank.
void CLocalDevice::setExtraA(int ch, int value)
{
    setChannelByte(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraA, value, true);
}
void CLocalDevice::setExtraB(int ch, int value)
{
    setChannelByte(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraB, value, false);
}
void CLocalDevice::setExtraC(int ch, int value)
{
    setChannelByte(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraC, value, true);
}
// extraD and extraE always live in the sing bank; only extraD follows the link.
void CLocalDevice::setExtraD(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::extraD, value, true);
}
void CLocalDevice::setExtraE(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::extraE, value, false);
}
uint8_t CLocalDevice::getExtraA(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraA);
}
uint8_t CLocalDevice::getExtraB(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraB);
}
uint8_t CLocalDevice::getExtraC(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::extraC);
}
uint8_t CLocalDevice::getExtraD(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::extraD);
}
uint8_t CLocalDevice::getExtraE(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::extraE);
}

void CLocalDevice::setDelay(int ch, int value)
{
    DataLock lock(m_lock);
    // The delay is stored as a full int, not truncated to a byte like the other channel setters.
    if (ChannelRecord* r = singRecord(ch))
        r->delay = value;
}
int CLocalDevice::getDelay(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::delay);
}
void CLocalDevice::setChannelVolume(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::volume, value, false);
}
uint8_t CLocalDevice::getChannelVolume(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::volume);
}
void CLocalDevice::setDelaySwitch(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::delaySwitch, value, false);
}
uint8_t CLocalDevice::getDelaySwitch(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::delaySwitch);
}
void CLocalDevice::setEqMode(int ch, int value)
{
    setChannelByte(&CLocalDevice::bankRecord, ch, &ChannelRecord::eqMode, value, false);
}
uint8_t CLocalDevice::getEqMode(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::eqMode);
}
void CLocalDevice::setEqBypass(int ch, int value)
{
    setChannelByte(&CLocalDevice::bankRecord, ch, &ChannelRecord::eqBypass, value, false);
}
uint8_t CLocalDevice::getEqBypass(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::eqBypass);
}

// which 0 sets the bypass and 1 sets the mode; any other value changes nothing. This always writes
// the sing bank, unlike setEqMode and setEqBypass, which use the active bank.
bool CLocalDevice::setEqSwitch(int which, int ch, int value)
{
    DataLock lock(m_lock);
    ChannelRecord* r = singRecord(ch);
    if (!r)
        return false;
    // The result is false on every path, including an invalid channel.
    if (which == 0)
        r->eqBypass = lowByte(value);
    else if (which == 1)
        r->eqMode = lowByte(value);
    return false; // the model queues nothing
}

// Ratio, both extras and threshold are written to the linked partner as well; the knee
// (setCompKnee) is not.
void CLocalDevice::setCompRatio(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::compRatio, value, true);
}
void CLocalDevice::setCompExtra1(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::compExtra1, value, true);
}
void CLocalDevice::setCompThreshold(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::compThreshold, value, true);
}
void CLocalDevice::setCompExtra2(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::compExtra2, value, true);
}
void CLocalDevice::setCompKnee(int ch, int value)
{
    setChannelByte(&CLocalDevice::singRecord, ch, &ChannelRecord::compKnee, value, false);
}
uint8_t CLocalDevice::getCompRatio(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::compRatio);
}
uint8_t CLocalDevice::getCompExtra1(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::compExtra1);
}
uint8_t CLocalDevice::getCompThreshold(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::compThreshold);
}
uint8_t CLocalDevice::getCompExtra2(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::compExtra2);
}
uint8_t CLocalDevice::getCompKnee(int ch)
{
    return channelField(&CLocalDevice::singRecord, ch, &ChannelRecord::compKnee);
}

// Filters. The bank is chosen when the call begins, also where the notification comes
// before the value is stored.

void CLocalDevice::setHighPassFreq(int ch, int freq)
{
    // The record is picked under the lock, then the lock is released, because notify may not run
    // while it is held.
    ChannelRecord* r;
    {
        DataLock lock(m_lock);
        r = bankRecord(ch);
    }
    if (!r)
        return;
    // The notification goes out before the new frequency is stored, so an observer that reads back
    // during the callback still sees the old value.
    notify(NOTIFY_HIGHPASS_FREQ_CHANGED, ch, 0);
    DataLock lock(m_lock);
    // Stored as given, without any clamp.
    r->highPassFreq = freq;
}

void CLocalDevice::setHighPassSlope(int ch, int slope)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r)
            return;
        // The slope is stored first, so both notifications below already see the new value.
        r->highPassSlope = lowByte(slope);
    }
    // Two notifications follow: the slope change, then the curve change.
    notify(NOTIFY_HIGHPASS_SLOPE_CHANGED, ch, 0);
    notify(NOTIFY_CURVE_CHANGED, ch, 0);
}

void CLocalDevice::setLowPassFreq(int ch, int freq)
{
    ChannelRecord* r;
    {
        DataLock lock(m_lock);
        r = bankRecord(ch);
    }
    if (!r)
        return;
    // Same order as the high-pass setter: notify with the old value, then store through the record
    // picked at the start.
    notify(NOTIFY_LOWPASS_FREQ_CHANGED, ch, 0);
    DataLock lock(m_lock);
    r->lowPassFreq = freq;
}

void CLocalDevice::setLowPassSlope(int ch, int slope)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r)
            return;
        r->lowPassSlope = lowByte(slope);
    }
    notify(NOTIFY_LOWPASS_SLOPE_CHANGED, ch, 0);
    notify(NOTIFY_CURVE_CHANGED, ch, 0);
}

// Stores without notifying anyone.
void CLocalDevice::storeHighPassFreq(int ch, int freq)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r)
        return;
    // On the sub channel a frequency index above FREQ_INDEX_1KHZ is lowered to it; other channels
    // store the value as given.
    if (ch == CH_SUB && freq > FREQ_INDEX_1KHZ)
        freq = FREQ_INDEX_1KHZ;
    r->highPassFreq = freq;
}

// Stores without notifying anyone.
void CLocalDevice::storeHighPassSlope(int ch, int slope)
{
    DataLock lock(m_lock);
    if (ChannelRecord* r = bankRecord(ch))
        r->highPassSlope = lowByte(slope);
}

void CLocalDevice::storeLowPassFreq(int ch, int freq)
{
    // Unlike the other store methods, this one notifies, because it goes through setLowPassFreq.
    setLowPassFreq(ch, freq);
}

void CLocalDevice::storeLowPassSlope(int ch, int slope)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r)
            return;
        r->lowPassSlope = lowByte(slope);
    }
    // Only the slope notification is sent here; setLowPassSlope sends the curve notification as
    // well.
    notify(NOTIFY_LOWPASS_SLOPE_CHANGED, ch, 0);
}

int CLocalDevice::getHighPassFreq(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::highPassFreq);
}
uint8_t CLocalDevice::getHighPassSlope(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::highPassSlope);
}
int CLocalDevice::getLowPassFreq(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::lowPassFreq);
}
uint8_t CLocalDevice::getLowPassSlope(int ch)
{
    return channelField(&CLocalDevice::bankRecord, ch, &ChannelRecord::lowPassSlope);
}

// Bands.

void CLocalDevice::limitBandFreq(const ChannelRecord& r, int ch, int band, int& freq) const
{
    // The bounds depend on the band's current type, so a type change has to be stored before a
    // frequency that relies on it. Example: a low-shelf band on any channel other than CH_SUB
    // asked for 400 stores 382; a high-shelf band asked for 10 stores 65. Other types pass
    // through.
    switch (r.bandType[band]) {
    case EQ_TYPE_LOW_SHELF:
        freq = std::min(freq, ch == CH_SUB ? FREQ_INDEX_1KHZ : 382);
        break;
    case EQ_TYPE_HIGH_SHELF:
        freq = std::max(freq, ch == CH_SUB ? FREQ_INDEX_1KHZ : 65);
        break;
    case EQ_TYPE_3:
        freq = std::max(freq, 367);
        break;
    default:
        break;
    }
}

void CLocalDevice::setBandFreq(int ch, int band, int freq)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return;
    // freq is adjusted in place through the reference before it is stored.
    limitBandFreq(*r, ch, band, freq);
    r->bandFreq[band] = freq;
}

void CLocalDevice::storeBandGain(int ch, int band, int gain, bool geq)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return;
    // Two limits apply in turn: first GAIN_CODE_MAX, then the system-block limit of the channel's
    // group. clampEqGainsLocked re-clamps every band of the channel, not only this one.
    gain = clampMax(gain, GAIN_CODE_MAX);
    if (geq)
        r->geqGain[band] = gain;
    else
        r->bandGain[band] = gain;
    // Runs under the lock already held here; the recursive mutex is not needed because the Locked
    // variant takes no lock.
    clampEqGainsLocked(ch);
}

bool CLocalDevice::setBandGain(int ch, int band, int gain, bool geq)
{
    storeBandGain(ch, band, gain, geq);
    return false; // the model queues nothing
}

void CLocalDevice::storeGeqGain(int ch, int band, int gain)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return;
    r->geqGain[band] = clampMax(gain, GAIN_CODE_MAX);
    // The system-block limit is applied only when the write went to the sing record. A write to
    // the dance record is bounded by GAIN_CODE_MAX alone.
    if (r == &m_channels[ch])
        clampEqGainsLocked(ch);
}

bool CLocalDevice::setGeqGain(int ch, int band, int gain)
{
    storeGeqGain(ch, band, gain);
    return false;
}

void CLocalDevice::setGeqGainNotify(int ch, int band, int gain)
{
    storeGeqGain(ch, band, gain);
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

// gainA goes to the sing bank and gainB to the dance bank, opposite to the parameter order.
// Channels without a dance bank are ignored, the sing/dance mode is not consulted, and no
// system-block limit is applied.
void CLocalDevice::setGeqGainBothBanks(int ch, int band, int gainB, int gainA)
{
    if (!hasDanceBank(ch) || !isValidBand(band))
        return;
    {
        DataLock lock(m_lock);
        // Both bank records are written directly, not through bankRecord.
        m_channels[ch].geqGain[band] = clampMax(gainA, GAIN_CODE_MAX);
        m_danceChannels[ch].geqGain[band] = clampMax(gainB, GAIN_CODE_MAX);
    }
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

void CLocalDevice::setBandQ(int ch, int band, int q)
{
    // The band-selected notification is sent only when a linked partner was changed as well.
    bool partnerWritten = false;
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r || !isValidBand(band))
            return;
        r->bandQ[band] = lowByte(q);
        const int partner = m_channelLink ? linkPartnerLocked(ch) : -1;
        // The partner is found with the same pointer step as in setChannelByte, so it stays in the
        // bank chosen for ch.
        if (partner >= 0) {
            (r - ch + partner)->bandQ[band] = lowByte(q);
            partnerWritten = true;
        }
    }
    if (partnerWritten)
        notify(NOTIFY_BAND_SELECTED, 0, 0);
}

void CLocalDevice::setBandType(int ch, int band, int type)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r || !isValidBand(band))
            return;
        // The type is truncated to a byte but not range-checked here.
        const uint8_t t = lowByte(type);
        r->bandType[band] = t;
        // A type change also resets dependent values: peak and both shelves go back to 0 dB gain,
        // and the shelves move their frequency to the allowed side of FREQ_INDEX_1KHZ.
        switch (t) {
        case EQ_TYPE_PEAK:
            r->bandGain[band] = GAIN_CODE_ZERO_DB;
            break;
        case EQ_TYPE_LOW_SHELF:
            r->bandGain[band] = GAIN_CODE_ZERO_DB;
            if (r->bandFreq[band] > FREQ_INDEX_1KHZ)
                r->bandFreq[band] = FREQ_INDEX_1KHZ;
            break;
        case EQ_TYPE_HIGH_SHELF:
            r->bandGain[band] = GAIN_CODE_ZERO_DB;
            if (r->bandFreq[band] < FREQ_INDEX_1KHZ)
                r->bandFreq[band] = FREQ_INDEX_1KHZ;
            break;
        // This type keeps its gain and always moves to index 382, whatever frequency the band had.
        case EQ_TYPE_3:
            r->bandFreq[band] = 382;
            break;
        default:
            break;
        }
    }
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

void CLocalDevice::setBandBypass(int ch, int band, int flag)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    // Stores without notifying anyone.
    if (r && isValidBand(band))
        r->bandBypass[band] = lowByte(flag);
}

void CLocalDevice::setBandFreqGainQ(int ch, int band, int freq, int gain, int q)
{
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return;
    // The frequency is limited by the band's current type before it is stored.
    limitBandFreq(*r, ch, band, freq);
    r->bandFreq[band] = freq;
    // The gain is not clamped to GAIN_CODE_MAX here; only the system-block limit applied just
    // after bounds it.
    r->bandGain[band] = gain;
    r->bandQ[band] = lowByte(q);
    clampEqGainsLocked(ch);
}

int CLocalDevice::getBandFreq(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::bandFreq);
}
int CLocalDevice::getBandGain(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::bandGain);
}
uint8_t CLocalDevice::getBandQ(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::bandQ);
}
uint8_t CLocalDevice::getBandType(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::bandType);
}
uint8_t CLocalDevice::getBandBypass(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::bandBypass);
}
int CLocalDevice::getGeqGain(int ch, int band)
{
    return bandField(ch, band, &ChannelRecord::geqGain);
}

// Packed bands.

void CLocalDevice::loadBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType)
{
    // freqGain holds the frequency index in its low 16 bits and the gain code in its high 16 bits;
    // qType holds Q in its low byte and the type in its high byte. Example: freqGain 0x00780190
    // gives frequency 400 and gain 120, each before clamping.
    DataLock lock(m_lock);
    ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return;
    r->bandFreq[band] = clampMax(int(freqGain & 0xFFFF), FREQ_INDEX_MAX);
    r->bandGain[band] = clampMax(int(freqGain >> 16), GAIN_CODE_MAX);
    r->bandQ[band] = static_cast<uint8_t>(clampMax(qType & 0xFF, BAND_Q_MAX));
    const int type = qType >> 8;
    r->bandType[band] = static_cast<uint8_t>(type <= EQ_TYPE_MAX ? type : EQ_TYPE_PEAK);
    // A packed band in this form carries no bypass, so the band is always enabled. No notification
    // is sent.
    r->bandBypass[band] = 0;
}

namespace
{
// qTypeBypass holds Q in bits 0 to 7, the type in bits 8 to 11 and the bypass in bit 12. Example:
// 0x1203 gives Q 3, type 2 and bypass 1.
void setPacked(ChannelRecord& r, int band, uint32_t freqGain, uint16_t qTypeBypass)
{
    r.bandFreq[band] = clampMax(int(freqGain & 0xFFFF), FREQ_INDEX_MAX);
    r.bandGain[band] = clampMax(int(freqGain >> 16), GAIN_CODE_MAX);
    r.bandQ[band] = static_cast<uint8_t>(clampMax(qTypeBypass & 0xFF, BAND_Q_MAX));
    // The type keeps any four-bit value; unlike loadBandPacked, it is not compared with
    // EQ_TYPE_MAX.
    r.bandType[band] = static_cast<uint8_t>((qTypeBypass >> 8) & 0x0F);
    r.bandBypass[band] = (qTypeBypass >> 12) & 1;
}
} // namespace

void CLocalDevice::setBandPacked(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qTypeBypass)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r || !isValidBand(band))
            return;
        setPacked(*r, band, freqGain, qTypeBypass);
    }
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

void CLocalDevice::setBandPackedBothBanks(uint8_t ch, uint8_t band, uint32_t freqGainA, uint16_t qTypeA,
                                          uint32_t freqGainB, uint16_t qTypeB)
{
    // Only isValidChannel is checked here, not hasDanceBank.
    if (!isValidChannel(ch) || !isValidBand(band))
        return;
    {
        DataLock lock(m_lock);
        // The A words go to the sing bank and the B words to the dance bank.
        setPacked(m_channels[ch], band, freqGainA, qTypeA);
        setPacked(m_danceChannels[ch], band, freqGainB, qTypeB);
    }
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

// For an invalid channel or band, a default-constructed EqBandPacked is returned.
EqBandPacked CLocalDevice::packBand(uint8_t ch, uint8_t band)
{
    DataLock lock(m_lock);
    EqBandPacked b;
    const ChannelRecord* r = bankRecord(ch);
    if (!r || !isValidBand(band))
        return b;
    // Frequency and gain are masked to 16 bits for the packed fields.
    b.setFreq(static_cast<unsigned>(r->bandFreq[band]) & 0xFFFF);
    b.setGain(static_cast<unsigned>(r->bandGain[band]) & 0xFFFF);
    b.setQ(r->bandQ[band]);
    // The bypass travels inside the type byte as EQ_BYPASS_BIT added to the type, and only when
    // the stored flag is exactly 1.
    b.setTypeByte(r->bandBypass[band] == 1 ? r->bandType[band] + EQ_BYPASS_BIT : r->bandType[band]);
    return b;
}

// Defaults and limits.

void CLocalDevice::setChannelDefaults(int ch)
{
    // Resets both banks of the channel without notifying. Fields not set here, such as volume,
    // eqMode, compKnee, extraE and the graphic gains, keep their values.
    if (!isValidChannel(ch))
        return;
    DataLock lock(m_lock);
    // The same defaults are written to both records; the only difference is the band frequencies
    // chosen below.
    for (ChannelRecord* r : {&m_channels[ch], &m_danceChannels[ch]}) {
        const bool dance = r == &m_danceChannels[ch];
        r->spare = 0;
        r->extraA = CHANNEL_DEFAULT_EXTRA_A;
        r->extraB = 0;
        r->extraC = 0;
        r->delay = 0;
        r->highPassFreq = CHANNEL_DEFAULT_HIGH_PASS_FREQ;
        r->highPassSlope = CHANNEL_DEFAULT_HIGH_PASS_SLOPE;
        r->lowPassFreq = CHANNEL_DEFAULT_LOW_PASS_FREQ;
        r->lowPassSlope = CHANNEL_DEFAULT_LOW_PASS_SLOPE;
        r->eqBypass = 0;
        for (int b = 0; b < EQ_BANDS_MAX; ++b) {
            // The dance bank starts at the channel's default frequency for each band; the sing
            // bank starts every band at FREQ_INDEX_1KHZ.
            r->bandFreq[b] = dance ? nearestFreqIndex(g_defaultBandFreqs[ch][b]) : FREQ_INDEX_1KHZ;
            r->bandGain[b] = GAIN_CODE_ZERO_DB;
            r->bandQ[b] = CHANNEL_DEFAULT_BAND_Q;
            r->bandType[b] = EQ_TYPE_PEAK;
            r->bandBypass[b] = 0;
        }
        r->compRatio = CHANNEL_DEFAULT_COMP_RATIO;
        r->compExtra1 = CHANNEL_DEFAULT_COMP_EXTRA;
        r->compThreshold = 0;
        r->compExtra2 = CHANNEL_DEFAULT_COMP_EXTRA;
        r->extraD = 0;
        r->delaySwitch = 0;
    }
}

// Resets only the record of the active bank, then notifies that the channel was selected. Because
// it notifies, it must be called without the data lock held.
void CLocalDevice::resetChannelEq(int ch)
{
    {
        DataLock lock(m_lock);
        ChannelRecord* r = bankRecord(ch);
        if (!r)
            return;
        // Only the first g_bandsPerChannel[ch] bands are reset, including their graphic gains.
        // Frequency and Q come from the per-channel default tables.
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b) {
            r->bandFreq[b] = nearestFreqIndex(g_defaultBandFreqs[ch][b]);
            r->bandGain[b] = GAIN_CODE_ZERO_DB;
            r->geqGain[b] = GAIN_CODE_ZERO_DB;
            r->bandBypass[b] = 0;
            r->bandQ[b] = static_cast<uint8_t>(g_defaultBandQ[ch]);
            r->bandType[b] = EQ_TYPE_PEAK;
        }
    }
    notify(NOTIFY_CHANNEL_SELECTED, ch, 0);
}

// The caller must hold the data lock.
void CLocalDevice::clampEqGainsLocked(int ch)
{
    if (!isValidChannel(ch))
        return;
    // The limit is the channel group's byte in the system block plus eqLimitBase; a limit byte of
    // 4 gives eqLimitBase + 4. Channels in one group (kEqLimitByte) share the limit.
    const int limit = m_systemBlock[kEqLimitByte[ch]] + SystemBlock::eqLimitBase;
    auto clampRecord = [&](ChannelRecord& r) {
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b) {
            r.bandGain[b] = clampMax(r.bandGain[b], limit);
            r.geqGain[b] = clampMax(r.geqGain[b], limit);
        }
    };
    clampRecord(m_channels[ch]);
    // The dance record is clamped only while dance mode is on; otherwise its gains keep their
    // values until a later clamp runs with dance mode active.
    if (hasDanceBank(ch) && m_systemBlock[SystemBlock::singDance] != 0)
        clampRecord(m_danceChannels[ch]);
}

void CLocalDevice::clampEqGains(int ch)
{
    DataLock lock(m_lock);
    clampEqGainsLocked(ch);
}

// ---------------------------------------------------------------------------------------
// Device state, tables and information block

void CLocalDevice::setInputLink(int v)
{
    DataLock lock(m_lock);
    // Any positive value becomes 1 and zero stays 0, but a negative value is truncated: -1 is
    // stored as 255.
    m_inputLink = v > 0 ? 1 : lowByte(v);
}
int CLocalDevice::getInputLink()
{
    DataLock lock(m_lock);
    return m_inputLink;
}

void CLocalDevice::setLevel(int i, int value)
{
    DataLock lock(m_lock);
    // An index outside the level table is ignored on write and reads as 0.
    if (i >= 0 && i < LEVEL_COUNT)
        m_levels[i] = lowByte(value);
}
uint8_t CLocalDevice::getLevel(int i)
{
    DataLock lock(m_lock);
    return (i >= 0 && i < LEVEL_COUNT) ? m_levels[i] : 0;
}
void CLocalDevice::clearLevel(int i)
{
    // Same as storing 0 through setLevel.
    setLevel(i, 0);
}

void CLocalDevice::setProgramDirByte(int prog, int col, int value)
{
    // Negative indices are ignored.
    if (prog < 0 || col < 0)
        return;
    DataLock lock(m_lock);
    // Indices past the end land on the last row or column: prog 1000 writes the last row.
    m_programDirectory[std::min(prog, PROGRAM_DIR_ROWS - 1)][std::min(col, PROGRAM_DIR_LAST_COL)] =
        lowByte(value);
}
uint8_t CLocalDevice::getProgramDirByte(int prog, int col)
{
    if (prog < 0 || col < 0)
        return 0;
    DataLock lock(m_lock);
    return m_programDirectory[std::min(prog, PROGRAM_DIR_ROWS - 1)][std::min(col, PROGRAM_DIR_LAST_COL)];
}

void CLocalDevice::setSetupIndex(int v)
{
    DataLock lock(m_lock);
    m_setupIndex = lowByte(v);
}
uint8_t CLocalDevice::getSetupIndex()
{
    DataLock lock(m_lock);
    // A stored value above 1 is rewritten to 0 here, so this getter can change the state.
    if (m_setupIndex > 1)
        m_setupIndex = 0;
    return m_setupIndex;
}

void CLocalDevice::setConnected(int v)
{
    DataLock lock(m_lock);
    m_connected = lowByte(v);
}
int CLocalDevice::isConnected()
{
    DataLock lock(m_lock);
    return m_connected;
}
// The second argument is not used.
void CLocalDevice::setUiLockType(int type, const uint8_t*)
{
    DataLock lock(m_lock);
    m_uiLockType = lowByte(type);
}
int CLocalDevice::getUiLockType()
{
    DataLock lock(m_lock);
    return m_uiLockType;
}
void CLocalDevice::setDeviceId(int v)
{
    DataLock lock(m_lock);
    m_deviceId = lowByte(v);
}
int CLocalDevice::getDeviceId()
{
    DataLock lock(m_lock);
    return m_deviceId;
}
void CLocalDevice::setOutputSelected(int v)
{
    DataLock lock(m_lock);
    m_outputSelected = lowByte(v);
}
int CLocalDevice::getOutputSelected()
{
    DataLock lock(m_lock);
    return m_outputSelected;
}
void CLocalDevice::setSelectedChannel(int ch)
{
    {
        DataLock lock(m_lock);
        m_selectedChannel = lowByte(ch);
        m_selectedBand = 0;
    }
    notify(NOTIFY_CHANNEL_SELECTED, ch, 0);
}
int CLocalDevice::getSelectedChannel()
{
    DataLock lock(m_lock);
    return m_selectedChannel;
}
void CLocalDevice::setSelectedBand(int band)
{
    {
        DataLock lock(m_lock);
        m_selectedBand = lowByte(band);
    }
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}
int CLocalDevice::getSelectedBand()
{
    DataLock lock(m_lock);
    return m_selectedBand;
}
void CLocalDevice::setSelectedGeqBand(int v)
{
    DataLock lock(m_lock);
    m_selectedGeqBand = lowByte(v);
}
int CLocalDevice::getSelectedGeqBand()
{
    DataLock lock(m_lock);
    return m_selectedGeqBand;
}
void CLocalDevice::setSingDanceMode(int v)
{
    DataLock lock(m_lock);
    m_systemBlock[SystemBlock::singDance] = lowByte(v);
}
uint8_t CLocalDevice::getSingDanceMode()
{
    DataLock lock(m_lock);
    return m_systemBlock[SystemBlock::singDance];
}
void CLocalDevice::setAutoManualMode(int v)
{
    DataLock lock(m_lock);
    m_systemBlock[SystemBlock::autoManual] = lowByte(v);
}
uint8_t CLocalDevice::getAutoManualMode()
{
    DataLock lock(m_lock);
    return m_systemBlock[SystemBlock::autoManual];
}
void CLocalDevice::setChannelLink(int v)
{
    DataLock lock(m_lock);
    m_channelLink = lowByte(v);
}
int CLocalDevice::isChannelLinked()
{
    DataLock lock(m_lock);
    return m_channelLink;
}
void CLocalDevice::setDelayUnit(int v)
{
    DataLock lock(m_lock);
    m_delayUnit = lowByte(v);
}
int CLocalDevice::getDelayUnit()
{
    DataLock lock(m_lock);
    return m_delayUnit;
}
// Only the first argument matters: any positive value becomes 1, anything else 0.
void CLocalDevice::setViewFlagA(int value, int, int)
{
    DataLock lock(m_lock);
    m_viewFlagA = value > 0 ? 1 : 0;
}
int CLocalDevice::getViewFlagA()
{
    DataLock lock(m_lock);
    return m_viewFlagA;
}
void CLocalDevice::setViewFlagB(int v)
{
    DataLock lock(m_lock);
    m_viewFlagB = lowByte(v);
}
int CLocalDevice::getViewFlagB()
{
    DataLock lock(m_lock);
    return m_viewFlagB;
}
uint8_t CLocalDevice::getRequestState()
{
    DataLock lock(m_lock);
    return m_requestState;
}
void CLocalDevice::setRequestState(int v)
{
    DataLock lock(m_lock);
    m_requestState = lowByte(v);
}
uint8_t CLocalDevice::getReplyFlag()
{
    DataLock lock(m_lock);
    return m_replyFlag;
}
void CLocalDevice::setReplyFlag(int v)
{
    DataLock lock(m_lock);
    m_replyFlag = lowByte(v);
}
void CLocalDevice::setAuxMode(int v)
{
    DataLock lock(m_lock);
    m_auxMode = lowByte(v);
}
void CLocalDevice::setFileFlag(int v)
{
    DataLock lock(m_lock);
    m_fileFlag = lowByte(v);
}
uint8_t CLocalDevice::getFileFlag()
{
    DataLock lock(m_lock);
    return m_fileFlag;
}
int CLocalDevice::getBusyLevel()
{
    DataLock lock(m_lock);
    return m_busyLevel;
}
void CLocalDevice::setBusyLevel(int v)
{
    DataLock lock(m_lock);
    m_busyLevel = v;
}
int CLocalDevice::getCounter()
{
    DataLock lock(m_lock);
    return m_counter;
}
void CLocalDevice::setCounter(int v)
{
    DataLock lock(m_lock);
    m_counter = v;
}
void CLocalDevice::incrementCounter()
{
    DataLock lock(m_lock);
    // The step goes through unsigned arithmetic, so a counter at the top of the int range wraps
    // instead of overflowing a signed int.
    m_counter = static_cast<int32_t>(static_cast<uint32_t>(m_counter) + 1u);
}
void CLocalDevice::decrementCounter()
{
    DataLock lock(m_lock);
    // A positive counter never goes below 0, since both 1 and 0 give 0; a negative counter keeps
    // decreasing.
    if (m_counter == 0 || m_counter == 1)
        m_counter = 0;
    else
        m_counter = static_cast<int32_t>(static_cast<uint32_t>(m_counter) - 1u);
}

void CLocalDevice::setMaxVolume(int i, int v)
{
    DataLock lock(m_lock);
    m_maxVolumes[i] = lowByte(v);
}
uint8_t CLocalDevice::maxVolume(int i)
{
    DataLock lock(m_lock);
    return m_maxVolumes[i];
}

void CLocalDevice::resetState()
{
    DataLock lock(m_lock);
    // Returns the connection and selection state to its start values; link mode, levels and the
    // system block are not touched.
    m_connected = 0;
    m_uiLockType = 0;
    m_deviceId = 1;
    m_outputSelected = 1;
    m_selectedChannel = 0;
    m_selectedBand = 0;
    m_channelLink = 0;
    m_inputLink = 0;
}

// Information block: the connect and effect replies arrive as (index, value) pairs.
void CLocalDevice::setDeviceInfoByte(int index, int value)
{
    // Index and value are truncated to a byte first: an index of -1 becomes 255 and is ignored,
    // and 256 becomes 0.
    const int i = lowByte(index);
    const uint8_t v = lowByte(value);
    DataLock lock(m_lock);
    // Index ranges map as follows: 0 to 10 go to the same byte; 11 to 22 move up one (11 goes to
    // 12); 23 goes to byte 63; 24 to 47 build 16-bit words; 48 to 62 go to the same byte; 63 goes
    // to extraInputs; anything above 63 is ignored.
    if (i <= 10) {
        m_deviceInfo[i] = v;
    } else if (i <= 22) {
        m_deviceInfo[i + 1] = v;
    } else if (i == 23) {
        m_deviceInfo[63] = v;
    } else if (i <= 47) {
        if (i % 2 == 0) {
            // An even index starts a word with its value as the low byte and clears the high byte,
            // so it has to arrive before its odd partner. Example: (24, 0x34) then (25, 0x12)
            // leaves 0x1234 in the word at 24; repeating (25, 0x12) adds 0x1200 again.
            m_deviceInfo.setU16(i, v);
        } else {
            // An odd index adds its value as the high byte of the word before it.
            m_deviceInfo.setU16(i - 1, (m_deviceInfo.u16(i - 1) + v * 256u) & 0xFFFF);
        }
    } else if (i <= 62) {
        m_deviceInfo[i] = v;
    } else if (i == 63) {
        m_deviceInfo[DeviceInfoBlock::extraInputs] = v;
    }
}

DeviceInfoBlock CLocalDevice::getDeviceInfo()
{
    DataLock lock(m_lock);
    return m_deviceInfo;
}

void CLocalDevice::setEffectInfoByte(int index, int value)
{
    DataLock lock(m_lock);
    // Indices outside the effect block are ignored.
    if (index >= 0 && index < EFFECT_INFO_SIZE)
        m_effectInfo[index] = lowByte(value);
}

EffectInfo CLocalDevice::getEffectInfo()
{
    DataLock lock(m_lock);
    return m_effectInfo;
}

// System block.

bool CLocalDevice::writeSystemBlock(const uint8_t* data36)
{
    // A null pointer changes nothing. Otherwise the first SYSTEM_BLOCK_STORED bytes are replaced,
    // and false means only that nothing was queued.
    if (!data36)
        return false;
    DataLock lock(m_lock);
    m_systemBlock.copyFrom(0, data36, SYSTEM_BLOCK_STORED);
    return false; // stored, nothing queued
}

void CLocalDevice::setSystemValue(int index, int value)
{
    struct Group {
        int index;
        int byte;
        int first;
        int second;
    };
    // Each index 23 to 29 names the limit byte it sets and one or two channels whose gains must be
    // re-clamped to the new limit. Any other index is ignored.
    static constexpr Group kGroups[] = {
        {23, SystemBlock::eqLimitMain, CH_MAIN_L, CH_MAIN_R},
        {24, SystemBlock::eqLimitSurround, CH_SURROUND_L, CH_SURROUND_R},
        {25, SystemBlock::eqLimitCenter, CH_CENTER, -1},
        {26, SystemBlock::eqLimitSub, CH_SUB, -1},
        {27, SystemBlock::eqLimitEffect, CH_EFFECT, -1},
        {28, SystemBlock::eqLimitMic, CH_MIC_A, CH_MIC_B},
        {29, SystemBlock::eqLimitMusic, CH_MUSIC_L, CH_MUSIC_R},
    };
    const int i = lowByte(index);
    for (const Group& g : kGroups) {
        if (g.index != i)
            continue;
        // The lock is taken only for a matching index and is held across applySystemValue and the
        // re-clamping.
        DataLock lock(m_lock);
        m_systemBlock[g.byte] = lowByte(value);
        // This runs after the byte is stored and before the gains are re-clamped.
        applySystemValue(i, value);
        clampEqGainsLocked(g.first);
        if (g.second >= 0)
            clampEqGainsLocked(g.second);
        return;
    }
}

uint8_t CLocalDevice::getSystemBlockByte(int i)
{
    const int b = lowByte(i);
    DataLock lock(m_lock);
    // Indices past the stored part read the last stored byte.
    return m_systemBlock[b < SYSTEM_BLOCK_STORED ? b : SYSTEM_BLOCK_STORED - 1];
}

SystemBlock CLocalDevice::getSystemBlock()
{
    DataLock lock(m_lock);
    return m_systemBlock;
}

void CLocalDevice::setBlockDbByte(int index, int value)
{
    // Indices past the end are redirected to the last byte of the block.
    const int b = std::min<int>(lowByte(index), BLOCK_DB_SIZE - 1);
    DataLock lock(m_lock);
    m_blockDb[b] = lowByte(value);
}

uint8_t CLocalDevice::getBlockDbByte(int i)
{
    const int b = std::min<int>(lowByte(i), BLOCK_DB_SIZE - 1);
    DataLock lock(m_lock);
    return m_blockDb[b];
}

// Device tables.

bool CLocalDevice::writeRemoteKeyMap(const uint8_t* data70)
{
    DataLock lock(m_lock);
    // A fixed number of bytes is copied; false means nothing was queued. The same holds for the
    // other two table writers.
    m_remoteKeyMap.copyFrom(0, data70, REMOTE_KEY_MAP_SIZE);
    return false;
}
bool CLocalDevice::writeIrAdvanced(const uint8_t* data20)
{
    DataLock lock(m_lock);
    m_irAdvanced.copyFrom(0, data20, IR_ADVANCED_SIZE);
    return false;
}
bool CLocalDevice::writeRs232Table(const uint8_t* data70)
{
    DataLock lock(m_lock);
    m_rs232Table.copyFrom(0, data70, RS232_TABLE_SIZE);
    return false;
}
RemoteKeyMap CLocalDevice::getRemoteKeyMap()
{
    DataLock lock(m_lock);
    return m_remoteKeyMap;
}
IrAdvancedParams CLocalDevice::getIrAdvanced()
{
    DataLock lock(m_lock);
    return m_irAdvanced;
}
Rs232CodeTable CLocalDevice::getRs232Table()
{
    DataLock lock(m_lock);
    return m_rs232Table;
}

// Name entries.

void CLocalDevice::setNameEntry(int index, const uint8_t* in17)
{
    if (index < 0 || index >= NAME_ENTRY_COUNT || !in17)
        return;
    DataLock lock(m_lock);
    // Only NAME_ENTRY_USED bytes are copied from the 17-byte input.
    std::memcpy(m_nameEntries[index], in17, NAME_ENTRY_USED);
}

void CLocalDevice::getNameEntry(int index, QByteArray* out)
{
    if (index < 0 || index >= NAME_ENTRY_COUNT || !out)
        return;
    DataLock lock(m_lock);
    // The entry is appended, so anything already in out stays in front of it.
    out->append(reinterpret_cast<const char*>(m_nameEntries[index]), NAME_ENTRY_USED);
}

// Programs read from the device, chunk by chunk. Numbers outside the table are
// ignored: a garbled reply must not write outside it.

void CLocalDevice::setProgramByte(int prog, int chunk, int index, int value)
{
    // Truncation to a byte turns a negative number into a large one, which the range check below
    // then rejects.
    const int p = lowByte(prog);
    const int c = lowByte(chunk);
    const int i = lowByte(index);
    if (p >= DEVICE_PROGRAM_COUNT || c >= PROGRAM_CHUNK_COUNT || i >= PROGRAM_CHUNK_SIZE)
        return;
    // Images lie back to back in the table. Example: program 2, chunk 1, index 5 lands at 2 *
    // PROGRAM_IMAGE_SIZE + PROGRAM_CHUNK_SIZE + 5.
    const int inImage = c * PROGRAM_CHUNK_SIZE + i;
    DataLock lock(m_lock);
    m_deviceProgramTable[static_cast<std::size_t>(p * PROGRAM_IMAGE_SIZE + inImage)] = lowByte(value);
    // The byte also lands at the same offset of m_receivedProgram, whatever the program number, so
    // that image holds the latest byte received at each offset.
    m_receivedProgram[static_cast<std::size_t>(inImage)] = lowByte(value);
}

void CLocalDevice::getProgramChunk(int prog, int chunk, uint8_t* out64)
{
    if (!out64)
        return;
    const int p = lowByte(prog);
    const int c = lowByte(chunk);
    if (p >= DEVICE_PROGRAM_COUNT || c >= PROGRAM_CHUNK_COUNT) {
        // Never received: reads as the blanks the table starts with.
        std::memset(out64, BLANK, PROGRAM_CHUNK_SIZE);
        return;
    }
    DataLock lock(m_lock);
    std::memcpy(out64, m_deviceProgramTable.data() + p * PROGRAM_IMAGE_SIZE + c * PROGRAM_CHUNK_SIZE,
                PROGRAM_CHUNK_SIZE);
}

ProgramImage CLocalDevice::getReceivedProgram()
{
    DataLock lock(m_lock);
    return m_receivedProgram;
}

// Whole-model reset.

void CLocalDevice::resetAll()
{
    // Each channel gets its defaults and then an EQ reset. The EQ reset notifies, so resetAll must
    // be called without the data lock held.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        setChannelDefaults(ch);
        resetChannelEq(ch);
    }
    // Levels 0 to 3 are cleared one by one; the fill at the end zeroes the whole level table
    // anyway.
    for (int i = 0; i < 4; ++i)
        clearLevel(i);
    resetState();
    uint8_t blanks[PROGRAM_NAME_SIZE];
    std::memset(blanks, BLANK, sizeof blanks);
    // storeProgram packs the freshly reset model into every entry under a blank name and marks
    // each one used.
    for (int prog = 0; prog < PROGRAM_BANK_ENTRIES; ++prog) {
        storeProgram(prog, blanks);
        // Every entry but 0 is then marked unused again, so only entry 0 reads back a name.
        if (prog >= 1)
            setProgramUsed(prog, false);
    }
    // Taken last, after the calls above that notify have finished.
    DataLock lock(m_lock);
    std::fill(std::begin(m_levels), std::end(m_levels), 0);
}

// ---------------------------------------------------------------------------------------
// Program image loaders

void CLocalDevice::loadOutputChannelsFromProgram()
{
    // The six output channels are loaded into both banks; inputs are handled by
    // loadInputChannelsFromProgram.
    static constexpr int kOutputs[] = {CH_SUB, CH_CENTER, CH_MAIN_L, CH_MAIN_R, CH_SURROUND_L, CH_SURROUND_R};
    {
        const ProgramImage& img = g_currentProgram;
        DataLock lock(m_lock);
        for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
            m_channels[ch].eqBypass = img[static_cast<std::size_t>(imageEqBypassOffset(ch, false))] & 1;
        for (int ch : kOutputs)
            m_danceChannels[ch].eqBypass = img[static_cast<std::size_t>(imageEqBypassOffset(ch, true))] & 1;
        for (int ch : kOutputs) {
            for (bool dance : {false, true}) {
                ChannelRecord& r = dance ? m_danceChannels[ch] : m_channels[ch];
                loadImageFilters(r, img, imageHighPassOffset(ch, dance), imageLowPassOffset(ch, dance));
            }
        }
        for (int ch : kOutputs) {
            for (bool dance : {false, true}) {
                ChannelRecord& r = dance ? m_danceChannels[ch] : m_channels[ch];
                const int offset = imageEqOffset(ch, dance);
                for (int b = 0; b < g_bandsPerChannel[ch]; ++b)
                    loadImageBand(r, b, img.band(offset, b));
            }
        }
    }
    // The three notifications go out after the inner scope has released the lock.
    notify(NOTIFY_LOWPASS_FREQ_CHANGED, 0, 0);
    notify(NOTIFY_LOWPASS_SLOPE_CHANGED, 0, 0);
    notify(NOTIFY_BAND_SELECTED, 0, 0);
}

void CLocalDevice::loadInputChannelsFromProgram()
{
    // Loads the input channels into the sing bank only. The lock is held until the end, and no
    // notification is sent.
    static constexpr int kInputs[] = {CH_MIC_A, CH_MIC_B, CH_MUSIC_L, CH_MUSIC_R, CH_EFFECT, CH_EFFECT2};
    const ProgramImage& img = g_currentProgram;
    DataLock lock(m_lock);
    // Of the input channels, only CH_MIC_A has its EQ bypass read from the image.
    m_channels[CH_MIC_A].eqBypass = img[static_cast<std::size_t>(imageEqBypassOffset(CH_MIC_A, false))] & 1;
    for (int ch : kInputs) {
        ChannelRecord& r = m_channels[ch];
        loadImageFilters(r, img, imageHighPassOffset(ch, false), imageLowPassOffset(ch, false));
        const int offset = imageEqOffset(ch, false);
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b)
            loadImageBand(r, b, img.band(offset, b));
    }
}

// ---------------------------------------------------------------------------------------
// Offline program bank

uint8_t* CLocalDevice::entry(int prog)
{
    // Null for a program number outside the bank; every bank method relies on this as its range
    // check.
    return (prog >= 0 && prog < PROGRAM_BANK_ENTRIES) ? m_programBank[static_cast<std::size_t>(prog)].data()
                                                      : nullptr;
}

void CLocalDevice::setProgramBlock(int prog, int block, const uint8_t* in16)
{
    // The block number is checked before locking; the program number is checked through entry.
    if (!in16 || block < 0 || block >= PROGRAM_BLOCKS)
        return;
    DataLock lock(m_lock);
    if (uint8_t* e = entry(prog))
        std::memcpy(e + block * PROGRAM_BLOCK_SIZE, in16, PROGRAM_BLOCK_SIZE);
}

void CLocalDevice::getProgramBlock(int prog, int block, uint8_t* out16)
{
    if (!out16)
        return;
    DataLock lock(m_lock);
    uint8_t* e = entry(prog);
    // Out-of-range reads return zeros, unlike getProgramName, which returns blanks.
    if (!e || block < 0 || block >= PROGRAM_BLOCKS) {
        std::memset(out16, 0, PROGRAM_BLOCK_SIZE);
        return;
    }
    std::memcpy(out16, e + block * PROGRAM_BLOCK_SIZE, PROGRAM_BLOCK_SIZE);
}

void CLocalDevice::setProgramName(int prog, const uint8_t* name16)
{
    // A null name leaves the stored name as it was.
    setProgramBlock(prog, PROGRAM_BLOCK_NAME, name16);
}

void CLocalDevice::getProgramName(int prog, uint8_t* out16)
{
    if (!out16)
        return;
    DataLock lock(m_lock);
    // An unused entry reads as a blank name. getProgramBlock locks again, which the recursive
    // mutex allows.
    if (isProgramUsed(prog))
        getProgramBlock(prog, PROGRAM_BLOCK_NAME, out16);
    else
        std::memset(out16, BLANK, PROGRAM_NAME_SIZE);
}

bool CLocalDevice::isProgramUsed(int prog)
{
    DataLock lock(m_lock);
    const uint8_t* e = entry(prog);
    // An entry counts as used only when its settings byte holds exactly PROGRAM_USED_FLAG.
    return e && e[PROGRAM_BLOCK_SETTINGS * PROGRAM_BLOCK_SIZE + PROGRAM_SETTINGS_USED] == PROGRAM_USED_FLAG;
}

void CLocalDevice::setProgramUsed(int prog, bool used)
{
    DataLock lock(m_lock);
    if (uint8_t* e = entry(prog))
        e[PROGRAM_BLOCK_SETTINGS * PROGRAM_BLOCK_SIZE + PROGRAM_SETTINGS_USED] = used ? PROGRAM_USED_FLAG : 0;
}

void CLocalDevice::clearProgram(int prog)
{
    // Only the used flag is cleared; the entry's data stays and comes back if the flag is set
    // again.
    setProgramUsed(prog, false);
}

void CLocalDevice::storeNameIntoProgram(int prog)
{
    DataLock lock(m_lock);
    setProgramBlock(prog, PROGRAM_BLOCK_NAME, m_currentName);
}

void CLocalDevice::loadNameFromProgram(int prog)
{
    DataLock lock(m_lock);
    if (entry(prog))
        getProgramBlock(prog, PROGRAM_BLOCK_NAME, m_currentName);
}

void CLocalDevice::storeProgramSettings(int prog)
{
    DataLock lock(m_lock);
    // Replaces the whole settings block with zeros plus the input link. This also clears the used
    // flag and the link bytes, which storeProgram writes back afterwards.
    uint8_t block[PROGRAM_BLOCK_SIZE] = {};
    block[PROGRAM_SETTINGS_INPUT_LINK] = m_inputLink;
    setProgramBlock(prog, PROGRAM_BLOCK_SETTINGS, block);
}

void CLocalDevice::loadProgramSettings(int prog)
{
    DataLock lock(m_lock);
    if (const uint8_t* e = entry(prog))
        m_inputLink = e[PROGRAM_BLOCK_SETTINGS * PROGRAM_BLOCK_SIZE + PROGRAM_SETTINGS_INPUT_LINK];
}

void CLocalDevice::packChannelIntoProgram(int prog, int ch)
{
    // Channels from PROGRAM_BANK_CHANNELS upward have no place in an entry.
    if (ch < 0 || ch >= PROGRAM_BANK_CHANNELS)
        return;
    DataLock lock(m_lock);
    if (!entry(prog))
        return;
    const ChannelRecord& r = m_channels[ch];
    // Channel ch owns blocks 4 * ch to 4 * ch + 3: the first two hold six bytes per band
    // (frequency high and low, gain high and low, Q, type).
    uint8_t bands[2 * PROGRAM_BLOCK_SIZE] = {};
    for (int b = 0; b < PROGRAM_BANK_BANDS; ++b) {
        uint8_t* p = bands + 6 * b;
        p[0] = highPart(r.bandFreq[b]);
        p[1] = lowPart(r.bandFreq[b]);
        p[2] = highPart(r.bandGain[b]);
        p[3] = lowPart(r.bandGain[b]);
        p[4] = r.bandQ[b];
        p[5] = r.bandType[b];
    }
    // Only the sing bank record is stored; the dance bank is not part of an entry.
    setProgramBlock(prog, 4 * ch, bands);
    setProgramBlock(prog, 4 * ch + 1, bands + PROGRAM_BLOCK_SIZE);

    // The last two blocks hold these 17 settings, with the rest zero. A delay of 1000 is stored as
    // 7 and 104. Fields not listed, such as volume, eqMode, eqBypass, compKnee and the graphic
    // gains, are not saved.
    const uint8_t settings[2 * PROGRAM_BLOCK_SIZE] = {
        r.extraA,
        r.extraC,
        highPart(r.delay),
        lowPart(r.delay),
        highPart(r.highPassFreq),
        lowPart(r.highPassFreq),
        r.highPassSlope,
        highPart(r.lowPassFreq),
        lowPart(r.lowPassFreq),
        r.lowPassSlope,
        r.compRatio,
        r.compExtra1,
        r.compThreshold,
        r.compExtra2,
        r.extraD,
        r.extraE,
        r.extraB,
    };
    setProgramBlock(prog, 4 * ch + 2, settings);
    setProgramBlock(prog, 4 * ch + 3, settings + PROGRAM_BLOCK_SIZE);
}

void CLocalDevice::unpackChannelFromProgram(int prog, int ch)
{
    if (ch < 0 || ch >= PROGRAM_BANK_CHANNELS)
        return;
    DataLock lock(m_lock);
    const uint8_t* e = entry(prog);
    if (!e)
        return;
    ChannelRecord& r = m_channels[ch];
    const uint8_t* bands = e + 4 * ch * PROGRAM_BLOCK_SIZE;
    // An entry may come from a file: keep every value inside the model's tables.
    for (int b = 0; b < PROGRAM_BANK_BANDS; ++b) {
        const uint8_t* p = bands + 6 * b;
        r.bandFreq[b] = clampMax(joinParts(p[0], p[1]), FREQ_INDEX_MAX);
        r.bandGain[b] = clampMax(joinParts(p[2], p[3]), GAIN_CODE_MAX);
        r.bandQ[b] = static_cast<uint8_t>(clampMax(p[4], BAND_Q_MAX));
        const uint8_t type = p[5] & 0x0F;
        r.bandType[b] = type <= EQ_TYPE_MAX ? type : EQ_TYPE_PEAK;
        // The low nibble of byte 5 is the type and the high nibble is taken as the bypass flag.
        r.bandBypass[b] = p[5] >> 4;
    }
    const uint8_t* s = bands + 2 * PROGRAM_BLOCK_SIZE;
    r.extraA = s[0];
    r.extraC = s[1];
    // The delay is rebuilt without any clamp.
    r.delay = joinParts(s[2], s[3]);
    r.highPassFreq = clampMax(joinParts(s[4], s[5]), FREQ_INDEX_MAX);
    // The slopes are bounded by XOVER_SLOPE_MAX, not translated as in the program image loaders.
    r.highPassSlope = static_cast<uint8_t>(clampMax(s[6], XOVER_SLOPE_MAX));
    r.lowPassFreq = clampMax(joinParts(s[7], s[8]), FREQ_INDEX_MAX);
    r.lowPassSlope = static_cast<uint8_t>(clampMax(s[9], XOVER_SLOPE_MAX));
    r.compRatio = s[10];
    r.compExtra1 = s[11];
    r.compThreshold = s[12];
    r.compExtra2 = s[13];
    r.extraD = s[14];
    r.extraE = s[15];
    r.extraB = s[16];
}

void CLocalDevice::storeProgram(int prog, const uint8_t* name16)
{
    DataLock lock(m_lock);
    if (!entry(prog))
        return;
    // The channels are packed first, then the settings block is rewritten from scratch, so the
    // link bytes and used flag have to come after it.
    for (int ch = 0; ch < PROGRAM_BANK_CHANNELS; ++ch)
        packChannelIntoProgram(prog, ch);
    // This zeroes the settings block apart from the input link.
    storeProgramSettings(prog);
    setProgramName(prog, name16);
    uint8_t block[PROGRAM_BLOCK_SIZE];
    // The settings block is read back so the link bytes are added to it and the input link is
    // kept.
    getProgramBlock(prog, PROGRAM_BLOCK_SETTINGS, block);
    block[PROGRAM_SETTINGS_LINK] = m_channelLink;
    block[PROGRAM_SETTINGS_LINK_MODE] = m_linkMode;
    setProgramBlock(prog, PROGRAM_BLOCK_SETTINGS, block);
    // Set last, because storeProgramSettings would otherwise have cleared it.
    setProgramUsed(prog, true);
}

void CLocalDevice::recallProgram(int prog)
{
    DataLock lock(m_lock);
    if (!entry(prog))
        return;
    // Nothing is notified; observers see the recalled values only when they read again.
    for (int ch = 0; ch < PROGRAM_BANK_CHANNELS; ++ch)
        unpackChannelFromProgram(prog, ch);
    loadProgramSettings(prog);
    loadNameFromProgram(prog);
    uint8_t block[PROGRAM_BLOCK_SIZE];
    getProgramBlock(prog, PROGRAM_BLOCK_SETTINGS, block);
    // Link state is taken raw from the entry. A link mode above 1 makes linkPartnerLocked report
    // no partner.
    m_channelLink = block[PROGRAM_SETTINGS_LINK];
    m_linkMode = block[PROGRAM_SETTINGS_LINK_MODE];
}

// Program files: a sequence of 16-byte blocks, one entry = its 26 blocks in order.

bool CLocalDevice::openProgramFile(const QString&, int)
{
    // Opens nothing and always succeeds; the file itself comes from useProgramFile.
    return true; // opens nothing; see useProgramFile
}

bool CLocalDevice::useProgramFile(const QString& path, bool write)
{
    // The file is opened before the data lock is taken; a write open truncates the file.
    auto file = std::make_unique<QFile>(path);
    // Written blocks go straight to the file: a buffered write would report a block
    // as written that the disk later refuses.
    const bool ok = file->open(write ? (QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
                                     : QIODevice::ReadOnly);
    DataLock lock(m_lock);
    // Any previous file is closed even when the new open fails, so a failure leaves no program
    // file.
    m_programFile.reset();
    if (ok)
        m_programFile = std::move(file);
    return ok;
}

bool CLocalDevice::hasProgramFile()
{
    DataLock lock(m_lock);
    return m_programFile != nullptr;
}

void CLocalDevice::closeProgramFile()
{
    DataLock lock(m_lock);
    m_programFile.reset();
}

bool CLocalDevice::readProgramBlockFromFile(int prog, int block)
{
    DataLock lock(m_lock);
    if (!m_programFile || !entry(prog) || block < 0 || block >= PROGRAM_BLOCKS)
        return false;
    const qint64 pos = m_programFile->pos();
    uint8_t buf[PROGRAM_BLOCK_SIZE];
    // After a short read the position goes back to the block start; the entry is left untouched.
    if (m_programFile->read(reinterpret_cast<char*>(buf), PROGRAM_BLOCK_SIZE) != PROGRAM_BLOCK_SIZE) {
        m_programFile->seek(pos);
        return false;
    }
    setProgramBlock(prog, block, buf);
    return true;
}

bool CLocalDevice::writeProgramBlockToFile(int prog, int block)
{
    DataLock lock(m_lock);
    if (!m_programFile || !entry(prog) || block < 0 || block >= PROGRAM_BLOCKS)
        return false;
    uint8_t buf[PROGRAM_BLOCK_SIZE];
    getProgramBlock(prog, block, buf);
    const qint64 pos = m_programFile->pos();
    // After a failed write the position returns to the block start, so a retry writes at the same
    // place.
    if (m_programFile->write(reinterpret_cast<const char*>(buf), PROGRAM_BLOCK_SIZE) != PROGRAM_BLOCK_SIZE) {
        m_programFile->seek(pos);
        return false;
    }
    return true;
}

bool CLocalDevice::readProgramFromFile(int prog)
{
    DataLock lock(m_lock);
    if (!m_programFile || !entry(prog))
        return false;
    // A short file leaves the entry as it was and the file where the program began.
    const Entry saved = m_programBank[static_cast<std::size_t>(prog)];
    const qint64 start = m_programFile->pos();
    for (int block = 0; block < PROGRAM_BLOCKS; ++block) {
        if (!readProgramBlockFromFile(prog, block)) {
            m_programBank[static_cast<std::size_t>(prog)] = saved;
            m_programFile->seek(start);
            return false;
        }
    }
    return true;
}

bool CLocalDevice::writeProgramToFile(int prog)
{
    DataLock lock(m_lock);
    if (!m_programFile || !entry(prog))
        return false;
    // Stops at the first block that fails; blocks already written stay in the file and nothing is
    // restored.
    for (int block = 0; block < PROGRAM_BLOCKS; ++block) {
        if (!writeProgramBlockToFile(prog, block))
            return false;
    }
    return true;
}

bool CLocalDevice::readAllProgramsFromFile()
{
    DataLock lock(m_lock);
    if (!m_programFile)
        return false;
    // The whole bank is copied first, so any short read restores every entry and the file
    // position.
    const std::vector<Entry> saved = m_programBank;
    const qint64 start = m_programFile->pos();
    // Both ends of the range are included, and each entry takes its PROGRAM_BLOCKS blocks in
    // order.
    for (int prog = PROGRAM_FILE_FIRST_ENTRY; prog <= PROGRAM_FILE_LAST_ENTRY; ++prog) {
        for (int block = 0; block < PROGRAM_BLOCKS; ++block) {
            if (!readProgramBlockFromFile(prog, block)) {
                m_programBank = saved;
                m_programFile->seek(start);
                return false;
            }
        }
    }
    return true;
}

bool CLocalDevice::writeAllProgramsToFile()
{
    DataLock lock(m_lock);
    if (!m_programFile)
        return false;
    // Stops at the first block that fails; what was already written stays in the file.
    for (int prog = PROGRAM_FILE_FIRST_ENTRY; prog <= PROGRAM_FILE_LAST_ENTRY; ++prog) {
        for (int block = 0; block < PROGRAM_BLOCKS; ++block) {
            if (!writeProgramBlockToFile(prog, block))
                return false;
        }
    }
    return true;
}

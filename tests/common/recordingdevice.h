/*
 * Stands in for the real device in the page tests by deriving from the offline model and
 * overriding its senders, so every call a page makes is appended to `sent` as a SentOp in call
 * order. Some store-and-send setters first update the model through the base class and then log,
 * while the program bank operations log first and then let the model do the work. Tests compare
 * the recorded lists, and QTest prints any mismatch through toString. ModelScope installs a fresh
 * program image and a RecordingDevice into g_top for one test, and the helpers below decode packed
 * band words, collect refresh arguments from a RecordingObserver and tick the model.
 */
#pragma once
// The recording test device of the page tests: an offline model that records the device
// operations the pages send through (the senders and the store-and-send setters).

#include "idevice.h"
#include "localdevice.h"
#include "recordingobserver.h"
#include "top.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

// One logged operation: a name, up to four integers and an optional byte payload. Integers left
// out of a brace initializer stay 0 and data stays empty, and equality compares every field, so an
// expected op must fill exactly the same fields as the recorded one.
struct SentOp {
    QString op;
    int a = 0, b = 0, c = 0, d = 0;
    QByteArray data{}; // the payload of a raw command or a block
    bool operator==(const SentOp& o) const
    {
        return op == o.op && a == o.a && b == o.b && c == o.c && d == o.d && data == o.data;
    }
};

// QTest's comparison macros print SentOp values through this overload and free the qstrdup'd
// buffer. For example, SentOp{"hpFreq", 1, 200} prints as "hpFreq(1,200,0,0)", and a payload of 01
// AB adds " [01 ab]".
inline char* toString(const SentOp& s)
{
    return qstrdup(QStringLiteral("%1(%2,%3,%4,%5)%6")
                       .arg(s.op)
                       .arg(s.a)
                       .arg(s.b)
                       .arg(s.c)
                       .arg(s.d)
                       .arg(s.data.isEmpty() ? QString()
                                             : QStringLiteral(" [") + QString::fromLatin1(s.data.toHex(' ')) +
                                                   QStringLiteral("]"))
                       .toUtf8());
}

// The model's senders queue nothing; this one also logs every send and every
// store-and-send call, as the device proxy would turn them into requests.
class RecordingDevice : public CLocalDevice
{
public:
    // In call order. showPage clears it once the page is shown, so a test sees only what its own
    // edits sent.
    QList<SentOp> sent;
    uint8_t language = MODEL_LANGUAGE; // 0 selects the English texts

    // Returns the field, so a test switches the page texts by assigning `language` before the page
    // is built.
    uint8_t getLanguage() override { return language; }

    // Keeps the matching ops in the order they were sent.
    QList<SentOp> sentOf(const QString& op) const
    {
        QList<SentOp> r;
        for (const SentOp& s : sent)
            if (s.op == op)
                r << s;
        return r;
    }

    // The packed words travel in c and d, which packedFreq, packedGain, packedQ and packedType
    // take apart again.
    bool sendPeqBand(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) override
    {
        sent << SentOp{QStringLiteral("peq"), ch, band, int(freqGain), int(qType)};
        return true;
    }
    bool setBandGain(int ch, int band, int gain, bool geq) override
    {
        // The model is updated before logging, so it already holds the new gain when the op is
        // recorded. The override returns true whatever the base call does.
        CLocalDevice::setBandGain(ch, band, gain, geq);
        sent << SentOp{QStringLiteral("bandGain"), ch, band, gain, geq ? 1 : 0};
        return true;
    }
    bool setGeqGain(int ch, int band, int gain) override
    {
        CLocalDevice::setGeqGain(ch, band, gain);
        sent << SentOp{QStringLiteral("geqGain"), ch, band, gain, 0};
        return true;
    }
    bool sendHighPassFreq(int ch, int freq) override
    {
        // Pure senders leave the model untouched and only log the operation, with b as the value
        // and c and d as 0.
        sent << SentOp{QStringLiteral("hpFreq"), ch, freq};
        return true;
    }
    bool sendLowPassFreq(int ch, int freq) override
    {
        sent << SentOp{QStringLiteral("lpFreq"), ch, freq};
        return true;
    }
    bool sendHighPassSlope(int ch, int slope) override
    {
        sent << SentOp{QStringLiteral("hpSlope"), ch, slope};
        return true;
    }
    bool sendLowPassSlope(int ch, int slope) override
    {
        sent << SentOp{QStringLiteral("lpSlope"), ch, slope};
        return true;
    }
    bool setEqSwitch(int which, int ch, int value) override
    {
        // Logged as (which, ch, value), in the order of the arguments.
        CLocalDevice::setEqSwitch(which, ch, value);
        sent << SentOp{QStringLiteral("eqSwitch"), which, ch, value};
        return true;
    }
    bool sendMicParam(int index, int value) override
    {
        sent << SentOp{QStringLiteral("mic"), index, value};
        return true;
    }
    bool sendMusicParam(int index, int value) override
    {
        sent << SentOp{QStringLiteral("music"), index, value};
        return true;
    }
    // Group writes of the other parameter pages: (index, value).
    bool sendEffectParam(int index, int value) override
    {
        return log(QStringLiteral("effect"), index, value);
    }
    bool sendEffectParamWord(int index, int value16) override
    {
        return log(QStringLiteral("effectWord"), index, value16);
    }
    bool sendEffectParamExt(int index, int value16, int extra) override
    {
        return log(QStringLiteral("effectExt"), index, value16, extra);
    }
    bool sendEchoType(int type) override { return log(QStringLiteral("echoType"), type); }
    bool sendReverbType(int type) override { return log(QStringLiteral("reverbType"), type); }
    bool sendMainParam(int index, int value) override { return log(QStringLiteral("main"), index, value); }
    bool sendSurroundParam(int index, int value) override
    {
        return log(QStringLiteral("surround"), index, value);
    }
    bool sendSubParam(int index, int value) override { return log(QStringLiteral("sub"), index, value); }
    bool sendCenterParam(int index, int value) override
    {
        return log(QStringLiteral("center"), index, value);
    }
    bool sendRecorderParam(int index, int value) override
    {
        return log(QStringLiteral("recorder"), index, value);
    }
    bool sendSystemParam(int index, int value) override
    {
        return log(QStringLiteral("system"), index, value);
    }
    bool sendAuxOption(int index, int value) override
    {
        return log(QStringLiteral("auxOption"), index, value);
    }
    bool sendByteF7(int value) override { return log(QStringLiteral("byteF7"), value); }
    bool sendByteD0(int a, int b) override { return log(QStringLiteral("byteD0"), a, b); }
    // Records the model's current delay for ch, read through getDelay, because the call itself
    // carries no value.
    bool sendDelay(int ch) override { return log(QStringLiteral("delay"), ch, getDelay(ch)); }
    // Compressor writes: (channel, value).
    bool sendCompOption(int value) override { return log(QStringLiteral("compOption"), value); }
    bool sendCompSwitch(int ch, int value) override { return log(QStringLiteral("compSwitch"), ch, value); }
    bool sendCompAttack(int ch, int value16) override
    {
        return log(QStringLiteral("compAttack"), ch, value16);
    }
    bool sendCompRelease(int ch, int value16) override
    {
        return log(QStringLiteral("compRelease"), ch, value16);
    }
    bool sendCompThresholdLevel(int ch, int value) override
    {
        return log(QStringLiteral("compThresholdLevel"), ch, value);
    }
    bool sendCompRatioIndex(int ch, int value) override
    {
        return log(QStringLiteral("compRatioIndex"), ch, value);
    }
    bool sendCompCurve(int ch, const uint8_t* points33, const uint8_t* ctrl6) override
    {
        // The channel goes in a. Exactly 33 curve points followed by 6 control bytes are copied,
        // so the caller's arrays must be at least that long.
        SentOp op{QStringLiteral("compCurve"), ch};
        op.data = QByteArray(reinterpret_cast<const char*>(points33), 33) +
                  QByteArray(reinterpret_cast<const char*>(ctrl6), 6);
        sent << op;
        return true;
    }
    bool sendRawCommand(int cmd, int len, const uint8_t* data) override
    {
        // a is the command and b the length. Bytes are copied only when data is non-null and len >
        // 0, so a zero-length or null payload keeps b but leaves data empty.
        SentOp op{QStringLiteral("raw"), cmd, len};
        if (data && len > 0)
            op.data = QByteArray(reinterpret_cast<const char*>(data), len);
        sent << op;
        return true;
    }
    bool sendPanelLock(const LockRecord& record) override
    {
        SentOp op{QStringLiteral("panelLock")};
        // Copies LOCK_RECORD_SIZE bytes of the record into data, with every integer left at 0.
        op.data = QByteArray(reinterpret_cast<const char*>(record.data()), LOCK_RECORD_SIZE);
        sent << op;
        return true;
    }
    // Table transfers of the system setup page: the payload in data. The model's copies
    // stay as they are, as with the device proxy.
    bool writeRemoteKeyMap(const uint8_t* data70) override
    {
        // logData puts the table size in a and the table bytes in data.
        return logData(QStringLiteral("writeKeyMap"), data70, REMOTE_KEY_MAP_SIZE);
    }
    bool writeIrAdvanced(const uint8_t* data20) override
    {
        return logData(QStringLiteral("writeIrAdvanced"), data20, IR_ADVANCED_SIZE);
    }
    bool writeRs232Table(const uint8_t* data70) override
    {
        return logData(QStringLiteral("writeRs232Table"), data70, RS232_TABLE_SIZE);
    }
    // Request calls carry no arguments, so each one is logged with all integers at 0.
    bool requestRemoteKeyMap() override { return log(QStringLiteral("requestKeyMap")); }
    bool requestIrAdvanced() override { return log(QStringLiteral("requestIrAdvanced")); }
    bool requestRs232Table() override { return log(QStringLiteral("requestRs232Table")); }
    bool requestDeviceInfo() override { return log(QStringLiteral("requestDeviceInfo")); }
    bool readProgram(int prog) override { return log(QStringLiteral("readProgram"), prog); }
    bool requestSetupIndex() override { return log(QStringLiteral("requestSetupIndex")); }

    // The program bank operations are logged and then done by the model.
    void storeProgram(int prog, const uint8_t* name16) override
    {
        // The program number goes in a and the 16 name bytes in data. The op is logged before the
        // model stores the program.
        sent << SentOp{QStringLiteral("storeProgram"),
                       prog,
                       0,
                       0,
                       0,
                       QByteArray(reinterpret_cast<const char*>(name16), 16)};
        CLocalDevice::storeProgram(prog, name16);
    }
    void setProgramName(int prog, const uint8_t* name16) override
    {
        sent << SentOp{QStringLiteral("setProgramName"),
                       prog,
                       0,
                       0,
                       0,
                       QByteArray(reinterpret_cast<const char*>(name16), 16)};
        CLocalDevice::setProgramName(prog, name16);
    }
    void recallProgram(int prog) override
    {
        log(QStringLiteral("recallProgram"), prog);
        CLocalDevice::recallProgram(prog);
    }
    void clearProgram(int prog) override
    {
        log(QStringLiteral("clearProgram"), prog);
        CLocalDevice::clearProgram(prog);
    }
    bool openProgramFile(const QString& path, int write) override
    {
        // The write flag goes in a and the UTF-8 path in data. Unlike most logged calls, this one
        // returns the model's own result, so a failing open is visible to the page.
        sent << SentOp{QStringLiteral("openProgramFile"), write, 0, 0, 0, path.toUtf8()};
        return CLocalDevice::openProgramFile(path, write);
    }
    bool writeProgramToFile(int prog) override
    {
        log(QStringLiteral("writeProgramToFile"), prog);
        return CLocalDevice::writeProgramToFile(prog);
    }
    bool readProgramFromFile(int prog) override
    {
        log(QStringLiteral("readProgramFromFile"), prog);
        return CLocalDevice::readProgramFromFile(prog);
    }
    bool writeAllProgramsToFile() override
    {
        log(QStringLiteral("writeAllProgramsToFile"));
        return CLocalDevice::writeAllProgramsToFile();
    }
    bool readAllProgramsFromFile() override
    {
        log(QStringLiteral("readAllProgramsFromFile"));
        return CLocalDevice::readAllProgramsFromFile();
    }

private:
    // Integers left out of the call are 0 and d is always 0. It returns true, so every override
    // built on it reports success.
    bool log(const QString& op, int a = 0, int b = 0, int c = 0)
    {
        sent << SentOp{op, a, b, c};
        return true;
    }
    // The length goes in a, and len bytes are copied from data.
    bool logData(const QString& op, const uint8_t* data, int len)
    {
        SentOp s{op, len};
        s.data = QByteArray(reinterpret_cast<const char*>(data), len);
        sent << s;
        return true;
    }
};

// Frequency index and gain code of a packed band's first word.
inline int packedFreq(const SentOp& s)
{
    // The low 16 bits of c give the frequency index. For c = 0x00320010, packedFreq gives 16 and
    // packedGain gives 50.
    return s.c & 0xFFFF;
}
inline int packedGain(const SentOp& s)
{
    // The shift is done on an unsigned value, so a set top bit of c cannot spread into the result.
    return (unsigned(s.c) >> 16) & 0xFFFF;
}
inline int packedQ(const SentOp& s)
{
    // The low byte of d is Q and the next byte is the type. For d = 0x0203, packedQ gives 3 and
    // packedType gives 2.
    return s.d & 0xFF;
}
inline int packedType(const SentOp& s)
{
    return (s.d >> 8) & 0xFF;
}

// The first arguments of the refreshes with code that log received, in order.
inline QList<int> firstArgsOf(const RecordingObserver& log, int code)
{
    QList<int> r;
    // log.all() returns a copy taken under the observer's mutex, so this loop is not disturbed by
    // refreshes that arrive meanwhile.
    for (const Refresh& e : log.all())
        if (e.code == code)
            r << e.arg1;
    return r;
}

// n ticks of the model in g_top.
inline void ticks(int n)
{
    // Requires g_top to point to a live top with a device, that is, a ModelScope in place. An n of
    // 0 or less does nothing.
    for (int i = 0; i < n; ++i)
        g_top->device->tick();
}

// A fresh offline model in g_top for one test; the pages built afterwards register with it.
struct ModelScope {
    CTOPVMQ6 top;
    // Owned here while top.device only points to it, which is why the model is reached through
    // g_top->device during the scope.
    std::unique_ptr<RecordingDevice> device = std::make_unique<RecordingDevice>();
    ModelScope()
    {
        // Every test starts from the same default program image with the auto flag set, whatever
        // an earlier test left behind.
        g_currentProgram = ProgramImage();
        g_currentProgram[ProgramImage::autoFlag] = 1;
        top.device = device.get();
        g_top = &top;
    }
    // Leaves g_top null once the scope's top is gone, so nothing afterwards reaches the destroyed
    // model through it.
    ~ModelScope() { g_top = nullptr; }
};

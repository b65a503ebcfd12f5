#pragma once
// Test doubles of the channel editor tests: an offline model that records the device
// operations the pages send through (the senders and the store-and-send setters).

#include "idevice.h"
#include "localdevice.h"
#include "recordingobserver.h"
#include "top.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

struct SentOp {
    QString op;
    int a = 0, b = 0, c = 0, d = 0;
    bool operator==(const SentOp& o) const
    {
        return op == o.op && a == o.a && b == o.b && c == o.c && d == o.d;
    }
};

inline char* toString(const SentOp& s)
{
    return qstrdup(QStringLiteral("%1(%2,%3,%4,%5)").arg(s.op).arg(s.a).arg(s.b).arg(s.c).arg(s.d).toUtf8());
}

// The model's senders queue nothing; this one also logs every send and every
// store-and-send call, as the device proxy would turn them into requests.
class RecordingDevice : public CLocalDevice
{
public:
    QList<SentOp> sent;
    uint8_t language = MODEL_LANGUAGE; // 0 selects the English texts

    uint8_t getLanguage() override { return language; }

    QList<SentOp> sentOf(const QString& op) const
    {
        QList<SentOp> r;
        for (const SentOp& s : sent)
            if (s.op == op)
                r << s;
        return r;
    }

    bool sendPeqBand(uint8_t ch, uint8_t band, uint32_t freqGain, uint16_t qType) override
    {
        sent << SentOp{QStringLiteral("peq"), ch, band, int(freqGain), int(qType)};
        return true;
    }
    bool setBandGain(int ch, int band, int gain, bool geq) override
    {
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
};

// Frequency index and gain code of a packed band's first word.
inline int packedFreq(const SentOp& s)
{
    return s.c & 0xFFFF;
}
inline int packedGain(const SentOp& s)
{
    return (unsigned(s.c) >> 16) & 0xFFFF;
}
inline int packedQ(const SentOp& s)
{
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
    for (const Refresh& e : log.all())
        if (e.code == code)
            r << e.arg1;
    return r;
}

// n ticks of the model in g_top.
inline void ticks(int n)
{
    for (int i = 0; i < n; ++i)
        g_top->device->tick();
}

// A fresh offline model in g_top for one test; the pages built afterwards register with it.
struct ModelScope {
    CTOPVMQ6 top;
    std::unique_ptr<RecordingDevice> device = std::make_unique<RecordingDevice>();
    ModelScope()
    {
        g_currentProgram = ProgramImage();
        g_currentProgram[ProgramImage::autoFlag] = 1;
        top.device = device.get();
        g_top = &top;
    }
    ~ModelScope() { g_top = nullptr; }
};

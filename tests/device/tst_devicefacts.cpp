// The device facts kept beside the model: the value conversions (spot values and round
// trips), the compressor entry and curve layout and item texts, and the channel groups.
#include "channelgroups.h"
#include "compressor.h"
#include "conversions.h"

#include <QtTest>

#include <functional>

// QtTest runs these private slots in the order declared, and each slot ending in _data fills the
// rows that the slot of the same name then receives through QFETCH.
class TestDeviceFacts : public QObject
{
    Q_OBJECT
private slots:
    void spotValues_data();
    void spotValues();
    void roundTrips_data();
    void roundTrips();
    void compressorLayout();
    void channelGroups_data();
    void channelGroups();
};

namespace
{

// A conversion from a shown value to its code, and from the code to the shown value.
struct Conversion {
    // Maps a shown value (decibels, milliseconds, seconds, kilohertz or hertz, depending on the
    // row) to the device code.
    std::function<int(double)> toCode;
    std::function<double(int)> toShown;
    // Highest code that roundTrips visits; its loop includes this value.
    int lastCode;
};

// Looks up a conversion by its row name. An unknown name returns a default Conversion whose
// std::function members are empty, and calling an empty one throws std::bad_function_call, so
// every row name must match one of the strings below.
Conversion conversion(const QString& name)
{
    using CT = CompThreshold;
    // The spot rows put code 0 at -30.5 dB and code 61 at 0 dB, which is 61 steps of half a
    // decibel.
    if (name == "gain")
        return {[](double v) { return GainHalfDb::fromDb(v); },
                [](int c) { return double(GainHalfDb::toDb(c)); }, 81};
    // Code 0 is -20.5 dB and code 41 is 0 dB in the spot rows, so the last code of the round trip
    // is 0 dB.
    if (name == "sub volume")
        return {[](double v) { return SubVolumeHalfDb::fromDb(v); },
                [](int c) { return double(SubVolumeHalfDb::toDb(c)); }, 41};
    if (name == "delay")
        return {[](double v) { return DelayTenthMs::fromMs(v); },
                [](int c) { return double(DelayTenthMs::toMs(c)); }, 50};
    // The double is cut to an int before fromMs, so fractions of a millisecond are dropped here,
    // before the conversion sees them.
    if (name == "echo time")
        return {[](double v) { return EchoDelayMs::fromMs(int(v)); },
                [](int c) { return double(EchoDelayMs::toMs(c)); }, 100};
    // Also truncated to whole milliseconds before conversion; 123 ms gives code 12.
    if (name == "reverb pre-delay")
        return {[](double v) { return ReverbPredelayMs::fromMs(int(v)); },
                [](int c) { return double(ReverbPredelayMs::toMs(c)); }, 25};
    if (name == "reverb time")
        return {[](double v) { return ReverbTimeSec::fromSec(v); },
                [](int c) { return double(ReverbTimeSec::toSec(c)); }, 55};
    if (name == "tone gain")
        return {[](double v) { return ReverbToneGainDb::fromDb(v); },
                [](int c) { return double(ReverbToneGainDb::toDb(c)); }, 48};
    // The spot rows give code 0 at 8 kHz and code 9 for the off value of 17 kHz. The round trip
    // runs up to OFF_CODE.
    if (name == "pre low pass")
        return {[](double v) { return ReverbPreLowPassKhz::fromKhz(int(v)); },
                [](int c) { return double(ReverbPreLowPassKhz::toKhz(c)); }, ReverbPreLowPassKhz::OFF_CODE};
    if (name == "pre high pass")
        return {[](double v) { return ReverbPreHighPassHz::fromHz(int(v)); },
                [](int c) { return double(ReverbPreHighPassHz::toHz(c)); }, 20};
    if (name == "analog correction")
        return {[](double v) { return AnalogCorrectionDb::fromDb(v); },
                [](int c) { return double(AnalogCorrectionDb::toDb(c)); }, 10};
    // The spot rows span -40 dB at code 0 to 0 dB at code 80, which is 80 half-decibel steps.
    if (name == "mic threshold")
        return {[](double v) { return CT::fromDb(CT::Mic, v); },
                [](int c) { return double(CT::toDb(CT::Mic, c)); }, CT::MIC_CODE_MAX};
    // The spot rows span -20 dB at code 0 to +14.5 dB at code 69, which is 69 half-decibel steps.
    if (name == "threshold")
        return {[](double v) { return CT::fromDb(CT::Other, v); },
                [](int c) { return double(CT::toDb(CT::Other, c)); }, CT::OTHER_CODE_MAX};
    // Dragging goes through fromCurveDb with a float, but the way back uses the same toDb as typed
    // input.
    if (name == "mic threshold dragged")
        return {[](double v) { return CT::fromCurveDb(CT::Mic, float(v)); },
                [](int c) { return double(CT::toDb(CT::Mic, c)); }, CT::MIC_CODE_MAX};
    // Stops one code below OTHER_CODE_MAX. A drag above the range gives 68, while typed +14.5 dB
    // gives 69.
    if (name == "threshold dragged")
        return {[](double v) { return CT::fromCurveDb(CT::Other, float(v)); },
                [](int c) { return double(CT::toDb(CT::Other, c)); }, CT::OTHER_CODE_MAX - 1};
    return {};
}

} // namespace

void TestDeviceFacts::spotValues_data()
{
    // Each row names a conversion, gives a shown value and the code that toCode must return for
    // it.
    QTest::addColumn<QString>("conv");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("code");
    // Exact values: the code's own value gives the code back.
    QTest::newRow("gain muted") << "gain" << -30.5 << 0;
    QTest::newRow("gain 0 dB") << "gain" << 0.0 << 61;
    // 61 + 6 / 0.5 = 73.
    QTest::newRow("gain +6 dB") << "gain" << 6.0 << 73;
    QTest::newRow("sub volume -20.5 dB") << "sub volume" << -20.5 << 0;
    QTest::newRow("sub volume 0 dB") << "sub volume" << 0.0 << 41;
    // The delay counts tenths of a millisecond: 4.1 ms is 41.
    QTest::newRow("delay 4.1 ms") << "delay" << 4.1 << 41;
    QTest::newRow("echo 600 ms") << "echo time" << 600.0 << 100;
    QTest::newRow("reverb 6.0 s") << "reverb time" << 6.0 << 55;
    QTest::newRow("mic -40 dB") << "mic threshold" << -40.0 << 0;
    QTest::newRow("mic 0 dB") << "mic threshold" << 0.0 << 80;
    QTest::newRow("music -20 dB") << "threshold" << -20.0 << 0;
    QTest::newRow("music +14.5 dB") << "threshold" << 14.5 << 69;
    QTest::newRow("tone gain -12 dB") << "tone gain" << -12.0 << 0;
    QTest::newRow("tone gain 0 dB") << "tone gain" << 0.0 << 24;
    QTest::newRow("pre low pass 8 kHz") << "pre low pass" << 8.0 << 0;
    // Eight to seventeen kilohertz is nine codes, and the top one is the off value.
    QTest::newRow("pre low pass off") << "pre low pass" << 17.0 << 9;
    QTest::newRow("pre high pass 1000 Hz") << "pre high pass" << 1000.0 << 20;
    QTest::newRow("analog correction 9 dB") << "analog correction" << 9.0 << 3;
    // Values between codes truncate toward zero.
    QTest::newRow("gain -12.3 dB") << "gain" << -12.3 << 36;
    // 0.7 has no exact binary form, yet it must still land on 7 and not 6.
    QTest::newRow("delay 0.7 ms") << "delay" << 0.7 << 7;
    // (-12.3 + 20.5) / 0.5 = 16.4, giving 16.
    QTest::newRow("sub volume -12.3 dB") << "sub volume" << -12.3 << 16;
    QTest::newRow("echo 203 ms") << "echo time" << 203.0 << 20;
    QTest::newRow("pre-delay 123 ms") << "reverb pre-delay" << 123.0 << 12;
    QTest::newRow("reverb 4.2 s") << "reverb time" << 4.2 << 37;
    // (-10.3 + 20) / 0.5 = 19.4, giving 19.
    QTest::newRow("typed -10.3 dB") << "threshold" << -10.3 << 19;
    // (10.3 + 20) / 0.5 = 60.6, giving 60.
    QTest::newRow("typed 10.3 dB") << "threshold" << 10.3 << 60;
    // (-3.3 + 12) / 0.5 = 17.4, giving 17.
    QTest::newRow("tone gain -3.3 dB") << "tone gain" << -3.3 << 17;
    QTest::newRow("pre high pass 125 Hz") << "pre high pass" << 125.0 << 2;
    QTest::newRow("analog correction 8 dB") << "analog correction" << 8.0 << 2;
    // A dragged threshold is taken in whole decibels, within the channel's range.
    QTest::newRow("dragged -10.3 dB") << "threshold dragged" << -10.3 << 18;
    // Code 60 is +10 dB, the whole decibel below 10.3.
    QTest::newRow("dragged 10.3 dB") << "threshold dragged" << 10.3 << 60;
    // Clamped to code 0, which is -20 dB.
    QTest::newRow("dragged below the range") << "threshold dragged" << -25.0 << 0;
    // Code 68 is +14 dB, one half-step below the typed maximum of 69.
    QTest::newRow("dragged above the range") << "threshold dragged" << 20.0 << 68;
    // Clamped to code 80, which is 0 dB, the top of the microphone range.
    QTest::newRow("mic dragged above 0 dB") << "mic threshold dragged" << 5.0 << 80;
    // Code 64 is -40 + 32 = -8 dB, the whole decibel below -7.5.
    QTest::newRow("mic dragged -7.5 dB") << "mic threshold dragged" << -7.5 << 64;
}

void TestDeviceFacts::spotValues()
{
    QFETCH(QString, conv);
    QFETCH(double, shown);
    QFETCH(int, code);
    // Only the direction from shown value to code is checked here; roundTrips checks the way back.
    QCOMPARE(conversion(conv).toCode(shown), code);
}

void TestDeviceFacts::roundTrips_data()
{
    QTest::addColumn<QString>("conv");
    // The row name doubles as the key passed to conversion().
    for (const char* name :
         {"gain", "delay", "echo time", "reverb pre-delay", "reverb time", "tone gain", "pre low pass",
          "pre high pass", "analog correction", "mic threshold", "threshold"})
        QTest::newRow(name) << QString::fromLatin1(name);
    // Even codes only: a drag gives whole decibels.
    QTest::newRow("mic threshold dragged") << "mic threshold dragged";
    QTest::newRow("threshold dragged") << "threshold dragged";
}

// Every code from 0 to lastCode must survive the trip to its shown value and back. This proves
// that truncation in toCode never pushes a code's own exact value down to the code below.
void TestDeviceFacts::roundTrips()
{
    QFETCH(QString, conv);
    const Conversion c = conversion(conv);
    // Both threshold ranges start on a whole decibel, so with half-decibel codes only the even
    // codes are whole decibels, and these are all a drag can produce.
    const int step = conv.endsWith("dragged") ? 2 : 1;
    for (int code = 0; code <= c.lastCode; code += step)
        QCOMPARE(c.toCode(c.toShown(code)), code);
}

void TestDeviceFacts::compressorLayout()
{
    // Entry k at 2005 + 7k: switch/knee, threshold, ratio, then attack and release words.
    QCOMPARE(compressorByte(CH_MIC_A, COMP_ENTRY_KNEE), 2005);
    // Microphone B is entry 1: 2005 + 7 = 2012.
    QCOMPARE(compressorByte(CH_MIC_B, COMP_ENTRY_KNEE), 2012);
    // The threshold sits one byte after the knee.
    QCOMPARE(compressorByte(CH_MIC_B, COMP_ENTRY_THRESHOLD), 2013);
    // Music L is entry 2: 2005 + 14 = 2019, and the ratio is 2 bytes in, giving 2021.
    QCOMPARE(compressorByte(CH_MUSIC_L, COMP_ENTRY_RATIO), 2021);
    // Main L is entry 4: 2005 + 28 + 1 = 2034.
    QCOMPARE(compressorByte(CH_MAIN_L, COMP_ENTRY_THRESHOLD), 2034);
    QCOMPARE(compressorByte(CH_SUB, COMP_ENTRY_KNEE), 2047);
    // Centre is entry 7: 2005 + 49 + 2 = 2056.
    QCOMPARE(compressorByte(CH_CENTER, COMP_ENTRY_RATIO), 2056);
    // Release at offset 5 means the attack word takes offsets 3 and 4 and the release word takes 5
    // and 6, which fills the 7 bytes of an entry.
    QCOMPARE(compressorByte(CH_SURROUND_R, COMP_ENTRY_RELEASE), 2005 + 7 * 9 + 5);
    // Neither effect channel has a compressor entry, and compressorByte passes the -1 through.
    QCOMPARE(compressorEntry(CH_EFFECT), -1);
    QCOMPARE(compressorEntry(CH_EFFECT2), -1);
    QCOMPARE(compressorByte(CH_EFFECT, COMP_ENTRY_KNEE), -1);

    // The multi-point curves: the microphones' control points, the ten curves of 33 levels,
    // the other entries' control points, then the multi-point switch.
    const int points[COMP_ENTRY_COUNT] = {2164, 2170, 2506, 2512, 2518, 2524, 2530, 2536, 2542, 2548};
    // The two microphone point blocks are 6 bytes each (2164 and 2170). The curves follow, and the
    // remaining eight point blocks step by 6 from 2506.
    for (int k = 0; k < COMP_ENTRY_COUNT; ++k)
        QCOMPARE(compressorPointsOffset(k), points[k]);
    // The first curve starts right after microphone B's points: 2170 + 6 = 2176.
    QCOMPARE(compressorCurveByte(0, 0), 2176);
    // 2176 + 10 * 33 - 1 = 2505, so the next points begin at 2506.
    QCOMPARE(compressorCurveByte(COMP_ENTRY_COUNT - 1, COMP_CURVE_POINTS - 1), 2505);
    // The last point block is at 2548, and 2548 + 6 = 2554.
    QCOMPARE(COMP_MULTI_SEGMENT, 2554);
    // The transfer curves' threshold ranges.
    QCOMPARE(CompThreshold::minDb(CompThreshold::Mic), -40.0f);
    QCOMPARE(CompThreshold::minDb(CompThreshold::Other), -20.0f);
    QCOMPARE(CompThreshold::curveMaxDb(), 16.0f);

    // Nine ratio texts, running from 1:1 to 16:1, with 6:1 at index 3.
    QCOMPARE(compRatioItems().size(), 9);
    QCOMPARE(compRatioItems().first(), QStringLiteral("1:1"));
    QCOMPARE(compRatioItems().at(3), QStringLiteral("6:1"));
    QCOMPARE(compRatioItems().last(), QStringLiteral("16:1"));
    // Seven knee texts: off, hard knee, then soft knees 1 to 5.
    QCOMPARE(compKneeItems(),
             QStringList({QStringLiteral("关"), QStringLiteral("硬拐点"), QStringLiteral("软拐点1"),
                          QStringLiteral("软拐点2"), QStringLiteral("软拐点3"), QStringLiteral("软拐点4"),
                          QStringLiteral("软拐点5")}));
    // A list separate from compRatioItems, starting at 2:1 and ending at 128:1.
    QCOMPARE(CompressorRatioList.front(), QStringLiteral("2:1"));
    QCOMPARE(CompressorRatioList.back(), QStringLiteral("128:1"));
}

void TestDeviceFacts::channelGroups_data()
{
    QTest::addColumn<int>("ch");
    // The partner is -1 for a channel that has no pair, and its link byte is then -1 too.
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("linkByte");
    QTest::addColumn<int>("lockByte");
    QTest::addColumn<int>("lockMask");
    QTest::addColumn<int>("compEntry");
    // Both members of a pair share the same link byte and lock bit but have their own compressor
    // entries.
    QTest::newRow("mic A") << CH_MIC_A << CH_MIC_B << 20 << 1 << 0x02 << 0;
    QTest::newRow("mic B") << CH_MIC_B << CH_MIC_A << 20 << 1 << 0x02 << 1;
    QTest::newRow("music L") << CH_MUSIC_L << CH_MUSIC_R << 186 << 2 << 0x02 << 2;
    QTest::newRow("music R") << CH_MUSIC_R << CH_MUSIC_L << 186 << 2 << 0x02 << 3;
    // Subwoofer and centre share lock byte 2 with the music pair, but each has its own mask.
    QTest::newRow("subwoofer") << CH_SUB << -1 << -1 << 2 << 0x20 << 6;
    QTest::newRow("center") << CH_CENTER << -1 << -1 << 2 << 0x80 << 7;
    // Both effect channels share lock byte 1 and mask 0x04, and neither has a compressor entry.
    QTest::newRow("effect") << CH_EFFECT << -1 << -1 << 1 << 0x04 << -1;
    QTest::newRow("main L") << CH_MAIN_L << CH_MAIN_R << 269 << 3 << 0x01 << 4;
    QTest::newRow("main R") << CH_MAIN_R << CH_MAIN_L << 269 << 3 << 0x01 << 5;
    // The surround pair uses lock byte 1 like the microphones, but with mask 0x80.
    QTest::newRow("surround L") << CH_SURROUND_L << CH_SURROUND_R << 435 << 1 << 0x80 << 8;
    QTest::newRow("surround R") << CH_SURROUND_R << CH_SURROUND_L << 435 << 1 << 0x80 << 9;
    QTest::newRow("effect 2") << CH_EFFECT2 << -1 << -1 << 1 << 0x04 << -1;
}

void TestDeviceFacts::channelGroups()
{
    QFETCH(int, ch);
    QFETCH(int, partner);
    QFETCH(int, linkByte);
    QFETCH(int, lockByte);
    QFETCH(int, lockMask);
    QFETCH(int, compEntry);
    QCOMPARE(pairPartner(ch), partner);
    QCOMPARE(linkByteOf(ch), linkByte);
    QCOMPARE(isPairChannel(ch), partner >= 0);
    if (partner >= 0) {
        // Both members of a pair resolve to the same link group.
        QCOMPARE(linkGroupOf(ch), linkGroupOf(partner));
        // pairFacts reports the lower channel number of the pair first, whichever member is asked.
        QCOMPARE(pairFacts(ch).first, std::min(ch, partner));
    }
    // The casts to int make both sides of QCOMPARE the same type.
    QCOMPARE(int(paramsLockBit(ch).byte), lockByte);
    QCOMPARE(int(paramsLockBit(ch).mask), lockMask);
    QCOMPARE(compressorEntry(ch), compEntry);
    // COMP_ENTRY_CHANNEL is the inverse of compressorEntry for every channel that has an entry.
    if (compEntry >= 0)
        QCOMPARE(COMP_ENTRY_CHANNEL[compEntry], ch);
}

// No application object is created, because none of these checks needs one.
QTEST_APPLESS_MAIN(TestDeviceFacts)
#include "tst_devicefacts.moc"

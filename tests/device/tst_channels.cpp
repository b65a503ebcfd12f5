// Channel records of the parameter model: defaults, the sing/dance bank rule, the link
// rule, band setters with their limits, packed bands and the equaliser gain limits.
#include "recordingobserver.h"

#include <QtTest>

namespace
{

// The link mode has no setter: a bank entry restores it.
void setLinkMode(CLocalDevice& dev, int mode)
{
    // A zeroed settings block with only the link mode byte set is written to program 0, and
    // recalling program 0 applies it.
    uint8_t settings[PROGRAM_BLOCK_SIZE] = {};
    settings[PROGRAM_SETTINGS_LINK_MODE] = uint8_t(mode);
    dev.setProgramBlock(0, PROGRAM_BLOCK_SETTINGS, settings);
    dev.recallProgram(0);
}

} // namespace

class TestChannels : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAfterConstruction();
    void bankRule_data();
    void bankRule();
    void filterNotifications();
    void subHighPassStoreLimit();
    void linkPartners_data();
    void linkPartners();
    void linkingSetters();
    void linkRuleBanks_data();
    void linkRuleBanks();
    void bandGainLimits();
    void bandTypeSideEffects_data();
    void bandTypeSideEffects();
    void bandFreqLimits_data();
    void bandFreqLimits();
    void packedBands_data();
    void packedBands();
    void packBandTypeByte_data();
    void packBandTypeByte();
    void packedBothBanks();
    void geqBothBanks();
    void systemValueClampsGroup();
    void systemValueGroups_data();
    void systemValueGroups();
    void resetChannelEq();
    void eqSwitch();
    void outOfRangeChannelsAreIgnored();
};

void TestChannels::defaultsAfterConstruction()
{
    CLocalDevice dev;
    // Sing bank: default band frequencies and Q of the channel.
    QCOMPARE(dev.getBandFreq(CH_MIC_A, 0), 35);    // 19.7 Hz
    QCOMPARE(dev.getBandFreq(CH_MIC_A, 8), 227);   // 809 Hz
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 9), 367);  // 12100 Hz
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 10), 238); // beyond main's 10 bands: the record default
    QCOMPARE(int(dev.getBandQ(CH_MIC_A, 0)), 32);
    QCOMPARE(int(dev.getBandQ(CH_MAIN_L, 9)), 35);
    QCOMPARE(int(dev.getBandQ(CH_MAIN_L, 10)), 10); // unused band keeps the record default
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 0), 150);
    QCOMPARE(dev.getHighPassFreq(CH_SUB), 35);
    QCOMPARE(int(dev.getHighPassSlope(CH_SUB)), 8);
    QCOMPARE(dev.getLowPassFreq(CH_SUB), 394);
    QCOMPARE(int(dev.getLowPassSlope(CH_SUB)), 7);
    QCOMPARE(int(dev.getExtraA(CH_CENTER)), 80);
    QCOMPARE(int(dev.getCompRatio(CH_CENTER)), 30);
    QCOMPARE(int(dev.getCompExtra1(CH_CENTER)), 11);
    QCOMPARE(int(dev.getCompExtra2(CH_CENTER)), 11);
    // Dance bank: default frequencies with Q 10 and graphic gains 0.
    dev.setSingDanceMode(1);
    QCOMPARE(dev.getBandFreq(CH_SUB, 0), nearestFreqIndex(22.1));
    QCOMPARE(dev.getBandFreq(CH_SUB, 7), nearestFreqIndex(120));
    QCOMPARE(int(dev.getBandQ(CH_SUB, 0)), 10);
    QCOMPARE(dev.getGeqGain(CH_SUB, 0), 0);
    // The same 238 that the sub's shelf limits and the sub's high-pass store limit produce below.
    QCOMPARE(nearestFreqIndex(1000), 238);
    // Frequencies below the start of the table map to index 0.
    QCOMPARE(nearestFreqIndex(5), 0);
}

void TestChannels::bankRule_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("banked");
    QTest::newRow("mic A") << CH_MIC_A << false;
    QTest::newRow("music R") << CH_MUSIC_R << false;
    QTest::newRow("sub") << CH_SUB << true;
    QTest::newRow("center") << CH_CENTER << true;
    QTest::newRow("effect") << CH_EFFECT << false;
    QTest::newRow("main L") << CH_MAIN_L << true;
    QTest::newRow("main R") << CH_MAIN_R << true;
    QTest::newRow("surround L") << CH_SURROUND_L << true;
    QTest::newRow("surround R") << CH_SURROUND_R << true;
    QTest::newRow("effect 2") << CH_EFFECT2 << false;
}

void TestChannels::bankRule()
{
    QFETCH(int, ch);
    QFETCH(bool, banked);
    CLocalDevice dev;
    // Every field is written in dance mode and read back in sing mode: banked channels keep a
    // separate dance record, so they read their sing defaults 35, 0, 0 and 0, while the other
    // channels have one record and read what was written.
    dev.setSingDanceMode(1);
    dev.setHighPassFreq(ch, 100);
    dev.setEqMode(ch, 1);
    dev.setBandBypass(ch, 2, 1);
    dev.setExtraB(ch, 9);
    // Always the sing record, whatever the mode.
    dev.setDelay(ch, 1234);
    dev.setChannelVolume(ch, 44);
    dev.setCompKnee(ch, 3);
    dev.setSingDanceMode(0);
    QCOMPARE(dev.getHighPassFreq(ch), banked ? 35 : 100);
    QCOMPARE(int(dev.getEqMode(ch)), banked ? 0 : 1);
    QCOMPARE(int(dev.getBandBypass(ch, 2)), banked ? 0 : 1);
    QCOMPARE(int(dev.getExtraB(ch)), banked ? 0 : 9);
    QCOMPARE(dev.getDelay(ch), 1234);
    QCOMPARE(int(dev.getChannelVolume(ch)), 44);
    QCOMPARE(int(dev.getCompKnee(ch)), 3);
    // Back in dance mode the banked channels find the written 100 again, so switching modes
    // selects a record rather than copying one into the other.
    dev.setSingDanceMode(1);
    QCOMPARE(dev.getHighPassFreq(ch), 100);
    QCOMPARE(dev.getDelay(ch), 1234);
}

void TestChannels::filterNotifications()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    dev.setHighPassSlope(CH_CENTER, 4);
    dev.setLowPassFreq(CH_CENTER, 300);
    dev.setLowPassSlope(CH_CENTER, 5);
    dev.storeHighPassFreq(CH_CENTER, 40);
    dev.storeHighPassSlope(CH_CENTER, 6);
    dev.storeLowPassFreq(CH_CENTER, 310);
    dev.storeLowPassSlope(CH_CENTER, 9);
    // Seven calls give seven notifications, each carrying CH_CENTER and 0, so the silent-looking
    // store variants notify too; the list pins the exact codes and their order.
    QCOMPARE(o.take(), (QList<Refresh>{{NOTIFY_HIGHPASS_SLOPE_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_CURVE_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_LOWPASS_FREQ_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_LOWPASS_SLOPE_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_CURVE_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_LOWPASS_FREQ_CHANGED, CH_CENTER, 0},
                                       {NOTIFY_LOWPASS_SLOPE_CHANGED, CH_CENTER, 0}}));
    QCOMPARE(dev.getHighPassFreq(CH_CENTER), 40);
    QCOMPARE(int(dev.getHighPassSlope(CH_CENTER)), 6);
    QCOMPARE(dev.getLowPassFreq(CH_CENTER), 310);
    QCOMPARE(int(dev.getLowPassSlope(CH_CENTER)), 9);
}

void TestChannels::subHighPassStoreLimit()
{
    CLocalDevice dev;
    // Only the store on the sub caps: 300 becomes 238 there, while the center's store and the
    // plain setter keep 300.
    dev.storeHighPassFreq(CH_SUB, 300);
    QCOMPARE(dev.getHighPassFreq(CH_SUB), 238);
    dev.storeHighPassFreq(CH_CENTER, 300);
    QCOMPARE(dev.getHighPassFreq(CH_CENTER), 300);
    dev.setHighPassFreq(CH_SUB, 300); // only the silent store limits
    QCOMPARE(dev.getHighPassFreq(CH_SUB), 300);
}

void TestChannels::linkPartners_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("partners");
    // Mode 0 pairs channels 0 and 2, and 1 and 3. Mode 1 is not symmetric: channel 6 points at 2
    // while 2 points at 5, and the last two channels have no partner. Mode 2 links nothing.
    QTest::newRow("mode 0") << 0 << QList<int>{2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("mode 1") << 1 << QList<int>{3, 4, 5, 0, 1, 2, 2, 3, 0, 1, -1, -1};
    QTest::newRow("mode 2") << 2 << QList<int>(12, -1);
}

void TestChannels::linkPartners()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, partners);
    CLocalDevice dev;
    // The link mode has no setter: a bank entry restores it.
    uint8_t settings[PROGRAM_BLOCK_SIZE] = {};
    settings[PROGRAM_SETTINGS_LINK_MODE] = uint8_t(mode);
    dev.setProgramBlock(0, PROGRAM_BLOCK_SETTINGS, settings);
    dev.recallProgram(0);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        QCOMPARE(dev.getLinkPartner(ch), partners[ch]);
    // Channel 12 and negative channels return -1, like an unpaired channel.
    QCOMPARE(dev.getLinkPartner(12), -1);
    QCOMPARE(dev.getLinkPartner(-1), -1);
}

void TestChannels::linkingSetters()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    // setBandQ notifies only when it also wrote a partner: nothing with the link off, as at
    // construction, one BAND_SELECTED once both channels were written, and nothing for a channel
    // without a partner.
    dev.setBandQ(CH_MIC_A, 1, 20); // link off: only the channel, no notification
    QCOMPARE(int(dev.getBandQ(CH_MUSIC_L, 1)), 32);
    QVERIFY(o.take().isEmpty());

    dev.setChannelLink(1);
    dev.setBandQ(CH_MIC_A, 1, 21);
    QCOMPARE(int(dev.getBandQ(CH_MUSIC_L, 1)), 21);
    QCOMPARE(o.takeCodes(), QList<int>{NOTIFY_BAND_SELECTED});
    // Ratio and threshold written on mic B reach music R, and extra A and D written on music L
    // reach mic A, so the link works in both directions of a pair.
    dev.setCompRatio(CH_MIC_B, 5);
    dev.setCompThreshold(CH_MIC_B, 6);
    dev.setExtraA(CH_MUSIC_L, 7);
    dev.setExtraD(CH_MUSIC_L, 8);
    QCOMPARE(int(dev.getCompRatio(CH_MUSIC_R)), 5);
    QCOMPARE(int(dev.getCompThreshold(CH_MUSIC_R)), 6);
    QCOMPARE(int(dev.getExtraA(CH_MIC_A)), 7);
    QCOMPARE(int(dev.getExtraD(CH_MIC_A)), 8);
    // Non-linking setters write one channel only.
    dev.setCompKnee(CH_MIC_B, 2);
    dev.setExtraB(CH_MIC_B, 2);
    QCOMPARE(int(dev.getCompKnee(CH_MUSIC_R)), 0);
    QCOMPARE(int(dev.getExtraB(CH_MUSIC_R)), 0);
    // No partner in link mode 0: nothing more, no notification.
    dev.setBandQ(CH_MAIN_L, 0, 3);
    QVERIFY(o.take().isEmpty());
}

void TestChannels::linkRuleBanks_data()
{
    // Link mode 1 pairs output channels with input channels. In dance mode the partner
    // is written in the bank array chosen for the channel written first: a dance-bank
    // write never lands in an input channel's sing record, and an input channel's
    // write reaches the output partner's sing record only.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("partner");
    QTest::addColumn<bool>("partnerSingWritten");
    QTest::addColumn<bool>("partnerDanceWritten");
    QTest::newRow("Q, sub to mic B") << "q" << CH_SUB << CH_MIC_B << false << false;
    QTest::newRow("Q, mic B to sub") << "q" << CH_MIC_B << CH_SUB << true << false;
    QTest::newRow("Q, center to music L") << "q" << CH_CENTER << CH_MUSIC_L << false << false;
    QTest::newRow("Q, music L to center") << "q" << CH_MUSIC_L << CH_CENTER << true << false;
    QTest::newRow("extra A, main L to music R") << "extraA" << CH_MAIN_L << CH_MUSIC_R << false << false;
    QTest::newRow("extra A, mic A to music R") << "extraA" << CH_MIC_A << CH_MUSIC_R << true << true;
    // The compressor bytes live in the sing record whatever the mode.
    QTest::newRow("comp ratio, sub to mic B") << "comp" << CH_SUB << CH_MIC_B << true << true;
    QTest::newRow("comp ratio, mic B to sub") << "comp" << CH_MIC_B << CH_SUB << true << true;
}

void TestChannels::linkRuleBanks()
{
    QFETCH(QString, field);
    QFETCH(int, ch);
    QFETCH(int, partner);
    QFETCH(bool, partnerSingWritten);
    QFETCH(bool, partnerDanceWritten);
    CLocalDevice dev;
    setLinkMode(dev, 1);
    QCOMPARE(dev.getLinkPartner(ch), partner);
    dev.setChannelLink(1);
    auto get = [&](int c) {
        if (field == "q")
            return int(dev.getBandQ(c, 2));
        return int(field == "extraA" ? dev.getExtraA(c) : dev.getCompRatio(c));
    };
    // 33 must differ from the partner's value in both banks, checked next, or an unwritten partner
    // would look written.
    constexpr int kValue = 33;
    const int partnerSing = get(partner);
    // The write happens in dance mode, which is where the bank choice for the partner differs
    // between channels.
    dev.setSingDanceMode(1);
    const int partnerDance = get(partner);
    QVERIFY(partnerSing != kValue && partnerDance != kValue);
    if (field == "q")
        dev.setBandQ(ch, 2, kValue);
    else if (field == "extraA")
        dev.setExtraA(ch, kValue);
    else
        dev.setCompRatio(ch, kValue);
    QCOMPARE(get(ch), kValue);
    // Read while still in dance mode; the partner's sing record is checked after switching back.
    QCOMPARE(get(partner), partnerDanceWritten ? kValue : partnerDance);
    dev.setSingDanceMode(0);
    QCOMPARE(get(partner), partnerSingWritten ? kValue : partnerSing);
}

void TestChannels::bandGainLimits()
{
    CLocalDevice dev;
    // The group limit is 210 plus the system value, as the asserts show: 100 allows 310, 60 allows
    // 270, 40 allows 250 and 0 allows 210.
    dev.setSystemValue(23, 100);                                // main group allows up to 310
    // setBandGain still caps at 270, below the group's 310.
    QCOMPARE(dev.setBandGain(CH_MAIN_L, 2, 300, false), false); // the model queues nothing
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 2), 270);
    // The last argument selects the graphic gain: it takes 260 while the band gain keeps its 150
    // default.
    dev.storeBandGain(CH_MAIN_L, 3, 260, true);
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 3), 260);
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 3), 150);
    dev.setSystemValue(23, 40); // limit 250 applies at once to the stored gains
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 2), 250);
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 3), 250);
    dev.storeBandGain(CH_MAIN_L, 4, 265, false);
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 4), 250);
    dev.storeBandGain(CH_MAIN_L, 4, -20, false); // low values are kept
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 4), -20);
    // The graphic store clamps the group only after a sing-bank write.
    dev.setSingDanceMode(1);
    dev.storeGeqGain(CH_MAIN_L, 5, 268);
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 5), 268);
    dev.setSingDanceMode(0);
    dev.storeGeqGain(CH_MAIN_L, 5, 268);
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 5), 250);
    // The drag store takes the gain unlimited, then applies the group limit.
    dev.setBandFreqGainQ(CH_MAIN_L, 6, 200, 500, 7);
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 6), 250);
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 6), 200);
    QCOMPARE(int(dev.getBandQ(CH_MAIN_L, 6)), 7);
}

void TestChannels::bandTypeSideEffects_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freqBefore");
    QTest::addColumn<int>("freqAfter");
    QTest::addColumn<int>("gainAfter");
    // Types 0 to 2 reset the gain to 150; the low shelf pulls a frequency above 238 down to 238,
    // and the high shelf pulls one below 238 up to it; type 3 moves the frequency to 382 and keeps
    // the gain 200; an unknown type changes neither.
    QTest::newRow("peak") << 0 << 300 << 300 << 150;
    QTest::newRow("low shelf high") << 1 << 300 << 238 << 150;
    QTest::newRow("low shelf low") << 1 << 100 << 100 << 150;
    QTest::newRow("high shelf low") << 2 << 100 << 238 << 150;
    QTest::newRow("high shelf high") << 2 << 300 << 300 << 150;
    QTest::newRow("type 3") << 3 << 100 << 382 << 200;
    QTest::newRow("other") << 9 << 100 << 100 << 200;
}

void TestChannels::bandTypeSideEffects()
{
    QFETCH(int, type);
    QFETCH(int, freqBefore);
    QFETCH(int, freqAfter);
    QFETCH(int, gainAfter);
    CLocalDevice dev;
    dev.setBandFreq(CH_MAIN_L, 1, freqBefore);
    dev.storeBandGain(CH_MAIN_L, 1, 200, false);
    RecordingObserver o;
    dev.addObserver(&o);
    dev.setBandType(CH_MAIN_L, 1, type);
    QCOMPARE(int(dev.getBandType(CH_MAIN_L, 1)), type);
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 1), freqAfter);
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 1), gainAfter);
    // One BAND_SELECTED per type change, whatever its side effects.
    QCOMPARE(o.takeCodes(), QList<int>{NOTIFY_BAND_SELECTED});
}

void TestChannels::bandFreqLimits_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("stored");
    // On the sub both shelves meet at 238 from either side; main's low shelf only caps at 382 and
    // its high shelf has a floor of 65; type 3 on mic A forces 367; a peak keeps even 5.
    QTest::newRow("sub low shelf") << CH_SUB << 1 << 300 << 238;
    QTest::newRow("main low shelf") << CH_MAIN_L << 1 << 300 << 300;
    QTest::newRow("main low shelf top") << CH_MAIN_L << 1 << 390 << 382;
    QTest::newRow("sub high shelf") << CH_SUB << 2 << 100 << 238;
    QTest::newRow("main high shelf") << CH_MAIN_L << 2 << 30 << 65;
    QTest::newRow("type 3") << CH_MIC_A << 3 << 100 << 367;
    QTest::newRow("peak") << CH_SUB << 0 << 5 << 5;
}

void TestChannels::bandFreqLimits()
{
    QFETCH(int, ch);
    QFETCH(int, type);
    QFETCH(int, freq);
    QFETCH(int, stored);
    CLocalDevice dev;
    dev.setBandType(ch, 2, type);
    dev.setBandFreq(ch, 2, freq);
    QCOMPARE(dev.getBandFreq(ch, 2), stored);
    dev.setBandFreqGainQ(ch, 3, freq, 150, 10);
    // The type is set between two drag stores, so the limit is checked on setBandFreqGainQ as well
    // as on setBandFreq.
    dev.setBandType(ch, 3, type);
    dev.setBandFreqGainQ(ch, 3, freq, 150, 10);
    QCOMPARE(dev.getBandFreq(ch, 3), stored);
}

void TestChannels::packedBands_data()
{
    QTest::addColumn<uint>("freqGain");
    QTest::addColumn<uint>("qType");
    QTest::addColumn<bool>("load"); // loadBandPacked, else setBandPacked
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bypass");
    // freqGain holds the frequency in its low 16 bits and the gain in its high 16: 300 | 160 << 16
    // gives frequency 300 and gain 160. qType holds Q in its low byte and the type byte above it:
    // 0x0105 gives Q 5 and type 1, and clears the bypass set before.
    QTest::newRow("plain") << (300u | (160u << 16)) << 0x0105u << false << 300 << 160 << 5 << 1 << 0;
    // A Q of 45 is capped at 39.
    QTest::newRow("Q above 39") << (300u | (160u << 16)) << 45u << false << 300 << 160 << 39 << 0 << 0;
    // The frequency is clamped to the last index of the frequency table.
    QTest::newRow("freq 500 set") << (500u | (150u << 16)) << 0u << false << 394 << 150 << 0 << 0 << 0;
    QTest::newRow("freq 395 load") << (395u | (150u << 16)) << 0u << true << 394 << 150 << 0 << 0 << 0;
    QTest::newRow("gain above 270") << (10u | (999u << 16)) << 0u << true << 10 << 270 << 0 << 0 << 0;
    QTest::newRow("type 0x12 load") << 0u << 0x1200u << true << 0 << 0 << 0 << 0 << 0;
    // Setting splits the type byte 0x12 into type 2 and the bypass bit 0x10, while loading the
    // same word gives type 0 and bypass 0; loading 0x03 keeps type 3.
    QTest::newRow("type 0x12 set") << 0u << 0x1200u << false << 0 << 0 << 0 << 2 << 1;
    QTest::newRow("type 3 load") << 0u << 0x0300u << true << 0 << 0 << 0 << 3 << 0;
}

void TestChannels::packedBands()
{
    QFETCH(uint, freqGain);
    QFETCH(uint, qType);
    QFETCH(bool, load);
    CLocalDevice dev;
    dev.setBandBypass(CH_CENTER, 4, 1);
    RecordingObserver o;
    dev.addObserver(&o);
    if (load)
        dev.loadBandPacked(CH_CENTER, 4, freqGain, uint16_t(qType));
    else
        dev.setBandPacked(CH_CENTER, 4, freqGain, uint16_t(qType));
    QTEST(dev.getBandFreq(CH_CENTER, 4), "freq");
    QTEST(dev.getBandGain(CH_CENTER, 4), "gain");
    QTEST(int(dev.getBandQ(CH_CENTER, 4)), "q");
    QTEST(int(dev.getBandType(CH_CENTER, 4)), "type");
    QTEST(int(dev.getBandBypass(CH_CENTER, 4)), "bypass");
    // Loading is silent; setting notifies once.
    QCOMPARE(o.takeCodes(), load ? QList<int>{} : QList<int>{NOTIFY_BAND_SELECTED});
}

void TestChannels::packBandTypeByte_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bypass");
    QTest::addColumn<int>("typeByte");
    // Bypass 1 adds 0x10 to the type, so type 1 gives 0x11, while bypass 2 adds nothing.
    QTest::newRow("no bypass") << 2 << 0 << 0x02;
    QTest::newRow("bypass 1") << 1 << 1 << 0x11;
    QTest::newRow("bypass 2") << 1 << 2 << 0x01;
}

void TestChannels::packBandTypeByte()
{
    QFETCH(int, type);
    QFETCH(int, bypass);
    QFETCH(int, typeByte);
    CLocalDevice dev;
    // Group 23 at 60 allows 270, so the gain 0x0105, which is 261, is packed unclamped.
    dev.setSystemValue(23, 60); // main gains up to 270
    dev.setBandType(CH_MAIN_R, 3, type);
    dev.setBandFreqGainQ(CH_MAIN_R, 3, 0xE0, 0x0105, 17);
    dev.setBandBypass(CH_MAIN_R, 3, bypass);
    const EqBandPacked b = dev.packBand(CH_MAIN_R, 3);
    QCOMPARE(int(b.typeByte()), typeByte);
    QCOMPARE(int(b.freq()), 0xE0);
    QCOMPARE(int(b.gain()), 0x0105);
    QCOMPARE(int(b.q()), 17);
    // Packing and loading give the band back.
    CLocalDevice other;
    // A fresh device given the packed words through setBandPacked packs back to an equal band, so
    // packing and setting are inverse.
    other.setBandPacked(CH_MAIN_R, 3, b.freqGainWord(), b.qTypeWord());
    QCOMPARE(other.packBand(CH_MAIN_R, 3), b);
}

void TestChannels::packedBothBanks()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    // The sing words give frequency 100, bypass bit and Q 3; the dance words give frequency 200,
    // type 2 and Q 4.
    dev.setBandPackedBothBanks(CH_MIC_B, 2, 100u | (160u << 16), 0x1003, 200u | (140u << 16), 0x0204);
    dev.setSingDanceMode(1);
    QCOMPARE(dev.getBandFreq(CH_MIC_B, 2), 100); // the mic has no dance bank in use
    dev.setBandPackedBothBanks(CH_SUB, 2, 100u | (160u << 16), 0x1003, 200u | (140u << 16), 0x0204);
    QCOMPARE(dev.getBandFreq(CH_SUB, 2), 200);
    QCOMPARE(int(dev.getBandType(CH_SUB, 2)), 2);
    dev.setSingDanceMode(0);
    QCOMPARE(dev.getBandFreq(CH_SUB, 2), 100);
    QCOMPARE(int(dev.getBandBypass(CH_SUB, 2)), 1);
    // Two calls give two notifications: the mic write notifies too, though the mic shows no dance
    // value.
    QCOMPARE(o.takeCodes(), (QList<int>{NOTIFY_BAND_SELECTED, NOTIFY_BAND_SELECTED}));
}

void TestChannels::geqBothBanks()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    // Mic A ignores this call entirely: its gain stays at the 150 default and nothing is notified.
    dev.setGeqGainBothBanks(CH_MIC_A, 1, 200, 210);
    QCOMPARE(dev.getGeqGain(CH_MIC_A, 1), 150);
    QVERIFY(o.take().isEmpty());
    dev.setGeqGainBothBanks(CH_SURROUND_L, 1, 300, 210);
    QCOMPARE(dev.getGeqGain(CH_SURROUND_L, 1), 210);
    dev.setSingDanceMode(1);
    QCOMPARE(dev.getGeqGain(CH_SURROUND_L, 1), 270);
    QCOMPARE(o.takeCodes(), QList<int>{NOTIFY_BAND_SELECTED});
    // setGeqGainNotify writes the bank being read, here dance, and notifies once.
    dev.setGeqGainNotify(CH_SURROUND_L, 2, 180);
    QCOMPARE(dev.getGeqGain(CH_SURROUND_L, 2), 180);
    QCOMPARE(o.takeCodes(), QList<int>{NOTIFY_BAND_SELECTED});
}

void TestChannels::systemValueClampsGroup()
{
    CLocalDevice dev;
    QCOMPARE(int(dev.getSystemBlockByte(28)), 0); // limits start at 210 (+6 dB)
    dev.setSystemValue(28, 60);
    dev.setSystemValue(29, 60);
    // Band gain 260 and graphic gain 255 on all 15 bands of three channels, stored while their
    // limits allow 270.
    for (int ch : {CH_MIC_A, CH_MIC_B, CH_MUSIC_L}) {
        for (int b = 0; b < 15; ++b) {
            dev.storeBandGain(ch, b, 260, false);
            dev.storeBandGain(ch, b, 255, true);
        }
    }
    // Dropping the microphone value to 0 clamps both gain kinds of mic A and B to 210 at once;
    // music L, in the music group, keeps 260.
    dev.setSystemValue(28, 0);
    QCOMPARE(int(dev.getSystemBlockByte(28)), 0);
    for (int ch : {CH_MIC_A, CH_MIC_B}) {
        for (int b = 0; b < 15; ++b) {
            QCOMPARE(dev.getBandGain(ch, b), 210);
            QCOMPARE(dev.getGeqGain(ch, b), 210);
        }
    }
    QCOMPARE(dev.getBandGain(CH_MUSIC_L, 0), 260); // another group
    const SystemBlock before = dev.getSystemBlock();
    // Indexes 22 and 30 lie outside the group range 23 to 29 and leave the whole block unchanged.
    dev.setSystemValue(22, 5);
    dev.setSystemValue(30, 5);
    QCOMPARE(dev.getSystemBlock(), before);
    // Dance records are limited while the dance bank is active.
    dev.setSystemValue(26, 60);
    dev.setSingDanceMode(1);
    dev.storeBandGain(CH_SUB, 0, 265, false);
    // Stored at 265 under a limit of 270 while the dance bank is active; lowering the value to 20
    // clamps the dance record to 230, and index 26 lands in block byte 33.
    dev.setSystemValue(26, 20);
    QCOMPARE(dev.getBandGain(CH_SUB, 0), 230);
    QCOMPARE(int(dev.getSystemBlockByte(33)), 20);
}

void TestChannels::systemValueGroups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte"); // system block byte of the group's limit
    QTest::addColumn<QList<int>>("limited");
    // Indexes 23 to 27 land in bytes 30 to 34, while the microphone and music indexes 28 and 29
    // land in the byte of their own number.
    QTest::newRow("main") << 23 << 30 << QList<int>{CH_MAIN_L, CH_MAIN_R};
    QTest::newRow("surround") << 24 << 31 << QList<int>{CH_SURROUND_L, CH_SURROUND_R};
    QTest::newRow("center") << 25 << 32 << QList<int>{CH_CENTER};
    QTest::newRow("sub") << 26 << 33 << QList<int>{CH_SUB};
    // Effect 2 shares the effect limit but is only bound at its next gain write.
    QTest::newRow("effect") << 27 << 34 << QList<int>{CH_EFFECT};
    QTest::newRow("microphones") << 28 << 28 << QList<int>{CH_MIC_A, CH_MIC_B};
    QTest::newRow("music") << 29 << 29 << QList<int>{CH_MUSIC_L, CH_MUSIC_R};
}

void TestChannels::systemValueGroups()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    QFETCH(QList<int>, limited);
    CLocalDevice dev;
    for (int i = 23; i <= 29; ++i)
        dev.setSystemValue(i, 60); // every group allows 270
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        dev.storeBandGain(ch, 0, 260, false);
        dev.storeBandGain(ch, 1, 255, true);
    }
    // Only the chosen group's byte drops to 0; bytes 28 to 34 otherwise keep 60.
    dev.setSystemValue(index, 0); // this group allows 210 from now on
    for (int b = 28; b <= 34; ++b)
        QCOMPARE(int(dev.getSystemBlockByte(b)), b == byte ? 0 : 60);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        const bool isLimited = limited.contains(ch);
        QCOMPARE(dev.getBandGain(ch, 0), isLimited ? 210 : 260);
        QCOMPARE(dev.getGeqGain(ch, 1), isLimited ? 210 : 255);
    }
    // A gain write on effect 2 re-clamps its whole channel, so its band 0 drops to 210 only when
    // the effect group was lowered.
    dev.storeBandGain(CH_EFFECT2, 2, 150, false);
    QCOMPARE(dev.getBandGain(CH_EFFECT2, 0), index == 27 ? 210 : 260);
}

void TestChannels::resetChannelEq()
{
    CLocalDevice dev;
    dev.setSingDanceMode(1);
    dev.setBandPacked(CH_MAIN_L, 0, 5u | (200u << 16), 0x1102);
    dev.storeGeqGain(CH_MAIN_L, 0, 10);
    dev.setHighPassFreq(CH_MAIN_L, 77);
    RecordingObserver o;
    dev.addObserver(&o);
    // The reset rewrites only the EQ bands and graphic gains of the active dance record, and
    // notifies once with CHANNEL_SELECTED rather than once per band.
    dev.resetChannelEq(CH_MAIN_L);
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 0), nearestFreqIndex(25));
    QCOMPARE(dev.getBandGain(CH_MAIN_L, 0), 150);
    QCOMPARE(dev.getGeqGain(CH_MAIN_L, 0), 150);
    QCOMPARE(int(dev.getBandQ(CH_MAIN_L, 0)), 35);
    QCOMPARE(int(dev.getBandType(CH_MAIN_L, 0)), 0);
    QCOMPARE(int(dev.getBandBypass(CH_MAIN_L, 0)), 0);
    QCOMPARE(dev.getHighPassFreq(CH_MAIN_L), 77); // other fields untouched
    QCOMPARE(o.take(), (QList<Refresh>{{NOTIFY_CHANNEL_SELECTED, CH_MAIN_L, 0}}));
}

void TestChannels::eqSwitch()
{
    CLocalDevice dev;
    dev.setSingDanceMode(1);
    // Both writes land in the sing record while dance mode is active: the dance read shows bypass
    // 0, while the sing read shows bypass 1 and mode 1.
    QCOMPARE(dev.setEqSwitch(0, CH_MAIN_L, 1), false);
    dev.setEqSwitch(1, CH_MAIN_L, 1);
    dev.setEqSwitch(2, CH_MAIN_L, 1);             // unknown selector: nothing
    QCOMPARE(int(dev.getEqBypass(CH_MAIN_L)), 0); // the dance record is read
    dev.setSingDanceMode(0);
    QCOMPARE(int(dev.getEqBypass(CH_MAIN_L)), 1);
    QCOMPARE(int(dev.getEqMode(CH_MAIN_L)), 1);
}

void TestChannels::outOfRangeChannelsAreIgnored()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    // For negative channels and channel 12 and above every setter is ignored and every getter
    // returns 0.
    for (int ch : {-1, 12, 255}) {
        dev.setHighPassFreq(ch, 5);
        dev.setBandGain(ch, 0, 100, false);
        dev.setBandType(ch, 0, 1);
        dev.setCompRatio(ch, 1);
        dev.resetChannelEq(ch);
        dev.clampEqGains(ch);
        QCOMPARE(dev.getBandFreq(ch, 0), 0);
        QCOMPARE(dev.getDelay(ch), 0);
    }
    // Band 30 and band -1 are ignored the same way, and none of these calls notifies.
    dev.setBandGain(CH_MIC_A, 30, 100, false);
    dev.setBandQ(CH_MIC_A, -1, 3);
    QCOMPARE(int(dev.getBandQ(CH_MIC_A, 30)), 0);
    QVERIFY(o.take().isEmpty());
}

QTEST_GUILESS_MAIN(TestChannels)
#include "tst_channels.moc"

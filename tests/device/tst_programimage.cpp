// Loading the current program image into the channel records.
#include "recordingobserver.h"

#include <QtTest>

namespace
{

// A hand-built image: every channel's filters, bands and bypass flags carry values that
// tell the channel, the bank and the band apart.
ProgramImage handBuiltImage()
{
    // Each value encodes the channel, the bank and the band, so a loader that takes a byte from
    // the wrong place shows up as a wrong number.
    ProgramImage img;
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        for (bool dance : {false, true}) {
            // A negative offset means the channel has no bank for that mode, and it is skipped.
            const int hp = imageHighPassOffset(ch, dance);
            if (hp < 0)
                continue;
            ImageFilter f;
            f.setFreq(20 + 10 * ch + (dance ? 5 : 0));
            // The codes 3 and 9 (high-pass) and 7 and 15 (low-pass) exercise the slope conversion;
            // the loaders give 3, 8, 6 and 14.
            f.setSlope(dance ? 9 : 3);
            img.setFilter(hp, f);
            f.setFreq(300 + 5 * ch + (dance ? 2 : 0));
            f.setSlope(dance ? 15 : 7);
            img.setFilter(imageLowPassOffset(ch, dance), f);
            // Bit 0 is the EQ bypass: 0x02 loads as off and 0x03 as on.
            img[imageEqBypassOffset(ch, dance)] = dance ? 0x03 : 0x02;
            for (int b = 0; b < bandsOfChannel(ch); ++b) {
                EqBandPacked band;
                band.setFreq(100 + 10 * b + ch + (dance ? 1 : 0));
                band.setGain(140 + b);
                band.setQ(b + (dance ? 2 : 0));
                // Type 0 to 3, EQ_BYPASS_BIT on odd bands, and 0x20 on the dance bank, which must
                // not appear in the loaded type.
                band.setTypeByte(b % 4 + (b % 2 ? EQ_BYPASS_BIT : 0) + (dance ? 0x20 : 0));
                img.setBand(imageEqOffset(ch, dance), b, band);
            }
        }
    }
    img.setValidMark();
    return img;
}

} // namespace

class TestProgramImage : public QObject
{
    Q_OBJECT
private slots:
    // The image is a global, so each test starts from an all-zero image, and the last test leaves
    // it that way.
    void init() { g_currentProgram = ProgramImage{}; }
    void cleanupTestCase() { g_currentProgram = ProgramImage{}; }
    void layoutOffsets();
    void outputLoader();
    void inputLoader();
    void filterSlopeConversion_data();
    void filterSlopeConversion();
    void bandTypeByte_data();
    void bandTypeByte();
    void clampsOutOfRangeImage_data();
    void clampsOutOfRangeImage();
};

void TestProgramImage::layoutOffsets()
{
    // Bytes 262 and 263 hold main left's high-pass frequency, low byte first: 0x40 + 0x01 × 256 =
    // 320. Byte 264 holds its slope code 9, which loads as 8.
    g_currentProgram[262] = 0x40;
    g_currentProgram[263] = 0x01;
    g_currentProgram[264] = 0x09;
    CLocalDevice dev;
    dev.loadOutputChannelsFromProgram();
    QCOMPARE(dev.getHighPassFreq(CH_MAIN_L), 320);
    QCOMPARE(int(dev.getHighPassSlope(CH_MAIN_L)), 8);
    QCOMPARE(ProgramImage::linkMicAB, 20);
    QCOMPARE(ProgramImage::linkMusicLR, 186);
    QCOMPARE(ProgramImage::linkMainLR, 269);
    QCOMPARE(ProgramImage::linkSurroundLR, 435);
    QCOMPARE(ProgramImage::autoFlag, 2105);
    // The delay words: one a channel with a delay, for both blocks.
    const int delays[CHANNEL_COUNT] = {-1, -1, 202, 229, 344, 385, -1, 260, 303, 426, 469, -1};
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        QCOMPARE(imageDelayOffset(ch), delays[ch]);
    QCOMPARE(imageDelayOffset(CHANNEL_COUNT), -1);
}

void TestProgramImage::outputLoader()
{
    g_currentProgram = handBuiltImage();
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    dev.loadOutputChannelsFromProgram();
    // For this image the output loader raises exactly these three notices, in this order.
    QCOMPARE(o.take(), (QList<Refresh>{{NOTIFY_LOWPASS_FREQ_CHANGED, 0, 0},
                                       {NOTIFY_LOWPASS_SLOPE_CHANGED, 0, 0},
                                       {NOTIFY_BAND_SELECTED, 0, 0}}));
    for (int ch : {CH_SUB, CH_CENTER, CH_MAIN_L, CH_MAIN_R, CH_SURROUND_L, CH_SURROUND_R}) {
        // Both banks are loaded whatever the sing/dance byte.
        for (bool dance : {false, true}) {
            dev.setSingDanceMode(dance ? 1 : 0);
            QCOMPARE(dev.getHighPassFreq(ch), 20 + 10 * ch + (dance ? 5 : 0));
            QCOMPARE(int(dev.getHighPassSlope(ch)), dance ? 8 : 3);
            QCOMPARE(dev.getLowPassFreq(ch), 300 + 5 * ch + (dance ? 2 : 0));
            QCOMPARE(int(dev.getLowPassSlope(ch)), dance ? 14 : 6);
            QCOMPARE(int(dev.getEqBypass(ch)), dance ? 1 : 0);
            const int bands = bandsOfChannel(ch);
            for (int b = 0; b < bands; ++b) {
                QCOMPARE(dev.getBandFreq(ch, b), 100 + 10 * b + ch + (dance ? 1 : 0));
                QCOMPARE(dev.getBandGain(ch, b), 140 + b);
                QCOMPARE(int(dev.getBandQ(ch, b)), b + (dance ? 2 : 0));
                QCOMPARE(int(dev.getBandType(ch, b)), b % 4);
                QCOMPARE(int(dev.getBandBypass(ch, b)), b % 2);
            }
            // The first band past the channel's count keeps its start value: in the dance bank,
            // the index nearest the default table's frequency; in the other bank, 238.
            QCOMPARE(dev.getBandFreq(ch, bands),
                     dance ? nearestFreqIndex(g_defaultBandFreqs[ch][bands]) : 238);
        }
    }
    dev.setSingDanceMode(0);
    // Inputs: only the bypass flags are loaded here (bit 0 of 0x02 is clear).
    dev.setEqBypass(CH_MIC_B, 1);
    dev.loadOutputChannelsFromProgram();
    QCOMPARE(int(dev.getEqBypass(CH_MIC_B)), 0);
    QCOMPARE(dev.getHighPassFreq(CH_MIC_A), 35);
    QCOMPARE(dev.getBandFreq(CH_MIC_A, 0), 35);
}

void TestProgramImage::inputLoader()
{
    g_currentProgram = handBuiltImage();
    // Only microphone A's bypass byte is 0x01; the others stay 0x02, yet their flags must stay at
    // 1, because the input loader reads only microphone A's.
    g_currentProgram[imageEqBypassOffset(CH_MIC_A, false)] = 0x01;
    CLocalDevice dev;
    for (int ch : {CH_MIC_B, CH_MUSIC_L, CH_MUSIC_R, CH_EFFECT, CH_EFFECT2})
        dev.setEqBypass(ch, 1);
    RecordingObserver o;
    dev.addObserver(&o);
    dev.loadInputChannelsFromProgram();
    QVERIFY(o.take().isEmpty());
    QCOMPARE(int(dev.getEqBypass(CH_MIC_A)), 1);
    for (int ch : {CH_MIC_B, CH_MUSIC_L, CH_MUSIC_R, CH_EFFECT, CH_EFFECT2})
        QCOMPARE(int(dev.getEqBypass(ch)), 1); // left as they were
    for (int ch : {CH_MIC_A, CH_MIC_B, CH_MUSIC_L, CH_MUSIC_R, CH_EFFECT, CH_EFFECT2}) {
        // Inputs load from the sing bank only, so the expected values carry no dance offset;
        // low-pass code 7 loads as 6.
        QCOMPARE(dev.getHighPassFreq(ch), 20 + 10 * ch);
        QCOMPARE(dev.getLowPassFreq(ch), 300 + 5 * ch);
        QCOMPARE(int(dev.getLowPassSlope(ch)), 6);
        for (int b = 0; b < bandsOfChannel(ch); ++b) {
            QCOMPARE(dev.getBandFreq(ch, b), 100 + 10 * b + ch);
            QCOMPARE(int(dev.getBandType(ch, b)), b % 4);
            QCOMPARE(int(dev.getBandBypass(ch, b)), b % 2);
        }
    }
    // Output channels untouched.
    QCOMPARE(dev.getHighPassFreq(CH_MAIN_L), 35);
    QCOMPARE(dev.getBandFreq(CH_MAIN_L, 0), nearestFreqIndex(25));
}

// Odd device codes drop to the even code below (7 to 6, 9 to 8, 15 to 14), and anything above 15
// is held at 14.
void TestProgramImage::filterSlopeConversion_data()
{
    QTest::addColumn<int>("deviceSlope");
    QTest::addColumn<int>("modelSlope");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("7") << 7 << 6;
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("15") << 15 << 14;
    QTest::newRow("beyond the codes") << 200 << 14;
}

void TestProgramImage::filterSlopeConversion()
{
    QFETCH(int, deviceSlope);
    // Byte 2 of effect 2's filter record is its high-pass slope code, as the check below reads it.
    g_currentProgram[ProgramImage::filtersEffect2 + 2] = uint8_t(deviceSlope);
    CLocalDevice dev;
    dev.loadInputChannelsFromProgram();
    QTEST(int(dev.getHighPassSlope(CH_EFFECT2)), "modelSlope");
}

// Bit 0x10 is the band's bypass and the low bits its type, while 0x20 is ignored. A type above 3
// loads as peak (0): 0x15 gives peak with bypass, 0x0F peak without.
void TestProgramImage::bandTypeByte_data()
{
    QTest::addColumn<int>("typeByte");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bypass");
    QTest::newRow("0x13") << 0x13 << 3 << 1;
    QTest::newRow("0x23") << 0x23 << 3 << 0;
    QTest::newRow("0x01") << 0x01 << 1 << 0;
    QTest::newRow("type 5 reads as peak") << 0x15 << 0 << 1;
    QTest::newRow("type 15 reads as peak") << 0x0F << 0 << 0;
}

void TestProgramImage::bandTypeByte()
{
    QFETCH(int, typeByte);
    EqBandPacked b;
    b.setFreq(200);
    b.setTypeByte(unsigned(typeByte));
    // Band 6 of surround right's dance bank; the mode must be 1 to read it back.
    g_currentProgram.setBand(imageEqOffset(CH_SURROUND_R, true), 6, b);
    CLocalDevice dev;
    dev.loadOutputChannelsFromProgram();
    dev.setSingDanceMode(1);
    QTEST(int(dev.getBandType(CH_SURROUND_R, 6)), "type");
    QTEST(int(dev.getBandBypass(CH_SURROUND_R, 6)), "bypass");
}

void TestProgramImage::clampsOutOfRangeImage_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("output loader") << true;
    QTest::newRow("input loader") << false;
}

void TestProgramImage::clampsOutOfRangeImage()
{
    QFETCH(bool, output);
    // An image from the device or a file may hold anything: what the loaders store must
    // stay inside the frequency, Q and type tables and the model's slope codes.
    g_currentProgram.fill(0xFF);
    CLocalDevice dev;
    if (output)
        dev.loadOutputChannelsFromProgram();
    else
        dev.loadInputChannelsFromProgram();
    const QList<int> channels =
        output ? QList<int>{CH_SUB, CH_CENTER, CH_MAIN_L, CH_MAIN_R, CH_SURROUND_L, CH_SURROUND_R}
               : QList<int>{CH_MIC_A, CH_MIC_B, CH_MUSIC_L, CH_MUSIC_R, CH_EFFECT, CH_EFFECT2};
    for (int ch : channels) {
        for (int dance : {0, 1}) {
            // The input loader fills no dance bank, so inputs are checked in mode 0 only.
            if (dance && !output)
                continue;
            dev.setSingDanceMode(dance);
            QCOMPARE(dev.getHighPassFreq(ch), FREQ_INDEX_MAX);
            QCOMPARE(dev.getLowPassFreq(ch), FREQ_INDEX_MAX);
            QCOMPARE(int(dev.getHighPassSlope(ch)), XOVER_SLOPE_MAX);
            QCOMPARE(int(dev.getLowPassSlope(ch)), XOVER_SLOPE_MAX);
            if (output || ch == CH_MIC_A) // the input loader takes only microphone A's flag
                QCOMPARE(int(dev.getEqBypass(ch)), 1);
            for (int b = 0; b < bandsOfChannel(ch); ++b) {
                QCOMPARE(dev.getBandFreq(ch, b), FREQ_INDEX_MAX);
                QCOMPARE(dev.getBandGain(ch, b), GAIN_CODE_MAX);
                QCOMPARE(int(dev.getBandQ(ch, b)), BAND_Q_MAX);
                QCOMPARE(int(dev.getBandType(ch, b)), int(EQ_TYPE_PEAK));
                QCOMPARE(int(dev.getBandBypass(ch, b)), 1);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestProgramImage)
#include "tst_programimage.moc"

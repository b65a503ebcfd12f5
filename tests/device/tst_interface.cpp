// Compile-time checks of the device interface and its shared records.
#include "idevice.h"

#include <QtTest>

class TestInterface : public QObject
{
    Q_OBJECT
private slots:
    void recordSizes();
    void packedBandWords();
    void slopeCodes_data();
    void slopeCodes();
    void imageOffsets();
};

// The static_asserts stop the build if a record size changes, and only the abstract check runs as
// a test.
void TestInterface::recordSizes()
{
    static_assert(sizeof(ProgramImage) == PROGRAM_IMAGE_SIZE, "image is a plain byte array");
    static_assert(sizeof(DeviceInfoBlock) == 66, "");
    static_assert(sizeof(EqBandPacked) == 6, "");
    static_assert(sizeof(ImageFilter) == 3, "");
    static_assert(
        sizeof(RemoteKeyMap) == 70 && sizeof(IrAdvancedParams) == 20 && sizeof(Rs232CodeTable) == 70, "");
    // With 42 chunks of 64 bytes, the image is 2688 bytes.
    static_assert(PROGRAM_CHUNK_COUNT * PROGRAM_CHUNK_SIZE == PROGRAM_IMAGE_SIZE, "");
    QVERIFY(std::is_abstract<IDEVICE>::value);
}

void TestInterface::packedBandWords()
{
    // The first word's bytes 8A 01 0E 01 give frequency 0x018A = 394 and gain 0x010E = 270. The
    // second word gives Q 0x27, and its high byte 0x12 carries type 2 and the bypass flag.
    const EqBandPacked b = EqBandPacked::fromWords(0x010E018Au, 0x1227u);
    QCOMPARE(int(b[0]), 0x8A);
    QCOMPARE(int(b[1]), 0x01);
    QCOMPARE(int(b.freq()), 394);
    QCOMPARE(int(b.gain()), 270);
    QCOMPARE(int(b.q()), 0x27);
    QCOMPARE(int(b.bandType()), 2);
    QVERIFY(b.bypass());
    QCOMPARE(b.freqGainWord(), 0x010E018Au);
    QCOMPARE(int(b.qTypeWord()), 0x1227);
}

void TestInterface::slopeCodes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("device");
    QTest::newRow("flat") << 0 << 0;
    QTest::newRow("5 unchanged") << 5 << 5;
    // The model skips no codes, but the device skips 6: model 6 becomes 7 and model 14 becomes 15.
    QTest::newRow("6 skips a code") << 6 << 7;
    QTest::newRow("last") << 14 << 15;
}

void TestInterface::slopeCodes()
{
    QFETCH(int, model);
    QFETCH(int, device);
    QCOMPARE(int(xoverToProgramSlope(uint8_t(model))), device);
    QCOMPARE(int(programToXoverSlope(device)), model);
    QCOMPARE(int(programToXoverSlope(6)), 6); // device code 6 reads as model 6 as well
    // Device codes beyond the table read as the highest model slope.
    QCOMPARE(int(programToXoverSlope(200)), XOVER_SLOPE_MAX);
}

void TestInterface::imageOffsets()
{
    QCOMPARE(imageHighPassOffset(CH_MAIN_L, false), 262);
    QCOMPARE(imageLowPassOffset(CH_MAIN_L, true), 279);
    QCOMPARE(imageEqOffset(CH_SURROUND_R, true), 1928);
    QCOMPARE(imageEqBypassOffset(CH_EFFECT2, false), 2650);
    // Microphone A has no EQ offset in the image, and channel 12 is out of range.
    QCOMPARE(imageEqOffset(CH_MIC_A, true), -1);
    QCOMPARE(imageEqOffset(12, false), -1);
    ProgramImage img;
    // A fresh image reads as invalid until setValidMark is called.
    QVERIFY(!img.isValid());
    img.setValidMark();
    QVERIFY(img.isValid());
    // A 6-byte band at 2684 would end at 2690, beyond the 2688-byte image.
    QCOMPARE(int(img.band(2684, 0).freq()), 0); // would cross the end: reads as zeros
    // Chunk 42 is one past the last chunk.
    QVERIFY(img.chunk(42) == nullptr);
}

QTEST_GUILESS_MAIN(TestInterface)
#include "tst_interface.moc"

// The model's offline program bank and its block file operations.
#include "recordingobserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Copies n bytes from p into a QByteArray, so raw uint8_t buffers can be compared with QCOMPARE
// and printed when they differ.
QByteArray bytes(const uint8_t* p, int n)
{
    return QByteArray(reinterpret_cast<const char*>(p), n);
}

// Reads every block of entry prog through getProgramBlock and joins them into PROGRAM_BLOCKS ×
// PROGRAM_BLOCK_SIZE bytes, so two whole entries compare in one check.
QByteArray entryBytes(CLocalDevice& dev, int prog)
{
    QByteArray all;
    uint8_t block[PROGRAM_BLOCK_SIZE];
    for (int b = 0; b < PROGRAM_BLOCKS; ++b) {
        dev.getProgramBlock(prog, b, block);
        all += bytes(block, PROGRAM_BLOCK_SIZE);
    }
    return all;
}

// Sixteen name characters; the literal's closing NUL fills the seventeenth byte, and the tests
// only ever compare the first 16.
const uint8_t kName[17] = "Program three   ";

} // namespace

class TestProgramBank : public QObject
{
    Q_OBJECT
private slots:
    void splitValues_data();
    void splitValues();
    void storeAndRecall();
    void namesAndUsedMark();
    void unpackClampsCorruptEntry();
    void noFileMeansFalse();
    void fileRoundTrip();
    void shortFileLeavesModelUnchanged_data();
    void shortFileLeavesModelUnchanged();
    void failedWriteReportsFalse();
    void outOfRangeNumbersAreIgnored();

private:
    // One temporary directory for the whole run; each test gives its files their own names in it,
    // and the directory goes when the test object is destroyed.
    QTemporaryDir m_dir;
};

// A value is kept as a high byte and a 7-bit low byte: 394 is 3 × 128 + 10 and 32767 is 255 × 128
// + 127. The high part keeps only 8 bits, so 40000 (312 × 128 + 64) stores 312 mod 256 = 56 and
// comes back as 56 × 128 + 64 = 7232.
void TestProgramBank::splitValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("restored");
    QTest::newRow("394") << 394 << 3 << 10 << 394;
    QTest::newRow("20000") << 20000 << 156 << 32 << 20000;
    QTest::newRow("32767") << 32767 << 255 << 127 << 32767;
    QTest::newRow("40000 keeps 8 high bits") << 40000 << 56 << 64 << 7232;
}

void TestProgramBank::splitValues()
{
    QFETCH(int, value);
    QFETCH(int, high);
    QFETCH(int, low);
    CLocalDevice dev;
    dev.setDelay(CH_CENTER, value);
    dev.storeProgram(3, kName);
    uint8_t block[PROGRAM_BLOCK_SIZE];
    // The centre channel's delay is read from bytes 2 and 3 of block 4 × CH_CENTER + 2 of the
    // stored entry.
    dev.getProgramBlock(3, 4 * CH_CENTER + 2, block);
    QCOMPARE(int(block[2]), high);
    QCOMPARE(int(block[3]), low);
    // Zeroing the delay before the recall means the restored value can only come from the entry.
    dev.setDelay(CH_CENTER, 0);
    dev.recallProgram(3);
    QTEST(dev.getDelay(CH_CENTER), "restored");
}

// Settings are stored into entry 3 of one device, and the entry's blocks are copied into a fresh
// device and recalled there, so each check covers only what the entry bytes carry.
void TestProgramBank::storeAndRecall()
{
    CLocalDevice dev;
    dev.setSystemValue(29, 60);
    // Band 4 gets frequency 394 in the low 16 bits and gain 270 in the high 16 bits; the second
    // word is expected back as Q 39 and type 2.
    dev.setBandPacked(CH_MUSIC_R, 4, 394u | (270u << 16), 0x1227);
    dev.setBandPacked(CH_MUSIC_R, 5, 100u, 0);
    dev.setHighPassFreq(CH_MUSIC_R, 120);
    dev.setLowPassSlope(CH_MUSIC_R, 11);
    dev.setCompRatio(CH_MUSIC_R, 9);
    dev.setCompExtra2(CH_MUSIC_R, 12);
    dev.setExtraB(CH_MUSIC_R, 33);
    dev.setExtraE(CH_MUSIC_R, 44);
    dev.setInputLink(1);
    dev.setChannelLink(1);
    dev.setHighPassFreq(CH_EFFECT, 99);
    dev.storeProgram(3, kName);
    QVERIFY(dev.isProgramUsed(3));

    CLocalDevice fresh;
    for (int b = 0; b < PROGRAM_BLOCKS; ++b) {
        uint8_t block[PROGRAM_BLOCK_SIZE];
        dev.getProgramBlock(3, b, block);
        fresh.setProgramBlock(3, b, block);
    }
    fresh.recallProgram(3);
    QCOMPARE(fresh.getBandFreq(CH_MUSIC_R, 4), 394);
    QCOMPARE(fresh.getBandGain(CH_MUSIC_R, 4), 270);
    QCOMPARE(int(fresh.getBandQ(CH_MUSIC_R, 4)), 39);
    QCOMPARE(int(fresh.getBandType(CH_MUSIC_R, 4)), 2);
    QCOMPARE(int(fresh.getBandBypass(CH_MUSIC_R, 4)), 0);              // the bypass is not kept
    QCOMPARE(fresh.getBandFreq(CH_MUSIC_R, 5), nearestFreqIndex(152)); // bands 5.. are not kept
    QCOMPARE(fresh.getHighPassFreq(CH_MUSIC_R), 120);
    QCOMPARE(int(fresh.getLowPassSlope(CH_MUSIC_R)), 11);
    QCOMPARE(int(fresh.getCompRatio(CH_MUSIC_R)), 9);
    QCOMPARE(int(fresh.getCompExtra2(CH_MUSIC_R)), 12);
    QCOMPARE(int(fresh.getExtraB(CH_MUSIC_R)), 33);
    QCOMPARE(int(fresh.getExtraE(CH_MUSIC_R)), 44);
    QCOMPARE(fresh.getInputLink(), 1);
    QCOMPARE(fresh.isChannelLinked(), 1);
    QCOMPARE(fresh.getHighPassFreq(CH_EFFECT), 35); // channels 6..11 are not kept
    fresh.storeNameIntoProgram(5);                  // the recalled name became the current name
    uint8_t name[16];
    // The entry must be marked used first, because an unused entry's name reads as blanks.
    fresh.setProgramUsed(5, true);
    fresh.getProgramName(5, name);
    QCOMPARE(bytes(name, 16), bytes(kName, 16));
}

// A name reads back only while the entry's used mark, the byte 0x5A in the settings block, is set;
// clearing an entry hides its name without erasing its bytes, and neither store nor recall
// notifies observers.
void TestProgramBank::namesAndUsedMark()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    dev.setProgramName(4, kName); // whatever the used mark
    uint8_t name[16];
    dev.getProgramName(4, name);
    QCOMPARE(bytes(name, 16), QByteArray(16, ' ')); // not used: blanks
    dev.setProgramUsed(4, true);
    dev.getProgramName(4, name);
    QCOMPARE(bytes(name, 16), bytes(kName, 16));
    uint8_t settings[PROGRAM_BLOCK_SIZE];
    dev.getProgramBlock(4, PROGRAM_BLOCK_SETTINGS, settings);
    QCOMPARE(int(settings[PROGRAM_SETTINGS_USED]), 0x5A);
    dev.clearProgram(4);
    dev.getProgramName(4, name);
    QCOMPARE(bytes(name, 16), QByteArray(16, ' '));
    uint8_t block[PROGRAM_BLOCK_SIZE];
    dev.getProgramBlock(4, PROGRAM_BLOCK_NAME, block); // the old name stays in the entry
    QCOMPARE(bytes(block, 16), bytes(kName, 16));
    dev.storeProgram(6, kName);
    dev.recallProgram(6);
    QVERIFY(o.take().isEmpty()); // the bank raises nothing
}

void TestProgramBank::unpackClampsCorruptEntry()
{
    // An entry read from a file may hold anything; recalling it keeps the channel
    // inside the model's tables.
    CLocalDevice dev;
    // Blocks 0 to 23 of program 2 are filled with 0xFF, so every byte the recall reads holds the
    // largest byte value.
    uint8_t junk[PROGRAM_BLOCK_SIZE];
    std::memset(junk, 0xFF, sizeof junk);
    for (int b = 0; b < 24; ++b)
        dev.setProgramBlock(2, b, junk);
    dev.recallProgram(2);
    // Channels 0 to 5 are the ones an entry keeps; each field must come back at its table maximum
    // rather than at 255.
    for (int ch = 0; ch < 6; ++ch) {
        dev.setSingDanceMode(0);
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(dev.getBandFreq(ch, b), FREQ_INDEX_MAX);
            QCOMPARE(dev.getBandGain(ch, b), GAIN_CODE_MAX);
            QCOMPARE(int(dev.getBandQ(ch, b)), BAND_Q_MAX);
            QCOMPARE(int(dev.getBandType(ch, b)), int(EQ_TYPE_PEAK));
        }
        QCOMPARE(dev.getHighPassFreq(ch), FREQ_INDEX_MAX);
        QCOMPARE(dev.getLowPassFreq(ch), FREQ_INDEX_MAX);
        QCOMPARE(int(dev.getHighPassSlope(ch)), XOVER_SLOPE_MAX);
        QCOMPARE(int(dev.getLowPassSlope(ch)), XOVER_SLOPE_MAX);
        // 255 × 128 + 255 = 32895: the recall does not mask the low byte to 7 bits, so the result
        // lies above 32767, the largest value the store splits without loss.
        QCOMPARE(dev.getDelay(ch), 255 * 128 + 255); // high x 128 + low, not clamped
    }
}

// With no open file every transfer reports false and no file is created; a file in a folder that
// does not exist cannot be used either.
void TestProgramBank::noFileMeansFalse()
{
    CLocalDevice dev;
    const QString path = m_dir.filePath("never.pro");
    QVERIFY(dev.openProgramFile(path, 1)); // reports true, opens nothing
    QVERIFY(!dev.hasProgramFile());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!dev.writeProgramToFile(1));
    QVERIFY(!dev.readProgramFromFile(1));
    QVERIFY(!dev.writeAllProgramsToFile());
    QVERIFY(!dev.readAllProgramsFromFile());
    dev.closeProgramFile();
    QVERIFY(!dev.useProgramFile(m_dir.filePath("missing/dir/x.pro"), false));
    QVERIFY(!dev.hasProgramFile());
}

// A one-program file holds exactly one entry and the bank file sixteen. Entry 2 read back into
// entry 9 must match byte for byte, and the bank file must reproduce programs 1 to 16.
void TestProgramBank::fileRoundTrip()
{
    const QString single = m_dir.filePath("one.dpo");
    const QString all = m_dir.filePath("all.dpos");
    CLocalDevice src;
    src.setHighPassFreq(CH_MIC_B, 77);
    src.storeProgram(2, kName);
    src.storeProgram(16, kName);
    QVERIFY(src.useProgramFile(single, true));
    QVERIFY(src.writeProgramToFile(2));
    src.closeProgramFile();
    QCOMPARE(QFileInfo(single).size(), qint64(PROGRAM_ENTRY_SIZE));
    QVERIFY(src.useProgramFile(all, true));
    QVERIFY(src.writeAllProgramsToFile());
    src.closeProgramFile();
    QCOMPARE(QFileInfo(all).size(), qint64(16 * PROGRAM_ENTRY_SIZE));

    CLocalDevice dst;
    QVERIFY(dst.useProgramFile(single, false));
    QVERIFY(dst.readProgramFromFile(9));
    dst.closeProgramFile();
    QCOMPARE(entryBytes(dst, 9), entryBytes(src, 2));
    dst.recallProgram(9);
    QCOMPARE(dst.getHighPassFreq(CH_MIC_B), 77);

    CLocalDevice dst2;
    QVERIFY(dst2.useProgramFile(all, false));
    QVERIFY(dst2.readAllProgramsFromFile());
    for (int p = 1; p <= 16; ++p)
        QCOMPARE(entryBytes(dst2, p), entryBytes(src, p));
    QVERIFY(dst2.isProgramUsed(16));
}

// Each row makes a file that is too short: empty, one 16-byte block short, cut three bytes into a
// block, or one entry short of sixteen.
void TestProgramBank::shortFileLeavesModelUnchanged_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("size");
    QTest::newRow("one program, empty") << false << 0;
    QTest::newRow("one program, one block short") << false << PROGRAM_ENTRY_SIZE - 16;
    QTest::newRow("one program, cut in a block") << false << PROGRAM_ENTRY_SIZE - 3;
    QTest::newRow("all programs, one entry short") << true << 15 * PROGRAM_ENTRY_SIZE;
}

void TestProgramBank::shortFileLeavesModelUnchanged()
{
    QFETCH(bool, all);
    QFETCH(int, size);
    // The size in the name keeps the rows from sharing a file.
    const QString path = m_dir.filePath(QStringLiteral("short%1.bin").arg(size));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, '\x11'));
    }
    CLocalDevice dev;
    // Storing program 1 gives the bank a non-blank entry, so a partial overwrite would show in the
    // comparison.
    dev.storeProgram(1, kName);
    QList<QByteArray> before;
    // Snapshot of every entry: a short read must change nothing, not even the blocks it read
    // before the file ran out.
    for (int p = 0; p < PROGRAM_BANK_ENTRIES; ++p)
        before.append(entryBytes(dev, p));
    QVERIFY(dev.useProgramFile(path, false));
    QVERIFY(!(all ? dev.readAllProgramsFromFile() : dev.readProgramFromFile(1)));
    for (int p = 0; p < PROGRAM_BANK_ENTRIES; ++p)
        QCOMPARE(entryBytes(dev, p), before[p]);
    // The file position went back to where the program began.
    if (size >= PROGRAM_BLOCK_SIZE) {
        // Block 0 read into entry 5 must be the file's first 16 bytes of 0x11, which shows the
        // position went back to the start; rows shorter than one block skip this check.
        QVERIFY(dev.readProgramBlockFromFile(5, 0));
        uint8_t block[PROGRAM_BLOCK_SIZE];
        dev.getProgramBlock(5, 0, block);
        QCOMPARE(bytes(block, 16), QByteArray(16, '\x11'));
    }
}

void TestProgramBank::failedWriteReportsFalse()
{
    // A device that refuses every write (a full disk): the block that could not be
    // written is reported at once, not taken as written.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no always-full device on this system");
    CLocalDevice dev;
    // Opening the always-full device for writing succeeds; only the writes must report false.
    QVERIFY(dev.useProgramFile(QStringLiteral("/dev/full"), true));
    QVERIFY(!dev.writeProgramBlockToFile(0, 0));
    QVERIFY(!dev.writeProgramToFile(0));
    QVERIFY(!dev.writeAllProgramsToFile());
    dev.closeProgramFile();
}

// Programs 18, 30 and -1 and block 26 lie outside the bank. Writes to them are dropped, a block
// read fills the buffer (which held 0x33) with zeros, a name reads as blanks, and the block-26
// write does not reach entry 0.
void TestProgramBank::outOfRangeNumbersAreIgnored()
{
    CLocalDevice dev;
    uint8_t block[PROGRAM_BLOCK_SIZE];
    std::memset(block, 0x33, sizeof block);
    dev.setProgramBlock(18, 0, block);
    dev.setProgramBlock(0, 26, block);
    dev.setProgramBlock(-1, 0, block);
    dev.storeProgram(18, kName);
    dev.recallProgram(-1);
    dev.setProgramUsed(18, true);
    QVERIFY(!dev.isProgramUsed(18));
    dev.getProgramBlock(18, 0, block);
    QCOMPARE(bytes(block, 16), QByteArray(16, '\0'));
    dev.getProgramName(30, block);
    QCOMPARE(bytes(block, 16), QByteArray(16, ' '));
    dev.getProgramBlock(0, 0, block);
    QVERIFY(bytes(block, 16) != QByteArray(16, '\x33'));
}

QTEST_GUILESS_MAIN(TestProgramBank)
#include "tst_programbank.moc"

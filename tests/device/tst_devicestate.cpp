// Device state, tables and information block of the parameter model.
#include "recordingobserver.h"

#include <QtTest>

// Exercises CLocalDevice, the parameter model, through its getters and setters, starting from a
// fresh device in each slot.
class TestDeviceState : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void deviceInfoIndexMap_data();
    void deviceInfoIndexMap();
    void deviceInfoWordHighByteAdds();
    void effectInfo();
    void systemAndDbBlocks();
    void deviceTables();
    void setupIndexResets();
    void programDirectory_data();
    void programDirectory();
    void counter_data();
    void counter();
    void selection();
    void stateBytes();
    void programChunks();
    void programChunkNumbersOutOfRange_data();
    void programChunkNumbersOutOfRange();
    void nameEntriesAndLevels();
};

void TestDeviceState::construction()
{
    CLocalDevice dev;
    QCOMPARE(dev.isConnected(), 0);
    // A fresh device has ID 1, output 1 selected, and channel 0 and band 0 selected.
    QCOMPARE(dev.getDeviceId(), 1);
    QCOMPARE(dev.getOutputSelected(), 1);
    QCOMPARE(dev.getSelectedChannel(), 0);
    QCOMPARE(dev.getSelectedBand(), 0);
    QCOMPARE(int(dev.getSingDanceMode()), 0);
    QCOMPARE(int(dev.getLanguage()), 23);
    QCOMPARE(dev.getBusyLevel(), 0);
    QCOMPARE(int(dev.getRequestState()), 0);
    // All six maximum volumes start at 60.
    for (uint8_t v : {dev.getMaxVolume1(), dev.getMaxVolume2(), dev.getMaxVolume3(), dev.getMaxVolume4(),
                      dev.getMaxVolume5(), dev.getMaxVolume6()})
        QCOMPARE(int(v), 60);
    QCOMPARE(dev.getDeviceInfo(), DeviceInfoBlock{});
    // A program name is 16 bytes and starts as spaces.
    uint8_t name[16];
    dev.getProgramName(0, name);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(name), 16), QByteArray(16, ' '));
    // Only program 0 counts as used at the start.
    QVERIFY(dev.isProgramUsed(0));
    QVERIFY(!dev.isProgramUsed(1) && !dev.isProgramUsed(17));
    // Fresh directory bytes read 0x20 up to column 19 of row 41, but 0 at column 20 and on row 42.
    QCOMPARE(int(dev.getProgramDirByte(41, 19)), 0x20);
    QCOMPARE(int(dev.getProgramDirByte(41, 20)), 0);
    QCOMPARE(int(dev.getProgramDirByte(42, 0)), 0);
    uint8_t chunk[64];
    dev.getProgramChunk(15, 41, chunk);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(chunk), 64), QByteArray(64, ' '));
    // Setting one maximum volume leaves the next one at its default.
    dev.setMaxVolume5(7);
    QCOMPARE(int(dev.getMaxVolume5()), 7);
    QCOMPARE(int(dev.getMaxVolume6()), 60);
}

void TestDeviceState::deviceInfoIndexMap_data()
{
    QTest::addColumn<int>("index");
    // Index 0 to 10 map to themselves and 11 to 22 move up one byte. Index 23 goes to byte 63, 63
    // goes to 64, and 64 writes nothing. Only the low byte of the index counts, so 266 acts as 10.
    QTest::addColumn<int>("byte"); // -1: nothing written
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("device type") << 10 << 10;
    QTest::newRow("11 shifts") << 11 << 12;
    QTest::newRow("22 shifts") << 22 << 23;
    QTest::newRow("23") << 23 << 63;
    QTest::newRow("48") << 48 << 48;
    QTest::newRow("62") << 62 << 62;
    QTest::newRow("63 extra inputs") << 63 << 64;
    QTest::newRow("64 ignored") << 64 << -1;
    QTest::newRow("index taken as a byte") << 256 + 10 << 10;
}

void TestDeviceState::deviceInfoIndexMap()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    CLocalDevice dev;
    // Only the low byte of 0x107 is stored. Comparing the whole block also proves that no other
    // byte changed.
    dev.setDeviceInfoByte(index, 0x107);
    DeviceInfoBlock expected;
    if (byte >= 0)
        expected[byte] = 0x07;
    QCOMPARE(dev.getDeviceInfo(), expected);
}

void TestDeviceState::deviceInfoWordHighByteAdds()
{
    CLocalDevice dev;
    // Bytes 24 and 25 form info word 0, low byte first, giving 0x1234.
    dev.setDeviceInfoByte(24, 0x34);
    dev.setDeviceInfoByte(25, 0x12);
    QCOMPARE(int(dev.getDeviceInfo().infoWord(0)), 0x1234);
    // An odd index adds to the high byte instead of replacing it, and the low byte stays
    // untouched.
    dev.setDeviceInfoByte(27, 0x12); // on a zero word
    QCOMPARE(int(dev.getDeviceInfo()[26]), 0x00);
    QCOMPARE(int(dev.getDeviceInfo()[27]), 0x12);
    // 0x12 + 0x01 = 0x13.
    dev.setDeviceInfoByte(27, 0x01); // adds again
    QCOMPARE(int(dev.getDeviceInfo()[27]), 0x13);
    // An even index replaces the whole word, so the high byte 0x13 is cleared.
    dev.setDeviceInfoByte(26, 0x55); // an even write sets the whole word
    QCOMPARE(int(dev.getDeviceInfo().infoWord(1)), 0x0055);
    dev.setDeviceInfoByte(47, 0xFF);
    // 0xFF + 0x02 = 0x101, and the carry is dropped instead of reaching byte 48.
    dev.setDeviceInfoByte(47, 0x02); // the high byte wraps within the word
    QCOMPARE(int(dev.getDeviceInfo()[47]), 0x01);
    QCOMPARE(int(dev.getDeviceInfo()[48]), 0x00);
}

void TestDeviceState::effectInfo()
{
    CLocalDevice dev;
    // Indices 0 to 20 are stored, and only the low byte is kept (0x1FF becomes 0xFF). Index 21 and
    // -1 leave the block unchanged.
    dev.setEffectInfoByte(0, 21);
    dev.setEffectInfoByte(20, 0x1FF);
    dev.setEffectInfoByte(21, 9);
    dev.setEffectInfoByte(-1, 9);
    EffectInfo expected;
    expected[0] = 21;
    expected[20] = 0xFF;
    QCOMPARE(dev.getEffectInfo(), expected);
}

void TestDeviceState::systemAndDbBlocks()
{
    CLocalDevice dev;
    // Each byte holds 100 plus its own index, so any read shows which source byte it came from.
    uint8_t data[40];
    for (int i = 0; i < 40; ++i)
        data[i] = uint8_t(100 + i);
    QCOMPARE(dev.writeSystemBlock(data), false);
    const SystemBlock sb = dev.getSystemBlock();
    QCOMPARE(int(sb[35]), 135);
    QCOMPARE(int(sb[36]), 0); // bytes 36..38 are never written
    // Byte 14 also serves as the sing/dance mode, and byte 15 as the auto/manual mode.
    QCOMPARE(int(dev.getSystemBlockByte(14)), 114);
    QCOMPARE(int(dev.getSingDanceMode()), 114);
    QCOMPARE(int(dev.getAutoManualMode()), 115);
    // Index 40 reads 135, the value held in byte 35.
    QCOMPARE(int(dev.getSystemBlockByte(40)), 135);
    // Only the low byte of the index counts: 259 reads byte 3.
    QCOMPARE(int(dev.getSystemBlockByte(256 + 3)), 103);

    dev.setBlockDbByte(300, 5); // 300 taken as a byte: 44
    QCOMPARE(int(dev.getBlockDbByte(44)), 5);
    // Both writes and reads above 64 land on byte 64.
    dev.setBlockDbByte(100, 6); // above 64: the last byte
    QCOMPARE(int(dev.getBlockDbByte(64)), 6);
    QCOMPARE(int(dev.getBlockDbByte(200)), 6);
}

void TestDeviceState::deviceTables()
{
    CLocalDevice dev;
    RemoteKeyMap keys;
    Rs232CodeTable codes;
    IrAdvancedParams ir;
    // The remote key map and the RS-232 table take 70 bytes each, and the IR block takes 20.
    for (int i = 0; i < 70; ++i) {
        keys[i] = uint8_t(i + 1);
        codes[i] = uint8_t(200 - i);
    }
    for (int i = 0; i < 20; ++i)
        ir[i] = uint8_t(3 * i);
    dev.writeRemoteKeyMap(keys.data());
    dev.writeRs232Table(codes.data());
    dev.writeIrAdvanced(ir.data());
    QCOMPARE(dev.getRemoteKeyMap(), keys);
    QCOMPARE(dev.getRs232Table(), codes);
    QCOMPARE(dev.getIrAdvanced(), ir);
    dev.writeRemoteKeyMap(nullptr); // nothing to copy
    QCOMPARE(dev.getRemoteKeyMap(), keys);
}

void TestDeviceState::setupIndexResets()
{
    CLocalDevice dev;
    // 1 reads back, but 5 reads back as 0, and writing that 0 back keeps it at 0.
    dev.setSetupIndex(1);
    QCOMPARE(int(dev.getSetupIndex()), 1);
    dev.setSetupIndex(5);
    QCOMPARE(int(dev.getSetupIndex()), 0);
    dev.setSetupIndex(5);
    (void)dev.getSetupIndex();
    dev.setSetupIndex(dev.getSetupIndex()); // the stored byte stays 0
    QCOMPARE(int(dev.getSetupIndex()), 0);
}

void TestDeviceState::programDirectory_data()
{
    QTest::addColumn<int>("prog");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("readProg");
    QTest::addColumn<int>("readCol");
    // Rows above 50 are lowered to 50 and columns above 20 to 20, on both write and read, so
    // reading the unlowered numbers finds the same byte.
    QTest::newRow("inside") << 3 << 16 << 3 << 16;
    QTest::newRow("both lowered") << 60 << 25 << 50 << 20;
    QTest::newRow("row lowered") << 51 << 0 << 50 << 0;
}

void TestDeviceState::programDirectory()
{
    QFETCH(int, prog);
    QFETCH(int, col);
    QFETCH(int, readProg);
    QFETCH(int, readCol);
    CLocalDevice dev;
    dev.setProgramDirByte(prog, col, 0xAB);
    QCOMPARE(int(dev.getProgramDirByte(readProg, readCol)), 0xAB);
    QCOMPARE(int(dev.getProgramDirByte(prog, col)), 0xAB);
    dev.setProgramDirByte(-1, 0, 1); // negative numbers are ignored
    QCOMPARE(int(dev.getProgramDirByte(-1, 0)), 0);
    // Row 0 keeps its default 0x20, so the ignored write did not land there.
    QCOMPARE(int(dev.getProgramDirByte(0, 0)), 0x20);
}

void TestDeviceState::counter_data()
{
    QTest::addColumn<int>("start");
    // A counter of 0 stays at 0, while -3 still drops to -4, so only exactly zero holds.
    QTest::addColumn<int>("afterDecrement");
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("5") << 5 << 4;
    QTest::newRow("-3") << -3 << -4;
}

void TestDeviceState::counter()
{
    QFETCH(int, start);
    CLocalDevice dev;
    dev.setCounter(start);
    dev.decrementCounter();
    QTEST(dev.getCounter(), "afterDecrement");
    dev.setCounter(start);
    dev.incrementCounter();
    // Increment has no cap for these starting values.
    QCOMPARE(dev.getCounter(), start + 1);
}

void TestDeviceState::selection()
{
    CLocalDevice dev;
    RecordingObserver o;
    dev.addObserver(&o);
    // The channel change puts the band back to 0. The recording holds exactly the band and channel
    // refreshes, so setSelectedGeqBand raised none.
    dev.setSelectedBand(4);
    dev.setSelectedChannel(3);
    QCOMPARE(dev.getSelectedChannel(), 3);
    QCOMPARE(dev.getSelectedBand(), 0);
    dev.setSelectedGeqBand(12);
    QCOMPARE(dev.getSelectedGeqBand(), 12);
    QCOMPARE(o.take(), (QList<Refresh>{{NOTIFY_BAND_SELECTED, 0, 0}, {NOTIFY_CHANNEL_SELECTED, 3, 0}}));
}

void TestDeviceState::stateBytes()
{
    CLocalDevice dev;
    dev.setInputLink(7);
    // 7 reads back as 1, and -1 reads back as 255.
    QCOMPARE(dev.getInputLink(), 1);
    dev.setInputLink(-1);
    QCOMPARE(dev.getInputLink(), 255);
    dev.setViewFlagA(5, 0, 0);
    // 5 reads back as 1, and -5 reads back as 0.
    QCOMPARE(dev.getViewFlagA(), 1);
    dev.setViewFlagA(-5, 0, 0);
    QCOMPARE(dev.getViewFlagA(), 0);
    dev.setViewFlagB(9);
    QCOMPARE(dev.getViewFlagB(), 9);
    dev.setUiLockType(2, nullptr);
    QCOMPARE(dev.getUiLockType(), 2);
    dev.setConnected(1);
    QCOMPARE(dev.isConnected(), 1);
    dev.setBusyLevel(100);
    QCOMPARE(dev.getBusyLevel(), 100);
    dev.setReplyFlag(100);
    QCOMPARE(int(dev.getReplyFlag()), 100);
    dev.setDelayUnit(2);
    QCOMPARE(dev.getDelayUnit(), 2);
    dev.setFileFlag(3);
    QCOMPARE(int(dev.getFileFlag()), 3);
    QCOMPARE(dev.getInputGain(CH_MIC_A), 0);
}

void TestDeviceState::programChunks()
{
    CLocalDevice dev;
    // Only the low byte of 0x100 + k is stored, so byte k holds k.
    for (int k = 0; k < 64; ++k)
        dev.setProgramByte(2, 41, k, 0x100 + k);
    uint8_t chunk[64];
    dev.getProgramChunk(2, 41, chunk);
    for (int k = 0; k < 64; ++k)
        QCOMPARE(int(chunk[k]), k);
    // Program 1 keeps its 0x20 default.
    dev.getProgramChunk(1, 41, chunk); // another program untouched
    QCOMPARE(int(chunk[0]), 0x20);
    // The received image mirrors every chunk byte, whatever the program.
    const ProgramImage received = dev.getReceivedProgram();
    // The image offset is the chunk number times 64 plus the index: 41 * 64 + 63 = 2687.
    QCOMPARE(int(received[41 * 64 + 63]), 63);
    dev.getProgramChunk(256 + 2, 256 + 41, chunk); // numbers taken as bytes
    QCOMPARE(int(chunk[5]), 5);
}

void TestDeviceState::programChunkNumbersOutOfRange_data()
{
    QTest::addColumn<int>("prog");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("index");
    // Programs run from 0 to 15, chunks from 0 to 41, and indices from 0 to 63.
    QTest::newRow("program 16") << 16 << 0 << 0;
    QTest::newRow("program 17 last chunk") << 17 << 41 << 63;
    QTest::newRow("program 255") << 255 << 41 << 63;
    QTest::newRow("chunk 42") << 0 << 42 << 0;
    QTest::newRow("index 64") << 15 << 41 << 64;
}

void TestDeviceState::programChunkNumbersOutOfRange()
{
    QFETCH(int, prog);
    QFETCH(int, chunk);
    QFETCH(int, index);
    // A garbled chunk reply must not write outside the table.
    CLocalDevice dev;
    dev.setProgramByte(prog, chunk, index, 0x77);
    // Program 17 with chunk 41 and index 63 would fall inside the image if only chunk and index
    // counted, so the program number is checked before the image is written.
    QCOMPARE(dev.getReceivedProgram(), ProgramImage{});
    uint8_t out[64];
    dev.getProgramChunk(prog, chunk, out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 64), QByteArray(64, ' '));
    // Every valid chunk is scanned, so a write that lands in another program's slot is caught too.
    for (int p = 0; p < 16; ++p) {
        for (int c = 0; c < 42; ++c) {
            dev.getProgramChunk(p, c, out);
            QVERIFY(!QByteArray(reinterpret_cast<char*>(out), 64).contains('\x77'));
        }
    }
}

void TestDeviceState::nameEntriesAndLevels()
{
    CLocalDevice dev;
    // Twenty bytes including the terminator. An entry holds 17 of them, and getNameEntry appends
    // to the existing content.
    const uint8_t in[20] = "ABCDEFGHIJKLMNOPQRS";
    dev.setNameEntry(40, in);
    dev.setNameEntry(41, in); // ignored
    QByteArray out("x");
    dev.getNameEntry(40, &out);
    QCOMPARE(out, QByteArray("xABCDEFGHIJKLMNOPQ"));
    // Reading entry 41 appends nothing, so the size stays at 18.
    dev.getNameEntry(41, &out);
    QCOMPARE(out.size(), 18);
    // Levels keep the low byte (0x1AB becomes 0xAB). Index 8 reads 0 after a write of 1.
    dev.setLevel(7, 0x1AB);
    dev.setLevel(8, 1);
    QCOMPARE(int(dev.getLevel(7)), 0xAB);
    QCOMPARE(int(dev.getLevel(8)), 0);
}

// Creates a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TestDeviceState)
#include "tst_devicestate.moc"

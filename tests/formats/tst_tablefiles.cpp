// The system setup page's table files as bytes: each file is its tables in table order, and
// a file of another size is refused without touching the tables.
#include <QTest>

#include "tablefiles.h"

namespace
{

// Fills each byte with first plus its index, wrapping at 256 through the uint8_t cast, so every
// byte differs from its neighbours and a shifted or swapped copy shows; from 0x80 the 20 IR bytes
// run 0x80 to 0x93.
template <typename Table> Table counting(uint8_t first)
{
    Table t;
    for (std::size_t i = 0; i < Table::SIZE; ++i)
        t[i] = uint8_t(first + i);
    return t;
}

// Every byte holds the same value, so any byte a read leaves unwritten still shows it afterwards.
template <typename Table> Table filled(uint8_t value)
{
    Table t;
    t.fill(value);
    return t;
}

QByteArray bytesOf(const uint8_t* data, int size)
{
    return QByteArray(reinterpret_cast<const char*>(data), size);
}

} // namespace

class TestTableFiles : public QObject
{
    Q_OBJECT

private slots:
    void filesAreTheTablesInOrder()
    {
        const auto keyMap = counting<RemoteKeyMap>(0);
        const auto ir = counting<IrAdvancedParams>(0x80);
        const auto rs232 = counting<Rs232CodeTable>(0x40);

        // The key map file is the 70 key map bytes followed at once by the 20 IR bytes; the RS-232
        // file holds its 70 bytes alone.
        const QByteArray kcf = buildKeyMapFile(keyMap, ir);
        QCOMPARE(kcf.size(), 90);
        QCOMPARE(kcf, bytesOf(keyMap.data(), 70) + bytesOf(ir.data(), 20));
        const QByteArray ks2 = buildRs232File(rs232);
        QCOMPARE(ks2, bytesOf(rs232.data(), 70));

        // Targets start as 0xEE, unlike any counted byte, so a byte the read skips fails the
        // comparisons below.
        auto keyMapIn = filled<RemoteKeyMap>(0xEE);
        auto irIn = filled<IrAdvancedParams>(0xEE);
        auto rs232In = filled<Rs232CodeTable>(0xEE);
        QVERIFY(readKeyMapFile(kcf, keyMapIn, irIn));
        QVERIFY(readRs232File(ks2, rs232In));
        QCOMPARE(bytesOf(keyMapIn.data(), 70), bytesOf(keyMap.data(), 70));
        QCOMPARE(bytesOf(irIn.data(), 20), bytesOf(ir.data(), 20));
        QCOMPARE(bytesOf(rs232In.data(), 70), bytesOf(rs232.data(), 70));
    }

    void otherSizesAreRefused_data()
    {
        QTest::addColumn<bool>("keyMapFile");
        QTest::addColumn<int>("size");
        // Sizes around the right one, with 70 (a key map without its IR bytes) for kcf and 90 (a
        // whole kcf) for ks2.
        for (int size : {0, 70, 89, 91})
            QTest::addRow("kcf %d", size) << true << size;
        for (int size : {0, 69, 71, 90})
            QTest::addRow("ks2 %d", size) << false << size;
    }

    void otherSizesAreRefused()
    {
        QFETCH(bool, keyMapFile);
        QFETCH(int, size);
        const QByteArray file(size, char(0x11));
        auto keyMap = filled<RemoteKeyMap>(0xEE);
        auto ir = filled<IrAdvancedParams>(0xEE);
        auto rs232 = filled<Rs232CodeTable>(0xEE);
        QVERIFY(!(keyMapFile ? readKeyMapFile(file, keyMap, ir) : readRs232File(file, rs232)));
        // A refused read must leave every table at 0xEE, the one it read into included.
        QCOMPARE(bytesOf(keyMap.data(), 70), QByteArray(70, char(0xEE)));
        QCOMPARE(bytesOf(ir.data(), 20), QByteArray(20, char(0xEE)));
        QCOMPARE(bytesOf(rs232.data(), 70), QByteArray(70, char(0xEE)));
    }
};

QTEST_GUILESS_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"

/*
 * Checks the fixed lookup tables from codetables.h and the two searches over them, reading the
 * tables directly with no state shared between slots. Data-driven slots pair a code with its
 * expected value, or a value with the codes that codeAtOrAbove and codeAtOrBelow must return. The
 * other slots walk whole tables: they check that each table rises, that the band Q column follows
 * from the bandwidth column, and that the binary searches agree with a linear walk. A few rows pin
 * entries that break the usual spacing, so any change to those entries fails a row.
 */
#include "codetables.h"

#include <QtTest>

#include <limits>

// QtTest runs each private slot in declaration order; a slot named X_data supplies the rows, and
// slot X then runs once per row.
class TestCodeTables : public QObject
{
    Q_OBJECT
private slots:
    void freqCodeToHz_data();
    void freqCodeToHz();
    void tablesRiseStrictly();
    void bandQMatchesBandwidth();
    void freqSearch_data();
    void freqSearch();
    void doubleSearch_data();
    void doubleSearch();
    void searchesAgreeWithLinearWalk();
    void irregularEntries_data();
    void irregularEntries();
};

void TestCodeTables::freqCodeToHz_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("hz");
    QTest::newRow("first") << 0 << 10.0;
    QTest::newRow("last tenths") << 118 << 99.0;
    // Codes 118 and 119 straddle the step from 99 Hz to 101 Hz, where the table's spacing changes.
    QTest::newRow("first whole") << 119 << 101.0;
    QTest::newRow("1 kHz") << 238 << 1000.0;
    QTest::newRow("2 kHz") << 274 << 2000.0;
    QTest::newRow("last") << 394 << 20200.0;
    // Codes past the end are expected to give the value of the last code, 394, rather than read
    // beyond the table.
    QTest::newRow("past end reads last") << 500 << 20200.0;
    QTest::newRow("one past end") << 395 << 20200.0;
}

void TestCodeTables::freqCodeToHz()
{
    QFETCH(int, code);
    QFETCH(double, hz);
    QCOMPARE(::freqCodeToHz(code), hz);
}

void TestCodeTables::tablesRiseStrictly()
{
    for (int i = 1; i < FREQ_CODE_COUNT; ++i) {
        // A ratio between neighbours of 1.007 to 1.044 proves a strict rise and also catches a
        // single entry that is out of place; the failing index is printed.
        const double ratio = ::freqCodeToHz(i) / ::freqCodeToHz(i - 1);
        QVERIFY2(ratio > 1.007 && ratio < 1.044, qPrintable(QString::number(i)));
    }
    for (int i = 1; i < BANDWIDTH_CODE_COUNT; ++i)
        QVERIFY(g_bandwidthTable[i] > g_bandwidthTable[i - 1]);
    for (int i = 1; i < COMP_TIME_CODE_COUNT; ++i) {
        QVERIFY(g_attackTimesMs[i] > g_attackTimesMs[i - 1]);
        QVERIFY(g_releaseTimesS[i] > g_releaseTimesS[i - 1]);
    }
    // The time tables are also pinned at fixed codes, so a shift of a whole table fails even
    // though the table would still rise.
    QCOMPARE(g_attackTimesMs[0], 0.1);
    QCOMPARE(g_attackTimesMs[127], 100.0);
    QCOMPARE(g_releaseTimesS[60], 0.1);
    QCOMPARE(g_releaseTimesS[127], 5.0);
}

void TestCodeTables::bandQMatchesBandwidth()
{
    QCOMPARE(g_bandQTable[0], 131.1538);
    QCOMPARE(g_bandQTable[33], 0.9806);
    QCOMPARE(g_bandQTable[39], 0.3136);
    // Q for a bandwidth of N octaves is sqrt(2^N) / (2^N - 1). For code 33, N = 1.414, so p ≈
    // 2.665 and Q ≈ 1.6324 / 1.665 ≈ 0.9806. The tolerance is half a unit in the fourth decimal
    // plus a trace for floating-point error.
    for (int i = 0; i < BANDWIDTH_CODE_COUNT; ++i) {
        const double p = std::pow(2.0, g_bandwidthTable[i]);
        QVERIFY(std::abs(std::sqrt(p) / (p - 1) - g_bandQTable[i]) <= 0.00005 + 1e-12);
    }
}

void TestCodeTables::freqSearch_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");
    // codeAtOrAbove gives the first code whose value is at least hz, and codeAtOrBelow gives the
    // last code whose value is at most hz, so an exact hit gives the same code from both.
    QTest::newRow("exact 1 kHz") << 1000.0 << 238 << 238;
    QTest::newRow("999 Hz") << 999.0 << 238 << 237;
    QTest::newRow("1010 Hz") << 1010.0 << 239 << 238;
    QTest::newRow("below table") << 5.0 << 0 << 0;
    // Above the table, the upward search returns the code count, 395, while the downward search
    // stops at the last code.
    QTest::newRow("above table") << 25000.0 << 395 << 394;
    // 100 Hz lies between code 118 (99 Hz) and code 119 (101 Hz).
    QTest::newRow("unit change 100 Hz") << 100.0 << 119 << 118;
    QTest::newRow("first entry") << 10.0 << 0 << 0;
    QTest::newRow("last entry") << 20200.0 << 394 << 394;
    // No entry compares with it: the walk up from code 0 reaches the end going up and
    // stays at 0 going down.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 395 << 0;
}

void TestCodeTables::freqSearch()
{
    QFETCH(double, hz);
    QFETCH(int, above);
    QFETCH(int, below);
    QCOMPARE(codeAtOrAbove(g_freqTable, FREQ_CODE_COUNT, hz), above);
    QCOMPARE(codeAtOrBelow(g_freqTable, FREQ_CODE_COUNT, hz), below);
}

void TestCodeTables::doubleSearch_data()
{
    QTest::addColumn<int>("which"); // 0 bandwidth, 1 attack, 2 release
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");
    QTest::newRow("1 octave") << 0 << 1.0 << 32 << 31;
    QTest::newRow("4 octaves") << 0 << 4.0 << 40 << 39;
    QTest::newRow("12 ms attack") << 1 << 12.0 << 101 << 100;
    QTest::newRow("exact 10 ms") << 1 << 10.0 << 100 << 100;
    QTest::newRow("0.15 s release") << 2 << 0.15 << 63 << 62;
    // 0.0 lies below every release time, so both searches give code 0.
    QTest::newRow("tiny release") << 2 << 0.0 << 0 << 0;
    QTest::newRow("bandwidth not a number") << 0 << std::numeric_limits<double>::quiet_NaN() << 40 << 0;
    // For NaN the upward search returns each table's count: 40 for bandwidth and 128 for the time
    // tables.
    QTest::newRow("release not a number") << 2 << std::numeric_limits<double>::quiet_NaN() << 128 << 0;
}

void TestCodeTables::doubleSearch()
{
    QFETCH(int, which);
    QFETCH(double, value);
    QFETCH(int, above);
    QFETCH(int, below);
    // The order of these arrays must match the meaning of the which column.
    const double* tables[] = {g_bandwidthTable, g_attackTimesMs, g_releaseTimesS};
    const int counts[] = {BANDWIDTH_CODE_COUNT, COMP_TIME_CODE_COUNT, COMP_TIME_CODE_COUNT};
    QCOMPARE(codeAtOrAbove(tables[which], counts[which], value), above);
    QCOMPARE(codeAtOrBelow(tables[which], counts[which], value), below);
}

// The searches are binary; a walk up from code 0 is the reference.
void TestCodeTables::searchesAgreeWithLinearWalk()
{
    // Steps of 0.3% from 1 Hz to 21 kHz probe below, inside and above the table. Neighbouring
    // codes differ by at least 0.7%, so most gaps get at least one probe.
    for (double hz = 1.0; hz < 21000.0; hz *= 1.003) {
        // up becomes the first code not below hz, or the count when every code is below it.
        int up = 0;
        while (up < FREQ_CODE_COUNT && ::freqCodeToHz(up) < hz)
            ++up;
        // down becomes the last code at or below hz, and stays 0 when none is.
        int down = 0;
        for (int i = 0; i < FREQ_CODE_COUNT; ++i)
            if (::freqCodeToHz(i) <= hz)
                down = i;
        QCOMPARE(codeAtOrAbove(g_freqTable, FREQ_CODE_COUNT, hz), up);
        QCOMPARE(codeAtOrBelow(g_freqTable, FREQ_CODE_COUNT, hz), down);
    }
}

// Entries where the tables leave their usual spacing: the device's own values, kept as
// they are.
void TestCodeTables::irregularEntries_data()
{
    QTest::addColumn<int>("which"); // 0 frequency (Hz), 1 bandwidth, 2 attack, 3 release
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("value");
    QTest::newRow("freq 114") << 0 << 114 << 90.1;
    QTest::newRow("freq 115 jumps") << 0 << 115 << 94.0;
    QTest::newRow("freq 327") << 0 << 327 << 5500.0;
    QTest::newRow("freq 328") << 0 << 328 << 5660.0;
    QTest::newRow("freq 367") << 0 << 367 << 12100.0;
    QTest::newRow("freq 368") << 0 << 368 << 12200.0;
    QTest::newRow("bandwidth 33") << 1 << 33 << 1.414;
    QTest::newRow("attack 61") << 2 << 61 << 1.23;
    QTest::newRow("attack 101") << 2 << 101 << 13.0;
    QTest::newRow("release 63") << 3 << 63 << 0.16;
    QTest::newRow("release 64") << 3 << 64 << 0.19;
    QTest::newRow("release 101") << 3 << 101 << 1.1;
}

void TestCodeTables::irregularEntries()
{
    QFETCH(int, which);
    QFETCH(int, code);
    QFETCH(double, value);
    // Frequencies are read through freqCodeToHz; the other tables are indexed directly.
    const double got = which == 0   ? ::freqCodeToHz(code)
                       : which == 1 ? g_bandwidthTable[code]
                       : which == 2 ? g_attackTimesMs[code]
                                    : g_releaseTimesS[code];
    QCOMPARE(got, value);
}

QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"

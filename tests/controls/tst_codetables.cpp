#include "codetables.h"

#include <QtTest>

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
};

void TestCodeTables::freqCodeToHz_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("hz");
    QTest::newRow("first") << 0 << 10.0;
    QTest::newRow("last tenths") << 118 << 99.0;
    QTest::newRow("first whole") << 119 << 101.0;
    QTest::newRow("1 kHz") << 238 << 1000.0;
    QTest::newRow("2 kHz") << 274 << 2000.0;
    QTest::newRow("last") << 394 << 20200.0;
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
        const double ratio = ::freqCodeToHz(i) / ::freqCodeToHz(i - 1);
        QVERIFY2(ratio > 1.007 && ratio < 1.044, qPrintable(QString::number(i)));
    }
    for (int i = 1; i < BANDWIDTH_CODE_COUNT; ++i)
        QVERIFY(g_bandwidthTable[i] > g_bandwidthTable[i - 1]);
    for (int i = 1; i < COMP_TIME_CODE_COUNT; ++i) {
        QVERIFY(g_attackTimesMs[i] > g_attackTimesMs[i - 1]);
        QVERIFY(g_releaseTimesS[i] > g_releaseTimesS[i - 1]);
    }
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
    QTest::newRow("exact 1 kHz") << 1000.0 << 238 << 238;
    QTest::newRow("999 Hz") << 999.0 << 238 << 237;
    QTest::newRow("1010 Hz") << 1010.0 << 239 << 238;
    QTest::newRow("below table") << 5.0 << 0 << 0;
    QTest::newRow("above table") << 25000.0 << 395 << 394;
    QTest::newRow("unit change 100 Hz") << 100.0 << 119 << 118;
    QTest::newRow("first entry") << 10.0 << 0 << 0;
    QTest::newRow("last entry") << 20200.0 << 394 << 394;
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
    QTest::newRow("1 octave") << 0 << 1.0 << 32;
    QTest::newRow("4 octaves") << 0 << 4.0 << 40;
    QTest::newRow("12 ms attack") << 1 << 12.0 << 101;
    QTest::newRow("exact 10 ms") << 1 << 10.0 << 100;
    QTest::newRow("0.15 s release") << 2 << 0.15 << 63;
    QTest::newRow("tiny release") << 2 << 0.0 << 0;
}

void TestCodeTables::doubleSearch()
{
    QFETCH(int, which);
    QFETCH(double, value);
    QFETCH(int, above);
    const double* tables[] = {g_bandwidthTable, g_attackTimesMs, g_releaseTimesS};
    const int counts[] = {BANDWIDTH_CODE_COUNT, COMP_TIME_CODE_COUNT, COMP_TIME_CODE_COUNT};
    QCOMPARE(codeAtOrAbove(tables[which], counts[which], value), above);
}

// The searches are binary; a walk up from code 0 is the reference.
void TestCodeTables::searchesAgreeWithLinearWalk()
{
    for (double hz = 1.0; hz < 21000.0; hz *= 1.003) {
        int up = 0;
        while (up < FREQ_CODE_COUNT && ::freqCodeToHz(up) < hz)
            ++up;
        int down = 0;
        for (int i = 0; i < FREQ_CODE_COUNT; ++i)
            if (::freqCodeToHz(i) <= hz)
                down = i;
        QCOMPARE(codeAtOrAbove(g_freqTable, FREQ_CODE_COUNT, hz), up);
        QCOMPARE(codeAtOrBelow(g_freqTable, FREQ_CODE_COUNT, hz), down);
    }
}

QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"

/*
 * Tests the graph calculators. CCoordinateCalculator turns frequencies and decibels into pixels of
 * the shared g_graphPlot size and looks frequencies up in an index table. CPEQCalculator and
 * CXoverCalculator fill a per-index cache of dB values when a band or filter is set, and skip the
 * work when nothing changed. CChannelCalculator adds up the responses of the components it holds.
 * Several tests prove whether a recomputation happened by writing a marker value such as 42.0 into
 * the cache, since only a recomputation would overwrite it.
 */
#include "calculators.h"

#include <QtTest>

#include <limits>

// Calculators and their pixel mapping, with the graph's usual plot size 878 x 202.
class TestCalculators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mapping_data();
    void mapping();
    void mappingFollowsPlotSize();
    void indexLookup_data();
    void indexLookup();
    void band_data();
    void band();
    void shelvesIgnoreQ();
    void bypassKeepsCache();
    void bandRecomputesOnChange();
    void crossover_data();
    void crossover();
    void crossoverSidesShareOneCache();
    void crossoverSetterSkipsUnchanged();
    void crossoverValuesStayFinite_data();
    void crossoverValuesStayFinite();
    void channelSumsComponents();
};

void TestCalculators::initTestCase()
{
    // g_graphPlot is global state that every mapping reads, so the expected pixels below all
    // assume 878 x 202.
    g_graphPlot.width = 878;
    g_graphPlot.height = 202;
}

void TestCalculators::mapping_data()
{
    QTest::addColumn<bool>("isFreq");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    QTest::newRow("10 Hz") << true << 10.0 << 0;
    // The expected pixels fit x = log(hz / 10) * width / log(2220), truncated: for 1 kHz, 4.605 *
    // 878 / 7.705 ≈ 524.8 gives 524, and for 20.2 kHz, 7.611 * 878 / 7.705 ≈ 867.3 gives 867.
    QTest::newRow("1 kHz") << true << 1000.0 << 524;
    QTest::newRow("20.2 kHz") << true << 20200.0 << 867;
    // Zero, negative and NaN frequencies have no logarithm, so they map to the smallest int
    // instead of a garbage pixel.
    QTest::newRow("0 Hz far left") << true << 0.0 << std::numeric_limits<int>::min();
    QTest::newRow("negative far left") << true << -5.0 << std::numeric_limits<int>::min();
    QTest::newRow("NaN far left") << true << std::numeric_limits<double>::quiet_NaN()
                                  << std::numeric_limits<int>::min();
    QTest::newRow("+18 dB top") << false << 18.0 << 0;
    // Over the range of -18 to +18 dB set below, y = (18 - db) / 36 * 202: 0 dB gives 101, and -50
    // dB gives 68 / 36 * 202 ≈ 381.6, truncated to 381, below the plot.
    QTest::newRow("0 dB middle") << false << 0.0 << 101;
    QTest::newRow("-18 dB bottom") << false << -18.0 << 202;
    QTest::newRow("-50 dB below") << false << -50.0 << 381;
    // Negative infinity saturates at the largest int rather than overflowing the conversion.
    QTest::newRow("-inf saturates") << false << -std::numeric_limits<double>::infinity()
                                    << std::numeric_limits<int>::max();
}

void TestCalculators::mapping()
{
    QFETCH(bool, isFreq);
    QFETCH(double, value);
    QFETCH(int, pixel);
    CCoordinateCalculator c;
    c.setDbRange(-18, 18);
    QCOMPARE(isFreq ? c.freqToX(value) : c.dbToY(value), pixel);
}

void TestCalculators::mappingFollowsPlotSize()
{
    CCoordinateCalculator c;
    // The plot size is restored before the comparisons, so a failing check cannot leave later
    // tests with the wrong size.
    g_graphPlot.width = 1900;
    g_graphPlot.height = 500;
    const int x = c.freqToX(20200);
    const int y = c.dbToY(0);
    g_graphPlot.width = 878;
    g_graphPlot.height = 202;
    QCOMPARE(x, int(std::log(2020.0) * 1900 / double(float(std::log(2220.0)))));
    // With a height of 500, 0 dB lies halfway down, at 250.
    QCOMPARE(y, 250);
    c.setDbRange(5, 5); // refused: low must lie below high
    // The refused range leaves the earlier low bound of -18 dB in place.
    QCOMPARE(c.dbLow, -18.0);
    c.setOffsets(0, 10);
    // The second offset moves the 0 dB row from 101 up to 91 at the restored height of 202.
    QCOMPARE(c.dbToY(0), 91);
}

void TestCalculators::indexLookup_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    // Lookups clamp to the table: anything below it gives index 0, anything above it or NaN gives
    // the last index, 394.
    QTest::newRow("below table") << 5.0 << 0;
    QTest::newRow("first") << 10.0 << 0;
    QTest::newRow("19.8 Hz") << 19.8 << 36;
    QTest::newRow("1 kHz") << 1000.0 << 238;
    // A frequency between entries resolves to the same index as 1 kHz, 238.
    QTest::newRow("between") << 999.5 << 238;
    QTest::newRow("above table") << 25000.0 << 394;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 394;
}

void TestCalculators::indexLookup()
{
    QFETCH(double, hz);
    QFETCH(int, index);
    CCoordinateCalculator c;
    QCOMPARE(c.indexOfFreq(hz), index);
    // These table reads do not depend on the row, so every row repeats them.
    QCOMPARE(c.freqAt(400), 20200.0);
    QCOMPARE(c.freqAt(118), 99.0);
    QCOMPARE(c.gainCodeToDb(270), 12.0);
}

void TestCalculators::band_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("freq");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("at");
    QTest::addColumn<double>("db");
    QTest::addColumn<double>("tolerance");
    // Every row uses the same Q, taken from the band table at index 31.
    const double q31 = g_bandQTable[31];
    QTest::newRow("peak centre") << int(EQ_TYPE_PEAK) << 1000.0 << 6.0 << q31 << 1000.0 << 6.0 << 0.0005;
    QTest::newRow("peak octave below") << int(EQ_TYPE_PEAK) << 1000.0 << 6.0 << q31 << 500.0 << 1.12 << 0.01;
    QTest::newRow("peak octave above") << int(EQ_TYPE_PEAK) << 1000.0 << 6.0 << q31 << 2000.0 << 1.12 << 0.01;
    QTest::newRow("peak cut") << int(EQ_TYPE_PEAK) << 1000.0 << -6.0 << q31 << 1000.0 << -6.0 << 0.0005;
    // A type code the calculator does not know is computed as a peak.
    QTest::newRow("unknown type is peak") << 7 << 1000.0 << 6.0 << q31 << 1000.0 << 6.0 << 0.0005;
    QTest::newRow("low shelf 10 Hz") << int(EQ_TYPE_LOW_SHELF) << 100.0 << 6.0 << q31 << 10.0 << 5.98 << 0.01;
    // The low shelf still gives its full gain just above its 100 Hz centre, and has fallen to
    // about 0.29 dB an octave higher.
    QTest::newRow("low shelf 101 Hz")
        << int(EQ_TYPE_LOW_SHELF) << 100.0 << 6.0 << q31 << 101.0 << 5.98 << 0.01;
    QTest::newRow("low shelf 200 Hz")
        << int(EQ_TYPE_LOW_SHELF) << 100.0 << 6.0 << q31 << 200.0 << 0.29 << 0.01;
    QTest::newRow("low shelf 1 kHz") << int(EQ_TYPE_LOW_SHELF) << 100.0 << 6.0 << q31 << 1000.0 << 0.0
                                     << 0.02;
    QTest::newRow("high shelf 20 kHz")
        << int(EQ_TYPE_HIGH_SHELF) << 1000.0 << 6.0 << q31 << 20200.0 << 6.0 << 0.0005;
    QTest::newRow("high shelf 500 Hz")
        << int(EQ_TYPE_HIGH_SHELF) << 1000.0 << 6.0 << q31 << 500.0 << 0.29 << 0.02;
    // For the low pass, a gain of 9 dB does not lift the passband, which stays at 0 dB.
    QTest::newRow("low pass passband")
        << int(EQ_TYPE_LOW_PASS) << 16000.0 << 9.0 << q31 << 1000.0 << 0.0 << 0.001;
    QTest::newRow("low pass corner") << int(EQ_TYPE_LOW_PASS) << 16000.0 << 9.0 << q31 << 16000.0 << -3.01
                                     << 0.005;
    QTest::newRow("low pass top") << int(EQ_TYPE_LOW_PASS) << 16000.0 << -9.0 << q31 << 20200.0 << -5.67
                                  << 0.01;
}

void TestCalculators::band()
{
    QFETCH(int, type);
    QFETCH(double, freq);
    QFETCH(double, gain);
    QFETCH(double, q);
    QFETCH(double, at);
    QFETCH(double, db);
    QFETCH(double, tolerance);
    CPEQCalculator p;
    p.type = type;
    p.setBand(freq, gain, q);
    const double got = p.response(at);
    // On failure, the message prints the value that was computed, to four decimals.
    QVERIFY2(std::abs(got - db) <= tolerance, qPrintable(QString::number(got, 'f', 4)));
}

void TestCalculators::shelvesIgnoreQ()
{
    CPEQCalculator narrow, wide;
    narrow.type = wide.type = EQ_TYPE_LOW_SHELF;
    // Table entries 0 and 39 lie at opposite ends of the Q range, yet they give identical shelf
    // caches.
    narrow.setBand(100, 6, g_bandQTable[0]);
    wide.setBand(100, 6, g_bandQTable[39]);
    QCOMPARE(narrow.cache, wide.cache);
    // Flat at the full shelf value up to the centre index.
    const int c = narrow.indexOfFreq(100);
    // Each entry from index 0 up to the centre index holds the same full shelf value.
    for (int i = 1; i <= c; ++i)
        QCOMPARE(narrow.cache[size_t(i)], narrow.cache[0]);
    QVERIFY(narrow.cache[size_t(c + 1)] < narrow.cache[size_t(c)]);
}

void TestCalculators::bypassKeepsCache()
{
    CPEQCalculator p;
    p.setBand(1000, 6, 1.4276);
    const auto before = p.cache;
    p.bypass = true;
    // A bypassed band answers 0 dB at every frequency but keeps its computed curve.
    QCOMPARE(p.response(1000), 0.0);
    p.setBand(200, -12, 3.0); // stored, not computed
    QCOMPARE(p.frequency, 200.0);
    // While bypassed, setBand stores the new values, and the cache still holds the curve for 1 kHz
    // at +6 dB.
    QCOMPARE(p.cache, before);
    p.bypass = false;
    QVERIFY(std::abs(p.response(1000) - 6.0) < 0.001); // the old curve shows again
}

void TestCalculators::bandRecomputesOnChange()
{
    CPEQCalculator p;
    p.setBand(1000, 6, 1.4276);
    // Index 238 is the 1 kHz entry, the centre of this peak.
    const double atIndex = p.cache[238];
    p.cache[238] = 42.0; // marks the cache: a recomputation would overwrite it
    p.setBand(1000, 6, 1.4276);
    // Identical values skip the recomputation, so the marker survives.
    QCOMPARE(p.cache[238], 42.0);
    p.setBand(1000, 6, 0.9806); // another Q
    // A new Q forces a recomputation that overwrites the marker, and the gain at the peak's centre
    // does not depend on Q, so the old value returns.
    QVERIFY(std::abs(p.cache[238] - atIndex) < 1e-9);
    p.cache[238] = 42.0;
    p.type = EQ_TYPE_LOW_SHELF; // another type with the same values
    p.setBand(1000, 6, 0.9806);
    QVERIFY(p.cache[238] != 42.0);
    p.cache[238] = 42.0;
    p.setBand(1000, 6, 3.0); // a shelf does not depend on Q
    // For a shelf, a change of Q alone counts as no change, so the marker survives.
    QCOMPARE(p.cache[238], 42.0);
    p.setBand(1000, 5.5, 3.0);
    QVERIFY(p.cache[238] != 42.0);
}

void TestCalculators::crossover_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<double>("freq");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("db");
    auto idx = [](double hz) { return CCoordinateCalculator().indexOfFreq(hz); };
    // For a 1 kHz corner, index 237 reads -3 dB and the 1 kHz index reads -2.78.
    QTest::newRow("hp2 index 237") << true << 1000.0 << 2 << 237 << -3.0;
    QTest::newRow("hp2 1 kHz") << true << 1000.0 << 2 << idx(1000) << -2.78;
    QTest::newRow("hp2 500 Hz") << true << 1000.0 << 2 << idx(500) << -11.80;
    QTest::newRow("hp2 250 Hz") << true << 1000.0 << 2 << idx(250) << -20.75;
    QTest::newRow("hp2 flat from 262") << true << 1000.0 << 2 << 262 << 0.0;
    QTest::newRow("hp2 top") << true << 1000.0 << 2 << 394 << 0.0;
    QTest::newRow("hp2 just below flat") << true << 1000.0 << 2 << 261 << -0.0005;
    // The curve follows the corner's index: with a 10.1 Hz corner, -3 dB sits at index 35, and
    // index 0 reads -11.80, the value 500 Hz reads for a 1 kHz corner.
    QTest::newRow("hp2 10.1 Hz at 35") << true << 10.1 << 2 << 35 << -3.0;
    QTest::newRow("hp2 10.1 Hz at 0") << true << 10.1 << 2 << 0 << -11.80;
    // Type 0 leaves the curve flat.
    QTest::newRow("hp0 flat") << true << 1000.0 << 0 << 100 << 0.0;
    QTest::newRow("lp2 index 237") << false << 1000.0 << 2 << 237 << -3.0;
    QTest::newRow("lp2 1 kHz") << false << 1000.0 << 2 << idx(1000) << -3.23;
    QTest::newRow("lp2 2 kHz") << false << 1000.0 << 2 << idx(2000) << -12.25;
    QTest::newRow("lp2 4 kHz") << false << 1000.0 << 2 << idx(4000) << -21.25;
    QTest::newRow("lp2 500 Hz") << false << 1000.0 << 2 << idx(500) << 0.0;
    QTest::newRow("hp lift 21 is flat") << true << 1000.0 << 21 << 300 << 0.0;
    QTest::newRow("lp lift 31 full lift") << false << 1000.0 << 31 << idx(500) + 35 << 6.0;
    QTest::newRow("lp lift 31 rising end") << false << 1000.0 << 31 << 200 << 2.4092;
    QTest::newRow("hp lift 26 at a quarter") << true << 1000.0 << 26 << idx(250) + 35 << -6.0;
}

void TestCalculators::crossover()
{
    QFETCH(bool, highPass);
    QFETCH(double, freq);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(double, db);
    CXoverCalculator x;
    if (highPass)
        x.setHighPass(freq, type);
    else
        x.setLowPass(freq, type);
    const double got = x.cache[size_t(index)];
    // Cache values may differ from the table by 0.006 dB, but response() at an index's own
    // frequency must return exactly the cached value.
    QVERIFY2(std::abs(got - db) <= 0.006, qPrintable(QString::number(got, 'f', 4)));
    QCOMPARE(x.response(x.freqAt(index)), got);
}

void TestCalculators::crossoverSidesShareOneCache()
{
    CXoverCalculator lowOnly, both;
    lowOnly.setLowPass(1000, 2);
    both.setHighPass(5000, 5);
    both.setLowPass(1000, 2);
    // The low pass set last overwrites the whole shared cache, so the earlier high pass leaves no
    // trace.
    QCOMPARE(both.cache, lowOnly.cache);
}

void TestCalculators::crossoverSetterSkipsUnchanged()
{
    CXoverCalculator x;
    x.setHighPass(1000, 2);
    x.cache[300] = 42.0; // marks the cache: a recomputation would overwrite it
    x.setHighPass(1000, 2);
    QCOMPARE(x.cache[300], 42.0);
    x.setHighPass(1000, 3);
    // A new type recomputes the curve, and index 300 lies in the flat part of the curve, at 0 dB.
    QCOMPARE(x.cache[300], 0.0);
    // The construction values count as "no change" too: a type-0 filter at 10.1 Hz.
    CXoverCalculator fresh;
    fresh.cache[5] = 1.0;
    fresh.setHighPass(10.1, 0);
    QCOMPARE(fresh.cache[5], 1.0);
}

// Every type (also the unused lifts and out-of-range values) at the ends of the
// table leaves finite numbers in the cache.
void TestCalculators::crossoverValuesStayFinite_data()
{
    QTest::addColumn<int>("type");
    for (int t : {-1, 0, 1, 15, 20, 21, 26, 31, 32, 200})
        QTest::newRow(qPrintable(QString::number(t))) << t;
}

void TestCalculators::crossoverValuesStayFinite()
{
    QFETCH(int, type);
    // The frequencies 1 Hz and 50 kHz lie outside the table, next to its end values.
    for (double f : {1.0, 10.0, 10.1, 1000.0, 20200.0, 50000.0}) {
        CXoverCalculator hp, lp;
        hp.setHighPass(f, type);
        lp.setLowPass(f, type);
        for (int i = 0; i < CURVE_POINTS; ++i) {
            QVERIFY2(std::isfinite(hp.cache[size_t(i)]), qPrintable(QString("hp %1 Hz i %2").arg(f).arg(i)));
            QVERIFY2(std::isfinite(lp.cache[size_t(i)]), qPrintable(QString("lp %1 Hz i %2").arg(f).arg(i)));
        }
    }
}

void TestCalculators::channelSumsComponents()
{
    CPEQCalculator a, b;
    a.setBand(1000, 6, 1.4276);
    b.setBand(1000, -2, 1.4276);
    CXoverCalculator hp;
    hp.setHighPass(1000, 2);
    // Any other kind of component is asked at the frequency itself.
    struct Slope : CCoordinateCalculator {
        double response(double hz) const override { return hz / 1000.0; }
    } slope;
    CChannelCalculator ch;
    // A channel with no components answers 0 dB.
    QCOMPARE(ch.response(1000), 0.0);
    ch.addComponent(&a);
    ch.addComponent(&b);
    ch.addComponent(&hp);
    ch.addComponent(&slope);
    for (double f : {20.0, 500.0, 999.5, 1000.0, 15000.0})
        QCOMPARE(ch.response(f), a.response(f) + b.response(f) + hp.response(f) + f / 1000.0);
    ch.components.removeLast();
    b.bypass = true;
    // With the slope removed and b bypassed, only a and the high pass add to the sum.
    QCOMPARE(ch.response(1000), a.response(1000) + hp.response(1000));
}

// The tests create no widgets, so they run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestCalculators)
#include "tst_calculators.moc"

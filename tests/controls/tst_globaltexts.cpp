/*
 * Checks the shared text and colour tables directly, with no widgets involved. Data-driven rows
 * give an index, or a row and a cell, and the exact string expected there. Each test slot reads
 * that entry straight from the table and compares it. The percent and band-label tables are
 * checked at their edges and just past them, and the remaining tables get spot checks in one slot.
 */
#include "globaltexts.h"

#include <QtTest>

class TestGlobalTexts : public QObject
{
    Q_OBJECT
private slots:
    void percentTexts_data();
    void percentTexts();
    void bandLabels_data();
    void bandLabels();
    void otherTables();
};

void TestGlobalTexts::percentTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // The percent table moves one percent per index around index 50, so index 0 reads -50% and
    // index 100 reads +50%. An index past 100, such as 104, still reads +50%.
    QTest::newRow("first") << 0 << "-50%";
    QTest::newRow("minus one") << 49 << "-1%";
    QTest::newRow("zero has no sign") << 50 << "0%";
    QTest::newRow("plus one") << 51 << "+1%";
    QTest::newRow("top") << 100 << "+50%";
    QTest::newRow("past top repeats") << 104 << "+50%";
}

void TestGlobalTexts::percentTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(g_percentTexts[size_t(index)], text);
}

void TestGlobalTexts::bandLabels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("mic first") << 0 << 0 << "25";
    QTest::newRow("mic B last") << 1 << 11 << "12K";
    // Cells past the last band of a row hold empty strings, and row 0 still has a cell at index
    // 14.
    QTest::newRow("mic past bands") << 0 << 12 << "";
    QTest::newRow("mic end") << 0 << 14 << "";
    QTest::newRow("music") << 3 << 3 << "1.5K";
    QTest::newRow("music past bands") << 2 << 11 << "";
    QTest::newRow("sub repeats") << 4 << 10 << "120";
    QTest::newRow("sub past bands") << 4 << 11 << "";
    QTest::newRow("surround") << 10 << 1 << "80";
    QTest::newRow("center") << 5 << 9 << "10K";
    QTest::newRow("center past bands") << 11 << 10 << "";
    QTest::newRow("effect") << 6 << 1 << "1K";
    QTest::newRow("main") << 8 << 3 << "3.3K";
    QTest::newRow("main last") << 7 << 13 << "10K";
    QTest::newRow("main past bands") << 7 << 14 << "";
}

void TestGlobalTexts::bandLabels()
{
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(QString, text);
    QCOMPARE(g_bandLabelTexts[size_t(row)][size_t(cell)], text);
}

void TestGlobalTexts::otherTables()
{
    // Entries 0 and 1 of the reverb names are the same text, so reading that name back cannot tell
    // the two apart; the spin box rows resolve it to 1.
    QCOMPARE(g_reverbTypeTexts[0], g_reverbTypeTexts[1]);
    QCOMPARE(g_reverbTypeTexts[0], QStringLiteral("关"));
    QCOMPARE(g_reverbTypeTexts[7], QStringLiteral("小厅 B"));
    QCOMPARE(g_reverbTypeTexts[18], QStringLiteral("Gated Plate B"));
    // The kHz list starts 12.0, 12.5 and ends at 20.0, and the Hz list runs from 20 to 200; only
    // the ends and the second kHz entry are checked.
    QCOMPARE(g_khzTexts12to20.front(), QStringLiteral("12.0"));
    QCOMPARE(g_khzTexts12to20[1], QStringLiteral("12.5"));
    QCOMPARE(g_khzTexts12to20.back(), QStringLiteral("20.0"));
    QCOMPARE(g_hzTexts20to200.front(), QStringLiteral("20"));
    QCOMPARE(g_hzTexts20to200.back(), QStringLiteral("200"));
    QCOMPARE(g_channelColors[0], QColor(Qt::red));
    QCOMPARE(g_channelColors[3], QColor(Qt::magenta));
    QCOMPARE(g_channelColors[8], QColor(Qt::green));
    QCOMPARE(g_channelColors[11], QColor(Qt::yellow));
}

QTEST_GUILESS_MAIN(TestGlobalTexts)
#include "tst_globaltexts.moc"

/*
 * Holds the texts shown for compressor ratio and switch/knee indexes, and checks at compile time
 * where entries fall in the program image. The two lists are built on first call and returned by
 * reference.
 */
#include "compressor.h"

// Mic B is entry 1 and the center entry 7; with 7-byte entries both asserts place the entries at
// offset 2005 (2005 + 7 + 1, 2005 + 49 + 2).
static_assert(compressorByte(CH_MIC_B, COMP_ENTRY_THRESHOLD) == 2013, "mic B's threshold byte");
static_assert(compressorByte(CH_CENTER, COMP_ENTRY_RATIO) == 2056, "the center's ratio byte");
// Entry 10 is one past the last, so its byte 0 is where the entries end.
static_assert(compressorEntryByte(COMP_ENTRY_COUNT, 0) <= ProgramImage::systemSetup,
              "the entries end before the setup values");

const QStringList& compRatioItems()
{
    static const QStringList items{
        QStringLiteral("1:1"),  QStringLiteral("2:1"),  QStringLiteral("4:1"),
        QStringLiteral("6:1"),  QStringLiteral("8:1"),  QStringLiteral("10:1"),
        QStringLiteral("12:1"), QStringLiteral("14:1"), QStringLiteral("16:1"),
    };
    return items;
}

const QStringList& compKneeItems()
{
    static const QStringList items{QStringLiteral("关"),      QStringLiteral("硬拐点"),
                                   QStringLiteral("软拐点1"), QStringLiteral("软拐点2"),
                                   QStringLiteral("软拐点3"), QStringLiteral("软拐点4"),
                                   QStringLiteral("软拐点5")};
    return items;
}

// Indexed apart from compRatioItems: index 0 here is "2:1", and each step doubles the ratio.
const std::array<QString, 7> CompressorRatioList = {
    QStringLiteral("2:1"),  QStringLiteral("4:1"),  QStringLiteral("8:1"),  QStringLiteral("16:1"),
    QStringLiteral("32:1"), QStringLiteral("64:1"), QStringLiteral("128:1")};

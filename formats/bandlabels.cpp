/*
 * Builds, at static initialisation, the table of fixed band label texts: one row of 15 Latin-1
 * cells per channel number. Channels with the same band layout share a row built once, and
 * unfilled cells stay empty QStrings.
 */
#include "bandlabels.h"

#include <initializer_list>

namespace
{

std::array<std::array<QString, 15>, 12> makeBandLabelTexts()
{
    auto row = [](std::initializer_list<const char*> cells) {
        std::array<QString, 15> r;
        size_t i = 0;
        for (const char* c : cells)
            r[i++] = QString::fromLatin1(c);
        return r;
    };
    // Fills head, then count copies of fill. Head plus count must stay within 15 cells; e.g. main
    // uses 4 + 10 = 14.
    auto repeated = [](std::initializer_list<const char*> head, const char* fill, size_t count) {
        std::array<QString, 15> r;
        size_t i = 0;
        for (const char* c : head)
            r[i++] = QString::fromLatin1(c);
        for (size_t k = 0; k < count; ++k)
            r[i++] = QString::fromLatin1(fill);
        return r;
    };
    const auto mic =
        row({"25", "50", "100", "200", "400", "800", "1.6K", "3.2K", "6.4K", "12K", "12K", "12K"});
    const auto music = row({"76", "152", "640", "1.5K", "4K", "10K", "16K", "16K", "16K", "16K", "16K"});
    const auto sub = repeated({"55", "80"}, "120", 9);
    const auto center = repeated({"101", "1K"}, "10K", 8);
    const auto main = repeated({"101", "330", "1K", "3.3K"}, "10K", 10);
    // Twelve rows in channel order; rows 6 and 11 reuse the center labels and rows 9 and 10 the
    // sub labels.
    return {mic, mic, music, music, sub, center, center, main, main, sub, sub, center};
}

} // namespace

const std::array<std::array<QString, 15>, 12> g_bandLabelTexts = makeBandLabelTexts();

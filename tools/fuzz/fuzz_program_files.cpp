// libFuzzer target: the program page's three file readers and the kind test on arbitrary
// bytes and sizes.
//
// Input: byte 0 picks the reader (whole-device, single program, all programs), bytes 1..2
// the size of the caller's buffer (little-endian, at most the page's whole program cache);
// the rest is the file. The buffer is a heap block of exactly that size, so the address
// sanitizer reports any write past it; a refused file must leave it untouched, an accepted
// one must be copied byte for byte.

#include "programfiles.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

constexpr std::size_t CACHE_BYTES = 16 * PROGRAM_IMAGE_SIZE; // the page's program cache
constexpr uint8_t FILL = 0xCD;

bool untouched(const std::vector<uint8_t>& v)
{
    for (uint8_t b : v)
        if (b != FILL)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int which = data[0] % 3;
    const std::size_t bufferSize = std::min<std::size_t>(
        std::size_t(data[1]) | std::size_t(data[2]) << 8 | (std::size_t(data[0] & 0xC0) << 10), CACHE_BYTES);
    const QByteArray file(reinterpret_cast<const char*>(data + 3), int(size - 3));

    std::vector<uint8_t> buffer(bufferSize, FILL);
    uint8_t* out = buffer.empty() ? nullptr : buffer.data();
    uint8_t keyMap[FILE_TABLE_BYTES];
    uint8_t rs232[FILE_TABLE_BYTES];
    std::memset(keyMap, FILL, sizeof keyMap);
    std::memset(rs232, FILL, sizeof rs232);

    bool ok = false;
    int expected = 0;
    switch (which) {
    case 0:
        ok = readAllDataFile(file, keyMap, rs232, out, bufferSize);
        expected = ALL_DATA_FILE_SIZE;
        if (ok && (std::memcmp(keyMap, file.constData(), FILE_TABLE_BYTES) != 0 ||
                   std::memcmp(rs232, file.constData() + FILE_TABLE_BYTES, FILE_TABLE_BYTES) != 0 ||
                   std::memcmp(out, file.constData() + 2 * FILE_TABLE_BYTES, ALL_PROGRAMS_FILE_SIZE) != 0))
            std::abort();
        break;
    case 1:
        ok = readSingleProgramFile(file, out, bufferSize);
        expected = SINGLE_PROGRAM_FILE_SIZE;
        break;
    default:
        ok = readAllProgramsFile(file, out, bufferSize);
        expected = ALL_PROGRAMS_FILE_SIZE;
        break;
    }
    if (ok != (file.size() == expected && bufferSize >= std::size_t(expected - (which == 0 ? 128 : 0))))
        std::abort();
    if (!ok && !untouched(buffer))
        std::abort();
    if (ok && which != 0 && std::memcmp(out, file.constData(), std::size_t(expected)) != 0)
        std::abort();

    // The kind test over a name made of the same bytes (Latin-1, any characters).
    const QString name = QString::fromLatin1(file.left(300));
    const ProgramFileKind kind = programFileKind(name);
    (void)kind;
    return 0;
}

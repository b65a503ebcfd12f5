/*
 * Builds and reads the program page's files as plain byte concatenations whose size is the only
 * check. readAllDataFile splits a whole-device file at the same offsets buildAllDataFile joins it
 * at. The single and all-programs readers share readExactly, and readProgramFile picks between
 * them by the kind that programFileKind reads from the file name.
 */
#include "programfiles.h"

#include <QFileInfo>

#include <cstring>

ProgramFileKind programFileKind(const QString& path)
{
    // Any file name containing ".sgd" counts, not only a suffix: "a.sgd.bak" is Single, while
    // "A.SGD" is AllPrograms.
    return QFileInfo(path).fileName().contains(QLatin1String(".sgd"), Qt::CaseSensitive)
               ? ProgramFileKind::Single
               : ProgramFileKind::AllPrograms;
}

QByteArray buildAllDataFile(const uint8_t* keyMap, const uint8_t* rs232, const uint8_t* programs)
{
    QByteArray file;
    file.reserve(ALL_DATA_FILE_SIZE);
    file.append(reinterpret_cast<const char*>(keyMap), FILE_TABLE_BYTES);
    file.append(reinterpret_cast<const char*>(rs232), FILE_TABLE_BYTES);
    file.append(reinterpret_cast<const char*>(programs), ALL_PROGRAMS_FILE_SIZE);
    return file;
}

bool readAllDataFile(const QByteArray& file, uint8_t* keyMap64, uint8_t* rs232_64, uint8_t* programs,
                     std::size_t programsSize)
{
    // Every check runs before any copy, so a false result leaves all three buffers untouched; the
    // table pointers carry no size and must each hold 64 bytes.
    if (file.size() != ALL_DATA_FILE_SIZE || !keyMap64 || !rs232_64 || !programs ||
        programsSize < std::size_t(ALL_PROGRAMS_FILE_SIZE))
        return false;
    const char* at = file.constData();
    std::memcpy(keyMap64, at, FILE_TABLE_BYTES);
    std::memcpy(rs232_64, at + FILE_TABLE_BYTES, FILE_TABLE_BYTES);
    // The programs start at offset 128 (2 × 64) and run to the end at 40,448.
    std::memcpy(programs, at + 2 * FILE_TABLE_BYTES, ALL_PROGRAMS_FILE_SIZE);
    return true;
}

namespace
{

bool readExactly(const QByteArray& file, int size, uint8_t* out, std::size_t outSize)
{
    if (file.size() != size || !out || outSize < std::size_t(size))
        return false;
    std::memcpy(out, file.constData(), std::size_t(size));
    return true;
}

} // namespace

bool readSingleProgramFile(const QByteArray& file, uint8_t* image, std::size_t imageSize)
{
    return readExactly(file, SINGLE_PROGRAM_FILE_SIZE, image, imageSize);
}

bool readAllProgramsFile(const QByteArray& file, uint8_t* programs, std::size_t programsSize)
{
    return readExactly(file, ALL_PROGRAMS_FILE_SIZE, programs, programsSize);
}

bool readProgramFile(ProgramFileKind kind, const QByteArray& file, uint8_t* out, std::size_t outSize)
{
    return kind == ProgramFileKind::Single ? readSingleProgramFile(file, out, outSize)
                                           : readAllProgramsFile(file, out, outSize);
}

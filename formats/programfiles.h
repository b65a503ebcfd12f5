#pragma once
// Layouts of the program page's files. No header and no checksum: the size tells the kind
// and is the only check.
//
//   whole-device file (*.adf), 40,448 bytes: key map bytes 0..63, RS-232 table bytes
//       0..63, then programs 1..15 (2688 bytes each; an empty slot is all zeros)
//   single program file (*.sgd), 2688 bytes: one program image
//   all-programs file (*.agd), 40,320 bytes: programs 1..15
//
// The readers take the whole file and fill the caller's buffers; on a wrong size (or a
// buffer too small) they write nothing and return false.

#include "programimage.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

constexpr int FILE_TABLE_BYTES = 64; // bytes of each 70-byte table the whole-device file holds
constexpr int FILE_PROGRAM_COUNT = 15;
constexpr int ALL_PROGRAMS_FILE_SIZE = FILE_PROGRAM_COUNT * PROGRAM_IMAGE_SIZE;   // 40,320
constexpr int ALL_DATA_FILE_SIZE = 2 * FILE_TABLE_BYTES + ALL_PROGRAMS_FILE_SIZE; // 40,448
constexpr int SINGLE_PROGRAM_FILE_SIZE = PROGRAM_IMAGE_SIZE;                      // 2688

enum class ProgramFileKind { Single, AllPrograms };

// The kind of a program file by its name: single when the file name (not the folders
// above it) contains ".sgd", compared case-sensitively; otherwise all programs.
ProgramFileKind programFileKind(const QString& path);

// The whole-device file from its parts: keyMap and rs232 give their first 64 bytes,
// programs the 40,320 bytes of programs 1..15.
QByteArray buildAllDataFile(const uint8_t* keyMap, const uint8_t* rs232, const uint8_t* programs);

bool readAllDataFile(const QByteArray& file, uint8_t* keyMap64, uint8_t* rs232_64, uint8_t* programs,
                     std::size_t programsSize);
bool readSingleProgramFile(const QByteArray& file, uint8_t* image, std::size_t imageSize);
bool readAllProgramsFile(const QByteArray& file, uint8_t* programs, std::size_t programsSize);
// The reader for a file of the given kind.
bool readProgramFile(ProgramFileKind kind, const QByteArray& file, uint8_t* out, std::size_t outSize);

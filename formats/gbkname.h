#pragma once
// Program names as the device keeps them: GBK bytes, blank padded, no terminator.

#include "idevice.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Bytes of a program name in the store command and in a name record.
constexpr int PROGRAM_NAME_BYTES = 15;

// Encodes text as GBK into exactly size bytes: the characters that fit whole, then blanks
// (0x20). A character whose bytes would cross the end is dropped with everything after it, so
// the name never ends in half a two-byte character. Characters GBK cannot hold become '?'.
QByteArray encodeProgramName(const QString& text, int size = PROGRAM_NAME_BYTES);

// Decodes GBK bytes up to the first zero byte (or len). Trailing blanks are kept.
QString decodeProgramName(const uint8_t* bytes, int len);

// The name text of a 17-byte name record (program, stored flag, 15 name bytes): empty when the
// program byte or the stored flag is zero, otherwise the name bytes up to the first zero byte.
QString programNameFromRecord(const uint8_t* record17);

// Text as GBK bytes, whole (the effect report's encoding). Characters GBK cannot hold become '?'.
QByteArray encodeGbk(const QString& text);

// The 16-byte name block of the model's program bank from entered text: the GBK bytes of the
// text from the start, each byte below 0x20 or above 0x7F replaced by a blank, cut after 16
// bytes, the rest blanks.
QByteArray programBlockName(const QString& text);

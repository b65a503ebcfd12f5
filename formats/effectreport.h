#pragma once
// The effect parameter report: a readable text of one program's input side (both
// microphones, the effect send, echo, reverb, both music inputs and the pitch), one label
// and value per line, tab separated, so that it opens as text or in a spreadsheet.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The report of a program image (2688 bytes; bytes at or past size read as 0), lines ended
// by CR LF. Every byte value has a text, so any image gives a report.
QString effectReportText(const uint8_t* image, std::size_t size);
// The same as the bytes of the file: GBK, no byte-order mark.
QByteArray effectReportBytes(const uint8_t* image, std::size_t size);

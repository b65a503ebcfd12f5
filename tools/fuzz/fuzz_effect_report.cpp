// libFuzzer target: the effect report builder on program images of any size and content.
// The image is a heap block of exactly the input's size, so the address sanitizer reports a
// read past it; the report must have its fixed number of lines (118, or 120 with the dual
// echo) whatever the bytes, and encode without loss of a line end.

#include "effectreport.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> image(data, data + size);
    const uint8_t* at = image.empty() ? nullptr : image.data();
    const QString text = effectReportText(at, image.size());
    const bool dual = size > 124 && data[124] >= 2;
    if (text.count(QStringLiteral("\r\n")) != (dual ? 120 : 118))
        std::abort();
    const QByteArray bytes = effectReportBytes(at, image.size());
    if (bytes.count("\r\n") != (dual ? 120 : 118))
        std::abort();
    return 0;
}

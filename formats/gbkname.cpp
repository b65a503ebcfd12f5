/*
 * Converts program names and report text between Qt strings and GBK bytes through one GBK codec,
 * looked up once and shared by every function. encodeProgramName fills a fixed-size field one code
 * point at a time and stops at the first character that would overflow it. decodeProgramName and
 * programNameFromRecord read back up to the first zero byte, and programBlockName keeps only bytes
 * 0x20..0x7F. Without a codec, encoding falls back to '?' or Latin-1, and decoding falls back to
 * Latin-1.
 */
#include "gbkname.h"

#include <QTextCodec>

#include <algorithm>

namespace
{

QTextCodec* gbkCodec()
{
    // Core5Compat always carries GBK; the locale codec is UTF-8 on most systems and would not
    // match what the device stores.
    static QTextCodec* const codec = QTextCodec::codecForName("GBK");
    return codec;
}

} // namespace

QByteArray encodeProgramName(const QString& text, int size)
{
    // A negative size counts as zero, and then the first character already overflows, so the
    // result is an empty array.
    if (size < 0)
        size = 0;
    QByteArray out;
    out.reserve(size);
    QTextCodec* codec = gbkCodec();
    const int n = text.size();
    for (int i = 0; i < n;) {
        // One code point at a time, a surrogate pair as one character.
        int len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            len = 2;
        QByteArray bytes = codec ? codec->fromUnicode(text.mid(i, len)) : QByteArray("?");
        if (bytes.isEmpty())
            bytes = "?";
        // Example with size 15: after 14 bytes a two-byte GBK character gives 16 > 15, so the loop
        // stops and one blank fills the last byte.
        if (out.size() + bytes.size() > size)
            break;
        out.append(bytes);
        i += len;
    }
    out.append(QByteArray(size - out.size(), ' '));
    return out;
}

QString decodeProgramName(const uint8_t* bytes, int len)
{
    if (!bytes || len <= 0)
        return QString();
    int end = 0;
    while (end < len && bytes[end] != 0)
        ++end;
    const QByteArray raw(reinterpret_cast<const char*>(bytes), end);
    QTextCodec* codec = gbkCodec();
    return codec ? codec->toUnicode(raw) : QString::fromLatin1(raw);
}

QString programNameFromRecord(const uint8_t* record17)
{
    if (!record17 || record17[0] == 0 || record17[1] == 0)
        return QString();
    return decodeProgramName(record17 + 2, PROGRAM_NAME_BYTES);
}

QByteArray encodeGbk(const QString& text)
{
    QTextCodec* codec = gbkCodec();
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

QByteArray programBlockName(const QString& text)
{
    QByteArray block(PROGRAM_NAME_SIZE, ' ');
    const QByteArray bytes = encodeGbk(text);
    const int n = std::min<int>(int(bytes.size()), PROGRAM_NAME_SIZE);
    for (int i = 0; i < n; ++i) {
        const uint8_t b = uint8_t(bytes.at(i));
        block[i] = (b < 0x20 || b > 0x7F) ? ' ' : char(b);
    }
    return block;
}

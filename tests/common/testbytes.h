#pragma once
// Byte strings of the link and proxy tests.

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// The listed byte values, in order.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// count bytes first, first + 1, ... (wrapping at 256).
inline QByteArray ramp(int count, int first = 1)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b.append(static_cast<char>((first + i) & 0xFF));
    return b;
}

inline const uint8_t* u8(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}

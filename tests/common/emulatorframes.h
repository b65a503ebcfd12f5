#pragma once
// A frame the emulator received, as the end-to-end tests print and compare it:
// "0x50 [00 34]" (command in hex, then the payload bytes).

#include "deviceemulator.h"

#include <QString>

inline QString emulatorFrameText(const EmulatorFrame& f)
{
    return QStringLiteral("0x%1 [%2]")
        .arg(f.command, 2, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(f.payload.toHex(' ')));
}

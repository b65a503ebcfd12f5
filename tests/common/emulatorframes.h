#pragma once
// Frames the emulator received, as the end-to-end tests print and compare them: one as
// "0x50 [00 34]" (command in hex, then the payload bytes), a list as its commands.

#include "deviceemulator.h"

#include <QList>
#include <QString>

inline QString emulatorFrameText(const EmulatorFrame& f)
{
    return QStringLiteral("0x%1 [%2]")
        .arg(f.command, 2, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(f.payload.toHex(' ')));
}

inline QList<int> emulatorCommands(const QList<EmulatorFrame>& frames)
{
    QList<int> commands;
    for (const EmulatorFrame& f : frames)
        commands << f.command;
    return commands;
}

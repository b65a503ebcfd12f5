#pragma once
// The program's configuration file (INI format). Every reader and writer uses the file of
// this name in the current directory: the start-up creates it with "CONNECTMOD/" and
// "ExMax/", the delay and compressor page keeps "ExMax/" there, the serial port reads its
// [SerialPorts] group and the developer test form its "TestFile" key.

#include <QString>

inline QString configFileName()
{
    return QStringLiteral("W9Config.ini");
}

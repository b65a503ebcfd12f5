/*
 * Builds and reads the system setup page's table files as raw table bytes placed back to back.
 * Each reader checks the exact size first and only then copies, so on a wrong size the tables stay
 * as they were.
 */
#include "tablefiles.h"

QByteArray buildKeyMapFile(const RemoteKeyMap& keyMap, const IrAdvancedParams& irAdvanced)
{
    QByteArray file(reinterpret_cast<const char*>(keyMap.data()), REMOTE_KEY_MAP_SIZE);
    file.append(reinterpret_cast<const char*>(irAdvanced.data()), IR_ADVANCED_SIZE);
    return file;
}

bool readKeyMapFile(const QByteArray& file, RemoteKeyMap& keyMap, IrAdvancedParams& irAdvanced)
{
    if (file.size() != KEY_MAP_FILE_SIZE)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.constData());
    keyMap.copyFrom(0, bytes, REMOTE_KEY_MAP_SIZE);
    // The infrared parameters start at offset 70, right after the key map.
    irAdvanced.copyFrom(0, bytes + REMOTE_KEY_MAP_SIZE, IR_ADVANCED_SIZE);
    return true;
}

QByteArray buildRs232File(const Rs232CodeTable& table)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), RS232_TABLE_SIZE);
}

bool readRs232File(const QByteArray& file, Rs232CodeTable& table)
{
    if (file.size() != RS232_FILE_SIZE)
        return false;
    table.copyFrom(0, reinterpret_cast<const uint8_t*>(file.constData()), RS232_TABLE_SIZE);
    return true;
}

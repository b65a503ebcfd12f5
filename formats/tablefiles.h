#pragma once
// Layouts of the system setup page's table files: raw images of the tables in table order,
// no header and no checksum, so the size is the only check.
//
//   remote-control file (*.kcf), 90 bytes: the key map (70 bytes), then the infrared
//       step parameters (20 bytes)
//   RS-232 code file (*.ks2), 70 bytes: the RS-232 code table
//
// The readers take the whole file; on a wrong size they change nothing and return false.

#include "devicetables.h"

#include <QByteArray>

constexpr int KEY_MAP_FILE_SIZE = REMOTE_KEY_MAP_SIZE + IR_ADVANCED_SIZE; // 90
constexpr int RS232_FILE_SIZE = RS232_TABLE_SIZE;                         // 70

QByteArray buildKeyMapFile(const RemoteKeyMap& keyMap, const IrAdvancedParams& irAdvanced);
bool readKeyMapFile(const QByteArray& file, RemoteKeyMap& keyMap, IrAdvancedParams& irAdvanced);

QByteArray buildRs232File(const Rs232CodeTable& table);
bool readRs232File(const QByteArray& file, Rs232CodeTable& table);

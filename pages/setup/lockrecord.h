#pragma once
// The parameter lock request shared by the lock tab of the system setup page and the lock
// page: the record, the password bytes and the password entry.

#include "deviceinfo.h"

#include <QString>

#include <array>
#include <cstdint>

class QLineEdit;

using LockPassword = std::array<uint8_t, LockRecord::passwordLength>;

// The password as the device compares it: one byte per character, at most four, each
// position without a character a blank. A character outside 0x20..0x7F counts as a blank.
LockPassword lockPasswordBytes(const QString& text);

// The 8-byte request: the operation (LOCK_OPERATION_LOCK or LOCK_OPERATION_UNLOCK),
// LockFlags bytes A, B and C, then the password bytes.
LockRecord buildLockRecord(uint8_t operation, uint8_t a, uint8_t b, uint8_t c, const QString& password);

// Makes edit a password entry: at most four characters, masked, printable ASCII only.
void makePasswordEntry(QLineEdit* edit);

// The warning of a lock request without any lock item ticked.
QString lockSelectionTitle(bool chinese);
QString lockSelectionText(bool chinese);

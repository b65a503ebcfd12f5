/*
 * Builds the eight-byte lock or unlock request and prepares the password entry that feeds it.
 * lockPasswordBytes turns the password text into four bytes, and buildLockRecord places them after
 * the operation byte and the three flag bytes. makePasswordEntry limits typing to four printable
 * characters, the same ones the byte conversion keeps.
 */
#include "lockrecord.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace
{
constexpr uint8_t BLANK = 0x20;
constexpr char16_t LAST_PASSWORD_CHAR = 0x7F;
} // namespace

LockPassword lockPasswordBytes(const QString& text)
{
    LockPassword bytes;
    // Blanks first, so a short password such as "ab" yields a, b, blank, blank.
    bytes.fill(BLANK);
    const int n = qMin(text.size(), int(bytes.size()));
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // GCC 12 at -O3 unrolls this loop one step too far and warns of a write at index 4;
        // i stays below n, which is at most the four bytes of the password.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        // A character outside the range leaves its blank in place rather than shortening the
        // password.
        if (c >= BLANK && c <= LAST_PASSWORD_CHAR)
            bytes[std::size_t(i)] = uint8_t(c);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    return bytes;
}

LockRecord buildLockRecord(uint8_t operation, uint8_t a, uint8_t b, uint8_t c, const QString& password)
{
    LockRecord record;
    record[LockRecord::operation] = operation;
    record[LockRecord::flags] = a;
    record[LockRecord::flags + 1] = b;
    record[LockRecord::flags + 2] = c;
    const LockPassword bytes = lockPasswordBytes(password);
    record.copyFrom(LockRecord::password, bytes.data(), bytes.size());
    return record;
}

void makePasswordEntry(QLineEdit* edit)
{
    edit->setMaxLength(LockRecord::passwordLength);
    edit->setEchoMode(QLineEdit::Password);
    static const QRegularExpression printable(
        QRegularExpression::anchoredPattern(QStringLiteral("[\\x20-\\x7E]{0,4}")));
    // The validator is parented to the edit, so Qt deletes it with the edit.
    edit->setValidator(new QRegularExpressionValidator(printable, edit));
}

QString lockSelectionTitle(bool chinese)
{
    return chinese ? QStringLiteral("加锁") : QStringLiteral("lock");
}

QString lockSelectionText(bool chinese)
{
    return chinese ? QStringLiteral("请选择加锁选项.") : QStringLiteral("Please select the lock option.");
}

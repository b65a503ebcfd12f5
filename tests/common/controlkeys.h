#pragma once
// Control+letter keys as a keyboard delivers them: the key event carries the control
// character (Ctrl+A: U+0001), not the printable letter that QTest::keyClick would put in
// its text, so the focused control sees what it sees on a real keyboard.

#include <QChar>
#include <QString>
#include <QTest>
#include <QWidget>

inline QString controlKeyText(Qt::Key letter)
{
    return QString(QChar(char16_t(letter - Qt::Key_A + 1)));
}

// Control down, the letter pressed and released, Control up.
inline void controlKeyClick(QWidget* widget, Qt::Key letter)
{
    QTest::sendKeyEvent(QTest::Click, widget, letter, controlKeyText(letter), Qt::ControlModifier);
}

// One auto-repeated press of the letter while Control and the letter are held.
inline void controlKeyRepeat(QWidget* widget, Qt::Key letter)
{
    QTest::simulateEvent(widget, true, letter, Qt::ControlModifier, controlKeyText(letter), true);
}

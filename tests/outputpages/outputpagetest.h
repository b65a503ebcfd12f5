#pragma once
// What the output page tests share: user edits through the real controls of a shown,
// active page.

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

// Gives the control the focus, as a click or a wheel turn does, then changes its value.
template <typename Control, typename Value> void userSets(Control* control, Value v)
{
    control->setFocus();
    QVERIFY(control->hasFocus());
    control->setValue(v);
}

inline void userClicks(QAbstractButton* button)
{
    button->click();
}

// Shows the page as a window and waits until it is active, so that focus works.
inline bool showActive(QWidget* page)
{
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowActive(page);
}

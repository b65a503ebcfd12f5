#pragma once
// A page shown as a window of its own and active, so that focus works.

#include "testwaits.h"

#include <QTest>
#include <QWidget>

// Shows the page and waits until it is the active window.
inline bool showActive(QWidget* page)
{
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowActive(page, FRAME_WAIT_MS);
}

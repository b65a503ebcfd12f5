#pragma once
// Whether a flow's progress window is on screen, whoever owns it.

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

inline bool anyProgressShown()
{
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
            return true;
    return false;
}

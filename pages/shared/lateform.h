#pragma once
// A page's form built at its first show rather than at start-up (CDevicePage::deferForm),
// made to come out as the one built at start-up would be by then.
//
// (CDevicePage::ensureForm keeps the place the container gave the page and gives the new
// widgets their parents' fonts.) A form built at start-up took the window's style sheet,
// set after the pages were built, as a style change of finished controls, while one built
// under the sheet had its controls look up their style rules while half-built (a double
// spin box as a plain abstract spin box) and keep parts laid out by those (a spin box's
// edit field): each new control is polished, which drops such rules, and takes the style
// change the start-up form took.

#include "devicepage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QStyle>
#include <QWidget>

// Builds the form (setupUi) and sets it up as the constructor did (setUp), then restyles it.
template <typename SetupUi, typename SetUp> void setUpFormLate(QWidget* page, SetupUi setupUi, SetUp setUp)
{
    setupUi();
    setUp();
    if (!page->style()->inherits("QStyleSheetStyle"))
        return;
    const QList<QWidget*> made = page->findChildren<QWidget*>();
    for (QWidget* w : made)
        w->ensurePolished();
    for (QWidget* w : made) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(w, &change);
    }
}

#pragma once
// Building dialogs from designer forms kept in the resource bundle.

#include <QString>
#include <QWidget>
#include <QtGlobal>

// Loads the form at resourcePath (":/forms/...") with the form loader, as a child of parent,
// placed at the parent's top left corner outside any layout. Returns the loaded top widget,
// or nullptr when the form cannot be opened or read.
QWidget* loadRuntimeForm(const QString& resourcePath, QWidget* parent);

// Finds the child of class T named name below form. When the form lacks it (or could not be
// loaded), a hidden stand-in of that class is created below fallbackParent, so callers never
// hold a null control pointer, and the missing control is reported.
template <class T> T* formChild(QWidget* form, const char* name, QWidget* fallbackParent)
{
    T* child = form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!child) {
        qWarning("%s: no control %s", form ? qPrintable(form->objectName()) : "form not loaded", name);
        child = new T(fallbackParent);
        child->setObjectName(QString::fromLatin1(name));
        child->hide();
    }
    return child;
}

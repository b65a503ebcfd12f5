/*
 * Opens the form resource and builds its widgets under parent, returning null when the file cannot
 * be opened.
 */
#include "runtimeform.h"

#include <QFile>
#include <QUiLoader>

QWidget* loadRuntimeForm(const QString& resourcePath, QWidget* parent)
{
    QUiLoader loader;
    QFile file(resourcePath);
    if (!file.open(QFile::ReadOnly))
        return nullptr;
    QWidget* form = loader.load(&file, parent);
    file.close();
    return form;
}

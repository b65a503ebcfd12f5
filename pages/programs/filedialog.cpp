/*
 * Wraps QFileDialog for the program flows: askFileName runs it modally in open or save mode, and
 * filterSuffix, applied to the selected filter at start and on each filter change, sets the suffix
 * added to a typed name.
 */
#include "filedialog.h"

#include <QFileDialog>
#include <QRegularExpression>

QString filterSuffix(const QString& filter)
{
    // Only the first extension of a filter counts: "Files (*.txt *.xls)" gives "txt".
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString askFileName(QWidget* parent, FileDialogMode mode, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    if (mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    // The dialog is the connection's context, so the connection ends with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

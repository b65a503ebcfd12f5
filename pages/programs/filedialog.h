#pragma once
// The file dialog of the program flows. Platform dialogs on Linux do not add the extension
// of the chosen filter to a typed name, so the dialog's default suffix follows the filter.

#include <QString>

#include <functional>

class QWidget;

enum class FileDialogMode { Open, Save };

// Runs a modal file dialog (parent, caption, filters separated by ";;", empty start
// folder) and returns the chosen path, empty when cancelled.
QString askFileName(QWidget* parent, FileDialogMode mode, const QString& caption, const QString& filter);

// The extension of one filter ("Program File (*.dpo)" gives "dpo"); empty when it has none.
QString filterSuffix(const QString& filter);

// The seam the program flows call the dialog through; tests replace it.
using FileDialogRunner = std::function<QString(QWidget* parent, FileDialogMode mode, const QString& caption,
                                               const QString& filter)>;

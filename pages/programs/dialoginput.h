#pragma once
// Small modal dialog that asks for a program name of at most 16 characters.

#include <QDialog>

class QLineEdit;
class QPushButton;

// Built from ":/forms/DialogInput.ui". OK gives Accepted, Cancel (Esc, the window's close
// button) Rejected. Not a device observer.
class CDialogInput : public QDialog
{
    Q_OBJECT
public:
    explicit CDialogInput(QWidget* parent = nullptr);

    QString progName() const;

    QLineEdit* edtProgName = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void onProgNameEdited(const QString& text);
};

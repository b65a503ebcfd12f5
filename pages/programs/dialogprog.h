#pragma once
// The "Program Manager" dialog over the device model's program bank (programs 1 to 16).

#include "devicepage.h"
#include "programs/filedialog.h"

#include <functional>

class CDialogInput;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Built from ":/forms/DialogProg.ui". Callers run it with exec(); its destructor leaves
// the observer list.
class CDialogProg : public CDeviceDialog
{
    Q_OBJECT
public:
    explicit CDialogProg(QWidget* parent = nullptr);

    static constexpr int PROGRAMS = 16;

    QTableWidget* progTable = nullptr;
    QGroupBox* gbxOutSource = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnWrite = nullptr;
    QPushButton* btnRead = nullptr;
    QPushButton* btnWriteAll = nullptr;
    QPushButton* btnReadAll = nullptr;
    QPushButton* btnRecallPreset = nullptr;
    QPushButton* btnClose = nullptr;
    QRadioButton* rBtnPreset[5] = {};
    QRadioButton* rBtnSourceB = nullptr;
    QRadioButton* rBtnSourceAB = nullptr;
    QCheckBox* ckLink = nullptr;
    // Program number (1 to 16) of the selected row.
    int selectedProgram = 1;

    // Run the name input dialog (returns its result code) and the file dialogs. Tests
    // replace them so that nothing blocks.
    std::function<int(CDialogInput&)> runInputDialog;
    FileDialogRunner runFileDialog;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onCellClicked(int row, int column);
    void onRefreshProg();
    void onSaveProg();
    void onLoadProg();
    void onDelProg();
    void onRenameProg();
    void onWriteProg();
    void onReadProg();
    void onWriteAllProg();
    void onReadAllProg();
    void onPresetIndexChanged();
    void onOutSourceChanged();
    void onLinkChanged();
    void onRecallPreset();

private:
    void refreshTable();
    void updateButtons();
    // Asks for a name (the field preset to current); the 16-byte name block, or empty when
    // the dialog was cancelled.
    QByteArray askName(const QString& current);
    // Asks for a program file; when one was chosen, opens it in the model and runs transfer.
    void transferFile(FileDialogMode mode, const QString& caption, const QString& filter,
                      const std::function<void(IDEVICE*)>& transfer);
};

/*
 * Manages the device's numbered programs in a table of PROGRAMS rows. Row r shows program r + 1,
 * with YES in column 1 when the program is used and its decoded name in column 2. A table click
 * sets selectedProgram, and updateButtons enables the actions that need a stored program. The
 * store, recall, clear and rename buttons act on that number through topDevice, and the file
 * buttons go through transferFile. Name entry and file choice run through the function objects
 * runInputDialog and runFileDialog, and onRefresh rebuilds the table and the buttons.
 */
#include "dialogprog.h"

#include "gbkname.h"
#include "programs/dialoginput.h"
#include "runtimeform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

CDialogProg::CDialogProg(QWidget* parent) : CDeviceDialog(parent, Qt::Dialog)
{
    QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogProg.ui"), this);
    progTable = formChild<QTableWidget>(form, "progTable", this);
    gbxOutSource = formChild<QGroupBox>(form, "gbxOutSource", this);
    btnRefresh = formChild<QPushButton>(form, "btnRefresh", this);
    btnSave = formChild<QPushButton>(form, "btnSave", this);
    btnLoad = formChild<QPushButton>(form, "btnLoad", this);
    btnDelete = formChild<QPushButton>(form, "btnDelete", this);
    btnRename = formChild<QPushButton>(form, "btnRename", this);
    btnWrite = formChild<QPushButton>(form, "btnWrite", this);
    btnRead = formChild<QPushButton>(form, "btnRead", this);
    btnWriteAll = formChild<QPushButton>(form, "btnWriteAll", this);
    btnReadAll = formChild<QPushButton>(form, "btnReadAll", this);
    btnRecallPreset = formChild<QPushButton>(form, "btnRecallPreset", this);
    btnClose = formChild<QPushButton>(form, "btnClose", this);
    for (int i = 0; i < 5; ++i)
        rBtnPreset[i] =
            formChild<QRadioButton>(form, qPrintable(QStringLiteral("rBtnPreset%1").arg(i + 1)), this);
    rBtnSourceB = formChild<QRadioButton>(form, "rBtnSourceB", this);
    rBtnSourceAB = formChild<QRadioButton>(form, "rBtnSourceAB", this);
    ckLink = formChild<QCheckBox>(form, "ckLink", this);

    auto* layout = new QVBoxLayout(this);
    if (form)
        layout->addWidget(form);
    setWindowTitle(tr("Program Manager"));

    // exec is reached through runInputDialog and askFileName through runFileDialog, so askName and
    // transferFile call these members and both can be replaced after construction.
    runInputDialog = [](CDialogInput& dialog) { return dialog.exec(); };
    runFileDialog = askFileName;

    progTable->setRowCount(PROGRAMS);
    progTable->setColumnCount(3);
    progTable->verticalHeader()->hide();
    for (int r = 0; r < PROGRAMS; ++r)
        progTable->setRowHeight(r, 15);
    progTable->setColumnWidth(0, 30);
    progTable->setColumnWidth(1, 40);
    // The first two columns take 70 of the 90 pixels held back; a 400-pixel table leaves 310 for
    // the name.
    progTable->setColumnWidth(2, progTable->width() - 90);
    for (int r = 0; r < PROGRAMS; ++r) {
        progTable->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        progTable->setItem(r, 1, new QTableWidgetItem());
        progTable->setItem(r, 2, new QTableWidgetItem());
    }
    // selectedProgram is 1-based and rows are 0-based, hence the minus one.
    progTable->selectRow(selectedProgram - 1);

    connect(progTable, &QTableWidget::cellClicked, this, &CDialogProg::onCellClicked);
    updateButtons();
    connect(btnRefresh, &QPushButton::clicked, this, &CDialogProg::onRefreshProg);
    connect(btnSave, &QPushButton::clicked, this, &CDialogProg::onSaveProg);
    connect(btnLoad, &QPushButton::clicked, this, &CDialogProg::onLoadProg);
    connect(btnDelete, &QPushButton::clicked, this, &CDialogProg::onDelProg);
    connect(btnRename, &QPushButton::clicked, this, &CDialogProg::onRenameProg);
    connect(btnWrite, &QPushButton::clicked, this, &CDialogProg::onWriteProg);
    connect(btnRead, &QPushButton::clicked, this, &CDialogProg::onReadProg);
    connect(btnWriteAll, &QPushButton::clicked, this, &CDialogProg::onWriteAllProg);
    connect(btnReadAll, &QPushButton::clicked, this, &CDialogProg::onReadAllProg);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    for (QRadioButton* preset : rBtnPreset)
        connect(preset, &QRadioButton::clicked, this, &CDialogProg::onPresetIndexChanged);
    connect(rBtnSourceB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(rBtnSourceAB, &QRadioButton::clicked, this, &CDialogProg::onOutSourceChanged);
    connect(ckLink, &QCheckBox::clicked, this, &CDialogProg::onLinkChanged);

    updateButtons();
    refreshTable();
}

// All three arguments are ignored; each call rebuilds the whole table and the button states from
// the device.
void CDialogProg::onRefresh(int, int, int)
{
    refreshTable();
    updateButtons();
}

void CDialogProg::onCellClicked(int row, int)
{
    // This keeps selectedProgram inside 1..PROGRAMS; row 0 selects program 1.
    if (row < 0 || row >= PROGRAMS)
        return;
    selectedProgram = row + 1;
    updateButtons();
}

void CDialogProg::refreshTable()
{
    IDEVICE* device = topDevice();
    for (int r = 0; r < PROGRAMS; ++r) {
        const int n = r + 1;
        // Without a device every row shows as unused.
        const bool used = device && device->isProgramUsed(n);
        uint8_t name[PROGRAM_NAME_SIZE];
        // Pre-filling with blanks means an unused row decodes PROGRAM_NAME_SIZE blanks rather than
        // uninitialised bytes.
        std::fill(std::begin(name), std::end(name), uint8_t(' '));
        if (used)
            device->getProgramName(n, name);
        progTable->item(r, 1)->setText(used ? QStringLiteral("YES") : QString());
        progTable->item(r, 2)->setText(decodeProgramName(name, PROGRAM_NAME_SIZE));
    }
    progTable->selectRow(selectedProgram - 1);
}

void CDialogProg::updateButtons()
{
    IDEVICE* device = topDevice();
    // Load, delete, write-to-file and rename need a stored program. Save, read and the other
    // buttons are not touched here, so they keep their enabled state.
    const bool used = device && device->isProgramUsed(selectedProgram);
    btnLoad->setEnabled(used);
    btnDelete->setEnabled(used);
    btnWrite->setEnabled(used);
    btnRename->setEnabled(used);
    // The output-source group applies to the third and fourth presets, and the link box to the
    // first and second.
    gbxOutSource->setEnabled(rBtnPreset[2]->isChecked() || rBtnPreset[3]->isChecked());
    ckLink->setEnabled(rBtnPreset[0]->isChecked() || rBtnPreset[1]->isChecked());
}

void CDialogProg::onRefreshProg()
{
    if (IDEVICE* device = topDevice())
        device->reserved117();
}

QByteArray CDialogProg::askName(const QString& current)
{
    CDialogInput dialog(this);
    dialog.edtProgName->setText(current);
    // Any result other than Accepted gives an empty array, which every caller treats as nothing to
    // send.
    if (runInputDialog(dialog) != QDialog::Accepted)
        return QByteArray();
    return programBlockName(dialog.progName());
}

void CDialogProg::onSaveProg()
{
    // The name is asked for before the device is checked; with no device the entered name is
    // dropped.
    const QByteArray block = askName(QString());
    IDEVICE* device = topDevice();
    if (!block.isEmpty() && device)
        device->storeProgram(selectedProgram, reinterpret_cast<const uint8_t*>(block.constData()));
}

void CDialogProg::onLoadProg()
{
    if (IDEVICE* device = topDevice())
        device->recallProgram(selectedProgram);
}

void CDialogProg::onDelProg()
{
    if (IDEVICE* device = topDevice())
        device->clearProgram(selectedProgram);
}

void CDialogProg::onRenameProg()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    uint8_t name[PROGRAM_NAME_SIZE];
    // Rename is enabled only for a used program (see updateButtons), so the selected program has a
    // stored name to read here.
    device->getProgramName(selectedProgram, name);
    // All 16 bytes, trailing blanks included, as the table shows them.
    const QByteArray block = askName(decodeProgramName(name, PROGRAM_NAME_SIZE));
    if (!block.isEmpty())
        device->setProgramName(selectedProgram, reinterpret_cast<const uint8_t*>(block.constData()));
}

void CDialogProg::transferFile(FileDialogMode mode, const QString& caption, const QString& filter,
                               const std::function<void(IDEVICE*)>& transfer)
{
    const QString path = runFileDialog(this, mode, caption, filter);
    IDEVICE* device = topDevice();
    // An empty path ends the call before anything is opened, and so does a missing device.
    if (path.isEmpty() || !device)
        return;
    // The transfer runs whatever the open returned; neither result is looked at.
    device->openProgramFile(path, mode == FileDialogMode::Save ? 1 : 0);
    // The lambda gets the same device the file was opened on. For example, onWriteProg opens with
    // mode 1 and then writes selectedProgram.
    transfer(device);
}

void CDialogProg::onWriteProg()
{
    // A single program goes to a .dpo file; the two All handlers below use .dpos for the whole
    // set.
    transferFile(FileDialogMode::Save, QStringLiteral("Save Program File"),
                 QStringLiteral("Program File (*.dpo)"),
                 [this](IDEVICE* d) { d->writeProgramToFile(selectedProgram); });
}

void CDialogProg::onReadProg()
{
    transferFile(FileDialogMode::Open, QStringLiteral("Open Program File"),
                 QStringLiteral("Program File (*.dpo)"),
                 [this](IDEVICE* d) { d->readProgramFromFile(selectedProgram); });
}

void CDialogProg::onWriteAllProg()
{
    // This writes every program at once, so the table selection plays no part.
    transferFile(FileDialogMode::Save, QStringLiteral("Save Program Collection File"),
                 QStringLiteral("Program File (*.dpos)"), [](IDEVICE* d) { d->writeAllProgramsToFile(); });
}

void CDialogProg::onReadAllProg()
{
    transferFile(FileDialogMode::Open, QStringLiteral("Open Program Collection File"),
                 QStringLiteral("Program File (*.dpos)"), [](IDEVICE* d) { d->readAllProgramsFromFile(); });
}

// A preset click only changes whether the output-source group and the link box are enabled.
void CDialogProg::onPresetIndexChanged()
{
    updateButtons();
}

void CDialogProg::onOutSourceChanged() {}
void CDialogProg::onLinkChanged() {}
void CDialogProg::onRecallPreset() {}

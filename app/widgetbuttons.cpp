/*
 * Holds the button bar's behaviour, driven by device refreshes and user clicks. The constructor
 * makes the open, save and search actions at once and defers the form, so the actions exist before
 * any button does. onRefresh reads the device into a ButtonState, enables the actions and paints
 * the buttons if they exist; otherwise the optional `refreshed` keeps that state for buildForm to
 * replay. Click handlers either forward one value to the device or run a dialog modally.
 */
#include "widgetbuttons.h"

#include "devicesearcher.h"
#include "dialogabout.h"
#include "dialogcomm.h"
#include "programs/dialogchcopy.h"
#include "programs/dialogmessage.h"
#include "programs/dialogprog.h"
#include "serialport.h"
#include "setup/dialoglock.h"
#include "top.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QUrl>

const char* const BUTTONS_NO_DEVICE_TEXT = "NO device had been find.\nPlease Search device first.";

namespace
{
// Every handler looks the device up again on each call and returns when there is none.
IDEVICE* device()
{
    return topDevice();
}

// The bar's size, as its form gives it.
constexpr QSize FORM_SIZE{700, 320};

// Runs a dialog modally with parent as its parent and deletes it afterwards (unless
// something else destroyed it meanwhile).
template <class Dialog> void runModal(QWidget* parent)
{
    // The QPointer turns null if the dialog is destroyed during exec, and deleting a null pointer
    // does nothing.
    QPointer<Dialog> dialog = new Dialog(parent);
    dialog->exec();
    delete dialog;
}
} // namespace

CWidgetButtons::CWidgetButtons(QWidget* parent) : CDevicePage(parent), Ui::WidgetButtons()
{
    // The bar has the form's name and size from the start; its buttons wait for its first
    // show, its actions (the search among them) do not.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WidgetButtons"));
    actionOpen = new QAction(QStringLiteral("Open"), this);
    actionSave = new QAction(QStringLiteral("Save"), this);
    actionSearch = new QAction(QStringLiteral("Search"), this);
    connect(actionOpen, &QAction::triggered, this, &CWidgetButtons::openFile);
    connect(actionSave, &QAction::triggered, this, &CWidgetButtons::saveFile);
    connect(actionSearch, &QAction::triggered, this, &CWidgetButtons::searchDevice);
    // The actions already exist at this point, so onRefresh can enable them while the form's
    // widgets are still null.
    deferForm(FORM_SIZE);
}

void CWidgetButtons::buildForm()
{
    setupUi(this);
    // The menus are made here because btnFile and btnDevice exist only after setupUi.
    fileMenu = std::make_unique<QMenu>();
    deviceMenu = std::make_unique<QMenu>();
    fileMenu->addAction(actionOpen);
    fileMenu->addAction(actionSave);
    deviceMenu->addAction(actionSearch);
    btnFile->setMenu(fileMenu.get());
    btnDevice->setMenu(deviceMenu.get());
    // Buttons built late show the last refresh at once; before any refresh they keep the form's
    // defaults.
    if (refreshed)
        showState(*refreshed);
}

CWidgetButtons::~CWidgetButtons()
{
    // The buttons go before their menus.
    if (formBuilt()) {
        btnFile->setMenu(nullptr);
        btnDevice->setMenu(nullptr);
    }
}

void CWidgetButtons::onRefresh(int, int, int)
{
    // The refresh arguments are ignored; every refresh reads the whole state again from the
    // device.
    IDEVICE* dev = device();
    if (!dev)
        return;
    ButtonState state;
    state.channel = dev->getSelectedChannel();
    // For example, view flags A=1, B=0 give the restricted view; A=1, B=1 or A=0 do not.
    state.restricted = dev->getViewFlagA() >= 1 && dev->getViewFlagB() == 0;
    state.locked = dev->getUiLockType() != 0;
    state.online = dev->isConnected() > 0;
    state.inputLink = dev->getInputLink() > 0;
    refreshed = state;

    // The file actions work only when the device is neither locked nor in the restricted view.
    const bool free = !(state.locked || state.restricted);
    actionOpen->setEnabled(free);
    actionSave->setEnabled(free);
    // Searching is offered only while the device is offline.
    actionSearch->setEnabled(!state.online);
    if (formBuilt())
        showState(state);
}

void CWidgetButtons::showState(const ButtonState& state)
{
    btnInLink->setEnabled(!state.restricted);
    btnLock->setEnabled(!state.restricted);
    btnProg->setEnabled(!(state.locked || state.restricted));
    btnChCopy->setEnabled(!(state.locked || state.restricted));
    btnInLink->setEnabled(!(state.locked || state.restricted));

    btnConnect->setChecked(state.online);
    // Channel 0 checks btnOut1 and channel 5 checks btnOut6; a channel outside 0..5 leaves all six
    // unchecked.
    QPushButton* outs[] = {btnOut1, btnOut2, btnOut3, btnOut4, btnOut5, btnOut6};
    for (int i = 0; i < 6; ++i)
        outs[i]->setChecked(state.channel == i);
    btnInLink->setChecked(state.inputLink);
}

void CWidgetButtons::on_btnConnect_clicked(bool checked)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    // A port of 0, or no searcher, means no search has found a port yet.
    const int port = g_top->searcher ? g_top->searcher->currentPort.load() : 0;
    if (port != 0 && g_top->serialPort) {
        g_top->serialPort->setPort(port);
        g_top->serialPort->open();
        // The device's connected flag follows the button's new check state once the port is
        // opened.
        dev->setConnected(checked ? 1 : 0);
        return;
    }
    // The click has already toggled the check, so it is put back to the device's real state before
    // the alert.
    btnConnect->setChecked(dev->isConnected() > 0);
    CDialogMessage message(this);
    message.type = MSG_ALERT;
    message.lblText->setText(QString::fromLatin1(BUTTONS_NO_DEVICE_TEXT));
    message.exec();
}

void CWidgetButtons::on_btnLock_clicked()
{
    runModal<CDialogLock>(this);
}

void CWidgetButtons::on_btnProg_clicked()
{
    runModal<CDialogProg>(this);
    // The program dialog and then the communication dialog run one after the other, each modal.
    runModal<DialogComm>(this);
}

void CWidgetButtons::on_btnChCopy_clicked()
{
    runModal<CDialogChCopy>(this);
}

void CWidgetButtons::on_btnInLink_clicked(bool checked)
{
    if (IDEVICE* dev = device())
        dev->setInputLink(checked ? 1 : 0);
}

// Every output button selects the output with 1, whichever button it is.
void CWidgetButtons::on_btnOut1_clicked(bool)
{
    if (IDEVICE* dev = device())
        dev->setOutputSelected(1);
}

void CWidgetButtons::on_btnOut2_clicked(bool checked)
{
    on_btnOut1_clicked(checked);
}

void CWidgetButtons::on_btnOut3_clicked(bool checked)
{
    on_btnOut1_clicked(checked);
}

void CWidgetButtons::on_btnOut4_clicked(bool checked)
{
    on_btnOut1_clicked(checked);
}

void CWidgetButtons::on_btnOut5_clicked(bool checked)
{
    on_btnOut1_clicked(checked);
}

void CWidgetButtons::on_btnOut6_clicked(bool checked)
{
    on_btnOut1_clicked(checked);
}

void CWidgetButtons::on_btnHelp_clicked()
{
    // A missing manual or viewer is not reported.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/UserManual.chm")));
}

void CWidgetButtons::on_btnComm_clicked()
{
    runModal<DialogComm>(this);
}

void CWidgetButtons::on_btnDeviceSetup_clicked() {}

void CWidgetButtons::on_btnProg_2_clicked() {}

void CWidgetButtons::on_btnSystemLock_clicked() {}

void CWidgetButtons::on_btnAbout_clicked()
{
    runModal<DialogAbout>(this);
}

void CWidgetButtons::openFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Program File"), QString(),
                                                      QStringLiteral("Program File (*.pro)"));
    IDEVICE* dev = device();
    // A cancelled dialog gives an empty path, which returns before the device is touched.
    if (path.isEmpty() || !dev)
        return;
    // The file is opened with 0 here (1 in saveFile) before the program is read from it.
    dev->openProgramFile(path, 0);
    dev->readProgramFromFile(0);
}

void CWidgetButtons::saveFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Program File"), QString(),
                                                      QStringLiteral("Program File (*.pro)"));
    IDEVICE* dev = device();
    if (path.isEmpty() || !dev)
        return;
    dev->openProgramFile(path, 1);
    // As in openFile, the file is opened first and then the program is written to it.
    dev->writeProgramToFile(0);
}

void CWidgetButtons::searchDevice()
{
    // Rescans and probes the listed ports in order, skipping any that no longer opens;
    // nothing to probe ends the search without a message.
    if (CDeviceSearcher* searcher = g_top ? g_top->searcher : nullptr)
        searcher->startSearch();
}

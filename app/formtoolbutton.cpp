/*
 * The tool bar widget. It builds the connect button's USB and COM menu, whose entries set the
 * protocol's transport and then start a connect flow, and it hands its status line to the device
 * and the port searcher as their status sink. As a device page it takes the disconnect,
 * invalid-program and link-lost notifications through onRefresh, and its tick reports a pending
 * link loss once no flow runs, follows the device language and keeps the lock caption current. The
 * group buttons ask the device to notify a view-group change, and the programs button may also
 * read program names behind a progress dialog that the helpers at the end build, update and
 * discard.
 */
#include "formtoolbutton.h"

#include "devicesearcher.h"
#include "dialogabout.h"
#include "pageglobals.h"
#include "pageids.h"
#include "programs/formprog.h"
#include "protocol.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"
#include "shared/linksender.h"
#include "top.h"
#include "ui_FormToolButton.h"
#include "widgetstatus.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <limits>

// When set, showMessage calls this instead of opening the modal warning box.
std::function<void(QWidget*, const QString&, const QString&)> FormToolButton::messageHook;

namespace
{

// Face of a tool-bar button whose caption is cleared: normal, hover and pressed pictures.
QString faceStyle(const char* base)
{
    // Every %1 becomes base, so "tb_lock" gives tb_lock_1.png, tb_lock_2.png and tb_lock_3.png for
    // normal, hover and pressed.
    return QStringLiteral("QPushButton{color: rgb(255, 255, 255); border: none;"
                          " background-image: url(:/buttons/toolbar/%1_1.png);}"
                          "QPushButton:hover{background-image: url(:/buttons/toolbar/%1_2.png);}"
                          "QPushButton:pressed{background-image: url(:/buttons/toolbar/%1_3.png);}")
        .arg(QLatin1String(base));
}

} // namespace

// Every method but the destructor assumes that g_top and its device exist.
IDEVICE* FormToolButton::device()
{
    return g_top->device;
}

FormToolButton::FormToolButton(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormToolButton)
{
    ui->setupUi(this);

    connectMenu = new QMenu(this);
    QFont menuFont = connectMenu->font();
    menuFont.setPointSize(12);
    // These entries are made in code, so the retranslateUi call in changeEvent leaves their
    // Chinese text as it is.
    usbAction = connectMenu->addAction(QStringLiteral("USB联机"));
    comAction = connectMenu->addAction(QStringLiteral("串口联机"));
    usbAction->setFont(menuFont);
    comAction->setFont(menuFont);
    ui->btnConnect->setMenu(connectMenu);
    connect(usbAction, &QAction::triggered, this, [this] {
        // The transport is set before the flow starts, so the flow runs on the link the user
        // chose.
        g_top->protocol->setTransport(TRANSPORT_USB_HID);
        opendevice6_gui();
    });
    connect(comAction, &QAction::triggered, this, [this] {
        g_top->protocol->setTransport(TRANSPORT_SERIAL);
        opendevice3_gui();
    });

    // Both sinks point into ui, which is why the destructor clears them before deleting it.
    device()->setCommStatus(ui->widget);
    if (g_top->searcher)
        g_top->searcher->setCommStatus(ui->widget);

    // Only the lock button shows a caption; the others show their pictures.
    for (QPushButton* b :
         {ui->btnConnect, ui->btnFile, ui->btnDevice, ui->btnsystemsetup, ui->btnlanguage, ui->btnabout})
        b->setText(QString());
    ui->btnFile->setStyleSheet(faceStyle("tb_devicesetup"));
    ui->btnDevice->setStyleSheet(faceStyle("tb_programs"));
    ui->btnsystemsetup->setStyleSheet(faceStyle("tb_systemsetup"));
    // btnlanguage opens the about box and btnabout opens the help file, so each shows the picture
    // of what it does.
    ui->btnlanguage->setStyleSheet(faceStyle("tb_about"));
    ui->btnabout->setStyleSheet(faceStyle("tb_help"));
    ui->btnlock->setStyleSheet(faceStyle("tb_lock"));

    nameReadMarker = 0;
    // 1 is taken as Chinese: the first tick that finds a different device language repaints the
    // connect button.
    lastLanguage = 1;
    programInvalid = 0;
    device()->setAuxMode(1);
    // Shows the offline look, whose button offers to go online.
    showConnectState(false);
}

FormToolButton::~FormToolButton()
{
    // The progress dialog has no parent, so it is freed here and not by Qt.
    discardProgress();
    // The sinks must not outlive the status line they point to.
    if (g_top && g_top->device)
        g_top->device->setCommStatus(nullptr);
    if (g_top && g_top->searcher)
        g_top->searcher->setCommStatus(nullptr);
    delete ui;
}

CWidgetStatus* FormToolButton::statusLine() const
{
    return ui->widget;
}

void FormToolButton::onRefresh(int code, int arg1, int arg2)
{
    Q_UNUSED(arg1);
    Q_UNUSED(arg2);
    // Both menu entries are enabled again, whichever of them a flow had disabled.
    if (code == REFRESH_DISCONNECT) { // whoever sent the disconnect
        usbAction->setEnabled(true);
        comAction->setEnabled(true);
        showConnectState(false);
    } else if (code == NOTIFY_PROGRAM_INVALID) {
        // 100 is at or above PROGRAM_INVALID_LIMIT (50), so a flow that ends after this treats the
        // current program as lacking its end mark.
        programInvalid = 100;
    } else if (code == NOTIFY_LINK_LOST) {
        // Offline as after a disconnect: the pages drop their lock state too.
        // The message follows from the tick, outside this notification.
        clearLockFlags();
        // Only a flag: tick shows the message later.
        linkLostPending = true;
    }
}

bool FormToolButton::anyFlowRunning() const
{
    // A device busy level above 2 counts as a running flow, as do this page's flow, the link
    // sender's flow and the program page's flow.
    return flowRunning || device()->getBusyLevel() > 2 || LinkSender::isFlowRunning() ||
           (g_formProg && g_formProg->isFlowRunning());
}

void FormToolButton::reportLinkLost()
{
    if (!linkLostPending)
        return;
    // Cleared before the modal box opens, so a second call made while the box is shown returns at
    // once and the message appears once.
    linkLostPending = false;
    // Hidden so the stay-on-top progress window does not cover the warning.
    if (progress)
        progress->hide();
    if (chinese())
        showMessage(QStringLiteral("连机"), QStringLiteral("与设备的连接已断开。"));
    else
        showMessage(QStringLiteral("Online"), QStringLiteral("The connection to the device was lost."));
}

void FormToolButton::onTimeOut()
{
    tick();
}

void FormToolButton::tick()
{
    // Checked now and again in the queued call, because a flow may start in between. Several ticks
    // may queue calls, but the flag makes only the first one show the message.
    if (linkLostPending && !anyFlowRunning()) {
        // Shown from the event loop, so the other pages' ticks are not held up by it.
        QTimer::singleShot(0, this, [this] {
            if (!anyFlowRunning())
                reportLinkLost();
        });
    }
    const uint8_t language = device()->getLanguage();
    if (language != lastLanguage) {
        lastLanguage = language;
        // The connect look is redrawn with the current state: only isConnected() == 1 counts as
        // online.
        showConnectState(device()->isConnected() == 1);
    }
    applyLockCaption();
}

void FormToolButton::applyLockCaption()
{
    const DeviceInfoBlock info = device()->getDeviceInfo();
    // Locked when info byte 1 or byte 2 is non-zero. The caption then offers the opposite action,
    // "Unlock" or "解锁".
    const bool locked = info.bytes[1] != 0 || info.bytes[2] != 0;
    QString caption;
    if (locked)
        caption = lastLanguage == 0 ? QStringLiteral("Unlock") : QStringLiteral("解锁");
    else
        caption = lastLanguage == 0 ? QStringLiteral("lock") : QStringLiteral("加锁");
    // Runs on every tick, so the text is set only when it changes.
    if (caption != ui->btnlock->text())
        ui->btnlock->setText(caption);
}

void FormToolButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi restores the form's captions, so the picture buttons are cleared again.
        for (QPushButton* b :
             {ui->btnConnect, ui->btnFile, ui->btnDevice, ui->btnsystemsetup, ui->btnlanguage, ui->btnabout})
            b->setText(QString());
    }
}

void FormToolButton::showConnectState(bool online)
{
    // Shows the action the button offers: online true selects btn_offline_1.png, btn_offline_2.png
    // and btn_offline_3.png.
    const char* state = online ? "offline" : "online";
    const QString style =
        QStringLiteral("QPushButton{background-image: url(:/n4/N4/btn_%1_1.png); border: none; color: black;}"
                       "QPushButton:hover{background-image: url(:/n4/N4/btn_%1_2.png);}"
                       "QPushButton:pressed{background-image: url(:/n4/N4/btn_%1_3.png);}"
                       "QPushButton::menu-indicator{image: none; width: 0px;}")
            .arg(QLatin1String(state));
    // setStyleSheet repolishes the button, so it is skipped when the style is unchanged.
    if (ui->btnConnect->styleSheet() != style)
        ui->btnConnect->setStyleSheet(style);
}

void FormToolButton::on_btnFile_clicked()
{
    device()->notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_DEVICE_SETUP, 0);
}

void FormToolButton::on_btnsystemsetup_clicked()
{
    device()->notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_SYSTEM_SETUP, 0);
}

void FormToolButton::on_btnDevice_clicked()
{
    // Disabled while the names are read, so a second click cannot start another read.
    ui->btnDevice->setEnabled(false);
    device()->notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_PROGRAMS, 0);
    // The names are read only when the marker says they are due and the device is connected. The
    // marker then becomes NAME_READ_DONE in every case, so later clicks skip the read until
    // something sets it back to due.
    if (nameReadMarker == NAME_READ_DUE && device()->isConnected() > 0) {
        buildProgress();
        setPhase(Phase::Reading);
        // For each program the arrival flag is cleared before the request. The bar goes from 16
        // for program 1 to 30 for program 15, then jumps to 100. A lost device ends the loop
        // early.
        for (int p = NAME_READ_FIRST_PROGRAM; p <= NAME_READ_LAST_PROGRAM && !deviceLost(); ++p) {
            g_top->replyArrived = 0;
            device()->requestProgramName(p);
            waitOnDevice(50);
            setProgress(p + 15);
        }
        setProgress(100);
        discardProgress();
    }
    nameReadMarker = NAME_READ_DONE;
    ui->btnDevice->setEnabled(true);
}

void FormToolButton::on_btnlock_clicked()
{
    // The lock button only hides the three group pages; it sends nothing to the device.
    if (g_formDeviceSetup)
        g_formDeviceSetup->setVisible(false);
    if (g_formProg)
        g_formProg->setVisible(false);
    if (g_formSystemSetup)
        g_formSystemSetup->setVisible(false);
}

void FormToolButton::on_btnabout_clicked()
{
    // Help.chm is looked for next to the executable and opened by the desktop's handler for that
    // file type.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Help.chm")));
}

void FormToolButton::on_btnlanguage_clicked()
{
    DialogAbout about(this);
    // Any non-zero device language selects Chinese, as in chinese().
    about.applyLanguage(device()->getLanguage() != 0);
    about.exec();
}

bool FormToolButton::chinese()
{
    return device()->getLanguage() != 0;
}

QString FormToolButton::text(const char* english, const char* chineseText)
{
    return chinese() ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
}

void FormToolButton::showMessage(const QString& title, const QString& body)
{
    if (messageHook) {
        messageHook(this, title, body);
        return;
    }
    QMessageBox::warning(this, title, body, QMessageBox::Ok);
}

void FormToolButton::buildProgress()
{
    discardProgress();
    // Only one progress dialog exists at a time: the previous one is freed first.
    progress = new QProgressDialog();
    // Qt 6 would show a fresh progress dialog on its own after its minimum duration;
    // the flows show it themselves.
    progress->reset();
    // With the largest minimum duration the dialog never appears on its own; setPhase shows it.
    progress->setMinimumDuration(std::numeric_limits<int>::max());
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setCancelButton(nullptr);
    // A frameless dialog on top: tool-tip windows get no focus on some platforms.
    progress->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setRange(0, 100);
    progress->setValue(100);
    progress->setWindowTitle(text("Online", "连机操作"));
    progress->setLabelText(text("Read parameters...", "读取参数..."));
}

void FormToolButton::setPhase(Phase phase)
{
    // Does nothing when no flow built a dialog, the same as setProgress.
    if (!progress)
        return;
    progress->setWindowTitle(text("Online", "连机操作"));
    if (phase == Phase::Searching)
        progress->setLabelText(text("Search...", "搜索设备..."));
    else
        progress->setLabelText(text("Read parameters...", "读取参数..."));
    // show() is called only the first time, so a later phase only changes the texts.
    if (!progress->isVisible())
        progress->show();
}

void FormToolButton::setProgress(int value)
{
    if (progress)
        progress->setValue(value);
}

void FormToolButton::discardProgress()
{
    if (!progress)
        return;
    // Hidden before it is deleted, and the pointer is reset so that later calls find no dialog.
    progress->hide();
    delete progress;
    progress = nullptr;
}

#include "dialogcomm.h"

#include "devicesearcher.h"
#include "idevice.h"
#include "programs/dialogmessage.h"
#include "serialport.h"
#include "top.h"
#include "ui_DialogComm.h"

#include <QEvent>
#include <QLabel>

const char* const DIALOG_COMM_NO_DEVICE_TEXT = "NO device had been find.\nPlease Search device first.";

DialogComm::DialogComm(QWidget* parent) : QDialog(parent), ui(new Ui::DialogComm)
{
    ui->setupUi(this);
}

DialogComm::~DialogComm()
{
    delete ui;
}

void DialogComm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void DialogComm::on_horizontalSlider_valueChanged(int value)
{
    g_top->device->setTestGain(value);
}

void DialogComm::on_BtnGain_clicked()
{
    g_top->device->setTestGain(DIALOG_COMM_TEST_GAIN);
}

void DialogComm::on_BtnOffine_clicked()
{
    g_top->device->setOnline(0);
}

void DialogComm::on_BtnOnline_clicked()
{
    const int port = g_top->searcher->currentPort;
    if (port != 0) {
        // Opens the port only; no request goes to the device.
        g_top->serialPort->setPort(port);
        g_top->serialPort->open();
        g_top->device->setOnline(1);
        return;
    }
    CDialogMessage message(this);
    message.type = MSG_ALERT;
    message.lblText->setText(QString::fromLatin1(DIALOG_COMM_NO_DEVICE_TEXT));
    message.exec();
}

void DialogComm::on_BtnSearch_clicked()
{
    // Rescans and probes the listed ports in order, skipping any that no longer opens. The
    // search runs on in the searcher's worker; its progress and result arrive as status
    // texts and in CDeviceSearcher::currentPort.
    if (CDeviceSearcher* searcher = g_top->searcher)
        searcher->startSearch();
}

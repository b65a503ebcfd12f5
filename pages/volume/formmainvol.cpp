#include "formmainvol.h"

#include "ui_FormMainVol.h"

#include "programimage.h"
#include "shared/pendingparam.h"

FormMainVol::FormMainVol(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormMainVol)
{
    // The base has registered the panel as an observer and connected its two signals.
    ui->setupUi(this); // connects the button slots by their names

    languageCache = LANGUAGE_UNSEEN;
    manualModePending = 0;
    danceModePending = 0;
    manualMode = 1;
    ui->pushButtonsing->setChecked(true);
    ui->pushButtondance->setChecked(false);
    ui->pushButtonauto->setChecked(false);

    // Manual sing mode, both values pending for the tick.
    setManualMode(1);
    danceMode = 0;
    g_currentProgram[ProgramImage::singDanceSelect] = 0;
    ++danceModePending;

    if (IDEVICE* device = topDevice()) {
        device->setSingDanceMode(0);
        device->setSelectedBand(0);
        device->notify(NOTIFY_CURVE_CHANGED, device->getSelectedChannel(), 0);
    }
    // Nothing is connected yet: the container connects the signal after construction.
    emit changedance();

    ui->widget_THR_Config->hide();
    updateModeButtons();
}

FormMainVol::~FormMainVol()
{
    delete ui;
}

void FormMainVol::setManualMode(uint8_t value)
{
    manualMode = value;
    g_currentProgram[ProgramImage::autoFlag] = value;
    ++manualModePending;
}

void FormMainVol::updateModeButtons()
{
    if (manualMode == 0) {
        ui->pushButtonauto->setChecked(true);
        ui->pushButtonsing->setChecked(false);
        ui->pushButtondance->setChecked(false);
    } else {
        ui->pushButtonauto->setChecked(false);
        ui->pushButtondance->setChecked(danceMode != 0);
        ui->pushButtonsing->setChecked(danceMode == 0);
    }
}

void FormMainVol::on_pushButtonauto_clicked()
{
    ui->pushButtonauto->setChecked(true);
    ui->pushButtonsing->setChecked(false);
    ui->pushButtondance->setChecked(false);
    setManualMode(0);
    if (IDEVICE* device = topDevice())
        device->setAutoManualMode(0);
}

void FormMainVol::on_pushButtonman_clicked()
{
    ui->pushButtonman->setChecked(true);
    ui->pushButtonsing->setEnabled(true);
    ui->pushButtondance->setEnabled(true);
    ui->pushButtonauto->setChecked(false);
    setManualMode(1);
    if (IDEVICE* device = topDevice())
        device->setAutoManualMode(1);
    ui->pushButtondance->setChecked(danceMode != 0);
    ui->pushButtonsing->setChecked(danceMode == 0);
}

void FormMainVol::on_pushButtonsing_clicked()
{
    chooseVariant(0);
}

void FormMainVol::on_pushButtondance_clicked()
{
    chooseVariant(1);
}

void FormMainVol::chooseVariant(uint8_t variant)
{
    ui->pushButtonsing->setChecked(variant == 0);
    ui->pushButtondance->setChecked(variant != 0);
    ui->pushButtonauto->setChecked(false);
    setManualMode(1);
    danceMode = variant;
    g_currentProgram[ProgramImage::singDanceSelect] = variant;
    ++danceModePending;
    if (IDEVICE* device = topDevice()) {
        device->setSingDanceMode(variant);
        device->setSelectedBand(0);
        device->notify(NOTIFY_CURVE_CHANGED, device->getSelectedChannel(), 0);
    }
    emit changedance();
}

void FormMainVol::onTimeOut()
{
    sendPendingParams();
}

void FormMainVol::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const uint8_t language = device->getLanguage();
    if (language != languageCache) {
        languageCache = language;
        applyLanguage();
    }
    // The counters are consumed also while offline, when the sender queues nothing.
    if (manualModePending != 0) {
        if (manualModePending > PENDING_LIMIT)
            manualModePending = PENDING_LIMIT;
        --manualModePending;
        device->sendSystemParam(SYSPAR_MANUAL_MODE, manualMode);
    }
    if (danceModePending != 0) {
        if (danceModePending > PENDING_LIMIT)
            danceModePending = PENDING_LIMIT;
        --danceModePending;
        device->sendSystemParam(SYSPAR_DANCE_MODE, danceMode);
    }
}

void FormMainVol::applyLanguage()
{
    // The mode buttons keep their form texts in both languages.
}

void FormMainVol::onRefresh(int cmd, int param1, int param2)
{
    Q_UNUSED(param1);
    Q_UNUSED(param2);
    IDEVICE* device = topDevice();
    if (cmd == 2) {
        if (!device)
            return;
        const DeviceInfoBlock info = device->getDeviceInfo();
        ui->widget_THR_Config->setVisible(info.isGroupLocked(LOCK_CONFIG_PARAMS));
    } else if (cmd == NOTIFY_PROGRAM_LOADED) {
        danceMode = g_currentProgram[ProgramImage::singDanceSelect];
        manualMode = g_currentProgram[ProgramImage::autoFlag];
        updateModeButtons();
    }
}

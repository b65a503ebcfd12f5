#include "formmainvol.h"

#include "ui_FormMainVol.h"

#include "commands.h"
#include "programimage.h"
#include "shared/covers.h"

const QString FormMainVol::SHOWN_PANEL_NAME = QStringLiteral("formchtool_2");

FormMainVol::FormMainVol(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormMainVol)
{
    // The base has registered the panel as an observer and connected its two signals.
    ui->setupUi(this); // connects the button slots by their names

    languageCache = LANGUAGE_UNSEEN;
    manualMode.clear();
    danceMode.clear();
    manualMode.value = 1;
    ui->pushButtonsing->setChecked(true);
    ui->pushButtondance->setChecked(false);
    ui->pushButtonauto->setChecked(false);

    // Manual sing mode, both values pending for the tick.
    setManualMode(1);
    setDanceMode(0);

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
    g_currentProgram[ProgramImage::autoFlag] = value;
    manualMode.recordUnbounded(value);
}

void FormMainVol::setDanceMode(uint8_t value)
{
    g_currentProgram[ProgramImage::singDanceSelect] = value;
    danceMode.recordUnbounded(value);
}

void FormMainVol::updateModeButtons()
{
    if (manualMode.value == 0) {
        ui->pushButtonauto->setChecked(true);
        ui->pushButtonsing->setChecked(false);
        ui->pushButtondance->setChecked(false);
    } else {
        ui->pushButtonauto->setChecked(false);
        ui->pushButtondance->setChecked(danceMode.value != 0);
        ui->pushButtonsing->setChecked(danceMode.value == 0);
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
    ui->pushButtondance->setChecked(danceMode.value != 0);
    ui->pushButtonsing->setChecked(danceMode.value == 0);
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
    setDanceMode(variant);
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
    if (languageChanged(languageCache, device->getLanguage()))
        applyLanguage();
    // The counters are consumed also while offline, when the sender queues nothing.
    stepSendWhilePending(manualMode, [device](uint8_t v) { device->sendSystemParam(SYSPAR_MANUAL_MODE, v); });
    stepSendWhilePending(danceMode, [device](uint8_t v) { device->sendSystemParam(SYSPAR_DANCE_MODE, v); });
}

void FormMainVol::applyLanguage()
{
    // The mode buttons keep their form texts in both languages.
    const bool zh = languageCache != 0;
    ui->label1->setText(zh ? QStringLiteral("音乐输入音量") : QStringLiteral("Music Input Vol"));
    ui->label2->setText(zh ? QStringLiteral("左音量") : QStringLiteral("Left Vol"));
    ui->label3->setText(zh ? QStringLiteral("右音量") : QStringLiteral("Right Vol"));
    const QString mute = zh ? QStringLiteral("静音") : QStringLiteral("Mute");
    for (QPushButton* b : {ui->btn_input_mute, ui->btn_left_mute, ui->btn_right_mute})
        b->setText(mute);
}

void FormMainVol::onRefresh(int cmd, int param1, int param2)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    if (cmd == REFRESH_DEVICE_INFO) {
        const DeviceInfoBlock info = device->getDeviceInfo();
        applyCovers({{ui->widget_THR_Config, LOCK_CONFIG_PARAMS}}, info);
        if (info.isLocked())
            ui->groupBox_3->setEnabled(!info.hasBit(LOCK_MUSIC_VOLUME));
    } else if (cmd == NOTIFY_PROGRAM_LOADED) {
        // Nothing is marked pending, sent or emitted: the values are the device's.
        danceMode.value = g_currentProgram[ProgramImage::singDanceSelect];
        manualMode.value = g_currentProgram[ProgramImage::autoFlag];
        updateModeButtons();
        if (objectName() == SHOWN_PANEL_NAME) {
            // The model's output channels follow the loaded selection, so that the channel
            // editor shows (and its band writes carry) the variant the output pages show.
            // The editor loaded the program's channels on this code before: it is built
            // before the panel.
            device->setSingDanceMode(danceMode.value);
            device->notify(NOTIFY_CURVE_CHANGED, device->getSelectedChannel(), 0);
        }
    } else if (cmd == NOTIFY_VOLUME_LIMIT && param2 == VOLUME_GROUP_MUSIC) {
        ui->spinbox_input_gain->setRange(0, param1);
        ui->slider_input_gain->setRange(0, param1);
    }
}

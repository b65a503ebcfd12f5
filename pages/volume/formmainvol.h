#pragma once
// The sing/dance mode panel: chooses which variant (sing or dance) of the output channels
// is in force and whether the device switches between them by itself. The choice lives in
// g_currentProgram (singDanceSelect, autoFlag), in the model's output bank and, sent as two
// system parameters from the tick, on the device. The output pages reload their sing or
// dance copy on changedance().

#include "devicepage.h"
#include "shared/pendingparam.h"

#include <QString>

#include <cstdint>

namespace Ui
{
class FormMainVol;
}

class FormMainVol : public CDevicePage
{
    Q_OBJECT

public:
    explicit FormMainVol(QWidget* parent = nullptr);
    ~FormMainVol() override;

    // The tick: sends the pending mode values, manual mode first.
    void sendPendingParams();
    // Sets the check marks of the auto, sing and dance buttons from the two mode values.
    void updateModeButtons();
    void applyLanguage();
    // Lies outside the panel's shown area and does nothing.
    void on_pushButtonman() {}

    Ui::FormMainVol* form() const { return ui; }

    // The panel shown with the output pages; only it makes the model's output bank follow
    // a loaded program.
    static const QString SHOWN_PANEL_NAME;

    uint8_t languageCache = LANGUAGE_UNSEEN;
    // The two mode values with their pending sends.
    PendingByte manualMode; // 1 manual, 0 automatic switching; sent as SYSPAR_MANUAL_MODE
    PendingByte danceMode;  // 0 sing, 1 dance; sent as SYSPAR_DANCE_MODE

signals:
    void changedance();

public slots:
    void onRefresh(int cmd, int param1, int param2) override;
    void onTimeOut() override;
    void on_pushButtonauto_clicked();
    void on_pushButtonman_clicked();
    void on_pushButtonsing_clicked();
    void on_pushButtondance_clicked();

private:
    // Store the mode value in g_currentProgram and mark it pending.
    void setManualMode(uint8_t value);
    void setDanceMode(uint8_t value);
    // The sing (0) or dance (1) button: manual mode, the variant, the model's bank, band 0,
    // the selected channel's curve, then changedance().
    void chooseVariant(uint8_t variant);

    Ui::FormMainVol* ui;
};

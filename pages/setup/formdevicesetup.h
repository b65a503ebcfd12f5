#pragma once
// The device setup page: the processor's system settings (maximum volumes, equaliser
// gain limits, music input line and signal, signal checks, power-on effect, the
// program-recall volume choice and a few music options). The page keeps them in a
// 39-byte block, mirrors most of them into the current program, sends each edit as a
// system parameter from its tick and announces every new limit to the other pages.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <cstdint>

namespace Ui
{
class FormDeviceSetup;
}

class FormDeviceSetup : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormDeviceSetup(QWidget* parent = nullptr);
    ~FormDeviceSetup() override;

    Ui::FormDeviceSetup* ui;

    SystemBlock settings{};
    // One counter for each byte the tick sends (the others stay at 0).
    std::array<PendingByte, SYSTEM_BLOCK_SIZE> pending{};
    // The language value whose texts are shown; starts at a value no language takes.
    uint8_t languageCache = 0;

    // Clamps the block, shows it in the controls and announces the limits.
    void showSettings();
    // Refills the input line list: "BGM", "IN1", "IN2", and with extra inputs the four
    // "BGM-n" lines.
    void fillLineInputList(bool extraInputs);
    // The Chinese (cache non-zero) or English texts of the page.
    void applyLanguageTexts();

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

    // Edits that do more than store their byte. The other controls are rows of the page's
    // binding; all of these slots are connected by name.
    void on_spinbox_music_max_valueChanged(double v);
    void on_spinbox_AGC_bigsig_thre_valueChanged(int v);
    void on_spinbox_AGC_lowsig_thre_valueChanged(int v);
    void on_spinbox_AGC_nosig_thre_valueChanged(int v);
    void on_comboBox_att_currentIndexChanged(int i);

    // Controls that act at once.
    void on_comboBox_currentIndexChanged(int i);
    void on_comboBox_dbb_bassswitch_currentIndexChanged(int i);
    void on_btnread_clicked();

    // Buttons the page keeps hidden.
    void on_saveprog_clicked();
    void on_reloadprog_clicked();
    void on_btnopen_clicked();
    void on_btnclose_clicked();
    void on_btnsave_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The tick: sends the pending settings in their fixed order, then follows the language.
    void sendPendingSettings();
    // Shows the model's setup index (the program-recall volume choice).
    void showSetupIndex();
    // Shows byte 6 in the input line list (no current item when the list is shorter).
    void showLineInput();
    // Stores byte k formed from a control and counts the edit (when counted).
    void storeByte(int k, int value, bool counted = true);
    void connectControls();

    // The controls that store one byte each, and the page's one user-edit check: nothing the
    // page shows itself is taken for an edit, whichever control has the focus.
    ParamBinding binding;
};

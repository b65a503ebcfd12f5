#pragma once
// The device setup page: the processor's system settings (maximum volumes, equaliser
// gain limits, music input line and signal, signal checks, power-on effect, the
// program-recall volume choice and a few music options). The page keeps them in a
// 39-byte block, mirrors most of them into the current program, sends each edit as a
// system parameter from its tick and announces every new limit to the other pages.
// Nobody sees it before the device setup group opens, so its form waits for its first
// show; the block, the announcements and the device requests do not.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <cstdint>
#include <optional>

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

    // The form's widgets; nullptr until the page is first shown (see ensureForm).
    Ui::FormDeviceSetup* ui = nullptr;

    SystemBlock settings{};
    // One counter for each byte the tick sends (the others stay at 0).
    std::array<PendingByte, SYSTEM_BLOCK_SIZE> pending{};
    // The language value whose texts are shown; starts at a value no language takes.
    uint8_t languageCache = 0;

    // Clamps the block, shows it in the controls (once they exist) and announces the limits.
    void applySettings();
    // Refills the input line list: "BGM", "IN1", "IN2", and with extra inputs the four
    // "BGM-n" lines (before the form exists, the list the form is built with).
    void fillLineInputList(bool extraInputs);
    // The Chinese (cache non-zero) or English texts of the page (before the form exists,
    // the texts the form is built with).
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
    void buildForm() override;
    void changeEvent(QEvent* event) override;

private:
    // The three steps of applySettings: the block within its limits (and the program's bass
    // switch), the block in the controls, the limits to the model and the other pages.
    void clampSettings();
    void showSettings();
    void announceSettings();
    // The tick: sends the pending settings in their fixed order, then follows the language.
    void sendPendingSettings();
    // Shows the setup index last read from the model (the program-recall volume choice).
    void showSetupIndex();
    // Shows the lock covers by coverInfo.
    void showCovers();
    // Shows byte 6 in the input line list (no current item when the list is shorter).
    void showLineInput();
    // Stores byte k formed from a control and counts the edit (when counted).
    void storeByte(int k, int value, bool counted = true);
    void connectControls();

    // The controls that store one byte each, and the page's one user-edit check: nothing the
    // page shows itself is taken for an edit, whichever control has the focus.
    ParamBinding binding;

    // What the controls show besides the block, kept for the form that is built later.
    // The program's bass switch as last shown.
    uint8_t bassSwitch = 0;
    // The device information of the last device refresh: the lock covers follow it.
    std::optional<DeviceInfoBlock> coverInfo;
    // The last refill of the input line list (with the extra inputs or not); none while the
    // form's own list stands.
    std::optional<bool> extraInputLines;
    // The setup index as last shown; none while the form's own choice stands.
    std::optional<int> setupIndex;
    // The lowest and highest music maximum shown before the form existed: the initial
    // music volume's maximum follows every change of the music maximum box.
    uint8_t earlyMusicMaxLow = UINT8_MAX;
    uint8_t earlyMusicMaxHigh = 0;
    // The language texts are in place: the last language change came after the last
    // retranslation of the form.
    bool languageTextsShown = false;
};

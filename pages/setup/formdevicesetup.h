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
    uint8_t languageCache = LANGUAGE_UNSEEN;

    // Clamps the block, shows it in the page's binding and announces the limits.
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
    // switch), the block in the binding, the limits to the model and the other pages.
    void clampSettings();
    void showSettings();
    void announceSettings();
    // The tick: sends the pending settings in their fixed order, then follows the language.
    void sendPendingSettings();
    // Shows byte 6 in the input line list (no current item when the list is shorter).
    void showLineInput();
    // Shows the model's last answer about the setup index (the program-recall volume choice).
    void showSetupIndex(IDEVICE& device);
    // Stores byte k formed from a control and counts the edit (when counted).
    void storeByte(int k, int value, bool counted = true);
    // The form's controls as the rows of the binding, and their edits connected.
    void bindControls();

    // What the page shows, also while the form waits for its first show: one row for each
    // byte of the block, then the bass switch, the setup index, the initial music volume's
    // limit and the lock covers. Its gate is the page's one user-edit check: nothing the
    // page shows itself is taken for an edit, whichever control has the focus.
    ParamBinding binding;

    // The last refill of the input line list (with the extra inputs or not); none while the
    // form's own list stands.
    std::optional<bool> extraInputLines;
    // The language texts are in place: the last language change came after the last
    // retranslation of the form.
    bool languageTextsShown = false;
};

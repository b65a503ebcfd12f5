#pragma once
// The center output page: the output gain, the music, direct sound, echo and reverb
// mixes and the phase of the center output, sent with the center group write and kept in
// the sing or the dance copy of the current program, and the center delay, sent as the
// device's delay write.

#include "devicepage.h"
#include "music/limitreplay.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ui
{
class FormCenterParams;
}

class FormCenterParams : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int SING = 0;
    static constexpr int DANCE = 1;

    explicit FormCenterParams(QWidget* parent = nullptr);
    ~FormCenterParams() override;

    // The tick: covers, the pending level and phase sends, then the delay.
    void sendPendingParams();
    // Shows every member in its controls.
    void showValues();

    // The form, nullptr until buildForm has run.
    Ui::FormCenterParams* form() const { return ui; }

    // The six values of the sing and dance copies, each with its pending counter and the
    // copy the edit belongs to, and the delay (tenths of a millisecond, 0..100).
    PendingByte gain;
    PendingByte musicMix;
    PendingByte directMix;
    PendingByte echoMix;
    PendingByte reverbMix;
    PendingByte delay;
    PendingByte phase;
    uint8_t danceMode = 0;  // the program's sing/dance selector, as last read
    uint8_t manualMode = 1; // the program's manual flag, as last read

    // The lock covers as the last tick or device-info refresh set them: the rows while the
    // program is manual, the parameters and the volume while their groups are locked.
    struct Covers {
        bool manual = false;
        bool params = false;
        bool volume = false;
    };
    Covers covers;

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;
    void TimeOutSlot();
    void on_THR_param_destroyed();
    void on_THR_vol_destroyed();

    // The phase buttons act on every click, focused or not, and set each other; connected
    // by name.
    void on_radio_cenphase0_on_clicked(bool checked);
    void on_radio_cenphase180_off_clicked(bool checked);

protected:
    void buildForm() override;

private:
    void bindControls();
    void showCovers();
    // A user edit of a level or delay row: the twin follows, then the value is recorded.
    void edited(int row, int control, int code);
    void takeModes();
    int variant() const;
    // Loads the six values of the selected copy. Edits still pending for the other copy
    // are sent and stored there first; an edit pending for the loaded copy keeps its
    // value, unless a program was loaded.
    void loadCopy(bool programLoad);
    void sendAndStore(std::size_t k, int copy, uint8_t value);
    void recordEdit(PendingByte& p, uint8_t value);

    Ui::FormCenterParams* ui = nullptr;
    ParamBinding binding;
    // The code each binding row shows and the volume limits of the gain row: what a form
    // built at the first show starts from.
    std::array<int, 7> shownCodes{};
    LimitReplay gainLimits;
};

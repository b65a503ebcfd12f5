#pragma once
// The main output page, shown for main left and right: the output gain, the music,
// direct sound, echo and reverb mixes and the phase of the selected main output, sent
// with the main group write and kept in that output's sing or dance block of the current
// program. While the pair is linked one send to main left serves both outputs.

#include "devicepage.h"
#include "music/limitreplay.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ui
{
class FormCinemaVol;
}

class FormCinemaVol : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int SING = 0;
    static constexpr int DANCE = 1;

    explicit FormCinemaVol(QWidget* parent = nullptr);
    ~FormCinemaVol() override;

    // The tick: covers, then the pending sends.
    void sendPendingParams();
    // Shows the members in the controls; the reverb row is left as it is.
    void showValues();

    // The form, nullptr until buildForm has run.
    Ui::FormCinemaVol* form() const { return ui; }

    // The six values, each with its pending counter and the output and copy the edit
    // belongs to.
    PendingByte gain;
    PendingByte musicMix;
    PendingByte directMix;
    PendingByte echoMix;
    PendingByte reverbMix;
    PendingByte phase;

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

    // The phase buttons act on every click, focused or not, and set each other; connected
    // by name.
    void on_radio_mainphase_0_clicked(bool checked);
    void on_radio_mainphase_180_clicked(bool checked);

protected:
    void buildForm() override;

private:
    void bindControls();
    // Shows the rows' values; each row's code is kept for a form built later.
    void showRows(std::initializer_list<int> rows);
    void showCovers();
    // A user edit of a level row: the twin follows, then the value is recorded.
    void edited(int row, int control, int code);
    // Shows all six values, the reverb row and the phase included.
    void showAll();
    // Loads the selected output's copy (the dance block for any selector but 0). Edits
    // still pending for another output or copy are sent and stored there first; an edit
    // pending for the loaded copy keeps its value, unless a program was loaded.
    void loadSelected(bool programLoad);
    void recordEdit(PendingByte& p, uint8_t value);

    Ui::FormCinemaVol* ui = nullptr;
    ParamBinding binding;
    // The code each binding row shows, -1 while it shows the form's own value, and the
    // volume limits of the gain row: what a form built at the first show starts from.
    std::array<int, 6> shownCodes{-1, -1, -1, -1, -1, -1};
    LimitReplay gainLimits;
};

#pragma once
// The main output page, shown for main left and right: the output gain, the music,
// direct sound, echo and reverb mixes and the phase of the selected main output, sent
// with the main group write and kept in that output's sing or dance block of the current
// program. While the pair is linked one send to main left serves both outputs.

#include "music/outputmixpage.h"

namespace Ui
{
class FormCinemaVol;
}

class FormCinemaVol : public OutputMixPage
{
    Q_OBJECT
public:
    explicit FormCinemaVol(QWidget* parent = nullptr);
    ~FormCinemaVol() override;

    // The tick: covers, then the pending sends.
    void sendPendingParams() override;
    // Shows the members in the controls; the reverb row is left as it is.
    void showValues() override;

    // The form, nullptr until buildForm has run.
    Ui::FormCinemaVol* form() const { return ui; }

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;

protected:
    void setUpForm() override;
    int editChannel() const override;

private:
    // Shows all six values, the reverb row and the phase included.
    void showAll();
    // Loads the selected output's copy (the dance block for any selector but 0). Edits
    // still pending for another output or copy are sent and stored there first; an edit
    // pending for the loaded copy keeps its value, unless a program was loaded.
    void loadSelected(bool programLoad);

    Ui::FormCinemaVol* ui = nullptr;
};

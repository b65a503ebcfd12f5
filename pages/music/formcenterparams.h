#pragma once
// The center output page: the output gain, the music, direct sound, echo and reverb
// mixes and the phase of the center output, sent with the center group write and kept in
// the sing or the dance copy of the current program, and the center delay, sent as the
// device's delay write.

#include "music/outputmixpage.h"

#include <cstddef>
#include <cstdint>

namespace Ui
{
class FormCenterParams;
}

class FormCenterParams : public OutputMixPage
{
    Q_OBJECT
public:
    explicit FormCenterParams(QWidget* parent = nullptr);
    ~FormCenterParams() override;

    // The tick: covers, the pending level and phase sends, then the delay.
    void sendPendingParams() override;
    // Shows every member in its controls.
    void showValues() override;

    // The form, nullptr until buildForm has run.
    Ui::FormCenterParams* form() const { return ui; }

    // The delay (tenths of a millisecond, 0..100), with its pending counter.
    PendingByte delay;
    uint8_t danceMode = 0;  // the program's sing/dance selector, as last read
    uint8_t manualMode = 1; // the program's manual flag, as last read

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;

protected:
    void setUpForm() override;
    int editChannel() const override { return CH_CENTER; }
    void ownRowEdited(int row, int code) override;

private:
    void takeModes();
    int variant() const;
    // Loads the six values of the selected copy. Edits still pending for the other copy
    // are sent and stored there first; an edit pending for the loaded copy keeps its
    // value, unless a program was loaded.
    void loadCopy(bool programLoad);
    void sendAndStore(std::size_t k, int copy, uint8_t value);

    Ui::FormCenterParams* ui = nullptr;
};

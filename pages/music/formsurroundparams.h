#pragma once
// The surround output page, shown for surround left and right: the output gain, the
// direct, echo, reverb and music mixes and the phase of the selected side, sent with the
// surround group write and kept in the sing or the dance copy of that side in the
// current program; while the pair is linked one send serves both sides. The controls
// outside the shown area keep their values on the page only.

#include "devicepage.h"
#include "music/limitreplay.h"
#include "shared/outputcopies.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ui
{
class FormSurroundParams;
}

class FormSurroundParams : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int SING = 0;
    static constexpr int DANCE = 1;
    static constexpr int SOURCES = 4; // direct sound, echo, reverb, music

    explicit FormSurroundParams(QWidget* parent = nullptr);
    ~FormSurroundParams() override;

    // The tick: texts, the pending sends, then the covers.
    void sendPendingParams();
    // Writes the six values into the shown controls.
    void showValues();
    // The texts of languageCache; nothing while the form waits for the first show (it
    // then shows those a tick chose).
    void applyTexts();

    // The form, nullptr until buildForm has run.
    Ui::FormSurroundParams* form() const { return ui; }

    // The six sent values, each with its pending counter and the side and copy the edit
    // belongs to; in the order the tick sends them.
    PendingByte phase;
    PendingByte gain;
    PendingByte directMix;
    PendingByte reverbMix;
    PendingByte echoMix;
    PendingByte musicMix;
    uint8_t singDanceCopy = 0;
    uint8_t autoFlagCopy = 1;
    int currentChannel = -1;
    uint8_t languageCache = LANGUAGE_UNSEEN;

    // Values of the controls outside the shown area: kept here, never sent. The counters
    // count the edits and nothing reads them.
    struct Source {
        uint8_t level = 60;
        uint8_t mute = 0;
        uint8_t ratio = 20;
        uint8_t phase = 0;
        uint8_t levelEdits = 0, muteEdits = 0, ratioEdits = 0, phaseEdits = 0;
    };
    Source sources[SOURCES];
    uint8_t leftSpatial = 0, rightSpatial = 0, surroundMode = 0;
    uint8_t leftSpatialEdits = 0, rightSpatialEdits = 0, surroundModeEdits = 0;

    OutputCovers covers;

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;

protected:
    void buildForm() override;

private:
    void connectControls();
    void showCovers();
    void takeCopies();
    int currentVariant() const;
    // Loads the shown side's copy. Before another side or copy is loaded, the edits still
    // pending for theirs are sent and stored there; an edit pending for the loaded copy
    // keeps its value. A program load replaces every value and ties what is pending to
    // the loaded copy.
    void loadCurrentSide(bool programLoad);
    void recordEdit(PendingByte& p, int value);
    // A user edit of a bound control: the twin follows, then the value is stored.
    void edited(int row, int control, int code);

    Ui::FormSurroundParams* ui = nullptr;
    ParamBinding binding;
    // The codes the six shown rows show (five levels, then the phase) and the volume
    // limits of the gain row: what a form built at the first show starts from.
    std::array<int, 6> shownCodes{};
    LimitReplay gainLimits;
};

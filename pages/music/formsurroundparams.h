#pragma once
// The surround output page, shown for surround left and right: the output gain, the
// direct, echo, reverb and music mixes and the phase of the selected side, sent with the
// surround group write and kept in the sing or the dance copy of that side in the
// current program; while the pair is linked one send serves both sides. The controls
// outside the shown area keep their values on the page only.

#include "music/outputmixpage.h"

#include <cstdint>

namespace Ui
{
class FormSurroundParams;
}

class FormSurroundParams : public OutputMixPage
{
    Q_OBJECT
public:
    static constexpr int SOURCES = 4; // direct sound, echo, reverb, music

    explicit FormSurroundParams(QWidget* parent = nullptr);
    ~FormSurroundParams() override;

    // The tick: texts, the pending sends, then the covers.
    void sendPendingParams() override;
    // Writes the six values into the shown controls.
    void showValues() override;
    // The texts of languageCache; nothing while the form waits for the first show (it
    // then shows those a tick chose).
    void applyTexts();

    // The form, nullptr until buildForm has run.
    Ui::FormSurroundParams* form() const { return ui; }

    uint8_t singDanceCopy = 0;
    uint8_t autoFlagCopy = 1;
    int currentChannel = -1;
    uint8_t languageCache = LANGUAGE_UNSEEN;

    // Values of the controls outside the shown area: kept here, never sent. The counters
    // count the edits (countEdit) and nothing reads them.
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

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;

protected:
    void setUpForm() override;
    void showFormExtras() override;
    int editChannel() const override;
    void ownRowEdited(int row, int code) override;

private:
    void takeCopies();
    int currentVariant() const;
    // Loads the shown side's copy. Before another side or copy is loaded, the edits still
    // pending for theirs are sent and stored there; an edit pending for the loaded copy
    // keeps its value. A program load replaces every value and ties what is pending to
    // the loaded copy.
    void loadCurrentSide(bool programLoad);

    Ui::FormSurroundParams* ui = nullptr;
};

#pragma once
// The subwoofer output page: output gain, direct and music mixes and phase of the
// subwoofer group, sent with the group write and kept in the sing or the dance copy of
// the current program. The compressor, delay, sing/dance volume and mode and effect
// volume controls lie outside the shown area and act on the page only.

#include "music/outputpage.h"
#include "shared/pendingparam.h"

#include <cstdint>

namespace Ui
{
class FormSubParams;
}

class FormSubParams : public OutputPage
{
    Q_OBJECT
public:
    static constexpr int MODE_SING = 0;
    static constexpr int MODE_DANCE = 1;

    explicit FormSubParams(QWidget* parent = nullptr);
    ~FormSubParams() override;

    // The tick: covers, mode buttons, texts, then the pending sends.
    void sendPendingParams() override;
    // Writes every member into its controls.
    void showValues() override;
    // The texts of languageCache; nothing while the form waits for the first show (it
    // then shows those a tick chose).
    void applyTexts();

    // The form, nullptr until buildForm has run.
    Ui::FormSubParams* form() const { return ui; }

    // Page members. The four sent parameters keep their value with their pending counter
    // and the copy (sing or dance) the edit belongs to.
    uint8_t compThreshold = 40; // dB = code x 0.5 - 20
    uint8_t compOn = 0;
    uint8_t compRatio = 0; // index into CompressorRatioList
    PendingByte phase;
    uint8_t delay = 0; // tenths of a millisecond
    PendingByte outputGain;
    PendingByte directMix;
    PendingByte musicMix;
    uint8_t languageCache = LANGUAGE_UNSEEN;
    uint8_t modeFlag = MODE_DANCE;
    uint8_t singDanceCopy = 0;
    uint8_t autoFlagCopy = 1;
    // The subwoofer's sing and dance volumes: byte = (dB + 20.5) x 2, kept on the page and
    // never sent; the counters count the edits (countEdit) and nothing reads them.
    uint8_t subSingVolume = 41;
    uint8_t subDanceVolume = 41;
    uint8_t subSingEdits = 0;
    uint8_t subDanceEdits = 0;

public slots:
    // Reloads the page's controls from the sing or the dance bytes of the current
    // program, as the sing/dance selection says.
    void changedance();
    void onRefresh(int cmd, int arg1, int arg2) override;

    // The mode buttons, every click.
    void on_pushButton_dance_clicked();
    void on_pushButton_sing_clicked();

protected:
    void setUpForm() override;
    void edited(int row, int control, int code) override;
    void showFormExtras() override;

private:
    // The copy the sender writes: dance only for selector 1.
    int writeVariant() const;
    void takeModeCopies();
    // Loads the four sent parameters of the sing copy, or of the dance copy when the
    // selector is non-zero. Edits still pending for another copy are sent and stored
    // there first; those pending for the loaded copy keep their edited value.
    void loadSentParams();
    // Sends and stores every pending parameter in the copy it belongs to, at once.
    void flushPending();
    void showSentParams();
    // The curve shows the threshold and ratio their rows show.
    void showCurve();
    void applyModeButtons();

    Ui::FormSubParams* ui = nullptr;
    // A tick has set the mode buttons.
    bool modeButtonsSet = false;
};

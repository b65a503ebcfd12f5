#pragma once
// The music input page, shown for music left and right. It edits the noise gate and the
// volume of the side the channel bar selected, and the pitch and equaliser optimisation
// of both sides. Values live in the page (the volume also in the model); edits come
// in through the page's control rows and are sent by the page's tick. The compressor,
// balance and enhance controls outside the shown area keep their values for display only.
// The form is built at the page's first show (buildForm); until then the page's binding
// keeps what the form would show.

#include "devicepage.h"
#include "paramindexes.h"
#include "shared/inputpair.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <array>

class QPushButton;

namespace Ui
{
class FormMainParams;
}

// Pitch start value: the natural key of the pitch row.
constexpr quint8 MUSIC_START_PITCH = 12;
// The pitch buttons btnp1 .. btnp15 write the pitch 0 .. 14.
constexpr int MUSIC_PITCH_BUTTONS = 15;

class FormMainParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMainParams(QWidget* parent = nullptr);
    ~FormMainParams() override;

    // The page tick: texts, then every pending parameter in one tick, in a fixed order.
    void sendPendingParams();
    // Shows the page's members in the controls of the selected side and the pitch row.
    void refreshControls();
    // Re-applies the language-dependent texts when the language flag changed.
    void applyTexts();

    // The form, nullptr until buildForm has run.
    Ui::FormMainParams* form() const { return ui; }
    // The covers of the form's three rows and its pitch buttons; nullptr until the form is built.
    QWidget* THR_param = nullptr;
    QWidget* THR_musicvol = nullptr;
    QWidget* THR_pitch = nullptr;
    std::array<QPushButton*, MUSIC_PITCH_BUTTONS> btnp{}; // btnp1 .. btnp15

    // Display only: never sent, never reloaded.
    quint8 compOn = 0;
    quint8 compThreshold = 20; // dB = code x 0.5 - 20
    quint8 compRatio = 0;      // index into CompressorRatioList
    quint8 balance = 20;       // index into comboBox_balance's items, 20 = centre
    quint8 enhance = 0;
    // The pitch and the equaliser optimisation, one value for both sides.
    quint8 musicPitch = MUSIC_START_PITCH;
    quint8 optimize = 0;
    PendingByte pitchPending;
    PendingByte optimizePending;
    quint8 languageCache = LANGUAGE_UNSEEN;
    // The two sides: their noise gates, the volume of the one shown (also in the model) and
    // the selected channel.
    InputPair pair{CH_MUSIC_L,
                   ProgramImage::linkMusicLR,
                   &IDEVICE::sendMusicParam,
                   {IN_PARAM_NOISE_GATE, ProgramImage::musicNoiseGateL, ProgramImage::musicNoiseGateR},
                   MUSIC_PARAM_VOLUME,
                   ProgramImage::musicVolumeL,
                   ProgramImage::musicVolumeR};

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override; // the tick: sendPendingParams

    // The pitch buttons, every click (btnp1 .. btnp15).
    void onPitchButtonClicked();
    // Display-only controls whose handlers do more than their rows.
    void on_slider_comp_ratio1_valueChanged(int value);
    void on_radio_comp_on_clicked();
    void on_radio_comp_off_clicked();

protected:
    void buildForm() override;

private:
    void bindControls();
    // A user edit of a bound control: stores the code in its member, the row's other
    // control follows where the page mirrors it, and a sent parameter counts pending.
    void edited(int row, int control, int code);
    void takeCompressorSwitch();
    // The language's texts, once the form exists and a tick chose them.
    void showTexts();

    Ui::FormMainParams* ui = nullptr;
    // The controls' rows, the pitch buttons, the volume caption and the covers: they keep
    // what the form shows until it is built; their gate is the page's one test of a user edit.
    ParamBinding binding;
};

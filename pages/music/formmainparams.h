#pragma once
// The music input page, shown for music left and right. It edits the noise gate and the
// volume of the side the channel bar selected, and the pitch and equaliser optimisation
// of both sides. Values live in the page (the volume also in the model); edits are
// recorded by the slots and sent by the page's tick. The compressor, balance and enhance
// controls outside the shown area keep their values for display only.

#include "devicepage.h"
#include "formmainparamsform.h"
#include "shared/inputpair.h"
#include "shared/pendingparam.h"

// The language cache starts at a value the language flag never takes, so the first tick
// applies the texts.
constexpr quint8 MUSIC_LANGUAGE_UNSET = 37;
// Pitch start value: the natural key of the pitch row.
constexpr quint8 MUSIC_START_PITCH = 12;

class FormMainParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMainParams(QWidget* parent = nullptr);

    // The page tick: texts, then every pending parameter in one tick, in a fixed order.
    void sendPendingParams();
    // Shows the page's members in the controls of the selected side and the pitch row.
    void refreshControls();
    // Re-applies the language-dependent texts when the language flag changed.
    void applyTexts();

    Ui::FormMainParams ui;
    QWidget* THR_param = nullptr;
    QWidget* THR_musicvol = nullptr;
    QWidget* THR_pitch = nullptr;

    // Display only: never sent, never reloaded.
    quint8 compOn = 0;
    quint8 compThreshold = 20; // dB = code x 0.5 - 20
    quint8 compRatio = 0;      // index into CompressorRatioList
    quint8 balance = 20;       // index into balanceTexts(), 20 = centre
    quint8 noiseGateL = 0;
    quint8 enhance = 0; // display only
    quint8 musicPitch = MUSIC_START_PITCH;
    quint8 optimize = 0;
    quint8 noiseGateR = 0;
    quint8 musicChannelVolume = 0; // volume of the shown side
    PendingByte noiseGatePending;
    PendingByte pitchPending;
    PendingByte optimizePending;
    PendingByte volumePending;
    quint8 languageCache = MUSIC_LANGUAGE_UNSET;
    int selectedChannel = 0;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override; // the tick: sendPendingParams

    void on_combobox_noisegate_currentIndexChanged(int index);
    void on_noise_mus_Slider_valueChanged(int value);
    void on_vol_mus_Slider_valueChanged(int value);
    void on_volmusSpinBox_valueChanged(double value);
    void on_vol_mus_Slider_2_valueChanged(int value);
    void on_combobox_noisegate_2_currentIndexChanged(int index);
    void onPitchButtonClicked(); // btnp1 .. btnp15
    void on_comboBox_optimize_currentIndexChanged(int index);
    // Display-only controls.
    void on_slider_comp_threshold1_valueChanged(int value);
    void on_spinbox_comp_threshold_valueChanged(double value);
    void on_slider_comp_ratio1_valueChanged(int value);
    void on_spinbox_comp_ratio1_currentIndexChanged(int index);
    void onCompressorSwitchClicked(); // radio_comp_on, radio_comp_off
    void on_comboBox_balance_currentIndexChanged(int index);
    void on_sldr_balancd_valueChanged(int value);
    void on_combobox_enhance_currentIndexChanged(int index);

private:
    // True while the page itself writes its controls: a control that keeps the focus while
    // the page shows another side or a loaded program must not take that for an edit.
    bool userEdit(const QWidget* control) const { return m_showing == 0 && focusGuard(control); }

    int m_showing = 0;
    static constexpr InputPair PAIR{CH_MUSIC_L, ProgramImage::linkMusicLR, &IDEVICE::sendMusicParam};

    IDEVICE* device() const;
    void connectControls();
    void recordNoiseGate(const QWidget* control, int value);
    void recordPitch(int value);
    void showThreshold(int code);
    void sendOtherSideEdits(int ch);
    bool stepNoiseGate();
    bool stepVolume();
};

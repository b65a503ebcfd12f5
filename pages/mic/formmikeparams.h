#pragma once
// The microphone parameter page, shown for microphone A and B. It edits the volume,
// noise gate, equaliser optimisation and feedback suppression of the microphone the
// channel bar selected, the option and enhance amount of both microphones, and the
// dynamics curve. Values live in the page (the volume also in the model); edits come
// in through the page's control rows and are sent by the page's tick.

#include "devicepage.h"
#include "paramindexes.h"
#include "shared/inputpair.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"
#include "ui_FormMikeParams.h"

#include <array>

// The controller's feedback flag is refreshed on every MIC_FLAG_DIVIDER-th tick.
constexpr int MIC_FLAG_DIVIDER = 7;
// CTOPVMQ6::micParamsFlag while the feedback tab is in use on a connected device.
constexpr quint8 MIC_FLAG_FEEDBACK_TAB = 100;
// The tab of the feedback table.
constexpr int MIC_TAB_FEEDBACK = 2;
// Length of the dynamics-curve frame: the drag form carries a trailing 0.
constexpr int CURVE_FRAME_MODE = 14;
constexpr int CURVE_FRAME_DRAG = 15;
// Start volume code (-20.0 dB).
constexpr quint8 MIC_START_VOLUME = 21;

class FormMikeParams : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMikeParams(QWidget* parent = nullptr);

    // The page tick: every pending parameter in one tick, in a fixed order.
    void sendPendingParams();
    // Shows the page's members in the controls of the selected microphone.
    void refreshControls();
    // Bytes 0..14 of curveFrame from curveMode and the curve widget's points.
    void buildCurveFrame();

    Ui::FormMikeParams ui;
    QWidget* THR_mikevolA = nullptr;
    QWidget* THR_mikevolB = nullptr;
    QWidget* THR_mike = nullptr;
    QWidget* THR_mike4 = nullptr;

    // The two microphones: their noise gates, the volume of the one shown (also in the
    // model) and the selected channel.
    InputPair pair{CH_MIC_A,
                   ProgramImage::linkMicAB,
                   &IDEVICE::sendMicParam,
                   {IN_PARAM_NOISE_GATE, ProgramImage::micA + ProgramImage::micNoiseGate,
                    ProgramImage::micB + ProgramImage::micNoiseGate},
                   MIC_PARAM_VOLUME,
                   ProgramImage::micA,
                   ProgramImage::micB};
    // The equaliser optimisation and the feedback suppression of each microphone.
    SideParam optimize{IN_PARAM_OPTIMIZE, ProgramImage::micA + ProgramImage::micOptimize,
                       ProgramImage::micB + ProgramImage::micOptimize};
    SideParam fbx{MIC_PARAM_FBX, ProgramImage::micA + ProgramImage::micFeedback,
                  ProgramImage::micB + ProgramImage::micFeedback};
    quint8 micOption = 0;
    PendingByte optionPending;
    quint8 micEnhance = 0;
    PendingByte enhancePending;
    quint8 curveMode = 0;
    PendingByte curvePending;
    std::array<quint8, 20> curveFrame{};
    quint8 tickDivider = 0;
    quint8 micAVolumeLocked = 0;
    quint8 micBVolumeLocked = 0;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override; // the tick: sendPendingParams

    // The dynamics curve's mode: every click counts, with or without the focus.
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();

private:
    void bindControls();
    void setupFeedbackTable();
    void fillEnhanceItems();
    // A user edit of a bound control: stores the code in its member and counts it pending;
    // the volume row's other control follows.
    void edited(int row, int control, int code);
    // The volume covers for microphone ch: its own by its lock, the other one hidden
    // (neither changed for another channel).
    void showVolumeCover(int ch);

    // The controls' rows; their gate is the page's one test of a user edit.
    ParamBinding binding;
};

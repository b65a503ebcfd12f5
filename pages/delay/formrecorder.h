#pragma once
// The recorder mix page: how loud music, direct microphone sound and effect are mixed
// into the left and the right recorder output. Edits go out from the tick as recorder
// group writes; the page loads its levels from a loaded program and never writes it.

#include "devicepage.h"
#include "shared/pendingparam.h"

#include <array>

class QDoubleSpinBox;
class QLabel;
class QSlider;
class QDoubleSpinBoxCliced;

namespace Ui
{
class FormRecorder
{
public:
    QWidget* LRecorderwidget = nullptr;
    QWidget* RRecorderwidget = nullptr;
    // Levels in table order: music, direct sound, effect of the left output, then of
    // the right one.
    std::array<QSlider*, 6> sliders{};
    std::array<QDoubleSpinBoxCliced*, 6> spins{};
    QLabel* label_13 = nullptr;
    QLabel* label_16 = nullptr;
    QLabel* label_14 = nullptr;
    QLabel* label_15 = nullptr;
    QWidget* THR_record = nullptr;

    void setupUi(QWidget* page);
};
} // namespace Ui

class FormRecorder : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int LEVEL_COUNT = 6;

    explicit FormRecorder(QWidget* parent = nullptr);
    ~FormRecorder() override;

    // Puts the six level codes into their sliders and spin boxes.
    void showLevels();

    Ui::FormRecorder* ui;
    // The six levels (code and pending counter) in table order.
    std::array<PendingByte, LEVEL_COUNT> levels{};

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

    void on_Mus_Recorder_Slider_L_valueChanged(int value);
    void on_Dir_Recorder_Slider_L_valueChanged(int value);
    void on_Eff_Recorder_Slider_L_valueChanged(int value);
    void on_Mus_Recorder_spinBox_L_valueChanged(double value);
    void on_Dir_Recorder_spinBox_L_valueChanged(double value);
    void on_Eff_Recorder_spinBox_L_valueChanged(double value);
    void on_Mus_Recorder_Slider_R_valueChanged(int value);
    void on_Dir_Recorder_Slider_R_valueChanged(int value);
    void on_Eff_Recorder_Slider_R_valueChanged(int value);
    void on_Mus_Recorder_spinBox_R_valueChanged(double value);
    void on_Dir_Recorder_spinBox_R_valueChanged(double value);
    void on_Eff_Recorder_spinBox_R_valueChanged(double value);

private:
    // The level's twin controls after an edit of one of them.
    void sliderEdited(int level, int value);
    void spinEdited(int level, double value);
    // The tick: every pending level in table order.
    void sendPendingLevels();
};

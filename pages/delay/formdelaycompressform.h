#pragma once
// The widget tree of the delay and compressor page: the channel delays at the top, the
// compressor/limiter rows with the transfer-curve editor below them, and the multi-point
// curve panel (placed below the visible area until the page moves it). Fixed pixel
// positions, no layouts; the per-channel families are built from tables and kept in
// arrays indexed by channel number (entries of channels without the control stay null).
// Building connects nothing: the page connects its handlers afterwards.

#include "channels.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
class QWidget;
class COKGainSpinBox;
class CompressorCur;
class MikeMultComp;

namespace Ui
{

class Formdelaycompress
{
public:
    template <typename T> using PerChannel = std::array<T*, CHANNEL_COUNT>;

    // Delays (music, main, surround, center, subwoofer).
    QWidget* widget_Mus_Delay = nullptr;
    QWidget* widget_Main_Delay = nullptr;
    QWidget* widget_Surr_Delay = nullptr;
    QWidget* widget_Cent_Delay = nullptr;
    QWidget* widget_Sub_deay = nullptr;
    PerChannel<QSlider> delaySlider{};
    PerChannel<QDoubleSpinBox> delaySpin{};
    PerChannel<QPushButton> delaySwitch{};
    PerChannel<QCheckBox> delayRowLink{}; // two-channel panels only
    QWidget* AMwidgetlock = nullptr;
    QWidget* BMwidgetlock = nullptr;
    QWidget* SRwidgetlock = nullptr;
    QWidget* CENTwidgetlock = nullptr;
    QWidget* SUwidgetlock = nullptr;

    // Compressor rows.
    QLabel* label_8 = nullptr;
    QLabel* label_9 = nullptr;
    QWidget* widget_Ratio_Threshold = nullptr;
    QWidget* widget_mic = nullptr;
    QWidget* widget_mus = nullptr;
    QWidget* widget_main = nullptr;
    QWidget* widget_surr = nullptr;
    PerChannel<QSlider> thresholdSlider{};
    PerChannel<QDoubleSpinBox> thresholdSpin{};
    PerChannel<QSlider> ratioSlider{};
    PerChannel<QComboBox> ratioCombo{};
    PerChannel<QComboBox> switchCombo{};
    PerChannel<QCheckBox> pairLinkBox{}; // the eight compressor link boxes
    QWidget* widget_LOCKMI = nullptr;
    QWidget* widget_LOCKMUS = nullptr;
    QWidget* widget_LOCKMAIN = nullptr;
    QWidget* widget_LOCKSURR = nullptr;
    QWidget* widget_LOCKCENT = nullptr;
    QWidget* widget_LOCKSUB = nullptr;

    // Transfer curve.
    QGroupBox* comp_groupBox_comp = nullptr;
    CompressorCur* Compwidget = nullptr;
    QLabel* label_26 = nullptr;
    QWidget* HTR_com = nullptr;

    // View switch and the hidden extras.
    QPushButton* ButDuozd = nullptr;
    QPushButton* ButClose = nullptr;
    QComboBox* comboBox_curch = nullptr;
    QLabel* label_max = nullptr;

    // Multi-point curve panel.
    QWidget* widget_duozhedian = nullptr;
    QGroupBox* comp_groupBox_comp_2 = nullptr;
    MikeMultComp* Compwidget_3 = nullptr;
    QSlider* Slider_expanddb = nullptr;
    QLabel* label_db = nullptr;
    QTableWidget* tableWidgetcom = nullptr;
    QTableWidget* tableWidgetshow = nullptr;
    QPushButton* pushButton = nullptr;
    // PX, PY, PX_2, PY_2, PX_3, PY_3.
    std::array<COKGainSpinBox*, 6> pointEdit{};
    QWidget* HTR_com2 = nullptr;

    void setupUi(QWidget* page);
};

} // namespace Ui

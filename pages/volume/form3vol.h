#pragma once
// The three-volume page: music, microphone and effect master volume and the feedback
// suppression level, shown with every page. The device page container's hot keys step
// the three volumes through the six hot-key slots.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <cstdint>

namespace Ui
{
class Form3Vol;
}

class QDoubleSpinBox;
class QSlider;

class Form3Vol : public CDevicePage
{
    Q_OBJECT
public:
    explicit Form3Vol(QWidget* parent = nullptr);
    ~Form3Vol() override;

    // Shows the values: a feedback level above 5 becomes 0, the sliders their volumes,
    // the spin boxes the volumes in dB.
    void showValues();

    // Bounds of the hot keys; a row's announced maximum lowers them.
    static constexpr uint8_t HOTKEY_MAX_MUSIC = 61;
    static constexpr uint8_t HOTKEY_MAX_MIC = 63;
    static constexpr uint8_t HOTKEY_MAX_EFFECT = 61;

    uint8_t musicVolume = 21;
    uint8_t mikeVolume = 21;
    uint8_t effectVolume = 21;
    uint8_t fbxLevel = 0;
    // Maxima of the three volumes; the device setup page announces them with
    // NOTIFY_VOLUME_LIMIT, these are its start settings.
    uint8_t musicMax = 61;
    uint8_t mikeMax = 63;
    uint8_t effectMax = 61;
    // Pending counters of the four values (the value sent is the member above).
    PendingByte musicPending;
    PendingByte mikePending;
    PendingByte effectPending;
    PendingByte fbxPending;

    Ui::Form3Vol* ui;

public slots:
    void music_dec_slot();
    void music_add_slot();
    void mike_dec_slot();
    void mike_add_slot();
    void effect_dec_slot();
    void effect_add_slot();
    void on_THR_music_destroyed();
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

private:
    // One volume row: its byte, maximum, counter and controls.
    struct Row {
        uint8_t* volume;
        uint8_t* max;
        PendingByte* pending;
        QSlider* slider;
        QDoubleSpinBox* spin;
        QSlider* maxSlider;
        QWidget* cover;
    };
    Row musicRow();
    Row mikeRow();
    Row effectRow();
    // A hot-key step of a row: nothing while its cover is shown; otherwise step the
    // byte by delta within 0 and the smaller of bound and the row's maximum, show it and
    // count the edit (at a bound too: the same value then goes out again).
    void stepRow(const Row& row, int delta, uint8_t bound);
    void showRow(const Row& row);
    // A user edit of a bound control: a volume is kept within its row's maximum and shown
    // in both controls of the row, the feedback level is taken as it is; both are counted.
    void edited(int param, int control, int code);
    void applyLimit(const Row& row, int limit);

    // The volume rows (slider and dB box) and the feedback level, with the page's one
    // user-edit check.
    ParamBinding binding;
};

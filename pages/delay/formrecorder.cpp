#include "formrecorder.h"

#include "commands.h"
#include "conversions.h"
#include "programimage.h"
#include "shared/covers.h"
#include "ui_FormRecorder.h"

namespace
{
// The size the form gives the page.
constexpr QSize FORM_SIZE{910, 554};

// The device index of each level, in table order.
constexpr int LEVEL_INDEX[FormRecorder::LEVEL_COUNT] = {
    RECORDER_PARAM_MUSIC,
    RECORDER_PARAM_DIRECT,
    RECORDER_PARAM_EFFECT,
    RECORDER_PARAM_MUSIC + PARAM_PAIR_STRIDE,
    RECORDER_PARAM_DIRECT + PARAM_PAIR_STRIDE,
    RECORDER_PARAM_EFFECT + PARAM_PAIR_STRIDE,
};
// The binding's row of the lock cover, after the levels.
constexpr int COVER_ROW = FormRecorder::LEVEL_COUNT;
} // namespace

FormRecorder::FormRecorder(QWidget* parent) : CDevicePage(parent)
{
    // An edit of a level's slider or spin box counts one more send of its code; the other
    // control follows.
    for (int i = 0; i < LEVEL_COUNT; ++i)
        binding.writes(binding.add(conv::gainHalfDb), levels[std::size_t(i)]);
    binding.add(conv::same);
    // The widgets wait for the page's first show.
    deferForm(FORM_SIZE);
}

void FormRecorder::buildForm()
{
    ui = std::make_unique<Ui::FormRecorder>();
    ui->setupUi(this);
    using namespace bind;
    const Ui::FormRecorder& u = *ui;
    binding.attach(0, {slider(u.Mus_Recorder_Slider_L), box(u.Mus_Recorder_spinBox_L)});
    binding.attach(1, {slider(u.Dir_Recorder_Slider_L), box(u.Dir_Recorder_spinBox_L)});
    binding.attach(2, {slider(u.Eff_Recorder_Slider_L), box(u.Eff_Recorder_spinBox_L)});
    binding.attach(3, {slider(u.Mus_Recorder_Slider_R), box(u.Mus_Recorder_spinBox_R)});
    binding.attach(4, {slider(u.Dir_Recorder_Slider_R), box(u.Dir_Recorder_spinBox_R)});
    binding.attach(5, {slider(u.Eff_Recorder_Slider_R), box(u.Eff_Recorder_spinBox_R)});
    binding.attach(COVER_ROW, {visible(u.THR_record)});
    binding.connectEdits(this);
    ui->THR_record->hide();
    binding.showRecorded();
}

FormRecorder::~FormRecorder() = default;

void FormRecorder::showLevels()
{
    // What the page shows itself is no edit, whichever control has the focus.
    const EditGate::Showing showing(binding.gate);
    for (int i = 0; i < LEVEL_COUNT; ++i)
        binding.show(i, levels[std::size_t(i)].value);
}

void FormRecorder::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO:
        showCoverRows(binding, {{COVER_ROW, LOCK_RECORD_PARAMS}}, device->getDeviceInfo());
        break;
    case NOTIFY_PROGRAM_LOADED:
        // The values only: an edit still pending goes out with the loaded code.
        for (int i = 0; i < LEVEL_COUNT; ++i)
            levels[std::size_t(i)].value = g_currentProgram.get(ProgramImage::recorderLevels + i);
        showLevels();
        break;
    default:
        break;
    }
}

void FormRecorder::onTimeOut()
{
    sendPendingLevels();
}

void FormRecorder::sendPendingLevels()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        stepSendWhilePending(levels[std::size_t(i)],
                             [&](uint8_t v) { device->sendRecorderParam(LEVEL_INDEX[i], v); });
}

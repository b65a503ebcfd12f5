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

// One level of the recorder: its device index, slider and spin box names.
struct LevelSpec {
    int index;
    const char* slider;
    const char* spin;
};
constexpr LevelSpec LEVELS[FormRecorder::LEVEL_COUNT] = {
    {RECORDER_PARAM_MUSIC, "Mus_Recorder_Slider_L", "Mus_Recorder_spinBox_L"},
    {RECORDER_PARAM_DIRECT, "Dir_Recorder_Slider_L", "Dir_Recorder_spinBox_L"},
    {RECORDER_PARAM_EFFECT, "Eff_Recorder_Slider_L", "Eff_Recorder_spinBox_L"},
    {RECORDER_PARAM_MUSIC + PARAM_PAIR_STRIDE, "Mus_Recorder_Slider_R", "Mus_Recorder_spinBox_R"},
    {RECORDER_PARAM_DIRECT + PARAM_PAIR_STRIDE, "Dir_Recorder_Slider_R", "Dir_Recorder_spinBox_R"},
    {RECORDER_PARAM_EFFECT + PARAM_PAIR_STRIDE, "Eff_Recorder_Slider_R", "Eff_Recorder_spinBox_R"},
};
} // namespace

FormRecorder::FormRecorder(QWidget* parent) : CDevicePage(parent)
{
    // The widgets wait for the page's first show.
    deferForm(FORM_SIZE);
}

void FormRecorder::buildForm()
{
    ui = std::make_unique<Ui::FormRecorder>();
    ui->setupUi(this);
    for (const LevelSpec& level : LEVELS)
        binding.add(this, "FormRecorder", conv::gainHalfDb,
                    {{level.slider, Role::Slider}, {level.spin, Role::Twin}});
    binding.connectEdits(this,
                         [this](int level, int control, int code) { levelEdited(level, control, code); });
    ui->THR_record->hide();
    if (coverInfo)
        showCover();
    showLevels();
}

FormRecorder::~FormRecorder() = default;

void FormRecorder::showLevels()
{
    if (!formBuilt())
        return;
    // What the page shows itself is no edit, whichever control has the focus.
    const EditGate::Showing showing(binding.gate);
    for (int i = 0; i < LEVEL_COUNT; ++i)
        binding.show(i, levels[std::size_t(i)].value);
}

// The edited control holds the value already; its twin follows, which is no second edit
// since the twin has no focus.
void FormRecorder::levelEdited(int level, int control, int code)
{
    PendingByte& p = levels[std::size_t(level)];
    p.recordUnbounded(uint8_t(code & 0xFF));
    binding.show(level, p.value, control);
}

void FormRecorder::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO:
        coverInfo = device->getDeviceInfo();
        if (formBuilt())
            showCover();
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

void FormRecorder::showCover()
{
    applyCovers({{ui->THR_record, LOCK_RECORD_PARAMS}}, *coverInfo);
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
                             [&](uint8_t v) { device->sendRecorderParam(LEVELS[i].index, v); });
}

#include "formcenterparams.h"

#include "ui_FormCenterParams.h"

#include "commands.h"
#include "programimage.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QRadioButton>

namespace
{

// Where each value lives: its index and its byte in the sing and the dance copy. In the
// order the tick looks at them.
struct CenterParam {
    PendingByte FormCenterParams::*member;
    int index;
    int sing, dance;
};
const CenterParam PARAMS[] = {
    {&FormCenterParams::phase, OUT_PARAM_PHASE, 393, 406},
    {&FormCenterParams::musicMix, OUT_PARAM_MUSIC_MIX, 382, 395},
    {&FormCenterParams::directMix, OUT_PARAM_DIRECT_MIX, 383, 396},
    {&FormCenterParams::echoMix, OUT_PARAM_ECHO_MIX, 384, 397},
    {&FormCenterParams::reverbMix, OUT_PARAM_REVERB_MIX, 407, 408},
    {&FormCenterParams::gain, OUT_PARAM_GAIN, 381, 394},
};
// The center delay word of the program, low byte first; read for both copies.
constexpr std::size_t DELAY_BYTE = 385;

// The rows of the page's binding: five level rows, the delay row, then the phase buttons.
enum CenterRow { GainRow, DirectRow, EchoRow, ReverbRow, MusicRow, DelayRow, PhaseRow };
PendingByte FormCenterParams::*const ROW_VALUES[] = {
    &FormCenterParams::gain,      &FormCenterParams::directMix, &FormCenterParams::echoMix,
    &FormCenterParams::reverbMix, &FormCenterParams::musicMix,  &FormCenterParams::delay,
    &FormCenterParams::phase};

std::size_t byteOf(const CenterParam& p, int copy)
{
    return static_cast<std::size_t>(copy == FormCenterParams::DANCE ? p.dance : p.sing);
}

} // namespace

FormCenterParams::FormCenterParams(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(QSize(709, 620));
    hide();
    gain.value = 41;
    musicMix.value = 41;
    directMix.value = 41;
    echoMix.value = 41;
    reverbMix.value = 0;
    delay.value = 0;
    phase.value = 0;
    showValues();
}

void FormCenterParams::buildForm()
{
    ui = new Ui::FormCenterParams;
    ui->setupUi(this);
    bindControls();
    ui->THR_param->hide();
    ui->THR_vol->hide();
    ui->THR_centvol->hide();

    // What the page has shown so far, the gain row between the limits it took before and
    // after it was last shown.
    const EditGate::Showing showing(binding.gate);
    gainLimits.replay([this](int maxCode) { showLevelMaximum(binding, GainRow, maxCode); },
                      [this] {
                          for (int row = GainRow; row <= PhaseRow; ++row)
                              binding.show(row, shownCodes[size_t(row)]);
                      });
    showCovers();
}

FormCenterParams::~FormCenterParams()
{
    delete ui;
}

void FormCenterParams::bindControls()
{
    addMixLevelRows(binding, this, "FormCenterParams");
    addLevelRows(binding, this, "FormCenterParams",
                 {{"sldr_music_delay", "spinBox_music_delay", &conv::delayTenthMs}});
    // Shown here; their clicks go to the named slots.
    binding.add(this, "FormCenterParams", conv::same,
                {{"radio_cenphase0_on", Role::Phase0, false, true},
                 {"radio_cenphase180_off", Role::Phase180, false, true}});
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
}

void FormCenterParams::takeModes()
{
    danceMode = g_currentProgram.get(ProgramImage::singDanceSelect);
    manualMode = g_currentProgram.get(ProgramImage::autoFlag);
}

int FormCenterParams::variant() const
{
    // Only selector 1 is dance, for every read and write of this page.
    return danceMode == 1 ? DANCE : SING;
}

// ---- showing ----------------------------------------------------------------------

// The page's own writes into its controls are not edits, also while one holds the focus.
void FormCenterParams::showValues()
{
    for (int row = GainRow; row <= PhaseRow; ++row)
        shownCodes[size_t(row)] = (this->*ROW_VALUES[row]).value;
    gainLimits.shown();
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    for (int row : {DirectRow, EchoRow, ReverbRow, MusicRow, GainRow, DelayRow, PhaseRow})
        binding.show(row, shownCodes[size_t(row)]);
}

void FormCenterParams::showCovers()
{
    if (!formBuilt())
        return;
    setVisibleIfChanged(ui->THR_vol, covers.manual);
    setVisibleIfChanged(ui->THR_param, covers.params);
    setVisibleIfChanged(ui->THR_centvol, covers.volume);
}

// ---- sending ----------------------------------------------------------------------

void FormCenterParams::sendAndStore(std::size_t k, int copy, uint8_t value)
{
    if (IDEVICE* device = topDevice())
        device->sendCenterParam(PARAMS[k].index, value);
    g_currentProgram[byteOf(PARAMS[k], copy)] = value;
}

void FormCenterParams::onTimeOut()
{
    sendPendingParams();
}

void FormCenterParams::TimeOutSlot()
{
    sendPendingParams();
}

void FormCenterParams::on_THR_param_destroyed() {}

void FormCenterParams::on_THR_vol_destroyed() {}

void FormCenterParams::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    takeModes();
    covers.params = device->getDeviceInfo().isGroupLocked(LOCK_CENTER_PARAMS);
    covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
    showCovers();

    PendingByte* const params[] = {&phase, &musicMix, &directMix, &echoMix, &reverbMix, &gain};
    const bool ended = sendOutputParams(params, [&](std::size_t k, uint8_t value) {
        // An edit goes to the copy it was made on; the dance copy goes one value a tick.
        const int copy = params[k]->variant;
        sendAndStore(k, copy, value);
        return copy == DANCE;
    });
    if (ended)
        return;
    // The delay is the device's delay write of the center, with the switch the model holds.
    stepSendWhilePending(delay, [device](uint8_t code) {
        device->setDelay(CH_CENTER, code);
        device->sendDelay(CH_CENTER);
    });
}

void FormCenterParams::loadCopy(bool programLoad)
{
    const int copy = variant();
    PendingByte* const params[] = {&phase, &musicMix, &directMix, &echoMix, &reverbMix, &gain};
    loadOutputCopy(
        params, CH_CENTER, copy, programLoad, [copy](std::size_t k) { return byteOf(PARAMS[k], copy); },
        [this](std::size_t k, const PendingByte& p) { sendAndStore(k, p.variant, p.value); });
}

// ---- refreshes --------------------------------------------------------------------

void FormCenterParams::changedance()
{
    takeModes();
    loadCopy(false);
    showValues();
}

void FormCenterParams::onRefresh(int cmd, int arg1, int arg2)
{
    takeModes();
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        if (IDEVICE* device = topDevice()) {
            const DeviceInfoBlock info = device->getDeviceInfo();
            covers.params = info.isGroupLocked(LOCK_CENTER_PARAMS);
            covers.volume = info.isGroupLocked(LOCK_CENTER_VOLUME);
            covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
            showCovers();
        }
        break;
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    case NOTIFY_PROGRAM_LOADED:
        // The controls show the loaded values at the next switch or limits refresh.
        loadCopy(true);
        delay.value = g_currentProgram.get(DELAY_BYTE);
        break;
    case NOTIFY_VOLUME_LIMIT:
        if (arg2 == VOLUME_GROUP_CENTER) {
            gainLimits.limit(arg1);
            if (formBuilt())
                showLevelMaximum(binding, GainRow, arg1);
        }
        break;
    default:
        break;
    }
}

// ---- control slots ----------------------------------------------------------------

void FormCenterParams::recordEdit(PendingByte& p, uint8_t value)
{
    p.recordCopy(value, CH_CENTER, g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? DANCE : SING);
}

void FormCenterParams::edited(int row, int control, int code)
{
    binding.show(row, code, control);
    recordEdit(this->*ROW_VALUES[row], static_cast<uint8_t>(code));
}

void FormCenterParams::on_radio_cenphase0_on_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_cenphase0_on, ui->radio_cenphase180_off, false));
}

void FormCenterParams::on_radio_cenphase180_off_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_cenphase180_off, ui->radio_cenphase0_on, true));
}

#include "formcenterparams.h"

#include "ui_FormCenterParams.h"

#include "commands.h"
#include "programimage.h"
#include "shared/outputcopies.h"
#include "spinboxes.h"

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

const OutputPageKind CENTER{
    QSize(709, 620), LOCK_CENTER_PARAMS, LOCK_CENTER_VOLUME, {VOLUME_GROUP_CENTER, VOLUME_GROUP_CENTER}};

// The page's own row, after the mix: the delay.
constexpr int DelayRow = OutputMixPage::FIRST_OWN_ROW;

std::size_t byteOf(const CenterParam& p, int copy)
{
    return static_cast<std::size_t>(copy == FormCenterParams::DANCE ? p.dance : p.sing);
}

} // namespace

FormCenterParams::FormCenterParams(QWidget* parent) : OutputMixPage(parent, CENTER, 41)
{
    hide();
    delay.value = 0;
    binding.add(conv::delayTenthMs);
    showValues();
}

void FormCenterParams::setUpForm()
{
    ui = new Ui::FormCenterParams;
    ui->setupUi(this);
    attachNamedMixRows(*ui, ui->radio_cenphase0_on, ui->radio_cenphase180_off);
    attachLevelRow(DelayRow, ui->sldr_music_delay, ui->spinBox_music_delay);
    attachCovers(ui->THR_vol, ui->THR_param, ui->THR_centvol);
}

FormCenterParams::~FormCenterParams()
{
    delete ui;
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

void FormCenterParams::showValues()
{
    showRows({DirectRow, EchoRow, ReverbRow, MusicRow, GainRow, PhaseRow});
    showUnderGate(DelayRow, delay.value);
}

void FormCenterParams::ownRowEdited(int, int code)
{
    recordEdit(delay, code);
}

// ---- sending ----------------------------------------------------------------------

void FormCenterParams::sendAndStore(std::size_t k, int copy, uint8_t value)
{
    if (IDEVICE* device = topDevice())
        device->sendCenterParam(PARAMS[k].index, value);
    g_currentProgram[byteOf(PARAMS[k], copy)] = value;
}

void FormCenterParams::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    takeModes();
    takeTickCovers(device->getDeviceInfo());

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
    if (cmd != NOTIFY_PROGRAM_LOADED) {
        OutputPage::onRefresh(cmd, arg1, arg2);
        return;
    }
    // The controls show the loaded values at the next switch or limits refresh. The delay
    // word's low byte serves both copies.
    loadCopy(true);
    delay.value = g_currentProgram.get(imageDelayOffset(CH_CENTER));
}

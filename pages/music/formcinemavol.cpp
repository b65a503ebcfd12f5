#include "formcinemavol.h"

#include "ui_FormCinemaVol.h"

#include "commands.h"
#include "programimage.h"
#include "shared/outputcopies.h"
#include "spinboxes.h"

namespace
{

// Where each value lives: its index for main left (main right adds PARAM_PAIR_STRIDE) and
// its byte in the four blocks (main left sing, dance, main right sing, dance). In the
// order the tick looks at them, the phase first.
const PairParam PARAMS[] = {
    {OUT_PARAM_PHASE, {268, 282, 311, 324}},      {OUT_PARAM_MUSIC_MIX, {257, 271, 300, 313}},
    {OUT_PARAM_DIRECT_MIX, {258, 272, 301, 314}}, {OUT_PARAM_REVERB_MIX, {284, 285, 325, 326}},
    {OUT_PARAM_ECHO_MIX, {259, 273, 302, 315}},   {OUT_PARAM_GAIN, {256, 270, 299, 312}},
};
const OutputPair MAIN_PAIR{CH_MAIN_L, CH_MAIN_R, ProgramImage::linkMainLR, &IDEVICE::sendMainParam};

const OutputPageKind MAIN{QSize(305, 350), LOCK_MAIN_PARAMS, LOCK_MAIN_VOLUME, {CH_MAIN_L, CH_MAIN_R}};

int selectedChannel()
{
    IDEVICE* device = topDevice();
    return device ? device->getSelectedChannel() : -1;
}

// The copy a channel change and a sing/dance switch show: dance for any selector but 0.
int shownVariant()
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) != 0 ? FormCinemaVol::DANCE
                                                                    : FormCinemaVol::SING;
}

} // namespace

FormCinemaVol::FormCinemaVol(QWidget* parent) : OutputMixPage(parent, MAIN, 41)
{
    showValues();
}

void FormCinemaVol::setUpForm()
{
    ui = new Ui::FormCinemaVol;
    ui->setupUi(this);
    attachNamedMixRows(*ui, ui->radio_mainphase_0, ui->radio_mainphase_180);
    attachCovers(ui->THR_param, ui->THR_param_2, ui->THR_mainvol);
}

FormCinemaVol::~FormCinemaVol()
{
    delete ui;
}

int FormCinemaVol::editChannel() const
{
    return selectedChannel();
}

// ---- showing ----------------------------------------------------------------------

void FormCinemaVol::showValues()
{
    showRows({PhaseRow, DirectRow, EchoRow, MusicRow, GainRow});
}

void FormCinemaVol::showAll()
{
    showValues();
    showRows({ReverbRow});
}

// ---- sending ----------------------------------------------------------------------

void FormCinemaVol::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    takeTickCovers(device->getDeviceInfo());
    PendingByte* const params[] = {&phase, &musicMix, &directMix, &reverbMix, &echoMix, &gain};
    MAIN_PAIR.sendPending(device, params, PARAMS, device->getSelectedChannel());
}

void FormCinemaVol::loadSelected(bool programLoad)
{
    const int variant = writeVariant();
    // A program load reads the copy the sender writes; the other loads show the dance
    // block for any selector but 0.
    const int shown = programLoad ? variant : shownVariant();
    PendingByte* const params[] = {&phase, &musicMix, &directMix, &reverbMix, &echoMix, &gain};
    MAIN_PAIR.load(params, PARAMS, selectedChannel(), variant, shown, programLoad);
}

// ---- refreshes --------------------------------------------------------------------

void FormCinemaVol::changedance()
{
    loadSelected(false);
    showAll();
}

void FormCinemaVol::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case NOTIFY_CHANNEL_CHANGED:
        loadSelected(false);
        showAll();
        break;
    case NOTIFY_PROGRAM_LOADED:
        // The controls show the loaded values at the next channel change or switch.
        loadSelected(true);
        break;
    default:
        OutputPage::onRefresh(cmd, arg1, arg2);
        break;
    }
}

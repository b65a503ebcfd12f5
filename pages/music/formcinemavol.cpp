#include "formcinemavol.h"

#include "ui_FormCinemaVol.h"

#include "commands.h"
#include "programimage.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QRadioButton>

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

// The rows of the page's binding: five level rows, then the phase buttons.
enum MainRow { GainRow, DirectRow, EchoRow, ReverbRow, MusicRow, PhaseRow };
PendingByte FormCinemaVol::*const ROW_VALUES[] = {&FormCinemaVol::gain,     &FormCinemaVol::directMix,
                                                  &FormCinemaVol::echoMix,  &FormCinemaVol::reverbMix,
                                                  &FormCinemaVol::musicMix, &FormCinemaVol::phase};

int selectedChannel()
{
    IDEVICE* device = topDevice();
    return device ? device->getSelectedChannel() : -1;
}

// The copy the sender writes and a program load reads: dance only for selector 1.
int writeVariant()
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? FormCinemaVol::DANCE
                                                                    : FormCinemaVol::SING;
}

// The copy a channel change and a sing/dance switch show: dance for any selector but 0.
int shownVariant()
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) != 0 ? FormCinemaVol::DANCE
                                                                    : FormCinemaVol::SING;
}

} // namespace

FormCinemaVol::FormCinemaVol(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(QSize(305, 350));
    gain.value = 41;
    musicMix.value = 41;
    directMix.value = 41;
    echoMix.value = 41;
    reverbMix.value = 0;
    phase.value = 0;
    showValues();
}

void FormCinemaVol::buildForm()
{
    ui = new Ui::FormCinemaVol;
    ui->setupUi(this);
    bindControls();
    ui->THR_param->hide();
    ui->THR_param_2->hide();
    ui->THR_mainvol->hide();

    // What the page has shown so far, the gain row between the limits it took before and
    // after it was last shown.
    const EditGate::Showing showing(binding.gate);
    gainLimits.replay([this](int maxCode) { showLevelMaximum(binding, GainRow, maxCode); },
                      [this] {
                          for (int row = GainRow; row <= PhaseRow; ++row)
                              if (shownCodes[size_t(row)] >= 0)
                                  binding.show(row, shownCodes[size_t(row)]);
                      });
    showCovers();
}

FormCinemaVol::~FormCinemaVol()
{
    delete ui;
}

void FormCinemaVol::bindControls()
{
    addMixLevelRows(binding, this, "FormCinemaVol");
    // Shown here; their clicks go to the named slots.
    binding.add(this, "FormCinemaVol", conv::same,
                {{"radio_mainphase_0", Role::Phase0, false, true},
                 {"radio_mainphase_180", Role::Phase180, false, true}});
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
}

// ---- showing ----------------------------------------------------------------------

// The page's own writes into its controls are not edits, also while one holds the focus.
void FormCinemaVol::showRows(std::initializer_list<int> rows)
{
    for (int row : rows) {
        shownCodes[size_t(row)] = (this->*ROW_VALUES[row]).value;
        if (row == GainRow)
            gainLimits.shown();
    }
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    for (int row : rows)
        binding.show(row, shownCodes[size_t(row)]);
}

void FormCinemaVol::showValues()
{
    showRows({PhaseRow, DirectRow, EchoRow, MusicRow, GainRow});
}

void FormCinemaVol::showAll()
{
    showValues();
    showRows({ReverbRow});
}

void FormCinemaVol::showCovers()
{
    if (!formBuilt())
        return;
    setVisibleIfChanged(ui->THR_param, covers.manual);
    setVisibleIfChanged(ui->THR_param_2, covers.params);
    setVisibleIfChanged(ui->THR_mainvol, covers.volume);
}

// ---- sending ----------------------------------------------------------------------

void FormCinemaVol::onTimeOut()
{
    sendPendingParams();
}

void FormCinemaVol::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    covers.params = device->getDeviceInfo().isGroupLocked(LOCK_MAIN_PARAMS);
    covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
    showCovers();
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
    case REFRESH_DEVICE_INFO:
        if (IDEVICE* device = topDevice()) {
            const DeviceInfoBlock info = device->getDeviceInfo();
            covers.volume = info.isGroupLocked(LOCK_MAIN_VOLUME);
            covers.params = info.isGroupLocked(LOCK_MAIN_PARAMS);
            covers.manual = g_currentProgram.get(ProgramImage::autoFlag) == 0;
            showCovers();
        }
        break;
    case NOTIFY_CHANNEL_CHANGED:
        loadSelected(false);
        showAll();
        break;
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    case NOTIFY_PROGRAM_LOADED:
        // The controls show the loaded values at the next channel change or switch.
        loadSelected(true);
        break;
    case NOTIFY_VOLUME_LIMIT:
        if (arg2 == CH_MAIN_L || arg2 == CH_MAIN_R) {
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

void FormCinemaVol::recordEdit(PendingByte& p, uint8_t value)
{
    p.recordCopy(value, selectedChannel(), writeVariant());
}

void FormCinemaVol::edited(int row, int control, int code)
{
    binding.show(row, code, control);
    recordEdit(this->*ROW_VALUES[row], static_cast<uint8_t>(code));
}

void FormCinemaVol::on_radio_mainphase_0_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_mainphase_0, ui->radio_mainphase_180, false));
}

void FormCinemaVol::on_radio_mainphase_180_clicked(bool)
{
    recordEdit(phase, clickPhasePair(ui->radio_mainphase_180, ui->radio_mainphase_0, true));
}

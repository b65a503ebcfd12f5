#include "formcinemavol.h"

#include "formcinemavolform.h"

#include "commands.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace
{

// Where each value lives: its index for main left (main right adds PARAM_PAIR_STRIDE) and
// its byte in the four blocks. In the order the tick looks at them.
struct MainParam {
    PendingByte FormCinemaVol::*member;
    int index;
    PairCopyBytes bytes; // main left sing, dance, main right sing, dance
};
const MainParam PARAMS[] = {
    {&FormCinemaVol::phase, OUT_PARAM_PHASE, {268, 282, 311, 324}},
    {&FormCinemaVol::musicMix, OUT_PARAM_MUSIC_MIX, {257, 271, 300, 313}},
    {&FormCinemaVol::directMix, OUT_PARAM_DIRECT_MIX, {258, 272, 301, 314}},
    {&FormCinemaVol::reverbMix, OUT_PARAM_REVERB_MIX, {284, 285, 325, 326}},
    {&FormCinemaVol::echoMix, OUT_PARAM_ECHO_MIX, {259, 273, 302, 315}},
    {&FormCinemaVol::gain, OUT_PARAM_GAIN, {256, 270, 299, 312}},
};
constexpr std::size_t PHASE = 0;

bool isMainOutput(int ch)
{
    return ch == CH_MAIN_L || ch == CH_MAIN_R;
}

std::size_t byteOf(const MainParam& p, int ch, int variant)
{
    return p.bytes.of(ch == CH_MAIN_R, variant == FormCinemaVol::DANCE);
}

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

FormCinemaVol::FormCinemaVol(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormCinemaVol)
{
    // The base has registered the page as an observer and connected its two signals.
    ui->setupUi(this);
    connectControls();
    gain.value = 41;
    musicMix.value = 41;
    directMix.value = 41;
    echoMix.value = 41;
    reverbMix.value = 0;
    phase.value = 0;
    showValues();
    ui->THR_param->hide();
    ui->THR_param_2->hide();
    ui->THR_mainvol->hide();
}

FormCinemaVol::~FormCinemaVol()
{
    delete ui;
}

void FormCinemaVol::connectControls()
{
    Ui::FormCinemaVol* f = ui;
    using P = FormCinemaVol;
    auto doubleChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(f->sldr_output, &QSlider::valueChanged, this, &P::on_sldr_output_valueChanged);
    connect(f->spinBox_output, doubleChanged, this, &P::on_spinBox_output_valueChanged);
    connect(f->sldr_direct, &QSlider::valueChanged, this, &P::on_sldr_direct_valueChanged);
    connect(f->spinBox_direct, doubleChanged, this, &P::on_spinBox_direct_valueChanged);
    connect(f->sldr_effect, &QSlider::valueChanged, this, &P::on_sldr_effect_valueChanged);
    connect(f->spinBox_effect, doubleChanged, this, &P::on_spinBox_effect_valueChanged);
    connect(f->sldr_effrev, &QSlider::valueChanged, this, &P::on_sldr_effrev_valueChanged);
    connect(f->spinBox_effrev, doubleChanged, this, &P::on_spinBox_effrev_valueChanged);
    connect(f->sldr_music, &QSlider::valueChanged, this, &P::on_sldr_music_valueChanged);
    connect(f->spinBox_music, doubleChanged, this, &P::on_spinBox_music_valueChanged);
    connect(f->radio_mainphase_0, &QRadioButton::clicked, this, &P::on_radio_mainphase_0_clicked);
    connect(f->radio_mainphase_180, &QRadioButton::clicked, this, &P::on_radio_mainphase_180_clicked);
    typedOnEnter(
        {f->spinBox_output, f->spinBox_direct, f->spinBox_effect, f->spinBox_effrev, f->spinBox_music});
}

// ---- showing ----------------------------------------------------------------------

void FormCinemaVol::showValues()
{
    const QSignalBlocker q1(ui->radio_mainphase_0), q2(ui->radio_mainphase_180);
    setCheckedIfChanged(ui->radio_mainphase_0, phase.value == 0);
    setCheckedIfChanged(ui->radio_mainphase_180, phase.value != 0);
    showLevel({ui->sldr_direct, ui->spinBox_direct}, directMix.value);
    showLevel({ui->sldr_effect, ui->spinBox_effect}, echoMix.value);
    showLevel({ui->sldr_music, ui->spinBox_music}, musicMix.value);
    showLevel({ui->sldr_output, ui->spinBox_output}, gain.value);
}

void FormCinemaVol::showAll()
{
    showValues();
    showLevel({ui->sldr_effrev, ui->spinBox_effrev}, reverbMix.value);
}

// ---- sending ----------------------------------------------------------------------

bool FormCinemaVol::sendAndStore(std::size_t k, int ch, int variant, uint8_t value)
{
    if (!isMainOutput(ch))
        return false;
    IDEVICE* device = topDevice();
    sendPairCopy(
        [device](int index, uint8_t v) {
            if (device)
                device->sendMainParam(index, v);
        },
        PARAMS[k].index, PARAMS[k].bytes, ch == CH_MAIN_R, variant == DANCE,
        g_currentProgram.get(ProgramImage::linkMainLR) != 0, value);
    return true;
}

void FormCinemaVol::onTimeOut()
{
    sendPendingParams();
}

void FormCinemaVol::sendPendingParams()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const DeviceInfoBlock info = device->getDeviceInfo();
    applyCovers({{ui->THR_param_2, LOCK_MAIN_PARAMS}}, info);
    setVisibleIfChanged(ui->THR_param, g_currentProgram.get(ProgramImage::autoFlag) == 0);
    const int ch = device->getSelectedChannel();

    PendingByte* const params[] = {&phase, &musicMix, &directMix, &reverbMix, &echoMix, &gain};
    sendOutputParams(params, [&](std::size_t k, uint8_t value) {
        const PendingByte& p = *params[k];
        // An edit goes to the output and copy it was made on, whichever page is shown now;
        // one made while no main output was selected is used up unsent.
        if (!sendAndStore(k, p.channel, p.variant, value))
            return false;
        if (k != PHASE)
            device->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
        // A linked pair and the dance copies go one parameter a tick.
        return g_currentProgram.get(ProgramImage::linkMainLR) != 0 || p.variant == DANCE;
    });
}

void FormCinemaVol::loadSelected(bool programLoad)
{
    const int ch = selectedChannel();
    if (!isMainOutput(ch))
        return;
    const int variant = writeVariant();
    // A program load reads the copy the sender writes; the other loads show the dance
    // block for any selector but 0.
    const int shown = programLoad ? variant : shownVariant();
    PendingByte* const params[] = {&phase, &musicMix, &directMix, &reverbMix, &echoMix, &gain};
    loadOutputCopy(
        params, ch, variant, programLoad, [&](std::size_t k) { return byteOf(PARAMS[k], ch, shown); },
        [this](std::size_t k, const PendingByte& p) { sendAndStore(k, p.channel, p.variant, p.value); });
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
    case REFRESH_DEVICE_INFO: {
        IDEVICE* device = topDevice();
        if (!device)
            break;
        const DeviceInfoBlock info = device->getDeviceInfo();
        applyCovers({{ui->THR_mainvol, LOCK_MAIN_VOLUME}, {ui->THR_param_2, LOCK_MAIN_PARAMS}}, info);
        setVisibleIfChanged(ui->THR_param, g_currentProgram.get(ProgramImage::autoFlag) == 0);
        break;
    }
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
            // A shown value above the new maximum is lowered; that is no edit.
            const QSignalBlocker q1(ui->sldr_output), q2(ui->spinBox_output);
            ui->sldr_output->setMaximum(arg1);
            ui->spinBox_output->setMaximum(double(GainHalfDb::toDb(arg1)));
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

#define FORM_CINEMA_LEVEL_SLOTS(slider, box, member)                                                         \
    void FormCinemaVol::on_##slider##_valueChanged(int value)                                                \
    {                                                                                                        \
        sliderLevelEdit({ui->slider, ui->box}, value, [this](uint8_t v) { recordEdit(member, v); });         \
    }                                                                                                        \
    void FormCinemaVol::on_##box##_valueChanged(double value)                                                \
    {                                                                                                        \
        boxLevelEdit({ui->slider, ui->box}, value, [this](uint8_t v) { recordEdit(member, v); });            \
    }

FORM_CINEMA_LEVEL_SLOTS(sldr_output, spinBox_output, gain)
FORM_CINEMA_LEVEL_SLOTS(sldr_direct, spinBox_direct, directMix)
FORM_CINEMA_LEVEL_SLOTS(sldr_effect, spinBox_effect, echoMix)
FORM_CINEMA_LEVEL_SLOTS(sldr_effrev, spinBox_effrev, reverbMix)
FORM_CINEMA_LEVEL_SLOTS(sldr_music, spinBox_music, musicMix)
#undef FORM_CINEMA_LEVEL_SLOTS

void FormCinemaVol::recordPhase(bool inverted)
{
    recordEdit(phase, inverted ? 1 : 0);
}

void FormCinemaVol::on_radio_mainphase_0_clicked(bool)
{
    const bool zero = ui->radio_mainphase_0->isChecked();
    ui->radio_mainphase_180->setChecked(!zero);
    recordPhase(!zero);
}

void FormCinemaVol::on_radio_mainphase_180_clicked(bool)
{
    const bool inverted = ui->radio_mainphase_180->isChecked();
    ui->radio_mainphase_0->setChecked(!inverted);
    recordPhase(inverted);
}

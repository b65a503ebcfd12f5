/*
 * Shows and sends the music, microphone and effect master volumes and the feedback level. User
 * edits reach edited() through ParamBinding, and the six hot-key slots reach stepRow(). Both paths
 * clamp the byte in its member, show it and mark its PendingByte counter, and onTimeOut() later
 * sends from those members. Row bundles pointers to one volume's members and controls, so one
 * method serves all three volumes. onRefresh() loads the bytes from the program, applies lock
 * covers and lowers a row's maximum.
 */
#include "form3vol.h"

#include "conversions.h"
#include "paramindexes.h"
#include "programimage.h"
#include "shared/covers.h"
#include "ui_Form3Vol.h"

#include <algorithm>

namespace
{
constexpr int FBX_LEVEL_MAX = 5;
// The feedback-suppression level: the last byte of the program's microphone A group.
constexpr int MIC_A_FBX_LEVEL = ProgramImage::micA + 9;

// Converts a stored volume byte to the dB value the spin boxes take, through GainHalfDb::toDb().
double dbOf(int byte)
{
    return double(GainHalfDb::toDb(byte));
}

// The rows of the page's binding, in this order.
enum BoundRow { MusicRow, MikeRow, EffectRow, FbxRow };
} // namespace

Form3Vol::Form3Vol(QWidget* parent) : CDevicePage(parent), ui(new Ui::Form3Vol)
{
    ui->setupUi(this);
    using namespace bind;
    // The order of these four adds gives the param index that edited() receives, so it must stay
    // as BoundRow lists it: music 0, mike 1, effect 2, feedback 3.
    binding.add(conv::gainHalfDb, {slider(ui->sldrmusicvol), box(ui->spinBox_musicvol)});
    binding.add(conv::gainHalfDb, {slider(ui->sldrmikevol), box(ui->spinBox_mikevol)});
    binding.add(conv::gainHalfDb, {slider(ui->sldreffectvol), box(ui->spinBox_effectvol)});
    binding.add(conv::same, {combo(ui->comboBox_FBX)});
    binding.connectEdits(this, [this](int param, int control, int code) { edited(param, control, code); });
    showValues();
    // The lock covers start hidden. REFRESH_DEVICE_INFO shows them by the device's lock bits, and
    // a shown cover stops that row's hot keys.
    for (QWidget* cover : {ui->THR_music, ui->THR_mike, ui->THR_effect, ui->THR_FBX})
        cover->hide();
}

Form3Vol::~Form3Vol()
{
    delete ui;
}

Form3Vol::Row Form3Vol::musicRow()
{
    // The Row points at this page's own members, so writes through it change the page's state. It
    // is rebuilt on each call and must not outlive the page.
    return {&musicVolume,         &musicMax,     &musicPending, ui->sldrmusicvol,
            ui->spinBox_musicvol, ui->MAXSlider, ui->THR_music};
}

Form3Vol::Row Form3Vol::mikeRow()
{
    return {&mikeVolume,         &mikeMax,        &mikePending, ui->sldrmikevol,
            ui->spinBox_mikevol, ui->MAXSlider_2, ui->THR_mike};
}

Form3Vol::Row Form3Vol::effectRow()
{
    return {&effectVolume,         &effectMax,      &effectPending, ui->sldreffectvol,
            ui->spinBox_effectvol, ui->MAXSlider_3, ui->THR_effect};
}

void Form3Vol::showRow(const Row& row)
{
    row.slider->setValue(*row.volume);
    // The dB box follows what the slider actually holds, so a volume outside the slider's range
    // shows clamped in both controls.
    row.spin->setValue(dbOf(row.slider->value()));
}

void Form3Vol::showValues()
{
    if (fbxLevel > FBX_LEVEL_MAX)
        fbxLevel = 0;
    ui->comboBox_FBX->setCurrentIndex(fbxLevel);
    for (const Row& row : {musicRow(), mikeRow(), effectRow()}) {
        row.slider->setValue(*row.volume);
        row.spin->setValue(dbOf(*row.volume));
    }
}

void Form3Vol::stepRow(const Row& row, int delta, uint8_t bound)
{
    // isVisibleTo(this) tests the cover relative to the page, so a locked row ignores hot keys
    // even while the page itself is hidden.
    if (row.cover->isVisibleTo(this))
        return;
    // Example: music at 40 with its maximum lowered to 40 gives top = min(61, 40) = 40, so +1
    // keeps 40 and still sends it. At 45 after a program load, +1 drops it to 40, while -1 steps
    // it to 44.
    const int top = std::min(bound, *row.max);
    if (delta < 0 && *row.volume > 0)
        --*row.volume;
    else if (delta > 0 && *row.volume < top)
        ++*row.volume;
    else if (delta > 0 && *row.volume > top)
        *row.volume = uint8_t(top);
    {
        // Shown, not edited: a focused slider or spin box of the row must not count the
        // step a second time.
        const EditGate::Showing showing(binding.gate);
        showRow(row);
    }
    // Also at a bound: the same value is then sent again.
    row.pending->recordUnbounded(*row.volume);
}

void Form3Vol::music_dec_slot()
{
    stepRow(musicRow(), -1, HOTKEY_MAX_MUSIC);
}

void Form3Vol::music_add_slot()
{
    stepRow(musicRow(), +1, HOTKEY_MAX_MUSIC);
}

void Form3Vol::mike_dec_slot()
{
    stepRow(mikeRow(), -1, HOTKEY_MAX_MIC);
}

void Form3Vol::mike_add_slot()
{
    stepRow(mikeRow(), +1, HOTKEY_MAX_MIC);
}

void Form3Vol::effect_dec_slot()
{
    stepRow(effectRow(), -1, HOTKEY_MAX_EFFECT);
}

void Form3Vol::effect_add_slot()
{
    stepRow(effectRow(), +1, HOTKEY_MAX_EFFECT);
}

void Form3Vol::on_THR_music_destroyed() {}

// The control index is unused. Code is the converted value: a volume byte for rows 0 to 2, or the
// combo index for the feedback row.
void Form3Vol::edited(int param, int, int code)
{
    if (param == FbxRow) {
        if (code < 0) // a refilled list
            return;
        fbxLevel = static_cast<uint8_t>(code);
        fbxPending.recordUnbounded(fbxLevel);
        return;
    }
    const Row row = param == MusicRow ? musicRow() : param == MikeRow ? mikeRow() : effectRow();
    *row.volume = static_cast<uint8_t>(std::clamp(code, 0, int(*row.max)));
    // Both controls go back to the recorded volume; a slider or box that held more than
    // the maximum reports the change once more, which only repeats the send.
    binding.show(param, *row.volume);
    // Example: with an effect maximum of 40 and the slider dragged to 50, the byte becomes 40,
    // both controls show 40, and 40 is sent on a later tick.
    row.pending->recordUnbounded(*row.volume);
}

// Stores the announced maximum for the row and shows it on the row's maximum slider with its dB
// text as tooltip. It then pulls the volume down to it. A limit outside 0..255 is clamped first,
// so 300 becomes 255.
void Form3Vol::applyLimit(const Row& row, int limit)
{
    limit = std::clamp(limit, 0, 255);
    *row.max = static_cast<uint8_t>(limit);
    row.maxSlider->setValue(limit);
    row.maxSlider->setToolTip(GainHalfDb::text(limit));
    if (*row.volume > limit) {
        *row.volume = static_cast<uint8_t>(limit);
        showRow(row);
    }
}

void Form3Vol::onRefresh(int code, int arg1, int arg2)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO: {
        applyCovers({{ui->THR_mike, LOCK_MIC_VOLUME},
                     {ui->THR_effect, LOCK_EFFECT_VOLUME},
                     {ui->THR_FBX, LOCK_FEEDBACK},
                     {ui->THR_music, LOCK_MUSIC_VOLUME}},
                    device->getDeviceInfo());
        break;
    }
    case NOTIFY_LIMITS_APPLIED:
        showValues();
        break;
    // The bytes are only stored: nothing is shown or marked pending, so the loaded values are not
    // written back. The controls change on the next showValues(), such as on
    // NOTIFY_LIMITS_APPLIED.
    case NOTIFY_PROGRAM_LOADED:
        musicVolume = g_currentProgram.get(ProgramImage::music);
        mikeVolume = g_currentProgram.get(ProgramImage::micVolume);
        fbxLevel = g_currentProgram.get(MIC_A_FBX_LEVEL);
        effectVolume = g_currentProgram.get(ProgramImage::effect);
        break;
    case NOTIFY_VOLUME_LIMIT:
        // The second channel of a pair names its group too.
        if (arg2 == VOLUME_GROUP_MIC || arg2 == CH_MIC_B)
            applyLimit(mikeRow(), arg1);
        else if (arg2 == VOLUME_GROUP_MUSIC || arg2 == CH_MUSIC_R)
            applyLimit(musicRow(), arg1);
        else if (arg2 == VOLUME_GROUP_EFFECT)
            applyLimit(effectRow(), arg1);
        break;
    default:
        break;
    }
}

// Each tick lets stepSendWhilePending decide for every counter, in the order music, effect,
// microphone, feedback. The lambdas ignore the byte handed to them and send the member's current
// value.
void Form3Vol::onTimeOut()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    stepSendWhilePending(musicPending,
                         [&](quint8) { device->sendMusicParam(MUSIC_PARAM_MASTER_VOLUME, musicVolume); });
    stepSendWhilePending(effectPending,
                         [&](quint8) { device->sendEffectParam(EFFECT_PARAM_VOLUME, effectVolume); });
    stepSendWhilePending(mikePending,
                         [&](quint8) { device->sendMicParam(MIC_PARAM_MASTER_VOLUME, mikeVolume); });
    stepSendWhilePending(fbxPending, [&](quint8) { device->sendMicParam(MIC_PARAM_FBX_LEVEL, fbxLevel); });
}

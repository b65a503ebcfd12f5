#include "formdevicesetup.h"

#include "commands.h"
#include "conversions.h"
#include "paramindexes.h"
#include "shared/covers.h"
#include "shared/programflows.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "top.h"
#include "ui_FormDeviceSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <optional>

namespace
{
constexpr uint8_t LANGUAGE_CACHE_START = 235;
// The stored and recalled program of the hidden power-on effect buttons.
constexpr int POWER_ON_PROGRAM = 46;

// How the tick sends a byte.
enum class SendKind : uint8_t {
    None,      // never sent by the page
    Plain,     // the system parameter alone
    MaxVolume, // the parameter, then the new maximum announced to the group's pages
    GainLimit, // announced, stored in the model, sent, then the curves redrawn
};

struct ByteInfo {
    uint8_t defaultValue;
    int sysParam; // system parameter index, -1 when never sent
    int image;    // mirroring byte of the current program, -1 when none
    SendKind kind;
    int group; // volume group of a maximum volume or gain limit
};

constexpr int NONE = -1;
constexpr int IMG = ProgramImage::systemSetup;

// Every byte of the block, by position.
constexpr ByteInfo BYTES[SYSTEM_BLOCK_SIZE] = {
    {61, 0, IMG + 0, SendKind::MaxVolume, VOLUME_GROUP_MUSIC},      // 0 music maximum volume
    {63, 1, IMG + 1, SendKind::MaxVolume, VOLUME_GROUP_MIC},        // 1 microphone maximum volume
    {61, 2, IMG + 2, SendKind::MaxVolume, VOLUME_GROUP_EFFECT},     // 2 effect maximum volume
    {61, 3, IMG + 3, SendKind::MaxVolume, VOLUME_GROUP_CENTER},     // 3 centre maximum volume
    {60, 4, IMG + 4, SendKind::MaxVolume, VOLUME_GROUP_SURROUND},   // 4 surround maximum volume
    {61, 5, IMG + 5, SendKind::MaxVolume, VOLUME_GROUP_SUB},        // 5 subwoofer maximum volume
    {0, 6, IMG + 6, SendKind::Plain, NONE},                         // 6 music input line
    {0, 7, IMG + 7, SendKind::Plain, NONE},                         // 7 music switching
    {0, 8, IMG + 8, SendKind::Plain, NONE},                         // 8 music input signal
    {60, 9, IMG + 9, SendKind::Plain, NONE},                        // 9 music check threshold
    {0, 10, IMG + 10, SendKind::Plain, NONE},                       // 10 music check time
    {60, 11, IMG + 11, SendKind::Plain, NONE},                      // 11 microphone check threshold
    {0, 12, IMG + 12, SendKind::Plain, NONE},                       // 12 microphone check time
    {61, 13, IMG + 13, SendKind::MaxVolume, VOLUME_GROUP_MAIN},     // 13 main output maximum volume
    {41, NONE, NONE, SendKind::None, NONE},                         // 14 subwoofer dance volume
    {1, NONE, NONE, SendKind::None, NONE},                          // 15 subwoofer mode
    {0, 16, NONE, SendKind::Plain, NONE},                           // 16 program selection
    {0, 17, IMG + 17, SendKind::Plain, NONE},                       // 17 power-on effect
    {0, 18, NONE, SendKind::Plain, NONE},                           // 18 automatic lock
    {0, 19, NONE, SendKind::Plain, NONE},                           // 19 automatic gain control on
    {3, 20, NONE, SendKind::Plain, NONE},                           // 20 AGC attack gain
    {3, 21, NONE, SendKind::Plain, NONE},                           // 21 AGC decay gain
    {71, 22, NONE, SendKind::Plain, NONE},                          // 22 AGC big-signal threshold
    {41, 123, NONE, SendKind::Plain, NONE},                         // 23 AGC small-signal threshold
    {10, 124, NONE, SendKind::Plain, NONE},                         // 24 AGC no-signal threshold
    {9, 125, NONE, SendKind::Plain, NONE},                          // 25 AGC attack time
    {6, 126, NONE, SendKind::Plain, NONE},                          // 26 AGC decay time
    {0, NONE, NONE, SendKind::None, NONE},                          // 27 subwoofer follows the music volume
    {60, 28, IMG + 28, SendKind::GainLimit, VOLUME_GROUP_MIC},      // 28 microphone gain limit
    {60, 29, IMG + 29, SendKind::GainLimit, VOLUME_GROUP_MUSIC},    // 29 music gain limit
    {60, 23, IMG + 23, SendKind::GainLimit, VOLUME_GROUP_MAIN},     // 30 main output gain limit
    {60, 24, IMG + 24, SendKind::GainLimit, VOLUME_GROUP_SURROUND}, // 31 surround gain limit
    {60, 25, IMG + 25, SendKind::GainLimit, VOLUME_GROUP_CENTER},   // 32 centre gain limit
    {60, 26, IMG + 26, SendKind::GainLimit, VOLUME_GROUP_SUB},      // 33 subwoofer gain limit
    {60, 27, IMG + 27, SendKind::GainLimit, VOLUME_GROUP_EFFECT},   // 34 effect gain limit
    {0, 30, IMG + 30, SendKind::Plain, NONE},                       // 35 music pitch restore
    {0, 35, IMG + 31, SendKind::Plain, NONE},                       // 36 music EQ bypass restore
    {60, 36, IMG + 32, SendKind::Plain, NONE},                      // 37 music EQ check threshold
    {0, 37, IMG + 33, SendKind::Plain, NONE},                       // 38 music EQ check time
};

// The tick's fixed order.
constexpr int TICK_ORDER[] = {0, 28, 29, 35, 36, 37, 38, 30, 31, 32, 33, 34, 6,  7,  8,  9,  10, 1,
                              2, 11, 12, 3,  4,  13, 5,  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// The maximum volumes with their highest byte, in the order they are announced.
struct VolumeLimit {
    int byte;
    int limit;
};
constexpr VolumeLimit VOLUME_LIMITS[] = {{1, 85}, {0, 85}, {5, 81}, {2, 61}, {3, 73}, {4, 73}, {13, 73}};

// The check thresholds and times, each at most its box's maximum.
constexpr int CHECK_BYTES[] = {9, 37, 38, 10, 11, 12};
constexpr int CHECK_MAXIMUM = 60;

// The page's size, as its form gives it.
constexpr QSize FORM_SIZE{1018, 618};

// Bytes a program load takes from the image.
constexpr int RELOADED[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                            13, 17, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// Equaliser gain limits: dB = byte / 10 + 6, byte = dB x 10 - 60, in single precision.
float gainLimitDb(int byte)
{
    return float(byte) / 10.0f + 6.0f;
}
int gainLimitByte(double db)
{
    const float tenths = float(db) * 10.0f;
    return int(tenths - 60.0f);
}

// The AGC thresholds are stored as dBu + 61.
constexpr int AGC_THRESHOLD_OFFSET = 61;
// comboBox_att's choices as attack times.
int attackTimeOfChoice(int index)
{
    switch (index) {
    case 0:
        return 5;
    case 1:
        return 9;
    case 2:
        return 11;
    default:
        return 9;
    }
}

// Shows an index in a combo box; one beyond its last item leaves no current item.
void showIndex(QComboBox* box, int index)
{
    setIndexIfChanged(box, index < box->count() ? index : -1);
}

const Conversion GAIN_LIMIT{[](int byte) { return double(gainLimitDb(byte)); }, &gainLimitByte};
const Conversion SUB_DANCE{[](int byte) { return double(SubVolumeHalfDb::toDb(byte)); },
                           &SubVolumeHalfDb::fromDb};

// The controls whose edit stores one byte of the block (counted: sent from the tick).
struct ByteControl {
    const char* name;
    Role role;
    int byte;
    const Conversion* conversion;
    bool counted;
};
const ByteControl BYTE_CONTROLS[] = {
    {"spinbox_mike_max", Role::Twin, 1, &conv::gainHalfDb, true},
    {"spinbox_effect_max", Role::Twin, 2, &conv::gainHalfDb, true},
    {"spinbox_cent_max", Role::Twin, 3, &conv::gainHalfDb, true},
    {"SpinBox_surr_max", Role::Twin, 4, &conv::gainHalfDb, true},
    {"spinbox_sub_max", Role::Twin, 5, &conv::gainHalfDb, true},
    {"comboBox_music_line_input_select", Role::Combo, 6, &conv::same, true},
    {"comboBox_music_spdif", Role::Combo, 8, &conv::same, true},
    {"spinbox_music_check_threshold", Role::Twin, 9, &conv::same, true},
    {"spinbox_music_check_time", Role::Twin, 10, &conv::same, true},
    {"spinbox_mike_check_threshold", Role::Twin, 11, &conv::same, true},
    {"spinbox_mike_check_time", Role::Twin, 12, &conv::same, true},
    {"SpinBox_main_max", Role::Twin, 13, &conv::gainHalfDb, true},
    {"spinbox_sub_dance", Role::Twin, 14, &SUB_DANCE, false},
    {"comboBox_sub_mode", Role::Combo, 15, &conv::same, false},
    {"comboBox_program_select", Role::Combo, 16, &conv::same, true},
    {"comboBox_init_effect", Role::Combo, 17, &conv::same, true},
    {"checkBox_AGC_ONOFF", Role::Check, 19, &conv::same, true},
    {"spinbox_AGC_Attack_gain", Role::Twin, 20, &conv::same, true},
    {"spinbox_AGC_decay_gain", Role::Twin, 21, &conv::same, true},
    {"slider_agc_att", Role::Slider, 25, &conv::same, true},
    {"slider_agc_decay", Role::Slider, 26, &conv::same, true},
    {"spinbox_mike_peq_gain", Role::Twin, 28, &GAIN_LIMIT, true},
    {"spinbox_music_peq_gain", Role::Twin, 29, &GAIN_LIMIT, true},
    {"spinbox_main_peq_gain", Role::Twin, 30, &GAIN_LIMIT, true},
    {"spinbox_surr_peq_gain", Role::Twin, 31, &GAIN_LIMIT, true},
    {"spinbox_cent_peq_gain", Role::Twin, 32, &GAIN_LIMIT, true},
    {"spinbox_sub_peq_gain", Role::Twin, 33, &GAIN_LIMIT, true},
    {"spinbox_eff_peq_gain", Role::Twin, 34, &GAIN_LIMIT, true},
    {"comboBox_ptif", Role::Combo, 35, &conv::same, true},
    {"comboBox_ptif_2", Role::Combo, 36, &conv::same, true},
    {"spinbox_music_EQ_check_threshold", Role::Twin, 37, &conv::same, true},
    {"spinbox_music_EQ_check_time", Role::Twin, 38, &conv::same, true},
};

} // namespace

FormDeviceSetup::FormDeviceSetup(QWidget* parent) : CDevicePage(parent)
{
    hide();
    for (int k = 0; k < SYSTEM_BLOCK_SIZE; ++k)
        settings[k] = BYTES[k].defaultValue;
    // The widgets wait for the first show; the other pages hear the limits now.
    deferForm(FORM_SIZE);
    applySettings();
    languageCache = LANGUAGE_CACHE_START;
}

void FormDeviceSetup::buildForm()
{
    ui = new Ui::FormDeviceSetup;
    ui->setupUi(this);
    const double formMusicMax = ui->spinbox_music_max->value();
    ui->comboBox_sub_vol_by_music->setEnabled(false);
    ui->comboBox1->hide();
    ui->btnsave->hide();
    ui->btnopen->hide();
    connectControls();
    if (extraInputLines)
        fillLineInputList(*extraInputLines);
    showSettings();
    // A music maximum that moved before the form existed has set the initial volume's
    // maximum, even when it came back to the form's value.
    if (earlyMusicMaxLow <= earlyMusicMaxHigh &&
        (double(GainHalfDb::toDb(earlyMusicMaxLow)) != formMusicMax ||
         double(GainHalfDb::toDb(earlyMusicMaxHigh)) != formMusicMax))
        ui->spinbox_music_init->setMaximum(GainHalfDb::fromDb(ui->spinbox_music_max->value()));
    for (QWidget* w :
         {static_cast<QWidget*>(ui->comboBox_music_start), static_cast<QWidget*>(ui->label_25),
          static_cast<QWidget*>(ui->btnclose), static_cast<QWidget*>(ui->spinbox_AGC_attack_time),
          static_cast<QWidget*>(ui->spinbox_AGC_decay_time)})
        w->hide();
    ui->label_30->show();
    ui->comboBox_music_spdif->show();
    for (QWidget* w : {static_cast<QWidget*>(ui->reloadprog), static_cast<QWidget*>(ui->saveprog),
                       static_cast<QWidget*>(ui->checkBox_auto_lock), ui->THR_mike, ui->THR_center,
                       ui->THR_sub, ui->THR_music, ui->THR_sur, ui->THR_main, ui->THR_More_1, ui->THR_eff})
        w->hide();
    if (coverInfo)
        showCovers();
    showSetupIndex();
    if (languageTextsShown)
        applyLanguageTexts();
}

FormDeviceSetup::~FormDeviceSetup()
{
    // The base leaves the observer list after this body; nothing here raises a notice.
    delete ui;
    ui = nullptr;
}

void FormDeviceSetup::connectControls()
{
    for (const ByteControl& c : BYTE_CONTROLS)
        binding.add(this, "FormDeviceSetup", *c.conversion, {{c.name, c.role}});
    binding.connectEdits(this, [this](int row, int, int code) {
        const ByteControl& c = BYTE_CONTROLS[row];
        storeByte(c.byte, code, c.counted);
    });
}

void FormDeviceSetup::changeEvent(QEvent* event)
{
    CDevicePage::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The form's own texts replace the language texts until the language changes again.
    languageTextsShown = false;
    if (ui)
        ui->retranslateUi(this);
}

// ---- edits ----

void FormDeviceSetup::storeByte(int k, int value, bool counted)
{
    const uint8_t byte = uint8_t(value);
    settings[k] = byte;
    if (BYTES[k].image >= 0)
        g_currentProgram[BYTES[k].image] = byte;
    if (counted)
        pending[k].recordUnbounded(byte);
}

#define W9_GUARD(control)                                                                                    \
    if (!binding.gate.isUserEdit(ui->control))                                                               \
        return;

void FormDeviceSetup::on_spinbox_music_max_valueChanged(double v)
{
    // The initial music volume never exceeds the maximum, whoever set it.
    ui->spinbox_music_init->setMaximum(GainHalfDb::fromDb(v));
    W9_GUARD(spinbox_music_max)
    storeByte(0, GainHalfDb::fromDb(v));
}
// The three AGC thresholds keep big-signal above small-signal above no-signal.
void FormDeviceSetup::on_spinbox_AGC_bigsig_thre_valueChanged(int v)
{
    W9_GUARD(spinbox_AGC_bigsig_thre)
    storeByte(22, v + AGC_THRESHOLD_OFFSET);
    ui->spinbox_AGC_lowsig_thre->setMaximum(v - 1);
}
void FormDeviceSetup::on_spinbox_AGC_lowsig_thre_valueChanged(int v)
{
    W9_GUARD(spinbox_AGC_lowsig_thre)
    storeByte(23, v + AGC_THRESHOLD_OFFSET);
    ui->spinbox_AGC_bigsig_thre->setMinimum(v + 1);
    ui->spinbox_AGC_nosig_thre->setMaximum(v - 1);
}
void FormDeviceSetup::on_spinbox_AGC_nosig_thre_valueChanged(int v)
{
    W9_GUARD(spinbox_AGC_nosig_thre)
    storeByte(24, v + AGC_THRESHOLD_OFFSET);
    ui->spinbox_AGC_lowsig_thre->setMinimum(v + 1);
}
void FormDeviceSetup::on_comboBox_att_currentIndexChanged(int i)
{
    W9_GUARD(comboBox_att)
    storeByte(25, attackTimeOfChoice(i));
}

void FormDeviceSetup::on_comboBox_currentIndexChanged(int i)
{
    W9_GUARD(comboBox)
    if (IDEVICE* device = topDevice())
        device->sendByteF7(i);
}

void FormDeviceSetup::on_comboBox_dbb_bassswitch_currentIndexChanged(int i)
{
    W9_GUARD(comboBox_dbb_bassswitch)
    g_currentProgram[ProgramImage::bassSwitch] = uint8_t(i);
    if (IDEVICE* device = topDevice())
        device->sendMusicParam(MUSIC_PARAM_BASS_SWITCH, i);
}

#undef W9_GUARD

void FormDeviceSetup::on_btnread_clicked()
{
    // The reply goes to the model's gain limits; the page's block stays as it is.
    if (IDEVICE* device = topDevice())
        device->requestSystemBlock();
}

void FormDeviceSetup::on_saveprog_clicked()
{
    uint8_t blanks[15];
    std::fill(std::begin(blanks), std::end(blanks), uint8_t(' '));
    if (IDEVICE* device = topDevice())
        device->storeProgramOnDevice(POWER_ON_PROGRAM, blanks);
}

void FormDeviceSetup::on_reloadprog_clicked()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    device->setBusyLevel(100);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    device->recallProgramOnDevice(POWER_ON_PROGRAM);
    if (IProgramFlows* programFlows = IProgramFlows::current())
        programFlows->fetchProgram(0);
    QApplication::restoreOverrideCursor();
    device->setBusyLevel(0);
}

void FormDeviceSetup::on_btnopen_clicked()
{
    applySettings();
    if (IDEVICE* device = topDevice())
        device->writeSystemBlock(settings.data());
}

void FormDeviceSetup::on_btnclose_clicked()
{
    hide();
}

void FormDeviceSetup::on_btnsave_clicked() {}

// ---- tick ----

void FormDeviceSetup::onTimeOut()
{
    sendPendingSettings();
}

void FormDeviceSetup::sendPendingSettings()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    for (int k : TICK_ORDER) {
        const ByteInfo& info = BYTES[k];
        stepSendWhilePending(pending[k], [&](uint8_t) {
            // The block holds the value; a later edit of the same burst replaced it there.
            const int byte = settings[k];
            switch (info.kind) {
            case SendKind::MaxVolume:
                device->sendSystemParam(info.sysParam, byte);
                device->notify(NOTIFY_VOLUME_LIMIT, byte, info.group);
                break;
            case SendKind::GainLimit:
                device->notify(NOTIFY_VOLUME_LIMIT, byte, EQ_LIMIT_GROUP_BASE + info.group);
                device->setSystemValue(info.sysParam, byte);
                device->sendSystemParam(info.sysParam, byte);
                device->notify(NOTIFY_CURVE_CHANGED, 0, 0);
                break;
            case SendKind::Plain:
                device->sendSystemParam(info.sysParam, byte);
                break;
            case SendKind::None:
                break;
            }
        });
    }
    if (languageChanged(languageCache, device->getLanguage()))
        applyLanguageTexts();
}

// ---- showing ----

void FormDeviceSetup::applySettings()
{
    clampSettings();
    if (formBuilt()) {
        showSettings();
    } else {
        earlyMusicMaxLow = std::min(earlyMusicMaxLow, settings[0]);
        earlyMusicMaxHigh = std::max(earlyMusicMaxHigh, settings[0]);
    }
    announceSettings();
}

void FormDeviceSetup::clampSettings()
{
    for (const VolumeLimit& v : VOLUME_LIMITS)
        settings[v.byte] = uint8_t(std::min<int>(settings[v.byte], v.limit));
    // The subwoofer dance volume never exceeds 0 dB nor the subwoofer maximum.
    settings[14] = uint8_t(std::min<int>({settings[14], 61, settings[5]}));
    settings[6] = uint8_t(std::min<int>(settings[6], 6));
    for (int k : {35, 36})
        if (settings[k] >= 2)
            settings[k] = 0;
    settings[17] = uint8_t(std::min<int>(settings[17], 3));
    for (int k : CHECK_BYTES)
        settings[k] = uint8_t(std::min<int>(settings[k], CHECK_MAXIMUM));
    // The bass switch lives only in the program.
    if (g_currentProgram[ProgramImage::bassSwitch] > 1)
        g_currentProgram[ProgramImage::bassSwitch] = 1;
    bassSwitch = g_currentProgram[ProgramImage::bassSwitch];
    if (settings[27] != 0)
        settings[27] = 1;
}

void FormDeviceSetup::showSettings()
{
    const EditGate::Showing showing(binding.gate);

    // Maximum volumes.
    const std::pair<int, QDoubleSpinBox*> volumes[] = {
        {1, ui->spinbox_mike_max},   {0, ui->spinbox_music_max}, {5, ui->spinbox_sub_max},
        {2, ui->spinbox_effect_max}, {3, ui->spinbox_cent_max},  {4, ui->SpinBox_surr_max},
        {13, ui->SpinBox_main_max},
    };
    for (const auto& v : volumes)
        setValueIfChanged(v.second, double(GainHalfDb::toDb(settings[v.first])));
    setValueIfChanged(ui->spinbox_sub_dance, double(SubVolumeHalfDb::toDb(settings[14])));

    // Combo boxes.
    const std::pair<int, QComboBox*> combos[] = {
        {6, ui->comboBox_music_line_input_select},
        {7, ui->comboBox_music_start},
        {35, ui->comboBox_ptif},
        {36, ui->comboBox_ptif_2},
        {16, ui->comboBox_program_select},
        {17, ui->comboBox_init_effect},
        {8, ui->comboBox_music_spdif},
    };
    for (const auto& c : combos)
        showIndex(c.second, settings[c.first]);

    // Signal checks, with the bass switch.
    const std::pair<int, QSpinBox*> spins[] = {
        {9, ui->spinbox_music_check_threshold}, {37, ui->spinbox_music_EQ_check_threshold},
        {38, ui->spinbox_music_EQ_check_time},  {10, ui->spinbox_music_check_time},
        {11, ui->spinbox_mike_check_threshold}, {12, ui->spinbox_mike_check_time},
    };
    for (const auto& s : spins) {
        if (s.second == ui->spinbox_music_check_time)
            showIndex(ui->comboBox_dbb_bassswitch, bassSwitch);
        setValueIfChanged(s.second, int(settings[s.first]));
    }

    setCheckedIfChanged(ui->checkBox_auto_lock, settings[18] != 0);
    showIndex(ui->comboBox_sub_vol_by_music, settings[27]);

    // The gain-limit boxes.
    const std::pair<int, QDoubleSpinBox*> limits[] = {
        {28, ui->spinbox_mike_peq_gain}, {29, ui->spinbox_music_peq_gain}, {30, ui->spinbox_main_peq_gain},
        {31, ui->spinbox_surr_peq_gain}, {32, ui->spinbox_cent_peq_gain},  {33, ui->spinbox_sub_peq_gain},
        {34, ui->spinbox_eff_peq_gain},
    };
    for (const auto& l : limits)
        setValueIfChanged(l.second, double(gainLimitDb(settings[l.first])));
}

void FormDeviceSetup::announceSettings()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // The maximum volumes, each to its group's pages.
    for (const VolumeLimit& v : VOLUME_LIMITS)
        device->notify(NOTIFY_VOLUME_LIMIT, settings[v.byte], BYTES[v.byte].group);
    // The gain limits into the model and to the pages, music first.
    for (int k : {29, 28, 30, 31, 32, 33, 34}) {
        device->setSystemValue(BYTES[k].sysParam, settings[k]);
        device->notify(NOTIFY_VOLUME_LIMIT, settings[k], EQ_LIMIT_GROUP_BASE + BYTES[k].group);
    }
    device->notify(NOTIFY_CURVE_CHANGED, 0, 0);
    device->notify(NOTIFY_LIMITS_APPLIED, 0, 0);
}

void FormDeviceSetup::fillLineInputList(bool extraInputs)
{
    extraInputLines = extraInputs;
    if (!formBuilt())
        return;
    QComboBox* box = ui->comboBox_music_line_input_select;
    const EditGate::Showing showing(binding.gate);
    box->clear();
    QStringList items{QStringLiteral("BGM"), QStringLiteral("IN1"), QStringLiteral("IN2")};
    if (extraInputs)
        items << QStringLiteral("BGM-6") << QStringLiteral("BGM-9") << QStringLiteral("BGM-12")
              << QStringLiteral("BGM-15");
    for (int i = 0; i < items.size(); ++i)
        box->insertItem(i, tr(items[i].toUtf8().constData()));
}

void FormDeviceSetup::showLineInput()
{
    if (!formBuilt())
        return;
    const EditGate::Showing showing(binding.gate);
    showIndex(ui->comboBox_music_line_input_select, settings[6]);
}

void FormDeviceSetup::showSetupIndex()
{
    if (!formBuilt() || !setupIndex)
        return;
    const EditGate::Showing showing(binding.gate);
    setIndexIfChanged(ui->comboBox, *setupIndex);
}

void FormDeviceSetup::showCovers()
{
    applyCovers({{ui->THR_mike, LOCK_MIC_PARAMS},
                 {ui->THR_center, LOCK_CENTER_PARAMS},
                 {ui->THR_sub, LOCK_SUB_PARAMS},
                 {ui->THR_music, LOCK_MUSIC_PARAMS},
                 {ui->THR_sur, LOCK_SURROUND_PARAMS},
                 {ui->THR_main, LOCK_MAIN_PARAMS},
                 {ui->THR_More_1, LOCK_CONFIG_PARAMS},
                 {ui->THR_eff, LOCK_EFFECT_PARAMS}},
                *coverInfo);
}

// ---- refresh ----

void FormDeviceSetup::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO: {
        const DeviceInfoBlock info = device->getDeviceInfo();
        coverInfo = info;
        if (formBuilt()) {
            ui->label_30->show();
            ui->comboBox_music_spdif->show();
            showCovers();
        }
        fillLineInputList(info[DeviceInfoBlock::extraInputs] != 0);
        showLineInput();
        // Ask for the current choice; show the previous answer until the new one arrives.
        device->requestSetupIndex();
        setupIndex = device->getSetupIndex();
        showSetupIndex();
        break;
    }
    case REFRESH_DISCONNECT:
        // Offline every input line is offered.
        fillLineInputList(true);
        showLineInput();
        break;
    case NOTIFY_PROGRAM_LOADED:
        for (int k : RELOADED)
            settings[k] = g_currentProgram[BYTES[k].image];
        applySettings();
        break;
    case REFRESH_SETUP_INDEX:
        setupIndex = device->getSetupIndex();
        showSetupIndex();
        break;
    default:
        break;
    }
}

// ---- texts ----

void FormDeviceSetup::applyLanguageTexts()
{
    languageTextsShown = true;
    if (!formBuilt())
        return;
    const bool zh = languageCache != 0;
    struct Text {
        QObject* widget;
        int item; // -1: the widget's own text or title
        const char* chinese;
        const char* english;
    };
    const Text texts[] = {
        {ui->label_5, -1, "设备设置", "configuration"},
        {ui->groupBox_4, -1, "音乐", "Music"},
        {ui->groupBox_mike, -1, "话筒", "Mike"},
        {ui->groupBox_8, -1, "中置", "Center"},
        {ui->groupBox_9, -1, "环绕", "Surround"},
        {ui->groupBox_2, -1, "超低音", "Subwoofer"},
        {ui->label_18, -1, "最大音量", "MaxVol"},
        {ui->label, -1, "最大音量", "MaxVol"},
        {ui->label_31, -1, "最大音量", "MaxVol"},
        {ui->label_33, -1, "最大音量", "MaxVol"},
        {ui->label_20, -1, "最大音量", "MaxVol"},
        {ui->label_19, -1, "初始音量", "InitVol"},
        {ui->label_2, -1, "初始音量", "InitVol"},
        {ui->label_32, -1, "初始音量", "InitVol"},
        {ui->label_34, -1, "初始音量", "InitVol"},
        {ui->label_21, -1, "初始音量", "InitVol"},
        {ui->label_24, -1, "输入线路", "InputLine"},
        {ui->label_25, -1, "切换速度", "AudioSpeed"},
        {ui->comboBox_music_start, 0, "渐变", "gradually"},
        {ui->comboBox_music_start, 1, "立即", "immediately"},
        {ui->label_30, -1, "输入信号", "InputSignal"},
        {ui->comboBox_music_spdif, 0, "模拟", "Analog"},
        {ui->comboBox_music_spdif, 1, "同轴", "S/PDIF"},
        {ui->comboBox_music_spdif, 2, "光纤", "OPTICAL"},
        {ui->label_22, -1, "检测阀值", "CheckThreshold"},
        {ui->label_23, -1, "检测时间", "CheckTime"},
        {ui->label_3, -1, "最大音量", "EffectMaxVol"},
        {ui->label_4, -1, "效果初始音量", "EffectIniVol"},
        {ui->label_26, -1, "检测阀值", "CheckThreshold"},
        {ui->label_27, -1, "检测时间", "CheckTime"},
        {ui->label_7, -1, "演唱音量", "Sing Vol"},
        {ui->label_8, -1, "热舞音量", "DISC Vol"},
        {ui->label_9, -1, "操作", "Operation"},
        {ui->comboBox_sub_mode, 0, "自动", "Auto"},
        {ui->comboBox_sub_mode, 1, "手动", "Manual"},
        {ui->label_11, -1, "程式调用选择", "Remote_rcall"},
        {ui->comboBox_program_select, 0, "预置", "Preset"},
        {ui->comboBox_program_select, 1, "用户", "User"},
        {ui->label_12, -1, "开机效果", "EffectIni"},
        {ui->comboBox_init_effect, 0, "关机前状态", "Auto Save"},
        {ui->comboBox_init_effect, 1, "用户程式1", "User 1"},
        {ui->comboBox_init_effect, 2, "用户程式2", "User 2"},
        {ui->comboBox_init_effect, 3, "用户程式3", "User 3"},
        {ui->reloadprog, -1, "调用预设效果", "LoadEffect"},
        {ui->saveprog, -1, "存储预设效果", "SaveEffect"},
        {ui->checkBox_auto_lock, -1, "自动上锁", "Auto Lock"},
        {ui->btnopen, -1, "从电脑装载文件", "Open"},
        {ui->btnsave, -1, "存储到电脑", "Save"},
        {ui->btnread, -1, "读", "Read"},
    };
    for (const Text& t : texts) {
        const QString text = QString::fromUtf8(zh ? t.chinese : t.english);
        if (auto* box = qobject_cast<QComboBox*>(t.widget)) {
            if (t.item < box->count())
                box->setItemText(t.item, text);
        } else if (auto* group = qobject_cast<QGroupBox*>(t.widget)) {
            group->setTitle(text);
        } else if (auto* label = qobject_cast<QLabel*>(t.widget)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(t.widget)) {
            button->setText(text);
        }
    }
}

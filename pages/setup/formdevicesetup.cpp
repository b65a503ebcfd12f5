#include "formdevicesetup.h"

#include "commands.h"
#include "conversions.h"
#include "paramindexes.h"
#include "shared/covers.h"
#include "shared/programflows.h"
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
#include <utility>

namespace
{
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

const Conversion GAIN_LIMIT{[](int byte) { return double(gainLimitDb(byte)); }, &gainLimitByte};
const Conversion SUB_DANCE{[](int byte) { return double(SubVolumeHalfDb::toDb(byte)); },
                           &SubVolumeHalfDb::fromDb};

// How the controls of a byte show it.
const Conversion& conversionOf(int byte)
{
    switch (BYTES[byte].kind) {
    case SendKind::MaxVolume:
        return conv::gainHalfDb;
    case SendKind::GainLimit:
        return GAIN_LIMIT;
    default:
        return byte == 14 ? SUB_DANCE : conv::same;
    }
}

// Bytes 15 and 19 to 26 are not shown: their controls keep what they hold.
constexpr bool isShown(int byte)
{
    return byte != 15 && (byte < 19 || byte > 26);
}

// The rows of the page's binding after the block's own (row k shows byte k).
enum Row {
    BassSwitchRow = SYSTEM_BLOCK_SIZE,
    SetupIndexRow,
    // The initial music volume: only its maximum, which follows the music maximum.
    MusicInitRow,
    MicCoverRow,
    CenterCoverRow,
    SubCoverRow,
    MusicCoverRow,
    SurroundCoverRow,
    MainCoverRow,
    ConfigCoverRow,
    EffectCoverRow,
    ROW_COUNT
};

} // namespace

FormDeviceSetup::FormDeviceSetup(QWidget* parent) : CDevicePage(parent)
{
    hide();
    for (int k = 0; k < SYSTEM_BLOCK_SIZE; ++k) {
        settings[k] = BYTES[k].defaultValue;
        binding.add(conversionOf(k));
    }
    for (int row = SYSTEM_BLOCK_SIZE; row < ROW_COUNT; ++row)
        binding.add(conv::same);
    // The widgets wait for the first show; the other pages hear the limits now.
    deferForm(FORM_SIZE);
    applySettings();
}

void FormDeviceSetup::buildForm()
{
    ui = new Ui::FormDeviceSetup;
    ui->setupUi(this);
    ui->comboBox_sub_vol_by_music->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(ui->comboBox1), static_cast<QWidget*>(ui->btnsave),
                       static_cast<QWidget*>(ui->btnopen), static_cast<QWidget*>(ui->comboBox_music_start),
                       static_cast<QWidget*>(ui->label_25), static_cast<QWidget*>(ui->btnclose),
                       static_cast<QWidget*>(ui->spinbox_AGC_attack_time),
                       static_cast<QWidget*>(ui->spinbox_AGC_decay_time)})
        w->hide();
    ui->label_30->show();
    ui->comboBox_music_spdif->show();
    for (QWidget* w : {static_cast<QWidget*>(ui->reloadprog), static_cast<QWidget*>(ui->saveprog),
                       static_cast<QWidget*>(ui->checkBox_auto_lock), ui->THR_mike, ui->THR_center,
                       ui->THR_sub, ui->THR_music, ui->THR_sur, ui->THR_main, ui->THR_More_1, ui->THR_eff})
        w->hide();
    bindControls();
    if (extraInputLines)
        fillLineInputList(*extraInputLines);
    binding.showRecorded();
    if (languageTextsShown)
        applyLanguageTexts();
}

FormDeviceSetup::~FormDeviceSetup()
{
    // The base leaves the observer list after this body; nothing here raises a notice.
    delete ui;
    ui = nullptr;
}

void FormDeviceSetup::bindControls()
{
    using namespace bind;
    const Ui::FormDeviceSetup& u = *ui;
    // The controls that store their byte; an own slot takes the edits of the music maximum,
    // and the hidden or disabled controls only show theirs. The controls that act at once
    // have their own slots.
    const std::pair<int, Control> rows[] = {
        {0, box(u.spinbox_music_max).own()},
        {1, box(u.spinbox_mike_max)},
        {2, box(u.spinbox_effect_max)},
        {3, box(u.spinbox_cent_max)},
        {4, box(u.SpinBox_surr_max)},
        {5, box(u.spinbox_sub_max)},
        {6, combo(u.comboBox_music_line_input_select)},
        {7, combo(u.comboBox_music_start).own()},
        {8, combo(u.comboBox_music_spdif)},
        {9, box(u.spinbox_music_check_threshold)},
        {10, box(u.spinbox_music_check_time)},
        {11, box(u.spinbox_mike_check_threshold)},
        {12, box(u.spinbox_mike_check_time)},
        {13, box(u.SpinBox_main_max)},
        {14, box(u.spinbox_sub_dance)},
        {15, combo(u.comboBox_sub_mode)},
        {16, combo(u.comboBox_program_select)},
        {17, combo(u.comboBox_init_effect)},
        {18, check(u.checkBox_auto_lock).own()},
        {19, check(u.checkBox_AGC_ONOFF)},
        {20, box(u.spinbox_AGC_Attack_gain)},
        {21, box(u.spinbox_AGC_decay_gain)},
        {25, slider(u.slider_agc_att)},
        {26, slider(u.slider_agc_decay)},
        {27, combo(u.comboBox_sub_vol_by_music).own()},
        {28, box(u.spinbox_mike_peq_gain)},
        {29, box(u.spinbox_music_peq_gain)},
        {30, box(u.spinbox_main_peq_gain)},
        {31, box(u.spinbox_surr_peq_gain)},
        {32, box(u.spinbox_cent_peq_gain)},
        {33, box(u.spinbox_sub_peq_gain)},
        {34, box(u.spinbox_eff_peq_gain)},
        {35, combo(u.comboBox_ptif)},
        {36, combo(u.comboBox_ptif_2)},
        {37, box(u.spinbox_music_EQ_check_threshold)},
        {38, box(u.spinbox_music_EQ_check_time)},
        {BassSwitchRow, combo(u.comboBox_dbb_bassswitch).own()},
        {SetupIndexRow, combo(u.comboBox).own()},
        {MusicInitRow, box(u.spinbox_music_init).own()},
        {MicCoverRow, visible(u.THR_mike)},
        {CenterCoverRow, visible(u.THR_center)},
        {SubCoverRow, visible(u.THR_sub)},
        {MusicCoverRow, visible(u.THR_music)},
        {SurroundCoverRow, visible(u.THR_sur)},
        {MainCoverRow, visible(u.THR_main)},
        {ConfigCoverRow, visible(u.THR_More_1)},
        {EffectCoverRow, visible(u.THR_eff)},
    };
    for (const auto& [row, control] : rows)
        binding.attach(row, {control});
    binding.connectEdits(this, [this](int byte, int, int code) {
        // The bytes the tick never sends are stored without a count.
        storeByte(byte, code, BYTES[byte].sysParam != NONE);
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
    // The initial music volume never exceeds the maximum, whoever set it (what the page
    // shows itself, showSettings limits).
    const int code = GainHalfDb::fromDb(v);
    if (!binding.gate.isShowing())
        binding.limit(MusicInitRow, code);
    W9_GUARD(spinbox_music_max)
    storeByte(0, code);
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
    showSettings();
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
    if (settings[27] != 0)
        settings[27] = 1;
}

void FormDeviceSetup::showSettings()
{
    const EditGate::Showing showing(binding.gate);
    // The initial music volume's maximum follows each change of the music maximum. Before
    // the first show the form's own 0 dB stands, the default: no change.
    const int musicMax = binding.current(0);
    if (musicMax >= 0 && musicMax != settings[0])
        binding.limit(MusicInitRow, settings[0]);
    for (int k = 0; k < SYSTEM_BLOCK_SIZE; ++k)
        if (isShown(k))
            binding.show(k, settings[k]);
    binding.show(BassSwitchRow, g_currentProgram[ProgramImage::bassSwitch]);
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
    const EditGate::Showing showing(binding.gate);
    binding.show(6, settings[6]);
}

void FormDeviceSetup::showSetupIndex(IDEVICE& device)
{
    const EditGate::Showing showing(binding.gate);
    binding.show(SetupIndexRow, device.getSetupIndex());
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
        showCoverRows(binding,
                      {{MicCoverRow, LOCK_MIC_PARAMS},
                       {CenterCoverRow, LOCK_CENTER_PARAMS},
                       {SubCoverRow, LOCK_SUB_PARAMS},
                       {MusicCoverRow, LOCK_MUSIC_PARAMS},
                       {SurroundCoverRow, LOCK_SURROUND_PARAMS},
                       {MainCoverRow, LOCK_MAIN_PARAMS},
                       {ConfigCoverRow, LOCK_CONFIG_PARAMS},
                       {EffectCoverRow, LOCK_EFFECT_PARAMS}},
                      info);
        fillLineInputList(info[DeviceInfoBlock::extraInputs] != 0);
        showLineInput();
        // Ask for the current choice; show the previous answer until the new one arrives.
        device->requestSetupIndex();
        showSetupIndex(*device);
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
        showSetupIndex(*device);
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

#include "formmainparams.h"

#include "ui_FormMainParams.h"

#include "compressor.h"
#include "compressorcur.h"
#include "conversions.h"
#include "paramindexes.h"
#include "shared/covers.h"
#include "shared/noisegatelist.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace
{

// Display types of the form's code boxes: delay in half milliseconds, level in dBu.
constexpr int SPINBOX_TYPE_HALF_MS = 90;
constexpr int SPINBOX_TYPE_DBU = 160;
// The compressor curve's threshold range on this page, and its code scale.
constexpr float COMP_MIN_DB = -20.0f;
constexpr float COMP_MAX_DB = 16.0f;
// Program image bytes of the music group.
constexpr int IMG_PITCH = 183;
constexpr int IMG_GATE_L = 211, IMG_VOLUME_L = 213;
constexpr int IMG_GATE_R = 238, IMG_VOLUME_R = 240;

// The rows of the page's binding.
enum MusicRow {
    NoiseGateRow,
    VolumeRow,
    PitchRow,
    OptimizeRow,
    ThresholdRow,
    RatioRow,
    BalanceRow,
    EnhanceRow
};

// One language-dependent text: Chinese, English.
struct Texts {
    const char* zh;
    const char* en;
};

} // namespace

FormMainParams::FormMainParams(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // page keeps what its form shows, so the form can be built after the state (buildForm).
    deferForm(QSize(406, 122));
    refreshControls();
}

void FormMainParams::buildForm()
{
    ui = new Ui::FormMainParams;
    ui->setupUi(this);
    fillNoiseGateList(ui->combobox_noisegate);
    for (const QString& ratio : CompressorRatioList)
        ui->spinbox_comp_ratio1->addItem(ratio);
    for (int n = 0; n < MUSIC_PITCH_BUTTONS; ++n)
        btnp[size_t(n)] = findChild<QPushButton*>(QStringLiteral("btnp%1").arg(n + 1));
    ui->spinbox_delay->setType(SPINBOX_TYPE_HALF_MS);
    ui->spinbox_comp_threshold2->setType(SPINBOX_TYPE_DBU);
    ui->Compwidget->minDb = COMP_MIN_DB;
    ui->Compwidget->maxDb = COMP_MAX_DB;
    ui->Compwidget->ratioEditable = 1;
    // Covers lie above the three rows: noise gate, volume, pitch.
    THR_param = ui->THR_param;
    THR_param->hide();
    THR_musicvol = ui->THR_musicvol;
    THR_musicvol->hide();
    THR_pitch = ui->THR_pitch;
    THR_pitch->hide();
    bindControls();
    ui->groupBox_4->hide();
    ui->groupBox->hide();
    ui->groupBox_6->hide();
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
    for (QPushButton* b : btnp)
        connect(b, &QPushButton::clicked, this, &FormMainParams::onPitchButtonClicked);

    // What the page has shown so far.
    const EditGate::Showing showing(binding.gate);
    for (int row : {VolumeRow, NoiseGateRow, PitchRow})
        if (shownCodes[size_t(row)] >= 0)
            binding.show(row, shownCodes[size_t(row)]);
    showPitchButton();
    showVolumeLabel();
    showCovers();
    showTexts();
}

FormMainParams::~FormMainParams()
{
    delete ui;
}

void FormMainParams::bindControls()
{
    const char* const page = "FormMainParams";
    binding.add(this, page, conv::same,
                {{"noise_mus_Slider", Role::Slider}, {"combobox_noisegate", Role::Combo}});
    binding.add(this, page, conv::gainHalfDb,
                {{"vol_mus_Slider", Role::Slider}, {"volmusSpinBox", Role::Twin}});
    binding.add(this, page, conv::same,
                {{"vol_mus_Slider_2", Role::Slider}, {"combobox_noisegate_2", Role::Combo}});
    binding.add(this, page, conv::same, {{"comboBox_optimize", Role::Combo}});
    // Display only: kept on the page, never sent.
    binding.add(this, page, conv::thresholdOther,
                {{"slider_comp_threshold1", Role::Slider}, {"spinbox_comp_threshold", Role::Twin}});
    binding.add(this, page, conv::same,
                {{"slider_comp_ratio1", Role::Slider, false, true}, {"spinbox_comp_ratio1", Role::Combo}});
    binding.add(this, page, conv::same, {{"comboBox_balance", Role::Combo}, {"sldr_balancd", Role::Slider}});
    binding.add(this, page, conv::same, {{"combobox_enhance", Role::Combo}});
}

// --- Edits -------------------------------------------------------------------------

void FormMainParams::edited(int row, int control, int code)
{
    // A typed value goes to the slider and comes back to its box on the code's grid.
    const int except = binding.boundControl(row, control).role == Role::Twin ? -1 : control;
    switch (row) {
    case NoiseGateRow:
        // Both noise-gate controls follow on the tick's refresh.
        if (topDevice())
            selectedChannel = PAIR.recordEdit(topDevice(), noiseGateL, noiseGateR, noiseGatePending, code);
        break;
    case VolumeRow:
        if (topDevice())
            InputPair::recordVolumeEdit(topDevice(), binding, row, control, code, musicChannelVolume,
                                        volumePending);
        break;
    case PitchRow:
        binding.show(row, code, except);
        musicPitch = static_cast<quint8>(code);
        pitchPending.record(musicPitch);
        break;
    case OptimizeRow:
        optimize = static_cast<quint8>(code);
        optimizePending.record(optimize);
        break;
    case ThresholdRow:
        compThreshold = static_cast<quint8>(code);
        ui->Compwidget->thresholdDb = CompThreshold::toDb(CH_MUSIC_L, compThreshold);
        ui->Compwidget->update();
        binding.show(row, compThreshold, except);
        break;
    case RatioRow:
        compRatio = static_cast<quint8>(code);
        binding.show(row, code, except);
        ui->Compwidget->ratioIndex = compRatio;
        ui->Compwidget->update();
        break;
    case BalanceRow:
        balance = static_cast<quint8>(code);
        binding.show(row, code, except);
        break;
    case EnhanceRow:
        enhance = static_cast<quint8>(code);
        break;
    default:
        break;
    }
}

void FormMainParams::onPitchButtonClicked()
{
    // The buttons are exclusive; should several read checked, the last one wins. The pitch
    // row shows the new value on the next refresh.
    for (int n = 0; n < MUSIC_PITCH_BUTTONS; ++n)
        if (btnp[size_t(n)]->isChecked())
            musicPitch = static_cast<quint8>(n);
    pitchPending.record(musicPitch);
}

void FormMainParams::on_slider_comp_ratio1_valueChanged(int value)
{
    // The box shows the stored ratio, also after a change the user did not make.
    if (binding.gate.isUserEdit(ui->slider_comp_ratio1)) {
        compRatio = static_cast<quint8>(value);
        ui->Compwidget->ratioIndex = compRatio;
        ui->Compwidget->update();
    }
    setIndexIfChanged(ui->spinbox_comp_ratio1, compRatio);
}

void FormMainParams::takeCompressorSwitch()
{
    compOn = ui->radio_comp_off->isChecked() ? 0 : 1;
}

void FormMainParams::on_radio_comp_on_clicked()
{
    takeCompressorSwitch();
}

void FormMainParams::on_radio_comp_off_clicked()
{
    takeCompressorSwitch();
}

// --- Tick ----------------------------------------------------------------------------

void FormMainParams::onTimeOut()
{
    sendPendingParams();
}

bool FormMainParams::stepNoiseGate()
{
    return stepSendSide(topDevice(), PAIR, noiseGatePending, noiseGateL, noiseGateR, IN_PARAM_NOISE_GATE);
}

bool FormMainParams::stepVolume()
{
    return stepPairVolume(topDevice(), PAIR, volumePending, MUSIC_PARAM_VOLUME);
}

void FormMainParams::sendPendingParams()
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    applyTexts();
    selectedChannel = dev->getSelectedChannel();
    const int ch = selectedChannel;
    if (stepNoiseGate())
        dev->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    stepSendWhilePending(pitchPending,
                         [dev, this](int) { dev->sendMusicParam(MUSIC_PARAM_PITCH, musicPitch); });
    stepSendWhilePending(optimizePending,
                         [dev, this](int) { dev->sendMusicParam(IN_PARAM_OPTIMIZE, optimize); });
    if (stepVolume())
        dev->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
}

void FormMainParams::sendOtherSideEdits(int ch)
{
    // Each edit goes once, for its own side, without the refresh the tick raises.
    ::flushOtherSide(PAIR, noiseGatePending, ch, [this] { stepNoiseGate(); });
    ::flushOtherSide(PAIR, volumePending, ch, [this] { stepVolume(); });
}

// --- Refresh -------------------------------------------------------------------------

void FormMainParams::onRefresh(int cmd, int, int)
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    selectedChannel = dev->getSelectedChannel();
    const EditGate::Showing showing(binding.gate);
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        coverInfo = dev->getDeviceInfo();
        coversTaken = true;
        showCovers();
        break;
    case NOTIFY_CHANNEL_CHANGED:
        sendOtherSideEdits(selectedChannel);
        if (PAIR.isSide(selectedChannel)) {
            musicChannelVolume = shownVolume(dev, volumePending, selectedChannel);
            showRow(VolumeRow, musicChannelVolume);
            volumeLabelSide = selectedChannel;
            showVolumeLabel();
            // The combo box alone; the row follows in refreshControls.
            const int gate = PAIR.valueOf(noiseGateL, noiseGateR, selectedChannel);
            shownCodes[size_t(NoiseGateRow)] = gate;
            if (formBuilt())
                setIndexIfChanged(ui->combobox_noisegate, gate);
        }
        refreshControls();
        break;
    case NOTIFY_PROGRAM_LOADED: {
        const ProgramImage img = g_currentProgram;
        musicChannelVolume = PAIR.loadVolumes(dev, volumePending, img[IMG_VOLUME_L], img[IMG_VOLUME_R],
                                              selectedChannel, musicChannelVolume);
        noiseGateL = img[IMG_GATE_L];
        noiseGateR = img[IMG_GATE_R];
        musicPitch = img[IMG_PITCH];
        refreshControls();
        break;
    }
    default:
        break;
    }
}

void FormMainParams::refreshControls()
{
    const EditGate::Showing showing(binding.gate);
    if (IDEVICE* dev = topDevice())
        selectedChannel = dev->getSelectedChannel();
    if (PAIR.isSide(selectedChannel)) {
        showRow(VolumeRow, musicChannelVolume);
        showRow(NoiseGateRow, PAIR.valueOf(noiseGateL, noiseGateR, selectedChannel));
    }
    if (musicPitch < MUSIC_PITCH_BUTTONS) {
        checkedPitch = musicPitch;
        showPitchButton();
    }
    showRow(PitchRow, musicPitch);
}

void FormMainParams::showRow(int row, int code)
{
    shownCodes[size_t(row)] = code;
    if (formBuilt())
        binding.show(row, code);
}

void FormMainParams::showPitchButton()
{
    if (formBuilt() && checkedPitch >= 0)
        setCheckedIfChanged(btnp[size_t(checkedPitch)], true);
}

void FormMainParams::showVolumeLabel()
{
    if (formBuilt() && volumeLabelSide >= 0)
        setTextIfChanged(ui->label_4, volumeLabelSide == CH_MUSIC_L ? QStringLiteral("音乐左音量")
                                                                    : QStringLiteral("音乐右音量"));
}

void FormMainParams::showCovers()
{
    if (formBuilt() && coversTaken)
        applyCovers({{THR_musicvol, LOCK_MUSIC_VOLUME},
                     {THR_param, LOCK_MUSIC_PARAMS},
                     {THR_pitch, LOCK_MUSIC_PITCH}},
                    coverInfo);
}

void FormMainParams::applyTexts()
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    const quint8 language = dev->getLanguage();
    if (language == languageCache)
        return;
    languageCache = language;
    showTexts();
}

void FormMainParams::showTexts()
{
    // The form's own texts until the first tick.
    if (!formBuilt() || languageCache == MUSIC_LANGUAGE_UNSET)
        return;
    const bool zh = languageCache != 0;
    auto text = [zh](const Texts& t) { return QString::fromUtf8(zh ? t.zh : t.en); };

    ui->combobox_noisegate->setItemText(0, text({"关", "Off"}));
    const QString attack = text({"上冲时间", "Attack time"});
    ui->label_cat->setText(attack);
    ui->label_lat->setText(attack);
    ui->label_cra->setText(text({"比例", "Ratio"}));
    const QString threshold = text({"阀值", "Threshold"});
    ui->label_cth->setText(threshold);
    ui->label_ltr->setText(threshold);
    ui->label_delay->setText(text({"延时", "Delay"}));
    ui->label_lho->setText(text({"保持时间", "Hold time"}));
    ui->label_lowcut->setText(text({"低切", "Lowcut"}));
    const QString release = text({"释放时间", "Release time"});
    ui->label_lre->setText(release);
    ui->label_cre->setText(release);
    ui->label_m_r_g->setText(text({"混响音量", "Reverb Vol"}));
    ui->label_m_e_g->setText(text({"回声音量", "Echo Vol"}));
    ui->label_m_d_g->setText(text({"直达声音量", "Direct Vol"}));
    const QString mute = text({"静音", "Mute"});
    const QString phase = text({"相位", "Phase"});
    for (QPushButton* b : {ui->btn_reverb_mute, ui->btn_echo_mute, ui->btn_direct_mute})
        b->setText(mute);
    for (QGroupBox* g : {ui->label_m_r_p, ui->label_m_e_p, ui->label_m_d_p})
        g->setTitle(phase);
    ui->label_noisegate->setText(text({"噪声门", "Noisegate"}));
    ui->label_phasel->setText(text({"音乐左相位", "Music Left Phase"}));
    ui->label_phaser->setText(text({"音乐右相位", "Music Right phase"}));
    ui->tabWidget_2->setTabText(0, text({"压缩", "Limit"}));
    ui->tabWidget_2->setTabText(1, text({"输入", "Input"}));
    const QString off = text({"关", "OFF"});
    ui->radio_comp_off->setText(off);
    ui->radio_limit_off->setText(off);
    const QString on = text({"开", "ON"});
    ui->radio_comp_on->setText(on);
    ui->radio_limit_on->setText(on);
    ui->label_tit->setText(QStringLiteral("音乐"));
}

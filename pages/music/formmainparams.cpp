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

// The rows of the page's binding.
enum MusicRow {
    NoiseGateRow,
    VolumeRow,
    PitchRow,
    OptimizeRow,
    ThresholdRow,
    RatioRow,
    BalanceRow,
    EnhanceRow,
    PitchButtonRow, // the pitch buttons, by the pitch they write
    VolumeLabelRow, // the volume's caption, by the side it names
    ParamCoverRow,
    VolumeCoverRow,
    PitchCoverRow,
    ROW_COUNT
};

// The conversion of each row, in row order.
const Conversion* rowConversion(int row)
{
    // The caption of the volume row names the side shown.
    static const Conversion sideCaption = conv::labelText([](int ch) {
        return ch == CH_MUSIC_L ? QStringLiteral("音乐左音量") : QStringLiteral("音乐右音量");
    });
    switch (row) {
    case VolumeRow:
        return &conv::gainHalfDb;
    case ThresholdRow:
        return &conv::thresholdOther;
    case VolumeLabelRow:
        return &sideCaption;
    default:
        return &conv::same;
    }
}

// One language-dependent text: Chinese, English.
struct Texts {
    const char* zh;
    const char* en;
};

} // namespace

FormMainParams::FormMainParams(QWidget* parent) : CDevicePage(parent)
{
    // The base has registered the page as an observer and connected its two signals. The
    // binding keeps what the form shows, so the form can be built after the state (buildForm).
    for (int row = 0; row < ROW_COUNT; ++row)
        binding.add(*rowConversion(row));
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
    Ui::FormMainParams& u = *ui;
    btnp = {u.btnp1, u.btnp2,  u.btnp3,  u.btnp4,  u.btnp5,  u.btnp6,  u.btnp7, u.btnp8,
            u.btnp9, u.btnp10, u.btnp11, u.btnp12, u.btnp13, u.btnp14, u.btnp15};
    ui->spinbox_delay->setType(SPINBOX_TYPE_HALF_MS);
    ui->spinbox_comp_threshold2->setType(SPINBOX_TYPE_DBU);
    ui->Compwidget->minDb = CompThreshold::minDb(CompThreshold::Other);
    ui->Compwidget->maxDb = CompThreshold::curveMaxDb();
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
    binding.showRecorded();
    showTexts();
}

FormMainParams::~FormMainParams()
{
    delete ui;
}

void FormMainParams::bindControls()
{
    using namespace bind;
    const Ui::FormMainParams& u = *ui;
    binding.attach(NoiseGateRow, {slider(u.noise_mus_Slider), combo(u.combobox_noisegate)});
    binding.attach(VolumeRow, {slider(u.vol_mus_Slider), box(u.volmusSpinBox)});
    binding.attach(PitchRow, {slider(u.vol_mus_Slider_2), combo(u.combobox_noisegate_2)});
    binding.attach(OptimizeRow, {combo(u.comboBox_optimize)});
    // Display only: kept on the page, never sent.
    binding.attach(ThresholdRow, {slider(u.slider_comp_threshold1), box(u.spinbox_comp_threshold)});
    binding.attach(RatioRow, {slider(u.slider_comp_ratio1).own(), combo(u.spinbox_comp_ratio1)});
    binding.attach(BalanceRow, {combo(u.comboBox_balance), slider(u.sldr_balancd)});
    binding.attach(EnhanceRow, {combo(u.combobox_enhance)});
    std::vector<Control> pitchButtons;
    for (QPushButton* b : btnp)
        pitchButtons.push_back(pick(b));
    binding.attach(PitchButtonRow, pitchButtons);
    binding.attach(VolumeLabelRow, {label(u.label_4)});
    binding.attach(ParamCoverRow, {visible(u.THR_param)});
    binding.attach(VolumeCoverRow, {visible(u.THR_musicvol)});
    binding.attach(PitchCoverRow, {visible(u.THR_pitch)});
}

// --- Edits -------------------------------------------------------------------------

void FormMainParams::edited(int row, int control, int code)
{
    // A typed value goes to the slider and comes back to its box on the code's grid.
    const int except = binding.boundControl(row, control).role == Role::Twin ? -1 : control;
    IDEVICE* dev = topDevice();
    switch (row) {
    case NoiseGateRow:
        // Both noise-gate controls follow on the tick's refresh.
        if (dev)
            pair.recordEdit(dev, pair.noiseGate, code);
        break;
    case VolumeRow:
        if (dev)
            pair.recordVolumeEdit(dev, binding, row, control, code);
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

void FormMainParams::sendPendingParams()
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    applyTexts();
    const int ch = pair.openTick(dev);
    stepSendWhilePending(pitchPending,
                         [dev, this](int) { dev->sendMusicParam(MUSIC_PARAM_PITCH, musicPitch); });
    stepSendWhilePending(optimizePending,
                         [dev, this](int) { dev->sendMusicParam(IN_PARAM_OPTIMIZE, optimize); });
    pair.stepVolume(dev, ch);
}

// --- Refresh -------------------------------------------------------------------------

void FormMainParams::onRefresh(int cmd, int, int)
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    const EditGate::Showing showing(binding.gate);
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        showCoverRows(binding,
                      {{VolumeCoverRow, LOCK_MUSIC_VOLUME},
                       {ParamCoverRow, LOCK_MUSIC_PARAMS},
                       {PitchCoverRow, LOCK_MUSIC_PITCH}},
                      dev->getDeviceInfo());
        break;
    case NOTIFY_CHANNEL_CHANGED:
        // The edits of the other side go out for it first.
        if (pair.takeSelectedSide(dev)) {
            binding.show(VolumeRow, pair.volume);
            binding.show(VolumeLabelRow, pair.selected);
            // The combo box alone; the row follows in refreshControls.
            binding.show(NoiseGateRow, pair.shown(pair.noiseGate), 0);
        }
        refreshControls();
        break;
    case NOTIFY_PROGRAM_LOADED:
        pair.loadProgram(dev);
        musicPitch = g_currentProgram[ProgramImage::musicPitch];
        refreshControls();
        break;
    default:
        break;
    }
}

void FormMainParams::refreshControls()
{
    const EditGate::Showing showing(binding.gate);
    pair.showSide(topDevice(), binding, VolumeRow, NoiseGateRow);
    if (musicPitch < MUSIC_PITCH_BUTTONS)
        binding.show(PitchButtonRow, musicPitch);
    binding.show(PitchRow, musicPitch);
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
    if (!formBuilt() || languageCache == LANGUAGE_UNSEEN)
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

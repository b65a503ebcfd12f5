#include "formmainparams.h"

#include "compressorcur.h"
#include "conversions.h"
#include "paramindexes.h"
#include "shared/covers.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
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

// One language-dependent text: Chinese, English.
struct Texts {
    const char* zh;
    const char* en;
};

} // namespace

FormMainParams::FormMainParams(QWidget* parent) : CDevicePage(parent)
{
    ui.setupUi(this);
    ui.spinbox_delay->setType(SPINBOX_TYPE_HALF_MS);
    ui.spinbox_comp_threshold2->setType(SPINBOX_TYPE_DBU);
    ui.Compwidget->minDb = COMP_MIN_DB;
    ui.Compwidget->maxDb = COMP_MAX_DB;
    ui.Compwidget->ratioEditable = 1;
    // Covers lie above the three rows: noise gate, volume, pitch.
    THR_param = makeCover(this, QStringLiteral("THR_param"), QRect(0, 0, 324, 24));
    THR_musicvol = makeCover(this, QStringLiteral("THR_musicvol"), QRect(0, 24, 324, 24));
    THR_pitch = makeCover(this, QStringLiteral("THR_pitch"), QRect(0, 48, 324, 24));
    refreshControls();
    ui.groupBox_4->hide();
    ui.groupBox->hide();
    ui.groupBox_6->hide();
    connectControls();
}

IDEVICE* FormMainParams::device() const
{
    return topDevice();
}

void FormMainParams::connectControls()
{
    using F = FormMainParams;
    connect(ui.combobox_noisegate, &QComboBox::currentIndexChanged, this,
            &F::on_combobox_noisegate_currentIndexChanged);
    connect(ui.noise_mus_Slider, &QSlider::valueChanged, this, &F::on_noise_mus_Slider_valueChanged);
    connect(ui.vol_mus_Slider, &QSlider::valueChanged, this, &F::on_vol_mus_Slider_valueChanged);
    connect(ui.volmusSpinBox, &QDoubleSpinBox::valueChanged, this, &F::on_volmusSpinBox_valueChanged);
    connect(ui.vol_mus_Slider_2, &QSlider::valueChanged, this, &F::on_vol_mus_Slider_2_valueChanged);
    connect(ui.combobox_noisegate_2, &QComboBox::currentIndexChanged, this,
            &F::on_combobox_noisegate_2_currentIndexChanged);
    for (QPushButton* b : ui.btnp)
        connect(b, &QPushButton::clicked, this, &F::onPitchButtonClicked);
    connect(ui.comboBox_optimize, &QComboBox::currentIndexChanged, this,
            &F::on_comboBox_optimize_currentIndexChanged);
    connect(ui.slider_comp_threshold1, &QSlider::valueChanged, this,
            &F::on_slider_comp_threshold1_valueChanged);
    connect(ui.spinbox_comp_threshold, &QDoubleSpinBox::valueChanged, this,
            &F::on_spinbox_comp_threshold_valueChanged);
    connect(ui.slider_comp_ratio1, &QSlider::valueChanged, this, &F::on_slider_comp_ratio1_valueChanged);
    connect(ui.spinbox_comp_ratio1, &QComboBox::currentIndexChanged, this,
            &F::on_spinbox_comp_ratio1_currentIndexChanged);
    connect(ui.radio_comp_on, &QRadioButton::clicked, this, &F::onCompressorSwitchClicked);
    connect(ui.radio_comp_off, &QRadioButton::clicked, this, &F::onCompressorSwitchClicked);
    connect(ui.comboBox_balance, &QComboBox::currentIndexChanged, this,
            &F::on_comboBox_balance_currentIndexChanged);
    connect(ui.sldr_balancd, &QSlider::valueChanged, this, &F::on_sldr_balancd_valueChanged);
    connect(ui.combobox_enhance, &QComboBox::currentIndexChanged, this,
            &F::on_combobox_enhance_currentIndexChanged);
}

// --- Slots that send -----------------------------------------------------------------

void FormMainParams::recordNoiseGate(const QWidget* control, int value)
{
    if (!userEdit(control) || !device())
        return;
    selectedChannel = PAIR.recordEdit(device(), noiseGateL, noiseGateR, noiseGatePending, value);
}

void FormMainParams::on_combobox_noisegate_currentIndexChanged(int index)
{
    recordNoiseGate(ui.combobox_noisegate, index);
}

void FormMainParams::on_noise_mus_Slider_valueChanged(int value)
{
    recordNoiseGate(ui.noise_mus_Slider, value);
}

void FormMainParams::on_vol_mus_Slider_valueChanged(int)
{
    if (userEdit(ui.vol_mus_Slider) && device())
        musicChannelVolume =
            recordVolumeEdit(device(), volumePending, ui.vol_mus_Slider, ui.volmusSpinBox, false);
}

void FormMainParams::on_volmusSpinBox_valueChanged(double)
{
    if (userEdit(ui.volmusSpinBox) && device())
        musicChannelVolume =
            recordVolumeEdit(device(), volumePending, ui.vol_mus_Slider, ui.volmusSpinBox, true);
}

void FormMainParams::recordPitch(int value)
{
    musicPitch = static_cast<quint8>(value);
    pitchPending.record(musicPitch);
}

void FormMainParams::on_vol_mus_Slider_2_valueChanged(int value)
{
    if (!userEdit(ui.vol_mus_Slider_2))
        return;
    setIndexIfChanged(ui.combobox_noisegate_2, value);
    recordPitch(value);
}

void FormMainParams::on_combobox_noisegate_2_currentIndexChanged(int index)
{
    if (!userEdit(ui.combobox_noisegate_2))
        return;
    setValueIfChanged(ui.vol_mus_Slider_2, index);
    recordPitch(index);
}

void FormMainParams::onPitchButtonClicked()
{
    // The buttons are exclusive; should several read checked, the last one wins. The pitch
    // row shows the new value on the next refresh.
    for (int n = 0; n < Ui::FormMainParams::PITCH_BUTTONS; ++n)
        if (ui.btnp[n]->isChecked())
            musicPitch = static_cast<quint8>(n);
    pitchPending.record(musicPitch);
}

void FormMainParams::on_comboBox_optimize_currentIndexChanged(int index)
{
    if (!userEdit(ui.comboBox_optimize))
        return;
    optimize = static_cast<quint8>(index);
    optimizePending.record(optimize);
}

// --- Display-only slots --------------------------------------------------------------

void FormMainParams::showThreshold(int code)
{
    ui.Compwidget->thresholdDb = CompThreshold::toDb(CH_MUSIC_L, code);
    ui.Compwidget->update();
    setValueIfChanged(ui.spinbox_comp_threshold, double(CompThreshold::toDb(CH_MUSIC_L, code)));
}

void FormMainParams::on_slider_comp_threshold1_valueChanged(int value)
{
    if (!userEdit(ui.slider_comp_threshold1))
        return;
    compThreshold = static_cast<quint8>(value);
    showThreshold(compThreshold);
}

void FormMainParams::on_spinbox_comp_threshold_valueChanged(double value)
{
    if (!userEdit(ui.spinbox_comp_threshold))
        return;
    compThreshold = static_cast<quint8>(CompThreshold::fromDb(CH_MUSIC_L, value));
    setValueIfChanged(ui.slider_comp_threshold1, int(compThreshold));
    showThreshold(compThreshold);
}

void FormMainParams::on_slider_comp_ratio1_valueChanged(int value)
{
    if (userEdit(ui.slider_comp_ratio1)) {
        compRatio = static_cast<quint8>(value);
        ui.Compwidget->ratioIndex = compRatio;
        ui.Compwidget->update();
    }
    setIndexIfChanged(ui.spinbox_comp_ratio1, compRatio);
}

void FormMainParams::on_spinbox_comp_ratio1_currentIndexChanged(int index)
{
    if (!userEdit(ui.spinbox_comp_ratio1))
        return;
    compRatio = static_cast<quint8>(index);
    setValueIfChanged(ui.slider_comp_ratio1, index);
    ui.Compwidget->ratioIndex = compRatio;
    ui.Compwidget->update();
}

void FormMainParams::onCompressorSwitchClicked()
{
    compOn = ui.radio_comp_off->isChecked() ? 0 : 1;
}

void FormMainParams::on_comboBox_balance_currentIndexChanged(int index)
{
    if (!userEdit(ui.comboBox_balance))
        return;
    balance = static_cast<quint8>(index);
    setValueIfChanged(ui.sldr_balancd, index);
}

void FormMainParams::on_sldr_balancd_valueChanged(int value)
{
    if (!userEdit(ui.sldr_balancd))
        return;
    balance = static_cast<quint8>(value);
    setIndexIfChanged(ui.comboBox_balance, value);
}

void FormMainParams::on_combobox_enhance_currentIndexChanged(int index)
{
    if (!userEdit(ui.combobox_enhance))
        return;
    enhance = static_cast<quint8>(index);
}

// --- Tick ----------------------------------------------------------------------------

void FormMainParams::onTimeOut()
{
    sendPendingParams();
}

bool FormMainParams::stepNoiseGate()
{
    return stepSendSide(device(), PAIR, noiseGatePending, noiseGateL, noiseGateR, IN_PARAM_NOISE_GATE);
}

bool FormMainParams::stepVolume()
{
    return stepPairVolume(device(), PAIR, volumePending, MUSIC_PARAM_VOLUME);
}

void FormMainParams::sendPendingParams()
{
    IDEVICE* dev = device();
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
    IDEVICE* dev = device();
    if (!dev)
        return;
    selectedChannel = dev->getSelectedChannel();
    const QScopedValueRollback<int> showing(m_showing, m_showing + 1);
    switch (cmd) {
    case REFRESH_DEVICE_INFO:
        applyCovers({{THR_musicvol, LOCK_MUSIC_VOLUME},
                     {THR_param, LOCK_MUSIC_PARAMS},
                     {THR_pitch, LOCK_MUSIC_PITCH}},
                    dev->getDeviceInfo());
        break;
    case NOTIFY_CHANNEL_CHANGED:
        sendOtherSideEdits(selectedChannel);
        if (PAIR.isSide(selectedChannel)) {
            musicChannelVolume = shownVolume(dev, volumePending, selectedChannel);
            showVolume(ui.vol_mus_Slider, ui.volmusSpinBox, musicChannelVolume);
            setTextIfChanged(ui.label_4, selectedChannel == CH_MUSIC_L ? QStringLiteral("音乐左音量")
                                                                       : QStringLiteral("音乐右音量"));
            setIndexIfChanged(ui.combobox_noisegate, PAIR.valueOf(noiseGateL, noiseGateR, selectedChannel));
        }
        refreshControls();
        break;
    case NOTIFY_PROGRAM_LOADED: {
        const ProgramImage img = g_currentProgram;
        if (selectedChannel == CH_MUSIC_L)
            musicChannelVolume = img[IMG_VOLUME_L];
        else if (selectedChannel == CH_MUSIC_R)
            musicChannelVolume = img[IMG_VOLUME_R];
        noiseGateL = img[IMG_GATE_L];
        noiseGateR = img[IMG_GATE_R];
        musicPitch = img[IMG_PITCH];
        dev->setChannelVolume(CH_MUSIC_L, img[IMG_VOLUME_L]);
        dev->setChannelVolume(CH_MUSIC_R, img[IMG_VOLUME_R]);
        volumePending.clear(); // the loaded program replaces a volume edit not yet sent
        refreshControls();
        break;
    }
    default:
        break;
    }
}

void FormMainParams::refreshControls()
{
    const QScopedValueRollback<int> showing(m_showing, m_showing + 1);
    if (IDEVICE* dev = device())
        selectedChannel = dev->getSelectedChannel();
    if (PAIR.isSide(selectedChannel)) {
        showVolume(ui.vol_mus_Slider, ui.volmusSpinBox, musicChannelVolume);
        const quint8 gate = PAIR.valueOf(noiseGateL, noiseGateR, selectedChannel);
        setIndexIfChanged(ui.combobox_noisegate, gate);
        setValueIfChanged(ui.noise_mus_Slider, int(gate));
    }
    if (musicPitch < Ui::FormMainParams::PITCH_BUTTONS)
        setCheckedIfChanged(ui.btnp[musicPitch], true);
    setIndexIfChanged(ui.combobox_noisegate_2, musicPitch);
    setValueIfChanged(ui.vol_mus_Slider_2, int(musicPitch));
}

void FormMainParams::applyTexts()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const quint8 language = dev->getLanguage();
    if (language == languageCache)
        return;
    languageCache = language;
    const bool zh = language != 0;
    auto text = [zh](const Texts& t) { return QString::fromUtf8(zh ? t.zh : t.en); };

    ui.combobox_noisegate->setItemText(0, text({"关", "Off"}));
    const QString attack = text({"上冲时间", "Attack time"});
    ui.label_cat->setText(attack);
    ui.label_lat->setText(attack);
    ui.label_cra->setText(text({"比例", "Ratio"}));
    const QString threshold = text({"阀值", "Threshold"});
    ui.label_cth->setText(threshold);
    ui.label_ltr->setText(threshold);
    ui.label_delay->setText(text({"延时", "Delay"}));
    ui.label_lho->setText(text({"保持时间", "Hold time"}));
    ui.label_lowcut->setText(text({"低切", "Lowcut"}));
    const QString release = text({"释放时间", "Release time"});
    ui.label_lre->setText(release);
    ui.label_cre->setText(release);
    const Texts mix[3] = {{"混响音量", "Reverb Vol"}, {"回声音量", "Echo Vol"}, {"直达声音量", "Direct Vol"}};
    for (int i = 0; i < 3; ++i) {
        ui.label_m_g[i]->setText(text(mix[i]));
        ui.btn_mute[i]->setText(text({"静音", "Mute"}));
        ui.label_m_p[i]->setTitle(text({"相位", "Phase"}));
    }
    ui.label_noisegate->setText(text({"噪声门", "Noisegate"}));
    ui.label_phasel->setText(text({"音乐左相位", "Music Left Phase"}));
    ui.label_phaser->setText(text({"音乐右相位", "Music Right phase"}));
    ui.tabWidget_2->setTabText(0, text({"压缩", "Limit"}));
    ui.tabWidget_2->setTabText(1, text({"输入", "Input"}));
    const QString off = text({"关", "OFF"});
    ui.radio_comp_off->setText(off);
    ui.radio_limit_off->setText(off);
    const QString on = text({"开", "ON"});
    ui.radio_comp_on->setText(on);
    ui.radio_limit_on->setText(on);
    ui.label_tit->setText(QStringLiteral("音乐"));
}

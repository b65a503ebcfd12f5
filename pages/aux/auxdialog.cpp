#include "aux/auxdialog.h"

#include "channelgroups.h"
#include "channels.h"
#include "commands.h"
#include "compressor.h"
#include "conversions.h"
#include "deviceinfo.h"
#include "paramindexes.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/parambinding.h"
#include "shared/widgetsync.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QtGlobal>

#include <algorithm>

namespace
{

constexpr int ECHO_MODE_DUAL = 2;

// How the send pass writes a parameter.
enum class Send {
    Effect,
    EffectWord,
    FilterFreq,
    FilterSlope,
    AuxOption,
    Attack,
    Release,
    Threshold,
    Ratio,
    Switch,
    EchoType,
    ReverbType
};
// When an edited twin shows the stored value again.
enum class Reshow { Never, Always, WhenUnlinked };
// Which model setter a compressor edit calls.
enum class ModelStore { None, Threshold, Ratio, Knee };

// A control of a parameter; a bottom-row control lies below the visible area: not loaded,
// edited on its own.
using Ctl = BoundControl;

struct Param {
    int code;  // effect index, option index or device channel
    int image; // first byte in g_currentProgram, -1 none
    int width; // 1 or 2 (little-endian)
    const Conversion* conv;
    Send send;
    bool handlerImage; // the edit writes the image; otherwise the send pass does
    int init;          // before the first load
    int pair = -1;     // LinkGroup of a compressor channel, -1 none
    int partner = -1;  // the partner channel's parameter of the same kind
    Reshow reshow = Reshow::Never;
    ModelStore model = ModelStore::None;
    std::vector<Ctl> ctls{};
};

// Echo tap controls: slider, value box (null on phase rows) or phase combo, per k.
struct TapNames {
    const char* control;
    const char* box;
};
const TapNames TAPS[2][13] = {
    {{"echo1_to_ML_vol", "spinBoxecho1_to_ML_vol"},
     {"echo1_to_MR_vol", "spinBox_echo1_to_MR_vol"},
     {"echo1_to_REV_vol", "spinBox_echo1_to_REV_vol"},
     {"comecho1_to_ML_phase", nullptr},
     {"comecho1_to_MR_phase", nullptr},
     {"comecho1_to_REV_phase", nullptr},
     {"echo1_subtap1_delay_percent", "spinBox_echo1_subtap1_delay"},
     {"echo1_subtap1_to_ML_vol", "spinBox_echo1_subtap1_to_ML"},
     {"echo1_subtap1_to_MR_vol", "spinBox_echo1_subtap1_to_MR"},
     {"echo1_subtap1_to_REV_vol", "spinBox_echo1_subtap1_to_MR_2"},
     {"comecho1_subtap1_to_ML_phase", nullptr},
     {"comecho1_subtap1_to_MR_phase", nullptr},
     {"comecho1_subtap1_to_REV_phase", nullptr}},
    {{"echo2_to_ML_vol", "spinBox_echo2_to_ML_vol"},
     {"echo2_to_MR_vol", "spinBox_echo2_to_MR_vol"},
     {"echo2_to_REV_vol", "spinBox_echo2_to_REV_vol"},
     {"comecho2_to_ML_phase", nullptr},
     {"comecho2_to_MR_phase", nullptr},
     {"comecho2_to_REV_phase", nullptr},
     {"echo2_subtap1_delay_percent", "spinBox_echo2_subtap1_delay"},
     {"echo2_subtap1_to_ML_vol", "spinBox_echo2_subtap1_to_ML"},
     {"echo2_subtap1_to_MR_vol", "spinBox_echo2_subtap1_to_MR"},
     {"echo2_subtap1_to_REV_vol", "spinBox_echo2_subtap1_to_REV"},
     {"comecho2_subtap1_to_ML_phase", nullptr},
     {"comecho2_subtap1_to_MR_phase", nullptr},
     {"comecho2_subtap1_to_REV_phase", nullptr}},
};
constexpr int TAP_IMAGE[2] = {ProgramImage::echo1Taps, ProgramImage::echo2Taps};
constexpr int TAP_INDEX[2] = {EFFECT_PARAM_ECHO1_TAPS, EFFECT_PARAM_ECHO2_TAPS};
// The order in which the send pass visits the taps of one echo.
constexpr int TAP_SEND_ORDER[13] = {0, 3, 1, 4, 2, 5, 6, 7, 10, 8, 11, 9, 12};

// Compressor controls of entry k of the program's compressor table.
struct CompControls {
    const char* attackSlider;
    const char* attackBox;
    const char* releaseSlider;
    const char* releaseBox;
    const char* thresholdSlider;
    const char* thresholdBox;
    const char* ratioSlider;
    const char* ratioCombo;
    const char* switchCombo;
};
const CompControls COMPS[10] = {
    {"micSlider_12", "spinBoxmic1", "micSlider_14", "spinBox_mic3", "comp1_Slider_7", "compSpinBox_10",
     "comp1_Slider_17", "comp_comboBox", "AMIC_switch"},
    {"micSlider_13", "spinBox_mic2", "micSlider_15", "spinBox_mic4", "comp1_Slider_9", "compSpinBox_8",
     "comp1_Slider_18", "comp_comboBox_2", "BMIC_switch"},
    {"musSlider_14", "spinBox_mus5", "musSlider_16", "spinBox_mus7", "comp1_Slider_11", "compSpinBox_12",
     "comp1_Slider_19", "comp_comboBox_3", "Lmus_switch"},
    {"musSlider_15", "spinBox_mus6", "musSlider_17", "spinBox_mus8", "comp1_Slider_12", "compSpinBox_11",
     "comp1_Slider_20", "comp_comboBox_4", "Rmus_switch"},
    {"mainSlider_16", "spinBox_main16", "mainSlider_19", "spinBox_main14", "comp1_Slider_13",
     "compSpinBox_14", "comp1_Slider_21", "comp_comboBox_5", "Lmain_switch"},
    {"mainSlider_17", "spinBox_main15", "mainSlider_18", "spinBox_main13", "comp1_Slider_14",
     "compSpinBox_13", "comp1_Slider_22", "comp_comboBox_6", "Rmain_switch"},
    {"subSlider_21", "spinBox_sub9", "subSlider_22", "spinBox_sub10", "comp1_Slider_26", "compSpinBox_25",
     "comp1_Slider_28", "comp_comboBox_17", "sub_switch"},
    {"centSlider_20", "spinBox_cent11", "centSlider_21", "spinBox_cent12", "comp1_Slider_25",
     "compSpinBox_26", "comp1_Slider_27", "comp_comboBox_16", "cent_switch"},
    {"surrSlider_18", "spinBox_surr20", "surrSlider_20", "spinBox_surr18", "comp1_Slider_15",
     "compSpinBox_16", "comp1_Slider_23", "comp_comboBox_7", "Lsurr_switch"},
    {"surrSlider_19", "spinBox_surr19", "surrSlider_21", "spinBox_surr17", "comp1_Slider_16",
     "compSpinBox_15", "comp1_Slider_24", "comp_comboBox_15", "Rsurr_switch"},
};
enum CompKind {
    COMP_SWITCH = COMP_ENTRY_KNEE,
    COMP_THRESHOLD = COMP_ENTRY_THRESHOLD,
    COMP_RATIO = COMP_ENTRY_RATIO,
    COMP_ATTACK = COMP_ENTRY_ATTACK,
    COMP_RELEASE = COMP_ENTRY_RELEASE
};
constexpr int COMP_KINDS[5] = {COMP_SWITCH, COMP_THRESHOLD, COMP_RATIO, COMP_ATTACK, COMP_RELEASE};
// Send orders of the compressor entries (by entry k): channels 0, 1, 2, 3, 7, 8, 9, 10, 5, 4;
// the ratios end with 4, 5.
constexpr int COMP_SEND_ORDER[10] = {0, 1, 2, 3, 4, 5, 8, 9, 7, 6};
constexpr int COMP_RATIO_SEND_ORDER[10] = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};

// The auxiliary state's table and the send order, built once.
struct Table {
    std::vector<Param> params;
    int effect[80];  // parameter of an effect index (a filter's frequency; its slope follows)
    int comp[6][10]; // parameter of a compressor entry byte kind and entry
    int tap[2][13];
    int gate = -1;
    std::vector<int> sendOrder;
};

int add(Table& t, Param p)
{
    t.params.push_back(std::move(p));
    return int(t.params.size()) - 1;
}

void addEffect(Table& t, int index, int image, const Conversion& conv, bool handlerImage, int init,
               std::vector<Ctl> ctls, Reshow reshow = Reshow::Never, Send send = Send::Effect, int width = 1)
{
    Param p{index, image, width, &conv, send, handlerImage, init};
    p.reshow = reshow;
    p.ctls = std::move(ctls);
    t.effect[index] = add(t, std::move(p));
}

void addFilter(Table& t, int index, int image, int initFreq, const char* slider, const char* box,
               const char* slope)
{
    addEffect(t, index, image, conv::same, false, initFreq, {{slider, Role::Slider}, {box, Role::Twin}},
              Reshow::Never, Send::FilterFreq, 2);
    add(t, Param{index,
                 image + 2,
                 1,
                 &conv::same,
                 Send::FilterSlope,
                 false,
                 0,
                 -1,
                 -1,
                 Reshow::Never,
                 ModelStore::None,
                 {{slope, Role::Combo}}});
}

Table buildTable()
{
    Table t;
    std::fill(std::begin(t.effect), std::end(t.effect), -1);
    const bool H = true, T = false; // the edit writes the image / the send pass does
    addEffect(t, EFFECT_PARAM_ECHO_VOLUME, ProgramImage::echoVolume, conv::gainHalfDb, H, 41,
              {{"sldr1_echo_vol", Role::Slider}, {"spinBox_echo_vol", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO_PHASE, ProgramImage::echoPhase, conv::same, H, 0,
              {{"btn_echo_phase_0", Role::Phase0}, {"btn_echo_phase_180", Role::Phase180}});
    addEffect(t, EFFECT_PARAM_ECHO_DELAY, ProgramImage::echoDelay, conv::echoDelayMs, H, 20,
              {{"sld1_echo_delay", Role::Slider}, {"spinBox_echo_delay", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO_DEPTH, ProgramImage::echoDepth, conv::same, H, 60,
              {{"sldr1_echo_depth", Role::Slider}, {"spinBox_echo_depth", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO_THICKNESS_ON, ProgramImage::echoThickness, conv::same, H, 0,
              {{"comboBox_echo_to_rev", Role::Combo}});
    addEffect(t, EFFECT_PARAM_ECHO_TYPE, ProgramImage::echoMode, conv::same, H, 0,
              {{"comboBox_echo_type", Role::Combo}}, Reshow::Never, Send::EchoType);
    addEffect(t, EFFECT_PARAM_ECHO2_DELAY, ProgramImage::echo2Delay, conv::echoDelayMs, H, 20,
              {{"sld1_echo_delay_2", Role::Slider}, {"spinBox_echo_delay_2", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO2_DEPTH, ProgramImage::echo2Depth, conv::same, H, 60,
              {{"sldr1_echo_depth_2", Role::Slider}, {"spinBox_echo_depth_2", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO1_HIGH_EXCITE, ProgramImage::echo1HighExcite, conv::same, T, 5,
              {{"horizontalSlider_10", Role::Slider},
               {"spinBox_Slider_10", Role::Twin},
               {"horizontalSlider_3", Role::Slider, true},
               {"text_label3", Role::Label, true}});
    addEffect(t, EFFECT_PARAM_ECHO2_HIGH_EXCITE, ProgramImage::echo2HighExcite, conv::same, T, 5,
              {{"horizontalSlider_5", Role::Slider}, {"spinBox_Slider_5", Role::Twin}});
    addEffect(t, EFFECT_PARAM_ECHO1_LOW_EXCITE, ProgramImage::echo1LowExcite, conv::same, T, 5,
              {{"horizontalSlider_9", Role::Slider},
               {"spinBox_horizontal", Role::Twin},
               {"horizontalSlider", Role::Slider, true},
               {"text_label1", Role::Label, true}});
    addEffect(t, EFFECT_PARAM_ECHO2_LOW_EXCITE, ProgramImage::echo2LowExcite, conv::same, T, 5,
              {{"horizontalSlider_4", Role::Slider},
               {"spinBox_Slider_4", Role::Twin},
               {"horizontalSlider_2", Role::Slider, true},
               {"text_label2", Role::Label, true}});
    addFilter(t, EFFECT_PARAM_ECHO_LOW_CUT, ProgramImage::echoLowCut, 35, "echo_LPFSlider_12",
              "echo_LPFspinBox", "comboBox_echo_LPS");
    addFilter(t, EFFECT_PARAM_ECHO_HIGH_CUT, ProgramImage::echoHighCut, 367, "echo_HPFSlider_13",
              "echo_HPFspinBox_2", "echo_HPScomboBox_2");
    addEffect(t, EFFECT_PARAM_ECHO_PREDELAY, ProgramImage::echoPredelay, conv::same, H, 0,
              {{"sldr1_echo_predelay", Role::Slider}, {"spinBox_echo_predelay", Role::Twin}}, Reshow::Always);
    addEffect(t, EFFECT_PARAM_ECHO2_PREDELAY, ProgramImage::echo2Predelay, conv::same, H, 0,
              {{"sldr1_echo2_predelay", Role::Slider}, {"spinBox_echo2_predelay", Role::Twin}},
              Reshow::Always);
    for (int echo = 0; echo < 2; ++echo)
        for (int k = 0; k < 13; ++k) {
            const TapNames& n = TAPS[echo][k];
            std::vector<Ctl> ctls;
            if (n.box)
                ctls = {{n.control, Role::Slider}, {n.box, Role::Twin}};
            else
                ctls = {{n.control, Role::Combo}};
            addEffect(t, TAP_INDEX[echo] + k, TAP_IMAGE[echo] + k, conv::same, T, 0, std::move(ctls));
            t.tap[echo][k] = t.effect[TAP_INDEX[echo] + k];
        }
    addEffect(t, EFFECT_PARAM_REVERB_VOLUME, ProgramImage::reverbVolume, conv::gainHalfDb, H, 41,
              {{"sldr1_rev_vol", Role::Slider}, {"spinBox_rev_vol", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_PHASE, ProgramImage::reverbPhase, conv::same, H, 0,
              {{"btn_rev_phase_0", Role::Phase0}, {"btn_rev_phase_180", Role::Phase180}});
    addEffect(t, EFFECT_PARAM_REVERB_PREDELAY, ProgramImage::reverbPredelay, conv::reverbPredelayMs, H, 0,
              {{"sldr1_rev_predelay", Role::Slider}, {"spinBox_rev_predelay", Role::Twin}}, Reshow::Always);
    addEffect(t, EFFECT_PARAM_REVERB_TIME, ProgramImage::reverbTime, conv::reverbTimeSec, H, 37,
              {{"sldr1_rev_delay", Role::Slider}, {"SpinBox_rev_delay", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_TYPE, ProgramImage::reverbType, conv::same, H, 0,
              {{"comboBox_rev_type", Role::Combo}}, Reshow::Never, Send::ReverbType);
    addFilter(t, EFFECT_PARAM_REVERB_LOW_CUT, ProgramImage::reverbLowCut, 35, "rev_LPFSlider_14",
              "rev_LPFspinBox_3", "rev_LPScomboBox_3");
    addFilter(t, EFFECT_PARAM_REVERB_HIGH_CUT, ProgramImage::reverbHighCut, 367, "rev_HPFSlider_15",
              "rev_HPFspinBox_4", "rev_HPScomboBox_4");
    addEffect(t, EFFECT_PARAM_REVERB_HIGH_EXCITE, ProgramImage::reverbHighExcite, conv::same, T, 64,
              {{"horizontalSlider_6", Role::Slider}, {"SpinBox_filter", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_TONE_GAIN, ProgramImage::reverbToneGain, conv::toneGain, T, 64,
              {{"horizontalSlider_7", Role::Slider}, {"SpinBox_tone", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_THRESHOLD, ProgramImage::reverbThreshold, conv::same, T, 64,
              {{"horizontalSlider_11", Role::Slider}, {"label_12", Role::Label}});
    addEffect(t, EFFECT_PARAM_REVERB_PRE_LOW_PASS, ProgramImage::reverbPreLowPass, conv::preLowPass, T, 0,
              {{"rev_pre_low_pass_filter", Role::Slider}, {"low_pass_filter_SpinBox", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_TONE_FREQ, ProgramImage::reverbToneFreq, conv::same, T, 0,
              {{"rev_tone_freq", Role::Slider}, {"SpinBox_rev_tone_freq", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_DIFFUSION, ProgramImage::reverbDiffusion, conv::same, T, 0,
              {{"rev_Diffusion", Role::Slider}, {"SpinBox_rev_Diffusion", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_SIZE, ProgramImage::reverbSize, conv::same, T, 0,
              {{"comrev_size", Role::Combo}});
    addEffect(t, EFFECT_PARAM_REVERB_PRE_HIGH_PASS, ProgramImage::reverbPreHighPass, conv::preHighPass, T, 0,
              {{"rev_prehp_freq", Role::Slider}, {"SpinBox_rev_prehp_freq", Role::Twin}});
    addEffect(t, EFFECT_PARAM_REVERB_REFLECTION, ProgramImage::reverbReflection, conv::same, T, 0,
              {{"reflection_balance", Role::Slider}, {"text_reflection_balance", Role::Twin}}, Reshow::Never,
              Send::EffectWord, 2);
    t.gate = add(t, Param{AUX_OPTION_REVERB_GATE,
                          -1,
                          1,
                          &conv::same,
                          Send::AuxOption,
                          false,
                          0,
                          -1,
                          -1,
                          Reshow::Never,
                          ModelStore::None,
                          {{"horizontalSlider_8", Role::Slider, true}, {"text_label8", Role::Label, true}}});

    for (int k = 0; k < 10; ++k) {
        const CompControls& c = COMPS[k];
        const int channel = COMP_ENTRY_CHANNEL[k];
        const int pair = linkGroupOf(channel);
        const int entry = compressorEntryByte(k, 0);
        const bool mic = k < 2;
        t.comp[COMP_SWITCH][k] = add(t, Param{channel,
                                              entry + COMP_SWITCH,
                                              1,
                                              &conv::same,
                                              Send::Switch,
                                              true,
                                              0,
                                              pair,
                                              -1,
                                              Reshow::Never,
                                              ModelStore::Knee,
                                              {{c.switchCombo, Role::Combo}}});
        t.comp[COMP_THRESHOLD][k] =
            add(t, Param{channel,
                         entry + COMP_THRESHOLD,
                         1,
                         mic ? &conv::thresholdMic : &conv::thresholdOther,
                         Send::Threshold,
                         true,
                         0,
                         pair,
                         -1,
                         k < 4 ? Reshow::WhenUnlinked : Reshow::Never,
                         ModelStore::Threshold,
                         {{c.thresholdSlider, Role::Slider}, {c.thresholdBox, Role::Twin}}});
        t.comp[COMP_RATIO][k] = add(t, Param{channel,
                                             entry + COMP_RATIO,
                                             1,
                                             &conv::same,
                                             Send::Ratio,
                                             true,
                                             0,
                                             pair,
                                             -1,
                                             Reshow::Never,
                                             ModelStore::Ratio,
                                             {{c.ratioSlider, Role::Slider}, {c.ratioCombo, Role::Combo}}});
        t.comp[COMP_ATTACK][k] = add(t, Param{channel,
                                              entry + COMP_ATTACK,
                                              2,
                                              &conv::same,
                                              Send::Attack,
                                              false,
                                              0,
                                              pair,
                                              -1,
                                              Reshow::Never,
                                              ModelStore::None,
                                              {{c.attackSlider, Role::Slider}, {c.attackBox, Role::Twin}}});
        t.comp[COMP_RELEASE][k] =
            add(t, Param{channel,
                         entry + COMP_RELEASE,
                         2,
                         &conv::same,
                         Send::Release,
                         false,
                         0,
                         pair,
                         -1,
                         Reshow::Never,
                         ModelStore::None,
                         {{c.releaseSlider, Role::Slider}, {c.releaseBox, Role::Twin}}});
    }
    for (int k = 0; k < 10; ++k)
        if (isPairChannel(COMP_ENTRY_CHANNEL[k]))
            for (int kind : COMP_KINDS)
                t.params[size_t(t.comp[kind][k])].partner = t.comp[kind][k ^ 1];

    // The send pass.
    auto& o = t.sendOrder;
    for (int index :
         {EFFECT_PARAM_ECHO1_LOW_EXCITE, EFFECT_PARAM_ECHO2_LOW_EXCITE, EFFECT_PARAM_ECHO2_HIGH_EXCITE,
          EFFECT_PARAM_ECHO1_HIGH_EXCITE, EFFECT_PARAM_REVERB_HIGH_EXCITE, EFFECT_PARAM_REVERB_TONE_GAIN,
          EFFECT_PARAM_REVERB_THRESHOLD})
        o.push_back(t.effect[index]);
    o.push_back(t.gate);
    for (int k : COMP_SEND_ORDER)
        o.push_back(t.comp[COMP_ATTACK][k]);
    for (int k : COMP_SEND_ORDER)
        o.push_back(t.comp[COMP_RELEASE][k]);
    for (int index : {EFFECT_PARAM_ECHO_LOW_CUT, EFFECT_PARAM_ECHO_HIGH_CUT, EFFECT_PARAM_REVERB_LOW_CUT,
                      EFFECT_PARAM_REVERB_HIGH_CUT}) {
        o.push_back(t.effect[index]);
        o.push_back(t.effect[index] + 1);
    }
    for (int echo = 0; echo < 2; ++echo)
        for (int k : TAP_SEND_ORDER)
            o.push_back(t.tap[echo][k]);
    for (int index :
         {EFFECT_PARAM_REVERB_PRE_LOW_PASS, EFFECT_PARAM_REVERB_TONE_FREQ, EFFECT_PARAM_REVERB_DIFFUSION,
          EFFECT_PARAM_REVERB_SIZE, EFFECT_PARAM_REVERB_PRE_HIGH_PASS, EFFECT_PARAM_REVERB_REFLECTION})
        o.push_back(t.effect[index]);
    for (int k : COMP_SEND_ORDER)
        o.push_back(t.comp[COMP_THRESHOLD][k]);
    // The microphone ratios go first: without them a microphone ratio edit never reached
    // the device.
    for (int k : COMP_RATIO_SEND_ORDER)
        o.push_back(t.comp[COMP_RATIO][k]);
    for (int k : COMP_SEND_ORDER)
        o.push_back(t.comp[COMP_SWITCH][k]);
    for (int index : {EFFECT_PARAM_ECHO_VOLUME, int(EFFECT_PARAM_ECHO_TYPE), EFFECT_PARAM_ECHO_PHASE,
                      EFFECT_PARAM_ECHO_THICKNESS_ON, EFFECT_PARAM_ECHO_DELAY, EFFECT_PARAM_ECHO_DEPTH,
                      EFFECT_PARAM_ECHO_PREDELAY, EFFECT_PARAM_ECHO2_DEPTH, EFFECT_PARAM_ECHO2_DELAY,
                      EFFECT_PARAM_ECHO2_PREDELAY, EFFECT_PARAM_REVERB_VOLUME, int(EFFECT_PARAM_REVERB_TYPE),
                      EFFECT_PARAM_REVERB_PHASE, EFFECT_PARAM_REVERB_PREDELAY, EFFECT_PARAM_REVERB_TIME})
        o.push_back(t.effect[index]);
    return t;
}

const Table& table()
{
    static const Table t = buildTable();
    return t;
}

const Param& param(int id)
{
    return table().params[size_t(id)];
}

bool pairLinked(int pair)
{
    return pair >= 0 && g_currentProgram[size_t(linkByteIndex(LinkGroup(pair)))] != 0;
}

int readImage(const Param& p)
{
    if (p.image < 0)
        return p.init;
    return p.width == 2 ? g_currentProgram.u16(size_t(p.image)) : g_currentProgram[size_t(p.image)];
}

void storeImage(const Param& p, int value)
{
    if (p.image < 0)
        return;
    if (p.width == 2)
        g_currentProgram.setU16(size_t(p.image), unsigned(value));
    else
        g_currentProgram.set(size_t(p.image), value);
}

// The ten sliders whose actions give them the focus first, so that the value change
// that follows passes the edit guard.
const char* const FOCUS_ON_ACTION[10] = {
    "horizontalSlider",   "horizontalSlider_2",  "horizontalSlider_3", "horizontalSlider_4",
    "horizontalSlider_5", "horizontalSlider_6",  "horizontalSlider_7", "horizontalSlider_8",
    "horizontalSlider_9", "horizontalSlider_10",
};

// The second echo's widgets, shown only in the dual echo mode.
const char* const SECOND_ECHO[11] = {
    "label_112",
    "label_111",
    "sld1_echo_delay_2",
    "sldr1_echo_depth_2",
    "spinBox_echo_delay_2",
    "spinBox_echo_depth_2",
    "label_114",
    "sldr1_echo2_predelay",
    "spinBox_echo2_predelay",
    "groupBox_4",
    "groupBox_12",
};

} // namespace

AuxDialog::AuxDialog(QWidget* parent)
    : CDeviceDialog(parent), ui(std::make_unique<AuxDialogForm>(this)),
      linkSender(this, LinkFlowRules::auxDialog(), [this] { loadFromProgram(); })
{
    ui->setupUi(this);
    // The compressors' ratio and switch lists are the device's own, kept once.
    for (const CompControls& c : COMPS) {
        for (const auto& [name, items] :
             {std::pair{c.ratioCombo, &compRatioItems()}, std::pair{c.switchCombo, &compKneeItems()}}) {
            auto* combo = findChild<QComboBox*>(QString::fromLatin1(name));
            if (!combo)
                continue;
            const QSignalBlocker quiet(combo);
            combo->addItems(*items);
        }
    }
    const Table& t = table();
    state.resize(t.params.size());
    for (size_t i = 0; i < t.params.size(); ++i) {
        state[i].value = t.params[i].init;
        binding.add(this, "AuxDialog", *t.params[i].conv, t.params[i].ctls);
    }
    tickCounter.set(0);
    connectControls();

    ui->pushButton->hide();
    for (QWidget* cover : {ui->HTR_mic_2, ui->HTR_mus, ui->HTR_main, ui->HTR_surr, ui->HTR_sub, ui->HTR_cent,
                           ui->HTR_com_2, ui->HTR_com})
        cover->hide();
    for (const char* name : {"label_76", "reflection_balance", "text_reflection_balance"})
        if (QWidget* w = ui->widget(QString::fromLatin1(name)))
            w->show();
    loadFromProgram();
}

AuxDialog::~AuxDialog() = default;

QWidget* AuxDialogForm::widget(const QString& name) const
{
    return root->findChild<QWidget*>(name);
}

QWidget* AuxDialog::control(int p, int c) const
{
    return binding.control(p, c);
}

const AuxPending* AuxDialog::stateOf(const QString& controlName) const
{
    const int p = binding.paramOf(controlName);
    return p < 0 ? nullptr : &state[size_t(p)];
}

void AuxDialog::connectControls()
{
    binding.connectEdits(this, [this](int p, int c, int code) { edit(p, c, code); });
    // A twin that shows the stored value again reports a typed value when editing ends, so
    // that the correction never lands in the middle of typing.
    const Table& t = table();
    for (size_t i = 0; i < t.params.size(); ++i) {
        if (t.params[i].reshow == Reshow::Never)
            continue;
        for (size_t j = 0; j < t.params[i].ctls.size(); ++j)
            if (t.params[i].ctls[j].role == Role::Twin)
                if (auto* a = qobject_cast<QAbstractSpinBox*>(control(int(i), int(j)))) {
                    a->setKeyboardTracking(false);
                    keepEditOnFocusOut(a);
                }
    }
    for (const char* name : FOCUS_ON_ACTION)
        if (auto* s = qobject_cast<QAbstractSlider*>(ui->widget(QString::fromLatin1(name))))
            connect(s, &QAbstractSlider::actionTriggered, s, [s](int) { s->setFocus(Qt::MouseFocusReason); });

    const std::pair<QCheckBox*, LinkGroup> boxes[4] = {{ui->checkBoxlinkmic, LINK_MIC},
                                                       {ui->checkBoxlinmus, LINK_MUSIC},
                                                       {ui->checkBoxlinkmain, LINK_MAIN},
                                                       {ui->checkBoxlinsur, LINK_SURROUND}};
    for (const auto& [box, group] : boxes) {
        const LinkGroup g = group;
        QCheckBox* b = box;
        connect(b, &QCheckBox::clicked, this, [this, b, g] { editLink(g, b->isChecked()); });
    }
}

void AuxDialog::showParam(int p, int except, bool bottomRow)
{
    binding.show(p, state[size_t(p)].value, except, bottomRow);
}

void AuxDialog::showLinks()
{
    const std::pair<QCheckBox*, LinkGroup> boxes[4] = {{ui->checkBoxlinkmic, LINK_MIC},
                                                       {ui->checkBoxlinmus, LINK_MUSIC},
                                                       {ui->checkBoxlinkmain, LINK_MAIN},
                                                       {ui->checkBoxlinsur, LINK_SURROUND}};
    for (const auto& [box, group] : boxes) {
        const int flag = linkSender.link(group).value;
        if (flag == 0 || flag == 1)
            setCheckedIfChanged(box, flag == 1);
    }
}

void AuxDialog::loadFromProgram()
{
    const Table& t = table();
    for (size_t i = 0; i < t.params.size(); ++i)
        if (t.params[i].image >= 0)
            state[i].value = readImage(t.params[i]);
    int& mode = state[size_t(t.effect[EFFECT_PARAM_ECHO_TYPE])].value;
    mode = std::min(mode, ECHO_MODE_DUAL);
    linkSender.takeProgramFlags();
    showLinks();
    for (size_t i = 0; i < t.params.size(); ++i)
        showParam(int(i));
}

void AuxDialog::edit(int p, int c, int code)
{
    QWidget* sender = control(p, c);
    const Param& prm = param(p);
    const Ctl& ctl = prm.ctls[size_t(c)];
    state[size_t(p)].value = code;

    const bool linked = pairLinked(prm.pair);
    if (linked && prm.partner >= 0) {
        state[size_t(prm.partner)].value = code;
        showParam(prm.partner);
    }
    if (prm.model != ModelStore::None) {
        if (IDEVICE* d = topDevice()) {
            auto store = [&](int ch) {
                if (prm.model == ModelStore::Threshold)
                    d->setCompThreshold(ch, code);
                else if (prm.model == ModelStore::Ratio)
                    d->setCompRatio(ch, code);
                else
                    d->setCompKnee(ch, code);
            };
            if (linked && prm.partner >= 0) {
                const int other = param(prm.partner).code;
                store(std::min(prm.code, other));
                store(std::max(prm.code, other));
            } else {
                store(prm.code);
            }
        }
    }
    if (prm.handlerImage) {
        storeImage(prm, code);
        if (linked && prm.partner >= 0)
            storeImage(param(prm.partner), code);
    }
    showParam(p, c, ctl.bottomRow);
    if (prm.conv->suffix && ctl.role == Role::Twin) // the edited box also takes its suffix
        static_cast<QDoubleSpinBox*>(sender)->setSuffix(prm.conv->suffix(code));
    if (prm.reshow == Reshow::Always || (prm.reshow == Reshow::WhenUnlinked && !linked)) {
        const QSignalBlocker quiet(sender);
        showParam(p, -1, ctl.bottomRow);
    }
    if (prm.send == Send::EchoType && code == ECHO_MODE_DUAL) {
        // The second echo starts near the first; the device's echo record follows.
        const Table& t = table();
        const int delay = state[size_t(t.effect[EFFECT_PARAM_ECHO_DELAY])].value;
        const int depth = state[size_t(t.effect[EFFECT_PARAM_ECHO_DEPTH])].value;
        state[size_t(t.effect[EFFECT_PARAM_ECHO2_DELAY])].value = delay < 3 ? 0 : delay - 3;
        state[size_t(t.effect[EFFECT_PARAM_ECHO2_DEPTH])].value = std::min(depth + 5, 100);
        showParam(t.effect[EFFECT_PARAM_ECHO2_DELAY]);
        showParam(t.effect[EFFECT_PARAM_ECHO2_DEPTH]);
    }
    state[size_t(p)].record(code);
}

void AuxDialog::editLink(LinkGroup group, bool checked)
{
    linkSender.record(group, checked);
    if (IDEVICE* d = topDevice())
        d->notify(NOTIFY_LINK_CHANGED, 0, 0);
}

void AuxDialog::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_EFFECT_RECORD: // its record's first byte tells which answer it was
        effectInfo = device->getEffectInfo();
        if (effectInfo[0] == EFFECT_PARAM_ECHO_TYPE)
            applyEchoRecord(effectInfo);
        else if (effectInfo[0] == EFFECT_PARAM_REVERB_TYPE)
            applyReverbRecord(effectInfo);
        break;
    case NOTIFY_LINK_CHANGED:
        linkSender.takeProgramFlags();
        showLinks();
        break;
    default:
        break;
    }
}

void AuxDialog::applyEchoRecord(const EffectInfo& info)
{
    const Table& t = table();
    std::vector<std::pair<int, int>> values = {
        {t.effect[EFFECT_PARAM_ECHO2_DELAY], info[1]},
        {t.effect[EFFECT_PARAM_ECHO2_DEPTH], info[2]},
        {t.effect[EFFECT_PARAM_ECHO_THICKNESS_ON], std::min<int>(info[3], 1)},
    };
    const int taps[4] = {0, 1, 2, 6};
    for (int echo = 0; echo < 2; ++echo) {
        int byte = 4 + echo * 7;
        for (int k : {taps[0], taps[1], taps[2]})
            values.push_back({t.tap[echo][k], info[size_t(byte++)]});
        for (int k = 6; k <= 9; ++k)
            values.push_back({t.tap[echo][k], info[size_t(byte++)]});
    }
    for (const auto& [p, v] : values) {
        state[size_t(p)].value = v;
        showParam(p);
    }
    for (int index :
         {EFFECT_PARAM_ECHO2_DELAY, EFFECT_PARAM_ECHO2_DEPTH, int(EFFECT_PARAM_ECHO_THICKNESS_ON)}) {
        const int p = t.effect[index];
        storeImage(param(p), state[size_t(p)].value);
    }
}

void AuxDialog::applyReverbRecord(const EffectInfo& info)
{
    const Table& t = table();
    const int order[9] = {
        EFFECT_PARAM_REVERB_PREDELAY,     EFFECT_PARAM_REVERB_TIME,      EFFECT_PARAM_REVERB_PRE_HIGH_PASS,
        EFFECT_PARAM_REVERB_TONE_GAIN,    EFFECT_PARAM_REVERB_TONE_FREQ, EFFECT_PARAM_REVERB_HIGH_EXCITE,
        EFFECT_PARAM_REVERB_PRE_LOW_PASS, EFFECT_PARAM_REVERB_DIFFUSION, EFFECT_PARAM_REVERB_SIZE};
    for (int i = 0; i < 9; ++i) {
        const int p = t.effect[order[i]];
        state[size_t(p)].value = info[size_t(i + 1)];
        showParam(p);
    }
    for (int index : {EFFECT_PARAM_REVERB_PREDELAY, EFFECT_PARAM_REVERB_TIME}) {
        const int p = t.effect[index];
        storeImage(param(p), state[size_t(p)].value);
    }
}

void AuxDialog::onTimeOut()
{
    sendPendingParams();
}

void AuxDialog::applyCoversAndCaptions()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    applyCovers({{ui->HTR_mic_2, LOCK_MIC_PARAMS},
                 {ui->HTR_mus, LOCK_MUSIC_PARAMS},
                 {ui->HTR_main, LOCK_MAIN_PARAMS},
                 {ui->HTR_surr, LOCK_SURROUND_PARAMS},
                 {ui->HTR_sub, LOCK_SUB_PARAMS},
                 {ui->HTR_cent, LOCK_CENTER_PARAMS},
                 {ui->HTR_com_2, LOCK_EFFECT_PARAMS},
                 {ui->HTR_com, LOCK_EFFECT_PARAMS}},
                device->getDeviceInfo());

    const bool dual = ui->comboBox_echo_type->currentIndex() == ECHO_MODE_DUAL;
    const bool chinese = device->getLanguage() != 0;
    auto caption = [this](const char* name, const QString& text) {
        if (auto* l = qobject_cast<QLabel*>(ui->widget(QString::fromLatin1(name))))
            setTextIfChanged(l, text);
    };
    const QString delay = chinese ? QStringLiteral("延时") : QString();
    const QString depth = chinese ? QStringLiteral("深度") : QString();
    if (dual) {
        caption("label_79", chinese ? delay : tr("ECHO1 Delay"));
        caption("label_80", chinese ? depth : tr("ECHO1 Depth"));
        caption("label_112", chinese ? delay : tr("ECHO2 Delay"));
        caption("label_111", chinese ? depth : tr("ECHO2 Depth"));
    } else {
        caption("label_79", chinese ? delay : tr("ECHO Delay"));
        caption("label_80", chinese ? depth : tr("ECHO Depth"));
    }
    for (const char* name : SECOND_ECHO)
        if (QWidget* w = ui->widget(QString::fromLatin1(name)))
            setVisibleIfChanged(w, dual);
}

void AuxDialog::sendPendingParams()
{
    applyCoversAndCaptions();
    if (tickCounter.advance())
        sendPass();
    // A tick that runs inside a running link flow or program read leaves the links for later.
    linkSender.serve();
}

void AuxDialog::writeImage(int p)
{
    const Param& prm = param(p);
    if (!prm.handlerImage)
        storeImage(prm, state[size_t(p)].value);
}

void AuxDialog::sendPass()
{
    for (int p : table().sendOrder)
        stepSendWhilePending(state[size_t(p)], [this, p](int) {
            writeImage(p);
            send(p);
        });
}

void AuxDialog::send(int p)
{
    IDEVICE* d = topDevice();
    if (!d)
        return;
    const Param& prm = param(p);
    const int v = state[size_t(p)].value;
    switch (prm.send) {
    case Send::Effect:
        d->sendEffectParam(prm.code, v);
        break;
    case Send::EffectWord:
        d->sendEffectParamWord(prm.code, v);
        break;
    case Send::FilterFreq:
        d->sendEffectParamExt(prm.code, v, state[size_t(p + 1)].value);
        break;
    case Send::FilterSlope:
        d->sendEffectParamExt(prm.code, state[size_t(p - 1)].value, v);
        break;
    case Send::AuxOption:
        d->sendAuxOption(prm.code, v);
        break;
    case Send::Attack:
        d->sendCompAttack(prm.code, v);
        break;
    case Send::Release:
        d->sendCompRelease(prm.code, v);
        break;
    case Send::Threshold:
        d->sendCompThresholdLevel(prm.code, v);
        break;
    case Send::Ratio:
        d->sendCompRatioIndex(prm.code, v);
        break;
    case Send::Switch:
        d->sendCompSwitch(prm.code, v);
        break;
    case Send::EchoType:
        d->sendEchoType(v);
        break;
    case Send::ReverbType:
        d->sendReverbType(v);
        break;
    }
}

void AuxDialog::done(int result)
{
    if (!ending) {
        // The container deletes the dialog when its run ends: what is still pending goes
        // out now, and the delay and compressor page hears once that the model changed.
        ending = true;
        sendPass();
        linkSender.serve();
        if (IDEVICE* d = topDevice())
            d->notify(NOTIFY_AUX_CHANGED, 0, 0);
    }
    CDeviceDialog::done(result);
}

void AuxDialog::on_pushButton_2_clicked()
{
    close();
}

void AuxDialog::on_pushButton_clicked()
{
    if (IDEVICE* d = topDevice())
        d->requestBlockDb();
}

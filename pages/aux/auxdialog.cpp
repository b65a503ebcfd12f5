/*
 * Binds every echo, reverb and compressor parameter of the auxiliary page to its form controls,
 * its bytes in g_currentProgram, its value conversion and the device call that sends it, in one
 * table built once. The dialog keeps one state entry per table row, in the same order as the
 * binding, so a row index names the parameter everywhere. An edit stores the value in that state,
 * copies it to a linked partner, updates the device's compressor model and, for some rows, the
 * program image, then marks the state pending. Each timer tick refreshes covers and captions and,
 * when the tick counter allows, walks the table's send order to write and send what is pending.
 * Echo and reverb records from the device, and link changes, are taken back into the state and the
 * display.
 */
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
#include <array>

namespace
{

// Index of the dual echo mode in the echo type list; loadFromProgram caps the stored mode at it,
// and only this mode shows the second echo's widgets and seeds echo 2 from echo 1.
constexpr int ECHO_MODE_DUAL = 2;

// How the send pass writes a parameter.
enum class Send {
    // Picks the IDEVICE call in send. FilterFreq and FilterSlope each send both values of one
    // filter, taken from the two neighbouring table rows.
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

using Form = Ui::AuxDialog;

// A control of a parameter: made from the form's widget, so that a wrong name or a role
// that does not fit the widget does not compile. A bottom-row control lies below the
// visible area: not loaded, edited on its own.
struct Ctl {
    // A null maker marks an empty slot, as the missing value box of a phase-combo tap; buildTable
    // tests make to tell. The constructor is not explicit, so tables can list a maker function
    // directly.
    Ctl(bind::Control (*maker)(Form&) = nullptr, bool bottom = false) : make(maker), bottomRow(bottom) {}

    bind::Control (*make)(Form& form);
    bool bottomRow;

    // Bottom-row controls are marked through bind::Control::bottom, so the binding can tell them
    // apart when it shows a value.
    bind::Control in(Form& form) const { return bottomRow ? make(form).bottom() : make(form); }
};
// M is a pointer to a Form member; f.*M picks the widget, and a member of the wrong widget type
// fails to compile in the bind call.
template <auto M> bind::Control sliderOf(Form& f)
{
    return bind::slider(f.*M);
}
template <auto M> bind::Control boxOf(Form& f)
{
    return bind::box(f.*M);
}
template <auto M> bind::Control comboOf(Form& f)
{
    return bind::combo(f.*M);
}
template <auto M> bind::Control phase0Of(Form& f)
{
    return bind::phase0(f.*M);
}
template <auto M> bind::Control phase180Of(Form& f)
{
    return bind::phase180(f.*M);
}
template <auto M> bind::Control labelOf(Form& f)
{
    return bind::label(f.*M);
}

struct Param {
    int code;  // effect index, option index or device channel
    // With -1, readImage gives init and storeImage does nothing, so the value lives only in the
    // dialog state.
    int image; // first byte in g_currentProgram, -1 none
    int width; // 1 or 2 (little-endian)
    const Conversion* conv;
    Send send;
    // True: edit writes the image at once. False: writeImage does it when the send pass sends the
    // row.
    bool handlerImage; // the edit writes the image; otherwise the send pass does
    int init;          // before the first load
    int pair = -1;     // LinkGroup of a compressor channel, -1 none
    // Index of the partner's row in the table, set only for pair channels; edits copy into it
    // while the pair is linked.
    int partner = -1;  // the partner channel's parameter of the same kind
    Reshow reshow = Reshow::Never;
    // Selects the IDEVICE model setter called from edit; None skips the model.
    ModelStore model = ModelStore::None;
    std::vector<Ctl> ctls{};
};

// Echo tap controls: slider and value box, or phase combo (no box), per k.
struct TapControls {
    Ctl control;
    Ctl box;
};
// Thirteen taps per echo; tap k sits at image byte TAP_IMAGE[echo] + k and effect index
// TAP_INDEX[echo] + k. Phase taps have only a combo, so their box slot stays empty.
const TapControls TAPS[2][13] = {
    {{sliderOf<&Form::echo1_to_ML_vol>, boxOf<&Form::spinBoxecho1_to_ML_vol>},
     {sliderOf<&Form::echo1_to_MR_vol>, boxOf<&Form::spinBox_echo1_to_MR_vol>},
     {sliderOf<&Form::echo1_to_REV_vol>, boxOf<&Form::spinBox_echo1_to_REV_vol>},
     {comboOf<&Form::comecho1_to_ML_phase>, {}},
     {comboOf<&Form::comecho1_to_MR_phase>, {}},
     {comboOf<&Form::comecho1_to_REV_phase>, {}},
     {sliderOf<&Form::echo1_subtap1_delay_percent>, boxOf<&Form::spinBox_echo1_subtap1_delay>},
     {sliderOf<&Form::echo1_subtap1_to_ML_vol>, boxOf<&Form::spinBox_echo1_subtap1_to_ML>},
     {sliderOf<&Form::echo1_subtap1_to_MR_vol>, boxOf<&Form::spinBox_echo1_subtap1_to_MR>},
     {sliderOf<&Form::echo1_subtap1_to_REV_vol>, boxOf<&Form::spinBox_echo1_subtap1_to_MR_2>},
     {comboOf<&Form::comecho1_subtap1_to_ML_phase>, {}},
     {comboOf<&Form::comecho1_subtap1_to_MR_phase>, {}},
     {comboOf<&Form::comecho1_subtap1_to_REV_phase>, {}}},
    {{sliderOf<&Form::echo2_to_ML_vol>, boxOf<&Form::spinBox_echo2_to_ML_vol>},
     {sliderOf<&Form::echo2_to_MR_vol>, boxOf<&Form::spinBox_echo2_to_MR_vol>},
     {sliderOf<&Form::echo2_to_REV_vol>, boxOf<&Form::spinBox_echo2_to_REV_vol>},
     {comboOf<&Form::comecho2_to_ML_phase>, {}},
     {comboOf<&Form::comecho2_to_MR_phase>, {}},
     {comboOf<&Form::comecho2_to_REV_phase>, {}},
     {sliderOf<&Form::echo2_subtap1_delay_percent>, boxOf<&Form::spinBox_echo2_subtap1_delay>},
     {sliderOf<&Form::echo2_subtap1_to_ML_vol>, boxOf<&Form::spinBox_echo2_subtap1_to_ML>},
     {sliderOf<&Form::echo2_subtap1_to_MR_vol>, boxOf<&Form::spinBox_echo2_subtap1_to_MR>},
     {sliderOf<&Form::echo2_subtap1_to_REV_vol>, boxOf<&Form::spinBox_echo2_subtap1_to_REV>},
     {comboOf<&Form::comecho2_subtap1_to_ML_phase>, {}},
     {comboOf<&Form::comecho2_subtap1_to_MR_phase>, {}},
     {comboOf<&Form::comecho2_subtap1_to_REV_phase>, {}}},
};
constexpr int TAP_IMAGE[2] = {ProgramImage::echo1Taps, ProgramImage::echo2Taps};
constexpr int TAP_INDEX[2] = {EFFECT_PARAM_ECHO1_TAPS, EFFECT_PARAM_ECHO2_TAPS};
// The order in which the send pass visits the taps of one echo.
constexpr int TAP_SEND_ORDER[13] = {0, 3, 1, 4, 2, 5, 6, 7, 10, 8, 11, 9, 12};

// Compressor controls of entry k of the program's compressor table.
struct CompControls {
    Ctl attackSlider;
    Ctl attackBox;
    Ctl releaseSlider;
    Ctl releaseBox;
    Ctl thresholdSlider;
    Ctl thresholdBox;
    Ctl ratioSlider;
    Ctl ratioCombo;
    Ctl switchCombo;
};
// Entry k matches COMP_ENTRY_CHANNEL[k] and compressorEntryByte(k, 0) in buildTable, so the order
// of these rows must follow the compressor table.
const CompControls COMPS[10] = {
    {sliderOf<&Form::micSlider_12>, boxOf<&Form::spinBoxmic1>, sliderOf<&Form::micSlider_14>,
     boxOf<&Form::spinBox_mic3>, sliderOf<&Form::comp1_Slider_7>, boxOf<&Form::compSpinBox_10>,
     sliderOf<&Form::comp1_Slider_17>, comboOf<&Form::comp_comboBox>, comboOf<&Form::AMIC_switch>},
    {sliderOf<&Form::micSlider_13>, boxOf<&Form::spinBox_mic2>, sliderOf<&Form::micSlider_15>,
     boxOf<&Form::spinBox_mic4>, sliderOf<&Form::comp1_Slider_9>, boxOf<&Form::compSpinBox_8>,
     sliderOf<&Form::comp1_Slider_18>, comboOf<&Form::comp_comboBox_2>, comboOf<&Form::BMIC_switch>},
    {sliderOf<&Form::musSlider_14>, boxOf<&Form::spinBox_mus5>, sliderOf<&Form::musSlider_16>,
     boxOf<&Form::spinBox_mus7>, sliderOf<&Form::comp1_Slider_11>, boxOf<&Form::compSpinBox_12>,
     sliderOf<&Form::comp1_Slider_19>, comboOf<&Form::comp_comboBox_3>, comboOf<&Form::Lmus_switch>},
    {sliderOf<&Form::musSlider_15>, boxOf<&Form::spinBox_mus6>, sliderOf<&Form::musSlider_17>,
     boxOf<&Form::spinBox_mus8>, sliderOf<&Form::comp1_Slider_12>, boxOf<&Form::compSpinBox_11>,
     sliderOf<&Form::comp1_Slider_20>, comboOf<&Form::comp_comboBox_4>, comboOf<&Form::Rmus_switch>},
    {sliderOf<&Form::mainSlider_16>, boxOf<&Form::spinBox_main16>, sliderOf<&Form::mainSlider_19>,
     boxOf<&Form::spinBox_main14>, sliderOf<&Form::comp1_Slider_13>, boxOf<&Form::compSpinBox_14>,
     sliderOf<&Form::comp1_Slider_21>, comboOf<&Form::comp_comboBox_5>, comboOf<&Form::Lmain_switch>},
    {sliderOf<&Form::mainSlider_17>, boxOf<&Form::spinBox_main15>, sliderOf<&Form::mainSlider_18>,
     boxOf<&Form::spinBox_main13>, sliderOf<&Form::comp1_Slider_14>, boxOf<&Form::compSpinBox_13>,
     sliderOf<&Form::comp1_Slider_22>, comboOf<&Form::comp_comboBox_6>, comboOf<&Form::Rmain_switch>},
    {sliderOf<&Form::subSlider_21>, boxOf<&Form::spinBox_sub9>, sliderOf<&Form::subSlider_22>,
     boxOf<&Form::spinBox_sub10>, sliderOf<&Form::comp1_Slider_26>, boxOf<&Form::compSpinBox_25>,
     sliderOf<&Form::comp1_Slider_28>, comboOf<&Form::comp_comboBox_17>, comboOf<&Form::sub_switch>},
    {sliderOf<&Form::centSlider_20>, boxOf<&Form::spinBox_cent11>, sliderOf<&Form::centSlider_21>,
     boxOf<&Form::spinBox_cent12>, sliderOf<&Form::comp1_Slider_25>, boxOf<&Form::compSpinBox_26>,
     sliderOf<&Form::comp1_Slider_27>, comboOf<&Form::comp_comboBox_16>, comboOf<&Form::cent_switch>},
    {sliderOf<&Form::surrSlider_18>, boxOf<&Form::spinBox_surr20>, sliderOf<&Form::surrSlider_20>,
     boxOf<&Form::spinBox_surr18>, sliderOf<&Form::comp1_Slider_15>, boxOf<&Form::compSpinBox_16>,
     sliderOf<&Form::comp1_Slider_23>, comboOf<&Form::comp_comboBox_7>, comboOf<&Form::Lsurr_switch>},
    {sliderOf<&Form::surrSlider_19>, boxOf<&Form::spinBox_surr19>, sliderOf<&Form::surrSlider_21>,
     boxOf<&Form::spinBox_surr17>, sliderOf<&Form::comp1_Slider_16>, boxOf<&Form::compSpinBox_15>,
     sliderOf<&Form::comp1_Slider_24>, comboOf<&Form::comp_comboBox_15>, comboOf<&Form::Rsurr_switch>},
};
// Each value is both the byte offset inside a compressor entry (added to the entry's first byte)
// and the row of Table::comp, so each must be below 6.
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
// Differs from COMP_SEND_ORDER only in the last two entries, which are swapped.
constexpr int COMP_RATIO_SEND_ORDER[10] = {0, 1, 2, 3, 4, 5, 8, 9, 6, 7};

// The auxiliary state's table and the send order, built once.
struct Table {
    std::vector<Param> params;
    // -1 for effect indices that have no row; the index must be below 80. A filter's slope row is
    // not listed here: it is always the row after its frequency.
    int effect[80];  // parameter of an effect index (a filter's frequency; its slope follows)
    int comp[6][10]; // parameter of a compressor entry byte kind and entry
    int tap[2][13];
    // Row of the reverb gate, the one parameter sent as an aux option.
    int gate = -1;
    std::vector<int> sendOrder;
};

// Returns the new row's index, which is the parameter id used by the state, the binding and the
// send order.
int add(Table& t, Param p)
{
    t.params.push_back(std::move(p));
    return int(t.params.size()) - 1;
}

// Records the row under its effect index so that echo records, taps and the send order can find
// it; defaults are a one-byte value sent with sendEffectParam.
void addEffect(Table& t, int index, int image, const Conversion& conv, bool handlerImage, int init,
               std::vector<Ctl> ctls, Reshow reshow = Reshow::Never, Send send = Send::Effect, int width = 1)
{
    Param p{index, image, width, &conv, send, handlerImage, init};
    p.reshow = reshow;
    p.ctls = std::move(ctls);
    t.effect[index] = add(t, std::move(p));
}

// The frequency takes two bytes from image and the slope the byte after them; the slope row is
// added right after the frequency row, which send relies on when it reads p + 1 and p - 1.
void addFilter(Table& t, int index, int image, int initFreq, Ctl slider, Ctl box, Ctl slope)
{
    addEffect(t, index, image, conv::same, false, initFreq, {slider, box}, Reshow::Never, Send::FilterFreq,
              2);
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
                 {slope}});
}

Table buildTable()
{
    Table t;
    // Effect indices without a row stay -1.
    std::fill(std::begin(t.effect), std::end(t.effect), -1);
    const bool H = true, T = false; // the edit writes the image / the send pass does
    addEffect(t, EFFECT_PARAM_ECHO_VOLUME, ProgramImage::echoVolume, conv::gainHalfDb, H, 41,
              {sliderOf<&Form::sldr1_echo_vol>, boxOf<&Form::spinBox_echo_vol>});
    addEffect(t, EFFECT_PARAM_ECHO_PHASE, ProgramImage::echoPhase, conv::same, H, 0,
              {phase0Of<&Form::btn_echo_phase_0>, phase180Of<&Form::btn_echo_phase_180>});
    addEffect(t, EFFECT_PARAM_ECHO_DELAY, ProgramImage::echoDelay, conv::echoDelayMs, H, 20,
              {sliderOf<&Form::sld1_echo_delay>, boxOf<&Form::spinBox_echo_delay>});
    addEffect(t, EFFECT_PARAM_ECHO_DEPTH, ProgramImage::echoDepth, conv::same, H, 60,
              {sliderOf<&Form::sldr1_echo_depth>, boxOf<&Form::spinBox_echo_depth>});
    addEffect(t, EFFECT_PARAM_ECHO_THICKNESS_ON, ProgramImage::echoThickness, conv::same, H, 0,
              {comboOf<&Form::comboBox_echo_to_rev>});
    addEffect(t, EFFECT_PARAM_ECHO_TYPE, ProgramImage::echoMode, conv::same, H, 0,
              {comboOf<&Form::comboBox_echo_type>}, Reshow::Never, Send::EchoType);
    addEffect(t, EFFECT_PARAM_ECHO2_DELAY, ProgramImage::echo2Delay, conv::echoDelayMs, H, 20,
              {sliderOf<&Form::sld1_echo_delay_2>, boxOf<&Form::spinBox_echo_delay_2>});
    addEffect(t, EFFECT_PARAM_ECHO2_DEPTH, ProgramImage::echo2Depth, conv::same, H, 60,
              {sliderOf<&Form::sldr1_echo_depth_2>, boxOf<&Form::spinBox_echo_depth_2>});
    // The extra slider and label lie in the bottom row, so loadFromProgram does not load them and
    // edits to them are handled on their own.
    addEffect(t, EFFECT_PARAM_ECHO1_HIGH_EXCITE, ProgramImage::echo1HighExcite, conv::same, T, 5,
              {sliderOf<&Form::horizontalSlider_10>,
               boxOf<&Form::spinBox_Slider_10>,
               {sliderOf<&Form::horizontalSlider_3>, true},
               {labelOf<&Form::text_label3>, true}});
    addEffect(t, EFFECT_PARAM_ECHO2_HIGH_EXCITE, ProgramImage::echo2HighExcite, conv::same, T, 5,
              {sliderOf<&Form::horizontalSlider_5>, boxOf<&Form::spinBox_Slider_5>});
    addEffect(t, EFFECT_PARAM_ECHO1_LOW_EXCITE, ProgramImage::echo1LowExcite, conv::same, T, 5,
              {sliderOf<&Form::horizontalSlider_9>,
               boxOf<&Form::spinBox_horizontal>,
               {sliderOf<&Form::horizontalSlider>, true},
               {labelOf<&Form::text_label1>, true}});
    addEffect(t, EFFECT_PARAM_ECHO2_LOW_EXCITE, ProgramImage::echo2LowExcite, conv::same, T, 5,
              {sliderOf<&Form::horizontalSlider_4>,
               boxOf<&Form::spinBox_Slider_4>,
               {sliderOf<&Form::horizontalSlider_2>, true},
               {labelOf<&Form::text_label2>, true}});
    addFilter(t, EFFECT_PARAM_ECHO_LOW_CUT, ProgramImage::echoLowCut, 35, sliderOf<&Form::echo_LPFSlider_12>,
              boxOf<&Form::echo_LPFspinBox>, comboOf<&Form::comboBox_echo_LPS>);
    addFilter(t, EFFECT_PARAM_ECHO_HIGH_CUT, ProgramImage::echoHighCut, 367,
              sliderOf<&Form::echo_HPFSlider_13>, boxOf<&Form::echo_HPFspinBox_2>,
              comboOf<&Form::echo_HPScomboBox_2>);
    addEffect(t, EFFECT_PARAM_ECHO_PREDELAY, ProgramImage::echoPredelay, conv::same, H, 0,
              {sliderOf<&Form::sldr1_echo_predelay>, boxOf<&Form::spinBox_echo_predelay>}, Reshow::Always);
    addEffect(t, EFFECT_PARAM_ECHO2_PREDELAY, ProgramImage::echo2Predelay, conv::same, H, 0,
              {sliderOf<&Form::sldr1_echo2_predelay>, boxOf<&Form::spinBox_echo2_predelay>}, Reshow::Always);
    // Phase taps get only their combo; every other tap gets a slider and box that show the same
    // value.
    for (int echo = 0; echo < 2; ++echo)
        for (int k = 0; k < 13; ++k) {
            const TapControls& n = TAPS[echo][k];
            std::vector<Ctl> ctls;
            if (n.box.make)
                ctls = {n.control, n.box};
            else
                ctls = {n.control};
            addEffect(t, TAP_INDEX[echo] + k, TAP_IMAGE[echo] + k, conv::same, T, 0, std::move(ctls));
            t.tap[echo][k] = t.effect[TAP_INDEX[echo] + k];
        }
    addEffect(t, EFFECT_PARAM_REVERB_VOLUME, ProgramImage::reverbVolume, conv::gainHalfDb, H, 41,
              {sliderOf<&Form::sldr1_rev_vol>, boxOf<&Form::spinBox_rev_vol>});
    addEffect(t, EFFECT_PARAM_REVERB_PHASE, ProgramImage::reverbPhase, conv::same, H, 0,
              {phase0Of<&Form::btn_rev_phase_0>, phase180Of<&Form::btn_rev_phase_180>});
    addEffect(t, EFFECT_PARAM_REVERB_PREDELAY, ProgramImage::reverbPredelay, conv::reverbPredelayMs, H, 0,
              {sliderOf<&Form::sldr1_rev_predelay>, boxOf<&Form::spinBox_rev_predelay>}, Reshow::Always);
    addEffect(t, EFFECT_PARAM_REVERB_TIME, ProgramImage::reverbTime, conv::reverbTimeSec, H, 37,
              {sliderOf<&Form::sldr1_rev_delay>, boxOf<&Form::SpinBox_rev_delay>});
    addEffect(t, EFFECT_PARAM_REVERB_TYPE, ProgramImage::reverbType, conv::same, H, 0,
              {comboOf<&Form::comboBox_rev_type>}, Reshow::Never, Send::ReverbType);
    addFilter(t, EFFECT_PARAM_REVERB_LOW_CUT, ProgramImage::reverbLowCut, 35,
              sliderOf<&Form::rev_LPFSlider_14>, boxOf<&Form::rev_LPFspinBox_3>,
              comboOf<&Form::rev_LPScomboBox_3>);
    addFilter(t, EFFECT_PARAM_REVERB_HIGH_CUT, ProgramImage::reverbHighCut, 367,
              sliderOf<&Form::rev_HPFSlider_15>, boxOf<&Form::rev_HPFspinBox_4>,
              comboOf<&Form::rev_HPScomboBox_4>);
    addEffect(t, EFFECT_PARAM_REVERB_HIGH_EXCITE, ProgramImage::reverbHighExcite, conv::same, T, 64,
              {sliderOf<&Form::horizontalSlider_6>, boxOf<&Form::SpinBox_filter>});
    addEffect(t, EFFECT_PARAM_REVERB_TONE_GAIN, ProgramImage::reverbToneGain, conv::toneGain, T, 64,
              {sliderOf<&Form::horizontalSlider_7>, boxOf<&Form::SpinBox_tone>});
    addEffect(t, EFFECT_PARAM_REVERB_THRESHOLD, ProgramImage::reverbThreshold, conv::same, T, 64,
              {sliderOf<&Form::horizontalSlider_11>, labelOf<&Form::label_12>});
    addEffect(t, EFFECT_PARAM_REVERB_PRE_LOW_PASS, ProgramImage::reverbPreLowPass, conv::preLowPass, T, 0,
              {sliderOf<&Form::rev_pre_low_pass_filter>, boxOf<&Form::low_pass_filter_SpinBox>});
    addEffect(t, EFFECT_PARAM_REVERB_TONE_FREQ, ProgramImage::reverbToneFreq, conv::same, T, 0,
              {sliderOf<&Form::rev_tone_freq>, boxOf<&Form::SpinBox_rev_tone_freq>});
    addEffect(t, EFFECT_PARAM_REVERB_DIFFUSION, ProgramImage::reverbDiffusion, conv::same, T, 0,
              {sliderOf<&Form::rev_Diffusion>, boxOf<&Form::SpinBox_rev_Diffusion>});
    addEffect(t, EFFECT_PARAM_REVERB_SIZE, ProgramImage::reverbSize, conv::same, T, 0,
              {comboOf<&Form::comrev_size>});
    addEffect(t, EFFECT_PARAM_REVERB_PRE_HIGH_PASS, ProgramImage::reverbPreHighPass, conv::preHighPass, T, 0,
              {sliderOf<&Form::rev_prehp_freq>, boxOf<&Form::SpinBox_rev_prehp_freq>});
    addEffect(t, EFFECT_PARAM_REVERB_REFLECTION, ProgramImage::reverbReflection, conv::same, T, 0,
              {sliderOf<&Form::reflection_balance>, boxOf<&Form::text_reflection_balance>}, Reshow::Never,
              Send::EffectWord, 2);
    // No image byte, so loadFromProgram never changes the gate: it starts at 0 and only edits
    // change it.
    t.gate =
        add(t, Param{AUX_OPTION_REVERB_GATE,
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
                     {{sliderOf<&Form::horizontalSlider_8>, true}, {labelOf<&Form::text_label8>, true}}});

    for (int k = 0; k < 10; ++k) {
        const CompControls& c = COMPS[k];
        // The parameter code of a compressor row is the device channel, and pair is the channel's
        // link group, so all five rows of an entry share one link byte.
        const int channel = COMP_ENTRY_CHANNEL[k];
        const int pair = linkGroupOf(channel);
        const int entry = compressorEntryByte(k, 0);
        // Entries 0 and 1 use the microphone threshold scale; the rest use the other scale.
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
                                              {c.switchCombo}});
        // Only the first four entries show the stored threshold again after an edit, and only
        // while unlinked.
        t.comp[COMP_THRESHOLD][k] = add(t, Param{channel,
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
                                                 {c.thresholdSlider, c.thresholdBox}});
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
                                             {c.ratioSlider, c.ratioCombo}});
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
                                              {c.attackSlider, c.attackBox}});
        t.comp[COMP_RELEASE][k] = add(t, Param{channel,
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
                                               {c.releaseSlider, c.releaseBox}});
    }
    // Pair entries lie side by side, so k ^ 1 finds the partner: 4 pairs with 5, 5 with 4. Each of
    // the five kinds links to the partner's row of the same kind.
    for (int k = 0; k < 10; ++k)
        if (isPairChannel(COMP_ENTRY_CHANNEL[k]))
            for (int kind : COMP_KINDS)
                t.params[size_t(t.comp[kind][k])].partner = t.comp[kind][k ^ 1];

    // The send pass.
    auto& o = t.sendOrder;
    // The send pass visits rows in this order; a row missing from it is never sent.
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
        // The slope row follows its frequency row, so each filter sends frequency and then slope.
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

// Built on the first call; C++ guarantees the static is initialised once even with concurrent
// callers.
const Table& table()
{
    static const Table t = buildTable();
    return t;
}

const Param& param(int id)
{
    return table().params[size_t(id)];
}

// A pair counts as linked while its link byte in the current program is non-zero; -1 is never
// linked.
bool pairLinked(int pair)
{
    return pair >= 0 && g_currentProgram[size_t(linkByteIndex(LinkGroup(pair)))] != 0;
}

// Two-byte values are read little-endian through u16.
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
QSlider* Form::*const FOCUS_ON_ACTION[10] = {
    &Form::horizontalSlider,    &Form::horizontalSlider_2, &Form::horizontalSlider_3,
    &Form::horizontalSlider_4,  &Form::horizontalSlider_5, &Form::horizontalSlider_6,
    &Form::horizontalSlider_7,  &Form::horizontalSlider_8, &Form::horizontalSlider_9,
    &Form::horizontalSlider_10,
};

// The second echo's widgets, shown only in the dual echo mode.
std::array<QWidget*, 11> secondEcho(Form& f)
{
    // Shown or hidden together by applyCoversAndCaptions when the echo mode changes.
    return {f.label_112,
            f.label_111,
            f.sld1_echo_delay_2,
            f.sldr1_echo_depth_2,
            f.spinBox_echo_delay_2,
            f.spinBox_echo_depth_2,
            f.label_114,
            f.sldr1_echo2_predelay,
            f.spinBox_echo2_predelay,
            f.groupBox_4,
            f.groupBox_12};
}

} // namespace

// linkSender calls loadFromProgram when a link flow finishes, so the page picks up program changes
// made by that flow.
AuxDialog::AuxDialog(QWidget* parent)
    : CDeviceDialog(parent), ui(std::make_unique<AuxDialogForm>(this)),
      linkSender(this, LinkFlowRules::auxDialog(), [this] { loadFromProgram(); })
{
    ui->setupUi(this);
    // The compressors' ratio and switch lists are the device's own, kept once.
    for (const CompControls& c : COMPS) {
        for (const auto& [ctl, items] :
             {std::pair{c.ratioCombo, &compRatioItems()}, std::pair{c.switchCombo, &compKneeItems()}}) {
            auto* combo = static_cast<QComboBox*>(ctl.make(*ui).widget);
            const QSignalBlocker quiet(combo);
            combo->addItems(*items);
        }
    }
    const Table& t = table();
    // One state per table row, seeded with init; binding.add runs in the same row order, so
    // binding ids equal table ids.
    state.resize(t.params.size());
    for (size_t i = 0; i < t.params.size(); ++i) {
        state[i].value = t.params[i].init;
        std::vector<bind::Control> controls;
        for (const Ctl& ctl : t.params[i].ctls)
            controls.push_back(ctl.in(*ui));
        binding.add(*t.params[i].conv, std::move(controls));
    }
    tickCounter.set(0);
    // Connections come after the binding exists, since connectEdits reports its own row and
    // control numbers.
    connectControls();

    ui->pushButton->hide();
    for (QWidget* cover : {ui->HTR_mic_2, ui->HTR_mus, ui->HTR_main, ui->HTR_surr, ui->HTR_sub, ui->HTR_cent,
                           ui->HTR_com_2, ui->HTR_com})
        cover->hide();
    // These reflection widgets are shown explicitly so they appear whatever the form says.
    for (QWidget* w : {static_cast<QWidget*>(ui->label_76), static_cast<QWidget*>(ui->reflection_balance),
                       static_cast<QWidget*>(ui->text_reflection_balance)})
        w->show();
    // The first load replaces the init values with the program's bytes and shows everything.
    loadFromProgram();
}

AuxDialog::~AuxDialog() = default;

QWidget* AuxDialogForm::widget(const QString& name) const
{
    // Finds a widget by object name anywhere under the form's root; null when there is none.
    return root->findChild<QWidget*>(name);
}

QWidget* AuxDialog::control(int p, int c) const
{
    return binding.control(p, c);
}

const AuxPending* AuxDialog::stateOf(const QString& controlName) const
{
    // Null when the name belongs to no bound control.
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
        // Only twins of rows that show the stored value again are switched; other boxes keep
        // reporting each keystroke.
        for (size_t j = 0; j < t.params[i].ctls.size(); ++j)
            if (binding.boundControl(int(i), int(j)).role == Role::Twin)
                if (auto* a = qobject_cast<QAbstractSpinBox*>(control(int(i), int(j)))) {
                    a->setKeyboardTracking(false);
                    keepEditOnFocusOut(a);
                }
    }
    for (QSlider* Form::*slider : FOCUS_ON_ACTION) {
        QSlider* s = (*ui).*slider;
        // Only these ten sliders take focus on a mouse or key action, so the following value
        // change passes the edit guard.
        connect(s, &QAbstractSlider::actionTriggered, s, [s](int) { s->setFocus(Qt::MouseFocusReason); });
    }

    const std::pair<QCheckBox*, LinkGroup> boxes[4] = {{ui->checkBoxlinkmic, LINK_MIC},
                                                       {ui->checkBoxlinmus, LINK_MUSIC},
                                                       {ui->checkBoxlinkmain, LINK_MAIN},
                                                       {ui->checkBoxlinsur, LINK_SURROUND}};
    for (const auto& [box, group] : boxes) {
        const LinkGroup g = group;
        QCheckBox* b = box;
        // clicked fires only for user clicks, so setting the box from showLinks does not record a
        // link change.
        connect(b, &QCheckBox::clicked, this, [this, b, g] { editLink(g, b->isChecked()); });
    }
}

void AuxDialog::showParam(int p, int except, bool bottomRow)
{
    // except skips the control being edited so its own text is not rewritten under the user; -1
    // shows every control.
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
        // Any flag other than 0 or 1 leaves the box as it is.
        if (flag == 0 || flag == 1)
            setCheckedIfChanged(box, flag == 1);
    }
}

void AuxDialog::loadFromProgram()
{
    const Table& t = table();
    // Rows without image bytes keep their state; nothing is marked pending here.
    for (size_t i = 0; i < t.params.size(); ++i)
        if (t.params[i].image >= 0)
            state[i].value = readImage(t.params[i]);
    int& mode = state[size_t(t.effect[EFFECT_PARAM_ECHO_TYPE])].value;
    // A stored mode above dual is shown as dual.
    mode = std::min(mode, ECHO_MODE_DUAL);
    // The link flags must be taken from the program before showLinks reads them.
    linkSender.takeProgramFlags();
    showLinks();
    for (size_t i = 0; i < t.params.size(); ++i)
        showParam(int(i));
}

void AuxDialog::edit(int p, int c, int code)
{
    QWidget* sender = control(p, c);
    const Param& prm = param(p);
    const bind::Control& ctl = binding.boundControl(p, c);
    state[size_t(p)].value = code;

    // Linked partners share the value: both state entries, both displays and, for rows the edit
    // writes, both image bytes.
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
            // A linked edit updates the model for both channels, lower channel number first.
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
    // The other controls of the row follow the new value; the edited one keeps what the user
    // typed.
    showParam(p, c, ctl.bottomRow);
    if (prm.conv->suffix && ctl.role == Role::Twin) // the edited box also takes its suffix
        static_cast<QDoubleSpinBox*>(sender)->setSuffix(prm.conv->suffix(code));
    if (prm.reshow == Reshow::Always || (prm.reshow == Reshow::WhenUnlinked && !linked)) {
        // Signals of the edited control are blocked so showing the stored value does not come back
        // as a new edit.
        const QSignalBlocker quiet(sender);
        showParam(p, -1, ctl.bottomRow);
    }
    if (prm.send == Send::EchoType && code == ECHO_MODE_DUAL) {
        // The second echo starts near the first; the device's echo record follows.
        const Table& t = table();
        const int delay = state[size_t(t.effect[EFFECT_PARAM_ECHO_DELAY])].value;
        const int depth = state[size_t(t.effect[EFFECT_PARAM_ECHO_DEPTH])].value;
        // Example: echo delay 20 and depth 60 give echo 2 delay 17 and depth 65; a delay below 3
        // gives 0 and depth is capped at 100. Only the state and display change here; neither row
        // is marked pending.
        state[size_t(t.effect[EFFECT_PARAM_ECHO2_DELAY])].value = delay < 3 ? 0 : delay - 3;
        state[size_t(t.effect[EFFECT_PARAM_ECHO2_DEPTH])].value = std::min(depth + 5, 100);
        showParam(t.effect[EFFECT_PARAM_ECHO2_DELAY]);
        showParam(t.effect[EFFECT_PARAM_ECHO2_DEPTH]);
    }
    // Marks the edited row pending for the send pass; the partner is not marked.
    state[size_t(p)].record(code);
}

void AuxDialog::editLink(LinkGroup group, bool checked)
{
    linkSender.record(group, checked);
    // The notice reaches onRefresh, which reloads the flags and the check boxes.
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
        // The same refresh code carries either record; other first bytes are ignored.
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
    // Record layout: byte 1 echo 2 delay, byte 2 echo 2 depth, byte 3 thickness (anything above 1
    // shows as 1), then seven bytes per echo from byte 4.
    std::vector<std::pair<int, int>> values = {
        {t.effect[EFFECT_PARAM_ECHO2_DELAY], info[1]},
        {t.effect[EFFECT_PARAM_ECHO2_DEPTH], info[2]},
        {t.effect[EFFECT_PARAM_ECHO_THICKNESS_ON], std::min<int>(info[3], 1)},
    };
    const int taps[4] = {0, 1, 2, 6};
    for (int echo = 0; echo < 2; ++echo) {
        // Echo 1 reads bytes 4 to 10 and echo 2 bytes 11 to 17: three volume taps (0, 1, 2) then
        // taps 6 to 9.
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
    // Only these three rows are written to the image here; the taps change in the state and
    // display only.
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
    // Record bytes 1 to 9 follow this order of reverb parameters.
    for (int i = 0; i < 9; ++i) {
        const int p = t.effect[order[i]];
        state[size_t(p)].value = info[size_t(i + 1)];
        showParam(p);
    }
    // Only predelay and time are written to the image here.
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

    // The captions follow the combo's current index, so an edit of the echo type shows on the next
    // tick.
    const bool dual = ui->comboBox_echo_type->currentIndex() == ECHO_MODE_DUAL;
    const bool chinese = device->getLanguage() != 0;
    const QString delay = chinese ? QStringLiteral("延时") : QString();
    const QString depth = chinese ? QStringLiteral("深度") : QString();
    if (dual) {
        setTextIfChanged(ui->label_79, chinese ? delay : tr("ECHO1 Delay"));
        setTextIfChanged(ui->label_80, chinese ? depth : tr("ECHO1 Depth"));
        setTextIfChanged(ui->label_112, chinese ? delay : tr("ECHO2 Delay"));
        setTextIfChanged(ui->label_111, chinese ? depth : tr("ECHO2 Depth"));
    } else {
        setTextIfChanged(ui->label_79, chinese ? delay : tr("ECHO Delay"));
        setTextIfChanged(ui->label_80, chinese ? depth : tr("ECHO Depth"));
    }
    for (QWidget* w : secondEcho(*ui))
        setVisibleIfChanged(w, dual);
}

void AuxDialog::sendPendingParams()
{
    applyCoversAndCaptions();
    // Covers and captions refresh on every tick; the send pass runs only on the ticks the counter
    // lets through.
    if (tickCounter.advance())
        sendPass();
    // A tick that runs inside a running link flow or program read leaves the links for later.
    linkSender.serve();
}

void AuxDialog::writeImage(int p)
{
    const Param& prm = param(p);
    // Rows written by their edit are skipped so the image is not written twice.
    if (!prm.handlerImage)
        storeImage(prm, state[size_t(p)].value);
}

void AuxDialog::sendPass()
{
    // Walks the rows in the table's send order; for each, stepSendWhilePending gets a step that
    // writes the image before sending.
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
        // The slope comes from the next row; addFilter puts it there.
        d->sendEffectParamExt(prm.code, v, state[size_t(p + 1)].value);
        break;
    case Send::FilterSlope:
        // The frequency comes from the previous row.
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
    // The flag keeps a second done from sending and notifying again.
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

// Asks the device for its block data; the button is hidden in the constructor.
void AuxDialog::on_pushButton_clicked()
{
    if (IDEVICE* d = topDevice())
        d->requestBlockDb();
}

#pragma once
// The delay and compressor/limiter page.
//
// The delays of the music, main, surround, center and subwoofer channels with their
// on/off switches (a two-channel panel's rows can be ganged on the page), the compressor
// of ten channels (threshold, ratio, switch/knee) with a transfer-curve editor, and the
// 33-point compressor curve of each channel in the multi-point view. The slots record;
// the tick sends. The form is built on the page's first show; until then loads, reloads
// and ticks keep the page's state and the model as ever, and the form shows that state
// when it is built. Everything the page keeps per channel is indexed by channel number;
// the orders of the program image, the channel list and the sends are tables in the
// implementation.

#include "channels.h"
#include "compressor.h"
#include "devicepage.h"
#include "shared/linksender.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"
#include "ui_Formdelaycompress.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QModelIndex;
class QShowEvent;

// The page's form with its per-channel families gathered by channel number (entries of
// channels without the control stay null).
class FormdelaycompressForm : public Ui::Formdelaycompress
{
public:
    template <typename T> using PerChannel = std::array<T*, CHANNEL_COUNT>;

    PerChannel<QSlider> delaySlider{};
    PerChannel<QDoubleSpinBox> delaySpin{};
    PerChannel<QPushButton> delaySwitch{};
    PerChannel<QCheckBox> delayRowLink{}; // two-channel panels only
    PerChannel<QSlider> thresholdSlider{};
    PerChannel<QDoubleSpinBox> thresholdSpin{};
    PerChannel<QSlider> ratioSlider{};
    PerChannel<QComboBox> ratioCombo{};
    PerChannel<QComboBox> switchCombo{};
    PerChannel<QCheckBox> pairLinkBox{}; // the eight compressor link boxes
    // PX, PY, PX_2, PY_2, PX_3, PY_3.
    std::array<COKGainSpinBox*, 6> pointEdit{};

    // Builds the form on page and gathers the families.
    void setupUi(QWidget* page);
};

class Formdelaycompress : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int CURVE_POINTS = COMP_CURVE_POINTS;
    static constexpr int CURVE_POINT_BYTES = COMP_CURVE_POINT_BYTES;

    explicit Formdelaycompress(QWidget* parent = nullptr);
    ~Formdelaycompress() override;

    // Gain-expansion maximum of the multi-point compressor curve (dB, 0..6 from the
    // slider), read from "ExMax/" of W9Config.ini when the page is constructed.
    int expansionMax() const { return exMax; }
    // The expansion slider's store: keeps n and writes it back as "ExMax/" when the
    // configuration file exists.
    void setExpansionMax(int n);

    // "ExMax/" of W9Config.ini in the current directory: 0 when the file does not exist
    // or the key is missing or not a number.
    static int readExMax();
    // Writes n as "ExMax/" when W9Config.ini exists in the current directory; never
    // creates the file.
    static void writeExMax(int n);

    // Output level (dBu) of curve point i (0..32) for its stored byte v; 0 past the table.
    static float compCurveOutputDb(int i, float v);

    // The page's tick: everything that goes to the device goes from here.
    void sendPendingParams();

    // Null until the form is built (see formBuilt).
    std::unique_ptr<FormdelaycompressForm> ui;

    // State the tests read (indexed by channel number).
    int delayCode(int ch) const { return delays[size_t(ch)]; }
    quint8 delaySwitchByte(int ch) const { return delaySwitch[size_t(ch)]; }
    const PendingByte& delayPendingOf(int ch) const { return delayPending[size_t(ch)]; }
    const PendingByte& kneeOf(int ch) const { return compKnee[size_t(ch)]; }
    const PendingByte& ratioOf(int ch) const { return compRatio[size_t(ch)]; }
    const PendingByte& thresholdOf(int ch) const { return compThreshold[size_t(ch)]; }
    const quint8* curveOf(int ch) const { return curveValues[size_t(ch)].data(); }
    const quint8* curvePointsOf(int ch) const { return curvePoints[size_t(ch)].data(); }
    int compCurveChannelNow() const { return compCurveChannel; }
    int curveChannelNow() const { return curveChannel; }
    quint8 multiSegmentNow() const { return multiSegment; }
    bool rowGanged(int ch) const;
    LinkSender& linkSender() { return links; }

protected:
    void buildForm() override;
    void showEvent(QShowEvent* event) override;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

private slots:
    void on_tableWidgetcom_clicked(const QModelIndex& index);
    void on_comboBox_curch_currentIndexChanged(int item);
    void on_pushButton_clicked();
    void on_ButDuozd_clicked();
    void on_ButClose_clicked();
    void on_Slider_expanddb_valueChanged(int n);

private:
    void connectControls();
    // The end of buildForm: the fresh widgets show what the page took in so far.
    void showStateSoFar();
    // A user edit of a bound control: a delay, threshold, ratio or switch/knee row.
    void edited(int row, int control, int code);
    void initMembers();

    // Delays.
    // The delay code of ch (and of its partner while the rows are ganged) into the page
    // and the model, with one more pending send each.
    void storeDelay(int ch, int v);
    void onDelaySlider(int ch);
    void onDelaySpin(int ch);
    void onDelaySwitch(int ch);
    void onDelayRowLink(int ch);
    void showDelay(int ch);
    void showDelays();

    // Compressors.
    // The common start of an edit: the transfer curve shows the edited channel.
    void beginCompEdit(int ch);
    // Model and image bytes of ch, or of both channels of its linked pair.
    void storeComp(int ch, int entry, int v);
    void onKnee(int ch, int v);
    void onRatio(int ch, int v);
    void onThresholdSlider(int ch);
    void onThresholdSpin(int ch);
    // The transfer curve takes ch's values from the model (kept for the form before it
    // exists).
    void showCompressorOnCurve(int ch);
    struct TransferCurveValues {
        quint8 ratioIndex;
        float thresholdDb;
        quint8 kneeStyle;
    };
    void showTransferCurve(const TransferCurveValues& v);
    void showCompressorValues();
    void showThreshold(int ch, int code);
    void showRatio(int ch, int v);
    void writeImageByte(int ch, int offset, int v);
    void reloadCompressorValues();
    void takeTransferCurveDrag(bool& endTick);

    // Pair link boxes.
    void onPairLinkBox(int ch);

    // Multi-point curve.
    void showCurveOfChannel(int ch);
    void onPointEdit(int k);
    void showView(bool multi);
    // The view and its button as the loaded program chose.
    void showViewChoice();
    // The list, the channel box and the multi-point editor show curveChannel.
    void showCurveEditorsChannel();
    void takeCurveChange(bool& endTick);
    void fillLevelTable();
    void showLevelTable();
    // What the level table shows (once the form exists): its channel (-1 before the first
    // fill) and bytes.
    int levelTableChannel = -1;
    std::array<quint8, CURVE_POINTS> levelTableValues{};

    // Program load.
    void loadProgram();
    void applyLoadedValues();
    // The view and the curve editors as a loaded program left them.
    void showLoadedView();
    void applyCovers();
    void showCurveCovers();

    int exMax = 0;

    // What the widgets show besides the binding's rows, kept from start-up so that a form
    // built later shows the same: whether a program was loaded (the view and the curve
    // editors it chose) and the transfer curve's values given before the form existed; and
    // the covers of the two curve editors as the tick left them.
    bool programLoaded = false;
    std::optional<TransferCurveValues> transferCurveBeforeForm;
    bool multiPointCover = false;
    bool transferCurveCover = false;

    std::array<int, CHANNEL_COUNT> delays{};
    std::array<PendingByte, CHANNEL_COUNT> delayPending{};
    std::array<quint8, CHANNEL_COUNT> delaySwitch{};
    std::array<quint8, 3> delayLink{}; // music, main, surround rows ganged on the page
    LinkSender links;
    std::array<PendingByte, CHANNEL_COUNT> compThreshold{};
    std::array<PendingByte, CHANNEL_COUNT> compRatio{};
    std::array<PendingByte, CHANNEL_COUNT> compKnee{};
    std::array<std::array<quint8, CURVE_POINTS>, CHANNEL_COUNT> curveValues{};
    std::array<std::array<quint8, CURVE_POINT_BYTES>, CHANNEL_COUNT> curvePoints{};
    quint8 multiSegment = 1;
    PendingByte multiSegmentOffPending;
    PendingByte multiSegmentOnPending;
    int compCurveChannel = 0;
    int curveChannel = 0;
    SendTickCounter delayTicks;
    SendTickCounter curveTicks;

    // The delay and compressor rows, the delay switches, the lock covers (a row per lock
    // bit), the surround rows and the covers of the two curve editors: they keep what they
    // show until the form is built. Its gate is the page's one user-edit check.
    ParamBinding binding;
    struct BoundRow {
        enum Kind { Delay, Threshold, Ratio, Knee, Shown } kind;
        int ch;
    };
    std::vector<BoundRow> boundRows;
    // The rows by channel (-1: none), the first cover row and the single rows.
    std::array<int, CHANNEL_COUNT> delayRow{}, thresholdRow{}, ratioRow{}, kneeRow{}, switchRow{};
    int coverRow = -1;
    int surroundRow = -1;
    int multiPointCoverRow = -1;
    int transferCurveCoverRow = -1;
    int addRow(BoundRow::Kind kind, int ch, const Conversion& conversion);
    void addRows();
};

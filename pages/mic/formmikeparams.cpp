/*
 * Runs the microphone parameter page. User edits reach edited() through the row binding, which
 * stores each code in a page member or in pair and marks it pending. The timer tick,
 * sendPendingParams(), then sends the pending values to the top device in a fixed order, along
 * with the dynamics-curve frames. onRefresh() works the other way: it brings device lock state,
 * channel changes and program loads into the members and covers, then redraws the controls through
 * refreshControls() under the binding's gate.
 */
#include "formmikeparams.h"

#include "channels.h"
#include "commands.h"
#include "globaltexts.h"
#include "mikemultcomp.h"
#include "paramindexes.h"
#include "shared/covers.h"
#include "shared/noisegatelist.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "top.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

namespace
{

// Widths of the feedback table's four columns; column 0 holds the row number.
constexpr int FBC_COLUMN_WIDTHS[] = {20, 50, 35, 30};
constexpr int FBC_ROW_HEIGHT = 16;
// Display type of the compressor read-out: (value - 20) dBu.
constexpr int SPINBOX_TYPE_DBU = 160;
// The enhance combo holds codes 0..100, and a code is its item index.
constexpr int ENHANCE_ITEMS = 101;
// Enhance codes above this (from a program image) are shown as 0.
constexpr int ENHANCE_CODE_LIMIT = 126;
// The curve's y grows downward; the frame counts upward from this row.
constexpr int CURVE_TOP = 192;

// The rows of the page's binding.
enum MicRow { VolumeRow, NoiseGateRow, OptimizeRow, FbxRow, OptionRow, EnhanceRow };

} // namespace

FormMikeParams::FormMikeParams(QWidget* parent) : CDevicePage(parent)
{
    ui.setupUi(this);
    fillNoiseGateList(ui.comboBox_noisegate);
    ui.spinbox_dis->setType(SPINBOX_TYPE_DBU);
    setupFeedbackTable();
    // Covers lie above the rows they protect: the volume row, the noise gate and
    // optimisation rows, the feedback suppression.
    THR_mikevolA = ui.THR_mikevolA;
    // Each lock cover starts hidden until device info says otherwise.
    THR_mikevolA->hide();
    THR_mikevolB = ui.THR_mikevolB;
    THR_mikevolB->hide();
    THR_mike = ui.THR_mike;
    THR_mike->hide();
    THR_mike4 = ui.THR_mike4;
    THR_mike4->hide();
    pair.volume = MIC_START_VOLUME;
    // Binding comes before refreshControls(), because that call shows values through the binding's
    // rows.
    bindControls();
    refreshControls();
    ui.groupBox_3->hide();
    ui.groupBox_2->hide();
    ui.groupBox_4->hide();
    ui.btnReadFBC->hide();
    fillEnhanceItems();
    binding.connectEdits(this, [this](int row, int control, int code) { edited(row, control, code); });
}

void FormMikeParams::bindControls()
{
    using namespace bind;
    // The order of these adds matches the MicRow enum, which edited() and refreshControls() use to
    // address the rows.
    binding.add(conv::gainHalfDb, {slider(ui.Slider_MikeVol_12), box(ui.SpinBox_MikeVol_12)});
    binding.add(conv::same, {slider(ui.noise_mic_Slider), combo(ui.comboBox_noisegate)});
    binding.add(conv::same, {slider(ui.Mic_option_Slider), combo(ui.comboBox_Optimize)});
    binding.add(conv::same, {combo(ui.comboBox_FBX)});
    binding.add(conv::same, {combo(ui.comboBox_option)});
    binding.add(conv::same, {combo(ui.comboBox_enhance)});
}

void FormMikeParams::setupFeedbackTable()
{
    QTableWidget* t = ui.tablewidget_FBC;
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        t->setColumnWidth(c, FBC_COLUMN_WIDTHS[c]);
    for (int r = 0; r < t->rowCount(); ++r) {
        t->setRowHeight(r, FBC_ROW_HEIGHT);
        // Column 0 numbers the rows from 1, so row 0 shows "1".
        t->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    }
}

void FormMikeParams::fillEnhanceItems()
{
    ui.comboBox_enhance->clear();
    for (int k = 0; k < ENHANCE_ITEMS; ++k) {
        QString text = g_percentTexts[static_cast<std::size_t>(k)];
        // Item 0 also carries the off marker.
        if (k == 0)
            text += QStringLiteral("(关)");
        ui.comboBox_enhance->addItem(text);
    }
}

// --- Edits -------------------------------------------------------------------------

void FormMikeParams::edited(int row, int control, int code)
{
    // Without a device, edits to the volume and side rows are not recorded, while option and
    // enhance edits still are.
    IDEVICE* dev = topDevice();
    switch (row) {
    case VolumeRow:
        if (dev)
            pair.recordVolumeEdit(dev, binding, row, control, code);
        break;
    case NoiseGateRow:
    case OptimizeRow:
    case FbxRow: {
        // The other control of the row follows on the tick's refresh.
        SideParam& side = row == NoiseGateRow ? pair.noiseGate : row == OptimizeRow ? optimize : fbx;
        if (dev)
            pair.recordEdit(dev, side, code);
        break;
    }
    case OptionRow:
        micOption = static_cast<quint8>(code);
        optionPending.record(micOption);
        break;
    case EnhanceRow:
        micEnhance = static_cast<quint8>(code);
        enhancePending.record(micEnhance);
        break;
    default:
        break;
    }
}

void FormMikeParams::on_radioButton_clicked()
{
    curveMode = 1;
    curvePending.record(curveMode);
}

void FormMikeParams::on_radioButton_2_clicked()
{
    curveMode = 0;
    curvePending.record(curveMode);
}

// --- Tick ----------------------------------------------------------------------------

void FormMikeParams::onTimeOut()
{
    sendPendingParams();
}

void FormMikeParams::sendPendingParams()
{
    IDEVICE* dev = topDevice();
    // Without a device nothing is sent, and anything pending waits for a later tick.
    if (!dev)
        return;
    // The channel this tick works on comes from pair and is handed to each side-parameter step
    // below.
    const int ch = pair.openTick(dev);
    stepSendWhilePending(optionPending, [dev, this](int) { dev->sendMicParam(MIC_PARAM_OPTION, micOption); });
    stepSendWhilePending(enhancePending,
                         [dev, this](int) { dev->sendMicParam(MIC_PARAM_ENHANCE, micEnhance); });
    pair.step(dev, fbx, ch);
    pair.step(dev, optimize, ch);
    pair.stepVolume(dev, ch);

    // The counter runs 1..7 and resets, so the controller's flag is rewritten on ticks 7, 14, 21
    // and so on.
    if (++tickDivider >= MIC_FLAG_DIVIDER) {
        tickDivider = 0;
        const bool feedbackInUse =
            dev->isConnected() > 0 && isVisible() && ui.tabWidget->currentIndex() == MIC_TAB_FEEDBACK;
        if (g_top)
            g_top->micParamsFlag = feedbackInUse ? MIC_FLAG_FEEDBACK_TAB : 0;
    }

    // A curve drag is sent as the 15-byte frame; a mode change that is also pending goes out after
    // it as the 14-byte frame.
    if (ui.MultComp->dragCount != 0) {
        ui.MultComp->dragCount = 0;
        buildCurveFrame();
        dev->sendRawCommand(CMD_SET_MIC_PARAM, CURVE_FRAME_DRAG, curveFrame.data());
    }
    stepSendWhilePending(curvePending, [dev, this](int) {
        buildCurveFrame();
        dev->sendRawCommand(CMD_SET_MIC_PARAM, CURVE_FRAME_MODE, curveFrame.data());
    });
}

void FormMikeParams::buildCurveFrame()
{
    const auto& p = ui.MultComp->points; // x0, y0, x1, y1, x2, y2
    auto x = [&p](int i) { return static_cast<quint8>(p[static_cast<std::size_t>(2 * i)] & 0xFF); };
    auto y = [&p](int i) {
        // The y value is flipped against row 192, then its low byte is kept: y 150 gives 42, and y
        // 200 gives -8, which becomes 248.
        return static_cast<quint8>((CURVE_TOP - p[static_cast<std::size_t>(2 * i + 1)]) & 0xFF);
    };
    curveFrame[0] = MIC_PARAM_DYN_CURVE;
    curveFrame[1] = curveMode;
    for (int i = 0; i < 3; ++i) {
        curveFrame[static_cast<std::size_t>(2 + 2 * i)] = x(i);
        curveFrame[static_cast<std::size_t>(3 + 2 * i)] = y(i);
    }
    // The device takes six points; the last one repeats.
    for (std::size_t k = 8; k < 14; k += 2) {
        curveFrame[k] = x(2);
        curveFrame[k + 1] = y(2);
    }
    // Byte 14 goes out only in the 15-byte drag frame.
    curveFrame[14] = 0;
}

// --- Refresh -------------------------------------------------------------------------

void FormMikeParams::showVolumeCover(int ch)
{
    if (ch == CH_MIC_A) {
        setVisibleIfChanged(THR_mikevolA, micAVolumeLocked != 0);
        setVisibleIfChanged(THR_mikevolB, false);
    } else if (ch == CH_MIC_B) {
        setVisibleIfChanged(THR_mikevolA, false);
        setVisibleIfChanged(THR_mikevolB, micBVolumeLocked != 0);
    }
}

void FormMikeParams::onRefresh(int cmd, int, int)
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    // While this guard lives, the controls shown from the device are not taken as user edits.
    const EditGate::Showing showing(binding.gate);
    switch (cmd) {
    case REFRESH_DEVICE_INFO: {
        const DeviceInfoBlock info = dev->getDeviceInfo();
        // Per-microphone volume locks apply only while the device reports a lock; otherwise both
        // flags are cleared and both covers hidden.
        if (info.isLocked()) {
            micAVolumeLocked = info.hasBit(LOCK_MIC_A_VOLUME) ? 1 : 0;
            micBVolumeLocked = info.hasBit(LOCK_MIC_B_VOLUME) ? 1 : 0;
            showVolumeCover(dev->getSelectedChannel());
        } else {
            micAVolumeLocked = 0;
            micBVolumeLocked = 0;
            setVisibleIfChanged(THR_mikevolA, false);
            setVisibleIfChanged(THR_mikevolB, false);
        }
        // The parameter and feedback covers are applied from the info block whether or not the
        // device is locked.
        applyCovers({{THR_mike, LOCK_MIC_PARAMS}, {THR_mike4, LOCK_FEEDBACK}}, info);
        break;
    }
    case NOTIFY_CHANNEL_CHANGED:
        // The edits of the other microphone go out for it first.
        if (pair.takeSelectedSide(dev, {&fbx, &optimize})) {
            setTextIfChanged(ui.label_42, pair.selected == CH_MIC_A ? QStringLiteral("话筒A音量")
                                                                    : QStringLiteral("话筒B音量"));
            showVolumeCover(pair.selected);
        }
        refreshControls();
        break;
    case NOTIFY_PROGRAM_LOADED:
        // Each value is reloaded from the current program image before the redraw.
        pair.loadProgram(dev);
        optimize.load();
        fbx.load();
        micOption = g_currentProgram[ProgramImage::micOption];
        micEnhance = g_currentProgram[ProgramImage::micEnhance];
        refreshControls();
        break;
    default:
        break;
    }
}

void FormMikeParams::refreshControls()
{
    const EditGate::Showing showing(binding.gate);
    // An out-of-range code such as 127 is stored back as 0, not only shown as 0.
    if (micEnhance > ENHANCE_CODE_LIMIT)
        micEnhance = 0;
    binding.show(EnhanceRow, micEnhance);
    binding.show(OptionRow, micOption);
    // Option and enhance are shown before this check; optimize and fbx are shown only when pair
    // can show the selected side.
    if (!pair.showSide(topDevice(), binding, VolumeRow, NoiseGateRow))
        return;
    binding.show(OptimizeRow, pair.shown(optimize));
    binding.show(FbxRow, pair.shown(fbx));
}

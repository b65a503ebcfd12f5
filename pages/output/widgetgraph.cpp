/*
 * Draws the selected channel's equalizer response on a curve plot, with handles for the bands and
 * the high- and low-pass filters, and writes handle drags to the device model. Each channel
 * calculator is built from its band calculators and two crossover calculators, and each channel
 * curve draws its calculator; the grid curve comes first in the plot's list. onRefresh reads the
 * selected channel, flushes drags left on other channels, and rebuilds that channel's curve,
 * markers and filter handles. The hover slots turn a handle's pixel position into a frequency
 * index and a gain code and mark the parameter pending. The redraw timer, onTimeOut and
 * flushForeignDrags then send and clear those pending values.
 */
#include "widgetgraph.h"

#include "calculators.h"
#include "channelgroups.h"
#include "codetables.h"
#include "curves.h"
#include "curvewidget.h"
#include "globaltexts.h"

#include <QAbstractEventDispatcher>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

// The graphic-mode Q, indexed by channel rather than by band, so all graphic bands of a channel
// share one Q.
const double g_geqBandQ[12] = {1.2021, 1.2021, 0.7613, 0.7613, 2.6711, 0.3136,
                               0.3136, 0.7613, 0.7613, 2.6711, 2.6711, 0.3136};

// Log scale from 10 Hz: x = ln(f/10) * max(width, 395) / ln(2020), so 10 Hz gives 0 and 20200 Hz
// the full width. For example, width 300 becomes 395, and f = 100 gives 2.3026 * 395 / 7.6109,
// about 119.5, which truncates to 119.
int freqToGraphX(double f)
{
    // Zero, negative and NaN frequencies have no logarithm; they return the smallest int.
    if (!(f > 0.0))
        return std::numeric_limits<int>::min();
    const int width = g_graphPlot.width;
    const double span = static_cast<float>(std::log(2020.0));
    const double x = std::log(f / 10.0) * std::max(width, 395) / span;
    // Keeps the cast to int defined for very large or infinite results.
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

namespace
{

// Font sizes of the scale labels: the form's, and the least a level label takes to fit
// its box.
constexpr double SCALE_LABEL_POINT_SIZE = 10.0;
constexpr double SCALE_LABEL_POINT_SIZE_MIN = 7.0;

// Plot-size arithmetic in the drags works on doubles; these keep a result inside int.
int truncToInt(double v)
{
    // NaN is the only value unequal to itself; it maps to 0.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

} // namespace

namespace
{

// Every calculator starts on the same plot: 10 to 20200 Hz, -18 to 18 dB, and 394 by 160 steps
// until resizeEvent sets the plot's real size.
void initCalculator(CCoordinateCalculator& c)
{
    c.freqLow = 10.0;
    c.freqHigh = 20200.0;
    c.dbLow = -18.0;
    c.dbHigh = 18.0;
    c.stepsX = 394;
    c.stepsY = 160;
    c.offsetX = 0;
    c.offsetY = 0;
}

// A handle starts inactive, with its label drawn in white.
std::unique_ptr<CHoverPoint> makePoint(const QString& label)
{
    auto p = std::make_unique<CHoverPoint>();
    p->active = false;
    p->setActiveImage(QStringLiteral(":/graph/images/hoverPoint_active.png"));
    p->setInactiveImage(QStringLiteral(":/graph/images/hoverPoint_inactive.png"));
    p->label = label;
    p->labelColor = Qt::white;
    return p;
}

} // namespace

CWidgetGraph::CWidgetGraph(QWidget* parent) : CDevicePage(parent)
{
    // 1. Form, grid calculator and grid curve.
    ui.setupUi(this);
    gridCalculator = std::make_unique<CCoordinateCalculator>();
    initCalculator(*gridCalculator);
    gridCurve = std::make_unique<CCoordinateCurve>();
    // The grid's upper mark is replaced by the selected channel's upperMarkDb at each
    // rebuildChannel; the lower mark stays at -15 dB.
    gridCurve->setUpperMarkDb(13.0);
    gridCurve->setLowerMarkDb(-15.0);

    // 2. Per channel: curve, channel calculator, band calculators, filter calculators.
    for (int ch = 0; ch < CHANNELS; ++ch) {
        curves[ch] = std::make_unique<CAudioCurve>();
        channelCalculators[ch] = std::make_unique<CChannelCalculator>();
        initCalculator(*channelCalculators[ch]);
        // Each channel's upper mark starts at 12 dB, until a volume limit for its group sets it.
        upperMarkDb[ch] = 12.0;
    }
    for (int ch = 0; ch < CHANNELS; ++ch) {
        for (auto& band : bandCalculators[ch]) {
            band = std::make_unique<CPEQCalculator>();
            initCalculator(*band);
        }
    }
    for (int ch = 0; ch < CHANNELS; ++ch) {
        highPassCalculators[ch] = std::make_unique<CXoverCalculator>();
        lowPassCalculators[ch] = std::make_unique<CXoverCalculator>();
        for (CXoverCalculator* x : {highPassCalculators[ch].get(), lowPassCalculators[ch].get()}) {
            initCalculator(*x);
            // Both crossovers start open across the whole range, so a channel draws flat until
            // updateHighPass and updateLowPass give them the device's values.
            x->highPassFreq = 10.1;
            x->lowPassFreq = 20200.0;
        }
    }

    // 3. Level range of the plot.
    gridCalculator->setDbRange(-18, 18);
    for (int ch = 0; ch < CHANNELS; ++ch) {
        channelCalculators[ch]->setDbRange(-18, 18);
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b)
            bandCalculators[ch][b]->setDbRange(-18, 18);
    }

    // 4, 5. Grid curve and channel curves.
    gridCurve->calculator = gridCalculator.get();
    gridCurve->setLineColor(QColor(91, 103, 103, 255));
    for (int ch = 0; ch < CHANNELS; ++ch) {
        CChannelCalculator* calc = channelCalculators[ch].get();
        // Only the channel's own bands join its calculator, followed by its two filters; a band
        // calculator past g_bandsPerChannel[ch] still gets steps on resize but never shapes the
        // curve.
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b)
            calc->addComponent(bandCalculators[ch][b].get());
        calc->addComponent(highPassCalculators[ch].get());
        calc->addComponent(lowPassCalculators[ch].get());
        CAudioCurve* curve = curves[ch].get();
        curve->calculator = calc;
        curve->setLineColor(g_channelColors[ch]);
        curve->setLineAlpha(0.15);
        curve->setLineWidth(2);
        curve->setFilled(true);
        curve->setFillColor(g_channelColors[ch]);
        curve->setFillAlpha(0.1);
    }

    // 6. Curve list: the grid first, then the channels; channel 0 active.
    CCurveWidget* plot = ui.widgetCurve;
    // The grid is entry 0 of the plot's curve list, and the channels follow in channel order.
    plot->curves.append(gridCurve.get());
    for (auto& c : curves)
        plot->curves.append(c.get());
    plot->setActiveCurve(curves[0].get());

    // 7. Band points "1" to "15", then the handles "H" and "L".
    for (int b = 0; b < BAND_POINTS; ++b) {
        // Band handles are labelled from 1, so band 0 shows "1".
        bandPoints[b] = makePoint(QString::number(b + 1));
        plot->hoverPoints.append(bandPoints[b].get());
    }
    highPassPoint = makePoint(QStringLiteral("H"));
    lowPassPoint = makePoint(QStringLiteral("L"));
    plot->hoverPoints.append(highPassPoint.get());
    plot->hoverPoints.append(lowPassPoint.get());

    // 8. Signals (the observer registration and the page's own signals are the base's).
    connect(plot, &CCurveWidget::hoverActived, this, &CWidgetGraph::hoverPointActived);
    connect(plot, &CCurveWidget::hoverMoved, this, &CWidgetGraph::hoverPointMoved);
    connect(plot, &CCurveWidget::hoverWheelUp, this, &CWidgetGraph::hoverWheelUp);
    connect(plot, &CCurveWidget::hoverWheelDown, this, &CWidgetGraph::hoverWheelDown);

    // 9. Select channel 1 (the model raises NOTIFY_CHANNEL_SELECTED).
    if (IDEVICE* dev = topDevice())
        dev->setSelectedChannel(1);

    // 10. The 3 ms redraw timer, which runs only while a band drag is pending (a drag starts
    // it, the run that finds nothing pending stops it), so an idle program does not wake for
    // it; the lock cover starts hidden.
    redrawTimer = new QTimer(this);
    redrawTimer->setInterval(3);
    connect(redrawTimer, &QTimer::timeout, this, &CWidgetGraph::timera_run);
    ui.THR_cur->hide();
    // The lock cover follows the lock bits and the program's automatic sing/dance flag. The
    // device information changes only with a refresh, handled below; the flag may be written
    // by any page without one, so the cover is also brought up to date whenever the GUI
    // thread has handled its events and is about to wait: as soon as the timer used to, but
    // without waking the program.
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance(thread()))
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                &CWidgetGraph::updateSelectedLockCover);
}

CWidgetGraph::~CWidgetGraph()
{
    // The unique_ptr members are released right after this body, before the base destructor
    // deletes the curve widget, so the widget must not keep pointers to them. draggedPoint is
    // cleared for the same reason.
    if (redrawTimer)
        redrawTimer->stop();
    // The curve widget is destroyed with the page; it must not paint the curves and
    // points released below.
    ui.widgetCurve->curves.clear();
    ui.widgetCurve->hoverPoints.clear();
    ui.widgetCurve->draggedPoint = nullptr;
}

int CWidgetGraph::bandPointIndex(const CHoverPoint* p) const
{
    // A linear search over the band handles; it returns -1 for the filter handles and for any
    // other point.
    for (int b = 0; b < BAND_POINTS; ++b)
        if (bandPoints[b].get() == p)
            return b;
    return -1;
}

void CWidgetGraph::showBandPoints(int ch)
{
    IDEVICE* dev = topDevice();
    // c keeps the table lookup in range for an invalid channel. Graphic mode is set only for a
    // valid channel whose EQ mode is non-zero, and then it hides every handle and disables the
    // plot so nothing can be dragged.
    const int c = std::clamp(ch, 0, CHANNELS - 1);
    const int n = g_bandsPerChannel[c];
    const bool graphic = dev && isValidChannel(ch) && dev->getEqMode(ch) != 0;
    if (graphic) {
        for (auto& p : bandPoints)
            p->visible = false;
        highPassPoint->visible = false;
        lowPassPoint->visible = false;
        ui.widgetCurve->setEnabled(false);
        return;
    }
    for (int b = 0; b < BAND_POINTS; ++b)
        bandPoints[b]->visible = b < n;
    highPassPoint->visible = true;
    lowPassPoint->visible = true;
    ui.widgetCurve->setEnabled(true);
}

// ---------------------------------------------------------------------------------
// Refresh

void CWidgetGraph::onRefresh(int cmd, int arg1, int arg2)
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    // Every refresh, whatever its command, first flushes drags left on other channels, then
    // updates the enabled state, the curves' visibility and the handles.
    const int ch = dev->getSelectedChannel();
    flushForeignDrags(ch);

    const int lockType = dev->getUiLockType();
    // The whole page is disabled while view flag A is positive and flag B is zero, or while any UI
    // lock type is set.
    setDisabled((dev->getViewFlagA() > 0 && dev->getViewFlagB() == 0) || lockType > 0);
    for (int i = 0; i < CHANNELS; ++i) {
        // Lock types 2 and 4 hide even the selected channel's curve.
        const bool shown = i == ch && lockType != 2 && lockType != 4;
        curves[i]->setVisible(shown);
        // Only the shown curve keeps its picture; the others are drawn again when shown
        // (at their next paint).
        if (!shown)
            curves[i]->image.reset();
    }
    showBandPoints(ch);

    const bool valid = isValidChannel(ch);
    switch (cmd) {
    case NOTIFY_CHANNEL_SELECTED:
    case NOTIFY_CURVE_CHANGED:
        if (valid)
            rebuildChannel(ch);
        break;
    case NOTIFY_VOLUME_LIMIT: {
        // arg1 is the limit byte (210 + limit is the highest gain code), arg2 the group.
        const double level = (arg1 + 210) / 10.0 - 15.0;
        int group[2] = {-1, -1};
        // Each group maps to its one or two channels; an unlisted group leaves both entries at -1,
        // and the loop below writes only channels that isValidChannel accepts.
        switch (arg2) {
        case 100:
            group[0] = CH_MIC_A;
            group[1] = CH_MIC_B;
            break;
        case 102:
            group[0] = CH_MUSIC_L;
            group[1] = CH_MUSIC_R;
            break;
        case 104:
            group[0] = CH_SUB;
            break;
        case 105:
            group[0] = CH_CENTER;
            break;
        case 106:
            group[0] = CH_EFFECT;
            group[1] = CH_EFFECT2;
            break;
        case 107:
            group[0] = CH_MAIN_L;
            group[1] = CH_MAIN_R;
            break;
        case 109:
            group[0] = CH_SURROUND_L;
            group[1] = CH_SURROUND_R;
            break;
        default:
            break;
        }
        for (int c : group)
            if (isValidChannel(c))
                upperMarkDb[c] = level;
        // The new mark shows only at the channel's next rebuildChannel, because only
        // rebuildChannel hands upperMarkDb to the grid curve.
        break;
    }
    case NOTIFY_BAND_SELECTED:
        if (valid) {
            showBandPoints(ch);
            ui.widgetCurve->setActiveCurve(curves[ch].get());
            const int band = dev->getSelectedBand();
            // A band index outside the handles leaves the active handle as it was.
            if (band >= 0 && band < BAND_POINTS)
                ui.widgetCurve->setActiveHoverPoint(bandPoints[band].get());
            curves[ch]->invalidate();
        }
        break;
    default:
        break;
    }

    if (valid) {
        // The filter commands are handled after the switch; only the matching handle moves, and it
        // becomes the active one.
        if (cmd == NOTIFY_HIGHPASS_FREQ_CHANGED || cmd == NOTIFY_HIGHPASS_SLOPE_CHANGED) {
            ui.widgetCurve->setActiveHoverPoint(highPassPoint.get());
            updateHighPass(ch);
        } else if (cmd == NOTIFY_LOWPASS_FREQ_CHANGED || cmd == NOTIFY_LOWPASS_SLOPE_CHANGED) {
            ui.widgetCurve->setActiveHoverPoint(lowPassPoint.get());
            updateLowPass(ch);
        }
    }
    updateLockCover(ch);
    update();
    ui.widgetCurve->update();
}

void CWidgetGraph::placeFilterPoint(CHoverPoint& point, double f) const
{
    const CCoordinateCalculator& m = *gridCalculator;
    // The tip shows the frequency with one decimal.
    point.tip = locale().toString(f, 'f', 1) + QStringLiteral("Hz\n\n");
    // A filter at the end of the range sits on the plot's edge: the handle is kept whole
    // inside the plot, clear of the level labels left of it.
    const int margin = point.width / 2 + 2;
    // std::max keeps right at or above margin on a very narrow plot, so the clamp's bounds stay
    // ordered. For example, handle width 20 gives margin 12, and a 400 px plot allows x from 12 to
    // 388.
    const int right = std::max(margin, ui.widgetCurve->width() - margin);
    point.x = std::clamp(m.freqToX(f), margin, right);
    point.y = m.dbToY(0);
}

void CWidgetGraph::updateHighPass(int ch)
{
    IDEVICE* dev = topDevice();
    // A negative frequency code reads index 0. Like the rest of the rebuild, this needs
    // topDevice() to be non-null, which onRefresh has checked.
    const double f = gridCalculator->freqAt(std::max(0, dev->getHighPassFreq(ch)));
    highPassCalculators[ch]->setHighPass(f, xoverToProgramSlope(dev->getHighPassSlope(ch)));
    placeFilterPoint(*highPassPoint, f);
}

void CWidgetGraph::updateLowPass(int ch)
{
    IDEVICE* dev = topDevice();
    const double f = gridCalculator->freqAt(std::max(0, dev->getLowPassFreq(ch)));
    lowPassCalculators[ch]->setLowPass(f, xoverToProgramSlope(dev->getLowPassSlope(ch)));
    placeFilterPoint(*lowPassPoint, f);
}

void CWidgetGraph::rebuildChannel(int ch)
{
    IDEVICE* dev = topDevice();
    const CCoordinateCalculator& m = *gridCalculator;
    gridCurve->setUpperMarkDb(upperMarkDb[ch]);

    // Graphic mode takes every band's frequency from g_defaultBandFreqs and its Q from the
    // channel; only the channel's bypass applies.
    const bool graphic = dev->getEqMode(ch) != 0;
    const bool eqBypass = dev->getEqBypass(ch) != 0;
    const QLocale loc = locale();
    for (int b = 0; b < g_bandsPerChannel[ch]; ++b) {
        CPEQCalculator& p = *bandCalculators[ch][b];
        double f;
        double g;
        double q;
        float bw = 0.0f;
        int type;
        bool bypass;
        if (graphic) {
            f = g_defaultBandFreqs[ch][b];
            g = m.gainCodeToDb(dev->getGeqGain(ch, b));
            q = g_geqBandQ[ch];
            bypass = eqBypass;
            type = EQ_TYPE_PEAK;
        } else {
            // The Q code is clamped so that both table reads stay inside the tables.
            const int qIndex = std::clamp(static_cast<int>(dev->getBandQ(ch, b)), 0, BANDWIDTH_CODE_MAX);
            f = m.freqAt(std::max(0, dev->getBandFreq(ch, b)));
            g = m.gainCodeToDb(dev->getBandGain(ch, b));
            q = g_bandQTable[qIndex];
            bw = static_cast<float>(g_bandwidthTable[qIndex]);
            type = dev->getBandType(ch, b);
            bypass = eqBypass || dev->getBandBypass(ch, b) > 0;
        }
        // A band whose values did not change keeps its cached response.
        const bool same =
            p.frequency == f && p.gainDb == g && p.q == q && p.type == type && p.bypass == bypass;
        // Exact comparison: any change, however small, recomputes the band. Type and bypass are
        // set before setBand, which takes the new frequency, gain and Q.
        if (!same) {
            p.bypass = bypass;
            p.type = type;
            p.setBand(f, g, q);
        }

        // Bands from BAND_POINTS on still shape the curve but have no handle.
        if (b >= BAND_POINTS)
            continue;
        // The marker shows the band inside the plot.
        double shownF = f;
        // For example, a 12 Hz band is placed and labelled at 19.7 Hz. The level is held between
        // -15 and 12 dB, so a +18 dB band sits at 12.
        if (shownF > 20200.0)
            shownF = 20200.0;
        else if (shownF < 19.8f)
            shownF = 19.7f;
        double shownG = std::clamp(g, -15.0, 12.0);
        CHoverPoint& point = *bandPoints[b];
        // Shelves show frequency and gain; a low-pass band shows only a whole-number frequency and
        // sits at 0 dB; every other type adds the bandwidth with three decimals.
        switch (type) {
        case EQ_TYPE_LOW_SHELF:
        case EQ_TYPE_HIGH_SHELF:
            point.tip = loc.toString(shownF, 'f', 1) + QStringLiteral("Hz\n") + loc.toString(shownG, 'f', 1) +
                        QStringLiteral("dB");
            break;
        case EQ_TYPE_LOW_PASS:
            point.tip = loc.toString(shownF, 'f', 0) + QStringLiteral("Hz\n\n");
            break;
        default:
            point.tip = loc.toString(shownF, 'f', 1) + QStringLiteral("Hz\n") + loc.toString(shownG, 'f', 1) +
                        QStringLiteral("dB\nBW:") + loc.toString(static_cast<double>(bw), 'f', 3);
            break;
        }
        point.x = m.freqToX(shownF);
        point.y = m.dbToY(type == EQ_TYPE_LOW_PASS ? 0.0 : shownG);
    }

    // The filter handles are placed after the bands, and showBandPoints runs last so that graphic
    // mode hides everything again; invalidate makes the curve draw anew.
    updateHighPass(ch);
    updateLowPass(ch);

    showBandPoints(ch);
    ui.widgetCurve->setActiveCurve(curves[ch].get());
    curves[ch]->invalidate();
}

// ---------------------------------------------------------------------------------
// Mouse

void CWidgetGraph::hoverPointActived(CHoverPoint* p)
{
    IDEVICE* dev = topDevice();
    if (!dev || !p)
        return;
    const int ch = dev->getSelectedChannel();
    const int b = bandPointIndex(p);
    if (b >= 0) {
        // A band handle beyond the channel's count selects nothing. The filter handles are made
        // active here directly, since they have no selection in the model.
        if (b < bandsOfChannel(ch))
            dev->setSelectedBand(b);
        return;
    }
    if (p == highPassPoint.get() || p == lowPassPoint.get()) {
        ui.widgetCurve->setActiveHoverPoint(p);
        update();
    }
}

void CWidgetGraph::hoverPointMoved(CHoverPoint* p)
{
    IDEVICE* dev = topDevice();
    if (!dev || !p)
        return;
    const int ch = dev->getSelectedChannel();
    if (!isValidChannel(ch))
        return;
    flushForeignDrags(ch);
    const int w = ui.widgetCurve->width();
    const int h = ui.widgetCurve->height();
    // Maps the handle's pixel x onto the 394 frequency steps. For example, in a 200 px plot, x =
    // 100 gives 100 * 394 / 199 = 197.99, which truncates to 197.
    const int index = truncToInt(p->x * 394.0 / std::max(1, w - 1));

    const int b = bandPointIndex(p);
    if (b >= 0) {
        if (b >= bandsOfChannel(ch))
            return;
        const int type = dev->getBandType(ch, b);
        int f = index;
        // Per-type limits apply before the common clamp. For example, a high shelf on the
        // subwoofer dragged to index 100 is raised to 238.
        switch (type) {
        case EQ_TYPE_PEAK:
            if (ch == CH_SUB)
                f = std::min(f, 274);
            break;
        case EQ_TYPE_LOW_SHELF:
            f = std::min(f, ch == CH_SUB ? 238 : 382);
            break;
        case EQ_TYPE_HIGH_SHELF:
            f = std::max(f, ch == CH_SUB ? 238 : 65);
            break;
        case EQ_TYPE_LOW_PASS:
            f = std::max(f, 367);
            break;
        default:
            break;
        }
        f = std::clamp(f, 35, FREQ_INDEX_MAX);

        const int half = h / 2;
        // span is 1 - h, which is negative, so a handle above the centre gives a positive level; a
        // 1 px plot would divide by zero, so it uses -1. For example, with h = 161: half is 80, y
        // = 0 gives 18 dB (held at 12), y = 80 gives 0, and y = 160 gives -18 (held at -15).
        const int span = (1 - h) == 0 ? -1 : (1 - h);
        double level = (p->y - half) * 36.0 / span;
        level = std::clamp(level, -15.0, 12.0);
        // The level becomes tenths of a dB: 4.55 dB gives GAIN_CODE_ZERO_DB + 45. A low-pass band
        // always gets the 0 dB code.
        const int gain =
            type == EQ_TYPE_LOW_PASS ? GAIN_CODE_ZERO_DB : GAIN_CODE_ZERO_DB + truncToInt(10.0 * level);

        if (b != dev->getSelectedBand())
            dev->setSelectedBand(b);
        // The drag keeps the band's Q as it is.
        const int q = dev->getBandQ(ch, b);
        // The pending count and the running timer make timera_run redraw, and make onTimeOut send
        // the band's gain.
        pendingBand[b].record(0, ch);
        if (!redrawTimer->isActive())
            redrawTimer->start();
        const ChannelPair pair = linkedPair(ch);
        // Both channels of a linked pair get the same band values; ch itself is written whether
        // linked or not.
        if (pair.linked) {
            dev->setBandFreqGainQ(pair.first, b, f, gain, q);
            dev->setBandFreqGainQ(pair.second, b, f, gain, q);
        }
        dev->setBandFreqGainQ(ch, b, f, gain, q);
        return;
    }

    if (p == highPassPoint.get()) {
        int f = index;
        switch (ch) {
        case CH_CENTER:
            f = std::clamp(f, 35, 176);
            break;
        case CH_EFFECT:
        case CH_EFFECT2:
            f = std::clamp(f, 35, 238);
            break;
        case CH_SUB:
            f = std::clamp(f, 35, 238);
            // The subwoofer's high pass stays at least one index below its low pass, and its low
            // pass at least one above its high pass (further down), so the two filters never
            // cross.
            f = std::min(f, dev->getLowPassFreq(CH_SUB) - 1);
            break;
        default:
            f = std::clamp(f, 35, 155);
            break;
        }
        // The frequency is written to the model now and sent by the next onTimeOut; the
        // notification redraws the curve.
        pendingHighPass.recordUnbounded(0, ch);
        dev->dragHighPassFreq(ch, f);
        dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
    } else if (p == lowPassPoint.get()) {
        int f = index;
        switch (ch) {
        case CH_CENTER:
            f = std::clamp(f, 286, FREQ_INDEX_MAX);
            break;
        case CH_EFFECT:
        case CH_EFFECT2:
            f = std::clamp(f, 346, FREQ_INDEX_MAX);
            break;
        case CH_SUB:
            f = std::clamp(f, 35, 274);
            f = std::max(f, dev->getHighPassFreq(CH_SUB) + 1);
            break;
        default:
            f = std::clamp(f, 367, FREQ_INDEX_MAX);
            break;
        }
        pendingLowPass.recordUnbounded(0, ch);
        dev->dragLowPassFreq(ch, f);
        dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
    }
}

void CWidgetGraph::hoverWheelUp(CHoverPoint*)
{
    // onRefresh rebuilds the selected channel whatever arg1 holds; the point is not used.
    if (IDEVICE* dev = topDevice())
        dev->notify(NOTIFY_CURVE_CHANGED, 0, 0);
}

void CWidgetGraph::hoverWheelDown(CHoverPoint* p)
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    const int b = bandPointIndex(p);
    // Selects the band only if it belongs to the selected channel and is not selected already.
    if (b >= 0 && b < bandsOfChannel(dev->getSelectedChannel()) && b != dev->getSelectedBand())
        dev->setSelectedBand(b);
}

// ---------------------------------------------------------------------------------
// Timers

void CWidgetGraph::updateLockCover(int ch)
{
    IDEVICE* dev = topDevice();
    const DeviceInfoBlock info = dev->getDeviceInfo();
    // The mode is automatic while the program's automatic-flag byte is 0. The cover shows for a
    // locked parameter group, or for a channel with a dance bank while the mode is automatic.
    const bool automatic = g_currentProgram[ProgramImage::autoFlag] == 0;
    // The output groups are covered also while the sing/dance mode switches automatically.
    const bool covered =
        isValidChannel(ch) && (info.isGroupLocked(paramsLockBit(ch)) || (hasDanceBank(ch) && automatic));
    // isHidden() == covered means the shown state is wrong; only then is the widget touched, since
    // this runs each time the event loop is about to block.
    if (ui.THR_cur->isHidden() == covered)
        ui.THR_cur->setVisible(covered);
}

void CWidgetGraph::timera_run()
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    const int ch = dev->getSelectedChannel();
    const int n = bandsOfChannel(ch);
    for (int b = 0; b < n && b < BAND_POINTS; ++b) {
        PendingParam& p = pendingBand[b];
        // Each band of the channel that is still pending asks for a redraw. Only onTimeOut counts
        // the bands down, so the timer keeps running until those sends have used up every count.
        if (p.count > PENDING_LIMIT)
            p.count = PENDING_LIMIT;
        if (p.count >= 1)
            dev->notify(NOTIFY_CURVE_CHANGED, ch, 0);
    }
    updateLockCover(ch);
    // isDragPending looks at all handles, so a band left pending on another channel keeps the
    // timer running until flushForeignDrags clears it.
    if (!isDragPending())
        redrawTimer->stop();
}

bool CWidgetGraph::isDragPending() const
{
    return std::any_of(pendingBand.begin(), pendingBand.end(),
                       [](const PendingParam& p) { return p.count >= 1; });
}

void CWidgetGraph::updateSelectedLockCover()
{
    if (IDEVICE* dev = topDevice())
        updateLockCover(dev->getSelectedChannel());
}

void CWidgetGraph::flushForeignDrags(int current)
{
    IDEVICE* dev = topDevice();
    if (m_flushing || !dev)
        return;
    // A nested call while the sends below run returns at once.
    m_flushing = true;
    for (int b = 0; b < BAND_POINTS; ++b) {
        PendingParam& p = pendingBand[b];
        if (p.isPending() && p.channel != current && isValidChannel(p.channel)) {
            // The drag wrote the model of its own channel; send that band once more.
            p.clear();
            dev->setBandGain(p.channel, b, dev->getBandGain(p.channel, b), false);
        }
    }
    if (pendingLowPass.isPending() && pendingLowPass.channel != current &&
        isValidChannel(pendingLowPass.channel)) {
        pendingLowPass.clear();
        dev->sendLowPassFreq(pendingLowPass.channel, dev->getLowPassFreq(pendingLowPass.channel));
    }
    if (pendingHighPass.isPending() && pendingHighPass.channel != current &&
        isValidChannel(pendingHighPass.channel)) {
        pendingHighPass.clear();
        dev->sendHighPassFreq(pendingHighPass.channel, dev->getHighPassFreq(pendingHighPass.channel));
    }
    m_flushing = false;
}

void CWidgetGraph::onTimeOut()
{
    IDEVICE* dev = topDevice();
    if (!dev)
        return;
    const int ch = dev->getSelectedChannel();
    flushForeignDrags(ch);
    updateLockCover(ch);
    // Lock cover and flush run on every timeout; band gains go only on send ticks, once per tick
    // until the count runs down; filter frequencies go at the first timeout after a drag.
    const bool sendTick = tickCount.advance();
    if (!isValidChannel(ch))
        return;
    if (sendTick) {
        const int n = bandsOfChannel(ch);
        for (int b = 0; b < n && b < BAND_POINTS; ++b) {
            PendingParam& p = pendingBand[b];
            if (p.count > PENDING_LIMIT)
                p.count = PENDING_LIMIT;
            if (p.count >= 1) {
                dev->setBandGain(ch, b, dev->getBandGain(ch, b), false);
                p.countDown();
            }
        }
    }
    if (pendingLowPass.isPending()) {
        dev->sendLowPassFreq(ch, dev->getLowPassFreq(ch));
        pendingLowPass.clear();
    }
    if (pendingHighPass.isPending()) {
        dev->sendHighPassFreq(ch, dev->getHighPassFreq(ch));
        pendingHighPass.clear();
    }
}

void CWidgetGraph::resizeEvent(QResizeEvent* event)
{
    CDevicePage::resizeEvent(event);
    fitScaleLabels();
    // The steps are the plot's size less one. For example, a 395 by 161 plot gives the 394 by 160
    // steps that initCalculator starts with.
    const int w = ui.widgetCurve->width() - 1;
    const int h = ui.widgetCurve->height() - 1;
    gridCalculator->setSteps(w, h);
    for (int ch = 0; ch < CHANNELS; ++ch) {
        channelCalculators[ch]->setSteps(w, h);
        for (auto& band : bandCalculators[ch])
            band->setSteps(w, h);
        highPassCalculators[ch]->setSteps(w, h);
        lowPassCalculators[ch]->setSteps(w, h);
    }
    // The steps changed, so the curves are asked to draw again.
    if (IDEVICE* dev = topDevice())
        dev->notify(NOTIFY_CURVE_CHANGED, 0, 0);
}

void CWidgetGraph::showEvent(QShowEvent* event)
{
    CDevicePage::showEvent(event);
    fitScaleLabels();
}

void CWidgetGraph::fitScaleLabels()
{
    ensurePolished(); // the style sheet's fonts apply from here on
    for (QLabel* label :
         {ui.label_8, ui.label_9, ui.label_12, ui.label_10, ui.label_13, ui.label_14, ui.label_15}) {
        // Each label starts again from 10 pt, so a box that grows lets its text grow back. The
        // font then shrinks in 0.5 pt steps while the text is wider than the box, and never below
        // 7 pt.
        QFont font = label->font();
        font.setPointSizeF(SCALE_LABEL_POINT_SIZE);
        while (font.pointSizeF() > SCALE_LABEL_POINT_SIZE_MIN &&
               QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
            font.setPointSizeF(font.pointSizeF() - 0.5);
        if (font != label->font())
            label->setFont(font);
    }
    // The page may reach past its parent's edge (the main window at its smallest size).
    int shownWidth = width();
    if (parentWidget())
        shownWidth = std::min(shownWidth, parentWidget()->width() - x());
    for (QLabel* label :
         {ui.label_16, ui.label_20, ui.label_17, ui.label_21, ui.label_18, ui.label_22, ui.label_19}) {
        QRect r = label->geometry();
        // Each label is widened to its text plus 2 px, then moved left if it reaches past the
        // shown width. For example, with shownWidth 800, a label whose right edge is 805 is moved
        // to end at 799.
        r.setWidth(std::max(r.width(), label->fontMetrics().horizontalAdvance(label->text()) + 2));
        if (r.right() >= shownWidth)
            r.moveRight(shownWidth - 1);
        if (r != label->geometry())
            label->setGeometry(r);
    }
}

void CWidgetGraph::mousePressEvent(QMouseEvent* event)
{
    // The press is accepted, so it does not reach the parent widget.
    event->accept();
}

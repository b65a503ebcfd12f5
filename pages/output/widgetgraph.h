#pragma once
// The response graph of the channel editor and the pixel mapping of its labels.
//
// The graph draws the frequency response of the selected channel (its parametric or
// graphic equaliser bands plus its high-pass and low-pass filters) over a frequency
// and level grid, with one draggable marker per band and the "H" and "L" handles of
// the filters. A drag writes the model at once; the page's tick sends the change.

#include "devicepage.h"
#include "shared/pendingparam.h"
#include "ui_WidgetGraph.h"

#include <array>
#include <memory>

class CAudioCurve;
class CChannelCalculator;
class CCoordinateCalculator;
class CCoordinateCurve;
class CCurveWidget;
class CHoverPoint;
class CPEQCalculator;
class CXoverCalculator;
class QLabel;
class QTimer;

// The x position, in plot pixels, of a frequency label at f hertz: 10 Hz maps to 0 and
// 20200 Hz to the right edge of the plot (g_graphPlot.width, at least 395). It
// differs slightly from the curve mapping of the calculators, which spans 10 Hz to
// 22200 Hz. A frequency of 0 Hz or less gives the most negative int.
int freqToGraphX(double f);

// The Q with which every band of a channel's graphic equaliser is drawn, by channel.
extern const double g_geqBandQ[12];

class CWidgetGraph : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int CHANNELS = 12;
    static constexpr int BAND_CALCULATORS = 20;
    static constexpr int BAND_POINTS = 15;

    explicit CWidgetGraph(QWidget* parent = nullptr);
    ~CWidgetGraph() override;

    // Shows the markers that channel ch uses; in graphic equaliser mode none, and the
    // plot does not react to the mouse.
    void showBandPoints(int ch);
    // Makes the scale labels show their texts whole with the installed fonts, where the
    // layout placed them: a level label (which cannot grow, the plot begins right of it)
    // takes a smaller size of its font, a frequency label grows to its text and stays
    // inside the part of the page its parent shows.
    void fitScaleLabels();

    Ui::WidgetGraph ui;

    // Drawing state, created once and kept for the page's life.
    std::unique_ptr<CCoordinateCalculator> gridCalculator;
    std::unique_ptr<CCoordinateCurve> gridCurve;
    std::array<std::unique_ptr<CAudioCurve>, CHANNELS> curves;
    std::array<std::unique_ptr<CChannelCalculator>, CHANNELS> channelCalculators;
    std::array<std::array<std::unique_ptr<CPEQCalculator>, BAND_CALCULATORS>, CHANNELS> bandCalculators;
    std::array<std::unique_ptr<CXoverCalculator>, CHANNELS> highPassCalculators;
    std::array<std::unique_ptr<CXoverCalculator>, CHANNELS> lowPassCalculators;
    std::array<double, CHANNELS> upperMarkDb;
    std::array<std::unique_ptr<CHoverPoint>, BAND_POINTS> bandPoints;
    std::unique_ptr<CHoverPoint> highPassPoint; // "H"
    std::unique_ptr<CHoverPoint> lowPassPoint;  // "L"

    // Drag bookkeeping: one record per band point and per filter handle; each belongs
    // to the channel it was dragged on.
    std::array<PendingParam, BAND_POINTS> pendingBand;
    PendingParam pendingHighPass;
    PendingParam pendingLowPass;
    SendTickCounter tickCount;
    QTimer* redrawTimer = nullptr; // 3 ms, running while a band drag is pending

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;
    void hoverPointActived(CHoverPoint* p);
    void hoverPointMoved(CHoverPoint* p);
    void hoverWheelUp(CHoverPoint* p);
    void hoverWheelDown(CHoverPoint* p);
    void timera_run();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int bandPointIndex(const CHoverPoint* p) const;
    void rebuildChannel(int ch);
    void updateHighPass(int ch);
    void updateLowPass(int ch);
    // Puts a filter handle at frequency f on the 0 dB line, with f as its tip.
    void placeFilterPoint(CHoverPoint& point, double f) const;
    void updateLockCover(int ch);
    void updateSelectedLockCover();
    // Some band point still has a drag to redraw and send.
    bool isDragPending() const;
    // Sends every drag still pending for another channel than current to its own
    // channel, so a channel switch neither moves nor drops it.
    void flushForeignDrags(int current);
    bool m_flushing = false;
};

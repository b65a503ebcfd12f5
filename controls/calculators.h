#pragma once
// Response calculators of the response graph. Each samples a response at the 395
// frequencies of g_freqTable and maps frequencies and levels to plot pixels; the plot
// size is read from g_graphPlot at every call. The
// filter formulas run only when a band or filter changes; response() is a table lookup.
// These are display approximations: the device does the real filtering.
//
// Plain objects of the GUI thread: no signals, no device calls, no locks.

#include "channels.h"
#include "codetables.h"

#include <QList>

#include <array>

// The response graph's plot in pixels. The main window's layout sets it to the plot's size;
// the calculators map frequencies and levels to it and the curves render at it.
struct GraphPlot {
    int width = 878;
    int height = 202;
};
extern GraphPlot g_graphPlot;

// The fourth band type, drawn as a second-order low pass (EQ_TYPE_3 of the model).
constexpr int EQ_TYPE_LOW_PASS = EQ_TYPE_3;

// Number of sampled frequencies (indexes of g_freqTable).
constexpr int CURVE_POINTS = FREQ_CODE_COUNT;

// Sets a range's bounds when low lies below high; any other pair leaves the range as it was.
inline void setOrderedRange(double& lowBound, double& highBound, double low, double high)
{
    if (low < high) {
        lowBound = low;
        highBound = high;
    }
}

class CCoordinateCalculator
{
public:
    CCoordinateCalculator() = default;
    virtual ~CCoordinateCalculator() = default;

    // Pixel column of a frequency: trunc(ln(f / 10) * W / ln(2220)); 10 Hz is 0.
    // A frequency of 0 or less (or not a number) gives the most negative int, far left
    // of the plot; drawing code clamps such coordinates.
    virtual int freqToX(double hz) const;
    // Pixel row of a level: H at the bottom of the level range, 0 at its top.
    virtual int dbToY(double db) const;
    virtual int indexToX(int index) const;
    virtual double reserved4(int) const { return 0.0; }
    virtual double reserved5(int) const { return 0.0; }
    // Frequency of a table index in hertz; indexes above 394 read as 394.
    virtual double freqAt(int index) const;
    // Gain code (150 = 0 dB, 0.1 dB steps) to dB.
    virtual double gainCodeToDb(int code) const;
    // First index whose frequency is at or above hz; 394 when none is.
    virtual int indexOfFreq(double hz) const;
    virtual int reserved9(double) const { return 0; }
    // Response in dB at a frequency.
    virtual double response(double hz) const;
    virtual void setFreqRange(double low, double high);
    virtual void setDbRange(double low, double high);
    virtual void setSteps(int x, int y);
    virtual void setOffsets(int x, int y);
    // response(hz) for a caller that already knows indexOfFreq(hz): the table-driven
    // calculators answer from their cache without searching the table again.
    virtual double responseAt(double hz, int index) const;

    // Fields; the graph sets them directly at construction.
    double freqLow = 10.0; // stored only; no mapping reads the frequency range
    double freqHigh = 20200.0;
    double dbLow = -18.0; // bottom and top of the plot in dbToY
    double dbHigh = 18.0;
    int stepsX = 394; // stored only
    int stepsY = 160;
    int offsetX = 0; // not used
    int offsetY = 0; // subtracted in dbToY
};

// Sum of the responses of its components (bands and filters of one channel).
class CChannelCalculator : public CCoordinateCalculator
{
public:
    ~CChannelCalculator() override = default; // the components are not owned
    double response(double hz) const override;
    virtual void addComponent(CCoordinateCalculator* component);

    QList<CCoordinateCalculator*> components;
};

// One equaliser band: peaking, low shelf, high shelf or low pass (EQ_TYPE_*).
class CPEQCalculator : public CCoordinateCalculator
{
public:
    double response(double hz) const override;
    double responseAt(double hz, int index) const override;
    // Stores the band and, unless bypassed, recomputes the cache. The owner sets type
    // and bypass before.
    void setBand(double frequency, double gainDb, double q);

    // Coefficients of the last peaking computation (b and a normalised by a0).
    struct Peak {
        double A = 0, w0 = 0, one = 1.0, alpha = 0, a0 = 0, b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    } peak;
    // Coefficients of the last low-pass computation.
    struct LowPass {
        double w0 = 0, one = 1.0, alpha = 0, a0 = 0, b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    } lowPass;
    double frequency = 0.0;
    double gainDb = 0.0;
    double q = 0.0;
    int type = EQ_TYPE_PEAK; // any value other than 1..3 draws a peaking band
    bool bypass = false;
    std::array<double, CURVE_POINTS> cache{};

private:
    // The coefficients depend on the band only; they are computed once per band and
    // every sample then costs one magnitude evaluation.
    void setPeakCoefficients(float f0, float gainDb, float q);
    void setLowPassCoefficients(float f0);
    double peakResponseDb(float f) const;
    double lowPassResponseDb(float f) const;

    // The band the cache was last computed for: setting the same band again leaves
    // the same cache, so it is not computed twice.
    bool cacheValid = false;
    int cachedType = 0;
    double cachedFrequency = 0.0;
    double cachedGain = 0.0;
    double cachedQ = 0.0;
};

// One crossover filter. One cache serves both sides and every computation clears it
// first, so an instance shows the side it computed last: use one instance per filter.
// Types: 0 no filter, 1..20 slope shapes (1..15 in the device's slope-code order),
// 21..31 flat lifts of (type - 21) * 0.6 dB; other values draw with slope 0.
class CXoverCalculator : public CCoordinateCalculator
{
public:
    double response(double hz) const override;
    double responseAt(double hz, int index) const override;
    // Store and recompute when frequency or type changed.
    virtual void setHighPass(double frequency, int type);
    virtual void setLowPass(double frequency, int type);

    double highPassFreq = 10.1;
    int highPassType = 0;
    double lowPassFreq = 20200.0;
    int lowPassType = 0;
    std::array<double, CURVE_POINTS> cache{};

private:
    void computeHighPass();
    void computeLowPass();
};

#include "calculators.h"

#include <algorithm>
#include <cmath>
#include <limits>

GraphPlot g_graphPlot;

namespace
{

unsigned plotWidth()
{
    return unsigned(g_graphPlot.width);
}

unsigned plotHeight()
{
    return unsigned(g_graphPlot.height);
}

// Truncation toward zero that saturates instead of overflowing; not-a-number gives the
// most negative int like a frequency of 0.
int truncSaturated(double v)
{
    if (!(v == v) || v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(v);
}

// The shape constants of the crossover drawing.
constexpr double XO_TWO_PI = 6.283185308;
constexpr double XO_PI = 3.141592654;

struct XoverShape {
    double slope;
    double highPassWidth;
};

// Slope (dB) and high-pass width (degrees) of crossover types 1..20.
constexpr XoverShape XOVER_SHAPES[20] = {
    {9, 106.9079},  {12, 106.9079}, {6, 71.298},    {15, 120.5537}, {18, 120.5537},
    {12, 82.298},   {21, 129.4027}, {24, 129.4027}, {18, 94.298},   {33, 137.4027},
    {36, 137.4027}, {30, 106.9079}, {42, 144.5766}, {48, 144.5766}, {36, 120.5537},
    {12, 71.3962},  {12, 84.887},   {12, 99.2024},  {12, 115.1926}, {12, 134.9264},
};

XoverShape xoverShape(int type)
{
    if (type >= 1 && type <= 20)
        return XOVER_SHAPES[type - 1];
    return {0.0, 0.0};
}

bool isLiftType(int type)
{
    return type >= 21 && type <= 31;
}

// Magnitude in dB of a normalised biquad at frequency f and sampling rate rate.
double biquadDb(double b0, double b1, double b2, double a1, double a2, double f, double rate)
{
    const double s = std::sin(2.0 * 3.141592653589793 * f / rate * 0.5);
    const double phi = 4.0 * s * s;
    const double bs = b0 + b1 + b2;
    const double as = 1.0 + a1 + a2;
    const double n = bs * bs + phi * (b0 * b2 * phi - (b1 * (b0 + b2) + 4.0 * b0 * b2));
    const double d = as * as + phi * (a2 * phi - (a1 * (1.0 + a2) + 4.0 * a2));
    return 10.0 * std::log10(n / d); // 10 (log10 N - log10 D) with one logarithm
}

constexpr double TWO_PI = 6.283185307179586;
constexpr double PEAK_RATE = 96000.0;
constexpr double LOW_PASS_RATE = 192000.0;

} // namespace

// ---- CCoordinateCalculator ---------------------------------------------------------

int CCoordinateCalculator::freqToX(double hz) const
{
    if (!(hz > 0.0))
        return std::numeric_limits<int>::min();
    static const float lnRange = float(std::log(2220.0));
    return truncSaturated(std::log(hz / 10.0) * double(plotWidth()) / double(lnRange));
}

int CCoordinateCalculator::dbToY(double db) const
{
    const double h = double(plotHeight());
    return truncSaturated(h - h / (dbHigh - dbLow) * (db - dbLow) - offsetY);
}

int CCoordinateCalculator::indexToX(int index) const
{
    return freqToX(freqAt(index));
}

double CCoordinateCalculator::freqAt(int index) const
{
    if (index > FREQ_CODE_MAX)
        index = FREQ_CODE_MAX;
    if (index < 0) // callers pass 0..394; keep a stray negative index inside the table
        index = 0;
    return freqHzTable()[index];
}

double CCoordinateCalculator::gainCodeToDb(int code) const
{
    return (code - 150) / 10.0;
}

int CCoordinateCalculator::indexOfFreq(double hz) const
{
    // The table rises strictly: a binary search finds the same first index as a walk.
    const int i = codeAtOrAbove(freqHzTable(), FREQ_CODE_COUNT, hz);
    return i < FREQ_CODE_COUNT ? i : FREQ_CODE_MAX;
}

double CCoordinateCalculator::response(double) const
{
    return 0.0;
}

double CCoordinateCalculator::responseAt(double hz, int) const
{
    return response(hz);
}

void CCoordinateCalculator::setFreqRange(double low, double high)
{
    setOrderedRange(freqLow, freqHigh, low, high);
}

void CCoordinateCalculator::setDbRange(double low, double high)
{
    setOrderedRange(dbLow, dbHigh, low, high);
}

void CCoordinateCalculator::setSteps(int x, int y)
{
    stepsX = x;
    stepsY = y;
}

void CCoordinateCalculator::setOffsets(int x, int y)
{
    offsetX = x;
    offsetY = y;
}

// ---- CChannelCalculator ------------------------------------------------------------

double CChannelCalculator::response(double hz) const
{
    const int index = indexOfFreq(hz);
    double sum = 0.0;
    for (const CCoordinateCalculator* c : components)
        sum += c->responseAt(hz, index);
    return sum;
}

void CChannelCalculator::addComponent(CCoordinateCalculator* component)
{
    components.append(component);
}

// ---- CPEQCalculator ----------------------------------------------------------------

double CPEQCalculator::response(double hz) const
{
    if (bypass)
        return 0.0;
    return cache[size_t(indexOfFreq(hz))];
}

double CPEQCalculator::responseAt(double, int index) const
{
    return bypass ? 0.0 : cache[size_t(index)];
}

void CPEQCalculator::setBand(double f0, double gain, double quality)
{
    frequency = f0;
    gainDb = gain;
    q = quality;
    if (bypass)
        return;
    const int shape = type >= EQ_TYPE_LOW_SHELF && type <= EQ_TYPE_LOW_PASS ? type : EQ_TYPE_PEAK;
    if (cacheValid && shape == cachedType && f0 == cachedFrequency && gain == cachedGain &&
        (quality == cachedQ || shape != EQ_TYPE_PEAK))
        return;
    // The band's values reach the formulas in single precision.
    const int c = indexOfFreq(f0);
    const float fc = float(freqAt(c));
    const float F = float(f0);
    if (shape == EQ_TYPE_LOW_PASS)
        setLowPassCoefficients(F);
    else // the shelves are drawn with halves of a bell of Q 3.0, whatever the band's Q
        setPeakCoefficients(F, float(gain), shape == EQ_TYPE_PEAK ? float(quality) : 3.0f);
    const double atCentre = shape == EQ_TYPE_LOW_PASS ? 0.0 : peakResponseDb(fc);
    for (int i = 0; i < CURVE_POINTS; ++i) {
        const float fi = float(freqAt(i));
        double r;
        switch (shape) {
        case EQ_TYPE_LOW_SHELF: // flat at the full gain up to the centre
            r = i <= c ? atCentre : peakResponseDb(fi);
            break;
        case EQ_TYPE_HIGH_SHELF: // flat at the full gain from the centre up
            r = i < c ? peakResponseDb(fi) : atCentre;
            break;
        case EQ_TYPE_LOW_PASS: // the gain is ignored
            r = lowPassResponseDb(fi);
            break;
        default:
            r = peakResponseDb(fi);
            break;
        }
        cache[size_t(i)] = r;
    }
    cacheValid = true;
    cachedType = shape;
    cachedFrequency = f0;
    cachedGain = gain;
    cachedQ = quality;
}

// Peaking filter of the audio-EQ cookbook at 96 kHz.
void CPEQCalculator::setPeakCoefficients(float f0, float gain, float quality)
{
    Peak& p = peak;
    p.A = std::pow(10.0, double(gain) / 40.0);
    p.w0 = TWO_PI * double(f0) / PEAK_RATE;
    p.alpha = std::sin(p.w0) / (2.0 * double(quality));
    p.a0 = 1.0 + p.alpha / p.A;
    const double cosw = std::cos(p.w0);
    p.a1 = -2.0 * cosw / p.a0;
    p.a2 = (1.0 - p.alpha / p.A) / p.a0;
    p.b0 = (1.0 + p.alpha * p.A) / p.a0;
    p.b1 = -2.0 * cosw / p.a0;
    p.b2 = (1.0 - p.alpha * p.A) / p.a0;
}

// Second-order low pass of the cookbook at 192 kHz with Q = 1/sqrt(2) (the square root
// taken in single precision).
void CPEQCalculator::setLowPassCoefficients(float f0)
{
    static const double sqrt2f = double(float(std::sqrt(2.0)));
    LowPass& p = lowPass;
    p.w0 = TWO_PI * double(f0) / LOW_PASS_RATE;
    p.alpha = std::sin(p.w0) / (2.0 / sqrt2f);
    p.a0 = 1.0 + p.alpha;
    const double cosw = std::cos(p.w0);
    p.a1 = -2.0 * cosw / p.a0;
    p.a2 = (1.0 - p.alpha) / p.a0;
    p.b0 = (1.0 - cosw) / (2.0 * p.a0);
    p.b2 = p.b0;
    p.b1 = (1.0 - cosw) / p.a0;
}

double CPEQCalculator::peakResponseDb(float f) const
{
    return biquadDb(peak.b0, peak.b1, peak.b2, peak.a1, peak.a2, double(f), PEAK_RATE);
}

double CPEQCalculator::lowPassResponseDb(float f) const
{
    return biquadDb(lowPass.b0, lowPass.b1, lowPass.b2, lowPass.a1, lowPass.a2, double(f), LOW_PASS_RATE);
}

// ---- CXoverCalculator --------------------------------------------------------------

double CXoverCalculator::response(double hz) const
{
    return cache[size_t(indexOfFreq(hz))];
}

double CXoverCalculator::responseAt(double, int index) const
{
    return cache[size_t(index)];
}

// Stores a filter's frequency and type; true when either changed.
static bool storeFilter(double& freq, int& type, double f, int t)
{
    if (f == freq && t == type)
        return false;
    type = t;
    freq = f;
    return true;
}

void CXoverCalculator::setHighPass(double f, int t)
{
    if (storeFilter(highPassFreq, highPassType, f, t))
        computeHighPass();
}

void CXoverCalculator::setLowPass(double f, int t)
{
    if (storeFilter(lowPassFreq, lowPassType, f, t))
        computeLowPass();
}

// The table has about 36 indexes per octave: index count + 35 lies close to the filter
// frequency when count is the index of half of it.
void CXoverCalculator::computeHighPass()
{
    cache.fill(0.0);
    const int type = highPassType;
    if (type == 0)
        return;
    const int count = indexOfFreq(highPassFreq * 0.5);
    int quarter = indexOfFreq(highPassFreq * 0.25);
    if (count - quarter < 35)
        quarter = count - 35;
    const int f = indexOfFreq(lowPassFreq);
    const int mid = (f + count) / 2;
    const XoverShape shape = xoverShape(type);
    const double R = (type - 21) * 0.6;
    for (int k = 0; k < CURVE_POINTS; ++k) {
        const int i = k - 35;
        const int o = i - count;
        double r = 0.0;
        if (isLiftType(type)) {
            if (i < count) {
                const double width = double(quarter - count);
                r = R - (12.0 - R) * double(o) * double(o) / (width * width);
            } else if (i < mid && count != mid) {
                const double t = double(i - mid) / double(count - mid);
                r = R * t * t;
            }
        } else {
            const double S = shape.slope;
            const double u = (o + 36) * shape.highPassWidth / 36.0;
            if (u <= 0.0) {
                r = o * (3.0 - S) / -36.0 - 3.0;
            } else if (u < 180.0) {
                const double v = u * XO_TWO_PI / 360.0 - XO_PI;
                r = S * (std::sin(v) / v - 1.0);
            }
        }
        cache[size_t(k)] += r;
    }
}

void CXoverCalculator::computeLowPass()
{
    cache.fill(0.0);
    const int type = lowPassType;
    if (type == 0)
        return;
    const int count = indexOfFreq(lowPassFreq * 0.5);
    const int c = indexOfFreq(lowPassFreq);
    const int f = indexOfFreq(highPassFreq * 0.5);
    const int mid = (f + count) / 2;
    const XoverShape shape = xoverShape(type);
    // Types without a shape have both widths 0.
    const double lowPassWidth = type >= 1 && type <= 20 ? 180.0 - shape.highPassWidth : 0.0;
    const double R = (type - 21) * 0.6;
    for (int k = 0; k < CURVE_POINTS; ++k) {
        const int i = k - 35;
        const int o = i - count;
        double r = 0.0;
        if (isLiftType(type)) {
            if (i > count) {
                // A filter at or below 10 Hz (or far above the table) has both indexes
                // equal; the fall then spans one index instead of dividing by zero.
                const double width = c != count ? double(c - count) : 1.0;
                r = R - (12.0 - R) * double(o) * double(o) / (width * width);
            } else if (i > mid) {
                const double t = double(i - mid) / double(count - mid);
                r = R * t * t;
            }
        } else {
            const double S = shape.slope;
            const double v = lowPassWidth + o * (180.0 - lowPassWidth) / 36.0;
            if (v >= 180.0) {
                r = o * (3.0 - S) / 36.0 - 3.0;
            } else if (v > 0.0) {
                const double w = v * XO_TWO_PI / 360.0;
                r = S * (std::sin(w) / w - 1.0);
            }
        }
        cache[size_t(k)] += r;
    }
}

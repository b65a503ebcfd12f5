#include "widgetgraph.h"

#include "top.h"

#include <algorithm>
#include <cmath>
#include <limits>

int freqToGraphX(double f)
{
    if (!(f > 0.0))
        return std::numeric_limits<int>::min();
    const int width = g_top ? g_top->graphWidth : 878;
    const double span = static_cast<float>(std::log(2020.0));
    const double x = std::log(f / 10.0) * std::max(width, 395) / span;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

#pragma once
// The fixed band labels of the channel editor and the effect report.

#include <QString>

#include <array>

// Band label texts: one row of 15 texts per channel number 0..11; cells without a band are
// empty.
extern const std::array<std::array<QString, 15>, 12> g_bandLabelTexts;

#pragma once
// Display texts and colours shared by the whole program. Built once before main runs;
// nothing writes them afterwards.

#include "bandlabels.h" // g_bandLabelTexts, shared with the effect report

#include <QColor>
#include <QString>

#include <array>

// Percent texts of the microphone page by parameter value 0..104: "-50%" .. "0%" ..
// "+50%"; values 101..104 read "+50%" again.
extern const std::array<QString, 105> g_percentTexts;

// Reverb type names by reverb type value 0..18.
extern const std::array<QString, 19> g_reverbTypeTexts;

// "12.0", "12.5" .. "20.0" (kHz) and "20", "25" .. "200" (Hz): lists of the channel editor.
extern const std::array<QString, 17> g_khzTexts12to20;
extern const std::array<QString, 37> g_hzTexts20to200;

// Curve colour of each channel number 0..11.
extern const std::array<QColor, 12> g_channelColors;

// The Chinese text while the device's language flag is non-zero, else the English one.
inline QString textByLanguage(unsigned language, const char* chinese, const char* english)
{
    return language ? QString::fromUtf8(chinese) : QString::fromLatin1(english);
}

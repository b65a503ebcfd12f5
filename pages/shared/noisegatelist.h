#pragma once
// The noise-gate choice of the microphone and music pages: item 0 is off, item k
// (1..49) the threshold k - 91 dB ("-90dB" .. "-42dB"). The device takes the item index.

#include <QString>
#include <QStringList>

class QComboBox;

constexpr int NOISE_GATE_ITEMS = 50;
constexpr int NOISE_GATE_MAX = NOISE_GATE_ITEMS - 1;

// The 50 item texts; item 0 reads offText.
QStringList noiseGateTexts(const QString& offText = QStringLiteral("关"));

// Replaces the items of combo with the noise-gate list, ten visible at a time.
void fillNoiseGateList(QComboBox* combo, const QString& offText = QStringLiteral("关"));

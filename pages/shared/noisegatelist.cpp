/*
 * Produces the noise-gate item texts and loads them into a combo box.
 */
#include "shared/noisegatelist.h"

#include <QComboBox>

QStringList noiseGateTexts(const QString& offText)
{
    QStringList items;
    items.reserve(NOISE_GATE_ITEMS);
    items << offText;
    for (int k = 1; k < NOISE_GATE_ITEMS; ++k)
        items << QStringLiteral("%1dB").arg(k - 91);
    return items;
}

void fillNoiseGateList(QComboBox* combo, const QString& offText)
{
    // Clearing first means a repeated fill never stacks a second set of items.
    combo->clear();
    combo->addItems(noiseGateTexts(offText));
    combo->setMaxVisibleItems(10);
}

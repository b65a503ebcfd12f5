/*
 * Builds the shared display tables during static initialisation, each by a helper in the anonymous
 * namespace that returns the finished array.
 */
#include "globaltexts.h"

#include <QCoreApplication>

namespace
{

std::array<QString, 105> makePercentTexts()
{
    std::array<QString, 105> texts;
    for (int i = 0; i < 105; ++i) {
        // Index 0 gives -50 and index 50 gives 0, with no sign; 75 gives +25, and 101..104 are
        // pinned to 50.
        const int percent = i <= 100 ? i - 50 : 50;
        texts[size_t(i)] =
            (percent > 0 ? QStringLiteral("+") : QString()) + QString::number(percent) + QLatin1Char('%');
    }
    return texts;
}

std::array<QString, 19> makeReverbTypeTexts()
{
    // Names 2..18 go through the translation function; no translation is installed.
    auto tr = [](const char* text) { return QCoreApplication::translate("QObject", text); };
    // Entries 0 and 1 are the same text, shown for both of the first two reverb type values.
    return {QStringLiteral("关"), QStringLiteral("关"), tr("小房间B"),      tr("小房间C"),
            tr("房间A"),          tr("房间B"),          tr("小厅A"),        tr("小厅 B"),
            tr("大厅A"),          tr("大厅B"),          tr("Short Plate"),  tr("Vocal Plate"),
            tr("Church A"),       tr("Church B"),       tr("Cathedral"),    tr("Gated Reverb A"),
            tr("Gated Reverb B"), tr("Gated Plate A"),  tr("Gated Plate B")};
}

std::array<QString, 17> makeKhzTexts()
{
    std::array<QString, 17> texts;
    for (int i = 0; i < 17; ++i)
        texts[size_t(i)] = QString::asprintf("%.1f", 12.0 + 0.5 * i);
    return texts;
}

std::array<QString, 37> makeHzTexts()
{
    std::array<QString, 37> texts;
    for (int i = 0; i < 37; ++i)
        texts[size_t(i)] = QString::number(20 + 5 * i);
    return texts;
}

} // namespace

const std::array<QString, 105> g_percentTexts = makePercentTexts();
const std::array<QString, 19> g_reverbTypeTexts = makeReverbTypeTexts();
const std::array<QString, 17> g_khzTexts12to20 = makeKhzTexts();
const std::array<QString, 37> g_hzTexts20to200 = makeHzTexts();
// Several channels share a colour, so colour alone does not tell the channels apart.
const std::array<QColor, 12> g_channelColors = {QColor(Qt::red),     QColor(Qt::green), QColor(Qt::yellow),
                                                QColor(Qt::magenta), QColor(Qt::red),   QColor(Qt::cyan),
                                                QColor(Qt::magenta), QColor(Qt::cyan),  QColor(Qt::green),
                                                QColor(Qt::cyan),    QColor(Qt::red),   QColor(Qt::yellow)};

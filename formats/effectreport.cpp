/*
 * Turns a raw program image into a text report of the microphone, effect, echo, reverb and music
 * settings, with tab-separated columns and CRLF line ends, and encodes it as GBK. A Report holds
 * the image pointer and size and accumulates the text. Its at() reads 0 past the given size, so a
 * null or short image still yields a full report of zero values. effectReportText and the two
 * section helpers append lines in a fixed order that defines the report layout. Band rows take
 * their frequency text from g_bandLabelTexts instead of from the image.
 */
#include "effectreport.h"

#include "bandlabels.h"
#include "codetables.h"
#include "conversions.h"
#include "gbkname.h"
#include "programimage.h"

#include <algorithm>

namespace
{

const QString TAB = QStringLiteral("\t");
const QString CRLF = QStringLiteral("\r\n");

// Band label rows of the report's blocks.
constexpr int LABEL_ROW_MIC = 0;
// Rows of g_bandLabelTexts that the blocks read: row 1 for the music bands and row 4 for the
// effect bands.
constexpr int LABEL_ROW_MUSIC = 1;
constexpr int LABEL_ROW_EFFECT = 4;

class Report
{
public:
    Report(const uint8_t* image, std::size_t size) : img(image), size(size) {}

    QString text;

    // Casting to size_t turns a negative offset, such as the -1 of a missing layout entry, into a
    // huge value, so it reads 0.
    uint8_t at(int off) const { return std::size_t(off) < size ? img[off] : 0; }
    // Little-endian; e.g. bytes 0x2C, 0x01 give 300.
    unsigned word(int off) const { return unsigned(at(off)) | unsigned(at(off + 1)) << 8; }

    // value ends with a tab before CRLF and shortLine does not; which one a line uses fixes the
    // exact bytes of the report.
    void value(const QString& label, const QString& v) { text += label + TAB + v + TAB + CRLF; }
    void shortLine(const QString& label, const QString& v) { text += label + TAB + v + CRLF; }
    void blank() { text += CRLF; }
    void filter(const QString& label, int off)
    {
        // The slope byte sits two bytes after the frequency word.
        text += label + slopeText(at(off + 2)) + TAB + QStringLiteral("频率:") + freqText(word(off)) + CRLF;
    }
    void bands(const QString& prefix, int off, int count, int labelRow, bool music)
    {
        for (int k = 0; k < count; ++k) {
            const int b = off + 6 * k;
            const unsigned gain = word(b + 2);
            const uint8_t type = at(b + 5);
            // Gain is (code - 150) / 10 dB, e.g. code 150 gives 0.0 dB and 120 gives -3.0 dB.
            // Music bands whose type nibble is 3 or more show six spaces instead.
            const QString gainColumn = music && (type & 0x0F) >= 3
                                           ? QStringLiteral("      ")
                                           : QStringLiteral("增益=") +
                                                 QString::number((int(gain) - 150) / 10.0, 'f', 1) +
                                                 QStringLiteral("dB");
            // Every band shows its fixed label in place of its frequency, Q and type.
            text += prefix + QString::number(k + 1) + QStringLiteral(":") + TAB;
            // k must stay below 15, the row length; callers pass 15 or 10 bands.
            text += QStringLiteral("频率=") + g_bandLabelTexts[labelRow][std::size_t(k)] + TAB;
            text += gainColumn + TAB;
            // Fixed placeholders fill the Q and type columns.
            text += QStringLiteral("--") + TAB;
            text += QStringLiteral("  ") + TAB;
            // Bit 4 of the type byte marks a bypassed band.
            text += ((type & 0x10) ? QStringLiteral("直通") : QStringLiteral("     ")) + TAB;
            text += CRLF;
        }
    }

    static QString freqText(unsigned index)
    {
        // Clamping keeps the table read in range. Entries below FREQ_CODE_FIRST_WHOLE_HZ are
        // divided by 10, and 'g' with 6 digits drops trailing zeros.
        const int i = int(std::min<unsigned>(index, FREQ_CODE_MAX));
        double hz = g_freqTable[i];
        if (i < FREQ_CODE_FIRST_WHOLE_HZ)
            hz /= 10.0;
        return QString::number(hz, 'g', 6) + QStringLiteral("Hz");
    }
    static QString slopeText(uint8_t code)
    {
        // Code 0 and codes above 15 read as flat.
        if (code < 1 || code > 15)
            return QStringLiteral("平直");
        static const char* const slopes[] = {"-12dB", "-18dB", "-24dB", "-36dB", "-48dB"};
        static const char* const kinds[] = {"贝塞尔", "巴特沃斯", "林奎瑞利"};
        // Codes 1..15 form five slopes of three kinds each; e.g. code 5 gives (4 / 3) = 1, so
        // "-18dB", and 4 % 3 = 1, so the second kind.
        return QString::fromUtf8(slopes[(code - 1) / 3]) + QString::fromUtf8(kinds[(code - 1) % 3]);
    }
    static QString percent(int b) { return QString::number(b) + QStringLiteral("%"); }
    static QString echoTime(int b) { return QString::number(EchoDelayMs::toMs(b)) + QStringLiteral("ms"); }
    static QString phase(int b) { return b == 0 ? QStringLiteral("0度") : QStringLiteral("180度"); }
    static QString onOff(int b) { return b == 0 ? QStringLiteral("关") : QStringLiteral("开"); }
    static QString feedback(int b)
    {
        return b == 0 ? QStringLiteral("关") : QString::number(b) + QStringLiteral("级");
    }
    // Only bit 0 of the bypass flag counts.
    static QString eqState(int b) { return (b & 1) ? QStringLiteral("全直通") : QStringLiteral("有效"); }

private:
    const uint8_t* img;
    std::size_t size;
};

// The filters, noise gate, feedback suppression and equaliser of microphone 1 (CH_MIC_A) or 2.
void microphone(Report& r, int ch, int group)
{
    const QString mic = QStringLiteral("话筒") + QString::number(ch - CH_MIC_A + 1);
    // The high-pass record is reported as the low cut and the low-pass record as the high cut.
    r.filter(mic + QStringLiteral("低切 斜率："), imageHighPassOffset(ch, false));
    r.filter(mic + QStringLiteral("高切 斜率："), imageLowPassOffset(ch, false));
    r.shortLine(mic + QStringLiteral("噪声门："), Report::onOff(r.at(group + ProgramImage::micNoiseGate)));
    r.shortLine(mic + QStringLiteral("反馈抑制："),
                Report::feedback(r.at(group + ProgramImage::micFeedback)));
    r.shortLine(mic + QStringLiteral("滤波器："), Report::eqState(r.at(imageEqBypassOffset(ch, false))));
    r.bands(mic + QStringLiteral("滤波器"), imageEqOffset(ch, false), 15, LABEL_ROW_MIC, false);
}

// The filters, noise gate and equaliser of one music side (CH_MUSIC_L or CH_MUSIC_R). Both
// sides carry the same labels, those of the left low cut and the right high cut among them;
// the noise gate reads "on" only for 1.
void music(Report& r, int ch, int gate)
{
    r.filter(QStringLiteral("音乐左低切 斜率："), imageHighPassOffset(ch, false));
    r.filter(QStringLiteral("音乐右高切 斜率："), imageLowPassOffset(ch, false));
    // Only exactly 1 reads "on" here, while onOff treats any non-zero value as on.
    r.value(QStringLiteral("音乐噪声门："), r.at(gate) == 1 ? QStringLiteral("开") : QStringLiteral("关"));
    r.shortLine(QStringLiteral("效果滤波器："), Report::eqState(r.at(imageEqBypassOffset(ch, false))));
    r.bands(QStringLiteral("音乐滤波器"), imageEqOffset(ch, false), 15, LABEL_ROW_MUSIC, true);
}

} // namespace

QString effectReportText(const uint8_t* image, std::size_t size)
{
    // A null image gets size 0, so every read gives 0.
    Report r(image, image ? size : 0);
    r.value(QStringLiteral("参数项"), QStringLiteral("参数值"));

    // Microphone A. The first line is the microphone master volume.
    r.value(QStringLiteral("话筒音量："), GainHalfDb::text(std::min<int>(r.at(ProgramImage::micVolume), 85)));
    r.value(QStringLiteral("话筒音量1："), GainHalfDb::text(std::min<int>(r.at(ProgramImage::micA), 61)));
    microphone(r, CH_MIC_A, ProgramImage::micA);

    // Microphone B: its channel volume twice, once with each limit.
    r.value(QStringLiteral("话筒2音量："), GainHalfDb::text(std::min<int>(r.at(ProgramImage::micB), 85)));
    r.value(QStringLiteral("话筒2音量："), GainHalfDb::text(std::min<int>(r.at(ProgramImage::micB), 61)));
    microphone(r, CH_MIC_B, ProgramImage::micB);

    // Effect send.
    r.value(QStringLiteral("话筒效果音量："), GainHalfDb::text(r.at(ProgramImage::effect)));
    r.value(QStringLiteral("话筒直达声音量："), Report::percent(r.at(ProgramImage::effectDirectGain)));
    r.value(QStringLiteral("话筒直达声相位："), Report::phase(r.at(ProgramImage::effectDirectPhase)));
    r.blank();
    r.filter(QStringLiteral("效果低切 斜率："), imageHighPassOffset(CH_EFFECT, false));
    r.filter(QStringLiteral("效果高切 斜率："), imageLowPassOffset(CH_EFFECT, false));
    r.shortLine(QStringLiteral("效果滤波器："), Report::eqState(r.at(imageEqBypassOffset(CH_EFFECT, false))));
    r.bands(QStringLiteral("效果滤波器"), imageEqOffset(CH_EFFECT, false), 10, LABEL_ROW_EFFECT, false);

    // Echo.
    const int mode = std::min<int>(r.at(ProgramImage::echoMode), 2);
    static const char* const modes[] = {"单声道", "立体声", "双回声"};
    const bool dual = mode == 2;
    r.value(QStringLiteral("回声模式："), QString::fromUtf8(modes[mode]));
    r.value(QStringLiteral("回声音量："),
            GainHalfDb::text(r.at(ProgramImage::echoVolume))); // no limit on the echo volume
    r.value(QStringLiteral("回声相位："), Report::phase(r.at(ProgramImage::echoPhase)));
    r.value(dual ? QStringLiteral("回声1时间：") : QStringLiteral("回声时间："),
            Report::echoTime(r.at(ProgramImage::echoDelay)));
    r.value(dual ? QStringLiteral("回声1深度：") : QStringLiteral("回声深度："),
            Report::percent(r.at(ProgramImage::echoDepth)));
    // Dual mode adds the second echo's lines and numbers the first echo's labels.
    if (dual) {
        r.value(QStringLiteral("回声2时间："), Report::echoTime(r.at(ProgramImage::echo2Delay)));
        r.value(QStringLiteral("回声2深度："), Report::percent(r.at(ProgramImage::echo2Depth)));
    }
    r.value(QStringLiteral("回声混响厚度："), Report::onOff(r.at(ProgramImage::echoThickness)));
    r.blank();

    // Reverb.
    static const char* const reverbTypes[] = {"关", "房间", "小厅", "大厅", "教堂", "大教堂", "人声"};
    const uint8_t reverbType = r.at(ProgramImage::reverbType);
    // A type above 6 shows as the first entry.
    r.value(QStringLiteral("混响类型："), QString::fromUtf8(reverbTypes[reverbType <= 6 ? reverbType : 0]));
    r.value(QStringLiteral("混响音量："), GainHalfDb::text(r.at(ProgramImage::reverbVolume)));
    r.value(QStringLiteral("混响相位："), Report::phase(r.at(ProgramImage::reverbPhase)));
    r.value(QStringLiteral("混响预延时："),
            QString::number(ReverbPredelayMs::toMs(r.at(ProgramImage::reverbPredelay))) +
                QStringLiteral("ms"));
    r.value(QStringLiteral("混响时间："),
            QString::number(double(ReverbTimeSec::toSec(r.at(ProgramImage::reverbTime))), 'f', 1) +
                QStringLiteral("s"));
    r.blank();

    // Music L and R.
    r.value(QStringLiteral("音乐输入音量："), GainHalfDb::text(r.at(ProgramImage::music)));
    music(r, CH_MUSIC_L, ProgramImage::musicNoiseGateL);
    r.blank();
    music(r, CH_MUSIC_R, ProgramImage::musicNoiseGateR);
    r.blank();

    static const char* const pitches[] = {"b7", "b6", "b5", "b4", "b3", "b2", "b1", "#",
                                          "#1", "#2", "#3", "#4", "#5", "#6", "#7"};
    const uint8_t pitch = r.at(ProgramImage::musicPitch);
    // A pitch above 14 shows as the first entry, "b7".
    r.shortLine(QStringLiteral("音乐变调："), QString::fromUtf8(pitches[pitch <= 14 ? pitch : 0]));
    r.blank();
    return r.text;
}

QByteArray effectReportBytes(const uint8_t* image, std::size_t size)
{
    // The same text as effectReportText, converted to bytes by encodeGbk.
    return encodeGbk(effectReportText(image, size));
}

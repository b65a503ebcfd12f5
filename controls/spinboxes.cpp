/*
 * Converts between spin box codes and display texts. Every box derives from CPatternSpinBox, whose
 * regular-expression validator decides what can be typed. Each box maps an integer code to text in
 * textFromValue and back in valueFromText, either by arithmetic or through code tables. Numbers
 * are read in the C locale, and leftmostLongestHead splits a text into a number and its unit.
 * CMultSpinBox picks its mapping, pattern, suffix and maximum from a type number through multKind.
 */
#include "spinboxes.h"

#include "codetables.h"
#include "globaltexts.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>

namespace
{

const QLocale& cLocale()
{
    // The C locale uses a point as the decimal separator and no group separators, whatever the
    // system locale.
    static const QLocale c = QLocale::c();
    return c;
}

// One decimal, C conventions.
QString oneDecimal(double v)
{
    return cLocale().toString(v, 'f', 1);
}

QString printf2(const char* format, double v)
{
    return QString::asprintf(format, v);
}

// A number as C reads it; ok is false when the text is not a number at all.
double readDouble(const QString& text, bool* ok = nullptr)
{
    bool good = false;
    const double v = cLocale().toDouble(text, &good);
    if (ok)
        *ok = good;
    // Text that is not a number reads as 0.
    return good ? v : 0.0;
}

int truncToInt(double v)
{
    // NaN is the only value unequal to itself and gives 0; values beyond int saturate, and the
    // rest truncate toward zero, so 178.6 gives 178 and -0.7 gives 0.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

QRegularExpression wholeMatch(const QString& pattern)
{
    // Anchoring makes the pattern match the whole substring it is tested on.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// The signed decimal number of the mixer and gain patterns.
const char* const SIGNED_NUMBER = "(\\-)?([0-9]+(\\.))?[0-9]*";
// Matches empty text, digits, digits with a trailing point, or digits, point and digits; a leading
// point alone, as in .5, does not match.
const char* const UNSIGNED_NUMBER = "([0-9]+(\\.))?[0-9]*";

// Reads the signed number in front of the tail pattern. Returns false to keep the
// current value (no match, or a lone "-"); an empty number reads as 0.
bool readSignedNumber(const QString& text, const QString& tail, double* x)
{
    QString number;
    // With tail (\s*)(dB), the text -3.5 dB captures -3.5, and a text without dB matches nothing,
    // so the value stays.
    if (!spintext::leftmostLongestHead(text, QString::fromLatin1(SIGNED_NUMBER), tail, &number))
        return false;
    if (number == QLatin1String("-"))
        return false;
    *x = number.isEmpty() ? 0.0 : readDouble(number);
    return true;
}

} // namespace

// Tries start positions from the left, then spans from the longest, then splits that give the head
// the most text. It takes the first split where head matches text[p, k) and tail matches text[k,
// e); text after e is ignored, so with an empty tail 12abc captures 12. A head that can match
// empty text never fails with an empty tail. About n³/6 splits are tried, each with up to two
// regex matches.
bool spintext::leftmostLongestHead(const QString& text, const QString& head, const QString& tail,
                                   QString* capture)
{
    const QRegularExpression headRe = wholeMatch(head);
    const QRegularExpression tailRe = wholeMatch(tail);
    const int n = int(text.size());
    for (int p = 0; p <= n; ++p) {
        for (int e = n; e >= p; --e) {
            for (int k = e; k >= p; --k) {
                if (!tailRe.match(text.mid(k, e - k)).hasMatch())
                    continue;
                if (!headRe.match(text.mid(p, k - p)).hasMatch())
                    continue;
                if (capture)
                    *capture = text.mid(p, k - p);
                return true;
            }
        }
    }
    return false;
}

// ---- bases -------------------------------------------------------------------------

CPatternSpinBox::CPatternSpinBox(QWidget* parent, const QString& pattern) : QSpinBoxCliced(parent)
{
    setPattern(pattern);
}

QValidator::State CPatternSpinBox::validate(QString& text, int& pos) const
{
    if (!validator)
        return QValidator::Acceptable;
    return validator->validate(text, pos);
}

QString CPatternSpinBox::pattern() const
{
    return validator ? validator->regularExpression().pattern() : QString();
}

void CPatternSpinBox::setPattern(const QString& pattern)
{
    // The new validator is parented to the box, so the box owns it.
    delete validator;
    // QRegularExpressionValidator matches the whole text.
    validator = new QRegularExpressionValidator(QRegularExpression(pattern), this);
}

// ---- fixed-rule boxes --------------------------------------------------------------

CFreqSpinBox::CFreqSpinBox(QWidget* parent)
    : CPatternSpinBox(parent, QStringLiteral("(([0-9]+(\\.))?[0-9]*)(\\s*)(Hz)?"))
{
}

QString CFreqSpinBox::textFromValue(int value) const
{
    // Codes below FREQ_CODE_FIRST_WHOLE_HZ hold tenths of a hertz and show one decimal; the others
    // are whole hertz.
    value = std::clamp(value, 0, FREQ_CODE_MAX);
    if (value < FREQ_CODE_FIRST_WHOLE_HZ)
        return printf2("%.1f", g_freqTable[value] / 10.0);
    return printf2("%.0f", double(g_freqTable[value]));
}

int CFreqSpinBox::valueFromText(const QString& text) const
{
    QString number;
    double hz = 0.0;
    // A missing or empty number reads as 0 Hz before the table lookup.
    if (spintext::leftmostLongestHead(text, QString::fromLatin1(UNSIGNED_NUMBER), QStringLiteral("\\s*(Hz)?"),
                                      &number) &&
        !number.isEmpty())
        hz = readDouble(number);
    // 395 (above the table) is clamped to the box's maximum by the box.
    return codeAtOrAbove(g_freqTable, FREQ_CODE_COUNT, hz);
}

CMULTX::CMULTX(QWidget* parent) : CPatternSpinBox(parent, QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)"))
{
    setMaximum(192);
}

QString CMULTX::textFromValue(int value) const
{
    // Code 180 reads 0.0 and each code is half a unit: 0 gives -90.0 and 192 gives 6.0.
    return oneDecimal((value - 180) * 0.5);
}

int CMULTX::valueFromText(const QString& text) const
{
    double x = 0.0;
    if (!readSignedNumber(text, QString(), &x))
        return value();
    // Inverse: -3.5 gives 2 * -3.5 + 180 = 173, and text after the number is ignored.
    return truncToInt(2 * x + 180);
}

CMULTY::CMULTY(QWidget* parent) : CPatternSpinBox(parent, QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)"))
{
    setMaximum(192);
}

QString CMULTY::textFromValue(int value) const
{
    // The scale is reversed, (12 - value) / 2: 0 gives 6.0, 12 gives 0.0 and 192 gives -90.0.
    return oneDecimal((192 - value - 180) * 0.5);
}

int CMULTY::valueFromText(const QString& text) const
{
    double x = 0.0;
    if (!readSignedNumber(text, QString(), &x))
        return value();
    // 6 gives 192 - 192 = 0.
    return truncToInt(192 - (2 * x + 180));
}

CEQQSpinBox::CEQQSpinBox(QWidget* parent)
    : CPatternSpinBox(parent, QStringLiteral("([0-9]+\\.)?[0-9]?[0-9]?[0-9]*"))
{
    CEQQSpinBox::setType(0);
}

void CEQQSpinBox::setType(int)
{
    // The argument is not used: every type gets the same pattern and maximum.
    type = 0;
    setPattern(QStringLiteral("([0-9]+\\.)?[0-9]?[0-9]?[0-9]*"));
    setMaximum(BANDWIDTH_CODE_MAX);
}

QString CEQQSpinBox::textFromValue(int value) const
{
    value = std::clamp(value, 0, BANDWIDTH_CODE_MAX);
    // Shows three decimals in the widget's locale.
    return locale().toString(g_bandwidthTable[value], 'f', 3);
}

int CEQQSpinBox::valueFromText(const QString& text) const
{
    // 40 (wider than the table) is clamped to 39 by the box.
    return codeAtOrAbove(g_bandwidthTable, BANDWIDTH_CODE_COUNT, readDouble(text));
}

CCOMP_ATTACKSpinBox::CCOMP_ATTACKSpinBox(QWidget* parent)
    : CPatternSpinBox(parent, QStringLiteral("([0-9]+\\.)?[0-9]*(ms)?"))
{
}

QString CCOMP_ATTACKSpinBox::textFromValue(int value) const
{
    value = std::clamp(value, 0, COMP_TIME_CODE_MAX);
    return printf2("%.2f", g_attackTimesMs[value]);
}

int CCOMP_ATTACKSpinBox::valueFromText(const QString& text) const
{
    QString rest = text;
    // Removes each m or s together with the character after it, so 5.00ms becomes 5.00; text that
    // does not read as a number looks up 0.
    rest.remove(QRegularExpression(QStringLiteral("[ms].")));
    return codeAtOrAbove(g_attackTimesMs, COMP_TIME_CODE_COUNT, readDouble(rest));
}

CCOMP_RELEASESpinBox::CCOMP_RELEASESpinBox(QWidget* parent)
    : CPatternSpinBox(parent, QStringLiteral("([0-9]+\\.)?[0-9]*[0-9]*[0-9]*(s)?"))
{
}

QString CCOMP_RELEASESpinBox::textFromValue(int value) const
{
    value = std::clamp(value, 0, COMP_TIME_CODE_MAX);
    return printf2("%.3f", g_releaseTimesS[value]);
}

int CCOMP_RELEASESpinBox::valueFromText(const QString& text) const
{
    QString rest = text;
    // Every s is removed, wherever it stands, so 1.250s reads as 1.25.
    rest.remove(QLatin1Char('s'));
    return codeAtOrAbove(g_releaseTimesS, COMP_TIME_CODE_COUNT, readDouble(rest));
}

CHEXSpinBox::CHEXSpinBox(QWidget* parent) : CPatternSpinBox(parent, QStringLiteral("[0-9A-Fa-f]{1,2}"))
{
    setRange(0, 255);
}

QString CHEXSpinBox::textFromValue(int value) const
{
    // Two upper-case digits: 10 shows 0A.
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int CHEXSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const int v = text.toInt(&ok, 16);
    // Unreadable text gives 0.
    return ok ? v : 0;
}

GainHalfDbSpinBox::GainHalfDbSpinBox(QWidget* parent, int zero)
    : CPatternSpinBox(parent, QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)(\\s*)(dB)")), zeroCode(zero)
{
}

QString GainHalfDbSpinBox::textFromValue(int value) const
{
    // zeroCode is the code shown as 0.0; with zeroCode 60, code 59 shows -0.5.
    return oneDecimal((value - zeroCode) * 0.5);
}

int GainHalfDbSpinBox::valueFromText(const QString& text) const
{
    double x = 0.0;
    // Both the pattern and this call need the dB unit, and text without it keeps the current
    // value; -0.5 dB gives 59 with zeroCode 60.
    if (!readSignedNumber(text, QStringLiteral("(\\s*)(dB)"), &x))
        return value();
    return truncToInt(2 * x + zeroCode);
}

LOWFRQSpinBox::LOWFRQSpinBox(QWidget* parent) : QDoubleSpinBoxCliced(parent) {}

QString LOWFRQSpinBox::textFromValue(double value) const
{
    // The minimum shows off; other values are rounded to whole numbers.
    if (value == minimum())
        return QStringLiteral("off");
    return printf2("%.0f", value);
}

// ---- CMultSpinBox ------------------------------------------------------------------
//
// Type numbers are the parameter numbers of the pages:
//   0, 40                      switch: "OFF" / "ON"
//   1, 54, 57-61, 87           level: (v - 60) / 2 "dB"
//   2, 55, 88                  phase: "+" / "-"
//   41, 42, 45, 47-53, 62, 84-86  percent 0..100 "%"
//   43, 83                     "OFF", "50Hz" .. "1000Hz"
//   44                         "8KHz" .. "16KHz"
//   46, 81                     time in tens of milliseconds (suffix "0ms")
//   56                         "4 FILTERS" / "2 FILTERS"
//   80                         reverb type names
//   82                         time in tenths of a second, "2.5s"
//   89, 90                     time in half milliseconds ("毫秒" / "ms")
//   160                        level v - 20 "dBu"

namespace
{

enum class MultKind {
    None,
    Switch,
    HalfDb,
    Phase,
    Percent,
    Hz50,
    KHz,
    TensMs,
    Filters,
    Reverb,
    Seconds,
    HalfMs,
    Dbu,
};

MultKind multKind(int type)
{
    switch (type) {
    case 0:
    case 40:
        return MultKind::Switch;
    case 1:
    case 54:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 87:
        return MultKind::HalfDb;
    case 2:
    case 55:
    case 88:
        return MultKind::Phase;
    case 41:
    case 42:
    case 45:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 62:
    case 84:
    case 85:
    case 86:
        return MultKind::Percent;
    case 43:
    case 83:
        return MultKind::Hz50;
    case 44:
        return MultKind::KHz;
    case 46:
    case 81:
        return MultKind::TensMs;
    case 56:
        return MultKind::Filters;
    case 80:
        return MultKind::Reverb;
    case 82:
        return MultKind::Seconds;
    case 89:
    case 90:
        return MultKind::HalfMs;
    case 160:
        return MultKind::Dbu;
    // Type numbers not listed give None.
    default:
        return MultKind::None;
    }
}

// The unit of the half-millisecond types: type 89 shows "毫秒", type 90 "ms"; each
// pattern asks for the unit its own text shows.
QString halfMsUnit(int type)
{
    return type == 89 ? QStringLiteral("毫秒") : QStringLiteral("ms");
}

QString hz50Pattern()
{
    QString p = QStringLiteral("(OFF)?(off)?");
    // Two OFF spellings come first, then 60 optional groups: 20 values, each with Hz, hz or no
    // unit, such as (150Hz)?. As every group is optional, empty text and runs of several values
    // also pass.
    for (const char* unit : {"Hz", "hz", ""})
        for (int i = 1; i <= 20; ++i)
            p += QStringLiteral("(%1%2)?").arg(50 * i).arg(QLatin1String(unit));
    return p;
}

QString reverbPattern()
{
    QString p;
    // Each name is escaped and optional, in index order.
    for (const QString& name : g_reverbTypeTexts)
        p += QLatin1Char('(') + QRegularExpression::escape(name) + QStringLiteral(")?");
    return p;
}

QString halfDbText(double db)
{
    const QString t = oneDecimal(db);
    // The decimal is dropped only for exact zero: code 60 shows 0, 61 shows 0.5 and 59 shows -0.5.
    return t == QLatin1String("0.0") ? QStringLiteral("0") : t;
}

} // namespace

CMultSpinBox::CMultSpinBox(QWidget* parent) : CPatternSpinBox(parent, QString())
{
    // setType(0) gives the switch kind.
    CMultSpinBox::setType(0);
}

void CMultSpinBox::setType(int newType)
{
    type = newType;
    QString suffix;
    QString pattern;
    int maximum = 0;
    switch (multKind(newType)) {
    case MultKind::None:
        setSuffix(QSpinBox::suffix()); // shows the text of the new type (empty) with the old suffix
        return;
    case MultKind::Switch:
        pattern = QStringLiteral("(off)?(OFF)?(ON)?(on)?");
        maximum = 1;
        break;
    case MultKind::HalfDb:
        suffix = QStringLiteral("dB");
        pattern = QStringLiteral("((\\-)?([0-9]+(\\.))?[0-9]*)(\\s*)(dB)");
        maximum = 60;
        break;
    case MultKind::Phase:
        pattern = QStringLiteral("([+-])?");
        maximum = 1;
        break;
    case MultKind::Percent:
        suffix = QStringLiteral("%");
        pattern = QStringLiteral("(\\d{0,3})(\\s*)(%)?");
        maximum = 100;
        break;
    case MultKind::Hz50:
        pattern = hz50Pattern();
        maximum = 20;
        break;
    case MultKind::KHz:
        pattern = QStringLiteral("(8)?(9)?(10)?(11)?(12)?(13)?(14)?(15)?(16)?(KHz)?(khz)?");
        maximum = 8;
        break;
    case MultKind::TensMs:
        suffix = QStringLiteral("0ms");
        pattern = QStringLiteral("(\\d{0,2})(\\s*)(0ms)?");
        // Type 46 reaches 64 (640ms) and type 81 reaches 25 (250ms).
        maximum = newType == 46 ? 64 : 25;
        break;
    case MultKind::Filters:
        pattern = QStringLiteral("(4 FILTERS)?(2 FILTERS)?(4 filters)?(2 filters)?");
        maximum = 1;
        break;
    case MultKind::Reverb:
        pattern = reverbPattern();
        maximum = 18;
        break;
    case MultKind::Seconds:
        pattern = QStringLiteral("((\\d)|(\\d\\.)|(\\d\\.\\d)|(\\ ))(s)?");
        // Codes are tenths of a second, so 60 is 6.0s.
        maximum = 60;
        break;
    case MultKind::HalfMs:
        suffix = halfMsUnit(newType);
        pattern = QStringLiteral("(([0-9]+(\\.))?[0-9]*)(") + suffix + QLatin1Char(')');
        // Type 89 reaches 10 (5 in its unit) and type 90 reaches 60 (30ms).
        maximum = newType == 89 ? 10 : 60;
        break;
    case MultKind::Dbu:
        suffix = QStringLiteral("dBu");
        pattern = QStringLiteral("((\\-)?[0-9]{1,2})(\\s*)(dBu)");
        // Code 0 shows -20dBu and code 40 shows 20dBu.
        maximum = 40;
        break;
    }
    setSuffix(suffix);
    setPattern(pattern);
    setMaximum(maximum);
}

QString CMultSpinBox::textFromValue(int v) const
{
    switch (multKind(type)) {
    case MultKind::None:
        return QString();
    case MultKind::Switch:
        // Any non-zero code reads ON; the same holds for the other two-state kinds.
        return v != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    case MultKind::HalfDb:
        return halfDbText((v - 60) * 0.5);
    case MultKind::Phase:
        return v != 0 ? QStringLiteral("-") : QStringLiteral("+");
    case MultKind::Percent:
        return QString::number(v);
    case MultKind::Hz50:
        if (v == 0)
            return QStringLiteral("OFF");
        if (v >= 1 && v <= 20)
            return QStringLiteral("%1Hz").arg(50 * v);
        // Codes outside 0..20 show an empty text.
        return QString();
    case MultKind::KHz:
        if (v >= 0 && v <= 8)
            return QStringLiteral("%1KHz").arg(v + 8);
        return QString();
    case MultKind::TensMs:
        // Code 0 shows an empty number, so only the suffix 0ms appears; 25 shows 25, displayed as
        // 250ms.
        return v == 0 ? QString() : QString::number(v);
    case MultKind::Filters:
        return v != 0 ? QStringLiteral("2 FILTERS") : QStringLiteral("4 FILTERS");
    case MultKind::Reverb:
        if (v >= 0 && v < int(g_reverbTypeTexts.size()))
            return g_reverbTypeTexts[size_t(v)];
        // Codes outside the table show off, which reads back as 0.
        return QStringLiteral("off");
    case MultKind::Seconds:
        // Code 25 shows 2.5s; the unit is part of the text, not a suffix.
        return oneDecimal(v / 10.0) + QLatin1Char('s');
    case MultKind::HalfMs:
        return halfDbText(v * 0.5);
    case MultKind::Dbu:
        return QString::number(v - 20);
    }
    return QString();
}

int CMultSpinBox::valueFromText(const QString& text) const
{
    switch (multKind(type)) {
    case MultKind::None:
        return 0;
    case MultKind::Switch:
        // Only the exact texts ON and on read 1; anything else, On included, reads 0.
        return text == QLatin1String("ON") || text == QLatin1String("on") ? 1 : 0;
    case MultKind::HalfDb: {
        double x = 0.0;
        if (!readSignedNumber(text, QStringLiteral("(\\s*)(dB)"), &x))
            return value();
        // Same mapping as GainHalfDbSpinBox with zeroCode 60: -1.5 dB gives 57.
        return truncToInt(2 * x + 60);
    }
    case MultKind::Phase:
        // Only + reads 0; any other text, even empty, reads 1.
        return text == QLatin1String("+") ? 0 : 1;
    case MultKind::Percent: {
        int digits = 0;
        // Counts leading ASCII digits only: 45 % reads 45, and text that starts otherwise reads 0.
        while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128)
            ++digits;
        return digits == 0 ? 0 : text.left(digits).toInt();
    }
    case MultKind::Hz50:
        // Exact text only: 150, 150Hz and 150hz read 3, while OFF and anything else read 0.
        for (int i = 1; i <= 20; ++i) {
            const QString n = QString::number(50 * i);
            if (text == n || text == n + QLatin1String("Hz") || text == n + QLatin1String("hz"))
                return i;
        }
        return 0;
    case MultKind::KHz:
        // The loop starts at 1 because 8 or 8KHz is code 0, which the final return gives too;
        // 12KHz reads 4.
        for (int i = 1; i <= 8; ++i) {
            const QString n = QString::number(i + 8);
            if (text == n || text == n + QLatin1String("KHz") || text == n + QLatin1String("khz"))
                return i;
        }
        return 0;
    case MultKind::TensMs: {
        QString digits;
        // Takes at most two digits before the optional 0ms, so 250ms and 250 both read 25.
        if (!spintext::leftmostLongestHead(text, QStringLiteral("\\d{0,2}"), QStringLiteral("(\\s*)(0ms)?"),
                                           &digits) ||
            digits.isEmpty())
            return 0;
        return digits.toInt();
    }
    case MultKind::Filters:
        return text == QLatin1String("2 FILTERS") || text == QLatin1String("2 filters") ? 1 : 0;
    case MultKind::Reverb: {
        int found = 0;
        for (int i = 0; i < int(g_reverbTypeTexts.size()); ++i)
            if (text == g_reverbTypeTexts[size_t(i)])
                found = i;
        return found;
    }
    case MultKind::Seconds: {
        QString number;
        // The head needs one character, so text with no digit or space, such as s, keeps the
        // current value; 2.5s reads 25, and a space before s reads 0.
        if (!spintext::leftmostLongestHead(text, QStringLiteral("(\\d)|(\\d\\.)|(\\d\\.\\d)|(\\ )"),
                                           QStringLiteral("(s)?"), &number))
            return value();
        return truncToInt(10 * readDouble(number.trimmed()));
    }
    case MultKind::HalfMs: {
        QString number;
        if (!spintext::leftmostLongestHead(text, QString::fromLatin1(UNSIGNED_NUMBER),
                                           QLatin1Char('(') + halfMsUnit(type) + QLatin1Char(')'), &number))
            return value();
        // The unit is required: 2.5ms reads 5, a lone unit reads 0, and text without the unit
        // keeps the current value.
        return truncToInt(2 * (number.isEmpty() ? 0.0 : readDouble(number)));
    }
    case MultKind::Dbu: {
        QString number;
        if (!spintext::leftmostLongestHead(text, QStringLiteral("(\\-)?[0-9]{0,2}"),
                                           QStringLiteral("(\\s*)(dBu)"), &number) ||
            number.isEmpty() || number == QLatin1String("-"))
            return value();
        // -5dBu reads 15; a lone minus sign or no number keeps the current value.
        return number.toInt() + 20;
    }
    }
    return 0;
}

/*
 * Ties device parameters to the widgets that show and edit them. Each row holds a conversion
 * between device code and displayed number, its controls with their roles, and optionally a
 * PendingByte and a program byte. connectEdits routes each control's value signal through the gate
 * and codeOfValue, then either records the code itself (takeEdit) or hands it to the page's
 * handler. show and limit log each row's shown code and maximum changes so that showRecorded can
 * replay them onto the controls in the order they happened.
 */
#include "shared/parambinding.h"

#include "channels.h"
#include "conversions.h"
#include "programimage.h"
#include "shared/widgetsync.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

#include <cmath>

namespace conv
{
const Conversion same{[](int code) { return double(code); }, [](double v) { return int(v); }};
const Conversion gainHalfDb{[](int code) { return double(GainHalfDb::toDb(code)); },
                            [](double v) { return GainHalfDb::fromDb(v); }};
const Conversion delayTenthMs{[](int code) { return double(DelayTenthMs::toMs(code)); },
                              [](double v) { return DelayTenthMs::fromMs(v); }};
// Here and in the other int(v) converters, a displayed fraction is cut toward zero before the code
// is made, e.g. 12.7 ms becomes 12.
const Conversion echoDelayMs{[](int code) { return double(EchoDelayMs::toMs(code)); },
                             [](double v) { return EchoDelayMs::fromMs(int(v)); }};
const Conversion reverbPredelayMs{[](int code) { return double(ReverbPredelayMs::toMs(code)); },
                                  [](double v) { return ReverbPredelayMs::fromMs(int(v)); }};
const Conversion reverbTimeSec{[](int code) { return double(ReverbTimeSec::toSec(code)); },
                               [](double v) { return ReverbTimeSec::fromSec(v); }};
const Conversion toneGain{[](int code) { return double(ReverbToneGainDb::toDb(code)); },
                          [](double v) { return ReverbToneGainDb::fromDb(v); }};
// The filter's off position shows its number without the unit.
const Conversion preLowPass{[](int code) { return double(ReverbPreLowPassKhz::toKhz(code)); },
                            [](double v) { return ReverbPreLowPassKhz::fromKhz(int(v)); },
                            [](int code) {
                                return code == ReverbPreLowPassKhz::OFF_CODE ? QStringLiteral(" ")
                                                                             : QStringLiteral("kHz");
                            }};
const Conversion preHighPass{[](int code) { return double(ReverbPreHighPassHz::toHz(code)); },
                             [](double v) { return ReverbPreHighPassHz::fromHz(int(v)); }};
const Conversion thresholdMic{[](int code) { return double(CompThreshold::toDb(CompThreshold::Mic, code)); },
                              [](double v) { return CompThreshold::fromDb(CompThreshold::Mic, v); }};
const Conversion thresholdOther{
    [](int code) { return double(CompThreshold::toDb(CompThreshold::Other, code)); },
    [](double v) { return CompThreshold::fromDb(CompThreshold::Other, v); }};
// A typed band gain holds one decimal: the tenths are rounded, so that a value such as
// -1.1 dB, which is not exact in binary, still gives its own code (139, not 138).
const Conversion bandGainTenthDb{[](int code) { return code / 10.0 - 15.0; },
                                 [](double v) { return int(std::lround(v * 10.0)) + GAIN_CODE_ZERO_DB; }};
const Conversion analogCorrection{[](int code) { return double(AnalogCorrectionDb::toDb(code)); },
                                  [](double v) { return AnalogCorrectionDb::fromDb(v); }};
// Only code 1 displays as 1; every other code displays 0.
const Conversion phase180AtOne{[](int code) { return code == 1 ? 1.0 : 0.0; },
                               [](double v) { return int(v); }};
} // namespace conv

// A Twin goes through the row's conversion. A checked Phase0 button (non-zero) means code 0, and a
// checked Phase180 button means 1. Every other role takes the number's whole part, such as a combo
// index or a check box's 0 or 1.
int codeOfValue(Role role, const Conversion& conversion, double value)
{
    switch (role) {
    case Role::Twin:
        return conversion.fromDisplay(value);
    case Role::Phase0:
        return value != 0 ? 0 : 1;
    case Role::Phase180:
        return value != 0 ? 1 : 0;
    default:
        return int(value);
    }
}

namespace bind
{
Control slider(QAbstractSlider* w)
{
    return {w, Role::Slider};
}
Control box(QSpinBox* w)
{
    return {w, Role::Twin};
}
Control box(QDoubleSpinBox* w)
{
    return {w, Role::Twin};
}
Control combo(QComboBox* w)
{
    return {w, Role::Combo};
}
Control phase0(QAbstractButton* w)
{
    return {w, Role::Phase0};
}
Control phase180(QAbstractButton* w)
{
    return {w, Role::Phase180};
}
Control label(QLabel* w)
{
    return {w, Role::Label};
}
Control check(QCheckBox* w)
{
    return {w, Role::Check};
}
Control toggle(QAbstractButton* w)
{
    return {w, Role::Toggle};
}
Control visible(QWidget* w)
{
    return {w, Role::Visible};
}
Control pick(QAbstractButton* w)
{
    return {w, Role::Pick};
}
} // namespace bind

// The returned index is the row's position, so rows are numbered in the order they were added.
int ParamBinding::add(const Conversion& conversion, std::vector<bind::Control> controls, EditTest test)
{
    Row row;
    row.conversion = &conversion;
    row.controls = std::move(controls);
    row.test = test;
    m_rows.push_back(std::move(row));
    return int(m_rows.size()) - 1;
}

void ParamBinding::attach(int param, std::vector<bind::Control> controls)
{
    m_rows[size_t(param)].controls = std::move(controls);
}

// A negative imageByte gives a row that keeps only its pending byte and leaves g_currentProgram
// alone.
void ParamBinding::writes(int param, PendingByte& pending, int imageByte)
{
    Row& row = m_rows[size_t(param)];
    row.pending = &pending;
    row.imageByte = imageByte;
}

// Needs writes to have given the row its pending byte. The pending count grows without limit, and
// the stored value is the code cut to 8 bits.
void ParamBinding::record(int param, int code)
{
    const Row& row = m_rows[size_t(param)];
    row.pending->recordUnbounded(static_cast<quint8>(code));
    if (row.imageByte >= 0)
        g_currentProgram.set(static_cast<std::size_t>(row.imageByte), code);
}

void ParamBinding::takeEdit(int param, int control, int code)
{
    // A refilled list reports -1 first; that is no choice.
    if (m_rows[size_t(param)].controls[size_t(control)].role == Role::Combo && code < 0)
        return;
    // Recording first lets the show below take the pending byte's value and make it the row's code
    // for showRecorded.
    record(param, code);
    // The row's other controls follow; a typed box keeps what was typed.
    show(param, m_rows[size_t(param)].pending->value, control);
}

void ParamBinding::connectEdits(QObject* receiver, EditHandler edit)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        for (size_t j = 0; j < m_rows[i].controls.size(); ++j) {
            const bind::Control& control = m_rows[i].controls[j];
            QWidget* w = control.widget;
            // Visible and Pick controls are only ever written by show, never read as edits.
            // Controls marked ownSlot are left unconnected here.
            if (!w || control.ownSlot || control.role == Role::Visible || control.role == Role::Pick)
                continue;
            // The indices and role are copied into each lambda, so every connection keeps its own
            // row and control after the loop moves on.
            const int p = int(i);
            const int c = int(j);
            const Role role = control.role;
            const Conversion* conversion = m_rows[i].conversion;
            const bool click = m_rows[i].test == EditTest::Click;
            // This is decided once, here: a row that gets its pending byte through writes after
            // this call still sends its edits to the handler.
            const bool own = m_rows[i].pending != nullptr;
            // Example: a Phase0 radio clicked on reports 1, codeOfValue turns that into code 0,
            // and a row with its own pending byte records 0 and mirrors it to its other controls.
            auto report = [this, edit, w, p, c, role, conversion, click, own](double value) {
                if (!(click ? gate.isUserClick() : gate.isUserEdit(w)))
                    return;
                const int code = codeOfValue(role, *conversion, value);
                if (own)
                    takeEdit(p, c, code);
                else if (edit)
                    edit(p, c, code);
            };
            // The casts run from specific to general. Radio buttons and check boxes are also
            // QAbstractButtons, so the last branch catches only other buttons, and only when their
            // role is Toggle. With receiver as context, the connections end when receiver is
            // destroyed.
            if (auto* s = qobject_cast<QAbstractSlider*>(w))
                QObject::connect(s, &QAbstractSlider::valueChanged, receiver, [report](int v) { report(v); });
            else if (auto* b = qobject_cast<QSpinBox*>(w))
                QObject::connect(b, &QSpinBox::valueChanged, receiver, [report](int v) { report(v); });
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                QObject::connect(d, &QDoubleSpinBox::valueChanged, receiver, report);
            else if (auto* cb = qobject_cast<QComboBox*>(w))
                QObject::connect(cb, &QComboBox::currentIndexChanged, receiver,
                                 [report](int v) { report(v); });
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                QObject::connect(r, &QRadioButton::clicked, receiver,
                                 [report](bool on) { report(on ? 1 : 0); });
            else if (auto* k = qobject_cast<QCheckBox*>(w))
                QObject::connect(k, &QCheckBox::clicked, receiver,
                                 [report, k] { report(k->isChecked() ? 1 : 0); });
            else if (auto* t = qobject_cast<QAbstractButton*>(w); t && role == Role::Toggle)
                QObject::connect(t, &QAbstractButton::clicked, receiver,
                                 [report](bool on) { report(on ? 1 : 0); });
        }
    }
}

// A bottomRow show writes only the controls marked bottomRow and keeps its code in bottomCode,
// leaving the row's main code and its limit log alone.
void ParamBinding::show(int param, int code, int except, bool bottomRow)
{
    Row& row = m_rows[size_t(param)];
    if (bottomRow) {
        row.bottomCode = code;
    } else {
        // The limits so far came before this show.
        if (row.after.last >= 0)
            row.before = {row.before.lowest < 0 ? row.after.lowest
                                                : std::min(row.before.lowest, row.after.lowest),
                          row.after.last};
        row.after = LimitRun();
        row.code = code;
    }
    apply(row, code, except, bottomRow);
}

// Limits go to before until the row's first show and to after from then on. lowest keeps the run's
// smallest maximum and last its latest; a negative value means none.
void ParamBinding::limit(int param, int maxCode)
{
    Row& row = m_rows[size_t(param)];
    LimitRun& run = row.code ? row.after : row.before;
    run.lowest = run.lowest < 0 ? maxCode : std::min(run.lowest, maxCode);
    run.last = maxCode;
    applyLimit(row, maxCode);
}

// Only Slider and Twin controls take the maximum; an int spin box takes the displayed maximum's
// whole part. The Showing scope keeps a value clamped by a lower maximum from counting as the
// user's edit.
void ParamBinding::applyLimit(const Row& row, int maxCode)
{
    const EditGate::Showing showing(gate);
    for (const bind::Control& c : row.controls) {
        if (auto* s = qobject_cast<QAbstractSlider*>(c.widget); s && c.role == Role::Slider)
            s->setMaximum(maxCode);
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(c.widget); d && c.role == Role::Twin)
            d->setMaximum(row.conversion->toDisplay(maxCode));
        else if (auto* b = qobject_cast<QSpinBox*>(c.widget); b && c.role == Role::Twin)
            b->setMaximum(int(row.conversion->toDisplay(maxCode)));
    }
}

// Example: with 180 shown, limits 120 and 200 replay as maximum 120, which clamps the value to
// 120, then maximum 200, which leaves 120, just as the live sequence did.
void ParamBinding::applyRun(const Row& row, const LimitRun& run)
{
    // The lowest limit lowered the smallest code and clamped the value; the last one stands.
    if (run.last < 0)
        return;
    applyLimit(row, run.lowest);
    if (run.last != run.lowest)
        applyLimit(row, run.last);
}

// The replay keeps the order in which each row's state arose: limits before the last show, the
// shown code, the bottom-row code, then later limits. A row that was never shown gets only its
// limits.
void ParamBinding::showRecorded()
{
    const EditGate::Showing showing(gate);
    for (const Row& row : m_rows) {
        applyRun(row, row.before);
        if (row.code)
            apply(row, *row.code, -1, false);
        if (row.bottomCode)
            apply(row, *row.bottomCode, -1, true);
        applyRun(row, row.after);
    }
}

// except is a control index (-1 for none), and the bottomRow flag must match the control's own
// flag for that control to be written.
void ParamBinding::apply(const Row& row, int code, int except, bool bottomRow) const
{
    for (size_t j = 0; j < row.controls.size(); ++j) {
        const bind::Control& c = row.controls[j];
        QWidget* w = c.widget;
        if (!w || int(j) == except || c.bottomRow != bottomRow)
            continue;
        switch (c.role) {
        case Role::Slider:
            setValueIfChanged(static_cast<QAbstractSlider*>(w), code);
            break;
        case Role::Twin:
            // A conversion with a suffix function sets the box's unit for each code, e.g.
            // preLowPass shows a blank suffix at its off code.
            if (row.conversion->suffix) {
                auto* d = static_cast<QDoubleSpinBox*>(w);
                const QString suffix = row.conversion->suffix(code);
                if (d->suffix() != suffix)
                    d->setSuffix(suffix);
            }
            if (auto* b = qobject_cast<QSpinBox*>(w))
                setValueIfChanged(b, int(row.conversion->toDisplay(code)));
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                setValueIfChanged(d, row.conversion->toDisplay(code));
            break;
        case Role::Combo:
            setIndexIfChanged(static_cast<QComboBox*>(w), code);
            break;
        // Phase buttons are only ever checked here, never cleared. Code 1 under phase180AtOne
        // checks Phase180 and leaves Phase0 as it is.
        case Role::Phase0:
            if (row.conversion->toDisplay(code) == 0)
                setCheckedIfChanged(static_cast<QAbstractButton*>(w), true);
            break;
        case Role::Phase180:
            if (row.conversion->toDisplay(code) != 0)
                setCheckedIfChanged(static_cast<QAbstractButton*>(w), true);
            break;
        case Role::Label:
            setTextIfChanged(static_cast<QLabel*>(w),
                             row.conversion->text ? row.conversion->text(code) : QString::number(code));
            break;
        case Role::Check:
        case Role::Toggle:
            setCheckedIfChanged(static_cast<QAbstractButton*>(w), code != 0);
            break;
        case Role::Visible:
            setVisibleIfChanged(w, code != 0);
            break;
        // Pick reads the code as a control index: code 2 checks the row's third control.
        case Role::Pick:
            if (int(j) == code)
                setCheckedIfChanged(static_cast<QAbstractButton*>(w), true);
            break;
        }
    }
}

// Reads the code back from the row's first control according to its role, e.g. a Twin box showing
// 3.5 gives fromDisplay(3.5). A row with no control or no widget returns its last shown code, or
// -1.
int ParamBinding::current(int param) const
{
    const Row& row = m_rows[size_t(param)];
    const QWidget* w = row.controls.empty() ? nullptr : row.controls.front().widget;
    if (!w)
        return row.code.value_or(-1);
    switch (row.controls.front().role) {
    case Role::Slider:
        return static_cast<const QAbstractSlider*>(w)->value();
    case Role::Twin:
        if (auto* b = qobject_cast<const QSpinBox*>(w))
            return row.conversion->fromDisplay(b->value());
        return row.conversion->fromDisplay(static_cast<const QDoubleSpinBox*>(w)->value());
    case Role::Combo:
        return static_cast<const QComboBox*>(w)->currentIndex();
    case Role::Phase0:
        return static_cast<const QAbstractButton*>(w)->isChecked() ? 0 : 1;
    case Role::Phase180:
    case Role::Check:
    case Role::Toggle:
        return static_cast<const QAbstractButton*>(w)->isChecked() ? 1 : 0;
    case Role::Label:
        // A label whose text is not a number reads as 0, as QString::toInt gives.
        return static_cast<const QLabel*>(w)->text().toInt();
    case Role::Visible:
        return w->isHidden() ? 0 : 1;
    // Returns the index of the first checked button among all the row's controls, or -1 when none
    // is checked.
    case Role::Pick:
        for (size_t j = 0; j < row.controls.size(); ++j)
            if (auto* b = qobject_cast<const QAbstractButton*>(row.controls[j].widget); b && b->isChecked())
                return int(j);
        return -1;
    }
    return -1;
}

// Returns the first row, in add order, holding a widget with this object name, or -1 when none
// matches.
int ParamBinding::paramOf(const QString& controlName) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        for (const bind::Control& c : m_rows[i].controls)
            if (c.widget && c.widget->objectName() == controlName)
                return int(i);
    return -1;
}

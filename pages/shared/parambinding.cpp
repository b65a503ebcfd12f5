#include "shared/parambinding.h"

#include "channels.h"
#include "conversions.h"
#include "shared/widgetsync.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace conv
{
const Conversion same{[](int code) { return double(code); }, [](double v) { return int(v); }};
const Conversion gainHalfDb{[](int code) { return double(GainHalfDb::toDb(code)); },
                            [](double v) { return GainHalfDb::fromDb(v); }};
const Conversion delayTenthMs{[](int code) { return double(DelayTenthMs::toMs(code)); },
                              [](double v) { return DelayTenthMs::fromMs(v); }};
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
} // namespace conv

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

int ParamBinding::add(QWidget* root, const char* owner, const Conversion& conversion,
                      std::vector<BoundControl> controls, EditTest test)
{
    Row row{&conversion, std::move(controls), {}, test};
    for (const BoundControl& c : row.controls) {
        QWidget* w = root->findChild<QWidget*>(QString::fromLatin1(c.name));
        if (!w)
            qWarning("%s: no control %s", owner, c.name);
        row.widgets.push_back(w);
    }
    m_rows.push_back(std::move(row));
    return int(m_rows.size()) - 1;
}

void ParamBinding::connectEdits(QObject* receiver, EditHandler edit)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        for (size_t j = 0; j < m_rows[i].widgets.size(); ++j) {
            QWidget* w = m_rows[i].widgets[j];
            if (!w || m_rows[i].controls[j].ownSlot)
                continue;
            const int p = int(i);
            const int c = int(j);
            const Role role = m_rows[i].controls[j].role;
            const Conversion* conversion = m_rows[i].conversion;
            const bool click = m_rows[i].test == EditTest::Click;
            auto report = [this, edit, w, p, c, role, conversion, click](double value) {
                if (click ? gate.isUserClick() : gate.isUserEdit(w))
                    edit(p, c, codeOfValue(role, *conversion, value));
            };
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

void ParamBinding::show(int param, int code, int except, bool bottomRow) const
{
    const Row& row = m_rows[size_t(param)];
    for (size_t j = 0; j < row.controls.size(); ++j) {
        QWidget* w = row.widgets[j];
        if (!w || int(j) == except || row.controls[j].bottomRow != bottomRow)
            continue;
        switch (row.controls[j].role) {
        case Role::Slider:
            setValueIfChanged(static_cast<QAbstractSlider*>(w), code);
            break;
        case Role::Twin:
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
        case Role::Phase0:
            if (code == 0)
                setCheckedIfChanged(static_cast<QAbstractButton*>(w), true);
            break;
        case Role::Phase180:
            if (code != 0)
                setCheckedIfChanged(static_cast<QAbstractButton*>(w), true);
            break;
        case Role::Label:
            setTextIfChanged(static_cast<QLabel*>(w), QString::number(code));
            break;
        case Role::Check:
            setCheckedIfChanged(static_cast<QAbstractButton*>(w), code != 0);
            break;
        case Role::Toggle:
            setCheckedIfChanged(static_cast<QAbstractButton*>(w), code != 0);
            break;
        }
    }
}

int ParamBinding::paramOf(const QString& controlName) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        for (const BoundControl& c : m_rows[i].controls)
            if (controlName == QLatin1String(c.name))
                return int(i);
    return -1;
}

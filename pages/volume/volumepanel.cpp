/*
 * Builds a row of equal-width volume groups from GroupSpec data and turns user edits into pending
 * counts that the timer tick sends through one IDEVICE member function. Knob and spin box of each
 * group are tied by ParamBinding, whose edits reach valueEdited, which stores the value and
 * records it in valuePending; a mute click records into mutePending. onTimeOut rewrites texts when
 * the language changes, disables muted groups, then steps the pending sends in m_sendOrder order.
 * onRefresh lowers the maxima of the groups whose limit group a volume-limit notification names.
 */
#include "volumepanel.h"

#include "rotaryslider.h"
#include "shared/placedwidget.h"
#include "spinboxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{
constexpr int PANEL_WIDTH = 415;
constexpr int PANEL_HEIGHT = 178;
// Both knob and spin box run 0..60, and Group::value starts at 60, so a new group shows the top of
// the range.
constexpr int VOLUME_STEPS = 60;

// Mic and Sub get their own spin box classes; Ok, and any kind not listed, falls through to
// COKGainSpinBox.
GainHalfDbSpinBox* makeGainBox(QWidget* parent, CVolumePanel::GainBox kind)
{
    switch (kind) {
    case CVolumePanel::GainBox::Mic:
        return new CMICGainSpinBox(parent);
    case CVolumePanel::GainBox::Sub:
        return new CSUBGainSpinBox(parent);
    case CVolumePanel::GainBox::Ok:
        break;
    }
    return new COKGainSpinBox(parent);
}
} // namespace

CVolumePanel::CVolumePanel(QWidget* parent, const char* objectName, std::initializer_list<GroupSpec> specs,
                           std::initializer_list<Send> sendOrder, Sender sender, int muteCount)
    : CDevicePage(parent), m_specs(specs), m_sendOrder(sendOrder), m_sender(sender), m_muteCount(muteCount)
{
    // A name already set is kept; the passed name is used only when there is none.
    if (this->objectName().isEmpty())
        setObjectName(QString::fromLatin1(objectName));
    resize(PANEL_WIDTH, PANEL_HEIGHT);
    setWindowTitle(QStringLiteral("Form"));

    // Sized once here and never resized later, so the index each mute lambda captures keeps
    // finding its group.
    groups.resize(m_specs.size());
    // Integer division: with three groups each slot is 415 / 3 = 138 pixels, the box is 130 wide
    // at x = i * 138 + 4, and the leftover pixel stays empty.
    const int width = PANEL_WIDTH / int(m_specs.size());
    for (std::size_t i = 0; i < m_specs.size(); ++i) {
        const GroupSpec& s = m_specs[i];
        Group& g = groups[i];
        const int x = int(i) * width;
        g.box =
            makeWidget<QGroupBox>(this, QString::fromLatin1(s.box), x + 4, 4, width - 8, PANEL_HEIGHT - 8);
        g.caption = makeWidget<QLabel>(g.box, QString::fromLatin1(s.caption), 6, 14, width - 20, 20);
        g.caption->setAlignment(Qt::AlignCenter);
        g.caption->setText(QString::fromUtf8(s.formText));
        g.knob =
            makeWidget<QRotarySlider>(g.box, QString::fromLatin1(s.knob), (width - 8 - 70) / 2, 36, 70, 70);
        g.knob->setRange(0, VOLUME_STEPS);
        g.knob->setOrientation(Qt::Vertical);
        g.knob->setFocusPolicy(Qt::WheelFocus);
        g.knob->pointerStyle = 1;
        g.knob->sweepMode = s.sweepMode;
        g.spin = makeGainBox(g.box, s.gainBox);
        g.spin->setObjectName(QString::fromLatin1(s.spin));
        g.spin->setGeometry((width - 8 - 80) / 2, 110, 80, 22);
        g.spin->setRange(0, VOLUME_STEPS);
        g.spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g.spin->setKeyboardTracking(false);
        g.spin->setSuffix(QStringLiteral("dB"));
        g.mute =
            makeWidget<QPushButton>(g.box, QString::fromLatin1(s.mute), (width - 8 - 60) / 2, 138, 60, 24);
        g.mute->setCheckable(true);
        g.mute->setText(QStringLiteral("Mute"));

        // Show the start values, then listen: nothing the panel sets itself counts.
        g.knob->setValue(g.value);
        g.spin->setValue(g.value);
        g.mute->setChecked(g.muted != 0);
        m_binding.add(conv::same, {bind::slider(g.knob), bind::box(g.spin)});
        // A mute click is always the user's.
        connect(g.mute, &QPushButton::clicked, this, [this, i](bool on) {
            Group& group = groups[i];
            group.muted = on ? 1 : 0;
            for (int k = 0; k < m_muteCount; ++k)
                group.mutePending.recordUnbounded(group.muted);
        });
    }
    // The binding reports each user edit as group, control and value; the lambda forwards it to
    // valueEdited.
    m_binding.connectEdits(this,
                           [this](int group, int control, int value) { valueEdited(group, control, value); });
}

void CVolumePanel::valueEdited(int group, int control, int value)
{
    Group& g = groups[std::size_t(group)];
    // Knob and spin box are limited to 0..60, so the narrowing to one byte keeps the value.
    g.value = uint8_t(value);
    // Mirrors the value onto the group's other control; the control argument names the one that
    // was edited.
    m_binding.show(group, value, control);
    g.valuePending.recordUnbounded(g.value);
}

void CVolumePanel::applyTexts(bool chinese)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].caption->setText(QString::fromUtf8(chinese ? m_specs[i].chinese : m_specs[i].english));
        groups[i].mute->setText(chinese ? QStringLiteral("静音") : QStringLiteral("Mute"));
    }
}

// With no top device the tick does nothing, and the pending counts wait for a later tick.
void CVolumePanel::onTimeOut()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const uint8_t language = device->getLanguage();
    // Texts are rewritten only when the language differs from languageCache; 0 selects English,
    // any other value Chinese.
    if (languageChanged(languageCache, language))
        applyTexts(language != 0);
    for (Group& g : groups) {
        // Only the knob and spin box are disabled while muted, so the mute button stays usable to
        // unmute.
        g.knob->setEnabled(g.muted != 1);
        g.spin->setEnabled(g.muted != 1);
    }
    // Entries are processed in m_sendOrder order; each lambda ignores its byte argument and sends
    // the group's current value or mute through the member pointer with the spec's index.
    for (const Send& s : m_sendOrder) {
        Group& g = groups[std::size_t(s.group)];
        const GroupSpec& spec = m_specs[std::size_t(s.group)];
        if (s.mute)
            stepSendWhilePending(g.mutePending,
                                 [&](uint8_t) { (device->*m_sender)(spec.muteIndex, g.muted); });
        else
            stepSendWhilePending(g.valuePending,
                                 [&](uint8_t) { (device->*m_sender)(spec.valueIndex, g.value); });
    }
}

void CVolumePanel::onRefresh(int code, int arg1, int arg2)
{
    // Only volume-limit notifications matter here: arg1 is the new maximum and arg2 the limit
    // group.
    if (code != NOTIFY_VOLUME_LIMIT)
        return;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Groups with limitGroup -1 never match any group, so they keep the full 0..60 range.
        if (m_specs[i].limitGroup < 0 || m_specs[i].limitGroup != arg2)
            continue;
        // The controls are clamped; the value member keeps what was edited last.
        groups[i].knob->setMaximum(arg1);
        groups[i].spin->setMaximum(arg1);
    }
}

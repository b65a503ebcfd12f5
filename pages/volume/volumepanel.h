#pragma once
// The small volume panels: each is a row of volume groups (caption, knob 0..60, gain
// spin box, mute button) writing one parameter group of the device. The page container
// keeps them hidden; they still tick, follow the volume limits and switch their texts by
// the language flag. What differs between the panels is data: the groups, the send
// order, the language cache they start with and the limit group of each volume.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <QRect>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRotarySlider;
class GainHalfDbSpinBox;

class CVolumePanel : public CDevicePage
{
    Q_OBJECT
public:
    // The spin box class of a group, by the code of 0 dB.
    enum class GainBox { Ok, Mic, Sub };

    struct GroupSpec {
        const char* box;
        const char* caption;
        const char* knob;
        const char* spin;
        const char* mute;
        GainBox gainBox;
        quint8 sweepMode; // the knob's fixed 60-step sweep from 5 up
        int valueIndex;   // parameter index of the volume
        int muteIndex;    // parameter index of the mute
        int limitGroup;   // NOTIFY_VOLUME_LIMIT group that bounds the volume, -1 none
        const char* formText;
        const char* chinese;
        const char* english;
    };
    // One entry of the send order: a group's volume or its mute.
    struct Send {
        int group;
        bool mute;
    };
    using Sender = bool (IDEVICE::*)(int, int);

    struct Group {
        QGroupBox* box = nullptr;
        QLabel* caption = nullptr;
        QRotarySlider* knob = nullptr;
        GainHalfDbSpinBox* spin = nullptr;
        QPushButton* mute = nullptr;
        uint8_t value = 60;
        uint8_t muted = 0;
        PendingByte valuePending;
        PendingByte mutePending;
    };

    std::vector<Group> groups;
    uint8_t languageCache = LANGUAGE_UNSEEN;

    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

protected:
    // muteCount: the edits one click of a mute button counts.
    CVolumePanel(QWidget* parent, const char* objectName, std::initializer_list<GroupSpec> specs,
                 std::initializer_list<Send> sendOrder, Sender sender, int muteCount = 1);

private:
    // A user edit of a group's knob or spin box: the other one follows, then the value is
    // counted.
    void valueEdited(int group, int control, int value);
    void applyTexts(bool chinese);

    // Each group's knob and spin box, with the panel's one user-edit check.
    ParamBinding m_binding;

    std::vector<GroupSpec> m_specs;
    std::vector<Send> m_sendOrder;
    Sender m_sender;
    int m_muteCount;
};

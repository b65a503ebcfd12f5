/*
 * Lets recording slots tell a user's edit: focusGuard passes a focused control, or one whose
 * focus-out FocusOutReport is delivering while g_leavingControl names it; linkedPair reads a
 * channel's link byte in g_currentProgram to choose its pair.
 */
#include "pendingparam.h"

#include "channelgroups.h"
#include "programimage.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace
{

// The control whose focus-out is being handled (GUI thread only).
const QWidget* g_leavingControl = nullptr;

// Delivers the focus-out of its parent control while the control counts as focused.
class FocusOutReport : public QObject
{
public:
    explicit FocusOutReport(QWidget* control) : QObject(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A nested focus-out that arrives while one is being delivered goes on normally, without
        // the filter.
        if (event->type() != QEvent::FocusOut || watched != parent() || g_leavingControl)
            return false;
        const QScopedValueRollback<const QWidget*> leaving(g_leavingControl, static_cast<QWidget*>(watched));
        // The control handles its focus-out here, with the rollback restoring null afterwards;
        // returning true stops the usual delivery, so it is handled only once.
        watched->event(event);
        return true;
    }
};

} // namespace

bool focusGuard(const QWidget* control)
{
    return control && (control->hasFocus() || control == g_leavingControl);
}

void keepEditOnFocusOut(QWidget* control)
{
    if (control)
        control->installEventFilter(new FocusOutReport(control));
}

ChannelPair linkedPair(int ch)
{
    ChannelPair pair;
    pair.first = ch;
    pair.second = ch;
    const int linkOffset = linkByteOf(ch);
    // A negative offset (no link byte) or a zero byte leaves both members as ch, unlinked.
    if (linkOffset < 0 || g_currentProgram.get(static_cast<std::size_t>(linkOffset)) == 0)
        return pair;
    pair.first = pairFacts(ch).first;
    pair.second = pair.first + 1;
    pair.linked = true;
    return pair;
}

int pairSendChannel(int ch)
{
    return linkedPair(ch).first;
}

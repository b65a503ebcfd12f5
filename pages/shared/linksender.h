#pragma once
// The link flow of the channel pairs, shared by every page that carries link boxes.
//
// A link box records the pair's new state (0 or 1) and a pending write; the page's tick
// hands the link step to LinkSender::serve, which writes (PARAM_LINK_INDEX, flag) with
// the pair's group write, waits, and after a link was switched on reads the device's
// current program back under a small progress window, so that g_currentProgram and
// every page take the device's values for the pair. A re-read that does not complete
// ends as a failed program read does (FormProg::endFailedRead): its requests withdrawn,
// the device offline and the message shown, with the progress window closed first. A
// device lost during the flow ends it at once, without a re-read or a message of its own.
//
// The waits pump the event loop, so ticks, clicks and refreshes run nested inside a
// running flow. Only one link flow (of any page) runs at a time, and none starts while
// the program page runs a flow or a transfer: a tick that finds one running leaves its
// pending links for a later tick. Each pending count is lowered before the wait, so a
// count of 2 gives two writes (each followed by its own re-read) one after the other.
//
// What differs between the pages is given by LinkFlowRules.

#include "channelgroups.h"
#include "shared/pendingparam.h"

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QProgressDialog;
class QWidget;

// One step of the progress window after the re-read: wait, then show the value.
struct LinkProgressStep {
    unsigned waitMs;
    int value;
};

struct LinkFlowRules {
    // The order in which one tick serves the pairs.
    std::array<LinkGroup, LINK_GROUP_COUNT> order;
    // Offline: true keeps the pending count for after the next connection; false consumes
    // one write without sending it. Either way the tick's link step ends there.
    bool keepCountOffline;
    // Wait after each link write.
    unsigned waitAfterWriteMs;
    // A re-read that did not complete is tried once more.
    bool retryReadOnce;
    // The progress window's steps after the re-read; the last one closes it.
    std::vector<LinkProgressStep> progressSteps;
    // Steps from the end at which the page's reload hook runs (0: after the last step).
    int reloadBeforeLastSteps;

    // The channel bar: music, microphones, main, surround; offline consumes; 100 ms; one
    // retry; 35 .. 90 in 2 ms steps, then 100 after 10 ms.
    static LinkFlowRules channelBar();
    // The auxiliary parameter dialog: music, main, surround, microphones; otherwise as
    // the channel bar, with its reload before the last step.
    static LinkFlowRules auxDialog();
    // The delay and compressor page: music, main, surround, microphones; offline keeps
    // the count; 300 ms; no retry; 80 after 20 ms, 100 after 100 ms.
    static LinkFlowRules delayPage();
};

class LinkSender
{
public:
    // The tick's link step either lets the rest of the page's tick run or ends it.
    enum class Step { Continue, EndTick };

    // owner parents the progress window; reload (may be empty) runs after the re-read at
    // the point the rules give.
    LinkSender(QWidget* owner, LinkFlowRules rules, std::function<void()> reload = {});
    ~LinkSender();
    LinkSender(const LinkSender&) = delete;
    LinkSender& operator=(const LinkSender&) = delete;

    // The pair's link: value is its flag (sent by the tick; after a program load the
    // program's byte, which may be other than 0 and 1), count its pending writes.
    PendingByte& link(LinkGroup group) { return links[group]; }
    const PendingByte& link(LinkGroup group) const { return links[group]; }

    // A click on a link box: the flag and the pair's byte of g_currentProgram become
    // 0 or 1, and one more write is pending (without a limit; the tick lowers it).
    void record(LinkGroup group, bool linked);
    // Takes the link bytes of g_currentProgram as the flags. A pair whose write is still
    // pending keeps the user's choice and puts it back into g_currentProgram.
    void takeProgramFlags();

    // The link step of a tick (see the rules).
    Step serve();

    // The progress window, or null before the first re-read.
    QProgressDialog* progressWindow() const;

    // True while some page's link flow runs.
    static bool isFlowRunning();
    // True when no link flow and no flow of the program page runs.
    static bool mayStartFlow();

private:
    void writeAndReread(LinkGroup group, uint8_t flag);
    void rereadProgram();
    QProgressDialog* ensureProgress();

    QWidget* owner;
    LinkFlowRules rules;
    std::function<void()> reload;
    std::array<PendingByte, LINK_GROUP_COUNT> links{};
    QPointer<QProgressDialog> progress;
};

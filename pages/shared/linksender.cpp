#include "shared/linksender.h"

#include "commands.h"
#include "devicepage.h"
#include "programimage.h"
#include "shared/programflows.h"
#include "top.h"

#include <QProgressDialog>

namespace
{

// Link flows running now (of any page): at most one, since none starts while one runs.
int g_linkFlows = 0;

struct LinkFlowScope {
    LinkFlowScope() { ++g_linkFlows; }
    ~LinkFlowScope() { --g_linkFlows; }
    LinkFlowScope(const LinkFlowScope&) = delete;
    LinkFlowScope& operator=(const LinkFlowScope&) = delete;
};

// Whatever way the re-read ends, its progress window ends closed.
struct ProgressCloser {
    QProgressDialog* dialog;
    ~ProgressCloser()
    {
        if (dialog) {
            dialog->reset();
            dialog->hide();
        }
    }
};

std::vector<LinkProgressStep> rampTo90()
{
    std::vector<LinkProgressStep> steps;
    for (int value = 35; value <= 90; value += 5)
        steps.push_back({2, value});
    steps.push_back({10, 100});
    return steps;
}

bool writeLink(IDEVICE* device, LinkGroup group, uint8_t flag)
{
    switch (group) {
    case LINK_MUSIC:
        return device->sendMusicParam(PARAM_LINK_INDEX, flag);
    case LINK_MIC:
        return device->sendMicParam(PARAM_LINK_INDEX, flag);
    case LINK_MAIN:
        return device->sendMainParam(PARAM_LINK_INDEX, flag);
    case LINK_SURROUND:
        return device->sendSurroundParam(PARAM_LINK_INDEX, flag);
    }
    return false;
}

} // namespace

LinkFlowRules LinkFlowRules::channelBar()
{
    return LinkFlowRules{{LINK_MUSIC, LINK_MIC, LINK_MAIN, LINK_SURROUND}, false, 100, true, rampTo90(), 0};
}

LinkFlowRules LinkFlowRules::auxDialog()
{
    return LinkFlowRules{{LINK_MUSIC, LINK_MAIN, LINK_SURROUND, LINK_MIC}, false, 100, true, rampTo90(), 1};
}

LinkFlowRules LinkFlowRules::delayPage()
{
    return LinkFlowRules{
        {LINK_MUSIC, LINK_MAIN, LINK_SURROUND, LINK_MIC}, true, 300, false, {{20, 80}, {100, 100}}, 0};
}

LinkSender::LinkSender(QWidget* owner, LinkFlowRules rules, std::function<void()> reload)
    : owner(owner), rules(std::move(rules)), reload(std::move(reload))
{
}

LinkSender::~LinkSender()
{
    delete progress.data(); // also when the owner is not yet destroyed
}

QProgressDialog* LinkSender::progressWindow() const
{
    return progress.data();
}

bool LinkSender::isFlowRunning()
{
    return g_linkFlows > 0;
}

bool LinkSender::mayStartFlow()
{
    const IProgramFlows* programFlows = IProgramFlows::current();
    return !isFlowRunning() && !(programFlows && programFlows->isFlowRunning());
}

void LinkSender::record(LinkGroup group, bool linked)
{
    const uint8_t flag = linked ? 1 : 0;
    g_currentProgram[linkByteIndex(group)] = flag;
    links[group].recordUnbounded(flag);
}

void LinkSender::takeProgramFlags()
{
    for (int g = 0; g < LINK_GROUP_COUNT; ++g) {
        PendingByte& p = links[g];
        uint8_t& byte = g_currentProgram[linkByteIndex(LinkGroup(g))];
        if (p.isPending())
            byte = p.value; // a click not yet sent is the user's latest choice
        else
            p.value = byte;
    }
}

LinkSender::Step LinkSender::serve()
{
    IDEVICE* device = topDevice();
    if (!device)
        return Step::Continue;
    bool anyPending = false;
    for (const PendingByte& p : links)
        anyPending = anyPending || p.isPending();
    // A flow running now (this tick may run nested in its waits) keeps the links waiting.
    if (!anyPending || !mayStartFlow())
        return Step::Continue;

    for (LinkGroup group : rules.order) {
        PendingByte& p = links[group];
        if (!p.isPending())
            continue;
        if (rules.keepCountOffline && device->isConnected() == 0)
            return Step::EndTick;
        bool offline = false;
        stepSendWhilePending(p, [&](uint8_t flag) {
            if (device->isConnected() == 0) {
                offline = true; // the write is consumed and never made up for
                return;
            }
            writeAndReread(group, flag);
        });
        if (offline)
            return Step::EndTick;
    }
    return Step::Continue;
}

void LinkSender::writeAndReread(LinkGroup group, uint8_t flag)
{
    LinkFlowScope flow;
    writeLink(topDevice(), group, flag);
    waitOnDevice(rules.waitAfterWriteMs);
    // A device lost meanwhile has nothing to read back.
    if (flag != 0 && !deviceLost())
        rereadProgram();
}

QProgressDialog* LinkSender::ensureProgress()
{
    if (!progress) {
        // Made when first needed and reset after every use: a progress dialog starts its
        // show timer when it is built and would otherwise show itself later.
        progress =
            new QProgressDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        progress->setCancelButton(nullptr);
        progress->setRange(0, 100);
        progress->setMinimumDuration(0);
        progress->setAutoClose(true);
        progress->setAutoReset(true);
        progress->reset();
    }
    return progress;
}

void LinkSender::rereadProgram()
{
    QProgressDialog* dialog = ensureProgress();
    ProgressCloser closer{dialog};
    dialog->setWindowTitle(QStringLiteral("链接中"));
    dialog->setLabelText(QStringLiteral("链接通道数据..."));
    dialog->setValue(5);

    IProgramFlows* programFlows = IProgramFlows::current();
    if (programFlows) {
        bool complete = programFlows->fetchProgram(0);
        if (!complete && rules.retryReadOnce && !deviceLost())
            complete = programFlows->fetchProgram(0);
        if (!complete) {
            // The pages keep the program they had; the link stays the user's choice for
            // editing offline. The progress window goes before the message comes (none
            // from here when the device was lost: the tool bar tells of that).
            if (progress) {
                progress->reset();
                progress->hide();
            }
            programFlows->endFailedRead(owner);
            return;
        }
    }

    const int steps = int(rules.progressSteps.size());
    const int reloadAt = steps - rules.reloadBeforeLastSteps;
    for (int i = 0; i <= steps; ++i) {
        if (i == reloadAt && reload)
            reload();
        if (i == steps)
            break;
        const LinkProgressStep& step = rules.progressSteps[size_t(i)];
        waitOnDevice(step.waitMs);
        if (progress)
            progress->setValue(step.value);
    }
}

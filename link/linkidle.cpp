#include "linkidle.h"

#include "commands.h"
#include "protocol.h"
#include "top.h"

#include <QElapsedTimer>

bool waitForIdleLink(IPROTOCOL* protocol, unsigned limitMs)
{
    if (!protocol)
        return true;
    constexpr unsigned STEP_MS = 10;
    QElapsedTimer waited;
    waited.start();
    while (!protocol->isIdle()) {
        if (waited.elapsed() >= qint64(limitMs))
            return false;
        waitMs(STEP_MS);
    }
    return true;
}

void withdrawReads(IPROTOCOL* protocol)
{
    if (protocol)
        protocol->withdraw([](const ProtocolRequest& r) { return isReadRequest(r); });
}

void letDisconnectThrough(IPROTOCOL* protocol)
{
    constexpr unsigned WRITES_LIMIT_MS = 2000;
    constexpr unsigned DISCONNECT_LIMIT_MS = 2000;
    if (!protocol || waitForIdleLink(protocol, WRITES_LIMIT_MS))
        return;
    protocol->withdraw([](const ProtocolRequest& r) { return r.command != CMD_DISCONNECT; });
    waitForIdleLink(protocol, DISCONNECT_LIMIT_MS);
}

/*
 * Waits in the GUI thread for the main protocol to drain by polling with waitMs until the
 * condition holds, the limit passes or waitsEnded is true. A null protocol counts as idle or sent.
 */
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
        // The limit is checked before each wait, so a limit of 0 returns false at once unless the
        // condition already holds.
        if (waited.elapsed() >= qint64(limitMs) || waitsEnded())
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

void letDisconnectThrough(IPROTOCOL* protocol, unsigned writesLimitMs, unsigned disconnectLimitMs)
{
    if (!protocol || waitForIdleLink(protocol, writesLimitMs))
        return;
    // Everything except the disconnect is withdrawn, so the disconnect is the only request left to
    // wait for.
    protocol->withdraw([](const ProtocolRequest& r) { return r.command != CMD_DISCONNECT; });
    waitForIdleLink(protocol, disconnectLimitMs);
}

bool waitUntilSent(IPROTOCOL* protocol, uint8_t command, unsigned limitMs)
{
    if (!protocol)
        return true;
    constexpr unsigned STEP_MS = 2;
    const auto ofCommand = [command](const ProtocolRequest& r) { return r.command == command; };
    QElapsedTimer waited;
    waited.start();
    while (protocol->hasUnsent(ofCommand)) {
        if (waited.elapsed() >= qint64(limitMs) || waitsEnded())
            return false;
        waitMs(STEP_MS);
    }
    return true;
}

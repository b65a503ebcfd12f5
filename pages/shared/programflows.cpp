/*
 * Keeps the registered program page in one pointer; leave clears it only when that page is the one
 * enrolled.
 */
#include "shared/programflows.h"

namespace
{
IProgramFlows* g_programFlows = nullptr;
} // namespace

IProgramFlows* IProgramFlows::current()
{
    return g_programFlows;
}

void IProgramFlows::enroll(IProgramFlows* flows)
{
    g_programFlows = flows;
}

void IProgramFlows::leave(IProgramFlows* flows)
{
    if (g_programFlows == flows)
        g_programFlows = nullptr;
}

#include "shared/covers.h"

#include "shared/widgetsync.h"

#include <QWidget>

void applyCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info, bool automaticOff)
{
    for (const CoverRule& r : rules) {
        if (!r.cover)
            continue;
        const bool on = info.isGroupLocked(r.bit) || (r.alsoWhenManual && automaticOff);
        setVisibleIfChanged(r.cover, on);
    }
}

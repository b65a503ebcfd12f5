/*
 * Turns the device's lock state into cover visibility. applyCovers walks a page's table and shows
 * a cover when its group's lock bit is set or, for rules that ask for it, when automaticOff is
 * true. applyOutputCovers adds the manual cover from the program's automatic flag,
 * refreshOutputCovers takes the lock state from the top device, and showCoverRows routes the same
 * choice through a page's binding.
 */
#include "shared/covers.h"

#include "devicepage.h"
#include "programimage.h"
#include "shared/parambinding.h"
#include "shared/widgetsync.h"

#include <QWidget>

void applyCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info, bool automaticOff)
{
    for (const CoverRule& r : rules) {
        // A row without a cover widget is skipped.
        if (!r.cover)
            continue;
        const bool on = info.isGroupLocked(r.bit) || (r.alsoWhenManual && automaticOff);
        setVisibleIfChanged(r.cover, on);
    }
}

void applyOutputCovers(std::initializer_list<CoverRule> rules, const DeviceInfoBlock& info,
                       QWidget* manualCover)
{
    applyCovers(rules, info);
    setVisibleIfChanged(manualCover, g_currentProgram.get(ProgramImage::autoFlag) == 0);
}

void refreshOutputCovers(std::initializer_list<CoverRule> rules, QWidget* manualCover)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    applyOutputCovers(rules, device->getDeviceInfo(), manualCover);
}

void showCoverRows(ParamBinding& binding, std::initializer_list<BoundCover> rows, const DeviceInfoBlock& info)
{
    for (const BoundCover& r : rows)
        binding.show(r.row, info.isGroupLocked(r.bit) ? 1 : 0);
}

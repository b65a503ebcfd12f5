#pragma once
// The parts of the device page container that are built the first time they are shown (see
// DeferredWidget): the two channel editors of the stacked widget and the button bar with
// its device setup page, which the container keeps hidden.

#include "output/widgetoutchannel.h"
#include "setup/formdevicesetup.h"
#include "shared/deferredwidget.h"
#include "widgetbuttons.h"

using DeferredOutChannel = Deferred<CWidgetOutChannel>;
using DeferredButtons = Deferred<CWidgetButtons>;
using DeferredDeviceSetup = Deferred<FormDeviceSetup>;

#include "auxdialog.h"

namespace
{
// A completed effect parameter exchange.
constexpr int REFRESH_EFFECT_PARAM = 65;
} // namespace

AuxDialog::AuxDialog(QWidget* parent) : CDeviceDialog(parent) {}

void AuxDialog::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_EFFECT_PARAM:
        effectInfo = device->getEffectInfo();
        break;
    case NOTIFY_LINK_CHANGED:
        // The link check boxes of the dialog follow the program's link bytes.
        break;
    default:
        break;
    }
}

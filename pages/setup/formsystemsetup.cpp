#include "formsystemsetup.h"

#include "top.h"

namespace
{
// Reply codes of the three table reads.
constexpr int REFRESH_DEVICE_INFO = 2;
constexpr int REFRESH_KEY_MAP = 213;
constexpr int REFRESH_RS232_TABLE = 215;
constexpr int REFRESH_IR_ADVANCED = 221;
// Value that tells a waiting flow that the table reply was handled.
constexpr uint8_t REPLY_HANDLED = 100;
} // namespace

FormSystemSetup::FormSystemSetup(QWidget* parent)
    : CDevicePage(parent), remoteKeyMap(defaultRemoteKeyMap()), irAdvanced(defaultIrAdvanced()),
      rs232Table(defaultRs232Table())
{
    showTables();
}

RemoteKeyMap FormSystemSetup::defaultRemoteKeyMap()
{
    // User code 0, every key byte its own index.
    RemoteKeyMap map;
    for (std::size_t i = 0; i < map.size(); ++i)
        map[i] = static_cast<uint8_t>(i);
    return map;
}

IrAdvancedParams FormSystemSetup::defaultIrAdvanced()
{
    // Step parameters off, every step one unit.
    IrAdvancedParams ir;
    ir.fill(1);
    ir[0] = 0;
    return ir;
}

Rs232CodeTable FormSystemSetup::defaultRs232Table()
{
    Rs232CodeTable table;
    const uint8_t frame[7] = {0x99, 0xAA, 0xBB, 0x55, 0x66, 0x77, 0xFA};
    table.copyFrom(0, frame, sizeof frame);
    for (std::size_t i = 7; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i - 6);
    return table;
}

void FormSystemSetup::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO: {
        const DeviceInfoBlock info = device->getDeviceInfo();
        for (int i = 0; i < 4; ++i)
            lockFlags[i] = info[static_cast<std::size_t>(i)];
        break;
    }
    case REFRESH_KEY_MAP:
        g_top->replyArrived = REPLY_HANDLED;
        remoteKeyMap = device->getRemoteKeyMap();
        showTables();
        break;
    case REFRESH_RS232_TABLE:
        g_top->replyArrived = REPLY_HANDLED;
        rs232Table = device->getRs232Table();
        showTables();
        break;
    case REFRESH_IR_ADVANCED:
        g_top->replyArrived = REPLY_HANDLED;
        irAdvanced = device->getIrAdvanced();
        showTables();
        break;
    default:
        break;
    }
}

void FormSystemSetup::showTables()
{
    // The page's table controls are built with the rest of its form.
}

void FormSystemSetup::showKeyMap()
{
    showTables();
}

void FormSystemSetup::showRs232Table()
{
    showTables();
}

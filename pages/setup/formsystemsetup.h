#pragma once
// The system setup page: the page's own copies of the remote-control key map, the
// infrared step parameters and the RS-232 control-code table, and the lock flags.

#include "devicepage.h"

class FormSystemSetup : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSystemSetup(QWidget* parent = nullptr);

    // The page's copies of the three device tables. They change with the read replies,
    // the table files and the whole-device file.
    RemoteKeyMap remoteKeyMap;
    IrAdvancedParams irAdvanced;
    Rs232CodeTable rs232Table;
    // The device's lock bytes (device information bytes 0..3) as last read.
    uint8_t lockFlags[4] = {0, 0, 0, 0};

    static RemoteKeyMap defaultRemoteKeyMap();
    static IrAdvancedParams defaultIrAdvanced();
    static Rs232CodeTable defaultRs232Table();

    // Show the key map copy (its bytes 0 to 68) and the RS-232 table copy in the page's
    // controls; the whole-device file load calls them after replacing the copies.
    void showKeyMap();
    void showRs232Table();

public slots:
    void onRefresh(int code, int arg1, int arg2) override;

private:
    // Shows the copies in the page's controls.
    void showTables();
};

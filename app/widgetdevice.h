#pragma once
// The device page container: the central widget of the main window, where every page of
// the program is built and placed. It shows the pages of the page chosen on the channel
// bar, toggles the three group pages, shows the connection state, turns Control-key
// combinations into volume steps of the three-volume page, opens the auxiliary parameter
// dialog on F12 and offers the offline button.
//
// The form builds the pages in one fixed order, which is also the order in which they
// register with the device and so the order of every notification and tick; the
// container registers itself after all of them. Every page is built, registers and ticks,
// shown or not; those that nothing shows at start-up, the ones the container keeps hidden
// for good among them (the two channel editors of the stacked widget, the button bar with
// its device setup page), build their widgets only when first shown (CDevicePage::deferForm).

#include "idevice.h"
#include "ui_WidgetDevice.h"

#include <QObject>
#include <QWidget>

#include <cstdint>

class QKeyEvent;

// Swallows the user input of the widgets it is installed on: mouse presses, releases,
// double clicks and moves, key presses, the wheel and non-client presses and releases.
class QUserEventFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

class CWidgetDevice : public QWidget, public Ui::WidgetDevice, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit CWidgetDevice(QWidget* parent = nullptr);
    ~CWidgetDevice() override;

    // IDISPWIDGET. notifyRefresh handles NOTIFY_VIEW_GROUP, NOTIFY_SET_PAGE_ID and
    // NOTIFY_SHOW_PAGE (raised in the GUI thread only) and returns at once for every other
    // code, so it touches no widget when a reply is notified from another thread.
    void notifyRefresh(int code, int arg1, int arg2) override;
    // The tick: the connection lamps.
    void notifyTimeOut() override;

    // Blocks (false) or frees (true) the user input of every descendant widget present at
    // the time of the call.
    virtual void setInputEnabled(bool enabled);
    // Shows and places the pages of one page id (PAGE_MIC_A .. PAGE_DELAY_COMPRESS).
    void layoutForPage(int pageId);

    QUserEventFilter inputFilter;
    bool ctrlHeld = false;  // the Control key is down (as far as the container saw it)
    int lastConnected = -5; // the connection state the lamps show; -5: not yet painted
    uint8_t currentPageId = 0;

    // Geometry of the group pages while one is open.
    static constexpr QRect GROUP_PAGE_RECT{105, 85, 930, 650};
    static constexpr QRect DEVICE_SETUP_RECT{105, 85, 930, 800};

public slots:
    void onRefresh(int code, int arg1, int arg2);
    void onTimeOut();
    void TimeOutSlot();
    // The offline button: takes an online device offline.
    void offline_click();

protected:
    // The hot keys, for the keys that reach the container; the window-wide volume keys
    // are shortcuts that a focused control using the key overrides.
    void keyPressEvent(QKeyEvent* event) override;
    // Steps the three-volume strip for a volume key; false for any other key.
    bool stepVolumeForKey(int key);
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void toggleGroup(int group);
    // Runs the auxiliary parameter dialog and takes it off the observer list afterwards.
    void runAuxDialog();
};

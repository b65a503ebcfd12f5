#pragma once
// The program's one top-level window: hosts the device page container, ticks every
// page, blocks mouse input while a long flow runs, lays out the graph and the channel
// editor for its size, and takes the device offline when it closes.

#include <QMainWindow>

namespace Ui
{
class MainWindow;
}
class CWidgetDevice;

// Period of the window's tick that drives every page.
constexpr int MAIN_TICK_MS = 50;
// Above this busy level mouse presses, double clicks and moves are swallowed.
constexpr int BUSY_BLOCK_LEVEL = 2;

class CMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    CMainWindow();
    ~CMainWindow() override;

    // The device page container built by the form.
    CWidgetDevice* pageContainer() const;
    // Lays out the pages for the window's current client size; does nothing when that
    // size was laid out last.
    void layoutPages();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::MainWindow* ui;
    int laidOutWidth = 1014;
    int laidOutHeight = 700;
    int tickTimer = 0;
    bool closing = false;
};

// The start-up steps between building the main window and showing it: copies the page
// pointers into their globals, sets the test form's knob style, raises the start-up
// refreshes (NOTIFY_SET_PAGE_ID with the music page, band 14 selected, NOTIFY_INIT),
// centres the window on the screen and gives it the resource style sheet.
void prepareMainWindow(CMainWindow& window);
// Shows the window, checks the channel bar's microphone button and selects the
// microphone A page.
void showMainWindow(CMainWindow& window);

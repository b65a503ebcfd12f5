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

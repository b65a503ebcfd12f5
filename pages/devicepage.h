#pragma once
// Pages and dialogs that observe the device model.
//
// Each registers with IDEVICE::addObserver of g_top's device when it is built (so the
// order in which pages are built is the order in which notifications and ticks reach
// them) and leaves the observer list when it is destroyed. IDISPWIDGET's two operations
// are the Qt signals notifyRefresh and notifyTimeOut, connected with automatic connection
// to the virtual slots onRefresh and onTimeOut: a notification raised in the GUI thread is
// handled before IDEVICE::notify returns, one raised in another thread later in the GUI
// thread. A page overrides the slots it needs.

#include "idevice.h"

#include <QDialog>
#include <QWidget>

class CDevicePage : public QWidget, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit CDevicePage(QWidget* parent = nullptr);
    ~CDevicePage() override;

signals:
    // The IDISPWIDGET operations: the signals' bodies are their implementation.
    void notifyRefresh(int code, int arg1, int arg2) override;
    void notifyTimeOut() override;

public slots:
    virtual void onRefresh(int code, int arg1, int arg2);
    virtual void onTimeOut();

public:
    // False while the page's form waits for its first show (see deferForm).
    bool formBuilt() const { return !formDeferred; }
    // Builds a deferred form now: for a flow or a test that needs the page's widgets before
    // anybody showed it. Does nothing once the form is built.
    void ensureForm();
    void setVisible(bool visible) override;

protected:
    // A page that nobody sees at start-up may build its form the first time it is shown: its
    // constructor keeps the page's own state (and registers with the device, as every page)
    // but calls deferForm() instead of building the widgets, and buildForm() builds them and
    // shows the page's current state in them. Until then, notifications and ticks keep that
    // state (tables, settings, announcements, requests) and leave the widgets, which do not
    // exist yet, alone.
    // formSize is the size the form gives the page (its set-up resizes the page to it): the
    // page takes it now and keeps whatever place it is given until the form is built.
    // A page shown inside a parent that is not on screen waits for that parent's show; one
    // shown with a window that has not drawn its first frame yet waits for that frame.
    void deferForm(QSize formSize);
    virtual void buildForm() {}
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool formDeferred = false;
};

class CDeviceDialog : public QDialog, public IDISPWIDGET
{
    Q_OBJECT
public:
    explicit CDeviceDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDeviceDialog() override;

signals:
    void notifyRefresh(int code, int arg1, int arg2) override;
    void notifyTimeOut() override;

public slots:
    virtual void onRefresh(int code, int arg1, int arg2);
    virtual void onTimeOut();
};

// The device of g_top, or nullptr before the controller is built.
IDEVICE* topDevice();

// A language cache that starts at LANGUAGE_UNSEEN, a value the language flag never takes,
// makes the page's first tick apply its texts.
constexpr uint8_t LANGUAGE_UNSEEN = 37;

// True once for each change of the device's language; cache keeps the language last seen
// by the page (its starting value decides whether the first tick counts as a change).
inline bool languageChanged(uint8_t& cache, uint8_t language)
{
    if (language == cache)
        return false;
    cache = language;
    return true;
}

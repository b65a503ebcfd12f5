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
#include <QSize>
#include <QWidget>

#include <cstdint>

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
    // Where the page's form stands. A page that nobody sees at start-up may build its form
    // the first time it is shown (see deferForm): until then it waits, and while it is shown
    // with a window that has not drawn its first frame yet it waits for that frame.
    enum class FormState : uint8_t {
        Built,                // the widgets exist (a page that never deferred them is built)
        Waiting,              // built on the page's first show, or when asked for (ensureForm)
        WaitingForFirstFrame, // built at the first frame of the page's window, if still shown then
    };
    FormState formState() const { return formStage; }
    bool formBuilt() const { return formStage == FormState::Built; }
    // Builds a waiting form now: for a flow or a test that needs the page's widgets before
    // anybody showed it. Does nothing once the form is built.
    void ensureForm();
    void setVisible(bool visible) override;

protected:
    // A page that defers its form keeps its own state in its constructor (and registers with
    // the device, as every page) but calls deferForm() instead of building the widgets;
    // buildForm() builds them as the constructor would have and shows the page's current
    // state in them. Until then, notifications and ticks keep that state (tables, settings,
    // announcements, requests) and leave the widgets, which do not exist yet, alone.
    // formSize is the size the form gives the page (its set-up resizes the page to it): the
    // page takes it now.
    //
    // Whatever its container gave the page meanwhile stays: its place, the size limits it set
    // and the widgets it placed inside the page, which lie above the form's widgets as they
    // would have over a form built at once. A form built after the window took its style
    // sheet is restyled as the one built before it would be by then: each new widget is
    // polished and takes the style change, and takes its parent's font.
    void deferForm(QSize formSize);
    virtual void buildForm() {}
    // Called once the form is built, restyled and has its fonts: shows what buildForm left for
    // then, the page's state whose showing depends on the form's final look (a width measured
    // in the form's fonts).
    virtual void showKeptState() {}
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormState formStage = FormState::Built;
    // The size limits the page had when it deferred its form: others are its container's.
    QSize deferredMinimum;
    QSize deferredMaximum;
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

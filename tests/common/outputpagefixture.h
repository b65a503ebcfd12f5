#pragma once
// What the output page tests share: user edits through the real controls of a shown,
// active page, and the fixture of one output page on the recording test device.

#include "recordingdevice.h"
#include "showactive.h"

#include <QAbstractButton>
#include <QList>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

// Gives the control the focus, as a click or a wheel turn does, then changes its value.
template <typename Control, typename Value> void userSets(Control* control, Value v)
{
    control->setFocus();
    QVERIFY(control->hasFocus());
    control->setValue(v);
}

inline void userClicks(QAbstractButton* button)
{
    button->click();
}

// The byte at offset of the current-program image.
inline int programByte(int offset)
{
    return g_currentProgram.get(static_cast<std::size_t>(offset));
}

// The group writes op of a flat list: index, value, index, value ...
inline QList<SentOp> groupSends(const QString& op, const QList<int>& flat)
{
    QList<SentOp> r;
    for (int i = 0; i + 1 < flat.size(); i += 2)
        r << SentOp{op, flat[i], flat[i + 1]};
    return r;
}

// The recording test device of an output page test, with a log of the refresh codes the
// device raises once the page is shown.
class OutputPageScope : public QObject
{
protected:
    std::unique_ptr<ModelScope> scope;
    std::unique_ptr<RecordingObserver> log;

    RecordingDevice& dev() { return *scope->device; }

    // As the channel bar does when one side of the output is chosen.
    void selectSide(int ch)
    {
        dev().setSelectedChannel(ch);
        dev().notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    }

    // A fresh device, for the page about to be made.
    void openScope() { scope = std::make_unique<ModelScope>(); }
    // Shows the page made on it as an active window (the form is built at the first show)
    // and starts the log.
    void showPage(QWidget* page)
    {
        QVERIFY(page->isHidden());
        QVERIFY(showActive(page));
        log = std::make_unique<RecordingObserver>(&dev());
        dev().sent.clear();
    }
};

// One output page (Page, with its form Form) on a fresh recording test device, shown as an
// active window. A test derives from it, calls openPage() in its init() and closePage() in
// its cleanup(), and names the controls that edit() sets by name in sliderOf() and
// phaseButton().
template <typename Page, typename Form> class OutputPageFixture : public OutputPageScope
{
protected:
    std::unique_ptr<Page> page;
    Form* ui = nullptr;

    // The slider of "gain", "direct", "echo", "reverb", "music" ...
    virtual QSlider* sliderOf(const QString&) { return nullptr; }
    // The phase button that selects the inverted phase (or the normal one).
    virtual QAbstractButton* phaseButton(bool /*inverted*/) { return nullptr; }

    // "gain=50", "phase=1" ...
    void edit(const QString& what)
    {
        const QStringList kv = what.split(QLatin1Char('='));
        const int v = kv.at(1).toInt();
        if (kv.at(0) == QLatin1String("phase")) {
            QAbstractButton* button = phaseButton(v != 0);
            QVERIFY(button);
            userClicks(button);
        } else {
            QSlider* slider = sliderOf(kv.at(0));
            QVERIFY(slider);
            userSets(slider, v);
        }
    }

    void openPage()
    {
        openScope();
        page = std::make_unique<Page>();
        showPage(page.get());
        ui = page->form();
    }
    void closePage()
    {
        log.reset();
        page.reset();
        scope.reset();
    }
};

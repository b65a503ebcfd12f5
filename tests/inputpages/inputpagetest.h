#pragma once
// Support of the microphone and music page tests: a shown, active page on a fresh
// offline model, user edits through the focus, and the lock state of the model.

#include "recordingdevice.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QTest>

#include <memory>

template <class Page> struct PageFixture {
    std::unique_ptr<ModelScope> model = std::make_unique<ModelScope>();
    std::unique_ptr<Page> page;

    RecordingDevice& dev() { return *model->device; }

    // Builds and shows the page with channel ch selected; false when the window does not
    // become active (focusGuard needs an active window).
    bool open(int ch)
    {
        model->device->setSelectedChannel(ch);
        page = std::make_unique<Page>();
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            return false;
        model->device->notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
        model->device->sent.clear();
        return true;
    }

    // Selects ch as the channel bar does.
    void selectSide(int ch)
    {
        dev().setSelectedChannel(ch);
        dev().notify(NOTIFY_CHANNEL_CHANGED, ch, 0);
    }

    void setLocks(int byte0, int a, int b, int c)
    {
        dev().setDeviceInfoByte(0, byte0);
        dev().setDeviceInfoByte(1, a);
        dev().setDeviceInfoByte(2, b);
        dev().setDeviceInfoByte(3, c);
    }

    ~PageFixture() { page.reset(); }
};

// A user edit: the control takes the focus, then its value changes.
inline void userSet(QAbstractSlider* s, int v)
{
    s->setFocus(Qt::OtherFocusReason);
    s->setValue(v);
}
inline void userSet(QComboBox* c, int index)
{
    c->setFocus(Qt::OtherFocusReason);
    c->setCurrentIndex(index);
}
template <class Box> void userSetBox(Box* b, double v)
{
    b->setFocus(Qt::OtherFocusReason);
    b->setValue(v);
}

inline bool covers(QWidget* cover)
{
    return cover->isVisibleTo(cover->parentWidget());
}

inline SentOp mic(int index, int value)
{
    return SentOp{QStringLiteral("mic"), index, value};
}
inline SentOp music(int index, int value)
{
    return SentOp{QStringLiteral("music"), index, value};
}

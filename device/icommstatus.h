#pragma once
// The status-text sink of the device link. The device proxy and the port search hand
// their progress texts to it; the status line in the tool bar implements it.

class QString;

class ICommStatus
{
public:
    // Shows text as the current status. May be called from any thread; the
    // implementation carries the text to the GUI thread itself.
    virtual void notifyTextChanged(const QString& text) = 0;

protected:
    // A sink is never deleted through this interface.
    ~ICommStatus() = default;
};

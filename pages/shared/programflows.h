#pragma once
// What other pages' flows need of the program page, without knowing the page: whether one
// of its flows or a program transfer runs now, the read of a program from the device and
// the ending of a read that failed.
// The program page registers itself when it is built and leaves when it is destroyed;
// until then (and in tests without one) there is none.

class QWidget;

class IProgramFlows
{
public:
    // True while a button flow or a program transfer of the program page runs.
    virtual bool isFlowRunning() const = 0;
    // Reads program n (0: the device's current program) from the device; true when all of
    // it arrived. For program 0 the current program has been replaced before it returns.
    virtual bool fetchProgram(int n) = 0;
    // Ends a program read that did not complete: the reads still waiting are withdrawn,
    // the device goes offline and the user is told. The caller has closed its progress
    // window; the message box is parented to parent. When the device was lost it only
    // ends the read: the device is offline already and the tool bar tells the user.
    virtual void endFailedRead(QWidget* parent) = 0;

    // The registered program page, or null.
    static IProgramFlows* current();

protected:
    IProgramFlows() = default;
    ~IProgramFlows() = default;
    IProgramFlows(const IProgramFlows&) = delete;
    IProgramFlows& operator=(const IProgramFlows&) = delete;

    // The program page's registration; the last one built is the one used, and leaving
    // only clears it when it is the one registered.
    static void enroll(IProgramFlows* flows);
    static void leave(IProgramFlows* flows);
};

#pragma once
// What the four output pages (subwoofer, centre, main, surround) share. Their form is built
// at the page's first show; until then the page's binding keeps what its rows show and the
// limits they took. The binding's first rows are the output gain, which takes the volume
// limits of the page's groups, and the three lock covers: the rows while sing and dance
// switch automatically, the parameters and the volume while their groups are locked. A
// page adds its own rows after them.

#include "deviceinfo.h"
#include "devicepage.h"
#include "shared/outputcopies.h"
#include "shared/parambinding.h"

#include <QSize>

#include <cstdint>

class QAbstractSlider;
class QDoubleSpinBox;

// What sets an output page apart: the size its form gives it, its locks and the volume
// groups whose limits its gain takes.
struct OutputPageKind {
    QSize formSize;
    LockBit paramsLock;
    LockBit volumeLock;
    int limitGroups[2];
    // A device-information refresh also covers the parameters while sing and dance switch
    // automatically (until the next tick).
    bool paramsCoveredWhileAutomatic = false;
};

class OutputPage : public CDevicePage
{
    Q_OBJECT
public:
    ~OutputPage() override;

    // The tick.
    virtual void sendPendingParams() = 0;
    // Shows the page's values in its controls; also on a limits refresh.
    virtual void showValues() = 0;

    // The covers as the last tick or device-information refresh set them.
    OutputCovers covers;

    // The binding's first rows; a page's own rows follow from FIRST_PAGE_ROW.
    enum SharedRow { GainRow, ManualCoverRow, ParamsCoverRow, VolumeCoverRow, FIRST_PAGE_ROW };

public slots:
    // The device information (covers), the limits refresh and the volume limits.
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;

protected:
    // Adds the shared rows, with no controls until the form is built.
    OutputPage(QWidget* parent, const OutputPageKind& kind);

    // Builds the page's designer form and attaches its controls to the rows.
    virtual void setUpForm() = 0;
    // A user edit of a row's control (a combo box's report of no choice left out).
    virtual void edited(int row, int control, int code) = 0;
    // Shows what the fresh form shows beside its rows, once they show what they recorded.
    virtual void showFormExtras() {}

    // A level row: the slider and its box, whose typed value counts when the user presses
    // Enter or leaves it, not at every keystroke.
    void attachLevelRow(int row, QAbstractSlider* slider, QDoubleSpinBox* box);
    // The form's covers, hidden until the page shows them.
    void attachCovers(QWidget* manual, QWidget* params, QWidget* volume);
    // The tick's covers: the parameters' lock and the program's manual flag.
    void takeTickCovers(const DeviceInfoBlock& info);
    // The page's own writes into its controls are not edits, also while one holds the focus.
    void showUnderGate(int row, int code);

    ParamBinding binding;

private:
    void buildForm() final;
    void showCovers();

    const OutputPageKind& m_kind;
};

// Counts an edit of a control outside the page's shown area: nothing reads the count, which
// stops at its largest value.
inline void countEdit(uint8_t& count)
{
    if (count < UINT8_MAX)
        ++count;
}

#pragma once
// The centre and main output pages: the output gain, the direct sound, echo, reverb and
// music mixes and the phase of an output, kept in the sing or the dance copy of the current
// program and sent with the output's group write. The form is built at the page's first
// show; until then the page keeps what the form would show. The pages differ in their
// forms, their locks, the copies they load and how they send.

#include "deviceinfo.h"
#include "devicepage.h"
#include "music/limitreplay.h"
#include "shared/leveledit.h"
#include "shared/outputcopies.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <QSize>

#include <cstdint>
#include <utility>
#include <vector>

// What a page's form names and what locks it.
struct OutputMixForm {
    const char* owner; // the form's object name
    QSize size;        // the size the form gives the page
    const char* phase0;
    const char* phase180;
    const char* manualCover; // lies over the rows while sing and dance switch automatically
    const char* paramsCover; // while the output's parameters are locked
    const char* volumeCover; // while its volume is locked
    LockBit paramsLock;
    LockBit volumeLock;
    int limitGroups[2]; // the volume groups whose limits the gain row takes
};

class OutputMixPage : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int SING = 0;
    static constexpr int DANCE = 1;

    ~OutputMixPage() override;

    // The tick: covers, then the pending sends.
    virtual void sendPendingParams() = 0;
    // Shows the values in the controls the page refreshes on a limits refresh.
    virtual void showValues() = 0;

    // The six values, each with its pending counter and the output and copy the edit
    // belongs to.
    PendingByte gain;
    PendingByte musicMix;
    PendingByte directMix;
    PendingByte echoMix;
    PendingByte reverbMix;
    PendingByte phase;

    OutputCovers covers;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;

protected:
    // The rows of the page's binding: the five levels, the page's own level rows, then the
    // phase buttons.
    enum MixRow { GainRow, DirectRow, EchoRow, ReverbRow, MusicRow };
    using OwnRow = std::pair<LevelRow, PendingByte*>;

    // ownRows: the page's own level rows with the values they edit (only kept here, while
    // the page constructs them).
    OutputMixPage(QWidget* parent, const OutputMixForm& form, std::vector<OwnRow> ownRows = {});

    // Builds the page's designer form on the page.
    virtual void setUpUi() = 0;
    // The channel an edit made now belongs to.
    virtual int editChannel() const = 0;

    void buildForm() override;
    int phaseRow() const { return int(m_rowValues.size()) - 1; }
    // Shows the rows' values; each row's code is kept for a form built later.
    void showRows(std::initializer_list<int> rows);
    // The tick's covers: the parameters' lock and the program's manual flag.
    void takeTickCovers(IDEVICE* device);
    // The copy the sender writes and a program load reads: dance only for selector 1.
    static int writeVariant();

private:
    void bindControls();
    void showCovers();
    // A user edit of a row: the row's other control follows, then the value is recorded.
    void edited(int row, int control, int code);

    const OutputMixForm& m_form;
    std::vector<LevelRow> m_ownRows;
    std::vector<PendingByte*> m_rowValues;
    ParamBinding m_binding;
    // The code each row shows, -1 while it shows the form's own value, and the volume
    // limits of the gain row: what a form built at the first show starts from.
    std::vector<int> m_shownCodes;
    LimitReplay m_gainLimits;
    std::vector<QWidget*> m_covers; // manual, parameters, volume
};

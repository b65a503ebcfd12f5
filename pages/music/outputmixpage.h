#pragma once
// The centre, main and surround output pages: the output gain, the direct sound, echo,
// reverb and music mixes and the phase of an output, kept in the sing or the dance copy of
// the current program and sent with the output's group write. The pages differ in their
// forms, their locks, the copies they load, how they send and the rows of their own.

#include "music/outputpage.h"
#include "shared/pendingparam.h"

#include <cstdint>
#include <initializer_list>

class QAbstractButton;

class OutputMixPage : public OutputPage
{
    Q_OBJECT
public:
    static constexpr int SING = 0;
    static constexpr int DANCE = 1;

    ~OutputMixPage() override;

    // The six values, each with its pending counter and the output and copy the edit
    // belongs to.
    PendingByte gain;
    PendingByte musicMix;
    PendingByte directMix;
    PendingByte echoMix;
    PendingByte reverbMix;
    PendingByte phase;

    // The rows of the mix after the gain; the page's own rows follow from FIRST_OWN_ROW.
    enum MixRow { DirectRow = FIRST_PAGE_ROW, EchoRow, ReverbRow, MusicRow, PhaseRow, FIRST_OWN_ROW };

protected:
    // The gain and the direct sound, echo and music mixes start at startLevel, the reverb
    // mix and the phase at 0.
    OutputMixPage(QWidget* parent, const OutputPageKind& kind, uint8_t startLevel);

    // The channel an edit made now belongs to.
    virtual int editChannel() const = 0;
    // A user edit of one of the page's own rows, which shows it already.
    virtual void ownRowEdited(int /*row*/, int /*code*/) {}

    // The level rows in row order (gain, direct sound, echo, reverb, music), then the phase
    // buttons.
    struct Level {
        QAbstractSlider* slider;
        QDoubleSpinBox* box;
    };
    void attachMixRows(std::initializer_list<Level> levels, QAbstractButton* phase0,
                       QAbstractButton* phase180);
    // The same for a form that names its level rows as the centre and main forms do.
    template <typename Form>
    void attachNamedMixRows(const Form& u, QAbstractButton* phase0, QAbstractButton* phase180)
    {
        attachMixRows({{u.sldr_output, u.spinBox_output},
                       {u.sldr_direct, u.spinBox_direct},
                       {u.sldr_effect, u.spinBox_effect},
                       {u.sldr_effrev, u.spinBox_effrev},
                       {u.sldr_music, u.spinBox_music}},
                      phase0, phase180);
    }

    // Shows the values of the mix rows.
    void showRows(std::initializer_list<int> rows);
    // Records an edit in the copy the sender writes, for editChannel().
    void recordEdit(PendingByte& p, int code);
    // The copy the sender writes and a program load reads: dance only for selector 1.
    static int writeVariant();

private:
    void edited(int row, int control, int code) final;
    PendingByte& valueOf(int row);
};

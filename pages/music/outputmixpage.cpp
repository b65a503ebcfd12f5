/*
 * Ties the mix page's rows to its six pending values, in both directions. The constructor sets the
 * start values and adds the mix rows after the base's shared rows, and attachMixRows binds the
 * form's controls to them in row order. showRows writes the values into the controls under the
 * gate, so those writes are not edits. edited copies a user edit to the row's other control, then
 * records it in the copy that the program's sing/dance selector picks, or passes one of the page's
 * own rows to ownRowEdited.
 */
#include "music/outputmixpage.h"

#include "programimage.h"

OutputMixPage::OutputMixPage(QWidget* parent, const OutputPageKind& kind, uint8_t startLevel)
    : OutputPage(parent, kind)
{
    for (PendingByte* level : {&gain, &musicMix, &directMix, &echoMix})
        level->value = startLevel;
    reverbMix.value = 0;
    phase.value = 0;
    // The four rows DirectRow to MusicRow take half-dB gain codes, and PhaseRow is added right
    // after them; the order of add calls must follow the enum, since GainRow and the covers were
    // added by the base.
    for (int row = DirectRow; row <= MusicRow; ++row)
        binding.add(conv::gainHalfDb);
    // The phase buttons act on every click, focused or not.
    binding.add(conv::same, {}, EditTest::Click);
}

OutputMixPage::~OutputMixPage() = default;

void OutputMixPage::attachMixRows(std::initializer_list<Level> levels, QAbstractButton* phase0,
                                  QAbstractButton* phase180)
{
    const int rows[] = {GainRow, DirectRow, EchoRow, ReverbRow, MusicRow};
    const int* row = rows;
    // The n-th level goes to the n-th entry of rows, so the list must come in gain, direct sound,
    // echo, reverb, music order.
    for (const Level& level : levels)
        attachLevelRow(*row++, level.slider, level.box);
    binding.attach(PhaseRow, {bind::phase0(phase0), bind::phase180(phase180)});
}

PendingByte& OutputMixPage::valueOf(int row)
{
    switch (row) {
    case GainRow:
        return gain;
    case DirectRow:
        return directMix;
    case EchoRow:
        return echoMix;
    case ReverbRow:
        return reverbMix;
    case MusicRow:
        return musicMix;
    default:
        // Every row not named above maps to phase, PhaseRow among them.
        return phase;
    }
}

int OutputMixPage::writeVariant()
{
    return g_currentProgram.get(ProgramImage::singDanceSelect) == 1 ? DANCE : SING;
}

void OutputMixPage::showRows(std::initializer_list<int> rows)
{
    const EditGate::Showing showing(binding.gate);
    for (int row : rows)
        binding.show(row, valueOf(row).value);
}

void OutputMixPage::recordEdit(PendingByte& p, int code)
{
    p.recordCopy(static_cast<uint8_t>(code), editChannel(), writeVariant());
}

// The row's other control follows, a typed value keeping its text in the box; then the
// value is recorded.
void OutputMixPage::edited(int row, int control, int code)
{
    binding.show(row, code, control);
    if (row < FIRST_OWN_ROW)
        recordEdit(valueOf(row), code);
    else
        ownRowEdited(row, code);
}

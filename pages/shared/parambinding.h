#pragma once
// A page's controls bound to its parameters.
//
// A page describes its controls in rows: each control shows one parameter in a role
// (slider, value box, combo box, phase button, label, check box, shown widget) through a
// conversion between the stored code and what the control shows. The binding connects each
// control's value signal, turns the value into the code and hands it to the page's edit
// handler, but only when it is the user's edit: the control holds the focus and the page is
// not itself putting values into its controls (EditGate). The page stores the code, mirrors
// it, counts it pending and sends it from its tick; a row whose edit does no more than that
// names what it writes and takes its edits itself.
//
// A row keeps what the page showed in it and the limits it was given also while its
// controls do not exist: a page whose form is built at its first show shows and limits its
// rows as ever, and the form built then takes what they recorded.

#include "shared/pendingparam.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QObject;
class QSpinBox;
class QWidget;

// The one check that a control's value change is the user's edit: the control holds the
// keyboard focus (focusGuard) and the page is not showing values in its controls. A button
// whose every click counts needs no focus: only the user clicks.
class EditGate
{
public:
    bool isUserEdit(const QWidget* control) const { return m_showing == 0 && focusGuard(control); }
    bool isUserClick() const { return m_showing == 0; }
    bool isShowing() const { return m_showing != 0; }

    // While a Showing lives, nothing that changes in the page's controls is an edit.
    class Showing
    {
    public:
        explicit Showing(EditGate& gate) : m_gate(gate) { ++m_gate.m_showing; }
        ~Showing() { --m_gate.m_showing; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        EditGate& m_gate;
    };

private:
    int m_showing = 0;
};

// How a value box shows a stored code, and the code of a typed value (truncated).
struct Conversion {
    double (*toDisplay)(int code);
    int (*fromDisplay)(double value);
    QString (*suffix)(int code) = nullptr; // a box whose unit follows the code
    QString (*text)(int code) = nullptr;   // a label's text for the code (else the number)
};

namespace conv
{
extern const Conversion same;             // the code itself
extern const Conversion gainHalfDb;       // level bytes in dB
extern const Conversion delayTenthMs;     // output delays in ms
extern const Conversion echoDelayMs;      // echo times in ms
extern const Conversion reverbPredelayMs; // reverb pre-delay in ms
extern const Conversion reverbTimeSec;    // reverb time in seconds
extern const Conversion toneGain;         // reverb tone gain in dB
extern const Conversion preLowPass;       // reverb pre-filter low pass in kHz
extern const Conversion preHighPass;      // reverb pre-filter high pass in Hz
extern const Conversion thresholdMic;     // compressor threshold of a microphone in dB
extern const Conversion thresholdOther;   // compressor threshold of another channel in dB
extern const Conversion bandGainTenthDb;  // equaliser band gain in dB, one decimal
extern const Conversion analogCorrection; // music input analogue level correction: 3 dB steps
extern const Conversion phase180AtOne;    // a phase pair that shows 180° for code 1 alone

// The conversion of a label row whose code stands for a text of its own.
constexpr Conversion labelText(QString (*text)(int code))
{
    return {[](int code) { return double(code); }, [](double v) { return int(v); }, nullptr, text};
}
} // namespace conv

// What a control of a parameter is.
enum class Role {
    Slider,   // the code itself
    Twin,     // a value box: the code through the parameter's conversion
    Combo,    // the current index
    Phase0,   // a radio button checked for a code the conversion shows as 0
    Phase180, // a radio button checked for any other code
    Label,    // the code as text, or the conversion's text for it (never edited)
    Check,    // a check box: 1 checked, 0 not
    Toggle,   // a checkable button (clicked): 1 checked, 0 not
    Visible,  // a widget shown for a non-zero code (a lock cover, a panel; never edited)
    Pick,     // one of the row's buttons: checked for the code that is its place in the row
              // (the page takes its clicks itself)
};

// How the controls of a parameter tell the user's edit.
enum class EditTest {
    Focus, // the control holds the focus
    Click, // buttons: every click, focused or not
};

namespace bind
{
// One control of a parameter, as the form built it: made by the functions of namespace
// bind from the form's typed widgets (ui->...), so that a wrong name does not compile and
// a role fits its widget.
struct Control {
    QWidget* widget = nullptr;
    Role role = Role::Slider;
    bool bottomRow = false; // a row of its own: shown and edited apart from the others
    bool ownSlot = false;   // shown here; its edits go to a named slot of the page, if any

    Control bottom() const
    {
        Control c = *this;
        c.bottomRow = true;
        return c;
    }
    Control own() const
    {
        Control c = *this;
        c.ownSlot = true;
        return c;
    }
};

Control slider(QAbstractSlider* w);
Control box(QSpinBox* w);
Control box(QDoubleSpinBox* w);
Control combo(QComboBox* w);
Control phase0(QAbstractButton* w);
Control phase180(QAbstractButton* w);
Control label(QLabel* w);
Control check(QCheckBox* w);
Control toggle(QAbstractButton* w);
Control visible(QWidget* w);
Control pick(QAbstractButton* w);
} // namespace bind

// A page's parameter rows. A row is what one parameter shows: its conversion, its controls
// and, whether or not they exist yet, what the page last showed in it and the largest codes
// it was given. A page whose form waits for its first show adds its rows at start (add with
// no controls), shows and limits them from then on, attaches the form's controls when it
// builds the form and then puts what the rows recorded into them (showRecorded): the form
// ends as the one built at start-up that took every show and limit as it came.
class ParamBinding
{
public:
    // A user edit: the parameter, the control's position in its row and the code.
    using EditHandler = std::function<void(int param, int control, int code)>;

    // A row of the given controls (none yet: attach them when the form is built); returns
    // the row's id, the count of rows before it.
    int add(const Conversion& conversion, std::vector<bind::Control> controls = {},
            EditTest test = EditTest::Focus);
    // The row's controls, from the form just built.
    void attach(int param, std::vector<bind::Control> controls);

    // What an edit of the row stores, where the page does nothing more: the edited code,
    // counted pending without bound, and its byte of g_currentProgram (-1: none). Such a
    // row's edit mirrors the code into the row's other controls and records it (record);
    // its edits no longer reach the page's edit handler.
    void writes(int param, PendingByte& pending, int imageByte = -1);
    // Stores code as an edit of the row would (writes): for a control with its own slot.
    void record(int param, int code);

    // Connects every attached control's value signal, behind the gate: the edits of rows
    // with writes are taken here, the others go to edit.
    void connectEdits(QObject* receiver, EditHandler edit = {});

    // Shows code in the parameter's controls (records it for controls still to come);
    // except skips one control (the edited one), bottomRow chooses the row.
    void show(int param, int code, int except = -1, bool bottomRow = false);
    // A new largest code of the row's sliders and value boxes, shown under the gate. As Qt
    // takes it, it also lowers a larger smallest code and clamps the value; raising it
    // again restores neither.
    void limit(int param, int maxCode);
    // Puts what every row recorded into its attached controls, under the gate: the limits
    // taken before the row was last shown, that show, then the limits taken after it.
    void showRecorded();

    // The code the row's first control shows: read from it once attached, else the code
    // last shown (-1: none).
    int current(int param) const;
    // The code the row last showed, as the page gave it (-1: none yet).
    int shown(int param) const { return m_rows[size_t(param)].code.value_or(-1); }

    QWidget* control(int param, int index) const
    {
        return m_rows[size_t(param)].controls[size_t(index)].widget;
    }
    const bind::Control& boundControl(int param, int index) const
    {
        return m_rows[size_t(param)].controls[size_t(index)];
    }
    const Conversion& conversion(int param) const { return *m_rows[size_t(param)].conversion; }
    int count() const { return int(m_rows.size()); }
    // The parameter a control (by object name) shows, or -1.
    int paramOf(const QString& controlName) const;

    EditGate gate;

private:
    // A run of limits between two shows: only its lowest and its last code count.
    struct LimitRun {
        int lowest = -1; // -1: no limit
        int last = -1;
    };
    struct Row {
        const Conversion* conversion;
        std::vector<bind::Control> controls;
        EditTest test = EditTest::Focus;
        // What the page showed and the limits around its last show.
        std::optional<int> code;
        std::optional<int> bottomCode;
        LimitRun before, after;
        // What an edit stores (writes).
        PendingByte* pending = nullptr;
        int imageByte = -1;
    };
    void apply(const Row& row, int code, int except, bool bottomRow) const;
    void applyLimit(const Row& row, int maxCode);
    void applyRun(const Row& row, const LimitRun& run);
    void takeEdit(int param, int control, int code);

    std::vector<Row> m_rows;
};

// The code of a control's value in a role.
int codeOfValue(Role role, const Conversion& conversion, double value);

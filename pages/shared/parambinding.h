#pragma once
// Controls bound to a page's parameters by object name.
//
// A page describes its controls in a table: each control shows one parameter in a role
// (slider, value box, combo box, phase button, label, check box) through a conversion
// between the stored code and what the control shows. The binding finds the controls,
// connects each one's value signal, turns the value into the code and hands it to the
// page's edit handler, but only when it is the user's edit: the control holds the focus
// and the page is not itself putting values into its controls (EditGate). The page stores
// the code, mirrors it, counts it pending and sends it from its tick.

#include "shared/pendingparam.h"

#include <QString>

#include <functional>
#include <vector>

class QObject;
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
} // namespace conv

// What a control of a parameter is.
enum class Role {
    Slider,   // the code itself
    Twin,     // a value box: the code through the parameter's conversion
    Combo,    // the current index
    Phase0,   // a radio button checked for code 0
    Phase180, // a radio button checked for any other code
    Label,    // the code as text (never edited)
    Check,    // a check box: 1 checked, 0 not
    Toggle,   // a checkable button (clicked): 1 checked, 0 not
};

// How the controls of a parameter tell the user's edit.
enum class EditTest {
    Focus, // the control holds the focus
    Click, // buttons: every click, focused or not
};

// One control of a parameter.
struct BoundControl {
    const char* name;
    Role role;
    bool bottomRow = false; // a row of its own: shown and edited apart from the others
    bool ownSlot = false;   // shown here, but its edits go to a named slot of the page
};

class ParamBinding
{
public:
    // A user edit: the parameter, the control's position in its row and the code.
    using EditHandler = std::function<void(int param, int control, int code)>;

    // Adds parameter rows of controls under root; returns the parameter's id. A control
    // that root does not hold is reported (owner names the page) and left out.
    int add(QWidget* root, const char* owner, const Conversion& conversion,
            std::vector<BoundControl> controls, EditTest test = EditTest::Focus);

    // Connects every bound control's value signal to edit, behind the gate.
    void connectEdits(QObject* receiver, EditHandler edit);

    // Shows code in the parameter's controls; except skips one control (the edited one),
    // bottomRow chooses the row.
    void show(int param, int code, int except = -1, bool bottomRow = false) const;

    QWidget* control(int param, int index) const { return m_rows[size_t(param)].widgets[size_t(index)]; }
    const BoundControl& boundControl(int param, int index) const
    {
        return m_rows[size_t(param)].controls[size_t(index)];
    }
    const Conversion& conversion(int param) const { return *m_rows[size_t(param)].conversion; }
    int count() const { return int(m_rows.size()); }
    // The parameter a control (by object name) shows, or -1.
    int paramOf(const QString& controlName) const;

    EditGate gate;

private:
    struct Row {
        const Conversion* conversion;
        std::vector<BoundControl> controls;
        std::vector<QWidget*> widgets;
        EditTest test;
    };
    std::vector<Row> m_rows;
};

// The code of a control's value in a role.
int codeOfValue(Role role, const Conversion& conversion, double value);

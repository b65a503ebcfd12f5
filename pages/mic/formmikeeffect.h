#pragma once
// The echo and reverb page, shown for the echo and the reverb page ids: the direct sound
// on top, the echo group for the echo page and the reverb group for the reverb page.
//
// Every edit is stored, mirrored into the twin control, written into g_currentProgram
// and counted pending in its slot (only while its control has the focus); the tick sends
// every pending parameter, in a fixed order, with the effect group write, the echo mode
// and the reverb type with their own senders, whose answers (refresh 65) come back into
// the second echo's and the reverb's controls. The page reloads from g_currentProgram
// when a program was loaded and when the auxiliary dialog closed.
//
// Outside the area the container shows, the form also holds the effect parameter tree
// with its reverb presets and a few auxiliary effect controls: their values live only
// in the page, are counted but never sent and (the pan aside) never reloaded.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QComboBox;
class QTreeWidgetItem;

namespace Ui
{
class FormMikeEffect;
}

// The effect tree's three group rows and their id step: group g has the id
// EFFECT_TREE_GROUP_STEP x g, its child j the id EFFECT_TREE_GROUP_STEP x g + j + 1.
constexpr int EFFECT_TREE_GROUPS = 3;
constexpr int EFFECT_TREE_GROUP_STEP = 40;
// The item data role that carries a tree row's id.
constexpr int EFFECT_TREE_ID_ROLE = 0x0100; // Qt::UserRole

class FormMikeEffect : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormMikeEffect(QWidget* parent = nullptr);
    ~FormMikeEffect() override;

    // The page's parameters, in the order in which the tick sends them (the pan value of
    // the auxiliary controls goes between the direct phase and the echo volume).
    enum Param {
        DirectGain,
        DirectPhase,
        EchoVolume,
        EchoPhase,
        EchoDelay,
        EchoDepth,
        Echo2Delay,
        Echo2Depth,
        EchoThickness,
        EchoMode,
        ReverbVolume,
        ReverbPhase,
        ReverbPredelay,
        ReverbTime,
        ReverbType,
        EchoPredelay,
        Echo2Predelay,
        PARAM_COUNT
    };
    // Value byte (the device code that is sent) and pending counter of each parameter.
    std::array<PendingByte, PARAM_COUNT> params{};

    // Auxiliary effect values: counted, never sent; the tick counts the pan down at its
    // place in the send order, the other counters only grow.
    PendingByte effectRatio;
    PendingByte echoReverbDepth;
    PendingByte feedbackSwitch;
    PendingByte feedbackPrecision;
    PendingByte feedbackMode;
    PendingByte pan;

    // The effect tree's values and counters, one row of 30 per group, indexed by
    // id - 40 x group. Element 0 of the Direct group is the off flag (1 = direct sound
    // off), of the ECHO group the echo switch, of the REVERB group the preset (0 = off).
    static constexpr int TREE_ROW_SIZE = 30;
    uint8_t treeValues[EFFECT_TREE_GROUPS][TREE_ROW_SIZE] = {};
    uint8_t treeCounts[EFFECT_TREE_GROUPS][TREE_ROW_SIZE] = {};
    // Non-zero selects the tree's Chinese texts; set once by the constructor.
    uint8_t treeLanguage = 0;

    // The tick: echo labels and the second echo's visibility by the mode combo, then the
    // sends.
    void sendPendingParams();
    // Shows every value byte in its controls; a stored echo mode above 1 becomes 2 and a
    // thickness switch above 1 becomes 1.
    void loadControls();

    // The form is built by buildForm; until then the binding keeps what its rows show, and
    // the members below the rest of what the form will show.

    // The id of the selected tree row (the last selected one), 0 with none selected (the
    // Direct row, which the form selects when it is built, before).
    int selectedParamId() const;
    // Sets the value text of row id; for the ECHO and REVERB group rows also enables
    // (flag non-zero) or disables their children. Nothing before the form is built.
    void setParamRow(int id, int flag, const QString& text);
    // Refills the choice list for a group row and relabels the three group rows (a tree
    // selection: the form exists).
    void refreshGroupRows(int id);

    // The panel under the direct sound the last page choice showed: CH_EFFECT the echo,
    // CH_EFFECT2 the reverb, -1 none yet (the form's).
    int effectPanel = -1;

    // The reverb presets: six columns of 20 bytes (pre-delay, time, pre high-pass, tone
    // gain, high damping, threshold), row r serving preset r + 1.
    static const uint8_t g_reverbPresetTable[6 * 20];
    // The 19 choices of the REVERB row, index = preset, in the tree's two languages.
    static QStringList ReverbPresetNames(bool chinese);

    Ui::FormMikeEffect* ui = nullptr;
    // The parameters' controls (a row per Param, then the pan, effect ratio, echo-reverb
    // depth, feedback precision, the lock cover, the echo labels the tick names and the
    // second echo's controls and cover) and the page's one user-edit check.
    ParamBinding binding;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

    // The edits that do more than store, mirror and count; the other controls are rows of
    // the page's binding, which take their edits themselves.
    void on_comboBox_echo_type_currentIndexChanged(int index);
    void on_spinBox_rev_predelay_valueChanged(int value);

    // Effect tree.
    void on_treeWidget_itemSelectionChanged();
    void on_spinbox_dis_valueChanged(int value);
    void on_slider_param_valueChanged(int value);
    void on_spinbox_dis_com_currentIndexChanged(int index);
    // Loads a preset's six values into the reverb rows 81..86 (uncounted, unsent);
    // presets above 18 load preset 18.
    void REVERB_PRESET(unsigned char preset);

    // Auxiliary effect controls that count every click.
    void on_checkBox_FBC_SW_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();

protected:
    void changeEvent(QEvent* event) override;
    void buildForm() override;

private:
    // The form's controls as the binding's rows.
    void bindControls();
    // The shown parts of loadControls and of the other refreshes.
    void showLoadedValues();
    void showEffectPanel();
    void showReverbPresetRows();

    // The shared body of the three tree editors' slots.
    void treeValueEdited();
    // The tree row's stored value (the Direct row shows its off flag inverted).
    int treeValue(int id) const;
    QTreeWidgetItem* treeRow(int id) const;
    // The tree's value editors of one edit; counts in the tree arrays.
    void treeStore(int id, int v);
    // Gives every tree row its id, opens the three groups and sizes the name column.
    void numberTreeRows();

    // Every list box of the form with the items the form gives it: a language change
    // refills them, so each then shows its first item.
    std::vector<std::pair<QComboBox*, QStringList>> m_formItems;

    // For a form built later: whether a preset was loaded into the reverb rows.
    bool reverbPresetRowsSet = false;
};

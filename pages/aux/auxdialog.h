#pragma once
// The auxiliary parameter dialog opened with F12: the compressors of ten channels with
// their channel links, the echo details (mode, second echo, taps, cut filters,
// excitation) and the reverb details (cut filters, tone, diffusion, size, pre-filters,
// reflection balance).
//
// The dialog keeps its own copy of what it shows, one parameter table that loading,
// refresh, the edit handlers and the send pass all read. An edit only stores the value
// and raises the parameter's pending count; every third tick sends what is pending,
// every tick serves the channel links through the shared link sender. When the run ends
// (close button, title bar, Esc) the dialog sends what is still pending and tells the
// other pages once that the compressor values in the model changed.

#include "devicepage.h"
#include "devicetables.h"
#include "shared/linksender.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"
#include "ui_AuxDialog.h"

#include <memory>
#include <vector>

class QWidget;

// The dialog's form, with its widgets found by object name.
class AuxDialogForm : public Ui::AuxDialog
{
public:
    explicit AuxDialogForm(QWidget* root) : root(root) {}
    // A widget of the form by object name, or null.
    QWidget* widget(const QString& name) const;

private:
    QWidget* root;
};

// A value of the auxiliary state with its pending count (16-bit values: attack, release,
// reflection balance, filter frequencies).
using AuxPending = BasicPendingParam<quint8, int>;

class AuxDialog : public CDeviceDialog
{
    Q_OBJECT
public:
    explicit AuxDialog(QWidget* parent = nullptr);
    ~AuxDialog() override;

    // The effect-information bytes as last read (refresh code 65).
    EffectInfo effectInfo;

    AuxDialogForm* form() const { return ui.get(); }

    // Fills the state from g_currentProgram and shows it; raises no pending count.
    void loadFromProgram();
    // The tick: covers, echo-mode captions, every third tick the send pass, the links.
    void sendPendingParams();

    // The state of the parameter a control shows (by object name), or null.
    const AuxPending* stateOf(const QString& controlName) const;
    int tickCount() const { return tickCounter.value(); }
    void setTickCount(int v) { tickCounter.set(v); }
    LinkSender& links() { return linkSender; }

    void done(int result) override;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void connectControls();
    void edit(int param, int control, int code);
    void editLink(LinkGroup group, bool checked);
    void showParam(int param, int exceptControl = -1, bool bottomRow = false);
    void showLinks();
    void sendPass();
    void send(int param);
    void writeImage(int param);
    void applyEchoRecord(const EffectInfo& info);
    void applyReverbRecord(const EffectInfo& info);
    void applyCoversAndCaptions();
    QWidget* control(int param, int control) const;

    std::unique_ptr<AuxDialogForm> ui;
    std::vector<AuxPending> state;
    ParamBinding binding; // the table's controls, in its order
    SendTickCounter tickCounter;
    LinkSender linkSender;
    bool ending = false;
};

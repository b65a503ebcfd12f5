#pragma once
// The button bar of the device-level actions: connect, lock, program manager, channel
// copy, communication test, about, help, program files and the serial port search. The
// page container keeps it hidden; it stays a registered observer for the whole run, and
// builds its buttons and menus only if it is ever shown (or asked for, see ensureForm).

#include "devicepage.h"
#include "ui_WidgetButtons.h"

#include <memory>
#include <optional>

class QAction;
class QMenu;

// The alert shown by the connect button before a search has found a port.
extern const char* const BUTTONS_NO_DEVICE_TEXT;

// The form's widgets (the Ui::WidgetButtons members) are null until the form is built.
class CWidgetButtons : public CDevicePage, public Ui::WidgetButtons
{
    Q_OBJECT
public:
    explicit CWidgetButtons(QWidget* parent = nullptr);
    ~CWidgetButtons() override;

    // The File and Device menus of btnFile and btnDevice, made with the form.
    std::unique_ptr<QMenu> fileMenu;
    std::unique_ptr<QMenu> deviceMenu;
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSearch = nullptr;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void on_btnConnect_clicked(bool checked);
    void on_btnLock_clicked();
    void on_btnProg_clicked();
    void on_btnChCopy_clicked();
    void on_btnInLink_clicked(bool checked);
    void on_btnOut1_clicked(bool checked);
    void on_btnOut2_clicked(bool checked);
    void on_btnOut3_clicked(bool checked);
    void on_btnOut4_clicked(bool checked);
    void on_btnOut5_clicked(bool checked);
    void on_btnOut6_clicked(bool checked);
    void on_btnHelp_clicked();
    void on_btnComm_clicked();
    void on_btnDeviceSetup_clicked();
    void on_btnProg_2_clicked();
    void on_btnSystemLock_clicked();
    void on_btnAbout_clicked();
    void openFile();
    void saveFile();
    // The serial port search: rescans the ports and starts probing them in list order; the
    // probe goes on in the searcher's worker thread and reports on the status line.
    void searchDevice();

protected:
    void buildForm() override;

private:
    // What a refresh shows in the buttons: the selected channel, the input link and the
    // device's state as the refresh read them.
    struct ButtonState {
        int channel = 0;
        bool restricted = false; // the restricted view (view flag A without B)
        bool locked = false;     // the user interface lock
        bool online = false;
        bool inputLink = false;
    };
    void showState(const ButtonState& state);
    // The last refresh, kept for a form built later; none before the first.
    std::optional<ButtonState> refreshed;
};

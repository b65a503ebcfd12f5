#pragma once
// The system setup page: the page's own copies of the remote-control key map, the
// infrared step parameters and the RS-232 control-code table, shown in its code boxes,
// checked for repeated codes, kept in files and transferred to and from the device; and
// the lock tab's controls with the lock flags. The page builds its form when it is first
// shown; the tables and the lock flags follow the device from the start.

#include "devicepage.h"
#include "shared/parambinding.h"
#include "systemsetupform.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QFileDialog;
class QMessageBox;
class QShowEvent;

class FormSystemSetup : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSystemSetup(QWidget* parent = nullptr);

    SystemSetupForm ui;

    // The page's copies of the three device tables. They change with the read replies,
    // the table files, the collects and the whole-device file.
    RemoteKeyMap remoteKeyMap;
    IrAdvancedParams irAdvanced;
    Rs232CodeTable rs232Table;
    // The device's lock bytes (device information bytes 0..3) as last read.
    uint8_t lockFlags[4] = {0, 0, 0, 0};
    // Device information answers handled (each shows the lock state).
    uint32_t stateReports = 0;

    static RemoteKeyMap defaultRemoteKeyMap();
    static IrAdvancedParams defaultIrAdvanced();
    static Rs232CodeTable defaultRs232Table();

    // Copies between the tables and the controls. Until the form is built the page's binding
    // keeps what the controls show; collecting builds the form first.
    void showKeyMap();
    void showIrAdvanced();
    void showRs232Table();
    void collectKeyMap();
    void collectRs232Table();

    // Duplicate-code checks of the counted bytes: true when no code repeats; otherwise the
    // list of repeated codes is shown and false returned.
    bool validateKeyMap();
    bool validateRs232Table();
    // The labels of every function whose byte holds code, in lookup order.
    QString keyFunctionName(int code);
    QString rs232FunctionName(int code);

    // The table files: true when a file was chosen and its whole image written or read.
    bool saveKeyMapFile();
    bool openKeyMapFile();
    bool saveRs232File();
    bool openRs232File();

    // Runs a prepared message box; returns the button chosen. Tests replace it.
    std::function<QAbstractButton*(QMessageBox&)> runMessageBox;
    // Runs a prepared file dialog; returns the chosen file or an empty text when cancelled.
    // Tests replace it.
    std::function<QString(QFileDialog&)> runFileDialog;

protected:
    void buildForm() override;
    void showEvent(QShowEvent* event) override;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void on_spinbox_IR1_valueChanged(int);
    void on_btnclose_clicked();
    void on_btn_read_rs232_clicked();
    void on_btn_down_rs232_clicked();
    void on_btn_save_rs232_clicked();
    void on_btn_open_rs232_clicked();
    void on_btn_filesave_clicked();
    void on_btn_fileopen_clicked();
    void on_btn_read_clicked();
    void on_btn_down_clicked();
    void on_checkBox_13_clicked();

    // The lock tab.
    void on_btn_lock_clicked();
    void on_btn_unlock_clicked();
    void on_checkBox_SelectAll_clicked();
    void on_checkBox_micvol_clicked();
    void on_checkBox_micvol_A_clicked();
    void on_checkBox_micvol_B_clicked();
    void on_checkBox_4_clicked();
    void on_checkBox_2_clicked();
    void on_checkBox_musicvol_clicked();
    void on_checkBox_12_clicked();
    void on_checkBox_11_clicked();
    void on_checkBox_effvol_clicked();
    void on_checkBox_3_clicked();
    void on_checkBox_mainvol_clicked();
    void on_checkBox_7_clicked();
    void on_checkBox_centvol_clicked();
    void on_checkBox_17_clicked();
    void on_checkBox_subvol_clicked();
    void on_checkBox_15_clicked();
    void on_checkBox_survol_clicked();
    void on_checkBox_8_clicked();
    void on_checkBox_5_clicked();
    void on_checkBox_Config_clicked();
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();
    void on_checkBox_flagg_clicked();

private:
    // The code boxes, the step parameters and the lock tab's items, pictures and buttons as
    // the rows of the binding.
    void bindControls();
    // The lock tab: the reported state shown, a lock item box clicked, a lock mode chosen.
    void showLockState();
    void lockItemClicked(const QCheckBox* box);
    void presetLockMode(bool params, bool program);
    // Sends a lock or unlock request, reads the state back and tells the user when the
    // device answered none of it.
    void runLockFlow(const LockRecord& record, unsigned sendWaitMs);

    bool chinese();
    void warn(const QString& title, const QString& text);
    QString chooseFile(bool save, const QString& filter, const QString& suffix);
    bool saveImage(const QString& filter, const QString& suffix, const QByteArray& image);
    QByteArray openImage(const QString& filter, int size);

    // What the code boxes and the lock tab show, also before the form is built.
    ParamBinding binding;
};

#pragma once
// The second, smaller parameter lock page. The page container keeps it hidden; as a
// device observer it still follows the reported lock state and the language flag.

#include "devicepage.h"

#include <cstdint>
#include <functional>

class QMessageBox;

namespace Ui
{
class FormSystemLockA;
}

class FormSystemLockA : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormSystemLockA(QWidget* parent = nullptr);
    ~FormSystemLockA() override;

    Ui::FormSystemLockA* ui;

    // LockFlags bytes A and B of the last reported state.
    uint8_t lockA = 0;
    uint8_t lockB = 0;
    // The language flag the texts were last set for; no flag the model reports, so the
    // first tick sets them.
    uint8_t language = LANGUAGE_UNSEEN;

    // Runs a prepared message box. Tests replace it.
    std::function<void(QMessageBox&)> runMessageBox;

public slots:
    void onRefresh(int code, int arg1, int arg2) override;
    void onTimeOut() override;
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_radioButton_3_clicked();
    void on_btnclose_clicked();
    void on_btn_unlock_clicked();
    void on_btn_lock_clicked();

private:
    void applyTexts(bool chinese);
    void presetLockMode(bool params, bool program);
};

#pragma once
// The communication test dialog: search the COM ports for the device, open the main
// serial port on the port found, and the (inert) test gain and offline controls.

#include <QDialog>

namespace Ui
{
class DialogComm;
}

// Text of the alert shown by Online before a search has found a port.
extern const char* const DIALOG_COMM_NO_DEVICE_TEXT;
// Test gain sent by the Gain button.
constexpr int DIALOG_COMM_TEST_GAIN = 30;

class DialogComm : public QDialog
{
    Q_OBJECT
public:
    explicit DialogComm(QWidget* parent = nullptr);
    ~DialogComm() override;

    Ui::DialogComm* form() const { return ui; }

public slots:
    void on_horizontalSlider_valueChanged(int value);
    void on_BtnGain_clicked();
    void on_BtnOffine_clicked();
    void on_BtnOnline_clicked();
    void on_BtnSearch_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::DialogComm* ui;
};

#pragma once
// The small modal dialog in which the user names a program before it is stored on the device.

#include <QDialog>
#include <QString>
#include <cstdint>

namespace Ui
{
class DialogInputStr;
}

class DialogInputStr : public QDialog
{
    Q_OBJECT

public:
    explicit DialogInputStr(QWidget* parent = nullptr);
    ~DialogInputStr() override;

    // Puts text into the name field (the line edit keeps at most 15 characters).
    void setName(const QString& text);

    // The form has no button box; kept for callers that expect it. Does nothing.
    void on_buttonBox_accepted() {}

    // The designer form (label, lineEdit, pushButton = OK, pushButton_2 = cancel).
    Ui::DialogInputStr* form() const { return ui; }

    // 0 until the OK button was pressed, then OK_PRESSED. The caller reads this, not the
    // dialog's result code.
    static constexpr uint8_t OK_PRESSED = 10;
    uint8_t okFlag = 0;
    // The entered text followed by 21 blanks, set by the OK button.
    QString name;

public slots:
    void on_pushButton_clicked();   // OK
    void on_pushButton_2_clicked(); // cancel

private:
    Ui::DialogInputStr* ui;
};

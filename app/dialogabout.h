#pragma once
// The program's about box: product word, maker, version and build date.

#include <QDialog>

namespace Ui
{
class DialogAbout;
}

class DialogAbout : public QDialog
{
    Q_OBJECT
public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

    // Button texts in the interface language: Chinese when chinese is true.
    void applyLanguage(bool chinese);

    Ui::DialogAbout* ui;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_btn_help_clicked();
    void on_btn_about_ok_clicked();
};

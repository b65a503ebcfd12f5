#pragma once
// The developer test form: three knobs, a small table and three buttons. Not a device
// observer; the page container builds it hidden.

#include <QWidget>

namespace Ui
{
class FormMike;
}

class FormMike : public QWidget
{
    Q_OBJECT
public:
    explicit FormMike(QWidget* parent = nullptr);
    ~FormMike() override;

    Ui::FormMike* ui;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_btnclose_clicked();
};

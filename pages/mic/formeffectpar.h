#pragma once
// A small page holding the "更多参数" toggle button. Not a device observer; the page
// container keeps it hidden.

#include <QWidget>

namespace Ui
{
class Formeffectpar;
}

class Formeffectpar : public QWidget
{
    Q_OBJECT
public:
    explicit Formeffectpar(QWidget* parent = nullptr);
    ~Formeffectpar() override;

    Ui::Formeffectpar* ui;
};

/*
 * Sets up the generated form in the constructor; the destructor deletes the form object the widget
 * owns.
 */
#include "formeffectpar.h"

#include "ui_Formeffectpar.h"

Formeffectpar::Formeffectpar(QWidget* parent) : QWidget(parent), ui(new Ui::Formeffectpar)
{
    ui->setupUi(this);
}

Formeffectpar::~Formeffectpar()
{
    delete ui;
}

#include "dialoginputstr.h"

#include "ui_DialogInputStr.h"

DialogInputStr::DialogInputStr(QWidget* parent) : QDialog(parent), ui(new Ui::DialogInputStr)
{
    ui->setupUi(this); // connects the two button slots by their names
    okFlag = 0;
}

DialogInputStr::~DialogInputStr()
{
    delete ui;
}

void DialogInputStr::setName(const QString& text)
{
    ui->lineEdit->setText(text);
}

void DialogInputStr::on_pushButton_clicked()
{
    okFlag = OK_PRESSED;
    name = ui->lineEdit->text() + QString(21, QLatin1Char(' '));
    accept();
}

void DialogInputStr::on_pushButton_2_clicked()
{
    // Escape and the window's close button take the same way through reject().
    reject();
}

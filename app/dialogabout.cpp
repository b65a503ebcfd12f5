/*
 * Shows the about dialog built from its designer form, with the help button hidden and the product
 * word set in Arial or a fallback face. applyLanguage sets the texts of the two buttons, and a
 * language change retranslates the form.
 */
#include "dialogabout.h"

#include "ui_DialogAbout.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QUrl>

DialogAbout::DialogAbout(QWidget* parent) : QDialog(parent), ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    // Hidden here, so its click slot runs only if other code shows the button again.
    ui->btn_help->hide();
    ui->widget_logo->show();
    // The product word's face, with a metric-compatible stand-in where it is missing.
    QFont title = ui->label_6->font();
    // Arial is used where it is installed, and Liberation Sans otherwise.
    title.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    ui->label_6->setFont(title);
}

DialogAbout::~DialogAbout()
{
    // The form object is owned through a raw pointer and freed here.
    delete ui;
}

void DialogAbout::applyLanguage(bool chinese)
{
    ui->btn_help->setText(chinese ? QStringLiteral("帮助") : QStringLiteral("Help"));
    ui->btn_about_ok->setText(chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
}

void DialogAbout::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The base handling runs first, then the form takes the strings of the new language.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void DialogAbout::on_btn_help_clicked()
{
    // A missing manual or viewer is not reported.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Tunedeckmx.pdf")));
}

void DialogAbout::on_btn_about_ok_clicked()
{
    close();
}

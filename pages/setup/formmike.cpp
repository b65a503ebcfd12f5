#include "formmike.h"

#include "ui_FormMike.h"

#include <QEvent>

FormMike::FormMike(QWidget* parent) : QWidget(parent), ui(new Ui::FormMike)
{
    ui->setupUi(this);
}

FormMike::~FormMike()
{
    delete ui;
}

void FormMike::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void FormMike::on_pushButton_clicked()
{
    // The test-pattern file comes with the rest of the developer form.
}

void FormMike::on_btnclose_clicked()
{
    setVisible(false);
}

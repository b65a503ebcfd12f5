#include "widgetstatus.h"

#include "idevice.h"
#include "top.h"
#include "ui_WidgetStatus.h"

#include <QFont>

namespace
{

// Chinese interface unless the device model says otherwise; without a model yet the
// program's default (Chinese) applies.
bool chineseTexts()
{
    if (g_top && g_top->device)
        return g_top->device->getLanguage() != 0;
    return true;
}

} // namespace

CWidgetStatus::CWidgetStatus(QWidget* parent) : QWidget(parent), ui(new Ui::WidgetStatus)
{
    ui->setupUi(this);
    QFont font = ui->lblStatus->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    ui->lblStatus->setFont(font);

    // Automatic connection: a call from the GUI thread updates the label at once, a call
    // from a worker thread is queued with a copy of the text.
    connect(this, &CWidgetStatus::textPosted, this, &CWidgetStatus::onTextChanged);

    ui->lblStatus->setText(tr("  status is init..."));
    ui->lblStatus->setText(chineseTexts() ? tr("  离线中") : tr("  Offline"));
}

CWidgetStatus::~CWidgetStatus()
{
    delete ui;
}

QString CWidgetStatus::text() const
{
    return ui->lblStatus->text();
}

void CWidgetStatus::notifyTextChanged(const QString& text)
{
    emit textPosted(text);
}

void CWidgetStatus::onTextChanged(const QString& text)
{
    ui->lblStatus->setText(QStringLiteral("  ") + text);
}

void CWidgetStatus::on_lblStatus_linkHovered(const QString& link)
{
    Q_UNUSED(link);
}

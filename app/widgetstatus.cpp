#include "widgetstatus.h"

#include "idevice.h"
#include "top.h"
#include "ui_WidgetStatus.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>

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
    built = true;
    QFont font = ui->lblStatus->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    ui->lblStatus->setFont(font);

    // Automatic connection: a call from the GUI thread updates the label at once, a call
    // from a worker thread is queued with a copy of the text.
    connect(this, &CWidgetStatus::textPosted, this, &CWidgetStatus::onTextChanged);

    wholeText = tr("  status is init...");
    wholeText = chineseTexts() ? tr("  离线中") : tr("  Offline");
    showFitted();
}

CWidgetStatus::~CWidgetStatus()
{
    delete ui;
}

QString CWidgetStatus::text() const
{
    return wholeText;
}

QString CWidgetStatus::shownText() const
{
    return ui->lblStatus->text();
}

void CWidgetStatus::showFitted()
{
    if (!built)
        return; // the form sets its font while it is being built
    QLabel* label = ui->lblStatus;
    const QFontMetrics metrics(label->font());
    // A long text (a port's path and the system's reason) is cut to the label's one line;
    // the tool tip keeps it whole.
    const QString shown = metrics.elidedText(wholeText, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == wholeText ? QString() : wholeText.trimmed());
}

void CWidgetStatus::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showFitted();
}

void CWidgetStatus::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showFitted();
}

void CWidgetStatus::notifyTextChanged(const QString& text)
{
    emit textPosted(text);
}

void CWidgetStatus::onTextChanged(const QString& text)
{
    wholeText = QStringLiteral("  ") + text;
    showFitted();
}

void CWidgetStatus::on_lblStatus_linkHovered(const QString& link)
{
    Q_UNUSED(link);
}

/*
 * Shows a message box loaded from a runtime form, with a fixed size and an icon painted according
 * to type. The constructor loads the four icons from resources and hides OK. The caller sets type
 * and the text before running it, and paintEvent draws the matching icon over the dialog.
 */
#include "dialogmessage.h"

#include "runtimeform.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

CDialogMessage::CDialogMessage(QWidget* parent) : QDialog(parent, Qt::Dialog)
{
    QWidget* form = loadRuntimeForm(QStringLiteral(":/forms/DialogMessage.ui"), this);
    lblText = formChild<QLabel>(form, "lblText", this);
    btnOk = formChild<QPushButton>(form, "btnOk", this);
    btnClose = formChild<QPushButton>(form, "btnClose", this);

    const QSize size = form ? form->geometry().size() : QSize(400, 200);
    resize(size);
    setMinimumSize(size);
    // The equal limits pin the size; without a form it is 400 by 200.
    setMaximumSize(size);

    // By default only Close is shown.
    btnOk->hide();
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    type = MSG_INFO;
    icons[MSG_INFO] = QImage(QStringLiteral(":/forms/images/msgInfo.png"));
    icons[MSG_OK] = QImage(QStringLiteral(":/forms/images/msgOK.png"));
    icons[MSG_ALERT] = QImage(QStringLiteral(":/forms/images/msgAlert.png"));
    icons[MSG_ERROR] = QImage(QStringLiteral(":/forms/images/msgError.png"));
}

CDialogMessage::~CDialogMessage() = default;

void CDialogMessage::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A type outside 0..3 would index past icons, so no icon is painted.
    if (type < MSG_INFO || type > MSG_ERROR)
        return;
    const QImage& icon = icons[type];
    if (icon.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(ICON_X, ICON_Y), icon);
}

#pragma once
// The status line: one label that shows the device link's progress texts.

#include "icommstatus.h"

#include <QString>
#include <QWidget>

namespace Ui
{
class WidgetStatus;
}

class CWidgetStatus : public QWidget, public ICommStatus
{
    Q_OBJECT
public:
    explicit CWidgetStatus(QWidget* parent = nullptr);
    ~CWidgetStatus() override;

    // The label's current text (two blanks, then the last status text).
    QString text() const;

    // ICommStatus: callable from any thread. The text travels as a queued signal when
    // the caller is not the GUI thread, so the label is only ever touched there.
    void notifyTextChanged(const QString& text) override;

signals:
    void textPosted(const QString& text);

public slots:
    void onTextChanged(const QString& text);
    void on_lblStatus_linkHovered(const QString& link);

private:
    Ui::WidgetStatus* ui;
};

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

    // The label's current text (two blanks, then the last status text), whole.
    QString text() const;
    // What the label shows of it: the whole text when it fits the label's width, else its
    // start with an ellipsis. The whole text is the label's tool tip.
    QString shownText() const;

    // ICommStatus: callable from any thread. The text travels as a queued signal when
    // the caller is not the GUI thread, so the label is only ever touched there.
    void notifyTextChanged(const QString& text) override;

signals:
    void textPosted(const QString& text);

public slots:
    void onTextChanged(const QString& text);
    void on_lblStatus_linkHovered(const QString& link);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showFitted();

    Ui::WidgetStatus* ui;
    QString wholeText;
    bool built = false;
};

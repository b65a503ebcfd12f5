#pragma once
// Small modal message box with a painted icon of its message type.

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

// Message types of CDialogMessage::type.
enum MessageType : int {
    MSG_INFO = 0,
    MSG_OK = 1,
    MSG_ALERT = 2,
    MSG_ERROR = 3,
};

// Built from ":/forms/DialogMessage.ui". The caller sets type, writes the text with
// lblText->setText, may show btnOk, and runs exec(): Close (Esc, the window's close button)
// gives Rejected, OK gives Accepted. Not a device observer.
class CDialogMessage : public QDialog
{
public:
    explicit CDialogMessage(QWidget* parent = nullptr);
    ~CDialogMessage() override;

    int type = MSG_INFO;
    QLabel* lblText = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;
    // Icons of the four types, in the order info, OK, alert, error; an icon that could not
    // be loaded is an empty image and paints nothing.
    QImage icons[4];

    // The icon position in dialog coordinates.
    static constexpr int ICON_X = 10;
    static constexpr int ICON_Y = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once
// The developer test form: three knobs, a small table and three buttons. Not a device
// observer; the page container builds it hidden.

#include <QString>
#include <QWidget>

#include <functional>

class QMessageBox;

namespace Ui
{
class FormMike;
}

class FormMike : public QWidget
{
    Q_OBJECT
public:
    explicit FormMike(QWidget* parent = nullptr);
    ~FormMike() override;

    Ui::FormMike* ui;

    // The test file: key "TestFile" of W9Config.ini in the current folder, else aaff.txt in
    // the system's temporary folder.
    static QString testFilePath();
    // Writes the 100-byte test pattern to the test file, replacing it. True only when every
    // byte was written; otherwise the "Write File" warning was shown.
    bool writeTestFile();

    // Runs a prepared message box. Tests replace it.
    std::function<void(QMessageBox&)> runMessageBox;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_btnclose_clicked();
};

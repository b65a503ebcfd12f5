#pragma once
// The form of the auxiliary parameter dialog, built in code from tables: the compressor
// page ("压缩"), the echo page ("回声") and the reverb page ("混响"), the close button and
// the row of controls below the visible area. Every widget carries its object name; the
// dialog finds the controls of its parameter table by name.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QTabWidget;
class QWidget;
struct AuxFormBuilder;

namespace Ui
{

class AuxDialog
{
public:
    QTabWidget* tabWidget = nullptr;
    QWidget* tab = nullptr;              // "压缩"
    QWidget* tab_2 = nullptr;            // "回声"
    QWidget* tab_3 = nullptr;            // "混响"
    QPushButton* pushButton = nullptr;   // "读参数", below the visible area
    QPushButton* pushButton_2 = nullptr; // the close button
    QCheckBox* checkBoxlinkmic = nullptr;
    QCheckBox* checkBoxlinsur = nullptr;
    QCheckBox* checkBoxlinmus = nullptr;
    QCheckBox* checkBoxlinkmain = nullptr;
    QComboBox* comboBox_echo_type = nullptr;
    // The lock covers.
    QWidget* HTR_mic_2 = nullptr;
    QWidget* HTR_surr = nullptr;
    QWidget* HTR_mus = nullptr;
    QWidget* HTR_main = nullptr;
    QWidget* HTR_sub = nullptr;
    QWidget* HTR_cent = nullptr;
    QWidget* HTR_com_2 = nullptr;
    QWidget* HTR_com = nullptr;

    // Builds the widget tree on dialog, puts in the texts and shows the reverb page.
    void setupUi(QDialog* dialog);
    // Every caption, title, tool tip, suffix and special text, and the item lists (each
    // list cleared before it is filled, so a second run leaves each list once).
    void retranslateUi(QDialog* dialog);

    // A widget of the form by object name, or null.
    QWidget* widget(const QString& name) const;

    // Texts that retranslateUi applies, recorded while the tree is built.
    struct Text {
        QPointer<QWidget> widget;
        enum Kind { Caption, Title, Suffix, Special, ToolTip, Items, TabTitle } kind;
        QString text;
        QStringList items;
    };

private:
    QDialog* root = nullptr;
    QList<Text> texts;
    friend struct ::AuxFormBuilder;
};

} // namespace Ui

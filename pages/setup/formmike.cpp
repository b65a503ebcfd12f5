/*
 * Test form that builds its generated ui and retranslates it on language change. A click on
 * pushButton writes a fixed byte pattern to a configurable file, reporting failure through the
 * replaceable runMessageBox, and btnclose hides the form.
 */
#include "formmike.h"

#include "configfile.h"
#include "ui_FormMike.h"

#include "safesave.h"

#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

namespace
{
const QString TEST_FILE_KEY = QStringLiteral("TestFile");
const QString DEFAULT_TEST_FILE = QStringLiteral("aaff.txt");
// The pattern: rows 0..4, columns 0..9, each pair as two signed bytes.
constexpr int PATTERN_ROWS = 5;
constexpr int PATTERN_COLUMNS = 10;
} // namespace

FormMike::FormMike(QWidget* parent) : QWidget(parent), ui(new Ui::FormMike)
{
    ui->setupUi(this);
    // The default runner blocks in exec() until the box is closed.
    runMessageBox = [](QMessageBox& box) { box.exec(); };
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

QString FormMike::testFilePath()
{
    // Resolved against the current working directory at each call, so the answer changes if that
    // directory changes.
    const QString config = QDir::current().filePath(configFileName());
    if (QFileInfo::exists(config)) {
        const QString path =
            QSettings(config, QSettings::IniFormat).value(TEST_FILE_KEY).toString().trimmed();
        // A missing key, or one holding only spaces, trims to empty and falls back to the
        // temporary folder.
        if (!path.isEmpty())
            return path;
    }
    return QDir::temp().filePath(DEFAULT_TEST_FILE);
}

bool FormMike::writeTestFile()
{
    const QString name = testFilePath();
    QByteArray pattern;
    QDataStream out(&pattern, QIODevice::WriteOnly);
    // A fixed stream version keeps the layout stable across Qt releases. Each qint8 goes out as
    // one byte, so 5×10 pairs give 100 bytes, from 0,0 up to 4,9.
    out.setVersion(QDataStream::Qt_4_0);
    for (qint8 i = 0; i < PATTERN_ROWS; ++i)
        for (qint8 j = 0; j < PATTERN_COLUMNS; ++j)
            out << i << j;
    // The file takes the place of the old one only when every byte reached it.
    QString error;
    if (saveFileSafely(name, pattern, &error))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Write File"), tr("Cannot write file %1: %2.").arg(name, error),
                    QMessageBox::Ok, this);
    box.setDefaultButton(QMessageBox::NoButton);
    runMessageBox(box);
    return false;
}

void FormMike::on_pushButton_clicked()
{
    writeTestFile();
}

void FormMike::on_btnclose_clicked()
{
    // Hides the form without deleting it, so its state remains for the next show.
    setVisible(false);
}

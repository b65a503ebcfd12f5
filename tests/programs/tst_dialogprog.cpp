// The program manager's actions on the offline model's program bank: store, rename,
// recall and delete change the bank, and the rows follow at the next notification; the
// name conversion; cancelled name and file dialogs call nothing.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "gbkname.h"
#include "programs/dialoginput.h"
#include "programs/dialogprog.h"
#include "recordingdevice.h"
#include "remotedevice.h"

#include <memory>

// Each test gets a fresh ModelScope and CDialogProg from init(), with the dialog's name and file
// dialog hooks replaced by the lambdas below, so no real dialog opens and every answer comes from
// the fields that follow.
class TestDialogProg : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    std::unique_ptr<CDialogProg> dialog;
    QString typedName; // what the name dialog's user types
    QString shownName; // what the name dialog showed when it opened
    // What the name-dialog hook returns; setting it to QDialog::Rejected makes the dialog behave
    // as if the user cancelled.
    int nameAnswer = QDialog::Accepted;
    QString chosenPath;      // what the file dialog answers
    QStringList fileDialogs; // "caption|filter|mode" of each file dialog run

    // The recording device of the current model scope, valid only between init() and cleanup().
    RecordingDevice& device() { return *model->device; }
    // Assumes the cell already holds an item; the tests read only columns 1 (used flag) and 2
    // (name) and use the row numbers shown in the table.
    QString cell(int row, int column) const { return dialog->progTable->item(row, column)->text(); }

private slots:
    void init()
    {
        model = std::make_unique<ModelScope>();
        dialog = std::make_unique<CDialogProg>();
        typedName.clear();
        shownName.clear();
        nameAnswer = QDialog::Accepted;
        chosenPath.clear();
        fileDialogs.clear();
        // Records the text the name field held when the dialog opened, overwrites it with
        // typedName, then returns nameAnswer as the dialog's result.
        dialog->runInputDialog = [this](CDialogInput& input) {
            shownName = input.edtProgName->text();
            input.edtProgName->setText(typedName);
            return nameAnswer;
        };
        // Logs each run as "caption|filter|save" or "caption|filter|open" and answers chosenPath;
        // an empty chosenPath is how a cancelled file dialog is answered.
        dialog->runFileDialog = [this](QWidget*, FileDialogMode mode, const QString& caption,
                                       const QString& filter) {
            fileDialogs << caption + QLatin1Char('|') + filter + QLatin1Char('|') +
                               (mode == FileDialogMode::Save ? QStringLiteral("save")
                                                             : QStringLiteral("open"));
            return chosenPath;
        };
    }
    void cleanup()
    {
        // The dialog goes first, so it never outlives the model scope that init() built for it.
        dialog.reset();
        model.reset();
    }

    void storeRenameRecallDelete()
    {
        // Rows count from 0 and programs from 1: row 3 is program 4, which is the number the
        // storeProgram send carries below.
        dialog->progTable->cellClicked(3, 1);
        typedName = QStringLiteral("Chorus");
        // Storing sends one storeProgram op for program 4, with the typed name padded with spaces
        // to 16 bytes.
        dialog->btnSave->click();
        QCOMPARE(device().sentOf(QStringLiteral("storeProgram")),
                 QList<SentOp>{
                     (SentOp{QStringLiteral("storeProgram"), 4, 0, 0, 0, QByteArray("Chorus          ")})});
        QVERIFY(device().isProgramUsed(4));
        // The store dialog opens with an empty name field.
        QCOMPARE(shownName, QString());
        // The rows change only with the next notification.
        QCOMPARE(cell(3, 1), QString());
        // Any notification refreshes the table; here it is code 0.
        device().notify(0, 0, 0);
        QCOMPARE(cell(3, 1), QStringLiteral("YES"));
        QCOMPARE(cell(3, 2), QStringLiteral("Chorus          "));
        QVERIFY(dialog->btnRename->isEnabled());

        typedName = QStringLiteral("Verse");
        dialog->btnRename->click();
        // Rename opens the dialog with the stored, space-padded name.
        QCOMPARE(shownName, QStringLiteral("Chorus          "));
        uint8_t name[16];
        device().getProgramName(4, name);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(name), 16), QByteArray("Verse           "));
        // The bank already holds the new name, but the row keeps the old one until a notification
        // arrives.
        QCOMPARE(cell(3, 2), QStringLiteral("Chorus          "));
        device().notify(241, 0, 41);
        QCOMPARE(cell(3, 2), QStringLiteral("Verse           "));
        // W9_GRAB_DIR=<folder> keeps a picture of the dialog, to look at its form.
        if (qEnvironmentVariableIsSet("W9_GRAB_DIR")) {
            dialog->show();
            QVERIFY(dialog->grab().save(qEnvironmentVariable("W9_GRAB_DIR") +
                                        QStringLiteral("/programmanager.png")));
        }

        // Recall sends the selected program's number, 4, in the op's first argument.
        dialog->btnLoad->click();
        QCOMPARE(device().sentOf(QStringLiteral("recallProgram")).size(), 1);
        QCOMPARE(device().sentOf(QStringLiteral("recallProgram")).first().a, 4);

        // Deleting clears the bank entry at once, yet the row still reads YES until the next
        // notification.
        dialog->btnDelete->click();
        QVERIFY(!device().isProgramUsed(4));
        QCOMPARE(cell(3, 1), QStringLiteral("YES"));
        device().notify(0, 0, 0);
        QCOMPARE(cell(3, 1), QString());
        // An emptied row shows a blank used flag and 16 spaces as its name; Delete is then
        // disabled, and the selection stays on row 3.
        QCOMPARE(cell(3, 2), QString(16, QLatin1Char(' ')));
        QVERIFY(!dialog->btnDelete->isEnabled());
        QCOMPARE(dialog->progTable->currentRow(), 3);
    }

    // programBlockName always yields 16 bytes: it pads with spaces, cuts after 16, turns control
    // characters into blanks, keeps DEL, and writes one blank per encoded byte of a two-byte
    // character, so "K歌1" becomes "K", two blanks, then "1".
    void nameBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("empty") << QString() << QByteArray(16, ' ');
        QTest::newRow("short") << QStringLiteral("Hall 2") << QByteArray("Hall 2          ");
        QTest::newRow("sixteen") << QStringLiteral("ABCDEFGHIJKLMNOP") << QByteArray("ABCDEFGHIJKLMNOP");
        QTest::newRow("longer is cut")
            << QStringLiteral("ABCDEFGHIJKLMNOPQR") << QByteArray("ABCDEFGHIJKLMNOP");
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << QByteArray("a b c           ");
        QTest::newRow("two-byte characters, one blank per byte")
            << QStringLiteral("K歌1") << QByteArray("K  1            ");
        QTest::newRow("DEL stays") << QStringLiteral("x\x7Fy") << QByteArray("x\x7Fy") + QByteArray(13, ' ');
    }
    // Checks the free function and also that onSaveProg sends that same block as the data of its
    // last op, with program 10 selected through row 9.
    void nameBlocks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, block);
        QCOMPARE(programBlockName(text), block);
        dialog->progTable->cellClicked(9, 0);
        typedName = text;
        dialog->onSaveProg();
        QCOMPARE(device().sent.last().data, block);
    }

    // Save buttons send openProgramFile with write 1 and open buttons send it with 0; each is then
    // followed by the transfer op named in the row.
    void fileButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialogText");
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("transfer");
        QTest::newRow("WriteProg") << "btnWrite"
                                   << "Save Program File|Program File (*.dpo)|save" << 1
                                   << "writeProgramToFile";
        QTest::newRow("ReadProg") << "btnRead"
                                  << "Open Program File|Program File (*.dpo)|open" << 0
                                  << "readProgramFromFile";
        QTest::newRow("WriteAllProgs")
            << "btnWriteAll"
            << "Save Program Collection File|Program File (*.dpos)|save" << 1 << "writeAllProgramsToFile";
        QTest::newRow("ReadAllProgs")
            << "btnReadAll"
            << "Open Program Collection File|Program File (*.dpos)|open" << 0 << "readAllProgramsFromFile";
    }
    void fileButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialogText);
        QFETCH(int, write);
        QFETCH(QString, transfer);
        // A used program, so that WriteProg is enabled.
        device().storeProgram(6, reinterpret_cast<const uint8_t*>("Six             "));
        device().notify(0, 0, 0);
        dialog->progTable->cellClicked(5, 0);
        // Clearing here means the op list holds only what the button click sends.
        device().sent.clear();
        auto* b = dialog->findChild<QPushButton*>(button);
        QVERIFY(b && b->isEnabled());

        // chosenPath is still empty at this point, so the dialog runs once and no op is sent.
        b->click(); // cancelled
        QCOMPARE(fileDialogs, QStringList{dialogText});
        QVERIFY(device().sent.isEmpty());

        chosenPath = QStringLiteral("/tmp/prog file");
        b->click();
        // With a path chosen, a click sends exactly two ops: opening the file with the path as
        // UTF-8 data, then the transfer.
        QCOMPARE(device().sent.size(), 2);
        QCOMPARE(device().sent.at(0),
                 (SentOp{QStringLiteral("openProgramFile"), write, 0, 0, 0, chosenPath.toUtf8()}));
        QCOMPARE(device().sent.at(1).op, transfer);
        // Single-program transfers (names without "All") also carry the selected program number,
        // 6.
        if (transfer.contains(QStringLiteral("Program")) && !transfer.contains(QStringLiteral("All")))
            QCOMPARE(device().sent.at(1).a, 6);
    }

    // Linux file dialogs add no extension by themselves: the default suffix follows the filter.
    void fileDialogSuffixFollowsTheFilter()
    {
        QStringList suffixes;
        // The zero-time timer fires inside the modal loop of askFileName. It records the default
        // suffix, switches to the second filter, emits filterSelected as a user's choice would,
        // records the suffix again, and then rejects the dialog.
        QTimer::singleShot(0, [&suffixes] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // With no modal QFileDialog active, nothing is recorded and the suffix comparison
            // below fails.
            if (!d)
                return;
            suffixes << d->defaultSuffix();
            const QString second = d->nameFilters().value(1);
            d->selectNameFilter(second);
            emit d->filterSelected(second);
            suffixes << d->defaultSuffix();
            d->reject();
        });
        const QString path =
            askFileName(nullptr, FileDialogMode::Save, QString(),
                        QStringLiteral("single program File (*.sgd);;All program Files (*.agd)"));
        // The rejected dialog makes askFileName return an empty path.
        QVERIFY(path.isEmpty());
        QCOMPARE(suffixes, (QStringList{QStringLiteral("sgd"), QStringLiteral("agd")}));
        // filterSuffix takes the extension from the "(*.ext)" pattern, even when no space comes
        // before the parenthesis; text with no pattern gives an empty suffix.
        QCOMPARE(filterSuffix(QStringLiteral("参数Excel文件(*.xls)")), QStringLiteral("xls"));
        QCOMPARE(filterSuffix(QStringLiteral("no pattern")), QString());
    }

    // The device proxy keeps no bank of its own: 16 empty programs, and nothing changes.
    void proxyBankStaysEmpty()
    {
        // A local top that points at a CRemoteDevice becomes g_top for the inner block, so the
        // proxy dialog built there talks to the proxy.
        CRemoteDevice remote;
        CTOPVMQ6 top;
        top.device = &remote;
        g_top = &top;
        {
            CDialogProg proxyDialog;
            // Copies the hooks, so the proxy dialog answers from the same typedName and chosenPath
            // fields.
            proxyDialog.runInputDialog = dialog->runInputDialog;
            proxyDialog.runFileDialog = dialog->runFileDialog;
            typedName = QStringLiteral("Stored");
            // A path that must still not exist after Write All is clicked.
            chosenPath = QStringLiteral("/tmp/never written.dpos");
            for (QPushButton* b :
                 {proxyDialog.btnSave, proxyDialog.btnRead, proxyDialog.btnWriteAll, proxyDialog.btnReadAll})
                b->click();
            remote.notify(0, 0, 0);
            // The notification redraws all 16 rows, and every one of them is still empty.
            for (int r = 0; r < 16; ++r) {
                QCOMPARE(proxyDialog.progTable->item(r, 1)->text(), QString());
                QCOMPARE(proxyDialog.progTable->item(r, 2)->text(), QString(16, QLatin1Char(' ')));
            }
            QVERIFY(!proxyDialog.btnLoad->isEnabled());
            QVERIFY(!QFile::exists(chosenPath));
        }
        // Points g_top back at the model's top before the local `top` is destroyed, so cleanup()
        // and later tests never reach a dead object.
        g_top = &model->top;
    }

    void cancelledNameDialogsCallNothing()
    {
        // Program 2 is stored and row 1 selected, so both Store and Rename have a target.
        device().storeProgram(2, reinterpret_cast<const uint8_t*>("Two             "));
        device().notify(0, 0, 0);
        dialog->progTable->cellClicked(1, 0);
        device().sent.clear();
        nameAnswer = QDialog::Rejected;
        typedName = QStringLiteral("Changed");
        dialog->btnSave->click();
        dialog->btnRename->click();
        // With the name dialog rejected, neither button sends an op, and the stored name keeps its
        // old bytes.
        QVERIFY(device().sent.isEmpty());
        uint8_t name[16];
        device().getProgramName(2, name);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(name), 16), QByteArray("Two             "));
    }
};

QTEST_MAIN(TestDialogProg)
#include "tst_dialogprog.moc"

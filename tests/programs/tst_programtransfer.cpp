// The program flows end to end: the program page, the device proxy and the protocol engine
// against the device emulator, over USB HID (and the serial port for the fetch).
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedpages.h"
#include "localdevice.h"
#include "programs/dialoginputstr.h"
#include "programs/formprog.h"
#include "progresswindows.h"
#include "protocol.h"
#include "recordingobserver.h"
#include "remotedevice.h"
#include "testwaits.h"
#include "top.h"
#include "ui_DialogInputStr.h"
#include "ui_FormProg.h"
#include "waitquiet.h"

#include <memory>

namespace
{

QByteArray currentProgram()
{
    // Copies the whole image from the shared g_currentProgram buffer, so it can be compared with
    // the emulator's images.
    return QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE);
}

QByteArray name15(const QByteArray& text)
{
    // Pads or cuts to 15 bytes; "Late night" gets 5 blanks.
    return (text + QByteArray(15, ' ')).left(15);
}

} // namespace

class TestProgramTransfer : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedPages> rig;
    FormProg* page = nullptr;
    RecordingObserver recorder;
    // Text of the button the message box hook picks; when no button has it, the hook returns null.
    QString answer;
    QStringList messages;           // the texts of the message boxes shown
    bool progressAtMessage = false; // a progress window was up when a message came

    bool startRig(bool serial = false)
    {
        rig = std::make_unique<EmulatedPages>();
        if (!rig->start(serial ? Transport::Serial : Transport::Hid))
            return false;
        QCoreApplication::processEvents();
        page = rig->make<FormProg>();
        page->runMessageBox = [this](QMessageBox& box) -> QAbstractButton* {
            // Only boxes with a single button count as messages; for those the text is recorded
            // and whether a progress window is showing at that moment is sampled.
            if (box.buttons().size() == 1) { // a message, not a question
                messages << box.text();
                progressAtMessage = progressAtMessage || anyProgressShown();
            }
            // Every box, question or message, is answered by the button whose text equals answer.
            for (QAbstractButton* b : box.buttons())
                if (b->text() == answer)
                    return b;
            return nullptr;
        };
        rig->remote.addObserver(&recorder);
        recorder.clear();
        rig->emu.clearFrames();
        return true;
    }
    QList<int> chunkNumbers(uint8_t command) const
    {
        QList<int> chunks;
        for (const EmulatorFrame& f : rig->emu.frames(command))
            chunks << uint8_t(f.payload.at(1));
        return chunks;
    }
    QString rowName(int row) const
    {
        // Column 2 holds the program name; a row with no item reads as empty.
        QTableWidgetItem* item = page->form()->progwidget->item(row, 2);
        return item ? item->text() : QString();
    }

private slots:
    void initTestCase() { qputenv("W9_COM_PORTS", ""); }
    void init()
    {
        g_currentProgram.fill(0);
        messages.clear();
        progressAtMessage = false;
    }
    void cleanup()
    {
        rig.reset();
        page = nullptr;
    }

    void fetchCurrentProgram_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("usb") << false;
        QTest::newRow("com") << true;
    }
    void fetchCurrentProgram()
    {
        QFETCH(bool, serial);
        QVERIFY(startRig(serial));
        // Program 0 is the current program; a full fetch reads 42 chunks, notifies once and leaves
        // the device not busy.
        QVERIFY(page->fetchProgram(0));
        QCOMPARE(chunkNumbers(CMD_READ_PROGRAM_CHUNK).size(), 42);
        QCOMPARE(currentProgram(), rig->emu.program(0));
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 1);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_INVALID), 0);
        QCOMPARE(rig->remote.getBusyLevel(), 0);
    }

    void invalidEndMark()
    {
        QVERIFY(startRig());
        QByteArray image = DeviceEmulator::defaultProgram(0);
        // With a changed end mark the image is still copied into the current program, but only the
        // invalid notification is sent, carrying these two bytes.
        image[ProgramImage::validMark] = char(0x12);
        image[ProgramImage::validMark + 1] = char(0x34);
        rig->emu.setProgram(0, image);
        QVERIFY(page->fetchProgram(0));
        QCOMPARE(currentProgram(), image);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
        QVERIFY(recorder.contains(Refresh{NOTIFY_PROGRAM_INVALID, 0x12, 0x34}));
    }

    void missingChunkFailsTheFetch()
    {
        QVERIFY(startRig());
        page->fetchWaitCycles = 25;
        rig->emu.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_READ_PROGRAM_CHUNK && uint8_t(f.payload.at(1)) == 17)
                return QByteArray(); // never answered
            return std::nullopt;
        });
        const QByteArray before = currentProgram();
        QVERIFY(!page->fetchProgram(0));
        QVERIFY(!page->isProgramComplete(0));
        // chunkMarks holds one byte per program and chunk, 1 once that chunk arrived: chunk 17 is
        // still 0 while the last, 41, is 1.
        QCOMPARE(page->chunkMarks[0][17], uint8_t(0));
        QCOMPARE(page->chunkMarks[0][41], uint8_t(1));
        // Chunk 41 arrived, but without chunk 17 the program does not become current.
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
        QCOMPARE(currentProgram(), before);
    }

    // A program read with one bad or missing chunk never becomes the current program, on
    // either transport and for the fetch and the recall alike; the reads still waiting
    // when the read gives up are withdrawn.
    void partlyReadProgramNeverBecomesCurrent_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("recall");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("missing"); // no reply at all instead of a bad checksum
        for (bool serial : {false, true}) {
            const char* t = serial ? "com" : "usb";
            for (int chunk : {8, 40, 0})
                QTest::addRow("%s: bad chunk %d", t, chunk) << serial << false << chunk << false;
            QTest::addRow("%s: missing chunk 41", t) << serial << false << 41 << true;
            QTest::addRow("%s: recall, bad chunk 8", t) << serial << true << 8 << false;
        }
    }
    void partlyReadProgramNeverBecomesCurrent()
    {
        QFETCH(bool, serial);
        QFETCH(bool, recall);
        QFETCH(int, chunk);
        QFETCH(bool, missing);
        QVERIFY(startRig(serial));
        page->fetchWaitCycles = 35;
        rig->emu.setReplyHook([chunk, missing](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command != CMD_READ_PROGRAM_CHUNK || uint8_t(f.payload.at(1)) != chunk)
                return std::nullopt;
            if (missing)
                return QByteArray();
            // A full-size reply of 0x5C bytes with the program and chunk numbers copied from the
            // request, so only its checksum is wrong.
            QByteArray data(66, char(0x5C));
            data[0] = f.payload.at(0);
            data[1] = f.payload.at(1);
            QByteArray frame = DeviceEmulator::replyFrame(CMD_READ_PROGRAM_CHUNK, data);
            // The & 0x7F keeps the changed byte below 0x80.
            frame[frame.size() - 4] = char((frame.at(frame.size() - 4) + 1) & 0x7F); // wrong CHK
            return frame;
        });
        // Every byte 0x3E, so any partial copy into the current program would show.
        const QByteArray before(PROGRAM_IMAGE_SIZE, char(0x3E));
        g_currentProgram.copyFrom(0, reinterpret_cast<const uint8_t*>(before.constData()),
                                  PROGRAM_IMAGE_SIZE);

        if (recall) {
            // Row 2 is program 3.
            page->form()->progwidget->selectRow(2);
            page->on_btn_reload_clicked();
            // The device is not told to run program 3, which the pages do not show: the
            // recall ends as a failed read, offline.
            QCOMPARE(rig->emu.frameCount(CMD_RECALL_PROGRAM), 0);
            QCOMPARE(messages, QStringList{QString::fromUtf8("读取参数出错.")});
            QVERIFY(!progressAtMessage);
            QCOMPARE(rig->remote.isConnected(), 0);
            QCOMPARE(rig->remote.getBusyLevel(), 0);
            QVERIFY(!QApplication::overrideCursor());
        } else {
            QVERIFY(!page->fetchProgram(0));
        }
        QCOMPARE(currentProgram(), before);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_INVALID), 0);
        // Nothing the read queued is left behind it.
        QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        QCOMPARE(currentProgram(), before);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
    }

    void craftedNumbersAreDropped_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        // Each row overwrites the same first two bytes (program, then chunk): program 16 chunk 41,
        // program 0 chunk 42, program 255 chunk 0; the rest stays 0x77.
        QByteArray chunk(66, char(0x77));
        QTest::newRow("chunk of program 16")
            << int(CMD_READ_PROGRAM_CHUNK) << (chunk.replace(0, 2, "\x10\x29"));
        QTest::newRow("chunk 42") << int(CMD_READ_PROGRAM_CHUNK)
                                  << (chunk.replace(0, 2, QByteArray("\x00\x2A", 2)));
        QTest::newRow("chunk of program 255")
            << int(CMD_READ_PROGRAM_CHUNK) << (chunk.replace(0, 2, "\xFF\x00"));
        QTest::newRow("name of program 60")
            << int(CMD_READ_PROGRAM_NAME) << QByteArray("\x3C\x01Crafted name  ");
        QTest::newRow("name of program 255")
            << int(CMD_READ_PROGRAM_NAME) << QByteArray("\xFF\x01Crafted name  ");
    }
    void craftedNumbersAreDropped()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QVERIFY(startRig());
        page->fetchWaitCycles = 20;
        // Every reply to the chosen command is swapped for the crafted record.
        rig->emu.setReplyHook([command, reply](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == command)
                return DeviceEmulator::replyFrame(uint8_t(command), reply);
            return std::nullopt;
        });
        const auto images = page->images;
        const auto flags = page->storedFlags;
        const auto names = page->programNames;
        QByteArray lastRow;
        // The directory's row 50 is saved so the check below can show a name record above 50 did
        // not land there.
        for (int j = 0; j < 17; ++j)
            lastRow += char(rig->remote.getProgramDirByte(50, j));
        if (command == CMD_READ_PROGRAM_CHUNK) {
            QVERIFY(!page->fetchProgram(0));
        } else {
            // Asks for program 3's name; the hook answers with the crafted record instead.
            rig->remote.requestProgramName(3);
            QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_READ_PROGRAM_NAME));
            QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        }
        QVERIFY(page->images == images);
        QVERIFY(page->storedFlags == flags);
        QVERIFY(page->programNames == names);
        // Nor is a name record above program 50 written into the directory's last row.
        for (int j = 0; j < 17; ++j)
            QCOMPARE(char(rig->remote.getProgramDirByte(50, j)), lastRow.at(j));
        // No name notification either: the crafted record is dropped before the observer sees it.
        QCOMPARE(recorder.count(CMD_READ_PROGRAM_NAME), 0);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED) + recorder.count(NOTIFY_PROGRAM_INVALID), 0);
    }

    void writeIsAcknowledgedChunkByChunk()
    {
        QVERIFY(startRig());
        QByteArray image = DeviceEmulator::defaultProgram(9);
        // Changed from the default, so the written image is known not to match one already there.
        image[1] = char(0x44);
        QVERIFY(page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 4));
        QList<int> expected;
        for (int c = 0; c < 42; ++c)
            expected << c;
        // Each of chunks 0..41 is sent exactly once and in order.
        QCOMPARE(chunkNumbers(CMD_WRITE_PROGRAM_CHUNK), expected);
        QCOMPARE(rig->emu.program(4), image);
    }

    void silentDeviceStopsTheWrite()
    {
        QVERIFY(startRig());
        page->chunkAckSteps = 75; // 1.5 s, longer than the request's own attempts
        EmulatorFaults faults;
        // The first three frames are answered; later ones are not.
        faults.answerLimit = 3;
        rig->emu.setFaults(faults);
        const QByteArray before = rig->emu.program(5);
        const QByteArray image = DeviceEmulator::defaultProgram(11);
        QVERIFY(!page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 5));
        QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        // Chunks 0..2 were answered; chunk 3 got no answer (the link tries it twice); nothing later went out.
        const QList<int> sent = chunkNumbers(CMD_WRITE_PROGRAM_CHUNK);
        QVERIFY(!sent.isEmpty());
        QCOMPARE(*std::max_element(sent.begin(), sent.end()), 3);
        // Each chunk carries 64 bytes: the first three chunks, 192 bytes, are new and the rest of
        // program 5 is unchanged.
        QCOMPARE(rig->emu.program(5).left(3 * 64), image.left(3 * 64));
        QCOMPARE(rig->emu.program(5).mid(3 * 64), before.mid(3 * 64));
    }

    void storeUnderAName()
    {
        QVERIFY(startRig());
        // Row 6 is program 7.
        page->form()->progwidget->selectRow(6);
        page->runNameDialog = [](DialogInputStr& dlg) {
            dlg.form()->lineEdit->setText("Late night");
            dlg.form()->pushButton->click();
        };
        page->on_btn_save_clicked();
        QVERIFY(rig->emu.isProgramStored(7));
        QCOMPARE(rig->emu.programName(7), name15("Late night"));
        // The row's name is updated only after the name reply, so it is polled.
        QTRY_COMPARE_WITH_TIMEOUT(rowName(6), QString("Late night     "), FRAME_WAIT_MS);
        QCOMPARE(page->storedFlags[7], uint8_t(1));
    }

    void recallMakesTheProgramCurrent()
    {
        QVERIFY(startRig());
        page->form()->progwidget->selectRow(2);
        page->on_btn_reload_clicked();
        QCOMPARE(currentProgram(), rig->emu.program(3));
        // The recall sends a one-byte payload with the program number, and the device copies
        // program 3 into program 0, which also becomes the current program.
        QCOMPARE(rig->emu.lastPayload(CMD_RECALL_PROGRAM), QByteArray(1, 3));
        QCOMPARE(rig->emu.program(0), rig->emu.program(3));
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 1);
        QCOMPARE(page->recallFlag, uint8_t(0));
        QVERIFY(!page->progressDialog()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void deleteOneProgram()
    {
        QVERIFY(startRig());
        page->refreshPrograms();
        // Waits until row 4 shows program 5's default name, so its clearing after the delete
        // proves the row was updated.
        QTRY_COMPARE_WITH_TIMEOUT(rowName(4), QString::fromLatin1(DeviceEmulator::defaultName(5)),
                                  FRAME_WAIT_MS);
        answer = QString::fromUtf8("是");
        page->form()->progwidget->selectRow(4);
        page->on_btn_deleta_a_clicked();
        // The delete runs after the confirmation, so both the device and the row are polled.
        QTRY_VERIFY_WITH_TIMEOUT(!rig->emu.isProgramStored(5), FRAME_WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(rowName(4), QString(), FRAME_WAIT_MS);
        QCOMPARE(page->storedFlags[5], uint8_t(0));
        QVERIFY(rig->emu.isProgramStored(4));
    }

    // Store, delete and delete all with a device that stops answering: each says which
    // programs it did not store or delete, after its progress window closed, leaves
    // nothing queued behind it and does not take the device offline.
    void silentDeviceFlowsSayWhatWasNotDone_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("answered"); // frames the device still answers
        QTest::addColumn<QString>("message");
        QTest::newRow("store") << "store" << 0 << QString::fromUtf8("程式 7 未能存储。");
        QTest::newRow("delete one") << "delete" << 0 << QString::fromUtf8("程式 5 未能删除。");
        QTest::newRow("delete all")
            << "delete all" << 0
            << QString::fromUtf8("程式 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 未能删除。");
        // Programs 1..3 go with their name records, then the device falls silent.
        QTest::newRow("delete all, silent from program 4")
            << "delete all" << 6
            << QString::fromUtf8("程式 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 未能删除。");
    }
    void silentDeviceFlowsSayWhatWasNotDone()
    {
        QFETCH(QString, flow);
        QFETCH(int, answered);
        QFETCH(QString, message);
        QVERIFY(startRig());
        page->storeAnswerWaitMs = 1000; // shorter than the requests' own attempts
        page->deleteAnswerWaitMs = 1000;
        answer = QString::fromUtf8("是");
        page->runNameDialog = [](DialogInputStr& dlg) {
            dlg.form()->lineEdit->setText("Late night");
            dlg.form()->pushButton->click();
        };
        EmulatorFaults faults;
        faults.answerLimit = answered;
        rig->emu.setFaults(faults);

        if (flow == "store") {
            page->form()->progwidget->selectRow(6);
            page->on_btn_save_clicked();
            QVERIFY(rig->emu.frameCount(CMD_STORE_PROGRAM) >= 1);
        } else if (flow == "delete") {
            page->form()->progwidget->selectRow(4);
            page->on_btn_deleta_a_clicked();
            QVERIFY(rig->emu.frameCount(CMD_DELETE_PROGRAM) >= 1);
        } else {
            page->on_btn_delete_all_clicked();
            QVERIFY(rig->emu.frameCount(CMD_DELETE_PROGRAM) >= 1);
            // Checked only when some frames are answered.
            for (int n = 1; n <= 3 && answered; ++n)
                QVERIFY(!rig->emu.isProgramStored(n));
        }
        QCOMPARE(messages, QStringList{message});
        QVERIFY(!progressAtMessage);
        QVERIFY(!page->progressDialog()->isVisible());
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QCOMPARE(rig->remote.isConnected(), 1); // silent is not gone
        // What the flow queued was withdrawn with it: nothing more goes out.
        const int sent = rig->emu.frameCount();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol, 30));
        QCOMPARE(rig->emu.frameCount(), sent);
    }

    void deleteAllAndRefresh()
    {
        QVERIFY(startRig());
        answer = QString::fromUtf8("是");
        page->on_btn_delete_all_clicked();
        for (int n = 1; n <= 15; ++n) {
            QVERIFY(!rig->emu.isProgramStored(n));
            QCOMPARE(page->storedFlags[n], uint8_t(0));
            QCOMPARE(rowName(n - 1), QString());
        }
        // One delete per slot, 15 in all.
        QCOMPARE(rig->emu.frameCount(CMD_DELETE_PROGRAM), 15);
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(!page->progressDialog()->isVisible());

        // Refresh picks up names given on the device meanwhile.
        rig->emu.setProgramName(2, name15("Chorus"), true);
        page->on_btn_ref_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(rowName(1), QString("Chorus         "), FRAME_WAIT_MS);
        QCOMPARE(page->storedFlags[2], uint8_t(1));
        QCOMPARE(int(rig->top.replyArrived), 100);
    }
};

QTEST_MAIN(TestProgramTransfer)
#include "tst_programtransfer.moc"

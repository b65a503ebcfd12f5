// The program page's file flows end to end: the whole-device file, the single and
// all-programs files and the effect report, with the program page, the device proxy and the
// protocol engine against the device emulator over USB HID.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "commands.h"
#include "deviceemulator.h"
#include "effectreport.h"
#include "emulatedpages.h"
#include "filesizelimit.h"
#include "pageglobals.h"
#include "programfiles.h"
#include "programs/formprog.h"
#include "recordingobserver.h"
#include "setup/formsystemsetup.h"
#include "testwaits.h"
#include "top.h"
#include "ui_FormProg.h"
#include "waitquiet.h"

#include <cerrno>
#include <functional>
#include <memory>

namespace
{

// Fifteen blanks: the name keepStored gives to every slot it empties, passed together with a
// stored flag of false.
const QByteArray BLANK_NAME(15, ' ');

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same here; reportAfterGoingOffline uses QFile::exists to tell them apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only when the open works and every byte is written, so a short write counts as
    // failure and the QVERIFY around each call stops the test before any flow runs on a
    // half-written fixture.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The system setup page's key map and RS-232 table, one after the other.
QByteArray tablesOf(const FormSystemSetup* setup)
{
    // Takes 70 bytes from each table, 140 in all; comparing this before and after a failed load
    // shows whether the page's copies were touched.
    return QByteArray(reinterpret_cast<const char*>(setup->remoteKeyMap.data()), 70) +
           QByteArray(reinterpret_cast<const char*>(setup->rs232Table.data()), 70);
}

// Byte i is (i * 7 + seed) mod 256; for example, seed 1 gives 1, 8, 15, 22 and seed 2 gives 2, 9,
// 16, 23. Two seeds one apart differ at every position, so a header built from one table's pattern
// can be told from the other's byte by byte.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, 0);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

// Chooses the page action run() calls; AllPrograms and Single both press the same save and open
// buttons, so the chosen file's extension decides which of the two file kinds is handled.
enum class Flow { AllData, AllPrograms, Single, Report };

} // namespace

// Needed so Flow and Transport can be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Flow)
Q_DECLARE_METATYPE(Transport)

class TestProgramFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Owns the emulator, protocol engine, device proxy and pages; page and setup point into it and
    // are set back to null whenever it is destroyed in stopRig.
    std::unique_ptr<EmulatedPages> rig;
    FormProg* page = nullptr;
    FormSystemSetup* setup = nullptr;
    RecordingObserver recorder;
    // Returned by the file dialog hook for every flow; cancelledDialogsDoNothing clears it so the
    // hook hands back an empty path.
    QString chosenPath;
    // Runs inside the file dialog hook just before the path is returned, so a test can change the
    // device between the click and the transfer; reportAfterGoingOffline disconnects there.
    std::function<void()> beforeDialogAnswer;
    QStringList messages; // "title|text" of every box the page showed

    // Stops any earlier rig first, so one test can move on to a fresh device, as the
    // save-then-load tests do; the setup page is made and put in g_formSystemSetup before FormProg
    // is created, so the global is already set when the program page is built.
    bool startRig(Transport transport = Transport::Hid)
    {
        stopRig();
        rig = std::make_unique<EmulatedPages>();
        if (!rig->start(transport))
            return false;
        QCoreApplication::processEvents();
        setup = rig->make<FormSystemSetup>();
        g_formSystemSetup = setup;
        page = rig->make<FormProg>();
        // The box is never shown: its title and text are recorded and no button is returned.
        page->runMessageBox = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.windowTitle() + QLatin1Char('|') + box.text();
            return nullptr;
        };
        // Ignores the mode, title and filter and hands back chosenPath for every flow.
        page->runFileDialog = [this](QWidget*, FileDialogMode, const QString&, const QString&) {
            if (beforeDialogAnswer)
                beforeDialogAnswer();
            return chosenPath;
        };
        // The observer is attached and cleared, and the emulator's frames dropped, only after the
        // pages exist, so counts in each test cover only what the test itself triggers.
        rig->remote.addObserver(&recorder);
        recorder.clear();
        rig->emu.clearFrames();
        messages.clear();
        return true;
    }
    void stopRig()
    {
        // The recorder is a member that outlives the rig, so it is removed from the proxy before
        // the rig is destroyed; the page, setup and global pointers are then nulled so nothing
        // points into freed objects.
        if (rig)
            rig->remote.removeObserver(&recorder);
        rig.reset();
        page = nullptr;
        setup = nullptr;
        g_formSystemSetup = nullptr;
    }
    // Leaves only the listed programs stored on the emulator.
    void keepStored(const QList<int>& stored)
    {
        // Each of slots 1..15 not listed gets the blank name, a false flag and an all-zero image;
        // listed slots keep whatever the emulator already holds, and keepStored({}) empties all
        // fifteen.
        for (int n = 1; n <= 15; ++n)
            if (!stored.contains(n)) {
                rig->emu.setProgramName(n, BLANK_NAME, false);
                rig->emu.setProgram(n, QByteArray(PROGRAM_IMAGE_SIZE, 0));
            }
    }
    // File flows return the page action's own result; the report action returns nothing, so its
    // success is taken as no message box shown, which relies on startRig having cleared messages.
    bool run(Flow flow, bool save)
    {
        switch (flow) {
        case Flow::AllData:
            return save ? page->on_btn_allsavefile_clicked() : page->on_btn_allopenfile_clicked();
        case Flow::AllPrograms:
        case Flow::Single:
            return save ? page->on_btn_savefile_clicked() : page->on_btn_openfile_clicked();
        case Flow::Report:
            page->on_btn_outtext_clicked();
            return messages.isEmpty();
        }
        // Reached only by a Flow value outside the four cases.
        return false;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Rows are zero-based: selectProgram(7) selects row 6.
    void selectProgram(int n) { page->form()->progwidget->selectRow(n - 1); }

private slots:
    void initTestCase()
    {
        // Set empty once, before any rig starts, so every rig in the run sees the same setting.
        qputenv("W9_COM_PORTS", "");
        QVERIFY(dir.isValid());
    }
    void init()
    {
        // The shared current-program buffer and the dialog hook state outlive each test function,
        // so they are reset before each one.
        g_currentProgram.fill(0);
        chosenPath.clear();
        beforeDialogAnswer = nullptr;
    }
    void cleanup() { stopRig(); }

    void kindFollowsTheFileName_data()
    {
        // The rows show that the file counts as a single-program file only when its name, not a
        // folder on its path, contains ".sgd" in lower case anywhere; "prog.SGD" and
        // "x.sgd/prog.agd" count as all-programs files.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("single");
        QTest::newRow("sgd") << "/home/u/prog.sgd" << true;
        QTest::newRow("agd") << "/home/u/prog.agd" << false;
        QTest::newRow("capitals") << "/home/u/prog.SGD" << false;
        QTest::newRow("before another extension") << "/home/u/prog.sgd.bak" << true;
        QTest::newRow("inside the name") << "/home/u/a.sgdx.agd" << true;
        QTest::newRow("folder named .sgd") << "/home/u/x.sgd/prog.agd" << false;
        QTest::newRow("no extension") << "/home/u/prog" << false;
    }
    void kindFollowsTheFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, single);
        QCOMPARE(programFileKind(name) == ProgramFileKind::Single, single);
    }

    // Programs 2 and 7 stored: the file holds their images and zeros elsewhere; loaded into a
    // device with all 15 stored it writes those two and deletes the other 13.
    void savedAndLoadedPrograms_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        // The whole-device file carries a 128-byte header before its 15 images, the first 64 bytes
        // of the key map and then the first 64 of the RS-232 table, as checked below; the
        // all-programs file starts straight with the images.
        QTest::newRow("whole-device file") << Flow::AllData << "all.adf" << 128;
        QTest::newRow("all-programs file") << Flow::AllPrograms << "progs.agd" << 0;
    }
    void savedAndLoadedPrograms()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QFETCH(int, offset);
        QVERIFY(startRig());
        keepStored({2, 7});
        // Known patterns in the page's tables, so the saved header can be traced back to them.
        const QByteArray keyMap = pattern(70, 1), rs232 = pattern(70, 2);
        setup->remoteKeyMap.copyFrom(0, reinterpret_cast<const uint8_t*>(keyMap.constData()), 70);
        setup->rs232Table.copyFrom(0, reinterpret_cast<const uint8_t*>(rs232.constData()), 70);
        chosenPath = path(name);
        QVERIFY(run(flow, true));
        const QByteArray file = readFile(chosenPath);
        QCOMPARE(file.size(), offset + ALL_PROGRAMS_FILE_SIZE);
        if (flow == Flow::AllData) {
            QCOMPARE(file.left(64), keyMap.left(64));
            QCOMPARE(file.mid(64, 64), rs232.left(64));
        }
        for (int n = 1; n <= 15; ++n) {
            // Program n's image starts at offset + (n - 1) * PROGRAM_IMAGE_SIZE; in the
            // whole-device file program 7 starts at 128 plus six images.
            const QByteArray image = file.mid(offset + (n - 1) * PROGRAM_IMAGE_SIZE, PROGRAM_IMAGE_SIZE);
            if (n == 2 || n == 7)
                QCOMPARE(image, rig->emu.program(n));
            else
                QCOMPARE(image, QByteArray(PROGRAM_IMAGE_SIZE, 0));
        }
        QVERIFY(messages.isEmpty());
        // Busy level 0 and the hidden progress window show the flow released the device and closed
        // its window even on success.
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(!page->progressDialog()->isVisible());

        // A fresh device with all 15 programs stored; the page's tables keep bytes 64..69.
        const QByteArray image2 = rig->emu.program(2), image7 = rig->emu.program(7);
        QVERIFY(startRig());
        // Seeds 9 and 10 differ from the file's 1 and 2, so the checks below can tell which device
        // bytes came from the file (0..63) and which from the page (64..69).
        const QByteArray pageKeys = pattern(70, 9), pageCodes = pattern(70, 10);
        setup->remoteKeyMap.copyFrom(0, reinterpret_cast<const uint8_t*>(pageKeys.constData()), 70);
        setup->rs232Table.copyFrom(0, reinterpret_cast<const uint8_t*>(pageCodes.constData()), 70);
        QVERIFY(run(flow, false));
        QVERIFY(messages.isEmpty());
        QCOMPARE(rig->emu.program(2), image2);
        QCOMPARE(rig->emu.program(7), image7);
        // Fifteen slots less the two stored in the file gives 13 deletes; only two images are
        // written, at 42 chunks each, 84 chunk frames.
        QCOMPARE(rig->emu.frameCount(CMD_DELETE_PROGRAM), 13);
        for (int n = 1; n <= 15; ++n)
            QCOMPARE(rig->emu.isProgramStored(n), n == 2 || n == 7);
        QCOMPARE(rig->emu.frameCount(CMD_WRITE_PROGRAM_CHUNK), 2 * 42);
        if (flow == Flow::AllData) {
            // After the load the device holds the file's 64 bytes followed by the page's last six,
            // the setup page's key map matches the device, and exactly one program-loaded
            // notification is recorded.
            QCOMPARE(rig->emu.keyMap(), keyMap.left(64) + pageKeys.mid(64));
            QCOMPARE(rig->emu.rs232Table(), rs232.left(64) + pageCodes.mid(64));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(setup->remoteKeyMap.data()), 70),
                     rig->emu.keyMap());
            QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 1);
        } else {
            // An all-programs file carries no tables, so the key map is never written.
            QCOMPARE(rig->emu.frameCount(CMD_WRITE_KEY_MAP), 0);
        }
    }

    void singleProgramFile()
    {
        QVERIFY(startRig());
        chosenPath = path("one.sgd");
        selectProgram(7);
        QVERIFY(page->on_btn_savefile_clicked());
        QByteArray file = readFile(chosenPath);
        // A single-program file is exactly one image, read from the device in 42 chunks.
        QCOMPARE(file, rig->emu.program(7));
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK), 42);
        QVERIFY(!page->isProgramComplete(7)); // the single save clears its marks

        // Loaded on row 4 it goes to program 5, even with its used byte 0.
        file[0] = 0;
        QVERIFY(writeFile(chosenPath, file));
        // Frames are dropped so the counts below cover only the load; loading a single file sends
        // no delete.
        rig->emu.clearFrames();
        selectProgram(5);
        QVERIFY(page->on_btn_openfile_clicked());
        QCOMPARE(rig->emu.program(5), file);
        QCOMPARE(rig->emu.frameCount(CMD_DELETE_PROGRAM), 0);
        QVERIFY(messages.isEmpty());
    }

    void roundTrips_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::newRow("adf") << Flow::AllData << "trip.adf";
        QTest::newRow("agd") << Flow::AllPrograms << "trip.agd";
        QTest::newRow("sgd") << Flow::Single << "trip.sgd";
    }
    void roundTrips()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QVERIFY(startRig());
        keepStored({1, 4, 15});
        // Program 4 gets a seed-3 pattern with its first byte forced to 1, the byte
        // singleProgramFile clears; slots 1 and 15 keep the emulator's images.
        rig->emu.setProgram(4, pattern(PROGRAM_IMAGE_SIZE, 3).replace(0, 1, QByteArray(1, 1)));
        selectProgram(4);
        chosenPath = path(name);
        QVERIFY(run(flow, true));
        const QByteArray first = readFile(chosenPath);
        QVERIFY(!first.isEmpty());

        QVERIFY(startRig()); // a fresh device
        // Program 4 is selected again, so the single flow writes its image back to slot 4 and then
        // saves it from there.
        selectProgram(4);
        QVERIFY(run(flow, false));
        // The second save keeps the extension ("trip.agd" gives "again.agd"), so the same kind of
        // file is written and the first file stays untouched for the byte-for-byte comparison.
        chosenPath = path(QStringLiteral("again.") + name.section(QLatin1Char('.'), -1));
        QVERIFY(run(flow, true));
        QCOMPARE(readFile(chosenPath), first);
    }

    // A file of the wrong size says "file error." and sends nothing.
    void wrongSizes_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("adf one short") << Flow::AllData << "a.adf" << ALL_DATA_FILE_SIZE - 1;
        QTest::newRow("adf one long") << Flow::AllData << "b.adf" << ALL_DATA_FILE_SIZE + 1;
        QTest::newRow("adf empty") << Flow::AllData << "c.adf" << 0;
        // This row and the last one show that size is checked against the kind the extension
        // selects: a single-program size named .agd and an all-programs size named .sgd both fail.
        QTest::newRow("single size named agd") << Flow::AllPrograms << "d.agd" << SINGLE_PROGRAM_FILE_SIZE;
        QTest::newRow("sgd one long") << Flow::Single << "e.sgd" << SINGLE_PROGRAM_FILE_SIZE + 1;
        QTest::newRow("all-programs size named sgd") << Flow::Single << "f.sgd" << ALL_PROGRAMS_FILE_SIZE;
    }
    void wrongSizes()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QFETCH(int, size);
        QVERIFY(startRig());
        chosenPath = path(name);
        QByteArray bytes(size, 0);
        // A non-empty file gets a first byte of 1, so it is not all zeros.
        if (size > 0)
            bytes[0] = 1;
        QVERIFY(writeFile(chosenPath, bytes));
        // Taken before the flow, to show a rejected whole-device file leaves the device's key map
        // as it was.
        const QByteArray keyMap = rig->emu.keyMap();
        QVERIFY(!run(flow, false));
        QCOMPARE(messages, QStringList{QStringLiteral("读文件|文件错误.")});
        QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        QCOMPARE(rig->emu.frameCount(), 0);
        QCOMPARE(rig->emu.keyMap(), keyMap);
        QVERIFY(!page->isFlowRunning());
    }

    // The device falls silent in the middle of a save: the old file stays byte for byte and
    // the user is told which program could not be read; the failure takes seconds.
    void silenceKeepsTheOldFile_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("program");
        QTest::newRow("adf") << Flow::AllData << "old.adf" << 2 + 42 + 3 << 3;
        QTest::newRow("agd") << Flow::AllPrograms << "old.agd" << 2 + 42 + 3 << 3;
        // Here the single file and the report read the selected program 6, and for the report the
        // message is matched on its text rather than on the program number.
        QTest::newRow("sgd") << Flow::Single << "old.sgd" << 20 << 6;
        QTest::newRow("report") << Flow::Report << "old.txt" << 20 << 6;
    }
    void silenceKeepsTheOldFile()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QFETCH(int, answers);
        QFETCH(int, program);
        QVERIFY(startRig());
        keepStored({2, 3, 6});
        page->fetchWaitCycles = 5;
        selectProgram(6);
        chosenPath = path(name);
        // Ends in CRLF and must survive byte for byte after the failed save.
        const QByteArray old("an older file\r\n");
        QVERIFY(writeFile(chosenPath, old));
        EmulatorFaults faults;
        faults.answerLimit = answers; // names of 1 and 2, program 2, then names and chunks of 3
        rig->emu.setFaults(faults);
        QElapsedTimer took;
        took.start();
        QVERIFY(!run(flow, true));
        // The time is only logged, not checked.
        qInfo("failed save took %lld ms", took.elapsed());
        QCOMPARE(readFile(chosenPath), old);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(flow == Flow::Report ? QStringLiteral("读参数出错")
                                                                : QString::number(program)),
                 qPrintable(messages.first()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(name).size(), 1); // no temporary left
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(!page->progressDialog()->isVisible());
        QVERIFY(!page->isFlowRunning());
    }

    // A program whose chunk write is never acknowledged: the load goes on, then says which.
    void failedChunkWriteIsReported_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::newRow("adf") << Flow::AllData << "w.adf";
        QTest::newRow("agd") << Flow::AllPrograms << "w.agd";
        QTest::newRow("sgd") << Flow::Single << "w.sgd";
    }
    void failedChunkWriteIsReported()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QVERIFY(startRig());
        // Page-side wait for each chunk acknowledgement, set before the load starts.
        page->chunkAckSteps = 100;
        const int headerSize = flow == Flow::AllData ? 128 : 0;
        // The fixture is zeros: a 128-byte header only for the whole-device file, then 15 images,
        // or one for a single file; programs 5 and 7 get the default images of 25 and 27, while a
        // single file holds only program 7's image.
        QByteArray file(headerSize + (flow == Flow::Single ? 1 : 15) * PROGRAM_IMAGE_SIZE, 0);
        // The single image goes to the selected program, so its unacknowledged chunk belongs to
        // program 9; the multi-program files write program 7 to slot 7.
        const int target = flow == Flow::Single ? 9 : 7;
        for (int n : {5, 7})
            if (flow != Flow::Single || n == 7)
                file.replace(headerSize + (flow == Flow::Single ? 0 : (n - 1) * PROGRAM_IMAGE_SIZE),
                             PROGRAM_IMAGE_SIZE, DeviceEmulator::defaultProgram(n + 20));
        chosenPath = path(name);
        QVERIFY(writeFile(chosenPath, file));
        selectProgram(target);
        // Payload byte 0 is the program and byte 1 the chunk; an empty reply means no answer,
        // while nullopt lets the emulator answer as usual.
        rig->emu.setReplyHook([target](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (f.command == CMD_WRITE_PROGRAM_CHUNK && uint8_t(f.payload.at(0)) == target &&
                uint8_t(f.payload.at(1)) == 5)
                return QByteArray(); // never acknowledged
            return std::nullopt;
        });
        QVERIFY(!run(flow, false));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QString::number(target)), qPrintable(messages.first()));
        if (flow != Flow::Single)
            QCOMPARE(rig->emu.program(5), DeviceEmulator::defaultProgram(25)); // the load went on
        QVERIFY(!page->isFlowRunning());
    }

    // The device falls silent half way through a whole-device load, in the middle of
    // program 7: the user is told that program 7 may be partly written, that the empty slots
    // 8..15 were not deleted and that neither table was written; nothing more is sent, and
    // the system setup page keeps showing the tables the device holds.
    void interruptedLoadNamesWhatWasNotDone_data()
    {
        QTest::addColumn<Transport>("transport");
        QTest::newRow("usb") << Transport::Hid;
        QTest::newRow("serial") << Transport::Serial;
    }
    void interruptedLoadNamesWhatWasNotDone()
    {
        QFETCH(Transport, transport);
        QVERIFY(startRig(transport));
        page->chunkAckSteps = 100;
        // Header of 128 pattern bytes, then defaults of 21..27 for programs 1..7 and zero images
        // for 8..15, slots the load would otherwise delete.
        QByteArray file = pattern(128, 4);
        for (int n = 1; n <= 15; ++n)
            file += n <= 7 ? DeviceEmulator::defaultProgram(n + 20) : QByteArray(PROGRAM_IMAGE_SIZE, 0);
        chosenPath = path("cut.adf");
        QVERIFY(writeFile(chosenPath, file));
        const QByteArray pageTables = tablesOf(setup);
        const QByteArray deviceKeys = rig->emu.keyMap(), deviceCodes = rig->emu.rs232Table();
        EmulatorFaults faults;
        // 6 × 44 + 20 = 284 answers, so the first unanswered frame is chunk 20 of program 7.
        faults.answerLimit = 6 * (42 + 2) + 20; // programs 1..6 with their names, 20 chunks of 7
        rig->emu.setFaults(faults);

        QVERIFY(!page->on_btn_allopenfile_clicked());
        // One message whose lines name, in order, program 7, slots 8 to 15 and the two tables,
        // matching the checks below: no deletes and no table writes.
        QCOMPARE(messages, QStringList{QStringLiteral("下载|机器没有回应，下载已停止。\n"
                                                      "程式 7 写入机器失败，机器中的程式可能不完整。\n"
                                                      "程式 8, 9, 10, 11, 12, 13, 14, 15 没有从机器删除。\n"
                                                      "遥控码表没有写入机器。\n"
                                                      "RS-232码表没有写入机器。")});
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(rig->emu.program(n), DeviceEmulator::defaultProgram(n + 20));
        QCOMPARE(rig->emu.frameCount(CMD_DELETE_PROGRAM), 0);
        QCOMPARE(rig->emu.frameCount(CMD_WRITE_KEY_MAP), 0);
        QCOMPARE(rig->emu.frameCount(CMD_WRITE_RS232_TABLE), 0);
        QCOMPARE(rig->emu.keyMap(), deviceKeys);
        QCOMPARE(rig->emu.rs232Table(), deviceCodes);
        // The setup page keeps its own tables, since none were sent.
        QCOMPARE(tablesOf(setup), pageTables);
        // What the load queued was withdrawn: nothing more goes out.
        QTRY_VERIFY_WITH_TIMEOUT(rig->protocol.isIdle(), FRAME_WAIT_MS);
        // Snapshot taken once the protocol is idle; after pumping it must not grow.
        const int sent = rig->emu.frameCount();
        QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        QCOMPARE(rig->emu.frameCount(), sent);
        QCOMPARE(rig->remote.getBusyLevel(), 0);
        QVERIFY(!page->progressDialog()->isVisible());
        QVERIFY(!page->isFlowRunning());
    }

    // On a file system that fills up, a save over an existing file keeps that file byte for
    // byte and names the file and the system's reason.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<QString>("name");
        QTest::newRow("adf") << Flow::AllData << "full.adf";
        QTest::newRow("agd") << Flow::AllPrograms << "full.agd";
        QTest::newRow("sgd") << Flow::Single << "full.sgd";
        QTest::newRow("report") << Flow::Report << "full.txt";
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Flow, flow);
        QFETCH(QString, name);
        QVERIFY(startRig());
        keepStored({2, 6});
        selectProgram(6);
        chosenPath = path(name);
        // 5000 bytes, larger than the limit, so an overwrite in place could not have kept it
        // whole.
        const QByteArray old = pattern(5000, 8);
        QVERIFY(writeFile(chosenPath, old));
        {
            // The limit object lives only for this block, so only the save runs under it and the
            // checks after it do not.
            FileSizeLimit full(1000);
            QVERIFY(full.isActive());
            QVERIFY(!run(flow, true));
        }
        QCOMPARE(readFile(chosenPath), old);
        // The text names the path and qt_error_string(EFBIG), the system's text for a file that is
        // too large.
        QCOMPARE(messages, QStringList{QStringLiteral("Write File|Cannot write file %1: %2.")
                                           .arg(chosenPath, qt_error_string(EFBIG))});
        // Hidden files are listed too, so a hidden leftover whose name contains the file name
        // would also be counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(name).size(), 1);
        QVERIFY(!page->progressDialog()->isVisible());
        QVERIFY(!page->isFlowRunning());
    }

    // Name records that come later than the flow's old fixed wait still count: the program
    // is read, not saved as zeros.
    void lateNameRepliesStillSave()
    {
        QVERIFY(startRig());
        keepStored({7});
        EmulatorFaults faults;
        faults.delayMs = 250; // past the old fixed 100 ms wait, inside the HID read time-out
        faults.onlyCommand = CMD_READ_PROGRAM_NAME;
        rig->emu.setFaults(faults);
        chosenPath = path("late.agd");
        QVERIFY(page->on_btn_savefile_clicked());
        const QByteArray file = readFile(chosenPath);
        // Program 7's image starts after six images, and programs 1..6 are not stored, so the file
        // holds their zeros before it.
        QCOMPARE(file.mid(6 * PROGRAM_IMAGE_SIZE, PROGRAM_IMAGE_SIZE), rig->emu.program(7));
        QCOMPARE(file.left(6 * PROGRAM_IMAGE_SIZE), QByteArray(6 * PROGRAM_IMAGE_SIZE, 0));
    }

    void noStoredProgramsSavesZeros()
    {
        QVERIFY(startRig());
        keepStored({});
        chosenPath = path("empty.agd");
        QVERIFY(page->on_btn_savefile_clicked());
        QCOMPARE(readFile(chosenPath), QByteArray(ALL_PROGRAMS_FILE_SIZE, 0));
        // With nothing stored, no chunk is read at all.
        QCOMPARE(rig->emu.frameCount(CMD_READ_PROGRAM_CHUNK), 0);
    }

    void reportOfTheSelectedProgram()
    {
        QVERIFY(startRig());
        QByteArray image = DeviceEmulator::defaultProgram(3);
        // The image differs from the default, so the report must come from what the device holds.
        image[124] = 2;
        rig->emu.setProgram(3, image);
        selectProgram(3);
        chosenPath = path("report.xls");
        // Longer than the report, so a leftover tail from the old file would show in the
        // comparison.
        QVERIFY(writeFile(chosenPath, QByteArray(20000, 'x'))); // overwritten whole
        page->on_btn_outtext_clicked();
        QVERIFY(messages.isEmpty());
        const QByteArray file = readFile(chosenPath);
        QCOMPARE(file, effectReportBytes(reinterpret_cast<const uint8_t*>(image.constData()), image.size()));
        // 120 lines, each ended by CRLF.
        QCOMPARE(file.count("\r\n"), 120);
        // The report clears program 3's complete mark, as the single save does.
        QVERIFY(!page->isProgramComplete(3));
    }

    // The device goes offline between the click and the read: no report from the cache.
    void reportAfterGoingOffline()
    {
        QVERIFY(startRig());
        selectProgram(3);
        QVERIFY(page->fetchProgram(3)); // the cache holds program 3
        chosenPath = path("offline.txt");
        beforeDialogAnswer = [this] {
            rig->remote.disconnect();
            // Waits up to FRAME_WAIT_MS until the proxy reports being offline, before the path is
            // handed back.
            QTRY_VERIFY_WITH_TIMEOUT(rig->remote.isConnected() == 0, FRAME_WAIT_MS);
        };
        page->on_btn_outtext_clicked();
        QCOMPARE(messages, QStringList{QStringLiteral("读参数|读参数出错")});
        QVERIFY(!QFile::exists(chosenPath));

        messages.clear();
        beforeDialogAnswer = nullptr;
        // Still offline and with the hook cleared, this click gives a different message from the
        // read failure above.
        page->on_btn_outtext_clicked();
        QCOMPARE(messages, QStringList{QStringLiteral("保存|在连机状态下，才能使用此功能.")});
    }

    void cancelledDialogsDoNothing()
    {
        QVERIFY(startRig());
        chosenPath.clear();
        // Single is left out because it presses the same buttons as AllPrograms; each flow is
        // tried as save and as load, and the results are ignored.
        for (Flow flow : {Flow::AllData, Flow::AllPrograms, Flow::Report}) {
            run(flow, true);
            run(flow, false);
        }
        QVERIFY(pumpQuiet(rig->emu, rig->protocol));
        QCOMPARE(rig->emu.frameCount(), 0);
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"

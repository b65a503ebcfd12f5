// The program page against an offline model that plays the device: the program cache,
// the replacement of the current program, the bound checks on device-supplied numbers,
// the tick, and the store, recall, delete and refresh flows with their guards.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCodec>

#include "localdevice.h"
#include "programs/dialoginputstr.h"
#include "programs/formprog.h"
#include "recordingobserver.h"
#include "top.h"
#include "ui_DialogInputStr.h"
#include "ui_FormProg.h"

#include <set>
#include <tuple>

namespace
{

// Builds a test program image in which each byte is (i * 7 + prog * 31) & 0xFF, so every program
// number gives different contents; for prog 2, byte 1 is (7 + 62) & 0xFF = 69. Byte 0 is then
// forced to 1, and the two bytes at ProgramImage::validMark get the end marks. Their defaults are
// the pair that endMark's "valid" row expects to be loaded.
QByteArray makeImage(int prog, uint8_t mark0 = 0xA5, uint8_t mark1 = 0x5A)
{
    QByteArray image(PROGRAM_IMAGE_SIZE, '\0');
    for (int i = 0; i < PROGRAM_IMAGE_SIZE; ++i)
        image[i] = char((i * 7 + prog * 31) & 0xFF);
    image[0] = 1;
    image[ProgramImage::validMark] = char(mark0);
    image[ProgramImage::validMark + 1] = char(mark1);
    return image;
}

QByteArray currentProgram()
{
    // Copies the global current program into a byte array, so a test can compare it with a device
    // image and see whether the page replaced it.
    return QByteArray(reinterpret_cast<const char*>(g_currentProgram.data()), PROGRAM_IMAGE_SIZE);
}

void post(std::function<void()> fn)
{
    // The queued invocation on qApp defers fn until the event loop next runs, so a reply reaches
    // the page only while it spins the loop. A request therefore returns before any of its answers
    // arrive.
    QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
}

// The offline model playing a device: replies are stored in the model and raised as
// refresh codes from the event loop, as the device proxy does.
class FakeDevice : public CLocalDevice
{
public:
    // There is one image, one 15-byte name and one stored flag for each of the slots 0 to 15. Name
    // requests report them back, and readProgram serves the images.
    QByteArray programs[16];
    QByteArray names[16];
    uint8_t flags[16] = {};
    // These are chunk numbers that readProgram never answers, used to build incomplete reads.
    std::set<int> missingChunks;
    // The count is compared with the total number of writes so far. With 3, writes one to three
    // are acknowledged and the fourth gets nothing, which is why the "silent after 3" row sees
    // exactly 4 writes sent.
    int ackedChunks = 1000; // chunk writes acknowledged before the device falls silent
    // These lists record every request the page made, in order, for the tests to compare.
    QList<int> reads;
    QList<std::tuple<int, int, QByteArray>> writes;
    QList<std::pair<int, QByteArray>> stores;
    QList<int> recalls, deletes, nameRequests;
    QList<std::pair<int, int>> systemParams;
    // Run once from inside the named request ("read", "write", "recall", "delete", "name"),
    // while the flow that sent it is under way.
    QString nestedAt;
    // runNested moves the hook out and clears it before calling it, so it runs at most once, even
    // when the hook itself sends a request of the same kind.
    std::function<void()> nested;

    void runNested(const char* at)
    {
        if (nested && nestedAt == QLatin1String(at)) {
            auto fn = std::move(nested);
            nested = nullptr;
            fn();
        }
    }
    // Stores chunk 41 of an image as a reply left over from an earlier read and raises it
    // from the event loop.
    void postLateLastChunk(int prog, const QByteArray& image)
    {
        // The image is captured by value, because the caller's temporary is gone by the time the
        // event loop runs the lambda. The bytes go into the device store before the notice, as in
        // readProgram.
        post([this, prog, image] {
            for (int i = 0; i < PROGRAM_CHUNK_SIZE; ++i)
                setProgramByte(prog, 41, i, uint8_t(image[41 * PROGRAM_CHUNK_SIZE + i]));
            notify(CMD_READ_PROGRAM_CHUNK_CODE, prog, 41);
        });
    }

    FakeDevice()
    {
        for (int p = 0; p < 16; ++p) {
            programs[p] = makeImage(p);
            names[p] = QByteArray(15, ' ');
        }
    }

    // When offline, this refuses without recording anything. Otherwise it records the read, runs
    // the nested hook while no reply is queued yet, and posts one reply per chunk not listed in
    // missingChunks. Each reply copies its 64 bytes into the device's program store and then
    // raises (prog, chunk) with the chunk-read code.
    bool readProgram(int prog) override
    {
        if (!isConnected())
            return false;
        reads << prog;
        runNested("read");
        for (int c = 0; c < PROGRAM_CHUNK_COUNT; ++c) {
            if (missingChunks.count(c))
                continue;
            post([this, prog, c] {
                for (int i = 0; i < PROGRAM_CHUNK_SIZE; ++i)
                    setProgramByte(prog, c, i, uint8_t(programs[prog][c * PROGRAM_CHUNK_SIZE + i]));
                notify(CMD_READ_PROGRAM_CHUNK_CODE, prog, c);
            });
        }
        return true;
    }
    // Each chunk written is recorded as a 64-byte copy. An acknowledgement is posted only while
    // the write count is within ackedChunks; with 0, even the first write goes unanswered.
    bool writeProgramChunk(int prog, int chunk, const uint8_t* data64) override
    {
        if (!isConnected())
            return false;
        writes << std::make_tuple(prog, chunk, QByteArray(reinterpret_cast<const char*>(data64), 64));
        runNested("write");
        if (writes.size() <= ackedChunks)
            post([this] { notify(CMD_WRITE_PROGRAM_CHUNK_CODE, 0, 0); });
        return true;
    }
    // Updates the model's name and flag for the slot, so the name request that follows reports the
    // new name with flag 1. No reply is posted.
    bool storeProgramOnDevice(int prog, const uint8_t* name15) override
    {
        if (!isConnected())
            return false;
        const QByteArray name(reinterpret_cast<const char*>(name15), 15);
        stores << std::make_pair(prog, name);
        names[prog] = name;
        flags[prog] = 1;
        return true;
    }
    // This is recorded even when offline, and the return value only says whether the device was
    // connected. offlineButtonsDoNothing relies on the page checking the connection itself before
    // calling.
    bool recallProgramOnDevice(int prog) override
    {
        recalls << prog;
        runNested("recall");
        return isConnected();
    }
    // Like recall, this records even when offline; it also clears the slot's flag, so the next
    // name reply shows the slot as empty.
    bool deleteProgramOnDevice(int prog) override
    {
        deletes << prog;
        runNested("delete");
        flags[prog] = 0;
        return isConnected();
    }
    // The posted reply fills the directory record the way the page reads it: byte 0 holds the
    // program number, byte 1 the stored flag, and bytes 2 to 16 the 15 name bytes. It then raises
    // the name code.
    bool requestProgramName(int prog) override
    {
        if (!isConnected())
            return false;
        nameRequests << prog;
        runNested("name");
        post([this, prog] {
            setProgramDirByte(prog, 0, prog);
            setProgramDirByte(prog, 1, flags[prog]);
            for (int j = 0; j < 15; ++j)
                setProgramDirByte(prog, 2 + j, uint8_t(names[prog][j]));
            notify(CMD_READ_PROGRAM_NAME_CODE, prog, 0);
        });
        return true;
    }
    bool sendSystemParam(int index, int value) override
    {
        if (!isConnected())
            return false;
        systemParams << std::make_pair(index, value);
        return true;
    }

    // These are the refresh codes the page's onRefresh receives. Several tests pass 241 and 246 to
    // onRefresh directly instead of going through the device.
    static constexpr int CMD_READ_PROGRAM_CHUNK_CODE = 241;
    static constexpr int CMD_WRITE_PROGRAM_CHUNK_CODE = 240;
    static constexpr int CMD_READ_PROGRAM_NAME_CODE = 246;
};

} // namespace

class TestFormProg : public QObject
{
    Q_OBJECT

private:
    // g_top points at this object during each test, and init gives it the fake device and resets
    // its reply counter.
    CTOPVMQ6 top;
    FakeDevice* dev = nullptr;
    FormProg* page = nullptr;
    RecordingObserver recorder;
    QStringList boxTexts; // texts of the message boxes the page showed
    QString answer;       // the button the next message boxes get
    // This runs inside each message box before the box is answered, so a test can act while the
    // page waits on the box.
    std::function<void()> duringBox;

    // Copies the page's cached image of program n, for comparison with the device's image.
    QByteArray cached(int n) const
    {
        return QByteArray(reinterpret_cast<const char*>(page->cachedImage(n)), PROGRAM_IMAGE_SIZE);
    }
    // A single pass delivers the replies already posted.
    void drainEvents() { QCoreApplication::processEvents(); }
    // Checks that a flow gave back everything it took: the running flag, the progress dialog
    // (hidden and reset), the device busy level and the override cursor.
    void expectFlowEndedCleanly()
    {
        QVERIFY(!page->isFlowRunning());
        QVERIFY(!page->progressDialog()->isVisible());
        QCOMPARE(page->progressDialog()->value(), -1); // reset: its show timer is stopped
        QCOMPARE(dev->getBusyLevel(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

private slots:
    // Every test gets a fresh device and page. g_currentProgram is zeroed so that any replacement
    // shows up. The wait limits are set here for all tests, and the failing rows (missing chunk,
    // silent device, offline fetch) run until those limits are used up.
    void init()
    {
        g_currentProgram.fill(0);
        dev = new FakeDevice;
        dev->setConnected(1);
        top.device = dev;
        top.replyArrived = 0;
        g_top = &top;
        page = new FormProg;
        page->fetchWaitCycles = 5;
        page->chunkAckSteps = 10;
        boxTexts.clear();
        answer.clear();
        duringBox = nullptr;
        // Replaces the modal box, so no test blocks. It records the text, runs duringBox, and
        // returns the button whose text equals answer; with answer empty, no button matches and
        // nullptr is returned.
        page->runMessageBox = [this](QMessageBox& box) -> QAbstractButton* {
            boxTexts << box.text();
            if (duringBox)
                duringBox();
            for (QAbstractButton* b : box.buttons())
                if (b->text() == answer)
                    return b;
            return nullptr;
        };
        // The recorder is cleared after it is attached, so only notices raised by the test itself
        // are counted.
        dev->addObserver(&recorder);
        recorder.clear();
    }
    void cleanup()
    {
        // Draining first lets every posted reply, each of which captures the device, run before
        // the page and the device are deleted.
        drainEvents();
        delete page;
        page = nullptr;
        top.device = nullptr;
        g_top = nullptr;
        delete dev;
        dev = nullptr;
    }

    void fetchReplacesCurrentProgramOnce()
    {
        // Program 0 gets the image of program 9, so a match with the current program cannot come
        // from a default image.
        dev->programs[0] = makeImage(9);
        QVERIFY(page->fetchProgram(0));
        QCOMPARE(dev->reads, QList<int>{0});
        QCOMPARE(currentProgram(), dev->programs[0]);
        QCOMPARE(cached(0), dev->programs[0]);
        QVERIFY(page->isProgramComplete(0));
        // Exactly one loaded notice shows that the program became current once, not once per
        // chunk.
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 1);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_INVALID), 0);
        expectFlowEndedCleanly();
    }

    void endMark_data()
    {
        QTest::addColumn<int>("mark0");
        QTest::addColumn<int>("mark1");
        QTest::addColumn<int>("code");
        QTest::newRow("valid") << 0xA5 << 0x5A << int(NOTIFY_PROGRAM_LOADED);
        QTest::newRow("swapped") << 0x5A << 0xA5 << int(NOTIFY_PROGRAM_INVALID);
        QTest::newRow("blank") << 0x20 << 0x20 << int(NOTIFY_PROGRAM_INVALID);
    }
    void endMark()
    {
        QFETCH(int, mark0);
        QFETCH(int, mark1);
        QFETCH(int, code);
        dev->programs[0] = makeImage(0, uint8_t(mark0), uint8_t(mark1));
        QVERIFY(page->fetchProgram(0));
        // Made current in both cases; an invalid one carries the two bytes found.
        QCOMPARE(currentProgram(), dev->programs[0]);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED) + recorder.count(NOTIFY_PROGRAM_INVALID), 1);
        QCOMPARE(recorder.count(code), 1);
        if (code == NOTIFY_PROGRAM_INVALID) {
            // The invalid notice must carry both end-mark bytes as its arguments, in the order
            // they sit in the image.
            QVERIFY(recorder.contains(Refresh{code, mark0, mark1}));
        }
    }

    void missingChunk_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("replaced");
        // Without one of its chunks a program never becomes current, even when chunk 41 came.
        QTest::newRow("middle chunk") << 7 << false;
        QTest::newRow("last chunk") << 41 << false;
    }
    void missingChunk()
    {
        QFETCH(int, chunk);
        QFETCH(bool, replaced);
        // With one chunk never answered, the fetch waits out its limit and fails. That chunk's
        // mark stays 0, and the current program must equal its copy from before the fetch.
        dev->missingChunks = {chunk};
        const QByteArray before = currentProgram();
        QVERIFY(!page->fetchProgram(0));
        QVERIFY(!page->isProgramComplete(0));
        QCOMPARE(page->chunkMarks[0][chunk], uint8_t(0));
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), replaced ? 1 : 0);
        QCOMPARE(currentProgram() != before, replaced);
        expectFlowEndedCleanly();
    }

    void fetchNumbers_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<int>>("read");
        QTest::newRow("stored 15") << 15 << true << QList<int>{15};
        QTest::newRow("16 has no slot") << 16 << false << QList<int>{};
        QTest::newRow("17 has no slot") << 17 << false << QList<int>{};
        QTest::newRow("20 reads 1") << 20 << true << QList<int>{1};
    }
    void fetchNumbers()
    {
        QFETCH(int, asked);
        QFETCH(bool, result);
        QFETCH(QList<int>, read);
        const auto before = page->images;
        // A nonzero busy level going in shows that the fetch leaves it at 0 whether it succeeds or
        // is refused.
        dev->setBusyLevel(7);
        QCOMPARE(page->fetchProgram(asked), result);
        QCOMPARE(dev->reads, read);
        QCOMPARE(dev->getBusyLevel(), 0);
        // A refused number must leave the whole cache untouched; a read one must have cached the
        // device's image.
        if (read.isEmpty())
            QVERIFY(page->images == before);
        else
            QCOMPARE(cached(read.first()), dev->programs[read.first()]);
        // A stored program never becomes the current one by a plain fetch.
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
    }

    void lastChunkOfStoredProgram_data()
    {
        QTest::addColumn<int>("recallFlag");
        QTest::addColumn<int>("recallProgram");
        QTest::addColumn<bool>("current");
        QTest::newRow("no recall") << 0 << 0 << false;
        QTest::newRow("recall waiting") << 100 << 5 << true;
        QTest::newRow("recall waiting for another") << 100 << 3 << false;
    }
    void lastChunkOfStoredProgram()
    {
        QFETCH(int, recallFlag);
        QFETCH(int, recallProgram);
        QFETCH(bool, current);
        const QByteArray image = makeImage(5);
        // Puts chunk 41's bytes into the device store, as the device proxy does before raising the
        // chunk code.
        for (int i = 0; i < PROGRAM_CHUNK_SIZE; ++i)
            dev->setProgramByte(5, 41, i, uint8_t(image[41 * PROGRAM_CHUNK_SIZE + i]));
        page->recallFlag = uint8_t(recallFlag);
        page->recallProgram = recallProgram;
        // Chunks 0 to 40 of this read have come already.
        page->setChunkMarks(5);
        // Clearing only chunk 41's mark makes this reply the one that completes the read.
        page->chunkMarks[5][41] = 0;
        // 241 is the chunk-read code, with program 5 and chunk 41 as the arguments.
        page->onRefresh(241, 5, 41);
        QCOMPARE(page->chunkMarks[5][41], uint8_t(1));
        // Only chunk 41 is compared, because the earlier chunks were never placed in the device
        // store.
        QCOMPARE(cached(5).mid(41 * 64), image.mid(41 * 64));
        // The flag is cleared by the recalled program's chunk only.
        QCOMPARE(page->recallFlag, uint8_t(current ? 0 : recallFlag));
        QCOMPARE(currentProgram().mid(41 * 64) == image.mid(41 * 64), current);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), current ? 1 : 0);
    }

    void outOfRangeRepliesAreDropped_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("arg1");
        QTest::addColumn<int>("arg2");
        QTest::newRow("chunk of program 16") << 241 << 16 << 41;
        QTest::newRow("chunk of program 255") << 241 << 255 << 0;
        QTest::newRow("negative program") << 241 << -1 << 41;
        QTest::newRow("chunk 42") << 241 << 0 << 42;
        QTest::newRow("negative chunk") << 241 << 0 << -1;
        QTest::newRow("name of program 50") << 246 << 50 << 0;
        QTest::newRow("name of program 200") << 246 << 200 << 0;
        QTest::newRow("negative name") << 246 << -3 << 0;
    }
    void outOfRangeRepliesAreDropped()
    {
        QFETCH(int, code);
        QFETCH(int, arg1);
        QFETCH(int, arg2);
        // These snapshots of all four page tables must come back unchanged after the reply is
        // dropped.
        const auto images = page->images;
        const auto marks = page->chunkMarks;
        const auto flags = page->storedFlags;
        const auto names = page->programNames;
        // A recall waiting with flag 100 would be cleared if an out-of-range chunk were taken as
        // the recalled one.
        page->recallFlag = 100;
        dev->setProgramDirByte(49, 1, 1);
        page->onRefresh(code, arg1, arg2);
        QVERIFY(page->images == images);
        QVERIFY(page->chunkMarks == marks);
        QVERIFY(page->storedFlags == flags);
        QVERIFY(page->programNames == names);
        QCOMPARE(page->recallFlag, uint8_t(100));
        // A valid name reply sets replyArrived to 100 (see nameRecords), so 0 here shows the reply
        // was not counted.
        QCOMPARE(int(top.replyArrived), 0);
        QVERIFY(recorder.all().isEmpty());
    }

    void writeProgram_data()
    {
        QTest::addColumn<int>("acked");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("sent");
        QTest::newRow("all acknowledged") << 1000 << true << 42;
        QTest::newRow("silent after 3") << 3 << false << 4;
        QTest::newRow("silent from the start") << 0 << false << 1;
    }
    void writeProgram()
    {
        QFETCH(int, acked);
        QFETCH(bool, result);
        QFETCH(int, sent);
        dev->ackedChunks = acked;
        const QByteArray image = makeImage(3);
        // Program 3's image is written chunk by chunk, and each write must carry the 64 bytes at
        // offset chunk * 64, in order.
        QCOMPARE(page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 3), result);
        QCOMPARE(dev->writes.size(), sent);
        for (int c = 0; c < sent; ++c) {
            QCOMPARE(std::get<0>(dev->writes[c]), 3);
            QCOMPARE(std::get<1>(dev->writes[c]), c);
            QCOMPARE(std::get<2>(dev->writes[c]), image.mid(c * 64, 64));
        }
        // On success the acknowledgement counter must be back at 0; on failure its value is left
        // unchecked.
        QCOMPARE(page->chunkAck, uint8_t(result ? 0 : page->chunkAck));
        // A null image is refused without a write.
        QVERIFY(!page->writeProgram(nullptr, 3));
    }

    void nameRecords_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("stored") << 1 << QByteArray("Party          ") << "Party          " << true;
        QTest::newRow("empty slot") << 0 << QByteArray("Party          ") << "" << false;
        QTest::newRow("flag 2") << 2 << QByteArray("Party          ") << "" << true;
        QTest::newRow("zero in name") << 1 << QByteArray("Pa\0ty          ", 15) << "Pa" << true;
        QTest::newRow("chinese") << 1
                                 << QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("演唱")) +
                                        QByteArray(11, ' ')
                                 << QString::fromUtf8("演唱") + QString(11, ' ') << true;
    }
    void nameRecords()
    {
        QFETCH(int, flag);
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QFETCH(bool, buttons);
        dev->flags[4] = uint8_t(flag);
        dev->names[4] = name;
        // The request is sent straight to the device, and drainEvents delivers its posted reply to
        // the page.
        dev->requestProgramName(4);
        drainEvents();
        QCOMPARE(int(top.replyArrived), 100);
        QCOMPARE(page->storedFlags[4], uint8_t(flag));
        QTableWidget* list = page->form()->progwidget;
        // Row 3 holds program 4. Rows are the program number minus one, as in the store (row 6,
        // program 7), recall (row 2, program 3) and delete (row 4, program 5) tests.
        QCOMPARE(list->item(3, 2)->text(), shown);
        QCOMPARE(list->item(3, 1)->icon().isNull(), flag != 1);
        // The program buttons follow the stored flag of the selected row.
        list->selectRow(3);
        // The page is shown because isVisible stays false for widgets of a hidden window whatever
        // the tick sets.
        page->show();
        // The tick sets the program buttons from the selected row's stored flag.
        page->onTimeOut();
        QCOMPARE(page->form()->btn_reload->isVisible(), buttons);
        QCOMPARE(page->form()->btn_deleta_a->isVisible(), buttons);
        QCOMPARE(page->form()->btn_savefile->isVisible(), buttons);
        QCOMPARE(page->form()->btn_outtext->isVisible(), buttons);
        QVERIFY(page->form()->btn_delete_all->isVisible());
    }

    void tickTextsAndOnlineButtons()
    {
        // Before the first tick the button keeps its form text; the tick replaces it.
        QCOMPARE(page->form()->btn_reload->text(), QString::fromUtf8("调用程式"));
        page->onTimeOut();
        QCOMPARE(page->form()->btn_reload->text(), QString::fromUtf8("调用"));
        QCOMPARE(page->form()->btn_deleta_a->text(), QString::fromUtf8("删除单个程式"));
        QCOMPARE(page->form()->tabWidget->tabText(0), QString::fromUtf8("用户程式"));
        QCOMPARE(page->form()->btn_allsavefile->text(), QString::fromUtf8("另存所有为文件"));
        QVERIFY(page->form()->btn_allsavefile->isEnabled());
        // Once offline, the next tick disables both file buttons.
        dev->setConnected(0);
        page->onTimeOut();
        QVERIFY(!page->form()->btn_allsavefile->isEnabled());
        QVERIFY(!page->form()->btn_allopenfile->isEnabled());
    }

    void lockCover()
    {
        page->show();
        // Device info byte 0 set to 1, with byte 1 at 0x10, makes refresh code 2 show the THR_prog
        // cover; byte 0 at 0 hides it again.
        dev->setDeviceInfoByte(0, 1);
        dev->setDeviceInfoByte(1, 0x10);
        page->onRefresh(2, 0, 0);
        QVERIFY(page->form()->THR_prog->isVisible());
        dev->setDeviceInfoByte(0, 0);
        page->onRefresh(2, 0, 0);
        QVERIFY(!page->form()->THR_prog->isVisible());
    }

    void store_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("15 ascii") << "ABCDEFGHIJKLMNO" << true << QByteArray("ABCDEFGHIJKLMNO");
        QTest::newRow("3 ascii") << "Pop" << true << QByteArray("Pop            ");
        QTest::newRow("chinese cut at 15 bytes")
            << QString::fromUtf8("一二三四五六七八") << true
            << QTextCodec::codecForName("GBK")->fromUnicode(QString::fromUtf8("一二三四五六七")) + " ";
        QTest::newRow("cancelled") << "Pop" << false << QByteArray();
    }
    void store()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QByteArray, sent);
        page->form()->progwidget->selectRow(6);
        QString offered;
        // Stands in for running the dialog: it records the text offered, types the row's text,
        // then clicks either the confirm or the cancel button.
        page->runNameDialog = [&](DialogInputStr& dlg) {
            offered = dlg.form()->lineEdit->text();
            dlg.form()->lineEdit->setText(typed);
            (ok ? dlg.form()->pushButton : dlg.form()->pushButton_2)->click();
        };
        // Row 6 is stored as program 7, and a name request for 7 follows so the row shows the
        // stored name.
        page->on_btn_save_clicked();
        QCOMPARE(offered, QString("Preset "));
        if (!ok) {
            QVERIFY(dev->stores.isEmpty());
            QVERIFY(dev->nameRequests.isEmpty());
        } else {
            QCOMPARE(dev->stores.size(), 1);
            QCOMPARE(dev->stores[0].first, 7);
            QCOMPARE(dev->stores[0].second, sent);
            QCOMPARE(dev->nameRequests, QList<int>{7});
            QCOMPARE(page->storedFlags[7], uint8_t(1));
            // The row shows the name from the reply, decoded from the GBK bytes that were sent.
            QCOMPARE(page->form()->progwidget->item(6, 2)->text().toUtf8(),
                     QTextCodec::codecForName("GBK")->toUnicode(sent).toUtf8());
        }
        expectFlowEndedCleanly();
    }

    void recall()
    {
        page->form()->progwidget->selectRow(2);
        // Row 2 is program 3: the page reads it first and then tells the device to recall it, and
        // the read program becomes current.
        page->on_btn_reload_clicked();
        QCOMPARE(dev->reads, QList<int>{3});
        QCOMPARE(dev->recalls, QList<int>{3});
        QCOMPARE(currentProgram(), dev->programs[3]);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 1);
        QCOMPARE(page->recallFlag, uint8_t(0));
        expectFlowEndedCleanly();
    }

    void recallWithoutImageClearsFlag()
    {
        // Chunk 41 never arrives, so the read fails before any recall is sent, and the flag must
        // still be cleared.
        dev->missingChunks = {41};
        const QByteArray before = currentProgram();
        page->form()->progwidget->selectRow(2);
        page->on_btn_reload_clicked();
        // The device is not told to run a program the pages do not show; the read error says
        // what went wrong.
        QCOMPARE(dev->recalls, QList<int>());
        QCOMPARE(boxTexts, QStringList{QString::fromUtf8("读取参数出错.")});
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED), 0);
        QCOMPARE(page->recallFlag, uint8_t(0));
        expectFlowEndedCleanly();
        // A later chunk 41 of another program (a file save, say) only goes into the cache.
        dev->missingChunks.clear();
        // These chunk 41 replies, for program 3 and for program 9, come after the flow ended with
        // the flag cleared, so neither may make a program current.
        page->onRefresh(241, 3, 41);
        page->onRefresh(241, 9, 41);
        QCOMPARE(currentProgram(), before);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED) + recorder.count(NOTIFY_PROGRAM_INVALID), 0);
    }

    void recallTakesOnlyItsOwnProgram_data()
    {
        QTest::addColumn<int>("late");
        QTest::addColumn<int>("loaded");
        QTest::newRow("late chunk of another stored program") << 7 << 1;
        // A lone chunk 41 of program 0 is no complete read either: nothing becomes current.
        QTest::newRow("late chunk of program 0") << 0 << 1;
    }
    void recallTakesOnlyItsOwnProgram()
    {
        QFETCH(int, late);
        QFETCH(int, loaded);
        // A reply of an earlier read that gave up arrives while the recall waits.
        dev->postLateLastChunk(late, makeImage(late));
        page->form()->progwidget->selectRow(2);
        page->on_btn_reload_clicked();
        QCOMPARE(dev->recalls, QList<int>{3});
        QCOMPARE(currentProgram(), dev->programs[3]);
        QCOMPARE(recorder.count(NOTIFY_PROGRAM_LOADED) + recorder.count(NOTIFY_PROGRAM_INVALID), loaded);
        QCOMPARE(page->recallFlag, uint8_t(0));
        expectFlowEndedCleanly();
    }

    void deleteOne_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << QString::fromUtf8("是") << true;
        QTest::newRow("no") << QString::fromUtf8("否") << false;
    }
    void deleteOne()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        // The answer picks the button returned from the confirmation box. Only yes sends the
        // delete and the name request that refreshes row 4 (program 5).
        this->answer = answer;
        page->form()->progwidget->selectRow(4);
        page->on_btn_deleta_a_clicked();
        QCOMPARE(boxTexts, QStringList{QString::fromUtf8("你想删除程式?")});
        QCOMPARE(dev->deletes, deleted ? QList<int>{5} : QList<int>{});
        QCOMPARE(dev->nameRequests, deleted ? QList<int>{5} : QList<int>{});
        expectFlowEndedCleanly();
    }

    void progressTexts_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("value");
        QTest::newRow("recall") << "recall"
                                << "read" << QString::fromUtf8("调用") << QString::fromUtf8("调用程式...")
                                << 5;
        QTest::newRow("delete all") << "delete all"
                                    << "delete" << QString::fromUtf8("删除")
                                    << QString::fromUtf8("删除全部程式。") << 3;
        QTest::newRow("refresh") << "refresh"
                                 << "name" << QString::fromUtf8("刷新") << QString::fromUtf8("刷新") << 3;
    }
    void progressTexts()
    {
        QFETCH(QString, flow);
        QFETCH(QString, at);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(int, value);
        // Answers the delete-all confirmation with yes, so that flow reaches its delete requests.
        answer = QString::fromUtf8("是");
        QString seenTitle, seenLabel;
        // -2 differs from -1, the value of a reset dialog, so a hook that never ran cannot pass.
        int seenValue = -2;
        Qt::WindowFlags seenFlags;
        dev->nestedAt = at;
        dev->nested = [&] {
            QProgressDialog* p = page->progressDialog();
            seenTitle = p->windowTitle();
            seenLabel = p->labelText();
            seenValue = p->value();
            seenFlags = p->windowFlags();
        };
        // Selects row 0 so the recall has a program to work on.
        page->form()->progwidget->selectRow(0);
        if (flow == QLatin1String("recall"))
            page->on_btn_reload_clicked();
        else if (flow == QLatin1String("delete all"))
            page->on_btn_delete_all_clicked();
        else
            page->on_btn_ref_clicked();
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenLabel, label);
        QCOMPARE(seenValue, value);
        // A frameless box on top of the window, as the floating progress boxes look.
        QVERIFY(seenFlags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(page->progressDialog()->isModal());
        expectFlowEndedCleanly();
    }

    void deleteAllAnsweredNoStillRefreshes()
    {
        answer = QString::fromUtf8("否");
        // Even when deletion is refused, the flow still asks for names 1 to 15 in order and then
        // selects row 0.
        page->on_btn_delete_all_clicked();
        QVERIFY(dev->deletes.isEmpty());
        QCOMPARE(dev->nameRequests.size(), 15);
        QCOMPARE(dev->nameRequests.first(), 1);
        QCOMPARE(dev->nameRequests.last(), 15);
        QCOMPARE(page->form()->progwidget->currentRow(), 0);
        expectFlowEndedCleanly();
    }

    void offlineButtonsDoNothing()
    {
        // Offline, each button returns before any dialog, box or request.
        dev->setConnected(0);
        int dialogs = 0;
        page->runNameDialog = [&](DialogInputStr&) { ++dialogs; };
        page->on_btn_save_clicked();
        page->on_btn_reload_clicked();
        page->on_btn_deleta_a_clicked();
        page->on_btn_delete_all_clicked();
        page->on_btn_ref_clicked();
        QCOMPARE(dialogs, 0);
        QVERIFY(boxTexts.isEmpty());
        QVERIFY(dev->reads.isEmpty() && dev->recalls.isEmpty() && dev->deletes.isEmpty());
        QVERIFY(dev->nameRequests.isEmpty());
        // A fetch offline runs into its wait and fails.
        QVERIFY(!page->fetchProgram(0));
    }

    void flowsDoNotNest()
    {
        // While the store dialog is open, every other button flow is refused; a transfer asked
        // for by another page (a link switched on, say) still runs.
        bool fetched = false, written = false;
        // Inside the store dialog, the reload, delete-all, refresh and save buttons each show one
        // refusal box (four in all), while the fetch and the write still reach the device.
        page->runNameDialog = [&](DialogInputStr& dlg) {
            page->on_btn_reload_clicked();
            page->on_btn_delete_all_clicked();
            page->on_btn_ref_clicked();
            page->on_btn_save_clicked();
            fetched = page->fetchProgram(0);
            const QByteArray image = makeImage(1);
            written = page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 1);
            dlg.form()->pushButton_2->click();
        };
        page->on_btn_save_clicked();
        QVERIFY(fetched);
        QVERIFY(written);
        QCOMPARE(boxTexts.size(), 4);
        QVERIFY(boxTexts.first().contains(QString::fromUtf8("正在进行其他操作")));
        QCOMPARE(dev->reads, QList<int>{0});
        // The write inside the dialog sends all of its chunks, one per chunk of the image.
        QCOMPARE(dev->writes.size(), PROGRAM_CHUNK_COUNT);
        QVERIFY(dev->recalls.isEmpty() && dev->stores.isEmpty());
        QVERIFY(dev->nameRequests.isEmpty());
        expectFlowEndedCleanly();
        // The page's flows are free again afterwards.
        QVERIFY(page->fetchProgram(0));
    }

    void transfersDoNotNest_data()
    {
        QTest::addColumn<QString>("at");
        QTest::newRow("during a fetch") << "read";
        QTest::newRow("during a write") << "write";   // leaves the busy level at 0
        QTest::newRow("during a recall") << "recall"; // after its fetch set the busy level to 0
    }
    void transfersDoNotNest()
    {
        QFETCH(QString, at);
        bool ran = false, fetched = true, written = true;
        int reads = 0, writes = 0, names = 0;
        dev->nestedAt = at;
        // The request counts are taken before the nested attempts; equal counts afterwards show
        // that none of them started a request.
        dev->nested = [&] {
            ran = true;
            reads = dev->reads.size();
            writes = dev->writes.size();
            names = dev->nameRequests.size();
            fetched = page->fetchProgram(0);
            const QByteArray image = makeImage(1);
            written = page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 1);
            page->refreshPrograms();
            page->on_btn_ref_clicked();
            page->on_btn_reload_clicked();
            QCOMPARE(dev->reads.size(), reads);
            QCOMPARE(dev->writes.size(), writes);
            QCOMPARE(dev->nameRequests.size(), names);
        };
        if (at == QLatin1String("read")) {
            QVERIFY(page->fetchProgram(2));
        } else if (at == QLatin1String("write")) {
            const QByteArray image = makeImage(2);
            QVERIFY(page->writeProgram(reinterpret_cast<const uint8_t*>(image.constData()), 2));
        } else {
            page->form()->progwidget->selectRow(1);
            page->on_btn_reload_clicked();
            QCOMPARE(currentProgram(), dev->programs[2]);
        }
        QVERIFY(ran);
        QVERIFY(!fetched);
        QVERIFY(!written);
        // Of the nested calls, only the refresh and reload buttons show a box; the fetch, write
        // and refreshPrograms just fail or return.
        QCOMPARE(boxTexts.size(), 2); // both buttons told the user the program is busy
        // The recall row sends its one recall, and the nested reload must not add another.
        QVERIFY(dev->recalls.size() <= 1);
        expectFlowEndedCleanly();
    }

    void otherLongFlowBlocksButtons()
    {
        // A busy level of 100 makes the refresh button refuse with one box, but a direct fetch
        // still goes through.
        dev->setBusyLevel(100); // a connect or read-all flow is running
        page->on_btn_ref_clicked();
        QCOMPARE(boxTexts.size(), 1);
        QVERIFY(dev->nameRequests.isEmpty());
        // The connect flows themselves still read the current program.
        QVERIFY(page->fetchProgram(0));
    }
};

QTEST_MAIN(TestFormProg)
#include "tst_formprog.moc"

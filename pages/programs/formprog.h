#pragma once
// The program page: the list of the device's 15 stored programs, the buttons of the
// program flows, and the program cache through which every program image read from the
// device passes. It is the only place that replaces g_currentProgram as a whole: when the
// last chunk of the current program (or of the program being recalled) arrives it copies
// the cached image there and raises NOTIFY_PROGRAM_LOADED, or NOTIFY_PROGRAM_INVALID
// when the image lacks its end mark.
//
// The flows (fetch, write, store, recall, delete, delete all, refresh) run in the GUI
// thread and wait for the device with waitMs, so the replies (refresh codes 240, 241,
// 246) are handled by onRefresh while a flow waits. Only one button flow runs at a time: a
// button pressed while a flow (of this page or another long flow) runs tells the user that
// the program is busy. Only one program transfer runs at a time: fetchProgram and
// writeProgram return false while a fetch, a write or a recall is under way (they share the
// chunk marks and the acknowledgement byte); between transfers they may be called from
// inside a button flow or from another page's flow. Every flow waits with waitOnDevice: once
// the device is lost it ends within its current wait step, withdraws what it queued, closes
// its progress window and reports nothing of its own.

#include "devicepage.h"
#include "programimage.h"
#include "programs/filedialog.h"
#include "shared/programflows.h"

#include <QString>

#include <QList>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class DialogInputStr;
class FormMainVol;
class QAbstractButton;
class QMessageBox;
class QProgressDialog;
class SafeSave;

namespace Ui
{
class FormProg;
}

constexpr int PROGRAM_SLOTS = 15; // stored programs 1..15; list row r shows program r + 1

class FormProg : public CDevicePage, public IProgramFlows
{
    Q_OBJECT

public:
    static constexpr int CACHE_SLOTS = 16;   // the cache holds programs 0..15
    static constexpr int FETCH_LIMIT = 17;   // a fetch of a higher number reads program 1
    static constexpr int MARK_ROWS = 50;     // chunk mark rows; bytes 0..41 of a row are used
    static constexpr int FLAG_COUNT = 50;    // stored flags; name records of programs 0..49
    static constexpr int NAME_ENTRIES = 100; // name texts; records below NAME_SET_LIMIT set them
    static constexpr int NAME_SET_LIMIT = 80;
    static constexpr int WORK_IMAGE_SIZE = 3000; // a file load sends its first 2688 bytes
    static constexpr int TABLE_COPY_SIZE = 70;   // key map and RS-232 table of the all-data file
    static constexpr uint8_t WAITING = 100; // recallFlag while a recall waits; chunkAck when acknowledged

    explicit FormProg(QWidget* parent = nullptr);
    ~FormProg() override;

    // Reads program n (0 = the device's current program, 1..15 stored; above 17 reads
    // program 1) into its cache slot. Returns true when all 42 chunks arrived during the
    // call, after at most about ten seconds. For program 0 (or while a recall waits)
    // g_currentProgram has been replaced and NOTIFY_PROGRAM_LOADED or
    // NOTIFY_PROGRAM_INVALID raised before it returns. Leaves the busy level at 0. Shows
    // nothing. Returns false at once for programs 16 and 17 (no cache slot) and while
    // another transfer runs.
    bool fetchProgram(int n) override;
    // Writes a 2688-byte image to device slot n chunk by chunk, each chunk waiting up to
    // twenty seconds for its acknowledgement. Returns true when all 42 were acknowledged;
    // false at the first chunk without one (the later chunks are not sent), for a null
    // image and while another transfer runs.
    bool writeProgram(const uint8_t* image, int n);
    // The names of programs 1..15 from the device; the rows follow as the records arrive.
    // Does nothing while another flow or a transfer runs.
    void refreshPrograms();

    bool isProgramComplete(int n) const;
    void clearChunkMarks(int n);
    void setChunkMarks(int n); // an empty slot counts as complete
    void setProgramRow(int n, int flag, const QString& name);
    void applyTexts();
    // Row + 1 of the list's current row; 0 when no row is current.
    int selectedProgram() const;
    // Program n's cached image (2688 bytes), or null when the cache has no slot for n.
    uint8_t* cachedImage(int n);
    const uint8_t* cachedImage(int n) const;
    // True while a button flow or a program transfer runs.
    bool isFlowRunning() const override { return flowActive || transferActive; }
    // Ends a program read that did not complete, as the connect flow ends one: the reads
    // still waiting are withdrawn, the device goes offline (the pages drop its lock state)
    // and the user is told "读取参数出错.". The caller has closed its progress window. The
    // message box is parented to parent, or to this page. A read that failed because the
    // device was lost ends without any of this: the device is offline already and the tool
    // bar tells the user.
    void endFailedRead(QWidget* parent = nullptr) override;

    Ui::FormProg* form() const { return ui; }
    QProgressDialog* progressDialog() const { return progress; }

    // Runs a prepared message box and returns the button the user chose (null when the
    // box was closed otherwise). Tests replace it so that no box blocks.
    std::function<QAbstractButton*(QMessageBox&)> runMessageBox;
    // Runs the program name dialog modally. Tests replace it.
    std::function<void(DialogInputStr&)> runNameDialog;
    // Wait limits: 100 rounds of 100 ms for a fetch, 1000 steps of 20 ms per chunk write.
    int fetchWaitCycles = 100;
    int chunkAckSteps = 1000;
    // Runs the file dialogs of the file and report flows. Tests replace it.
    FileDialogRunner runFileDialog;
    // Wait limits of the file flows: checks of 50 ms in the completeness check before a file
    // is written, the wait for a program's name record (a name request's time-out and its
    // second attempt) and for a table read back after a file load wrote it.
    int completenessChecks = 1000;
    int nameRecordWaitMs = 2500;
    int tableReadWaitMs = 1500;
    // How long store, delete and delete all wait for the program's name record that tells
    // what the device did: a store's and a delete's attempts and the name request's.
    int storeAnswerWaitMs = 5400;
    int deleteAnswerWaitMs = 2820;

    // The program cache and the page state that the program flows share.
    std::array<uint8_t, WORK_IMAGE_SIZE> workImage{};
    std::array<uint8_t, CACHE_SLOTS * PROGRAM_IMAGE_SIZE> images{};
    std::array<std::array<uint8_t, MARK_ROWS>, MARK_ROWS> chunkMarks{};
    std::array<uint8_t, FLAG_COUNT> storedFlags{};
    uint8_t chunkAck = 0;
    uint8_t languageSeen = LANGUAGE_UNSEEN;
    std::array<QString, NAME_ENTRIES> programNames;
    uint8_t recallFlag = 0;
    // The program a recall waits for while recallFlag is WAITING: only its last chunk (or
    // that of program 0) becomes the current program then.
    int recallProgram = 0;
    std::array<uint8_t, TABLE_COPY_SIZE> keyMapCopy{};
    std::array<uint8_t, TABLE_COPY_SIZE> rs232Copy{};
    FormMainVol* volumePanel = nullptr; // the page's own panel, never shown
    // Name records handled, per program: a flow that asks for a name waits for the count
    // to move.
    std::array<uint32_t, FLAG_COUNT> nameRecordCount{};
    // Key map and RS-232 table replies handled: a file load that wrote a table waits for
    // its read-back.
    uint32_t keyMapReplies = 0;
    uint32_t rs232Replies = 0;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;
    void on_btn_reload_clicked();
    void on_btn_save_clicked();
    void on_btn_deleta_a_clicked();
    void on_btn_delete_all_clicked();
    void on_btn_ref_clicked();
    void on_btnclose_clicked();
    // The file flows; each returns true when its file was written completely, or the
    // device was written completely from the file.
    bool on_btn_allsavefile_clicked();
    bool on_btn_allopenfile_clicked();
    bool on_btn_savefile_clicked();
    bool on_btn_openfile_clicked();
    // Writes the effect report of the selected program, read fresh from the device.
    void on_btn_outtext_clicked();

private:
    // What a file load did not do on the device.
    struct LoadShortfall {
        QList<int> failed;    // writes the device did not acknowledge: maybe partly written
        QList<int> unsent;    // programs of the file not sent after the device fell silent
        QList<int> undeleted; // empty slots of the file the device still holds
        bool silent = false;  // the device stopped answering; the rest was not sent
        bool keyMapUnwritten = false;
        bool rs232Unwritten = false;
        bool isEmpty() const
        {
            return failed.isEmpty() && unsent.isEmpty() && undeleted.isEmpty() && !silent &&
                   !keyMapUnwritten && !rs232Unwritten;
        }
    };

    // Pieces of the file flows.
    bool waitForNameRecord(IDEVICE* dev, int n);
    // Waits until program n's name record count has moved past seen, at most limitMs.
    bool waitForRecordAfter(int n, uint32_t seen, int limitMs);
    // Waits for the name records that follow the deletes of programs 1..15, for as long as
    // records keep coming (limitMs without one ends it). Returns the programs the device
    // did not report as deleted.
    QList<int> waitForDeletes(const std::array<uint32_t, FLAG_COUNT>& seen, int limitMs);
    // The programs 1..15 whose name record count has not moved past seen.
    QList<int> programsWithoutRecord(const std::array<uint32_t, FLAG_COUNT>& seen) const;
    int readStoredPrograms(IDEVICE* dev, int progressStep);
    int firstIncompleteProgram();
    void writeFilePrograms(IDEVICE* dev, const uint8_t* programs, int progressStep, LoadShortfall* shortfall);
    // Writes a 70-byte table of a whole-device file and reads it back; true when the device
    // answered with the file's bytes. The system setup page takes the device's reply.
    bool writeFileTable(IDEVICE* dev, bool keyMap, const uint8_t* table);
    // Withdraws the program writes, deletes and name reads of a load that still wait.
    void withdrawLoadRequests();
    bool readWholeFile(const QString& path, int size, QByteArray* bytes);
    // Shows a message box; a progress window of the page is closed first, so that it
    // never covers the box nor takes its keys.
    QAbstractButton* showBox(QMessageBox& box);
    void warn(const QString& title, const QString& text);
    void warnCannotWrite(const QString& path, const QString& reason);
    void warnUnread(int program);
    // Says what a file load did not do; true when it did everything.
    bool reportShortfall(const LoadShortfall& shortfall);
    // Names the programs that the device did not report as deleted.
    void warnUndeleted(const QList<int>& programs);
    // Replaces the file with what was written; false, after telling the user, when that fails.
    bool commitFile(SafeSave& file);
    // Drops what was written, so that an existing file stays as it was, and names the
    // program that could not be read. Returns false.
    bool abandonFile(SafeSave& file, int program);
    // The system setup page's key map and RS-232 table into keyMapCopy and rs232Copy.
    void copySetupTables();

    class FlowScope;
    friend class FlowScope;
    class TransferScope;
    friend class TransferScope;

    // The bodies of fetchProgram and writeProgram, run inside a TransferScope.
    bool fetchInFlow(int n);
    bool writeInFlow(const uint8_t* image, int n);
    void refreshInFlow();
    void handleChunk(int prog, int chunk);
    // Withdraws the requests of the given commands for programs first..last that still
    // wait in the protocol's queue (and stops such a request in progress).
    void withdrawRequests(std::initializer_list<uint8_t> commands, int first, int last);
    void handleNameRecord(int prog);
    // True when a button flow may start; otherwise tells the user the program is busy.
    bool mayStartFlow();
    // The device a button flow runs on: null when no device is online, when program is
    // given and no program is selected (it receives the selected one), or, after telling
    // the user, when another flow runs.
    IDEVICE* deviceForFlow(int* program = nullptr);
    bool chinese() const;
    // Sets up the progress dialog of a flow: frameless, on top, the given texts.
    void startProgress(const QString& title, const QString& label, int value);
    void selectRow(int row);
    QAbstractButton* askYesNo(const QString& title, const QString& text);

    Ui::FormProg* ui;
    QProgressDialog* progress;   // parentless, owned
    bool flowActive = false;     // a button flow runs
    bool transferActive = false; // a fetch, a write or a recall runs
};

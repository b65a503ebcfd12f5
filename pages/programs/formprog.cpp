#include "formprog.h"

#include "ui_FormProg.h"

#include "commands.h"
#include "dialoginputstr.h"
#include "effectreport.h"
#include "gbkname.h"
#include "pageglobals.h"
#include "programfiles.h"
#include "safesave.h"
#include "setup/formsystemsetup.h"
#include "top.h"
#include "volume/formmainvol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidgetItem>

#include <algorithm>

namespace
{

constexpr int FETCH_WAIT_MS = 50;      // a fetch checks its marks between two such waits
constexpr int CHUNK_ACK_STEP_MS = 20;  // a chunk write looks for its acknowledgement this often
constexpr uint8_t CHUNK_ACK_SEEN = 10; // an acknowledgement byte above this counts
constexpr int STORE_WAIT_MS = 250;
constexpr int NAME_WAIT_MS = 50;
constexpr int DELETE_WAIT_MS = 200;
constexpr int REFRESH_WAIT_MS = 65;
constexpr int OFFLINE_WAIT_MS = 350; // after the disconnect of a failed read, as the connect flow
constexpr int ANSWER_STEP_MS = 20;
constexpr int BUSY_FLOW = 100;
constexpr int LIST_ROW_HEIGHT = 20;
const char* const STORED_ICON = ":/buttons/images/but/progflag.png";

IDEVICE* device()
{
    return topDevice();
}

bool validCacheSlot(int n)
{
    return n >= 0 && n < FormProg::CACHE_SLOTS;
}

// "1, 2, 3" (defined with the file flows).
QString programList(const QList<int>& programs);

} // namespace

// Marks one flow of the page as running and undoes what a flow may leave behind: the
// progress dialog is reset (hidden) however the flow ends.
class FormProg::FlowScope
{
public:
    explicit FlowScope(FormProg& page) : page(page) { page.flowActive = true; }
    ~FlowScope()
    {
        page.progress->reset();
        page.flowActive = false;
    }
    FlowScope(const FlowScope&) = delete;
    FlowScope& operator=(const FlowScope&) = delete;

private:
    FormProg& page;
};

// Marks a program transfer (fetch, write, recall) as running: the chunk marks, the
// acknowledgement byte and the recall flag belong to it until it ends.
class FormProg::TransferScope
{
public:
    explicit TransferScope(FormProg& page) : page(page) { page.transferActive = true; }
    ~TransferScope() { page.transferActive = false; }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    FormProg& page;
};

FormProg::FormProg(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormProg), progress(nullptr)
{
    // The base has registered the page as an observer and connected its two signals.
    ui->setupUi(this); // connects the button slots by their names
    QTableWidget* list = ui->progwidget;
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setColumnWidth(0, 25);
    list->setColumnWidth(1, 35);
    list->setColumnWidth(2, 130);
    for (int row = 0; row < PROGRAM_SLOTS; ++row) {
        list->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        list->setItem(row, 1, new QTableWidgetItem(QString()));
        list->setRowHeight(row, LIST_ROW_HEIGHT);
    }
    list->selectRow(0);

    hide();
    images.fill(0);
    for (auto& row : chunkMarks)
        row.fill(0);
    workImage.fill(0);
    chunkAck = 0;
    storedFlags.fill(0);

    // Parentless, so that it can stay on top of the whole window; without a cancel button.
    progress = new QProgressDialog();
    progress->setCancelButton(nullptr);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    progress->setRange(0, 100);
    progress->setValue(100); // reaching the maximum resets it and stops its show timer
    progress->reset();

    languageSeen = LANGUAGE_UNSEEN;
    for (int i = 0; i < 60; ++i)
        programNames[i] = QStringLiteral("Preset ");
    recallFlag = 0;

    runMessageBox = [](QMessageBox& box) {
        box.exec();
        return box.clickedButton();
    };
    runNameDialog = [](DialogInputStr& dlg) { dlg.exec(); };
    runFileDialog = askFileName;

    ui->THR_prog->hide();
    volumePanel = new FormMainVol(nullptr);
    ui->btnclose->hide();
    enroll(this); // the other pages' flows ask this page whether a program flow runs
}

FormProg::~FormProg()
{
    leave(this);
    delete volumePanel;
    delete progress;
    delete ui;
}

bool FormProg::chinese() const
{
    IDEVICE* dev = device();
    return dev && dev->getLanguage() != 0;
}

uint8_t* FormProg::cachedImage(int n)
{
    return validCacheSlot(n) ? images.data() + n * PROGRAM_IMAGE_SIZE : nullptr;
}

const uint8_t* FormProg::cachedImage(int n) const
{
    return validCacheSlot(n) ? images.data() + n * PROGRAM_IMAGE_SIZE : nullptr;
}

bool FormProg::isProgramComplete(int n) const
{
    if (n < 0 || n >= MARK_ROWS)
        return false;
    const auto& row = chunkMarks[n];
    return std::all_of(row.begin(), row.begin() + PROGRAM_CHUNK_COUNT, [](uint8_t m) { return m == 1; });
}

void FormProg::clearChunkMarks(int n)
{
    if (n >= 0 && n < MARK_ROWS)
        std::fill(chunkMarks[n].begin(), chunkMarks[n].begin() + PROGRAM_CHUNK_COUNT, 0);
}

void FormProg::setChunkMarks(int n)
{
    if (n >= 0 && n < MARK_ROWS)
        std::fill(chunkMarks[n].begin(), chunkMarks[n].begin() + PROGRAM_CHUNK_COUNT, 1);
}

int FormProg::selectedProgram() const
{
    const int row = ui->progwidget->currentRow();
    return row >= 0 && row < PROGRAM_SLOTS ? row + 1 : 0;
}

void FormProg::selectRow(int row)
{
    ui->progwidget->selectRow(row);
}

// ---------------------------------------------------------------------------------------
// Replies

void FormProg::onRefresh(int cmd, int arg1, int arg2)
{
    switch (cmd) {
    case REFRESH_DEVICE_INFO: {
        IDEVICE* dev = device();
        if (!dev)
            return;
        const DeviceInfoBlock info = dev->getDeviceInfo();
        ui->THR_prog->setVisible(info.isGroupLocked(LOCK_PROGRAM));
        break;
    }
    case REFRESH_PROGRAM_CHUNK_WRITTEN:
        chunkAck = WAITING;
        break;
    case REFRESH_PROGRAM_CHUNK_READ:
        handleChunk(arg1, arg2);
        break;
    case REFRESH_PROGRAM_NAME:
        handleNameRecord(arg1);
        break;
    case CMD_READ_KEY_MAP:
        ++keyMapReplies;
        break;
    case CMD_READ_RS232_TABLE:
        ++rs232Replies;
        break;
    default:
        break;
    }
}

void FormProg::handleChunk(int prog, int chunk)
{
    // The numbers come from the device: anything outside the cache is dropped.
    if (!validCacheSlot(prog) || chunk < 0 || chunk >= PROGRAM_CHUNK_COUNT)
        return;
    IDEVICE* dev = device();
    if (!dev)
        return;
    uint8_t buffer[PROGRAM_CHUNK_SIZE];
    std::fill(std::begin(buffer), std::end(buffer), uint8_t(' '));
    dev->getProgramChunk(prog, chunk, buffer);
    std::copy(std::begin(buffer), std::end(buffer),
              images.begin() + prog * PROGRAM_IMAGE_SIZE + chunk * PROGRAM_CHUNK_SIZE);
    chunkMarks[prog][chunk] = 1;

    if (chunk != PROGRAM_CHUNK_COUNT - 1)
        return;
    // The last chunk of the device's current program, or of the program a recall waits for,
    // makes that program current. A late chunk 41 of another stored program (left over from
    // an earlier read that gave up) is only cached, and the recall goes on waiting for its own.
    const bool recalled = recallFlag == WAITING && prog == recallProgram;
    if (prog != 0 && !recalled)
        return;
    // Only a program whose 42 chunks all arrived in this read becomes current: a chunk that
    // failed would leave the old bytes of the cache in its place.
    if (!isProgramComplete(prog))
        return;
    if (recalled)
        recallFlag = 0;
    g_currentProgram.copyFrom(0, cachedImage(prog), PROGRAM_IMAGE_SIZE);
    if (g_currentProgram.isValid())
        dev->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    else
        dev->notify(NOTIFY_PROGRAM_INVALID, g_currentProgram[ProgramImage::validMark],
                    g_currentProgram[ProgramImage::validMark + 1]);
}

void FormProg::handleNameRecord(int prog)
{
    if (prog < 0 || prog >= FLAG_COUNT)
        return;
    IDEVICE* dev = device();
    if (!dev)
        return;
    if (g_top)
        g_top->replyArrived = WAITING;
    uint8_t record[PROGRAM_NAME_RECORD_SIZE];
    for (int j = 0; j < PROGRAM_NAME_RECORD_SIZE; ++j)
        record[j] = dev->getProgramDirByte(prog, j);
    setProgramRow(prog, record[1], programNameFromRecord(record));
    storedFlags[prog] = record[1];
    ++nameRecordCount[prog];
}

void FormProg::setProgramRow(int n, int flag, const QString& name)
{
    if (n >= 0 && n < NAME_SET_LIMIT)
        programNames[n] = name;
    if (n < 1 || n > PROGRAM_SLOTS)
        return;
    QTableWidget* list = ui->progwidget;
    const int row = n - 1;
    if (flag == 1) {
        list->setItem(row, 1, new QTableWidgetItem(QIcon(QString::fromLatin1(STORED_ICON)), QString()));
        list->setItem(row, 2, new QTableWidgetItem(name));
    } else {
        list->setItem(row, 1, new QTableWidgetItem(QString()));
        list->setItem(row, 2, new QTableWidgetItem(QString()));
    }
}

// ---------------------------------------------------------------------------------------
// Tick and texts

void FormProg::onTimeOut()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const bool online = dev->isConnected() >= 1;
    ui->btn_allsavefile->setEnabled(online);
    ui->btn_allopenfile->setEnabled(online);
    ui->btn_deleta_a->show();
    ui->btn_delete_all->show();

    const int row = ui->progwidget->currentRow();
    const int entry = row + 1;
    const bool stored = entry >= 0 && entry < FLAG_COUNT && storedFlags[entry] != 0;
    ui->btn_reload->setVisible(stored);
    ui->btn_deleta_a->setVisible(stored);
    ui->btn_savefile->setVisible(stored);
    ui->btn_outtext->setVisible(stored);

    if (languageChanged(languageSeen, dev->getLanguage()))
        applyTexts();
}

void FormProg::applyTexts()
{
    const bool zh = chinese();
    ui->btn_reload->setText(zh ? QStringLiteral("调用") : QStringLiteral("Load"));
    ui->btn_save->setText(zh ? QStringLiteral("存储程式") : QStringLiteral("Save"));
    ui->btn_deleta_a->setText(zh ? QStringLiteral("删除单个程式") : QStringLiteral("Delete Single"));
    ui->btn_delete_all->setText(zh ? QStringLiteral("删除所有") : QStringLiteral("Delete All"));
    ui->btn_openfile->setText(zh ? QStringLiteral("下载程式") : QStringLiteral("Download File"));
    ui->btn_savefile->setText(zh ? QStringLiteral("另存为文件") : QStringLiteral("Save File"));
    ui->btn_ref->setText(zh ? QStringLiteral("刷新") : QStringLiteral("Refresh"));
    ui->btn_outtext->setText(zh ? QStringLiteral("保存参数到文档") : QStringLiteral("save to doc"));
    ui->tabWidget->setTabText(0, zh ? QStringLiteral("用户程式") : QStringLiteral("User Program"));
}

void FormProg::on_btnclose_clicked()
{
    hide();
}

// ---------------------------------------------------------------------------------------
// Flows

bool FormProg::mayStartFlow()
{
    IDEVICE* dev = device();
    // Another long flow (connect, read-all, locking) raises the busy level above 2; a write
    // of a file load leaves it alone.
    if (!flowActive && !transferActive && (!dev || dev->getBusyLevel() <= 2))
        return true;
    const bool zh = chinese();
    QMessageBox box(QMessageBox::Information, zh ? QStringLiteral("提示") : QStringLiteral("Busy"),
                    zh ? QStringLiteral("正在进行其他操作，请稍后再试。")
                       : QStringLiteral("Another operation is running. Please try again later."),
                    QMessageBox::NoButton, this);
    box.addButton(zh ? QStringLiteral("确定") : QStringLiteral("OK"), QMessageBox::AcceptRole);
    showBox(box);
    return false;
}

IDEVICE* FormProg::deviceForFlow(int* program)
{
    IDEVICE* dev = device();
    if (!dev || dev->isConnected() == 0)
        return nullptr;
    if (program) {
        *program = selectedProgram();
        if (*program == 0)
            return nullptr;
    }
    return mayStartFlow() ? dev : nullptr;
}

void FormProg::startProgress(const QString& title, const QString& label, int value)
{
    // A frameless dialog on top keeps the look of a floating progress box.
    progress->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress->setWindowTitle(title);
    progress->setLabelText(label);
    progress->setValue(value);
}

QAbstractButton* FormProg::askYesNo(const QString& title, const QString& text)
{
    const bool zh = chinese();
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, this);
    QPushButton* yes =
        box.addButton(zh ? QStringLiteral("是") : QStringLiteral("Yes"), QMessageBox::AcceptRole);
    QPushButton* no =
        box.addButton(zh ? QStringLiteral("否") : QStringLiteral("No"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    return showBox(box) == yes ? yes : nullptr;
}

bool FormProg::fetchProgram(int n)
{
    if (transferActive)
        return false; // the running transfer owns the chunk marks and the request queue
    TransferScope transfer(*this);
    return fetchInFlow(n);
}

bool FormProg::fetchInFlow(int n)
{
    IDEVICE* dev = device();
    if (!dev)
        return false;
    int prog = static_cast<uint8_t>(n);
    if (prog > FETCH_LIMIT)
        prog = 1;
    if (!validCacheSlot(prog)) {
        // Programs 16 and 17 have no cache slot: nothing is asked for and nothing changes.
        dev->setBusyLevel(0);
        return false;
    }
    dev->setBusyLevel(BUSY_FLOW);
    clearChunkMarks(prog);
    dev->readProgram(prog); // queues the 42 chunk reads, 30 ms apart, handling replies meanwhile
    for (int cycle = 0; cycle < fetchWaitCycles; ++cycle) {
        if (!waitOnDevice(FETCH_WAIT_MS))
            break; // a lost device sends nothing more
        const bool complete = isProgramComplete(prog);
        if (!waitOnDevice(FETCH_WAIT_MS) || complete)
            break;
    }
    const bool result = isProgramComplete(prog);
    // The read gave up: its chunk requests still waiting would hold the link for seconds
    // each on a silent device.
    if (!result)
        withdrawRequests({CMD_READ_PROGRAM_CHUNK}, prog, prog);
    dev->setBusyLevel(0);
    return result;
}

void FormProg::withdrawRequests(std::initializer_list<uint8_t> commands, int first, int last)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const std::vector<uint8_t> which(commands);
    // The program number is the first payload byte; a request without payload names none.
    dev->withdrawRequests([&which, first, last](uint8_t command, int program) {
        return std::find(which.begin(), which.end(), command) != which.end() && program >= first &&
               program <= last;
    });
}

void FormProg::endFailedRead(QWidget* parent)
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    if (deviceLost()) {
        // The read failed because the device went: the link has dropped what was queued,
        // the model is offline, and the tool bar tells the user once.
        dev->setBusyLevel(0);
        return;
    }
    dev->setBusyLevel(BUSY_FLOW);
    // The pages drop the lock state of a device they no longer talk to.
    for (int byte = 1; byte <= 3; ++byte)
        dev->setDeviceInfoByte(byte, 0);
    dev->notify(CMD_CONNECT, 0, 0);
    dev->dropConnection(OFFLINE_WAIT_MS);
    dev->setBusyLevel(0);

    const bool zh = chinese();
    QMessageBox box(QMessageBox::Warning, zh ? QStringLiteral("连机") : QStringLiteral("Online"),
                    zh ? QStringLiteral("读取参数出错.") : QStringLiteral("Data is error."), QMessageBox::Ok,
                    parent ? parent : this);
    runMessageBox(box);
}

bool FormProg::writeProgram(const uint8_t* image, int n)
{
    if (transferActive)
        return false; // two interleaved writes would share the acknowledgement byte
    TransferScope transfer(*this);
    return writeInFlow(image, n);
}

bool FormProg::writeInFlow(const uint8_t* image, int n)
{
    IDEVICE* dev = device();
    if (!dev || !image)
        return false;
    const int prog = static_cast<uint8_t>(n);
    for (int chunk = 0; chunk < PROGRAM_CHUNK_COUNT; ++chunk) {
        chunkAck = 0;
        // Not queued (offline, or the queue full): no acknowledgement can come.
        if (!dev->writeProgramChunk(prog, chunk, image + chunk * PROGRAM_CHUNK_SIZE))
            return false;
        for (int step = 0; step < chunkAckSteps; ++step) {
            const bool waited = waitOnDevice(CHUNK_ACK_STEP_MS);
            if (chunkAck > CHUNK_ACK_SEEN || !waited)
                break;
        }
        if (chunkAck <= CHUNK_ACK_SEEN)
            return false;
        chunkAck = 0;
    }
    return true;
}

void FormProg::on_btn_save_clicked()
{
    int n = 0;
    IDEVICE* dev = deviceForFlow(&n);
    if (!dev)
        return;
    FlowScope scope(*this);
    DialogInputStr dialog(this);
    dialog.setName(programNames[n]);
    runNameDialog(dialog);
    if (dialog.okFlag != DialogInputStr::OK_PRESSED)
        return;
    const QByteArray name = encodeProgramName(dialog.name);
    const uint32_t seen = nameRecordCount[n];
    dev->storeProgramOnDevice(n, reinterpret_cast<const uint8_t*>(name.constData()));
    waitOnDevice(STORE_WAIT_MS);
    dev->requestProgramName(n);
    waitOnDevice(NAME_WAIT_MS);
    // The program's name record tells whether the device holds it now.
    if (waitForRecordAfter(n, seen, storeAnswerWaitMs) && storedFlags[n] != 0)
        return;
    withdrawRequests({CMD_STORE_PROGRAM, CMD_READ_PROGRAM_NAME}, n, n);
    if (deviceLost())
        return;
    const bool zh = chinese();
    warn(zh ? QStringLiteral("存储程式") : QStringLiteral("Save"),
         zh ? QStringLiteral("程式 %1 未能存储。").arg(n)
            : QStringLiteral("Program %1 was not stored.").arg(n));
}

void FormProg::on_btn_reload_clicked()
{
    int n = 0;
    IDEVICE* dev = deviceForFlow(&n);
    if (!dev)
        return;
    FlowScope scope(*this);
    // The whole recall is one transfer: no other read may replace the current program
    // between the image's arrival and the recall command.
    TransferScope transfer(*this);
    recallFlag = WAITING;
    recallProgram = n;
    dev->setBusyLevel(BUSY_FLOW);
    QApplication::setOverrideCursor(Qt::BusyCursor);

    const bool zh = chinese();
    startProgress(zh ? QStringLiteral("调用") : QStringLiteral("Recall"),
                  zh ? QStringLiteral("调用程式...") : QStringLiteral("Recall Program..."), 5);
    // When its last chunk arrives the program becomes the current program.
    const bool arrived = fetchInFlow(n);
    if (!arrived) {
        // The device is not told to run a program the pages do not show: the recall ends
        // as a failed read, with the pages on the program they had.
        progress->reset();
        QApplication::restoreOverrideCursor();
        recallFlag = 0;
        recallProgram = 0;
        endFailedRead();
        return;
    }
    waitOnDevice(10);
    progress->setValue(10);
    waitOnDevice(5);
    progress->setValue(40);
    dev->recallProgramOnDevice(n);
    for (int value = 53; value <= 95; value += 3) {
        progress->setValue(value);
        waitOnDevice(1);
    }
    progress->setValue(100);

    QApplication::restoreOverrideCursor();
    dev->setBusyLevel(0);
    // A chunk 41 arriving later (a file save, say) must not become the current program.
    recallFlag = 0;
    recallProgram = 0;
}

void FormProg::on_btn_deleta_a_clicked()
{
    int n = 0;
    IDEVICE* dev = deviceForFlow(&n);
    if (!dev)
        return;
    FlowScope scope(*this);
    const bool zh = chinese();
    if (!askYesNo(zh ? QStringLiteral("删除") : QStringLiteral("Delete"),
                  zh ? QStringLiteral("你想删除程式?") : QStringLiteral("Do you Delete this program?")))
        return;
    const uint32_t seen = nameRecordCount[n];
    dev->deleteProgramOnDevice(n);
    dev->requestProgramName(n);
    // The program's name record tells whether the slot is empty now.
    if (waitForRecordAfter(n, seen, deleteAnswerWaitMs) && storedFlags[n] == 0)
        return;
    withdrawRequests({CMD_DELETE_PROGRAM, CMD_READ_PROGRAM_NAME}, n, n);
    if (!deviceLost())
        warnUndeleted({n});
}

void FormProg::on_btn_delete_all_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return;
    FlowScope scope(*this);
    const bool zh = chinese();
    QList<int> undeleted;
    bool answered = true; // the device answered every request of the flow
    if (askYesNo(zh ? QStringLiteral("删除") : QStringLiteral("Delete"),
                 zh ? QStringLiteral("删除全部程式?") : QStringLiteral("Delete All program?"))) {
        startProgress(zh ? QStringLiteral("删除") : QStringLiteral("Delete"),
                      zh ? QStringLiteral("删除全部程式。") : QStringLiteral("Delete All program."), 0);
        dev->setBusyLevel(BUSY_FLOW);
        const std::array<uint32_t, FLAG_COUNT> seen = nameRecordCount;
        for (int n = 1; n <= PROGRAM_SLOTS && !deviceLost(); ++n) {
            progress->setValue(3 * n);
            dev->deleteProgramOnDevice(n);
            waitOnDevice(DELETE_WAIT_MS);
            dev->requestProgramName(n);
            selectRow(n - 1);
            waitOnDevice(DELETE_WAIT_MS);
        }
        // The progress stays until the device has answered for every program, or has
        // stopped answering; what it did not answer for is withdrawn.
        undeleted = waitForDeletes(seen, deleteAnswerWaitMs);
        answered = programsWithoutRecord(seen).isEmpty();
        if (!answered)
            withdrawRequests({CMD_DELETE_PROGRAM, CMD_READ_PROGRAM_NAME}, 1, PROGRAM_SLOTS);
        progress->setValue(100);
        selectRow(0);
    }
    // A device that stopped answering would only be left with the name requests queued.
    if (dev->isConnected() && answered)
        refreshInFlow();
    dev->setBusyLevel(0);
    if (!undeleted.isEmpty() && !deviceLost())
        warnUndeleted(undeleted);
}

bool FormProg::waitForRecordAfter(int n, uint32_t seen, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (nameRecordCount[n] == seen) {
        if (waited.elapsed() >= limitMs || !waitOnDevice(ANSWER_STEP_MS))
            return nameRecordCount[n] != seen;
    }
    return true;
}

QList<int> FormProg::programsWithoutRecord(const std::array<uint32_t, FLAG_COUNT>& seen) const
{
    QList<int> programs;
    for (int n = 1; n <= PROGRAM_SLOTS; ++n)
        if (nameRecordCount[n] == seen[n])
            programs << n;
    return programs;
}

QList<int> FormProg::waitForDeletes(const std::array<uint32_t, FLAG_COUNT>& seen, int limitMs)
{
    QElapsedTimer sinceRecord;
    sinceRecord.start();
    QList<int> waiting = programsWithoutRecord(seen);
    while (!waiting.isEmpty() && sinceRecord.elapsed() < limitMs) {
        const bool waited = waitOnDevice(ANSWER_STEP_MS);
        const QList<int> now = programsWithoutRecord(seen);
        if (now.size() < waiting.size())
            sinceRecord.restart();
        waiting = now;
        if (!waited)
            break;
    }
    QList<int> undeleted;
    for (int n = 1; n <= PROGRAM_SLOTS; ++n)
        if (waiting.contains(n) || storedFlags[n] != 0)
            undeleted << n;
    return undeleted;
}

void FormProg::warnUndeleted(const QList<int>& programs)
{
    const QString list = programList(programs);
    QString text;
    if (chinese())
        text = QStringLiteral("程式 %1 未能删除。").arg(list);
    else if (programs.size() == 1)
        text = QStringLiteral("Program %1 was not deleted.").arg(list);
    else
        text = QStringLiteral("Programs %1 were not deleted.").arg(list);
    warn(chinese() ? QStringLiteral("删除") : QStringLiteral("Delete"), text);
}

void FormProg::on_btn_ref_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return;
    FlowScope scope(*this);
    refreshInFlow();
}

void FormProg::refreshPrograms()
{
    // Inside a transfer its name requests would crowd the chunk requests out of the queue.
    if (flowActive || transferActive)
        return;
    FlowScope scope(*this);
    refreshInFlow();
}

void FormProg::refreshInFlow()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const QString text = chinese() ? QStringLiteral("刷新") : QStringLiteral("Refresh");
    startProgress(text, text, 0);
    dev->setBusyLevel(BUSY_FLOW);
    for (int n = 1; n <= PROGRAM_SLOTS && !deviceLost(); ++n) {
        progress->setValue(3 * n);
        dev->requestProgramName(n);
        waitOnDevice(REFRESH_WAIT_MS);
        selectRow(n - 1);
    }
    progress->setValue(100);
    selectRow(0);
    dev->setBusyLevel(0);
}

// ---------------------------------------------------------------------------------------
// Files and the effect report
//
// Saves write through a SafeSave opened before the device is read: the file is replaced
// only when every read and every write succeeded, so a failed save leaves an existing file
// as it was and tells the user why.

namespace
{

constexpr int BUSY_PROGRAM_FILE_SAVE = 50;
constexpr int FILE_STEP_WAIT_MS = 100;
constexpr int COMPLETENESS_STEP_MS = 50;
constexpr int TABLE_WRITE_WAIT_MS = 500;
constexpr int ALL_DATA_FETCH_TRIES = 6;
constexpr int SINGLE_FETCH_TRIES = 3;
constexpr int REPORT_READ_WAIT_MS = 200;
constexpr int REPORT_CLOSE_WAIT_MS = 500;

QString programList(const QList<int>& programs)
{
    QStringList numbers;
    for (int n : programs)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

QAbstractButton* FormProg::showBox(QMessageBox& box)
{
    // The progress window is application-modal and stays on top: shown (or showing itself
    // after its delay) while the box waits, it would cover the box and take its keys.
    progress->reset();
    return runMessageBox(box);
}

void FormProg::warn(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    showBox(box);
}

void FormProg::warnCannotWrite(const QString& path, const QString& reason)
{
    warn(QStringLiteral("Write File"), QStringLiteral("Cannot write file %1: %2.").arg(path, reason));
}

void FormProg::warnUnread(int program)
{
    const bool zh = chinese();
    warn(zh ? QStringLiteral("保存") : QStringLiteral("Save"),
         zh ? QStringLiteral("读取程式 %1 出错，文件未改动。").arg(program)
            : QStringLiteral("Program %1 could not be read from the unit. The file was not changed.")
                  .arg(program));
}

bool FormProg::commitFile(SafeSave& file)
{
    if (file.commit())
        return true;
    warnCannotWrite(file.fileName(), file.errorString());
    return false;
}

bool FormProg::abandonFile(SafeSave& file, int program)
{
    file.cancel();
    if (!deviceLost()) // a lost device is the news, and the tool bar tells it
        warnUnread(program);
    return false;
}

void FormProg::copySetupTables()
{
    if (!g_formSystemSetup)
        return;
    std::copy_n(g_formSystemSetup->remoteKeyMap.data(), TABLE_COPY_SIZE, keyMapCopy.begin());
    std::copy_n(g_formSystemSetup->rs232Table.data(), TABLE_COPY_SIZE, rs232Copy.begin());
}

bool FormProg::reportShortfall(const LoadShortfall& shortfall)
{
    if (shortfall.isEmpty())
        return true;
    if (deviceLost())
        return false; // the loss is the news, and the tool bar tells it
    const bool zh = chinese();
    QStringList lines;
    if (shortfall.silent)
        lines << (zh ? QStringLiteral("机器没有回应，下载已停止。")
                     : QStringLiteral("The unit stopped answering; the download was stopped."));
    if (!shortfall.failed.isEmpty())
        lines << (zh ? QStringLiteral("程式 %1 写入机器失败，机器中的程式可能不完整。")
                     : QStringLiteral("Programs %1 could not be written to the unit; the unit may hold them "
                                      "partly written."))
                     .arg(programList(shortfall.failed));
    if (!shortfall.unsent.isEmpty())
        lines << (zh ? QStringLiteral("程式 %1 没有写入机器。")
                     : QStringLiteral("Programs %1 were not written to the unit."))
                     .arg(programList(shortfall.unsent));
    if (!shortfall.undeleted.isEmpty())
        lines << (zh ? QStringLiteral("程式 %1 没有从机器删除。")
                     : QStringLiteral("Programs %1 were not deleted on the unit."))
                     .arg(programList(shortfall.undeleted));
    if (shortfall.keyMapUnwritten)
        lines << (zh ? QStringLiteral("遥控码表没有写入机器。")
                     : QStringLiteral("The remote control key map was not written to the unit."));
    if (shortfall.rs232Unwritten)
        lines << (zh ? QStringLiteral("RS-232码表没有写入机器。")
                     : QStringLiteral("The RS-232 code table was not written to the unit."));
    warn(zh ? QStringLiteral("下载") : QStringLiteral("Download"), lines.join(QLatin1Char('\n')));
    return false;
}

void FormProg::withdrawLoadRequests()
{
    if (IDEVICE* dev = device())
        dev->withdrawRequests([](uint8_t command, int) {
            return command == CMD_WRITE_PROGRAM_CHUNK || command == CMD_DELETE_PROGRAM ||
                   command == CMD_READ_PROGRAM_NAME;
        });
}

// Reads a file of exactly size bytes. Otherwise tells the user and returns false.
bool FormProg::readWholeFile(const QString& path, int size, QByteArray* bytes)
{
    const bool zh = chinese();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Read File"),
             QStringLiteral("Cannot read file %1: %2.").arg(path, file.errorString()));
        return false;
    }
    if (file.size() == size)
        *bytes = file.readAll();
    if (bytes->size() != size) {
        warn(zh ? QStringLiteral("读文件") : QStringLiteral("Read File"),
             zh ? QStringLiteral("文件错误.") : QStringLiteral("file error."));
        return false;
    }
    return true;
}

// Asks for program n's name record and waits for it, at most nameRecordWaitMs.
bool FormProg::waitForNameRecord(IDEVICE* dev, int n)
{
    const uint32_t seen = nameRecordCount[n];
    if (!dev->requestProgramName(n))
        return false; // offline, or the queue is full: no record will come
    return waitForRecordAfter(n, seen, nameRecordWaitMs);
}

// Reads every stored program of 1..15 into its cache slot; an empty slot stays zero and
// counts as complete. Returns 0, or the first program that could not be read.
int FormProg::readStoredPrograms(IDEVICE* dev, int progressStep)
{
    for (int n = 1; n <= PROGRAM_SLOTS; ++n) {
        if (!waitForNameRecord(dev, n))
            return n;
        if (storedFlags[n] == 0) {
            setChunkMarks(n);
            continue;
        }
        clearChunkMarks(n);
        progress->setValue(progressStep * n);
        bool read = false;
        for (int attempt = 0; attempt < ALL_DATA_FETCH_TRIES && !read; ++attempt)
            read = fetchProgram(n);
        if (!read)
            return n;
        QCoreApplication::processEvents();
        waitOnDevice(FILE_STEP_WAIT_MS);
    }
    return 0;
}

// Waits until programs 1..15 are all complete, at most completenessChecks rounds. Returns
// 0, or the first program still incomplete.
int FormProg::firstIncompleteProgram()
{
    int n = 1;
    for (int check = 0; check <= completenessChecks; ++check) {
        progress->setValue(97);
        QCoreApplication::processEvents();
        while (n <= PROGRAM_SLOTS && isProgramComplete(n))
            ++n;
        if (n > PROGRAM_SLOTS)
            return 0;
        if (!waitOnDevice(COMPLETENESS_STEP_MS))
            break;
    }
    return n;
}

// Sends programs 1..15 of a file (2688 bytes each): an image whose used byte is 1 is
// written, any other slot is deleted on the device. A write that is not acknowledged is
// noted and the load goes on; the name record asked for after each program tells whether a
// delete took and whether the device still answers. When it no longer does, the rest is
// not sent and is noted as not done.
void FormProg::writeFilePrograms(IDEVICE* dev, const uint8_t* programs, int progressStep,
                                 LoadShortfall* shortfall)
{
    for (int n = 1; n <= PROGRAM_SLOTS; ++n) {
        const uint8_t* image = programs + (n - 1) * PROGRAM_IMAGE_SIZE;
        const bool used = image[ProgramImage::usedFlag] == 1;
        if (shortfall->silent) {
            (used ? shortfall->unsent : shortfall->undeleted) << n;
            continue;
        }
        selectRow(n - 1);
        progress->setValue(progressStep * n);
        std::copy(image, image + PROGRAM_IMAGE_SIZE, workImage.begin());
        if (used) {
            if (!writeProgram(workImage.data(), n))
                shortfall->failed << n;
        } else {
            dev->deleteProgramOnDevice(n);
        }
        dev->requestProgramName(n);
        if (!waitForNameRecord(dev, n)) {
            shortfall->silent = true;
            if (!used)
                shortfall->undeleted << n;
            withdrawLoadRequests();
            continue;
        }
        if (!used && storedFlags[n] != 0)
            shortfall->undeleted << n;
        waitOnDevice(FILE_STEP_WAIT_MS);
    }
}

bool FormProg::writeFileTable(IDEVICE* dev, bool keyMap, const uint8_t* table)
{
    uint32_t& replies = keyMap ? keyMapReplies : rs232Replies;
    if (!(keyMap ? dev->writeRemoteKeyMap(table) : dev->writeRs232Table(table)))
        return false;
    waitOnDevice(TABLE_WRITE_WAIT_MS);
    // The write itself is not answered with data: the table read back tells what the device
    // holds, and the system setup page shows that reply.
    const uint32_t seen = replies;
    if (!(keyMap ? dev->requestRemoteKeyMap() : dev->requestRs232Table()))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (replies == seen) {
        if (waited.elapsed() >= tableReadWaitMs || !waitOnDevice(ANSWER_STEP_MS))
            return false;
    }
    const uint8_t* held = nullptr;
    RemoteKeyMap heldKeys;
    Rs232CodeTable heldCodes;
    if (keyMap) {
        heldKeys = dev->getRemoteKeyMap();
        held = heldKeys.data();
    } else {
        heldCodes = dev->getRs232Table();
        held = heldCodes.data();
    }
    return std::equal(table, table + FILE_TABLE_BYTES, held);
}

bool FormProg::on_btn_allsavefile_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return false;
    FlowScope scope(*this);
    const bool zh = chinese();
    const QString path =
        runFileDialog(this, FileDialogMode::Save, QString(),
                      zh ? QStringLiteral("整机数据文件 (*.adf)") : QStringLiteral("All data File (*.adf)"));
    if (path.isEmpty())
        return false;
    SafeSave file(path);
    if (!file.open()) {
        warnCannotWrite(path, file.errorString());
        return false;
    }
    images.fill(0);
    startProgress(zh ? QStringLiteral("保存") : QStringLiteral("Save"),
                  zh ? QStringLiteral("保存全部数据到文件...") : QStringLiteral("Save all data to file..."),
                  1);
    copySetupTables();
    dev->setBusyLevel(BUSY_FLOW);
    const int unread = readStoredPrograms(dev, 2);
    if (unread) {
        progress->setLabelText(QStringLiteral("读取数据出错..."));
        waitOnDevice(DELETE_WAIT_MS);
        progress->setValue(100);
        dev->setBusyLevel(0);
        return abandonFile(file, unread);
    }
    progress->setValue(100);
    dev->setBusyLevel(0);
    waitOnDevice(FILE_STEP_WAIT_MS);
    if (const int incomplete = firstIncompleteProgram()) {
        return abandonFile(file, incomplete);
    }
    file.write(buildAllDataFile(keyMapCopy.data(), rs232Copy.data(), cachedImage(1)));
    return commitFile(file);
}

bool FormProg::on_btn_allopenfile_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return false;
    FlowScope scope(*this);
    const bool zh = chinese();
    const QString path = runFileDialog(this, FileDialogMode::Open, QString(),
                                       zh ? QStringLiteral("整机数据文件 (*.adf)")
                                          : QStringLiteral("All program File (*.adf)"));
    QByteArray bytes;
    if (path.isEmpty() || !readWholeFile(path, ALL_DATA_FILE_SIZE, &bytes))
        return false;
    // The file holds bytes 0..63 of each table; bytes 64..69 stay those of the system setup page.
    copySetupTables();
    if (!readAllDataFile(bytes, keyMapCopy.data(), rs232Copy.data(), images.data(), images.size()))
        return false;

    startProgress(zh ? QStringLiteral("下载") : QStringLiteral("Download"),
                  zh ? QStringLiteral("从电脑下载文件到机器") : QStringLiteral("Download files to unit."), 0);
    dev->setBusyLevel(BUSY_FLOW);
    LoadShortfall shortfall;
    writeFilePrograms(dev, images.data(), 2, &shortfall);

    // The system setup page takes the tables from the device's answer to their read-back,
    // so that it shows what the device holds also when a write did not take.
    if (shortfall.silent) {
        shortfall.keyMapUnwritten = shortfall.rs232Unwritten = true;
    } else {
        shortfall.keyMapUnwritten = !writeFileTable(dev, true, keyMapCopy.data());
        progress->setValue(97);
        shortfall.rs232Unwritten = !writeFileTable(dev, false, rs232Copy.data());
        progress->setValue(98);
    }
    // The pages reload from the current program, which the load does not change.
    dev->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    waitOnDevice(FILE_STEP_WAIT_MS);
    progress->setValue(100);
    dev->setBusyLevel(0);
    return reportShortfall(shortfall);
}

bool FormProg::on_btn_savefile_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return false;
    FlowScope scope(*this);
    images.fill(0);
    for (int n = 0; n < CACHE_SLOTS; ++n)
        clearChunkMarks(n);
    const bool zh = chinese();
    const QString path =
        runFileDialog(this, FileDialogMode::Save, QString(),
                      zh ? QStringLiteral("单个预置文件(*.sgd);;全部预置文件 (*.agd)")
                         : QStringLiteral("single program File (*.sgd);;All program Files (*.agd)"));
    if (path.isEmpty()) {
        dev->setBusyLevel(0);
        return false;
    }
    const ProgramFileKind kind = programFileKind(path);
    const int selected = selectedProgram();
    if (kind == ProgramFileKind::Single && selected == 0)
        return false;
    SafeSave file(path);
    if (!file.open()) {
        warnCannotWrite(path, file.errorString());
        return false;
    }
    const QString title = zh ? QStringLiteral("保存") : QStringLiteral("Save");
    const QString label = zh ? QStringLiteral("保存到文件...") : QStringLiteral("Save to file...");
    if (kind == ProgramFileKind::Single) {
        startProgress(title, label, 30);
        bool read = false;
        for (int attempt = 0; attempt < SINGLE_FETCH_TRIES && !read; ++attempt)
            read = fetchProgram(selected);
        if (!isProgramComplete(selected)) {
            return abandonFile(file, selected);
        }
        clearChunkMarks(selected);
        file.write(reinterpret_cast<const char*>(cachedImage(selected)), PROGRAM_IMAGE_SIZE);
        for (int value = 30; value <= 87; value += 3) {
            waitOnDevice(1);
            progress->setValue(value);
        }
        progress->setValue(100);
        dev->setBusyLevel(0);
    } else {
        startProgress(title, label, 1);
        dev->setBusyLevel(BUSY_PROGRAM_FILE_SAVE);
        int unread = readStoredPrograms(dev, 3);
        if (!unread)
            unread = firstIncompleteProgram();
        progress->setValue(100);
        dev->setBusyLevel(0);
        if (unread) {
            return abandonFile(file, unread);
        }
        file.write(reinterpret_cast<const char*>(cachedImage(1)), ALL_PROGRAMS_FILE_SIZE);
    }
    return commitFile(file);
}

bool FormProg::on_btn_openfile_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return false;
    FlowScope scope(*this);
    const bool zh = chinese();
    const QString path =
        runFileDialog(this, FileDialogMode::Open, QString(),
                      zh ? QStringLiteral("单个用户程式文件 (*.sgd);;全部用户程式文件(*.agd)")
                         : QStringLiteral("single program File (*.sgd);;All program Files (*.agd)"));
    if (path.isEmpty())
        return false;
    const ProgramFileKind kind = programFileKind(path);
    const int selected = selectedProgram();
    if (kind == ProgramFileKind::Single && selected == 0)
        return false;
    // The file is read and checked before the progress window exists: a warning about it
    // must not wait under that window.
    QByteArray bytes;
    const int size = kind == ProgramFileKind::Single ? SINGLE_PROGRAM_FILE_SIZE : ALL_PROGRAMS_FILE_SIZE;
    if (!readWholeFile(path, size, &bytes) || !readProgramFile(kind, bytes, images.data(), images.size()))
        return false;
    startProgress(zh ? QStringLiteral("下载") : QStringLiteral("Download"),
                  zh ? QStringLiteral("从电脑下载文件到机器") : QStringLiteral("Download files to unit."), 0);

    LoadShortfall shortfall;
    if (kind == ProgramFileKind::Single) {
        // The image goes to the selected program whatever its used byte holds.
        progress->setValue(10);
        std::copy_n(images.begin(), PROGRAM_IMAGE_SIZE, workImage.begin());
        if (!writeProgram(workImage.data(), selected) && !writeProgram(workImage.data(), selected))
            shortfall.failed << selected;
        waitOnDevice(FILE_STEP_WAIT_MS);
        progress->setValue(20);
        dev->requestProgramName(selected);
        waitOnDevice(FILE_STEP_WAIT_MS);
        progress->setValue(30);
        dev->requestProgramName(selected);
        waitOnDevice(FILE_STEP_WAIT_MS);
        for (int value = 35; value <= 92; value += 3) {
            waitOnDevice(5);
            progress->setValue(value);
        }
    } else {
        writeFilePrograms(dev, images.data(), 3, &shortfall);
    }
    progress->setValue(100);
    return reportShortfall(shortfall);
}

void FormProg::on_btn_outtext_clicked()
{
    IDEVICE* dev = device();
    if (!dev)
        return;
    const bool zh = chinese();
    if (dev->isConnected() == 0) {
        warn(zh ? QStringLiteral("保存") : QStringLiteral("Save"),
             zh ? QStringLiteral("在连机状态下，才能使用此功能.")
                : QStringLiteral("Please use this function in online mode."));
        return;
    }
    if (!mayStartFlow())
        return;
    FlowScope scope(*this);
    const QString path =
        runFileDialog(this, FileDialogMode::Save, QString(),
                      zh ? QStringLiteral("参数文本文件 (*.txt);;参数Excel文件(*.xls)")
                         : QStringLiteral("Effect txt File (*.txt);;Effect Excel File(*.xls)"));
    if (path.isEmpty())
        return;
    SafeSave file(path); // raw bytes: no newline translation
    if (!file.open()) {
        warnCannotWrite(path, file.errorString());
        return;
    }
    const int n = selectedProgram();
    clearChunkMarks(n);
    // Only a program read now is reported: a device gone offline meanwhile is a read failure.
    bool complete = false;
    if (dev->isConnected()) {
        fetchProgram(n);
        waitOnDevice(REPORT_READ_WAIT_MS);
        complete = isProgramComplete(n);
    }
    if (!complete) {
        file.cancel();
        if (deviceLost())
            return; // the tool bar tells of the lost device
        warn(zh ? QStringLiteral("读参数") : QStringLiteral("Read"),
             zh ? QStringLiteral("读参数出错") : QStringLiteral("Read error."));
        return;
    }
    clearChunkMarks(n);
    file.write(effectReportBytes(cachedImage(n), PROGRAM_IMAGE_SIZE));
    if (commitFile(file))
        waitMs(REPORT_CLOSE_WAIT_MS);
}

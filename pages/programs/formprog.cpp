#include "formprog.h"

#include "ui_FormProg.h"

#include "commands.h"
#include "dialoginputstr.h"
#include "gbkname.h"
#include "protocol.h"
#include "top.h"
#include "volume/formmainvol.h"

#include <QAbstractButton>
#include <QApplication>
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

    ui->THR_prog->hide();
    volumePanel = new FormMainVol(nullptr);
    ui->btnclose->hide();
}

FormProg::~FormProg()
{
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
    case CMD_CONNECT: {
        IDEVICE* dev = device();
        if (!dev)
            return;
        const DeviceInfoBlock info = dev->getDeviceInfo();
        ui->THR_prog->setVisible(info.isGroupLocked(LOCK_PROGRAM));
        break;
    }
    case CMD_WRITE_PROGRAM_CHUNK:
        chunkAck = WAITING;
        break;
    case CMD_READ_PROGRAM_CHUNK:
        handleChunk(arg1, arg2);
        break;
    case CMD_READ_PROGRAM_NAME:
        handleNameRecord(arg1);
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

    const uint8_t language = dev->getLanguage();
    if (language != languageSeen) {
        languageSeen = language;
        applyTexts();
    }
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
    runMessageBox(box);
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
    return runMessageBox(box) == yes ? yes : nullptr;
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
        waitMs(FETCH_WAIT_MS);
        const bool complete = isProgramComplete(prog);
        waitMs(FETCH_WAIT_MS);
        if (complete)
            break;
    }
    const bool result = isProgramComplete(prog);
    if (!result)
        withdrawChunkReads(prog);
    dev->setBusyLevel(0);
    return result;
}

void FormProg::withdrawChunkReads(int prog)
{
    // The read gave up: its chunk requests still waiting would hold the link for
    // seconds each on a silent device.
    if (!g_top || !g_top->protocol)
        return;
    g_top->protocol->withdraw([prog](const ProtocolRequest& r) {
        return r.command == CMD_READ_PROGRAM_CHUNK && r.length >= 1 && r.payload[0] == prog;
    });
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
        dev->writeProgramChunk(prog, chunk, image + chunk * PROGRAM_CHUNK_SIZE);
        for (int step = 0; step < chunkAckSteps; ++step) {
            waitMs(CHUNK_ACK_STEP_MS);
            if (chunkAck > CHUNK_ACK_SEEN)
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
    dev->storeProgramOnDevice(n, reinterpret_cast<const uint8_t*>(name.constData()));
    waitMs(STORE_WAIT_MS);
    dev->requestProgramName(n);
    waitMs(NAME_WAIT_MS);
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
    fetchInFlow(n);
    waitMs(10);
    progress->setValue(10);
    waitMs(5);
    progress->setValue(40);
    // The device is told to recall the program whether or not its image arrived.
    dev->recallProgramOnDevice(n);
    for (int value = 53; value <= 95; value += 3) {
        progress->setValue(value);
        waitMs(1);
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
    dev->deleteProgramOnDevice(n);
    dev->requestProgramName(n);
}

void FormProg::on_btn_delete_all_clicked()
{
    IDEVICE* dev = deviceForFlow();
    if (!dev)
        return;
    FlowScope scope(*this);
    const bool zh = chinese();
    if (askYesNo(zh ? QStringLiteral("删除") : QStringLiteral("Delete"),
                 zh ? QStringLiteral("删除全部程式?") : QStringLiteral("Delete All program?"))) {
        startProgress(zh ? QStringLiteral("删除") : QStringLiteral("Delete"),
                      zh ? QStringLiteral("删除全部程式。") : QStringLiteral("Delete All program."), 0);
        dev->setBusyLevel(BUSY_FLOW);
        for (int n = 1; n <= PROGRAM_SLOTS; ++n) {
            progress->setValue(3 * n);
            dev->deleteProgramOnDevice(n);
            waitMs(DELETE_WAIT_MS);
            dev->requestProgramName(n);
            selectRow(n - 1);
            waitMs(DELETE_WAIT_MS);
        }
        progress->setValue(100);
        selectRow(0);
    }
    if (dev->isConnected())
        refreshInFlow();
    dev->setBusyLevel(0);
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
    for (int n = 1; n <= PROGRAM_SLOTS; ++n) {
        progress->setValue(3 * n);
        dev->requestProgramName(n);
        waitMs(REFRESH_WAIT_MS);
        selectRow(n - 1);
    }
    progress->setValue(100);
    selectRow(0);
    dev->setBusyLevel(0);
}

#include "formsystemsetup.h"

#include "commands.h"
#include "lockrecord.h"
#include "safesave.h"
#include "shared/parambinding.h"
#include "shared/widgetsync.h"
#include "spinboxes.h"
#include "tablefiles.h"
#include "top.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QSpinBox>

#include <array>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
// Reply codes of the device information and the three table reads.
// Value that tells a waiting flow that the table reply was handled.
constexpr uint8_t REPLY_HANDLED = 100;
// The form's size, as the designer file gives it.
constexpr QSize FORM_SIZE(930, 775);
// Pause between the step-parameter request and the key-map request of the read button.
constexpr unsigned READ_GAP_MS = 100;

// Key bytes whose boxes are parked below the page: collected, never shown, not counted.
constexpr bool isParkedKey(int byte)
{
    return byte == 14 || byte == 20 || (byte >= 48 && byte <= 52);
}
constexpr int KEY_BOXES = SystemSetupForm::KEY_BOX_COUNT;
// RS-232 bytes 0..6 are the frame's start, end and answer bytes; 7..69 the command codes.
constexpr int RS232_FIRST_COMMAND = 7;

// The function labels of the key bytes, indexed by key byte (English, Chinese). A null
// English label means the byte has none.
struct Label {
    const char* en;
    const char* zh;
};
const Label KEY_LABELS[KEY_BOXES] = {
    {nullptr, nullptr},
    {" Music Vol Inc", " 音乐音量加"},
    {" Music Vol Dec", " 音乐音量减"},
    {" Mic Vol Inc", " 麦克风音量加"},
    {" Mic Vol Dec", " 麦克风音量减"},
    {" Effect Vol Inc", " 效果音量加"},
    {" Effect Vol Dec", " 效果音量减"},
    {" Sub Vol Inc", " 超低音音量加"},
    {" Sub Vol Dec", " 超低音音量减"},
    {" Cent Vol Inc", " 中置音量加"},
    {" Cent Vol Dec", " 中置音量减"},
    {"Balance Inc", "平衡加"},
    {"Balance Dec", "平衡减"},
    {" FBC", " FBC"},
    {"Preset/User", "预置/用户"},
    {" Rising tone", " 升调"},
    {" falling tone", " 降调"},
    {" BGM", " BGM"},
    {" DVD", " DVD"},
    {" AUX", " AUX"},
    {"0/30", "0/30"},
    {"10+", "10+"},
    {"20+", "20+"},
    {" b7", " b7"},
    {" b6", " b6"},
    {" b5", " b5"},
    {" b4", " b4"},
    {" b3", " b3"},
    {" b2", " b2"},
    {" b1", " b1"},
    {" Pitch Reset", " 变调复位"},
    {" #1", " #1"},
    {" #2", " #2"},
    {" #3", " #3"},
    {" #4", " #4"},
    {" #5", " #5"},
    {" #6", " #6"},
    {" #7", " #7"},
    {" user 1", " 用户程式1"},
    {" user 2", " 用户程式2"},
    {" user 3", " 用户程式3"},
    {" user 4", " 用户程式4"},
    {" user 5", " 用户程式5"},
    {" user 6", " 用户程式6"},
    {" user 7", " 用户程式7"},
    {" user 8", " 用户程式8"},
    {" user 9", " 用户程式9"},
    {" user10", " 用户程式10"},
    {" Preset 1", " 预置程式1"},
    {" Preset 2", " 预置程式2"},
    {" Preset 3", " 预置程式3"},
    {" Preset 4", " 预置程式4"},
    {" Preset 5", " 预置程式5"},
    {" passbyon", " passbyon"},
    {" music_Passbyoff", " music_Passbyoff"},
    {" MICA Vol+", " MICA Vol+"},
    {" MICA Vol-", " MICA Vol-"},
    {" MICB Vol+", " MICB Vol+"},
    {" MICB Vol-", " MICB Vol-"},
    {" b8", " b8"},
    {" b9", " b9"},
    {" b10", " b10"},
    {" b11", " b11"},
    {" b12", " b12"},
    {" #8", " #8"},
    {" #9", " #9"},
    {" #10", " #10"},
    {" #11", " #11"},
    {" #12", " #12"},
};

// One entry of a label lookup: the table byte compared and the key byte whose label it
// gives.
struct Lookup {
    int byte;
    int label;
};

// The key-map lookup order.
const std::array<Lookup, 68> KEY_LOOKUP = [] {
    std::array<Lookup, 68> order{};
    const int head[] = {1, 11, 12, 14, 20, 21, 22, 2, 3, 4, 7, 8, 9, 10, 5, 6, 18, 17, 19, 13, 15, 16};
    std::size_t n = 0;
    for (int b : head)
        order[n++] = {b, b};
    for (int b = 23; b <= 68; ++b)
        order[n++] = {b, b};
    return order;
}();

// The RS-232 lookup order: (RS-232 byte, key byte of the same function).
const std::array<Lookup, 62> RS232_LOOKUP = [] {
    std::array<Lookup, 62> order{};
    const Lookup head[] = {{7, 1},   {8, 2},   {9, 3},   {10, 4},  {13, 7},  {14, 8},
                           {15, 9},  {16, 10}, {11, 5},  {12, 6},  {21, 18}, {20, 17},
                           {22, 19}, {17, 13}, {18, 15}, {19, 16}, {54, 53}, {55, 54}};
    std::size_t n = 0;
    for (std::size_t i = 0; i < 16; ++i)
        order[n++] = head[i];
    for (int b = 23; b <= 52; ++b) // pitch b7..#7, user programs, presets: same byte
        order[n++] = {b, b};
    order[n++] = head[16];
    order[n++] = head[17];
    for (int b = 56; b <= 69; ++b) // microphone A/B, b8..b12, #8..#12
        order[n++] = {b, b - 1};
    return order;
}();

template <std::size_t N>
QString functionLabels(const std::array<Lookup, N>& order, const uint8_t* table, int code, bool zh)
{
    QString text;
    for (const Lookup& l : order)
        if (table[l.byte] == code)
            text += QString::fromUtf8(zh ? KEY_LABELS[l.label].zh : KEY_LABELS[l.label].en);
    return text;
}

// The lock item boxes of the lock tab with their lock bits. The last one, the recording
// box, is hidden: it follows the device's bit and goes into the next lock, but the user
// never sees it and select-all leaves it alone.
struct LockItem {
    QCheckBox* Ui::FormSystemSetup::*box;
    LockBit bit;
};
const LockItem LOCK_ITEMS[] = {
    {&Ui::FormSystemSetup::checkBox_micvol, LOCK_MIC_VOLUME},
    {&Ui::FormSystemSetup::checkBox_2, LOCK_MIC_PARAMS},
    {&Ui::FormSystemSetup::checkBox_3, LOCK_EFFECT_PARAMS},
    {&Ui::FormSystemSetup::checkBox_4, LOCK_FEEDBACK},
    {&Ui::FormSystemSetup::checkBox_5, LOCK_PROGRAM},
    {&Ui::FormSystemSetup::checkBox_effvol, LOCK_EFFECT_VOLUME},
    {&Ui::FormSystemSetup::checkBox_survol, LOCK_SURROUND_VOLUME},
    {&Ui::FormSystemSetup::checkBox_8, LOCK_SURROUND_PARAMS},
    {&Ui::FormSystemSetup::checkBox_musicvol, LOCK_MUSIC_VOLUME},
    {&Ui::FormSystemSetup::checkBox_11, LOCK_MUSIC_PARAMS},
    {&Ui::FormSystemSetup::checkBox_12, LOCK_MUSIC_PITCH},
    {&Ui::FormSystemSetup::checkBox_mainvol, LOCK_MAIN_VOLUME},
    {&Ui::FormSystemSetup::checkBox_subvol, LOCK_SUB_VOLUME},
    {&Ui::FormSystemSetup::checkBox_15, LOCK_SUB_PARAMS},
    {&Ui::FormSystemSetup::checkBox_centvol, LOCK_CENTER_VOLUME},
    {&Ui::FormSystemSetup::checkBox_17, LOCK_CENTER_PARAMS},
    {&Ui::FormSystemSetup::checkBox_7, LOCK_MAIN_PARAMS},
    {&Ui::FormSystemSetup::checkBox_micvol_A, LOCK_MIC_A_VOLUME},
    {&Ui::FormSystemSetup::checkBox_micvol_B, LOCK_MIC_B_VOLUME},
    {&Ui::FormSystemSetup::checkBox_Config, LOCK_CONFIG_PARAMS},
    {&Ui::FormSystemSetup::checkBox_9, LOCK_RECORD_PARAMS},
};
constexpr std::size_t VISIBLE_LOCK_ITEMS = std::size(LOCK_ITEMS) - 1;

// The parameter boxes that the lock modes preset (the program box is checkBox_5).
QCheckBox* Ui::FormSystemSetup::*const MODE_PARAM_BOXES[] = {
    &Ui::FormSystemSetup::checkBox_2,  &Ui::FormSystemSetup::checkBox_3,  &Ui::FormSystemSetup::checkBox_4,
    &Ui::FormSystemSetup::checkBox_11, &Ui::FormSystemSetup::checkBox_12, &Ui::FormSystemSetup::checkBox_15,
    &Ui::FormSystemSetup::checkBox_17,
};

constexpr int BUSY = 100;
constexpr int IDLE = 0;
// Pacing of the lock and unlock flows: after the request, after the state reads.
constexpr unsigned LOCK_SEND_WAIT_MS = 300;
constexpr unsigned UNLOCK_SEND_WAIT_MS = 180;
constexpr unsigned STATE_READ_WAIT_MS = 180;
// A silent device is given up on once the request's and the two state reads' attempts
// are over (2 x 1000 ms and 2 x 350 ms), counted from the request.
constexpr int LOCK_ANSWER_LIMIT_MS = 2 * 1000 + 2 * 350;
constexpr unsigned ANSWER_STEP_MS = 20;

// The rows of the page's binding: the key bytes, the RS-232 bytes, the infrared step
// parameters, the lock items, then the lock tab's pictures and buttons.
constexpr int KEY_ROW = 0;
constexpr int RS232_ROW = KEY_ROW + KEY_BOXES;
constexpr int IR_ROW = RS232_ROW + RS232_TABLE_SIZE;
constexpr int IR_PARAMS = 5;
constexpr int LOCK_ITEM_ROW = IR_ROW + IR_PARAMS;
enum LockTabRow {
    LockPictureRow = LOCK_ITEM_ROW + int(std::size(LOCK_ITEMS)),
    UnlockPictureRow,
    LockButtonRow,
    UnlockButtonRow,
    ROW_COUNT
};
// The step boxes show half units.
const Conversion IR_STEP{[](int code) { return code * 0.5; }, [](double v) { return int(v * 2); }};

const QString KEY_FILE_FILTER = QStringLiteral("REMOTE CONTROL Files (*.kcf)");
const QString RS232_FILE_FILTER = QStringLiteral("rs232 Files (*.ks2)");

} // namespace

FormSystemSetup::FormSystemSetup(QWidget* parent)
    : CDevicePage(parent), remoteKeyMap(defaultRemoteKeyMap()), irAdvanced(defaultIrAdvanced()),
      rs232Table(defaultRs232Table())
{
    // The page waits for the system setup group to open before it builds its code boxes; until
    // then it has the form's name and size, and its tables and lock state follow the device.
    setObjectName(QStringLiteral("FormSystemSetup"));
    hide();

    runMessageBox = [](QMessageBox& box) {
        box.exec();
        return box.clickedButton();
    };
    runFileDialog = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    for (int row = 0; row < ROW_COUNT; ++row)
        binding.add(row == IR_ROW + 1 || row == IR_ROW + 2 || row == IR_ROW + 3 ? IR_STEP : conv::same);
    deferForm(FORM_SIZE);
}

void FormSystemSetup::buildForm()
{
    ui.setupUi(this);

    ui.spinbox_des_user->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(ui.label_228), static_cast<QWidget*>(ui.label_228a),
                       static_cast<QWidget*>(ui.spinbox_power), static_cast<QWidget*>(ui.spinbox_power_2)})
        w->hide();
    ui.btn_unlock->hide();
    bindControls();

    showRs232Table();
    showKeyMap();
    showIrAdvanced();

    ui.btnclose->hide();
    ui.comm_edit->setEnabled(false);
    ui.checkBox_9->hide();
    for (QWidget* step :
         {static_cast<QWidget*>(ui.doubleSpinBox_Mike), static_cast<QWidget*>(ui.doubleSpinBox_Music),
          static_cast<QWidget*>(ui.doubleSpinBox_Effic), static_cast<QWidget*>(ui.spinBox_Pitch)})
        step->setEnabled(false);
    ui.checkBox_flagg->hide();
    ui.widget_lock->hide();
    ui.label_Lock->hide();
    ui.widget_Unlock->show();
    makePasswordEntry(ui.lineEdit);

    // The lock state the device reported before the page was first shown.
    binding.showRecorded();
}

void FormSystemSetup::bindControls()
{
    using namespace bind;
    // The parked key boxes are never shown.
    for (int i = 0; i < KEY_BOXES; ++i)
        if (!isParkedKey(i))
            binding.attach(KEY_ROW + i, {box(ui.keyBox[i])});
    for (int i = 0; i < RS232_TABLE_SIZE; ++i)
        binding.attach(RS232_ROW + i, {box(ui.rs232Box[i])});
    binding.attach(IR_ROW, {check(ui.checkBox_13)});
    binding.attach(IR_ROW + 1, {box(ui.doubleSpinBox_Mike)});
    binding.attach(IR_ROW + 2, {box(ui.doubleSpinBox_Music)});
    binding.attach(IR_ROW + 3, {box(ui.doubleSpinBox_Effic)});
    binding.attach(IR_ROW + 4, {box(ui.spinBox_Pitch)});
    for (std::size_t n = 0; n < std::size(LOCK_ITEMS); ++n)
        binding.attach(LOCK_ITEM_ROW + int(n), {check(ui.*LOCK_ITEMS[n].box)});
    binding.attach(LockPictureRow, {visible(ui.widget_lock), visible(ui.label_Lock)});
    binding.attach(UnlockPictureRow, {visible(ui.widget_Unlock)});
    binding.attach(LockButtonRow, {visible(ui.btn_lock)});
    binding.attach(UnlockButtonRow, {visible(ui.btn_unlock)});
}

void FormSystemSetup::showEvent(QShowEvent* event)
{
    CDevicePage::showEvent(event);
    // Shown, the page has its style sheet's fonts.
    ui.fitSelectAllIntoTitle();
}

RemoteKeyMap FormSystemSetup::defaultRemoteKeyMap()
{
    // User code 0, every key byte its own index.
    RemoteKeyMap map;
    for (std::size_t i = 0; i < map.size(); ++i)
        map[i] = static_cast<uint8_t>(i);
    return map;
}

IrAdvancedParams FormSystemSetup::defaultIrAdvanced()
{
    // Step parameters off, every step one unit.
    IrAdvancedParams ir;
    ir.fill(1);
    ir[0] = 0;
    return ir;
}

Rs232CodeTable FormSystemSetup::defaultRs232Table()
{
    Rs232CodeTable table;
    const uint8_t frame[7] = {0x99, 0xAA, 0xBB, 0x55, 0x66, 0x77, 0xFA};
    table.copyFrom(0, frame, sizeof frame);
    for (std::size_t i = RS232_FIRST_COMMAND; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i - 6);
    return table;
}

// ---- Showing and collecting ----

void FormSystemSetup::showKeyMap()
{
    for (int i = 0; i < KEY_BOXES; ++i)
        if (!isParkedKey(i))
            binding.show(KEY_ROW + i, remoteKeyMap[i]);
}

void FormSystemSetup::showIrAdvanced()
{
    binding.show(IR_ROW, irAdvanced[0] == 1 ? 1 : 0);
    for (int k = 1; k < IR_PARAMS; ++k)
        binding.show(IR_ROW + k, irAdvanced[k]);
}

void FormSystemSetup::showRs232Table()
{
    for (int i = 0; i < RS232_TABLE_SIZE; ++i)
        binding.show(RS232_ROW + i, rs232Table[i]);
}

void FormSystemSetup::collectKeyMap()
{
    // Every box, the parked ones included; byte 69 has none and keeps its value.
    ensureForm();
    for (int i = 0; i < KEY_BOXES; ++i)
        remoteKeyMap[i] = static_cast<uint8_t>(ui.keyBox[i]->value());
    irAdvanced[0] = ui.checkBox_13->isChecked() ? 1 : 0;
    irAdvanced[1] = static_cast<uint8_t>(ui.doubleSpinBox_Mike->value() * 2);
    irAdvanced[2] = static_cast<uint8_t>(ui.doubleSpinBox_Music->value() * 2);
    irAdvanced[3] = static_cast<uint8_t>(ui.doubleSpinBox_Effic->value() * 2);
    irAdvanced[4] = static_cast<uint8_t>(ui.spinBox_Pitch->value());
}

void FormSystemSetup::collectRs232Table()
{
    ensureForm();
    for (int i = 0; i < RS232_TABLE_SIZE; ++i)
        rs232Table[i] = static_cast<uint8_t>(ui.rs232Box[i]->value());
}

void FormSystemSetup::on_spinbox_IR1_valueChanged(int)
{
    ui.spinbox_des_user->setValue(255 - ui.spinbox_IR1->value());
}

void FormSystemSetup::on_checkBox_13_clicked()
{
    const bool on = ui.checkBox_13->isChecked();
    ui.doubleSpinBox_Mike->setEnabled(on);
    ui.doubleSpinBox_Music->setEnabled(on);
    ui.doubleSpinBox_Effic->setEnabled(on);
    ui.spinBox_Pitch->setEnabled(on);
}

// ---- Duplicate-code check ----

bool FormSystemSetup::chinese()
{
    IDEVICE* device = topDevice();
    return !device || device->getLanguage() != 0;
}

QString FormSystemSetup::keyFunctionName(int code)
{
    return functionLabels(KEY_LOOKUP, remoteKeyMap.data(), code, chinese());
}

QString FormSystemSetup::rs232FunctionName(int code)
{
    return functionLabels(RS232_LOOKUP, rs232Table.data(), code, chinese());
}

namespace
{
// The duplicate list of the counted bytes: one entry per repeated code, in code order.
template <typename Counted, typename Name>
QString duplicateList(const uint8_t* table, Counted counted, Name name)
{
    std::array<int, 256> count{};
    for (int i = 0; i < 70; ++i)
        if (counted(i))
            ++count[table[i]];
    QString list;
    for (int code = 0; code < 256; ++code)
        if (count[code] >= 2)
            list += QStringLiteral("\n\r%1:").arg(code, 2, 16, QLatin1Char('0')).toUpper() + name(code);
    return list;
}
} // namespace

bool FormSystemSetup::validateKeyMap()
{
    const QString list = duplicateList(
        remoteKeyMap.data(), [](int i) { return i < KEY_BOXES && !isParkedKey(i); },
        [this](int code) { return keyFunctionName(code); });
    if (list.isEmpty())
        return true;
    const bool zh = chinese();
    warn(zh ? QStringLiteral("红外控制") : QStringLiteral("Remote Control"),
         (zh ? QStringLiteral("数据出错.") : QStringLiteral("Data is wrong.")) + list);
    return false;
}

bool FormSystemSetup::validateRs232Table()
{
    const QString list = duplicateList(
        rs232Table.data(), [](int i) { return i >= RS232_FIRST_COMMAND; },
        [this](int code) { return rs232FunctionName(code); });
    if (list.isEmpty())
        return true;
    const bool zh = chinese();
    warn(zh ? QStringLiteral("扩展RS232控制") : QStringLiteral("Remote Control"),
         (zh ? QStringLiteral("数据出错.") : QStringLiteral("Data is wrong.")) + list);
    return false;
}

void FormSystemSetup::warn(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    runMessageBox(box);
}

// ---- Downloads and reads ----

void FormSystemSetup::on_btn_down_clicked()
{
    collectKeyMap();
    if (!validateKeyMap())
        return;
    if (IDEVICE* device = topDevice()) {
        device->writeIrAdvanced(irAdvanced.data());
        device->writeRemoteKeyMap(remoteKeyMap.data());
    }
}

void FormSystemSetup::on_btn_down_rs232_clicked()
{
    collectRs232Table();
    if (!validateRs232Table())
        return;
    if (IDEVICE* device = topDevice())
        device->writeRs232Table(rs232Table.data());
}

void FormSystemSetup::on_btn_read_clicked()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    device->requestIrAdvanced();
    waitOnDevice(READ_GAP_MS);
    device->requestRemoteKeyMap();
}

void FormSystemSetup::on_btn_read_rs232_clicked()
{
    if (IDEVICE* device = topDevice())
        device->requestRs232Table();
}

void FormSystemSetup::on_btnclose_clicked()
{
    hide();
}

void FormSystemSetup::onRefresh(int code, int, int)
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    switch (code) {
    case REFRESH_DEVICE_INFO: {
        ++stateReports;
        const DeviceInfoBlock info = device->getDeviceInfo();
        for (int i = 0; i < 4; ++i)
            lockFlags[i] = info[static_cast<std::size_t>(i)];
        showLockState();
        break;
    }
    case REFRESH_KEY_MAP:
        g_top->replyArrived = REPLY_HANDLED;
        remoteKeyMap = device->getRemoteKeyMap();
        showKeyMap();
        break;
    case REFRESH_RS232_TABLE:
        g_top->replyArrived = REPLY_HANDLED;
        rs232Table = device->getRs232Table();
        showRs232Table();
        break;
    case REFRESH_IR_ADVANCED:
        g_top->replyArrived = REPLY_HANDLED;
        irAdvanced = device->getIrAdvanced();
        showIrAdvanced();
        break;
    default:
        break;
    }
}

// ---- Table files ----
//
// The layouts are those of tablefiles.h. A file of any other size is refused and changes
// nothing.

QString FormSystemSetup::chooseFile(bool save, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(this, QString(), QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.setDefaultSuffix(suffix);
    QString name = runFileDialog(dialog);
    // A name typed without an extension gets the file kind's one, whichever dialog ran.
    if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

bool FormSystemSetup::saveImage(const QString& filter, const QString& suffix, const QByteArray& image)
{
    const QString name = chooseFile(true, filter, suffix);
    if (name.isEmpty())
        return false;
    QString error;
    if (saveFileSafely(name, image, &error))
        return true;
    warn(QStringLiteral("Write File"), tr("Cannot write file %1: %2.").arg(name, error));
    return false;
}

QByteArray FormSystemSetup::openImage(const QString& filter, int size)
{
    const QString name = chooseFile(false, filter, QString());
    if (name.isEmpty())
        return {};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Read File"), tr("Cannot read file %1: %2.").arg(name, file.errorString()));
        return {};
    }
    // One byte more than the image tells a longer file from an exact one.
    const QByteArray image = file.read(size + 1);
    if (image.size() != size) {
        warn(QStringLiteral("Read File"),
             tr("Cannot read file %1: the file must be exactly %2 bytes long.").arg(name).arg(size));
        return {};
    }
    return image;
}

bool FormSystemSetup::saveKeyMapFile()
{
    return saveImage(KEY_FILE_FILTER, QStringLiteral("kcf"), buildKeyMapFile(remoteKeyMap, irAdvanced));
}

bool FormSystemSetup::openKeyMapFile()
{
    return readKeyMapFile(openImage(KEY_FILE_FILTER, KEY_MAP_FILE_SIZE), remoteKeyMap, irAdvanced);
}

bool FormSystemSetup::saveRs232File()
{
    return saveImage(RS232_FILE_FILTER, QStringLiteral("ks2"), buildRs232File(rs232Table));
}

bool FormSystemSetup::openRs232File()
{
    return readRs232File(openImage(RS232_FILE_FILTER, RS232_FILE_SIZE), rs232Table);
}

void FormSystemSetup::on_btn_filesave_clicked()
{
    collectKeyMap();
    if (validateKeyMap())
        saveKeyMapFile();
}

void FormSystemSetup::on_btn_fileopen_clicked()
{
    if (!openKeyMapFile())
        return;
    showKeyMap();
    showIrAdvanced();
}

void FormSystemSetup::on_btn_save_rs232_clicked()
{
    collectRs232Table();
    if (validateRs232Table())
        saveRs232File();
}

void FormSystemSetup::on_btn_open_rs232_clicked()
{
    if (!openRs232File())
        return;
    showRs232Table();
}

// ---- The lock tab ----

void FormSystemSetup::showLockState()
{
    // A form built later starts with an empty password.
    if (formBuilt())
        ui.lineEdit->clear();
    // The pictures follow the lock bit, the buttons the whole state byte.
    const bool active = (lockFlags[LOCK_ACTIVE.byte] & LOCK_ACTIVE.mask) != 0;
    binding.show(LockPictureRow, active ? 1 : 0);
    binding.show(UnlockPictureRow, active ? 0 : 1);
    for (std::size_t n = 0; n < std::size(LOCK_ITEMS); ++n) {
        const LockBit bit = LOCK_ITEMS[n].bit;
        binding.show(LOCK_ITEM_ROW + int(n), (lockFlags[bit.byte] & bit.mask) != 0 ? 1 : 0);
    }
    const bool anyState = lockFlags[LOCK_ACTIVE.byte] != 0;
    binding.show(LockButtonRow, anyState ? 0 : 1);
    binding.show(UnlockButtonRow, anyState ? 1 : 0);
}

void FormSystemSetup::on_btn_lock_clicked()
{
    IDEVICE* device = topDevice();
    if (!device || device->isConnected() <= 0)
        return;
    uint8_t flags[3] = {0, 0, 0};
    for (const LockItem& item : LOCK_ITEMS)
        if ((ui.*item.box)->isChecked())
            flags[item.bit.byte - LockRecord::flags] |= item.bit.mask;
    if (!flags[0] && !flags[1] && !flags[2]) {
        warn(lockSelectionTitle(chinese()), lockSelectionText(chinese()));
        return;
    }
    runLockFlow(buildLockRecord(LOCK_OPERATION_LOCK, flags[0], flags[1], flags[2], ui.lineEdit->text()),
                LOCK_SEND_WAIT_MS);
}

void FormSystemSetup::on_btn_unlock_clicked()
{
    IDEVICE* device = topDevice();
    if (!device || device->isConnected() <= 0)
        return;
    runLockFlow(buildLockRecord(LOCK_OPERATION_UNLOCK, 0, 0, 0, ui.lineEdit->text()), UNLOCK_SEND_WAIT_MS);
}

void FormSystemSetup::runLockFlow(const LockRecord& record, unsigned sendWaitMs)
{
    IDEVICE* device = topDevice();
    device->setBusyLevel(BUSY);
    const uint32_t seen = stateReports;
    QElapsedTimer sent;
    sent.start();
    device->sendPanelLock(record);
    // The device reports its new state with its information; the second read covers a
    // first one that goes unanswered. A device lost meanwhile is asked nothing more.
    waitOnDevice(sendWaitMs);
    if (!deviceLost()) {
        device->requestDeviceInfo();
        device->requestDeviceInfo();
    }
    waitOnDevice(STATE_READ_WAIT_MS);
    // A device that answers shows its state, also the one it keeps after a refused
    // password. Only a device that answers nothing is reported; a lost one is the tool
    // bar's to tell (its lock state is dropped then, which is not an answer).
    while (stateReports == seen && sent.elapsed() < LOCK_ANSWER_LIMIT_MS) {
        if (!waitOnDevice(ANSWER_STEP_MS))
            break;
    }
    const bool answered = stateReports != seen && !deviceLost();
    if (!answered)
        device->withdrawRequests(
            [](uint8_t command, int) { return command == CMD_SET_PANEL_LOCK || command == CMD_CONNECT; });
    device->setBusyLevel(IDLE);
    if (answered || deviceLost())
        return;
    const bool zh = chinese();
    const bool lock = record[LockRecord::operation] == LOCK_OPERATION_LOCK;
    if (lock)
        warn(lockSelectionTitle(zh), zh ? QStringLiteral("设备没有应答，参数未能加锁。")
                                        : QStringLiteral("The unit did not answer. Nothing was locked."));
    else
        warn(zh ? QStringLiteral("解锁") : QStringLiteral("unlock"),
             zh ? QStringLiteral("设备没有应答，参数未能解锁。")
                : QStringLiteral("The unit did not answer. Nothing was unlocked."));
}

void FormSystemSetup::on_checkBox_SelectAll_clicked()
{
    const bool on = ui.checkBox_SelectAll->isChecked();
    for (std::size_t i = 0; i < VISIBLE_LOCK_ITEMS; ++i)
        (ui.*LOCK_ITEMS[i].box)->setChecked(on);
}

void FormSystemSetup::lockItemClicked(const QCheckBox* box)
{
    if (!box->isChecked())
        ui.checkBox_SelectAll->setChecked(false);
}

void FormSystemSetup::on_checkBox_micvol_clicked()
{
    lockItemClicked(ui.checkBox_micvol);
}
void FormSystemSetup::on_checkBox_micvol_A_clicked()
{
    lockItemClicked(ui.checkBox_micvol_A);
}
void FormSystemSetup::on_checkBox_micvol_B_clicked()
{
    lockItemClicked(ui.checkBox_micvol_B);
}
void FormSystemSetup::on_checkBox_4_clicked()
{
    lockItemClicked(ui.checkBox_4);
}
void FormSystemSetup::on_checkBox_2_clicked()
{
    lockItemClicked(ui.checkBox_2);
}
void FormSystemSetup::on_checkBox_musicvol_clicked()
{
    lockItemClicked(ui.checkBox_musicvol);
}
void FormSystemSetup::on_checkBox_12_clicked()
{
    lockItemClicked(ui.checkBox_12);
}
void FormSystemSetup::on_checkBox_11_clicked()
{
    lockItemClicked(ui.checkBox_11);
}
void FormSystemSetup::on_checkBox_effvol_clicked()
{
    lockItemClicked(ui.checkBox_effvol);
}
void FormSystemSetup::on_checkBox_3_clicked()
{
    lockItemClicked(ui.checkBox_3);
}
void FormSystemSetup::on_checkBox_mainvol_clicked()
{
    lockItemClicked(ui.checkBox_mainvol);
}
void FormSystemSetup::on_checkBox_7_clicked()
{
    lockItemClicked(ui.checkBox_7);
}
void FormSystemSetup::on_checkBox_centvol_clicked()
{
    lockItemClicked(ui.checkBox_centvol);
}
void FormSystemSetup::on_checkBox_17_clicked()
{
    lockItemClicked(ui.checkBox_17);
}
void FormSystemSetup::on_checkBox_subvol_clicked()
{
    lockItemClicked(ui.checkBox_subvol);
}
void FormSystemSetup::on_checkBox_15_clicked()
{
    lockItemClicked(ui.checkBox_15);
}
void FormSystemSetup::on_checkBox_survol_clicked()
{
    lockItemClicked(ui.checkBox_survol);
}
void FormSystemSetup::on_checkBox_8_clicked()
{
    lockItemClicked(ui.checkBox_8);
}
void FormSystemSetup::on_checkBox_5_clicked()
{
    lockItemClicked(ui.checkBox_5);
}
void FormSystemSetup::on_checkBox_Config_clicked()
{
    lockItemClicked(ui.checkBox_Config);
}

void FormSystemSetup::presetLockMode(bool params, bool program)
{
    for (QCheckBox* Ui::FormSystemSetup::*box : MODE_PARAM_BOXES)
        (ui.*box)->setChecked(params);
    ui.checkBox_5->setChecked(program);
}

void FormSystemSetup::on_radioButton_clicked()
{
    presetLockMode(true, true);
}
void FormSystemSetup::on_radioButton_2_clicked()
{
    presetLockMode(true, false);
}
void FormSystemSetup::on_radioButton_3_clicked()
{
    presetLockMode(false, true);
}

void FormSystemSetup::on_checkBox_flagg_clicked()
{
    // The overall lock box stays hidden; it has no action of its own.
}

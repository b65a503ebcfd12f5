/*
 * A hidden lock page that mirrors the device's reported lock bytes in its check boxes and offers a
 * password unlock. A REFRESH_DEVICE_INFO refresh reads the two lock bytes, rechecks the boxes and
 * swaps the lock controls for the unlock button whenever any bit is set. The unlock button sends
 * an unlock record with the typed password, waits, then asks the device for its information, whose
 * refresh comes back through onRefresh. The clock tick only retitles the texts when the device's
 * language flag changes.
 */
#include "formsystemlocka.h"

#include "lockrecord.h"
#include "top.h"

#include "ui_FormSystemLockA.h"

#include <QMessageBox>

namespace
{
// Pause between the unlock request and the state read.
constexpr unsigned UNLOCK_SEND_WAIT_MS = 30;

// The boxes that follow the reported state, with their bits.
struct LockItem {
    // Member pointer into the generated form, so one table drives every box through ui->*box.
    QCheckBox* Ui::FormSystemLockA::*box;
    LockBit bit;
};
const LockItem LOCK_ITEMS[] = {
    {&Ui::FormSystemLockA::checkBox, LOCK_MIC_VOLUME},
    {&Ui::FormSystemLockA::checkBox_2, LOCK_MIC_PARAMS},
    {&Ui::FormSystemLockA::checkBox_3, LOCK_EFFECT_PARAMS},
    {&Ui::FormSystemLockA::checkBox_4, LOCK_FEEDBACK},
    {&Ui::FormSystemLockA::checkBox_5, LOCK_PROGRAM},
    {&Ui::FormSystemLockA::checkBox_6, LOCK_MUSIC_VOLUME},
    {&Ui::FormSystemLockA::checkBox_7, LOCK_MUSIC_PARAMS},
    {&Ui::FormSystemLockA::checkBox_8, LOCK_MUSIC_PITCH},
    {&Ui::FormSystemLockA::checkBox_11, LOCK_MAIN_VOLUME},
};

// The parameter boxes that the lock modes preset (the program box is checkBox_5).
QCheckBox* Ui::FormSystemLockA::*const MODE_PARAM_BOXES[] = {
    &Ui::FormSystemLockA::checkBox_2,  &Ui::FormSystemLockA::checkBox_3, &Ui::FormSystemLockA::checkBox_4,
    &Ui::FormSystemLockA::checkBox_7,  &Ui::FormSystemLockA::checkBox_8, &Ui::FormSystemLockA::checkBox_10,
    &Ui::FormSystemLockA::checkBox_12,
};
} // namespace

FormSystemLockA::FormSystemLockA(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormSystemLockA)
{
    ui->setupUi(this);
    makePasswordEntry(ui->lineEdit);
    hide();
    // Message boxes go through this hook so that tests can replace the modal exec.
    runMessageBox = [](QMessageBox& box) { box.exec(); };
    // Shown again only by onRefresh once a reported byte is nonzero.
    ui->btn_unlock->hide();
}

FormSystemLockA::~FormSystemLockA()
{
    delete ui;
}

void FormSystemLockA::onTimeOut()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // The texts are reset only when languageChanged reports a change; the flag as it stands after
    // the check selects Chinese when nonzero.
    if (languageChanged(language, device->getLanguage()))
        applyTexts(language != 0);
}

void FormSystemLockA::applyTexts(bool zh)
{
    auto pick = [zh](const char* chinese, const char* english) {
        return zh ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
    };
    ui->groupBox->setTitle(pick("密码", "Password"));
    ui->label->setText(pick("密码(字母或数字):", "Password:"));
    ui->groupBox_2->setTitle(pick("加锁选项", "Lock flag"));
    ui->checkBox->setText(pick("话筒音量", "MIC Volume"));
    ui->checkBox_2->setText(pick("话筒参数", "MIC Parameters"));
    ui->checkBox_3->setText(pick("效果参数", "Effect Parameter"));
    ui->checkBox_4->setText(pick("反馈抑制", "Feedback Cancel"));
    ui->checkBox_5->setText(pick("程式", "Program"));
    ui->checkBox_6->setText(pick("音乐音量", "Music Volume"));
    ui->checkBox_7->setText(pick("音乐参数", "Music Parameter"));
    ui->checkBox_8->setText(pick("音量变调", "Music Pitch"));
    ui->checkBox_11->setText(pick("主音量", "Master Volume"));
    ui->btn_lock->setText(pick("加锁", "Lock"));
    ui->btn_unlock->setText(pick("解锁", "unlock"));
}

void FormSystemLockA::onRefresh(int code, int, int)
{
    // Every other refresh code leaves the page untouched.
    if (code != REFRESH_DEVICE_INFO)
        return;
    IDEVICE* device = topDevice();
    if (!device)
        return;
    const DeviceInfoBlock info = device->getDeviceInfo();
    lockA = info[LockRecord::flags];
    lockB = info[LockRecord::flags + 1];
    ui->lineEdit->clear();
    // All boxes are cleared first so that a bit the device dropped also unchecks its box.
    for (const LockItem& item : LOCK_ITEMS)
        (ui->*item.box)->setChecked(false);
    // Indexed by each item's byte: byte 1 reads lockA, byte 2 reads lockB, and a byte of 0 never
    // checks a box.
    const uint8_t reported[] = {0, lockA, lockB};
    for (const LockItem& item : LOCK_ITEMS)
        if (reported[item.bit.byte] & item.bit.mask)
            (ui->*item.box)->setChecked(true);
    // Any set bit counts, even one without a box here; for example lockA 0 and lockB 0x04 hide the
    // lock button and options and show unlock.
    const bool locked = lockA != 0 || lockB != 0;
    ui->btn_lock->setVisible(!locked);
    ui->groupBox_2->setVisible(!locked);
    ui->btn_unlock->setVisible(locked);
}

void FormSystemLockA::presetLockMode(bool params, bool program)
{
    // Sets all seven parameter boxes alike; the program box is set apart, so radio button 2 gives
    // parameters on and program off.
    for (QCheckBox* Ui::FormSystemLockA::*box : MODE_PARAM_BOXES)
        (ui->*box)->setChecked(params);
    ui->checkBox_5->setChecked(program);
}

void FormSystemLockA::on_radioButton_clicked()
{
    presetLockMode(true, true);
}
void FormSystemLockA::on_radioButton_2_clicked()
{
    presetLockMode(true, false);
}
void FormSystemLockA::on_radioButton_3_clicked()
{
    presetLockMode(false, true);
}

void FormSystemLockA::on_btnclose_clicked()
{
    hide();
}

void FormSystemLockA::on_btn_unlock_clicked()
{
    IDEVICE* device = topDevice();
    if (!device)
        return;
    // Sent only while online, yet the state read is queued in any case.
    device->sendPanelLock(buildLockRecord(LOCK_OPERATION_UNLOCK, 0, 0, 0, ui->lineEdit->text()));
    // The state read is queued only after this pause following the unlock request.
    waitOnDevice(UNLOCK_SEND_WAIT_MS);
    if (!deviceLost()) // a device lost meanwhile is asked nothing
        device->requestDeviceInfo();
}

void FormSystemLockA::on_btn_lock_clicked()
{
    // This page never locks: the lock tab of the system setup page does. It only tells
    // that nothing was chosen, whatever its boxes show.
    IDEVICE* device = topDevice();
    // Without a device the warning is shown in Chinese.
    const bool zh = !device || device->getLanguage() != 0;
    QMessageBox box(QMessageBox::Warning, lockSelectionTitle(zh), lockSelectionText(zh), QMessageBox::Ok,
                    this);
    runMessageBox(box);
}

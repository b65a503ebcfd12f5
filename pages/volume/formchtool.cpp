/*
 * Drives the channel bar: page and side buttons choose a page, and link boxes couple the two
 * channels of a pair. Every click goes through selectChannelPage(), which sets the model's channel
 * and raises NOTIFY_SHOW_PAGE. The check marks and group-box styles are set in highlightPage()
 * only when that notification arrives in onRefresh(). PAGE_MARKS, GROUP_BOXES and SIDE_BUTTONS
 * hold pointers to members of the generated form, so the tables are shared and applied to this
 * page's ui. Link clicks record into links, which onTimeOut() serves each tick, and program loads
 * and link changes refill the boxes from it.
 */
#include "formchtool.h"

#include "channelgroups.h"
#include "pageids.h"
#include "programimage.h"
#include "shared/covers.h"
#include "shared/widgetsync.h"
#include "ui_FormChTool.h"

#include <array>

namespace
{

// Group-box backgrounds: the pair style marks the shown page's box and, when linked, its
// partner's. The single style marks a page without a partner.
const char* const GROUP_PAIR_STYLE = "background-image: url(:/n4/N4/groupBox.png);";
const char* const GROUP_SINGLE_STYLE = "background-image: url(:/n4/N4/groupBox2.png);";
// Side-button styles: one for the shown page's button, one for every other side button.
const char* const SIDE_SHOWN_STYLE = "background-color: rgb(162, 162, 162);\ncolor: rgb(255, 255,255);";
const char* const SIDE_OTHER_STYLE = "background-color: rgb(162, 162, 162);\ncolor: rgb(80, 80,80);";

using Form = Ui::FormChTool;
using ButtonOf = QPushButton* Form::*;
using BoxOf = QGroupBox* Form::*;

// What marks page p: its page button, its side button and group box, and for a pair page
// the partner's group box (pages 0..11 are the channels, so a pair page's link byte is its
// channel's).
struct PageMarks {
    // Several pages share one page button, such as btnmike for both microphone pages.
    ButtonOf pageButton;
    ButtonOf sideButton; // null: the page has none
    BoxOf groupBox;
    BoxOf partnerBox; // null: not a pair page
};

// Indexed by page id, so entry p must describe page p. highlightPage() uses partnerBox to tell
// pair pages apart.
const std::array<PageMarks, PAGE_COUNT> PAGE_MARKS{{
    {&Form::btnmike, &Form::Button_MIC_A, &Form::groupBox_MIC_A, &Form::groupBox_MIC_B},
    {&Form::btnmike, &Form::Button_MIC_B, &Form::groupBox_MIC_B, &Form::groupBox_MIC_A},
    {&Form::btnmusic, &Form::Button_MUS_L, &Form::groupBox_mus_l, &Form::groupBox_mus_r},
    {&Form::btnmusic, &Form::Button_MUS_R, &Form::groupBox_mus_r, &Form::groupBox_mus_l},
    {&Form::btnsub, nullptr, &Form::groupBox_sub, nullptr},
    {&Form::btncenter, nullptr, &Form::groupBox_cent, nullptr},
    {&Form::btnsurround, &Form::echoButton, &Form::groupBox_eff, nullptr},
    {&Form::btnmain, &Form::Button_MAIN_L, &Form::groupBox_MAIN_L, &Form::groupBox_MAIN_R},
    {&Form::btnmain, &Form::Button_MAIN_R, &Form::groupBox_MAIN_R, &Form::groupBox_MAIN_L},
    {&Form::Button_SURR, &Form::Button_SURR_L, &Form::groupBox_SURR_L, &Form::groupBox_SURR_R},
    {&Form::Button_SURR, &Form::Button_SURR_R, &Form::groupBox_SURR_R, &Form::groupBox_SURR_L},
    {&Form::btnsurround, &Form::revButton, &Form::groupBox_rev, nullptr},
    {&Form::Button_record, nullptr, &Form::groupBox_record, nullptr},
    {&Form::pushButton_delay_compress, nullptr, &Form::groupBox_decom, nullptr},
}};

// Every group box. highlightPage() restyles each one, and a box that marks nothing gets an empty
// style.
const BoxOf GROUP_BOXES[] = {&Form::groupBox_mus_l,  &Form::groupBox_mus_r,  &Form::groupBox_MIC_A,
                             &Form::groupBox_MIC_B,  &Form::groupBox_eff,    &Form::groupBox_rev,
                             &Form::groupBox_MAIN_L, &Form::groupBox_MAIN_R, &Form::groupBox_cent,
                             &Form::groupBox_sub,    &Form::groupBox_SURR_L, &Form::groupBox_SURR_R,
                             &Form::groupBox_decom,  &Form::groupBox_record};

// Every side button. Only the shown page's button is checked, and none is checked for a page whose
// sideButton is null.
const ButtonOf SIDE_BUTTONS[] = {&Form::Button_MIC_A,  &Form::Button_MIC_B,  &Form::Button_MUS_L,
                                 &Form::Button_MUS_R,  &Form::Button_MAIN_L, &Form::Button_MAIN_R,
                                 &Form::Button_SURR_L, &Form::Button_SURR_R, &Form::echoButton,
                                 &Form::revButton};

} // namespace

FormChTool::FormChTool(QWidget* parent)
    : CDevicePage(parent), ui(new Ui::FormChTool), links(this, LinkFlowRules::channelBar())
{
    ui->setupUi(this);
    // The page buttons show their pictures from the application style sheet.
    for (QPushButton* button : {ui->btncenter, ui->btnmike, ui->btnmusic, ui->btnsub, ui->btnsurround})
        button->setText(QString());
    // The explicit list type is needed because the braces mix push buttons and check boxes, which
    // a plain braced list cannot deduce. The surround controls start shown, and
    // NOTIFY_HIDE_SURROUND hides them.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button_SURR, ui->Button_SURR_L, ui->Button_SURR_R,
                                                      ui->checkBox_surr_L, ui->checkBox_surr_R})
        w->show();
    // The lock covers start hidden until REFRESH_DEVICE_INFO applies the device's lock bits.
    for (QWidget* w : {ui->HRT_mus, ui->HRT_mic, ui->HRT_main, ui->HRT_surr})
        w->hide();
    // setSurroundShown() leaves the record button and box alone.
    ui->Button_record->hide();
    ui->groupBox_record->hide();
}

FormChTool::~FormChTool()
{
    delete ui;
}

void FormChTool::selectChannelPage(int pageId)
{
    IDEVICE* device = topDevice();
    // Without a device, or with an id outside the table, nothing is selected or announced.
    if (!device || pageId < 0 || pageId >= PAGE_COUNT)
        return;
    // Only channel pages change the model's selection, and each such selection starts at band 0.
    if (pageId <= PAGE_LAST_CHANNEL) {
        device->setSelectedChannel(pageId);
        device->setSelectedBand(0);
    }
    device->notify(NOTIFY_SHOW_PAGE, pageId, 0);
    // Example: PAGE_SUB lies between PAGE_MUSIC_R and PAGE_MAIN_L, so it raises only
    // NOTIFY_SHOW_PAGE.
    const bool pairPage = pageId <= PAGE_MUSIC_R || (pageId >= PAGE_MAIN_L && pageId <= PAGE_SURROUND_R);
    if (pairPage)
        device->notify(NOTIFY_CHANNEL_CHANGED, pageId, 0);
}

void FormChTool::onTimeOut()
{
    links.serve();
}

void FormChTool::onRefresh(int cmd, int arg1, int arg2)
{
    Q_UNUSED(arg2);
    IDEVICE* device = topDevice();
    switch (cmd) {
    case REFRESH_DEVICE_INFO: // the lock state may have changed
        if (device)
            applyCovers({{ui->HRT_mic, LOCK_MIC_PARAMS},
                         {ui->HRT_mus, LOCK_MUSIC_PARAMS},
                         {ui->HRT_main, LOCK_MAIN_PARAMS},
                         {ui->HRT_surr, LOCK_SURROUND_PARAMS}},
                        device->getDeviceInfo());
        break;
    case NOTIFY_LINK_CHANGED:
    case NOTIFY_PROGRAM_LOADED:
        // The flags are taken from the program first, so the boxes show the loaded or changed
        // state.
        links.takeProgramFlags();
        showLinkFlags();
        break;
    case NOTIFY_SHOW_PAGE:
        highlightPage(arg1);
        break;
    case NOTIFY_SHOW_SURROUND:
        setSurroundShown(true);
        break;
    case NOTIFY_HIDE_SURROUND:
        setSurroundShown(false);
        break;
    default:
        break;
    }
}

void FormChTool::showLinkFlags()
{
    const struct {
        LinkGroup group;
        QCheckBox* first;
        QCheckBox* second;
    } pairs[] = {{LINK_SURROUND, ui->checkBox_surr_L, ui->checkBox_surr_R},
                 {LINK_MUSIC, ui->checkBox_mus_L, ui->checkBox_mus_R},
                 {LINK_MIC, ui->checkBox_mic_A, ui->checkBox_mic_B},
                 {LINK_MAIN, ui->checkBox_main_L, ui->checkBox_main_R}};
    for (const auto& pair : pairs) {
        const uint8_t flag = links.link(pair.group).value;
        if (flag > 1)
            continue;
        // setChecked emits no clicked signal, so refilling the boxes never runs linkClicked().
        setCheckedIfChanged(pair.first, flag == 1);
        setCheckedIfChanged(pair.second, flag == 1);
    }
}

void FormChTool::highlightPage(int p)
{
    if (p < 0 || p >= PAGE_COUNT)
        return;
    const PageMarks& marks = PAGE_MARKS[size_t(p)];
    Form& form = *ui;
    // Only this page's button is checked here. Of the other page buttons, just btnsurround and
    // pushButton_delay_compress are cleared below.
    setCheckedIfChanged(form.*marks.pageButton, true);
    for (ButtonOf side : SIDE_BUTTONS)
        setCheckedIfChanged(form.*side, side == marks.sideButton);
    // btnsurround serves both the echo and reverb pages, so only those two keep it checked.
    if (p != PAGE_ECHO && p != PAGE_REVERB)
        setCheckedIfChanged(ui->btnsurround, false);
    if (p != PAGE_DELAY_COMPRESS)
        setCheckedIfChanged(ui->pushButton_delay_compress, false);

    const bool pairPage = marks.partnerBox != nullptr;
    // Example: the music left page with the music link on gives both music group boxes the pair
    // style. With the link off, only the left box gets it.
    const bool linked = pairPage && g_currentProgram[linkByteOf(p)] != 0;
    for (BoxOf box : GROUP_BOXES) {
        // An empty style clears the background of every box this page does not mark.
        const char* style = "";
        if (box == marks.groupBox)
            style = pairPage ? GROUP_PAIR_STYLE : GROUP_SINGLE_STYLE;
        else if (box == marks.partnerBox && linked)
            style = GROUP_PAIR_STYLE;
        setStyleIfChanged(form.*box, QString::fromLatin1(style));
    }
    for (ButtonOf side : SIDE_BUTTONS)
        setStyleIfChanged(
            form.*side, QString::fromLatin1(side == marks.sideButton ? SIDE_SHOWN_STYLE : SIDE_OTHER_STYLE));
}

// Unlike the constructor, this also shows or hides the two surround group boxes.
void FormChTool::setSurroundShown(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button_SURR, ui->Button_SURR_L, ui->Button_SURR_R,
                                                      ui->checkBox_surr_L, ui->checkBox_surr_R,
                                                      ui->groupBox_SURR_L, ui->groupBox_SURR_R})
        w->setVisible(shown);
}

void FormChTool::linkClicked(LinkGroup group, QCheckBox* clicked, QCheckBox* partner)
{
    // setChecked does not emit clicked, so the partner's slot does not run.
    const bool linked = clicked->isChecked();
    setCheckedIfChanged(partner, linked);
    links.record(group, linked);
    // Indexed by LinkGroup, so its order must follow that enum's values.
    static const int firstPage[LINK_GROUP_COUNT] = {PAGE_MUSIC_L, PAGE_MIC_A, PAGE_MAIN_L, PAGE_SURROUND_L};
    // A link click also moves to the pair's first page, such as PAGE_MUSIC_L for the music boxes.
    selectChannelPage(firstPage[group]);
    if (IDEVICE* device = topDevice())
        device->notify(NOTIFY_LINK_CHANGED, 0, 0);
}

void FormChTool::on_checkBox_mus_L_clicked()
{
    linkClicked(LINK_MUSIC, ui->checkBox_mus_L, ui->checkBox_mus_R);
}

void FormChTool::on_checkBox_mus_R_clicked()
{
    linkClicked(LINK_MUSIC, ui->checkBox_mus_R, ui->checkBox_mus_L);
}

void FormChTool::on_checkBox_mic_A_clicked()
{
    linkClicked(LINK_MIC, ui->checkBox_mic_A, ui->checkBox_mic_B);
}

void FormChTool::on_checkBox_mic_B_clicked()
{
    linkClicked(LINK_MIC, ui->checkBox_mic_B, ui->checkBox_mic_A);
}

void FormChTool::on_checkBox_main_L_clicked()
{
    linkClicked(LINK_MAIN, ui->checkBox_main_L, ui->checkBox_main_R);
}

void FormChTool::on_checkBox_main_R_clicked()
{
    linkClicked(LINK_MAIN, ui->checkBox_main_R, ui->checkBox_main_L);
}

void FormChTool::on_checkBox_surr_L_clicked()
{
    linkClicked(LINK_SURROUND, ui->checkBox_surr_L, ui->checkBox_surr_R);
}

void FormChTool::on_checkBox_surr_R_clicked()
{
    linkClicked(LINK_SURROUND, ui->checkBox_surr_R, ui->checkBox_surr_L);
}

void FormChTool::on_btnmusic_clicked()
{
    // setChecked(true) keeps the button checked even when the click has just toggled it off.
    ui->btnmusic->setChecked(true);
    // The side button still checked from the last highlight picks the side: with Button_MUS_R
    // checked, music R is shown again.
    selectChannelPage(ui->Button_MUS_R->isChecked() ? PAGE_MUSIC_R : PAGE_MUSIC_L);
}

void FormChTool::on_btnmike_clicked()
{
    ui->btnmike->setChecked(true);
    selectChannelPage(ui->Button_MIC_B->isChecked() ? PAGE_MIC_B : PAGE_MIC_A);
}

void FormChTool::on_btnsurround_clicked()
{
    ui->btnsurround->setChecked(true);
    selectChannelPage(ui->revButton->isChecked() ? PAGE_REVERB : PAGE_ECHO);
}

void FormChTool::on_btnmain_clicked()
{
    ui->btnmain->setChecked(true);
    selectChannelPage(ui->Button_MAIN_R->isChecked() ? PAGE_MAIN_R : PAGE_MAIN_L);
}

void FormChTool::on_Button_SURR_clicked()
{
    ui->Button_SURR->setChecked(true);
    selectChannelPage(ui->Button_SURR_R->isChecked() ? PAGE_SURROUND_R : PAGE_SURROUND_L);
}

void FormChTool::on_btnsub_clicked()
{
    selectChannelPage(PAGE_SUB);
}

void FormChTool::on_btncenter_clicked()
{
    selectChannelPage(PAGE_CENTER);
}

void FormChTool::on_pushButton_delay_compress_clicked()
{
    ui->pushButton_delay_compress->setChecked(true);
    selectChannelPage(PAGE_DELAY_COMPRESS);
}

void FormChTool::on_Button_record_clicked()
{
    ui->Button_record->setChecked(true);
    selectChannelPage(PAGE_RECORD);
}

void FormChTool::on_Button_MIC_A_clicked()
{
    selectChannelPage(PAGE_MIC_A);
}

void FormChTool::on_Button_MIC_B_clicked()
{
    selectChannelPage(PAGE_MIC_B);
}

void FormChTool::on_Button_MUS_L_clicked()
{
    selectChannelPage(PAGE_MUSIC_L);
}

void FormChTool::on_Button_MUS_R_clicked()
{
    selectChannelPage(PAGE_MUSIC_R);
}

void FormChTool::on_Button_MAIN_L_clicked()
{
    selectChannelPage(PAGE_MAIN_L);
}

void FormChTool::on_Button_MAIN_R_clicked()
{
    selectChannelPage(PAGE_MAIN_R);
}

void FormChTool::on_Button_SURR_L_clicked()
{
    selectChannelPage(PAGE_SURROUND_L);
}

void FormChTool::on_Button_SURR_R_clicked()
{
    selectChannelPage(PAGE_SURROUND_R);
}

void FormChTool::on_echoButton_clicked()
{
    selectChannelPage(PAGE_ECHO);
}

void FormChTool::on_revButton_clicked()
{
    selectChannelPage(PAGE_REVERB);
}

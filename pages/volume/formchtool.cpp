#include "formchtool.h"

#include "pageids.h"
#include "ui_FormChTool.h"

FormChTool::FormChTool(QWidget* parent) : CDevicePage(parent), ui(new Ui::FormChTool)
{
    ui->setupUi(this);
    // The page buttons show their pictures from the application style sheet.
    for (QPushButton* button : {ui->btncenter, ui->btnmike, ui->btnmusic, ui->btnsub, ui->btnsurround})
        button->setText(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button_SURR, ui->Button_SURR_L, ui->Button_SURR_R,
                                                      ui->checkBox_surr_L, ui->checkBox_surr_R})
        w->show();
    for (QWidget* w : {ui->HRT_mus, ui->HRT_mic, ui->HRT_main, ui->HRT_surr})
        w->hide();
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
    if (!device || pageId < 0 || pageId >= PAGE_COUNT)
        return;
    if (pageId <= PAGE_LAST_CHANNEL) {
        device->setSelectedChannel(pageId);
        device->setSelectedBand(0);
    }
    device->notify(NOTIFY_SHOW_PAGE, pageId, 0);
    const bool pairPage = pageId <= PAGE_MUSIC_R || (pageId >= PAGE_MAIN_L && pageId <= PAGE_SURROUND_R);
    if (pairPage)
        device->notify(NOTIFY_CHANNEL_CHANGED, pageId, 0);
}

void FormChTool::on_btnmusic_clicked()
{
    ui->btnmusic->setChecked(true);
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

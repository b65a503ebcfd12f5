#pragma once
// The channel bar: the column of page buttons at the left edge of the device page
// container, with the side buttons of the channel pairs and their link boxes.

#include "devicepage.h"
#include "shared/linksender.h"

class QCheckBox;

namespace Ui
{
class FormChTool;
}

class FormChTool : public CDevicePage
{
    Q_OBJECT
public:
    explicit FormChTool(QWidget* parent = nullptr);
    ~FormChTool() override;

    // Selects the page pageId (PAGE_MIC_A .. PAGE_DELAY_COMPRESS): for the channel pages
    // selects that channel and band 0 in the model, then raises NOTIFY_SHOW_PAGE, and for
    // the pair pages also NOTIFY_CHANNEL_CHANGED. Other ids are ignored.
    void selectChannelPage(int pageId);
    // Sets the two boxes of each pair from its flag: 1 checks both, 0 unchecks both, any
    // other value leaves them as they are.
    void showLinkFlags();

    Ui::FormChTool* ui;
    // The four pair links (flag and pending writes) and their flow with the progress
    // window of the program re-read.
    LinkSender links;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    // The link step: pending link writes, and the program re-read after a link-on.
    void onTimeOut() override;
    void on_btnmusic_clicked();
    void on_btnmike_clicked();
    void on_btnsurround_clicked();
    void on_btnmain_clicked();
    void on_Button_SURR_clicked();
    void on_btnsub_clicked();
    void on_btncenter_clicked();
    void on_pushButton_delay_compress_clicked();
    void on_Button_record_clicked();
    void on_Button_MIC_A_clicked();
    void on_Button_MIC_B_clicked();
    void on_Button_MUS_L_clicked();
    void on_Button_MUS_R_clicked();
    void on_Button_MAIN_L_clicked();
    void on_Button_MAIN_R_clicked();
    void on_Button_SURR_L_clicked();
    void on_Button_SURR_R_clicked();
    void on_echoButton_clicked();
    void on_revButton_clicked();
    void on_checkBox_mus_L_clicked();
    void on_checkBox_mus_R_clicked();
    void on_checkBox_mic_A_clicked();
    void on_checkBox_mic_B_clicked();
    void on_checkBox_main_L_clicked();
    void on_checkBox_main_R_clicked();
    void on_checkBox_surr_L_clicked();
    void on_checkBox_surr_R_clicked();

private:
    // A click on one of the pair's boxes: the partner follows (without its slot), the
    // link is recorded, the pair's first page is shown and the link change announced.
    void linkClicked(LinkGroup group, QCheckBox* clicked, QCheckBox* partner);
    // Marks page p on the buttons and group boxes; ids outside 0..13 change nothing.
    void highlightPage(int p);
    void setSurroundShown(bool shown);
};

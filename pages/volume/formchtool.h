#pragma once
// The channel bar: the column of page buttons at the left edge of the device page
// container, with the side buttons of the channel pairs and their link boxes.

#include "devicepage.h"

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

    Ui::FormChTool* ui;

public slots:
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
};

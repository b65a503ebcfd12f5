#pragma once
// The channel editor page: parametric and graphic equaliser bands and the high-pass
// and low-pass filters of the channel selected in the device model, with the input
// level correction of the music channels. Edits are recorded by the slots and written
// and sent by the page's tick (see pages/shared/pendingparam.h).

#include "devicepage.h"
#include "idevice.h"
#include "paramindexes.h"
#include "shared/pendingparam.h"
#include "widgetoutchannelform.h"

class QAbstractButton;
class QMessageBox;

// Slider handle styles of the selected and the other gain sliders.
extern const char* const HANDLE_STYLE_NORMAL;
extern const char* const HANDLE_STYLE_SELECTED;

class CWidgetOutChannel : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int BANDS = Ui::WidgetOutChannel::BAND_COLUMNS;
    static constexpr int GEQ_BANDS = Ui::WidgetOutChannel::GEQ_COLUMNS;
    static constexpr int GEQ_PENDING = 16;

    explicit CWidgetOutChannel(QWidget* parent = nullptr);
    ~CWidgetOutChannel() override;

    // Sets the three captions that have an English variant from `language`.
    void retranslateTable();
    // Gain code as decibels with one decimal: 150 -> "0.0", 149 -> "-0.1".
    static QString gainText(int gainCode);

    // Shows the model and the page values in the band columns, the selectors and the
    // level-correction panel.
    void refreshBands();
    // Default frequencies, 0 dB, the default Q and peaking type for every band of ch,
    // sent band by band.
    void setDefaultBandFrequencies(int ch);
    // Every graphic-equaliser band of ch back to 0 dB, stored and sent.
    void resetGeq(int ch);
    void resetGeqSliders();

    Ui::WidgetOutChannel ui;

    int channel = 0;        // the selected channel as last read from the model
    uint8_t language = 237; // copy of IDEVICE::getLanguage; 237 is never reported
    uint8_t lastSelection[4] = {0xFF, 0xFF, 0xFF, 0xFF}; // channel, PEQ band, GEQ band, EQ mode
    SendTickCounter tickCount;

    PendingParam pendingFreq[BANDS];
    PendingParam pendingGain[BANDS];
    PendingParam pendingQ[BANDS];
    PendingParam pendingType[BANDS];
    PendingParam pendingBypass[BANDS];
    PendingParam pendingGeq[GEQ_PENDING];
    PendingParam pendingHighPass;
    PendingParam pendingLowPass;
    PendingByte pendingSelect[3];
    PendingByte pendingSimulate;
    PendingByte pendingNumber;

public slots:
    void onRefresh(int cmd, int arg1, int arg2) override;
    void onTimeOut() override;

    // Band slots, by band b = 0..14 (the column's controls carry the suffix of b).
    void onOutEQFreq_changed(int b, int value);
    void onOutEQGain_changed(int b, int value);
    void onOutEQGaindouble_changed(int b, double db);
    void onSetGain0dB(int b);
    void onOutEQQ_changed(int b, int value);
    void onOutEQType_changed(int b, int index);
    void onOutEQBypass_changed(int b, bool checked);
    // Graphic-equaliser slots, by band g = 0..9.
    void onSetGain0dB_geq(int g);
    void onslider_g_change(int g, int value);
    // Filters.
    void onOutHPFFreq_changed(int value);
    void onOutLPFFreq_changed(int value);
    void onOutHPFSlope_changed(int slope);
    void onOutLPFSlope_changed(int slope);
    void on_spbxOutHPFFreq_mike_currentIndexChanged(int index);
    void on_spbxOutLPFFreq_mike_currentIndexChanged(int index);
    // Mode, bypass, reset.
    void on_radioButton_peq_clicked();
    void on_radioButton_geq_clicked();
    void on_btnBypass_clicked(bool checked);
    void on_btnOutEQReset_clicked();
    // Input selectors and level corrections.
    void on_checkBox_A1();
    void on_checkBox_B1();
    void on_checkBox_A24();
    void on_checkBox_B24();
    void on_checkBox_A35();
    void on_checkBox_B35();
    void Simulate_Slider_change(int a);
    void Number_Slider_change(int a);
    void onNumber_changed(double x);
    void onSimulate_changed(double x);
    // Declared for the form's users; nothing is connected to them.
    void onOutDelayUnit_changed(int value);
    void onOutEQIndex_changed(int row, int column);

protected:
    // Runs the reset question; true when the user chose the first button (yes).
    // Tests replace it so that no modal box blocks.
    virtual bool confirmReset(QMessageBox& box, QAbstractButton* yes);

private:
    IDEVICE* device() const;
    int currentChannel() const;
    // focusGuard, and not a value the page's own refresh is putting into the control.
    bool isUserEdit(const QWidget* control) const;
    void selectBand(int b);
    // Records value in p for band b (or GEQ band g) of the channel shown when control
    // holds the user's edit, and selects the band.
    void recordBandEdit(int b, const QWidget* control, PendingParam& p, int value);
    void recordGeqEdit(int g, const QWidget* control, int value);
    // The filter slots of either side: the high pass when highPass, else the low pass.
    void recordFilterFreq(int value, bool highPass);
    void applyFilterSlope(int slope, bool highPass);
    // Mode 0 parametric, 1 graphic, for the selected channel.
    void switchEqMode(int mode);
    void onSelectorClicked(int pair, bool a);
    // Completes every pending channel edit that belongs to another channel than
    // current on its own channel, so a channel switch neither moves nor drops it.
    void flushForeignEdits(int current);
    // Tick steps: record p of band b (or GEQ band g, or a filter) on channel ch. A record
    // that is not pending does nothing.
    void applyBandFreq(PendingParam& p, int ch, int b);
    void applyBandType(PendingParam& p, int ch, int b);
    void applyBandBypass(PendingParam& p, int ch, int b);
    void storeBandGain(PendingParam& p, int ch, int b);
    void sendBandGain(PendingParam& p, int ch, int b);
    void applyBandQ(PendingParam& p, int ch, int b);
    void storeGeq(PendingParam& p, int ch, int g);
    void sendGeq(PendingParam& p, int ch, int g);
    void applyHighPass(PendingParam& p, int ch);
    void applyLowPass(PendingParam& p, int ch);
    // Writes p through set to band b of ch and the channels it is written with when get
    // reads another value, then sends the packed band.
    template <class Value>
    void applyBandField(PendingParam& p, int ch, int b, Value (IDEVICE::*get)(int, int),
                        void (IDEVICE::*set)(int, int, int));
    void applyFilterFreq(PendingParam& p, int ch, bool highPass);
    void notifyCurveOf(int ch);
    // Sends band b of channel ch packed from ch for the pair's first channel.
    void sendPackedBand(int ch, int b);
    void layoutForGroup(int ch);
    void restyleSelection(int ch);
    void setupChannel(int ch);
    void connectControls();

    class ComboWidthWatch;
    ComboWidthWatch* slopeWidth = nullptr; // the slope combos' width for their items

    bool m_flushing = false;
    int m_refreshDepth = 0;
    bool m_highPassFromRefresh = true; // the pending filter value came from a refresh
    bool m_lowPassFromRefresh = true;
};

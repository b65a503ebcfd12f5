#pragma once
// The channel editor page: parametric and graphic equaliser bands and the high-pass
// and low-pass filters of the channel selected in the device model, with the input
// level correction of the music channels. Edits are recorded by the slots and written
// and sent by the page's tick (see pages/shared/pendingparam.h).
//
// The editor on show builds its form at once. The container's further editors, which
// nothing shows (CUnshownOutChannel), wait with it for a first show; meanwhile they observe
// the device, read it, load programs into it and notify as the editor on show does.

#include "devicepage.h"
#include "idevice.h"
#include "paramindexes.h"
#include "shared/parambinding.h"
#include "shared/pendingparam.h"
#include "ui_WidgetOutChannel.h"

class QAbstractButton;
class QMessageBox;

// Slider handle styles of the selected and the other gain sliders.
extern const char* const HANDLE_STYLE_NORMAL;
extern const char* const HANDLE_STYLE_SELECTED;

class CWidgetOutChannel : public CDevicePage
{
    Q_OBJECT
public:
    static constexpr int BANDS = 15;
    static constexpr int GEQ_BANDS = 10;
    static constexpr int GEQ_PENDING = 16;

    // When the form is built: at once, or at the page's first show (see deferForm).
    enum class FormTiming { AtOnce, FirstShow };

    explicit CWidgetOutChannel(QWidget* parent = nullptr);
    CWidgetOutChannel(QWidget* parent, FormTiming timing);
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

    // The object-name suffix of band b (0-based): "" for band 0, "_<b+1>" otherwise.
    static QString bandSuffix(int b);

    // The form; its widgets are null until it is built.
    Ui::WidgetOutChannel ui{};

    // The form's repeated controls, found by object name once the form is built: by band
    // b = 0..14 (band 1's names, the others with bandSuffix: sldrOutEQGain_12) and by
    // graphic-equaliser column g = 0..9 (the column's number K = g + 1: slider_g3).
    QWidget* bandColumn[BANDS] = {}; // widget_2, widgetEQ_2 .. widgetEQ_15
    QPushButton* btnset0dB[BANDS] = {};
    QSlider* sldrOutEQGain[BANDS] = {};
    QDoubleSpinBoxCliced* spbxOutEQGain[BANDS] = {};
    CFreqSpinBox* spbxOutEQFreq[BANDS] = {};
    CEQQSpinBox* spbxOutEQQ[BANDS] = {};
    QComboBox* cbxOutEQType[BANDS] = {};
    QPushButton* btnOutEQBypass[BANDS] = {};
    QWidget* geqColumn[GEQ_BANDS] = {}; // widget_geq1 .. widget_geq10
    QPushButton* btnset0dB_g[GEQ_BANDS] = {};
    QSlider* slider_g[GEQ_BANDS] = {};
    QLabel* label_g[GEQ_BANDS] = {};
    QLabel* str_g[GEQ_BANDS] = {};

    // The page's parameter controls: one row per band parameter, per graphic-equaliser
    // band and per level correction; its gate tells the user's edits from the values the
    // page shows.
    ParamBinding binding;

    int channel = 0;                                     // the selected channel as last read from the model
    uint8_t language = LANGUAGE_UNSEEN;                  // copy of IDEVICE::getLanguage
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

    // The 0 dB buttons of band b = 0..14 and of graphic-equaliser band g = 0..9.
    void onSetGain0dB(int b);
    void onSetGain0dB_geq(int g);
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
    // Declared for the form's users; nothing is connected to them.
    void onOutDelayUnit_changed(int value);
    void onOutEQIndex_changed(int row, int column);

protected:
    void buildForm() override;
    // The form built late shows what the page took in so far.
    void showKeptState() override;
    // Runs the reset question; true when the user chose the first button (yes).
    // Tests replace it so that no modal box blocks.
    virtual bool confirmReset(QMessageBox& box, QAbstractButton* yes);

private:
    // The A/B input selectors (clicked, with no focus test; plain functions, not slots, so
    // that the form's connection by name does not look for signals of these names).
    void on_checkBox_A1();
    void on_checkBox_B1();
    void on_checkBox_A24();
    void on_checkBox_B24();
    void on_checkBox_A35();
    void on_checkBox_B35();

    IDEVICE* device() const;
    int currentChannel() const;
    void findColumns();
    // A user's edit of a row of the binding.
    void edited(int row, int control, int code);
    void selectBand(int b);
    // Records value in p for band b (or GEQ band g) of the channel shown, and selects the
    // band; the caller has checked that it is the user's edit.
    void recordBandEdit(int b, PendingParam& p, int value);
    void recordGeqEdit(int g, int value);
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
    // Reads the channel on show (the filters, the graphic equaliser) into kept and shows it.
    void showChannel();
    // The steps of the refreshes and the tick that show what the page keeps (kept) or reads
    // from the model; nothing while the form waits. withEarlier: also what earlier refreshes
    // showed in the controls that the last one left alone (the columns of a channel with
    // more bands), as a form built since then shows them.
    void showChannelView(bool withEarlier);
    void showBands(bool withEarlier);
    void showBandColumns();
    void showHighlights(bool bands, bool geq);
    void showChannelSetup();
    void showEqMode(int ch);

    // What a refresh showed of the channel; a value below 0 was never shown.
    struct ChannelView {
        int channel = -1;
        bool peq = true;
        int geqColumns = 0;
        int geq[GEQ_BANDS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        int highPass = 0, highSlope = 0, lowPass = 0, lowSlope = 0;
    };
    struct BandView {
        int freq = -1, gain = 0, q = 0, type = 0, bypass = 0;
    };
    // What refreshBands showed: the selectors, the level corrections and, for a valid
    // channel, its equaliser switches and bands.
    struct BandsView {
        bool shown = false;
        uint8_t select[3] = {};
        uint8_t lastShownSelect[3] = {0xFF, 0xFF, 0xFF}; // the last of 0, 1 or 2; 0xFF: none
        uint8_t simulate = 0, number = 0;
        bool channelShown = false;
        bool bypass = false, peq = true;
        int count = 0; // bands shown by the last refresh
        BandView band[BANDS];
    };
    // What the refreshes and ticks have shown, kept for a form built later.
    struct Kept {
        int setupChannel = -1; // the channel of the last channel set-up, -1 before any
        uint8_t setupLanguage = 0;
        bool levelPanelPlaced = false; // the panels' place is given on their channels' set-up
        bool inputPanelPlaced = false;
        int columns = -1; // band columns shown by the last channel selection
        ChannelView view;
        BandsView bands;
        int bandHighlight = -1;      // the band slider highlighted last (above 14: none)
        int geqHighlight = -1;       // the graphic-equaliser slider highlighted last
        bool laidOut = false;        // a tick laid out a channel group
        int outputGroupLaidOut = -1; // the last channel of an output group laid out
    } kept;

    class ComboWidthWatch;
    ComboWidthWatch* slopeWidth = nullptr; // the slope combos' width for their items

    bool m_flushing = false;
    bool m_highPassFromRefresh = true; // the pending filter value came from a refresh
    bool m_lowPassFromRefresh = true;
};

// A channel editor that the page container builds but never shows: the same page, whose
// form waits for a first show.
class CUnshownOutChannel : public CWidgetOutChannel
{
    Q_OBJECT
public:
    explicit CUnshownOutChannel(QWidget* parent = nullptr) : CWidgetOutChannel(parent, FormTiming::FirstShow)
    {
    }
};

// The channel editor page on the offline model: recording of edits, the tick's order
// and send forms, linked pairs, filter limits, the reset flow, lock covers, the
// per-channel refresh and a pending edit that must stay on its own channel.
#include "recordingdevice.h"

#include "codetables.h"
#include "globaltexts.h"
#include "output/widgetoutchannel.h"
#include "spinboxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

// A page whose reset question is answered by the test.
class TestPage : public CWidgetOutChannel
{
public:
    // The answer confirmReset gives; false plays the user declining the reset.
    bool answerYes = false;
    // Counts calls to confirmReset, so a slot connected twice shows up as two questions.
    int questions = 0;
    QString askedTitle, askedText;
    QStringList buttonTexts;

protected:
    // Records the question box's title, text and button texts in order, then answers without
    // showing the box.
    bool confirmReset(QMessageBox& box, QAbstractButton*) override
    {
        ++questions;
        askedTitle = box.windowTitle();
        askedText = box.text();
        buttonTexts.clear();
        for (QAbstractButton* b : box.buttons())
            buttonTexts << b->text();
        return answerYes;
    }
};

// Returns whether the focus really arrived: focus goes only to a widget in the active window,
// which is why openPage waits for activation.
bool focusOn(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    return w->hasFocus();
}

// isVisibleTo the parent judges the overlay's own visibility, whatever the state of the page's
// window.
bool isCovering(QWidget* overlay)
{
    return overlay->isVisibleTo(overlay->parentWidget());
}

// What keeps a slope combo of page from showing every item whole inside its row, with the
// row under the lock overlays; empty when nothing does.
QString slopeComboFault(const CWidgetOutChannel& page, const QComboBox* combo)
{
    // Checks each item's text width plus an 8-pixel margin against the edit field the style
    // reports, then the layout around the combo. For example, an item 60 px wide needs a field of
    // at least 68 px. The first fault found is named; the sing/dance overlay is checked only when
    // it is visible.
    const Ui::WidgetOutChannel& u = page.ui;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 8 > field.width())
            return QStringLiteral("item cut: ") + combo->itemText(i);
    const QWidget* row = combo->parentWidget();
    if (!QRect(QPoint(0, 0), row->size()).contains(combo->geometry()))
        return QStringLiteral("combo outside its row");
    if (u.label_7->geometry().right() >= combo->geometry().left())
        return QStringLiteral("caption over the combo");
    if (u.spbxOutHPFFreq->geometry().right() >= u.label_7->geometry().left())
        return QStringLiteral("frequency box over the caption");
    if (!u.THR_param->geometry().contains(row->geometry()))
        return QStringLiteral("row outside the lock overlay");
    if (u.THR_param_3->isVisibleTo(&page) && !u.THR_param_3->geometry().contains(row->geometry()))
        return QStringLiteral("row outside the sing/dance overlay");
    return QString();
}

} // namespace

class TestOutChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    std::unique_ptr<TestPage> page;

    // Valid only after openPage or a test has created model.
    RecordingDevice& dev() { return *model->device; }

    // A shown, active page on a fresh model with channel ch selected.
    bool openPage(int ch)
    {
        // The model comes first because its constructor sets g_top, and the page registers with
        // the model in g_top when it is built.
        model = std::make_unique<ModelScope>();
        page = std::make_unique<TestPage>();
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            return false;
        dev().setSelectedChannel(ch);
        // Sends made while the page was built and the channel selected are cleared, so each test
        // sees only its own sends.
        dev().sent.clear();
        // The selection's refresh must have reached the page, or the test fails here.
        return page->channel == ch;
    }

private slots:
    void cleanup()
    {
        // The page is destroyed before the model, while the model it registered with still exists.
        page.reset();
        model.reset();
    }

    void recordsOnlyWhileTheControlHasFocus()
    {
        QVERIFY(openPage(CH_MIC_A));
        // A refresh that moves a band's controls records nothing.
        dev().setBandGain(CH_MIC_A, 3, 170, false);
        // The curve refresh moves the slider to 170 with no focused control, so nothing may be
        // recorded.
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
        QCOMPARE(page->sldrOutEQGain[3]->value(), 170);
        QCOMPARE(page->pendingGain[3].count, 0);
        page->spbxOutEQGain[3]->setValue(-2.0);
        QCOMPARE(page->pendingGain[3].count, 0);

        // Typing into the focused box selects the band and records the code.
        QVERIFY(focusOn(page->spbxOutEQGain[3]));
        page->spbxOutEQGain[3]->setValue(-0.1);
        QCOMPARE(dev().getSelectedBand(), 3);
        QCOMPARE(page->pendingGain[3].count, 1);
        // A gain code is 150 plus tenths of a dB, so -0.1 dB gives 149 (gainText shows 150 as 0.0
        // and 135 as -1.5).
        QCOMPARE(page->pendingGain[3].value, 149);
        // -1.1 dB is not exact in binary; it still gives its own code.
        page->spbxOutEQGain[3]->setValue(-1.1);
        // 150 + (-1.1 × 10) = 139, even though -1.1 has no exact binary form.
        QCOMPARE(page->pendingGain[3].value, 139);
    }

    // Every band and graphic-equaliser slot: a value set while another control holds the
    // focus records nothing and selects nothing; the same edit in the focused control
    // selects the band and records the device code.
    void bandSlotsRecordOnlyWithFocus_data()
    {
        // Codes the focused edit must record: -2.5 dB in the gain box gives 150 - 25 = 125, and
        // the 0 dB buttons give 150. For the type combo and the bypass button the code is the
        // index and the checked state.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("frequency box") << "freq" << 300;
        QTest::newRow("gain slider") << "gainSlider" << 180;
        QTest::newRow("gain box in dB") << "gainBox" << 125;
        QTest::newRow("0 dB button") << "zero" << 150;
        QTest::newRow("Q box") << "q" << 7;
        QTest::newRow("type combo") << "type" << 2;
        QTest::newRow("bypass button") << "bypass" << 1;
        QTest::newRow("graphic slider") << "geqSlider" << 90;
        QTest::newRow("graphic 0 dB button") << "geqZero" << 150;
    }
    void bandSlotsRecordOnlyWithFocus()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QVERIFY(openPage(CH_MIC_A));
        const int b = 4;
        const bool geq = kind.startsWith("geq");
        // In graphic mode the page shows the graphic sliders, and selections go to the graphic
        // band.
        if (geq) {
            dev().setEqMode(CH_MIC_A, 1);
            dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
        }
        QWidget* control = nullptr;
        std::function<void()> edit, undo;
        const PendingParam* record = nullptr;
        if (kind == "freq") {
            control = page->spbxOutEQFreq[b];
            edit = [&] { page->spbxOutEQFreq[b]->setValue(code); };
            undo = [&] { page->spbxOutEQFreq[b]->setValue(100); };
            record = &page->pendingFreq[b];
        } else if (kind == "gainSlider") {
            control = page->sldrOutEQGain[b];
            edit = [&] { page->sldrOutEQGain[b]->setValue(code); };
            undo = [&] { page->sldrOutEQGain[b]->setValue(150); };
            record = &page->pendingGain[b];
        } else if (kind == "gainBox") {
            control = page->spbxOutEQGain[b];
            edit = [&] { page->spbxOutEQGain[b]->setValue(-2.5); };
            undo = [&] { page->spbxOutEQGain[b]->setValue(0.0); };
            record = &page->pendingGain[b];
        } else if (kind == "zero") {
            control = page->btnset0dB[b];
            edit = [&] { page->btnset0dB[b]->click(); };
            undo = [] {};
            record = &page->pendingGain[b];
        } else if (kind == "q") {
            control = page->spbxOutEQQ[b];
            edit = [&] { page->spbxOutEQQ[b]->setValue(code); };
            undo = [&] { page->spbxOutEQQ[b]->setValue(20); };
            record = &page->pendingQ[b];
        } else if (kind == "type") {
            control = page->cbxOutEQType[b];
            edit = [&] { page->cbxOutEQType[b]->setCurrentIndex(code); };
            undo = [&] { page->cbxOutEQType[b]->setCurrentIndex(0); };
            record = &page->pendingType[b];
        } else if (kind == "bypass") {
            control = page->btnOutEQBypass[b];
            edit = [&] { page->btnOutEQBypass[b]->click(); };
            undo = [&] { page->btnOutEQBypass[b]->setChecked(false); };
            record = &page->pendingBypass[b];
        } else if (kind == "geqSlider") {
            control = page->slider_g[b];
            edit = [&] { page->slider_g[b]->setValue(code); };
            undo = [&] { page->slider_g[b]->setValue(150); };
            record = &page->pendingGeq[b];
        } else {
            control = page->btnset0dB_g[b];
            edit = [&] { page->btnset0dB_g[b]->click(); };
            undo = [] {};
            record = &page->pendingGeq[b];
        }
        auto selected = [&] { return geq ? dev().getSelectedGeqBand() : dev().getSelectedBand(); };
        // Both selections start at 0, so a selection the edit makes shows as band 4.
        dev().setSelectedBand(0);
        dev().setSelectedGeqBand(0);

        page->setFocus();
        edit();
        QCOMPARE(record->count, 0);
        QCOMPARE(selected(), 0);
        // Undo restores the control's value, so that the focused edit below is a real change; a
        // setValue with the current value emits no change signal. The 0 dB buttons need no undo,
        // because a click is always delivered.
        undo();

        QVERIFY(focusOn(control));
        edit();
        QCOMPARE(selected(), b);
        QCOMPARE(record->count, 1);
        QCOMPARE(record->value, code);
        // The recorded edit carries the channel it was made on, which is used when the channel
        // changes before the tick.
        QCOMPARE(record->channel, int(CH_MIC_A));
    }

    // A frequency box reports a typed value only when it is confirmed or left; leaving
    // it (the focus already on the next control) is still the user's edit.
    void frequencyTypedAndLeftIsRecorded()
    {
        QVERIFY(openPage(CH_MAIN_L));
        CFreqSpinBox* box = page->spbxOutEQFreq[2];
        QVERIFY(focusOn(box));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("500"));
        // The frequency boxes have no keyboard tracking (see formTextsAndLanguage), so typed
        // digits report nothing until the box is confirmed or loses focus.
        QCOMPARE(page->pendingFreq[2].count, 0); // not reported while typing
        QVERIFY(focusOn(page->spbxOutEQFreq[3]));
        // The code expected for the typed 500 is whatever codeAtOrAbove gives from the frequency
        // table.
        const int typed = codeAtOrAbove(g_freqTable, FREQ_CODE_COUNT, 500.0);
        QCOMPARE(box->value(), typed);
        QCOMPARE(page->pendingFreq[2].count, 1);
        QCOMPARE(page->pendingFreq[2].value, typed);
        QCOMPARE(dev().getSelectedBand(), 2);
        // One tick writes the edit into the model and sends a single band request carrying the new
        // frequency.
        ticks(1);
        QCOMPARE(dev().getBandFreq(CH_MAIN_L, 2), typed);
        QCOMPARE(dev().sentOf(QStringLiteral("peq")).size(), 1);
        QCOMPARE(packedFreq(dev().sentOf(QStringLiteral("peq"))[0]), typed);

        // A value the page sets while the box is not focused stays unrecorded.
        box->setValue(300);
        // The tick has already cleared the record, so a count of 0 shows that the unfocused
        // setValue added nothing.
        QCOMPARE(page->pendingFreq[2].count, 0);
    }

    // Every slider whose slot records only under the focus takes the wheel focus, so a
    // wheel turn over it focuses it before moving it and the turn is recorded.
    void recordingSlidersTakeWheelFocus()
    {
        QVERIFY(openPage(CH_MUSIC_L));
        const Ui::WidgetOutChannel& u = page->ui;
        // The correction sliders plus every parametric and graphic gain slider record only while
        // focused, so each needs wheel focus.
        QList<QSlider*> sliders{u.Number_Slider, u.Simulate_Slider};
        for (QSlider* s : page->sldrOutEQGain)
            sliders << s;
        for (QSlider* s : page->slider_g)
            sliders << s;
        for (QSlider* s : sliders)
            QVERIFY2(s->focusPolicy() == Qt::WheelFocus, qPrintable(s->objectName()));
    }

    void gainStoredAtOnceAndSentTwice_data()
    {
        QTest::addColumn<bool>("graphic");
        QTest::newRow("parametric band") << false;
        QTest::newRow("graphic band") << true;
    }
    void gainStoredAtOnceAndSentTwice()
    {
        QFETCH(bool, graphic);
        QVERIFY(openPage(CH_MIC_A));
        if (graphic) {
            dev().setEqMode(CH_MIC_A, 1);
            dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
        }
        QSlider* slider = graphic ? page->slider_g[2] : page->sldrOutEQGain[2];
        QVERIFY(focusOn(slider));
        // Three focused edits leave the last value, 70, and a count of 2, not 3.
        for (int v : {50, 60, 70})
            slider->setValue(v);
        const PendingParam& p = graphic ? page->pendingGeq[2] : page->pendingGain[2];
        QCOMPARE(p.count, 2);
        QCOMPARE(p.value, 70);

        const QString op = graphic ? QStringLiteral("geqGain") : QStringLiteral("bandGain");
        auto model = [&] { return graphic ? dev().getGeqGain(CH_MIC_A, 2) : dev().getBandGain(CH_MIC_A, 2); };
        QList<int> sendTicks;
        // The record is written to the model on the first tick and sent only on later send ticks,
        // so each tick is checked for new sends.
        for (int t = 1; t <= 9; ++t) {
            const int before = dev().sentOf(op).size();
            ticks(1);
            if (t == 1)
                QCOMPARE(model(), 70); // stored on the first tick, before any send
            if (dev().sentOf(op).size() > before)
                sendTicks << page->tickCount.value();
        }
        // Sends fall on ticks 3 and 6; three ticks for 150 ms puts one tick at 50 ms.
        QCOMPARE(sendTicks, QList<int>({3, 6})); // two send ticks, 150 ms apart
        for (const SentOp& s : dev().sentOf(op))
            QCOMPARE(s, (SentOp{op, CH_MIC_A, 2, 70, 0}));
    }

    // One send tick with every kind of edit pending: the requests leave in the tick's order.
    void tickOrder()
    {
        // Eight kinds of record are set by hand in a jumbled order, and one send tick must put
        // them out in the tick's fixed order.
        QVERIFY(openPage(CH_MUSIC_L));
        dev().setSelectedBand(4);
        dev().setSelectedGeqBand(1);
        // With the count at 2 the next tick reaches 3, a send tick as in
        // gainStoredAtOnceAndSentTwice.
        page->tickCount.set(2); // the next tick is a send tick
        page->pendingGeq[1].record(120, CH_MUSIC_L);
        page->pendingQ[9].record(5, CH_MUSIC_L);
        page->pendingGain[4].record(140, CH_MUSIC_L);
        page->pendingFreq[4].record(300, CH_MUSIC_L);
        // The low pass is recorded before the high pass, yet the high pass leaves first, so the
        // order is the tick's, not the recording's.
        page->pendingLowPass.recordUnbounded(370, CH_MUSIC_L);
        page->pendingHighPass.recordUnbounded(60, CH_MUSIC_L);
        page->pendingNumber.recordUnbounded(20);
        page->pendingSelect[2].recordUnbounded(0);
        ticks(1);
        QStringList order;
        for (const SentOp& s : dev().sent)
            order << s.op + QString::number(s.op == "peq" ? s.b : s.a);
        // The label after peq is the band; after the others it is the first argument, which is the
        // channel for channel requests and the parameter index for mic and music. Band 4's
        // frequency and gain go out in one peq request first, and its gain also goes out as a
        // bandGain request.
        QCOMPARE(order, QStringList({"peq4", "bandGain2", "geqGain2", "peq9", "hpFreq2", "lpFreq2", "mic35",
                                     "music34"}));
        QCOMPARE(dev().getBandFreq(CH_MUSIC_L, 4), 300);
        QCOMPARE(dev().getBandGain(CH_MUSIC_L, 4), 140);
        QCOMPARE(dev().getGeqGain(CH_MUSIC_L, 1), 120);
    }

    void frequencyWrittenAndSentOnce_data()
    {
        QTest::addColumn<QList<int>>("edits");
        QTest::addColumn<int>("countAfterTick");
        QTest::newRow("one edit") << QList<int>{200} << 0;
        // Two edits before the first tick leave the record at 1 after that tick, yet over four
        // ticks the frequency is still sent only once, with the last value, 200.
        QTest::newRow("two edits") << QList<int>{190, 200} << 1;
    }
    void frequencyWrittenAndSentOnce()
    {
        QFETCH(QList<int>, edits);
        QFETCH(int, countAfterTick);
        QVERIFY(openPage(CH_MAIN_L));
        QVERIFY(focusOn(page->spbxOutEQFreq[4]));
        for (int v : edits)
            page->spbxOutEQFreq[4]->setValue(v);
        ticks(1);
        QCOMPARE(dev().getBandFreq(CH_MAIN_L, 4), 200);
        QCOMPARE(page->pendingFreq[4].count, countAfterTick);
        ticks(3);
        const QList<SentOp> peq = dev().sentOf(QStringLiteral("peq"));
        QCOMPARE(peq.size(), 1);
        QCOMPARE(peq[0].a, CH_MAIN_L);
        QCOMPARE(peq[0].b, 4);
        QCOMPARE(packedFreq(peq[0]), 200);
    }

    void filterSetByRefreshIsNotSent()
    {
        QVERIFY(openPage(CH_MUSIC_L));
        dev().setHighPassFreq(CH_MUSIC_L, 100);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MUSIC_L, 0);
        QCOMPARE(page->ui.sldrOutHPFFreq->value(), 100);
        // Six ticks span two send ticks, and the value moved by the refresh is still never sent.
        ticks(6);
        QVERIFY(dev().sentOf(QStringLiteral("hpFreq")).isEmpty());
        QCOMPARE(dev().getHighPassFreq(CH_MUSIC_L), 100);
    }

    // A refresh that runs between an edit and the next tick (another band's write, the
    // graph's redraw) shows the model's values; the edit still pending is kept.
    void refreshKeepsAnEditStillPending_data()
    {
        QTest::addColumn<bool>("filter");
        QTest::newRow("band Q in the focused box") << false;
        QTest::newRow("high-pass slider") << true;
    }
    void refreshKeepsAnEditStillPending()
    {
        QFETCH(bool, filter);
        QVERIFY(openPage(CH_CENTER));
        // The high-pass slider records without focus, while the Q box needs it.
        if (filter) {
            page->ui.sldrOutHPFFreq->setValue(120);
        } else {
            QVERIFY(focusOn(page->spbxOutEQQ[5]));
            page->spbxOutEQQ[5]->setValue(30);
        }
        // This refresh puts the model's old values back in the controls before the tick; the tick
        // must still write the recorded edit, not the refreshed control value.
        dev().notify(NOTIFY_CURVE_CHANGED, CH_CENTER, 0);
        ticks(1);
        if (filter) {
            QCOMPARE(dev().getHighPassFreq(CH_CENTER), 120);
            // Exactly one high-pass send follows, with the edited 120.
            QCOMPARE(dev().sentOf("hpFreq"), QList<SentOp>({{"hpFreq", CH_CENTER, 120}}));
        } else {
            QCOMPARE(dev().getBandQ(CH_CENTER, 5), uint8_t(30));
        }
    }

    void linkedPairWritesBothSendsForFirst_data()
    {
        // Each row sets one link flag in the program and edits from either side of the pair; first
        // is the pair's lower channel, and first + 1 is the other.
        QTest::addColumn<int>("linkOffset");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("gainEdit");
        QTest::newRow("frequency, microphones, from B")
            << int(ProgramImage::linkMicAB) << CH_MIC_B << CH_MIC_A << false;
        QTest::newRow("gain, music, from R")
            << int(ProgramImage::linkMusicLR) << CH_MUSIC_R << CH_MUSIC_L << true;
        QTest::newRow("frequency, main, from R")
            << int(ProgramImage::linkMainLR) << CH_MAIN_R << CH_MAIN_L << false;
        QTest::newRow("gain, surround, from L")
            << int(ProgramImage::linkSurroundLR) << CH_SURROUND_L << CH_SURROUND_L << true;
    }
    void linkedPairWritesBothSendsForFirst()
    {
        QFETCH(int, linkOffset);
        QFETCH(int, channel);
        QFETCH(int, first);
        QFETCH(bool, gainEdit);
        QVERIFY(openPage(channel));
        g_currentProgram[linkOffset] = 1;
        // The observer logs the model's refreshes from this point on, for the order check at the
        // end.
        RecordingObserver log(&dev());

        if (gainEdit) {
            QVERIFY(focusOn(page->sldrOutEQGain[1]));
            page->sldrOutEQGain[1]->setValue(180);
            // A gain edit is sent on send tick 3, while a frequency edit goes out on the first
            // tick.
            ticks(3);
            QCOMPARE(dev().getBandGain(first, 1), 180);
            QCOMPARE(dev().getBandGain(first + 1, 1), 180);
            const QList<SentOp> sends = dev().sentOf(QStringLiteral("bandGain"));
            QCOMPARE(sends.size(), 1);
            // The model holds the value on both channels, but the device gets one request,
            // addressed to the pair's first channel.
            QCOMPARE(sends[0], (SentOp{QStringLiteral("bandGain"), first, 1, 180, 0}));
        } else {
            QVERIFY(focusOn(page->spbxOutEQFreq[1]));
            page->spbxOutEQFreq[1]->setValue(250);
            ticks(1);
            QCOMPARE(dev().getBandFreq(first, 1), 250);
            QCOMPARE(dev().getBandFreq(first + 1, 1), 250);
            const QList<SentOp> peq = dev().sentOf(QStringLiteral("peq"));
            QCOMPARE(peq.size(), 1);
            QCOMPARE(peq[0].a, first);
            QCOMPARE(packedFreq(peq[0]), 250);
        }
        // NOTIFY_CURVE_CHANGED for the pair's first channel, then the second.
        const QList<int> curve = firstArgsOf(log, NOTIFY_CURVE_CHANGED);
        QVERIFY(curve.size() >= 2);
        // The curve refresh comes for the first channel, then for the second, whichever side was
        // edited.
        QCOMPARE(curve.mid(0, 2), QList<int>({first, first + 1}));
    }

    void unlinkedChannelWritesOnlyItself()
    {
        QVERIFY(openPage(CH_MIC_B));
        QVERIFY(focusOn(page->spbxOutEQFreq[1]));
        page->spbxOutEQFreq[1]->setValue(250);
        ticks(1);
        QCOMPARE(dev().getBandFreq(CH_MIC_B, 1), 250);
        QVERIFY(dev().getBandFreq(CH_MIC_A, 1) != 250);
        // With no link flag set, the edit reaches only the edited channel, in the model and in the
        // send.
        QCOMPARE(dev().sentOf(QStringLiteral("peq")).value(0).a, CH_MIC_B);
    }

    // After the tick wrote a filter edit, a change the graph's handle makes is not
    // undone by the editor.
    void graphHandleAfterAFilterEditStays()
    {
        QVERIFY(openPage(CH_MAIN_L));
        page->ui.sldrOutHPFFreq->setValue(120);
        ticks(1);
        QCOMPARE(dev().getHighPassFreq(CH_MAIN_L), 120);
        // The drag changes the model directly; the three ticks that follow must not write the old
        // 120 back, so the record must have ended when the tick wrote it.
        dev().dragHighPassFreq(CH_MAIN_L, 90);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MAIN_L, 0);
        ticks(3);
        QCOMPARE(dev().getHighPassFreq(CH_MAIN_L), 90);
        QCOMPARE(page->ui.spbxOutHPFFreq->value(), 90);
    }

    void subwooferFiltersDoNotCross_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("otherFilter");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("expected");
        // On the subwoofer the high pass is held below the low pass and the low pass above the
        // high pass: 230 over a low pass at 200 becomes 199, and 120 under a high pass at 150
        // becomes 151. A value already on the right side is kept.
        QTest::newRow("high pass above the low pass") << true << 200 << 230 << 199;
        QTest::newRow("low pass below the high pass") << false << 150 << 120 << 151;
        QTest::newRow("high pass below the low pass is kept") << true << 200 << 180 << 180;
    }
    void subwooferFiltersDoNotCross()
    {
        QFETCH(bool, highPass);
        QFETCH(int, otherFilter);
        QFETCH(int, edited);
        QFETCH(int, expected);
        QVERIFY(openPage(CH_SUB));
        if (highPass)
            dev().setLowPassFreq(CH_SUB, otherFilter);
        else
            dev().setHighPassFreq(CH_SUB, otherFilter);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_SUB, 0);
        // Two ticks let the refresh settle, and clearing the log then leaves only the sends of the
        // edit below.
        ticks(2);
        dev().sent.clear();

        PendingParam& p = highPass ? page->pendingHighPass : page->pendingLowPass;
        p.recordUnbounded(edited, CH_SUB);
        ticks(1);
        const QString op = highPass ? QStringLiteral("hpFreq") : QStringLiteral("lpFreq");
        QCOMPARE(dev().sentOf(op).size(), 1);
        QCOMPARE(dev().sentOf(op)[0], (SentOp{op, CH_SUB, expected}));
        QCOMPARE(highPass ? dev().getHighPassFreq(CH_SUB) : dev().getLowPassFreq(CH_SUB), expected);
    }

    void bandTypeChangeMovesFrequency()
    {
        QVERIFY(openPage(CH_MAIN_L));
        dev().setBandFreq(CH_MAIN_L, 2, 300);
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MAIN_L, 0);
        QVERIFY(focusOn(page->cbxOutEQType[2]));
        // Changing band 2 to low shelf moves its frequency from 300 to 238 and its gain to the 0
        // dB code, both in the model and in the single send.
        page->cbxOutEQType[2]->setCurrentIndex(EQ_TYPE_LOW_SHELF);
        ticks(1);
        QCOMPARE(dev().getBandType(CH_MAIN_L, 2), EQ_TYPE_LOW_SHELF);
        QCOMPARE(dev().getBandFreq(CH_MAIN_L, 2), 238);
        const QList<SentOp> peq = dev().sentOf(QStringLiteral("peq"));
        QCOMPARE(peq.size(), 1);
        QCOMPARE(packedFreq(peq[0]), 238);
        QCOMPARE(packedType(peq[0]), int(EQ_TYPE_LOW_SHELF));
        QCOMPARE(packedGain(peq[0]), GAIN_CODE_ZERO_DB);
    }

    void qOfEveryBandIsSent()
    {
        QVERIFY(openPage(CH_CENTER));
        QVERIFY(focusOn(page->spbxOutEQQ[1]));
        page->spbxOutEQQ[1]->setValue(20);
        QVERIFY(focusOn(page->spbxOutEQQ[5]));
        page->spbxOutEQQ[5]->setValue(30);
        ticks(1);
        QCOMPARE(dev().getBandQ(CH_CENTER, 1), uint8_t(20));
        QCOMPARE(dev().getBandQ(CH_CENTER, 5), uint8_t(30));
        const QList<SentOp> peq = dev().sentOf(QStringLiteral("peq"));
        // One peq request per edited band, in band order, each carrying its own Q in the low byte
        // of d.
        QCOMPARE(peq.size(), 2);
        QCOMPARE(packedQ(peq[0]), 20);
        QCOMPARE(packedQ(peq[1]), 30);
    }

    void resetQuestionAnsweredNo_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        // The texts follow the model's language: the default Chinese, or English when language is
        // 0.
        QTest::newRow("Chinese") << true << QStringLiteral("复位")
                                 << QStringLiteral("需要复位所有的滤波器吗?")
                                 << QStringList({QStringLiteral("是"), QStringLiteral("否")});
        QTest::newRow("English") << false << "Reset"
                                 << "Do you Reset all filter?" << QStringList({"Yes", "No"});
    }
    void resetQuestionAnsweredNo()
    {
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        QVERIFY(openPage(CH_SUB));
        if (!chinese)
            dev().language = 0;
        // Stored before the question, so the checks can see that declining leaves the band at 200.
        dev().storeBandGain(CH_SUB, 1, 200, false);
        page->on_btnOutEQReset_clicked();
        QCOMPARE(page->askedTitle, title);
        QCOMPARE(page->askedText, text);
        QCOMPARE(page->buttonTexts, buttons);
        QCOMPARE(dev().getBandGain(CH_SUB, 1), 200);
        QVERIFY(dev().sent.isEmpty());
        // Declining sends nothing and leaves the busy level at 0.
        QCOMPARE(dev().getBusyLevel(), 0);
    }

    // The form connects the slots named after its controls; nothing connects them again.
    void resetButtonAsksOnce()
    {
        QVERIFY(openPage(CH_SUB));
        page->ui.btnOutEQReset->click();
        // A second connection of the form's auto-connected slot would ask twice.
        QCOMPARE(page->questions, 1);
        QVERIFY(dev().sent.isEmpty());
    }

    void resetParametricSendsDefaultBands()
    {
        QVERIFY(openPage(CH_SUB));
        // Every band is moved away from its default first, so the checks below see real resets.
        for (int b = 0; b < 7; ++b)
            dev().setBandFreqGainQ(CH_SUB, b, 100 + b, 200, 5);
        page->answerYes = true;
        int busyDuringReset = -1;
        QString progressTitle, progressLabel;
        // The probe samples only while the reset lets the event loop run, and it stores the
        // highest busy level and the progress dialog's texts it sees.
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            busyDuringReset = qMax(busyDuringReset, dev().getBusyLevel());
            if (auto* progress = page->findChild<QProgressDialog*>()) {
                progressTitle = progress->windowTitle();
                progressLabel = progress->labelText();
            }
        });
        probe.start(5);
        page->on_btnOutEQReset_clicked();
        probe.stop();
        // While it runs the reset holds the busy level at 100; afterwards the dialog is deleted,
        // the level is 0 and the override cursor is removed.
        QCOMPARE(busyDuringReset, 100);
        QCOMPARE(progressTitle, QStringLiteral("复位操作"));
        QCOMPARE(progressLabel, QStringLiteral("复位滤波器，请稍等..."));
        QVERIFY(!page->findChild<QProgressDialog*>()); // closed and gone
        QCOMPARE(dev().getBusyLevel(), 0);
        QVERIFY(!QApplication::overrideCursor());

        // All 7 bands go out in band order with the 0 dB gain code, Q 26, type 0 and the default
        // frequency, and the model ends up holding the same values.
        const QList<SentOp> peq = dev().sentOf(QStringLiteral("peq"));
        QCOMPARE(peq.size(), 7);
        for (int b = 0; b < 7; ++b) {
            QCOMPARE(peq[b].a, CH_SUB);
            QCOMPARE(peq[b].b, b);
            QCOMPARE(packedGain(peq[b]), GAIN_CODE_ZERO_DB);
            QCOMPARE(packedQ(peq[b]), 26);
            QCOMPARE(packedType(peq[b]), 0);
            QCOMPARE(packedFreq(peq[b]), nearestFreqIndex(g_defaultBandFreqs[CH_SUB][b]));
            QCOMPARE(dev().getBandFreq(CH_SUB, b), packedFreq(peq[b]));
            QCOMPARE(dev().getBandGain(CH_SUB, b), GAIN_CODE_ZERO_DB);
        }
    }

    void resetGraphicOnSecondEffect()
    {
        QVERIFY(openPage(CH_EFFECT2));
        dev().language = 0;
        dev().setEqMode(CH_EFFECT2, 1);
        for (int b = 0; b < 10; ++b)
            dev().storeGeqGain(CH_EFFECT2, b, 100);
        // Band 0 of CH_EFFECT is set too, to show that the reset touches only the page's own
        // channel.
        dev().storeGeqGain(CH_EFFECT, 0, 100);
        page->answerYes = true;
        QString progressTitle, progressLabel;
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] {
            if (auto* progress = page->findChild<QProgressDialog*>()) {
                progressTitle = progress->windowTitle();
                progressLabel = progress->labelText();
            }
        });
        probe.start(5);
        page->on_btnOutEQReset_clicked();
        probe.stop();
        QCOMPARE(progressTitle, QStringLiteral("Reset"));
        QCOMPARE(progressLabel, QStringLiteral("Read filters,Please wait..."));
        for (int b = 0; b < 10; ++b)
            QCOMPARE(dev().getGeqGain(CH_EFFECT2, b), GAIN_CODE_ZERO_DB);
        QCOMPARE(dev().getGeqGain(CH_EFFECT, 0), 100);
        // One graphic request per band, 10 in all, and the sliders show the 0 dB code again.
        QCOMPARE(dev().sentOf(QStringLiteral("geqGain")).size(), 10);
        QCOMPARE(page->slider_g[9]->value(), GAIN_CODE_ZERO_DB);
    }

    void lockCovers_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("flagByte");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QRect>("geometry");
        // flagByte and mask give the channel's group bit in the device information; geometry is
        // where the lock overlay must sit for that channel.
        QTest::newRow("microphone") << CH_MIC_B << 1 << 0x02 << QRect(0, 2, 955, 400);
        QTest::newRow("music") << CH_MUSIC_L << 2 << 0x02 << QRect(0, 2, 950, 400);
        QTest::newRow("subwoofer") << CH_SUB << 2 << 0x20 << QRect(0, 15, 647, 400);
        QTest::newRow("center") << CH_CENTER << 2 << 0x80 << QRect(0, 15, 637, 400);
        QTest::newRow("effect 2") << CH_EFFECT2 << 1 << 0x04 << QRect(0, 15, 633, 400);
        QTest::newRow("main") << CH_MAIN_R << 3 << 0x01 << QRect(0, 15, 648, 400);
        QTest::newRow("surround") << CH_SURROUND_L << 1 << 0x80 << QRect(0, 15, 650, 400);
    }
    void lockCovers()
    {
        QFETCH(int, channel);
        QFETCH(int, flagByte);
        QFETCH(int, mask);
        QFETCH(QRect, geometry);
        QVERIFY(openPage(channel));
        ticks(1);
        QVERIFY(!isCovering(page->ui.THR_param));

        // Covering needs the group bit together with bit 0x01 of byte 0.
        dev().setDeviceInfoByte(flagByte, mask);
        ticks(1);
        QVERIFY(!isCovering(page->ui.THR_param)); // the group bit alone does not lock
        dev().setDeviceInfoByte(0, 1);
        ticks(1);
        QVERIFY(isCovering(page->ui.THR_param));
        QCOMPARE(page->ui.THR_param->geometry(), geometry);
        // Clearing the group bit uncovers, although byte 0's bit is still set.
        dev().setDeviceInfoByte(flagByte, 0);
        ticks(1);
        QVERIFY(!isCovering(page->ui.THR_param));

        // Another group's bit does not cover this channel.
        dev().setDeviceInfoByte(flagByte == 3 ? 1 : 3, flagByte == 3 ? 0x02 : 0x01);
        // A bit of another group (byte 1 bit 0x02 for main, otherwise byte 3 bit 0x01) does not
        // cover, with byte 0's bit still set from before.
        ticks(1);
        QVERIFY(!isCovering(page->ui.THR_param));
    }

    void automaticModeCoversOutputs_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("covered");
        QTest::newRow("subwoofer") << CH_SUB << true;
        QTest::newRow("center") << CH_CENTER << true;
        QTest::newRow("main") << CH_MAIN_L << true;
        QTest::newRow("surround") << CH_SURROUND_R << true;
        QTest::newRow("microphone") << CH_MIC_A << false;
        QTest::newRow("effect") << CH_EFFECT << false;
    }
    void automaticModeCoversOutputs()
    {
        QFETCH(int, channel);
        QFETCH(bool, covered);
        QVERIFY(openPage(channel));
        // An automatic-mode flag of 0 covers the output channels, subwoofer, center, main and
        // surround, but not the microphone or effect pages; 1 uncovers them, and the second
        // overlay never covers.
        g_currentProgram[ProgramImage::autoFlag] = 0;
        ticks(1);
        QCOMPARE(isCovering(page->ui.THR_param_3), covered);
        g_currentProgram[ProgramImage::autoFlag] = 1;
        ticks(1);
        QVERIFY(!isCovering(page->ui.THR_param_3));
        QVERIFY(!isCovering(page->ui.THR_param_2));
    }

    // With the program's style sheet and the installed fonts, the slope combos show every
    // item whole, inside their rows, and the lock overlays still cover the rows.
    void slopeCombosShowTheirItemsWhole_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("narrow rows") << CH_MIC_A;
        QTest::newRow("wide rows, smallest overlay") << CH_EFFECT;
        QTest::newRow("wide rows, output") << CH_CENTER;
    }
    void slopeCombosShowTheirItemsWhole()
    {
        QFETCH(int, channel);
        QVERIFY(openPage(channel));
        QFile sheet(QStringLiteral(":/stylesheet/styleSheet.txt"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        page->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        // Automatic mode off shows the sing/dance overlay on the output channel, so
        // slopeComboFault also checks that overlay there.
        g_currentProgram[ProgramImage::autoFlag] = 0;
        ticks(1);
        for (QComboBox* combo : {page->ui.cbxHPFSlope, page->ui.cbxLPFSlope})
            QCOMPARE(slopeComboFault(*page, combo), QString());
    }

    // The slope combos' width is measured once and kept; it follows what it depends on:
    // the font, also one a style sheet sets, and the items.
    void slopeCombosFollowFontAndItems_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("larger page font") << "font";
        QTest::newRow("style sheet font") << "sheet";
        QTest::newRow("longer item") << "item";
    }
    void slopeCombosFollowFontAndItems()
    {
        QFETCH(QString, change);
        QVERIFY(openPage(CH_EFFECT));
        // Two ticks let the first measurement happen, so before is the kept width.
        ticks(2);
        const Ui::WidgetOutChannel& u = page->ui;
        const int before = u.cbxLPFSlope->width();
        if (change == "font") {
            QFont big = page->font();
            big.setPointSize(24);
            page->setFont(big);
        } else if (change == "sheet") {
            page->setStyleSheet(QStringLiteral("QComboBox { font-size: 24pt; }"));
        } else {
            // Item 14 is made four times as long, which must widen the combo at the next tick.
            u.cbxLPFSlope->setItemText(14, u.cbxLPFSlope->itemText(14).repeated(4));
        }
        ticks(1);
        // The width grows on the next tick, and the items still fit with the layout unchanged
        // around them.
        QVERIFY(u.cbxLPFSlope->width() > before);
        for (QComboBox* combo : {u.cbxHPFSlope, u.cbxLPFSlope})
            QCOMPARE(slopeComboFault(*page, combo), QString());
    }

    void refreshRangesPerChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QPoint>("highPass");
        QTest::addColumn<QPoint>("lowPass");
        QTest::addColumn<int>("bandMax");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("levelPanel");
        // QPoint holds a range as (minimum, maximum). Columns counts the shown parametric bands;
        // the graphic panel shows at most 10 of them, so 15 gives 10 and 7 stays 7.
        QTest::newRow("mic A") << CH_MIC_A << QPoint(35, 155) << QPoint(367, 394) << 394 << 15 << false;
        QTest::newRow("music R") << CH_MUSIC_R << QPoint(35, 155) << QPoint(367, 394) << 394 << 15 << true;
        QTest::newRow("sub") << CH_SUB << QPoint(35, 238) << QPoint(65, 274) << 274 << 7 << false;
        QTest::newRow("center") << CH_CENTER << QPoint(35, 176) << QPoint(286, 394) << 394 << 10 << false;
        QTest::newRow("effect") << CH_EFFECT << QPoint(35, 238) << QPoint(346, 394) << 394 << 10 << false;
        QTest::newRow("main L") << CH_MAIN_L << QPoint(35, 155) << QPoint(367, 394) << 394 << 10 << false;
        QTest::newRow("surround R") << CH_SURROUND_R << QPoint(35, 155) << QPoint(367, 394) << 394 << 7
                                    << false;
        QTest::newRow("effect 2") << CH_EFFECT2 << QPoint(35, 238) << QPoint(346, 394) << 394 << 10 << false;
    }
    void refreshRangesPerChannel()
    {
        QFETCH(int, channel);
        QFETCH(QPoint, highPass);
        QFETCH(QPoint, lowPass);
        QFETCH(int, bandMax);
        QFETCH(int, columns);
        QFETCH(bool, levelPanel);
        // Starting from the subwoofer forces every other channel's ranges to widen from the
        // narrowest ones.
        QVERIFY(openPage(CH_SUB)); // from the narrowest ranges
        dev().setSelectedChannel(channel);
        const Ui::WidgetOutChannel& u = page->ui;
        // The spin box and the slider of each filter must carry the same range.
        QCOMPARE(QPoint(u.spbxOutHPFFreq->minimum(), u.spbxOutHPFFreq->maximum()), highPass);
        QCOMPARE(QPoint(u.sldrOutHPFFreq->minimum(), u.sldrOutHPFFreq->maximum()), highPass);
        QCOMPARE(QPoint(u.spbxOutLPFFreq->minimum(), u.spbxOutLPFFreq->maximum()), lowPass);
        QCOMPARE(QPoint(u.sldrOutLPFFreq->minimum(), u.sldrOutLPFFreq->maximum()), lowPass);
        for (int b = 0; b < 7; ++b)
            QCOMPARE(page->spbxOutEQFreq[b]->maximum(), bandMax);
        QCOMPARE(u.sldrOutEQFreq->maximum(), bandMax);
        int shown = 0;
        for (QWidget* col : page->bandColumn)
            shown += col->isVisibleTo(u.peqwidget);
        QCOMPARE(shown, columns);
        int geqShown = 0;
        for (QWidget* col : page->geqColumn)
            geqShown += col->isVisibleTo(u.geqwidget);
        QCOMPARE(geqShown, qMin(columns, 10));
        QCOMPARE(u.widget_LovTAR->isVisibleTo(page.get()), levelPanel);
        // The microphone input selectors and the _mike combos stay hidden on every channel, and
        // label_5 stays shown.
        QVERIFY(!u.widget_MICInput_Select->isVisibleTo(page.get()));
        QVERIFY(!u.spbxOutHPFFreq_mike->isVisibleTo(page.get()));
        QVERIFY(!u.spbxOutLPFFreq_mike->isVisibleTo(page.get()));
        QVERIFY(u.label_5->isVisibleTo(page.get()));
        // The GEQ labels show the gain and the channel's band texts, hidden columns too.
        for (int g = 0; g < 10; ++g) {
            // All 10 graphic labels are checked, hidden columns included.
            QCOMPARE(page->label_g[g]->text(),
                     CWidgetOutChannel::gainText(page->slider_g[g]->value()) + "dB");
            QCOMPARE(page->str_g[g]->text(), g_bandLabelTexts[channel][g] + "Hz");
        }
    }

    void pendingEditStaysOnItsChannel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("band gain") << "gain";
        QTest::newRow("band frequency") << "freq";
        QTest::newRow("band Q") << "q";
        QTest::newRow("graphic gain") << "geq";
        QTest::newRow("band type") << "type";
        QTest::newRow("high pass") << "highpass";
        QTest::newRow("low pass") << "lowpass";
    }
    void pendingEditStaysOnItsChannel()
    {
        QFETCH(QString, kind);
        QVERIFY(openPage(CH_MIC_A));
        const int other = CH_MUSIC_R;
        const Ui::WidgetOutChannel& u = page->ui;
        // Reads the value of the edited kind on band 2, or the channel's filter, from the model
        // for channel ch.
        auto read = [&](int ch) {
            if (kind == "gain")
                return dev().getBandGain(ch, 2);
            if (kind == "freq")
                return dev().getBandFreq(ch, 2);
            if (kind == "q")
                return int(dev().getBandQ(ch, 2));
            if (kind == "geq")
                return dev().getGeqGain(ch, 2);
            if (kind == "type")
                return int(dev().getBandType(ch, 2));
            if (kind == "lowpass")
                return dev().getLowPassFreq(ch);
            return dev().getHighPassFreq(ch);
        };
        // The other channel's value before the edit, to prove the tick leaves it alone.
        const int otherBefore = read(other);
        int edited = 0;
        if (kind == "gain") {
            QVERIFY(focusOn(page->sldrOutEQGain[2]));
            page->sldrOutEQGain[2]->setValue(edited = 200);
        } else if (kind == "freq") {
            QVERIFY(focusOn(page->spbxOutEQFreq[2]));
            page->spbxOutEQFreq[2]->setValue(edited = 300);
        } else if (kind == "q") {
            QVERIFY(focusOn(page->spbxOutEQQ[2]));
            page->spbxOutEQQ[2]->setValue(edited = 3);
        } else if (kind == "geq") {
            dev().setEqMode(CH_MIC_A, 1);
            dev().setEqMode(other, 1);
            dev().notify(NOTIFY_CURVE_CHANGED, CH_MIC_A, 0);
            QVERIFY(focusOn(page->slider_g[2]));
            page->slider_g[2]->setValue(edited = 210);
        } else if (kind == "type") {
            QVERIFY(focusOn(page->cbxOutEQType[2]));
            page->cbxOutEQType[2]->setCurrentIndex(edited = EQ_TYPE_HIGH_SHELF);
        } else if (kind == "lowpass") {
            u.sldrOutLPFFreq->setValue(edited = 380);
        } else {
            u.sldrOutHPFFreq->setValue(edited = 120);
        }
        // The user picks another channel before the tick ran.
        page->setFocus();
        // The new channel also has band 2 selected, so an edit written to the selection instead of
        // its own channel would land on the other channel.
        dev().setSelectedChannel(other);
        dev().setSelectedBand(2);
        dev().setSelectedGeqBand(2);
        // Seven ticks cover the send ticks 3 and 6.
        ticks(7);

        QCOMPARE(read(other), otherBefore);
        QCOMPARE(read(CH_MIC_A), edited);
        bool sentForOwnChannel = false;
        for (const SentOp& s : dev().sent) {
            // Mic and music sends carry a parameter index, not a channel, so they are skipped.
            if (s.op == "mic" || s.op == "music")
                continue;
            QVERIFY2(s.a != other, qPrintable(QStringLiteral("sent to the new channel: ") + s.op));
            sentForOwnChannel = sentForOwnChannel || s.a == CH_MIC_A;
        }
        QVERIFY(sentForOwnChannel);
    }

    // Edits of several controls pending when the user picks a channel whose filter
    // ranges differ: completing one of them shows the new channel in the controls
    // (clamped to the old ranges); that must not replace the others.
    void severalPendingEditsReachTheirChannel()
    {
        // Three edits are pending when the subwoofer is chosen, and the subwoofer's filter values
        // lie outside the microphone ranges, so the refresh clamps them.
        QVERIFY(openPage(CH_MIC_A));
        dev().setHighPassFreq(CH_SUB, 100);
        dev().setLowPassFreq(CH_SUB, 200); // below the microphones' low-pass range
        page->ui.sldrOutHPFFreq->setValue(120);
        page->ui.sldrOutLPFFreq->setValue(370);
        QVERIFY(focusOn(page->spbxOutEQFreq[2]));
        page->spbxOutEQFreq[2]->setValue(300);
        page->setFocus();
        // Focus was moved away first, so the refresh that shows the subwoofer in the controls is
        // not recorded as an edit.
        dev().setSelectedChannel(CH_SUB);
        ticks(6);

        // Each edit reaches the microphone channel; the subwoofer keeps 100 and 200, and each kind
        // is sent exactly once, to the microphone.
        QCOMPARE(dev().getHighPassFreq(CH_MIC_A), 120);
        QCOMPARE(dev().getLowPassFreq(CH_MIC_A), 370);
        QCOMPARE(dev().getBandFreq(CH_MIC_A, 2), 300);
        QCOMPARE(dev().getHighPassFreq(CH_SUB), 100);
        QCOMPARE(dev().getLowPassFreq(CH_SUB), 200);
        QCOMPARE(dev().sentOf("hpFreq"), QList<SentOp>({{"hpFreq", CH_MIC_A, 120}}));
        QCOMPARE(dev().sentOf("lpFreq"), QList<SentOp>({{"lpFreq", CH_MIC_A, 370}}));
        const QList<SentOp> peq = dev().sentOf("peq");
        QCOMPARE(peq.size(), 1);
        QCOMPARE(peq[0].a, int(CH_MIC_A));
        QCOMPARE(packedFreq(peq[0]), 300);
    }

    void invalidSelectedChannelStopsTheTick()
    {
        QVERIFY(openPage(CH_MIC_A));
        const QRect before = page->ui.THR_param->geometry();
        // 12 is not a valid channel: the page follows the selection, but the tick then stops
        // before sending or moving the overlay.
        dev().setSelectedChannel(12);
        QCOMPARE(page->channel, 12);
        page->pendingSelect[0].recordUnbounded(2);
        ticks(2);
        QCOMPARE(page->channel, 12);
        QVERIFY(dev().sent.isEmpty());
        QCOMPARE(page->ui.THR_param->geometry(), before);
    }

    void selectorsAndCorrectionsSentTwice()
    {
        QVERIFY(openPage(CH_MUSIC_L));
        for (int i = 0; i < 5; ++i)
            page->ui.checkBox_A1->click();
        // Five clicks leave the checkbox toggled relative to its start, and the record counts all
        // five.
        const int a1 = page->ui.checkBox_A1->isChecked() ? 1 : 0;
        QCOMPARE(int(page->pendingSelect[0].count), 5);
        // Within four ticks the final state goes out exactly twice.
        ticks(4);
        QCOMPARE(dev().sentOf("mic"),
                 QList<SentOp>({{"mic", MIC_PARAM_SELECT_1, a1}, {"mic", MIC_PARAM_SELECT_1, a1}}));

        dev().sent.clear();
        // A24 and B24 exclude each other: B24 clears A24 and gives 2, and clicking B24 again gives
        // 0.
        page->ui.checkBox_A24->click();
        page->ui.checkBox_B24->click();
        QVERIFY(!page->ui.checkBox_A24->isChecked());
        QVERIFY(page->ui.checkBox_B24->isChecked());
        QCOMPARE(int(page->pendingSelect[1].value), 2);
        page->ui.checkBox_B24->click();
        QCOMPARE(int(page->pendingSelect[1].value), 0);
        // The final 0 is sent twice in three ticks.
        ticks(3);
        QCOMPARE(dev().sentOf("mic"),
                 QList<SentOp>({{"mic", MIC_PARAM_SELECT_24, 0}, {"mic", MIC_PARAM_SELECT_24, 0}}));
    }

    void levelCorrectionConversions_data()
    {
        QTest::addColumn<bool>("digital");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("code");
        // Digital: code = 24 + 2 × dB, so -6.5 gives 24 - 13 = 11 and 0 gives 24. Analogue: code =
        // dB / 3, so 6 gives 2 and 3 gives 1.
        QTest::newRow("digital -6.5 dB") << true << -6.5 << 11;
        QTest::newRow("digital 0 dB") << true << 0.0 << 24;
        QTest::newRow("analogue 6 dB") << false << 6.0 << 2;
        QTest::newRow("analogue 3 dB") << false << 3.0 << 1;
    }
    void levelCorrectionConversions()
    {
        QFETCH(bool, digital);
        QFETCH(double, typed);
        QFETCH(int, code);
        QVERIFY(openPage(CH_MUSIC_L));
        QDoubleSpinBox* box = digital ? page->ui.SpinBoxNumber : page->ui.SpinBoxSimulate;
        QSlider* twin = digital ? page->ui.Number_Slider : page->ui.Simulate_Slider;
        // A starting value away from the tested one makes the focused setValue a real change.
        box->setValue(digital ? -1.0 : 0.0);
        QVERIFY(focusOn(box));
        box->setValue(typed);
        const PendingByte& p = digital ? page->pendingNumber : page->pendingSimulate;
        QCOMPARE(int(p.value), code);
        QCOMPARE(int(p.count), 1); // the twin slider's echo records nothing
        QCOMPARE(twin->value(), code);
        // One tick sends the code once, under the parameter of the box's kind.
        ticks(1);
        const QList<SentOp> sends = dev().sentOf("music");
        QCOMPARE(sends.size(), 1);
        QCOMPARE(sends[0].a, digital ? MUSIC_PARAM_DIGITAL_CORRECTION : MUSIC_PARAM_ANALOG_CORRECTION);
        QCOMPARE(sends[0].b, code);
    }

    void slopeEditsAtOnce_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::newRow("high pass") << true;
        QTest::newRow("low pass") << false;
    }
    void slopeEditsAtOnce()
    {
        QFETCH(bool, highPass);
        QVERIFY(openPage(CH_MUSIC_R));
        g_currentProgram[ProgramImage::linkMusicLR] = 1;
        // A refresh that shows the model's slope sends nothing.
        dev().notify(NOTIFY_CURVE_CHANGED, CH_MUSIC_R, 0);
        QVERIFY(dev().sent.isEmpty());
        (highPass ? page->ui.cbxHPFSlope : page->ui.cbxLPFSlope)->setCurrentIndex(4);
        // Picks the model's high- or low-pass slope getter through a member pointer on IDEVICE.
        const auto slope = highPass ? &IDEVICE::getHighPassSlope : &IDEVICE::getLowPassSlope;
        QCOMPARE((dev().*slope)(CH_MUSIC_L), uint8_t(4));
        QCOMPARE((dev().*slope)(CH_MUSIC_R), uint8_t(4));
        const QString op = highPass ? QStringLiteral("hpSlope") : QStringLiteral("lpSlope");
        // The slope is stored at once, with no tick, on both linked channels; the single send is
        // addressed to the edited channel R, not to the pair's first.
        QCOMPARE(dev().sent, QList<SentOp>({{op, CH_MUSIC_R, 4}}));
    }

    void modeAndBypassButtons()
    {
        QVERIFY(openPage(CH_MAIN_R));
        g_currentProgram[ProgramImage::linkMainLR] = 1;
        // The mode switch changes only the shown channel and sends eqSwitch 1 for R; bypass sets
        // both linked channels and sends eqSwitch 0 for L, the pair's first.
        page->ui.radioButton_geq->click();
        QCOMPARE(dev().getEqMode(CH_MAIN_R), uint8_t(1));
        QCOMPARE(dev().getEqMode(CH_MAIN_L), uint8_t(0)); // the mode ignores the link
        QVERIFY(page->ui.geqwidget->isVisibleTo(page.get()));
        QVERIFY(!page->ui.peqwidget->isVisibleTo(page.get()));
        page->ui.btnBypass->click();
        QCOMPARE(dev().getEqBypass(CH_MAIN_L), uint8_t(1));
        QCOMPARE(dev().getEqBypass(CH_MAIN_R), uint8_t(1));
        QCOMPARE(dev().sent, QList<SentOp>({{"eqSwitch", 1, CH_MAIN_R, 1}, {"eqSwitch", 0, CH_MAIN_L, 1}}));
    }

    void programLoadedTakesPageValuesAndLoadsChannels()
    {
        QVERIFY(openPage(CH_MUSIC_L));
        ProgramImage image;
        image[ProgramImage::sourceSelect] = 2;
        image[ProgramImage::sourceSelect + 1] = 0;
        image[ProgramImage::sourceSelect + 2] = 1;
        image[ProgramImage::outSimulate] = 2;
        image[ProgramImage::outSimulate + 1] = 20;
        // Filter entry 204 is given frequency 120 and slope 3; the check below expects music L's
        // high pass to take them.
        image.setFilter(204, [] {
            ImageFilter f;
            f.setFreq(120);
            f.setSlope(3);
            return f;
        }());
        image[ProgramImage::autoFlag] = 1;
        image.setValidMark();
        g_currentProgram = image;
        // A loaded program sets the page's pending values without counting them as edits, so a
        // count of 0 means the tick does not send them.
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(int(page->pendingSelect[0].value), 2);
        QCOMPARE(int(page->pendingSelect[2].value), 1);
        QCOMPARE(int(page->pendingSimulate.value), 2);
        QCOMPARE(int(page->pendingNumber.value), 20);
        QCOMPARE(int(page->pendingNumber.count), 0);
        QCOMPARE(dev().getHighPassFreq(CH_MUSIC_L), 120);
        // The channel on show takes the loaded program at once, without a channel change,
        // and nothing is sent.
        QCOMPARE(page->ui.Number_Slider->value(), 20);
        QVERIFY(page->ui.checkBox_B1->isChecked());
        QCOMPARE(page->ui.spbxOutHPFFreq->value(), 120);
        // Six ticks span two send ticks, and the loaded values never become sends.
        for (int i = 0; i < 6; ++i)
            dev().tick();
        QCOMPARE(dev().sent, QList<SentOp>());
    }

    // The slope combos show their longest item whole in the font they draw with, also when
    // the page was laid out before a style sheet with a wider font first reached them.
    void slopeCombosFitTheirItems()
    {
        model = std::make_unique<ModelScope>();
        page = std::make_unique<TestPage>();
        // The sheet is set and the tick lays the page out before it is first shown, so the combos
        // must be sized again once the sheet's 15 pt font is in effect.
        page->setStyleSheet(QStringLiteral("QComboBox { font-size: 15pt; }"));
        dev().setSelectedChannel(CH_MIC_A);
        dev().tick(); // laid out before the page was ever shown
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        for (QComboBox* slope : {page->ui.cbxHPFSlope, page->ui.cbxLPFSlope}) {
            QCOMPARE(slope->font().pointSize(), 15);
            QVERIFY2(
                slope->width() >= slope->sizeHint().width(),
                qPrintable(QStringLiteral("%1 < %2").arg(slope->width()).arg(slope->sizeHint().width())));
        }
    }

    // Any refresh disables the page while the view flags say so.
    void viewFlagsDisableThePage_data()
    {
        QTest::addColumn<int>("flagA");
        QTest::addColumn<int>("flagB");
        QTest::addColumn<bool>("enabled");
        // A alone disables the page; A with B, or (as tst_ingain shows) neither, leaves it
        // enabled.
        QTest::newRow("A only") << 1 << 0 << false;
        QTest::newRow("A and B") << 1 << 1 << true;
    }
    void viewFlagsDisableThePage()
    {
        QFETCH(int, flagA);
        QFETCH(int, flagB);
        QFETCH(bool, enabled);
        QVERIFY(openPage(CH_MIC_A));
        dev().setViewFlagA(flagA, 0, 0);
        dev().setViewFlagB(flagB);
        dev().notify(NOTIFY_INIT, 0, 0);
        QCOMPARE(page->isEnabled(), enabled);
    }

    void selectionHighlight()
    {
        QVERIFY(openPage(CH_MIC_A));
        dev().setSelectedBand(3);
        // Only the selected band's handle gets the selected style; all 15 others get the normal
        // style.
        for (int b = 0; b < 15; ++b)
            QCOMPARE(page->sldrOutEQGain[b]->styleSheet(),
                     QString::fromLatin1(b == 3 ? HANDLE_STYLE_SELECTED : HANDLE_STYLE_NORMAL));
        page->sldrOutEQGain[5]->setStyleSheet(QStringLiteral("marker"));
        // With the selection unchanged, this refresh does not rewrite slider 5's sheet, so the
        // marker stays.
        dev().notify(NOTIFY_BAND_SELECTED, 0, 0);
        QCOMPARE(page->sldrOutEQGain[5]->styleSheet(), QStringLiteral("marker"));
    }

    void gainText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Text = (code - 150) / 10 with one decimal: 270 gives 12.0, 0 gives -15.0 and 135 gives
        // -1.5.
        QTest::newRow("0 dB") << 150 << "0.0";
        QTest::newRow("top") << 270 << "12.0";
        QTest::newRow("bottom") << 0 << "-15.0";
        QTest::newRow("+0.1") << 151 << "0.1";
        QTest::newRow("-0.1") << 149 << "-0.1";
        QTest::newRow("-1.5") << 135 << "-1.5";
    }
    void gainText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(CWidgetOutChannel::gainText(code), text);
    }

    void formTextsAndLanguage()
    {
        QVERIFY(openPage(CH_MIC_A));
        const Ui::WidgetOutChannel& u = page->ui;
        QCOMPARE(u.cbxHPFSlope->count(), 15);
        QCOMPARE(u.cbxLPFSlope->itemText(6), QStringLiteral("-24dB贝塞尔"));
        QCOMPARE(u.spbxOutHPFFreq_mike->count(), 37);
        QCOMPARE(u.spbxOutLPFFreq_mike->itemText(16), QStringLiteral("20.0KHz"));
        // The frequency boxes report only on confirmation, and the gain boxes report as the user
        // types.
        QVERIFY(!page->spbxOutEQFreq[0]->keyboardTracking());
        QVERIFY(page->spbxOutEQGain[0]->keyboardTracking());
        QCOMPARE(page->spbxOutEQFreq[9]->minimum(), 35);
        QCOMPARE(page->spbxOutEQFreq[9]->maximum(), 394);

        ticks(1); // the first tick applies the model's language (Chinese)
        QCOMPARE(u.label->text(), QStringLiteral("频率"));
        QCOMPARE(u.label_2->text(), QStringLiteral("增益"));
        QCOMPARE(u.label_4->text(), QStringLiteral("EQ类型"));
        // After the switch to English, retranslateTable changes label, label_2 and label_4, while
        // label_3 keeps its Chinese text.
        page->language = 0;
        page->retranslateTable();
        QCOMPARE(u.label->text(), QStringLiteral("Freq"));
        QCOMPARE(u.label_2->text(), QStringLiteral("Gain"));
        QCOMPARE(u.label_4->text(), QStringLiteral("EQ type"));
        QCOMPARE(u.label_3->text(), QStringLiteral("带宽"));
        // After the channel change, band 6's type combo carries the English item text, while band
        // 5's still carries the Chinese one.
        dev().setSelectedChannel(CH_MIC_B);
        QCOMPARE(page->cbxOutEQType[6]->itemText(2), QStringLiteral("Treble"));
        QCOMPARE(page->cbxOutEQType[5]->itemText(2), QStringLiteral("高音"));
    }

    void everyNamedControlExists()
    {
        QVERIFY(openPage(CH_MIC_A));
        QStringList names{"peqwidget",
                          "widget_2",
                          "geqwidget",
                          "widget_HighPass",
                          "widget_LowPass",
                          "sldrOutHPFFreq",
                          "spbxOutLPFFreq",
                          "spbxOutHPFFreq_mike",
                          "cbxLPFSlope",
                          "label_5",
                          "label_6",
                          "btnOutEQReset",
                          "btnBypass",
                          "radioButton_peq",
                          "radioButton_geq",
                          "THR_param",
                          "THR_param_2",
                          "THR_param_3",
                          "widget",
                          "sldrOutEQFreq",
                          "sldrOutEQQ",
                          "widget_LovTAR",
                          "Number_Slider",
                          "Simulate_Slider",
                          "SpinBoxNumber",
                          "SpinBoxSimulate",
                          "widget_MICInput_Select",
                          "checkBox_B35",
                          "slider_g14",
                          "str_g15"};
        // The form names the first control of each row without a suffix and the others _2 to _15;
        // the graphic controls are numbered 1 to 10.
        for (int n = 2; n <= 15; ++n)
            names << QStringLiteral("widgetEQ_%1").arg(n);
        for (const char* stem : {"btnset0dB", "sldrOutEQGain", "spbxOutEQGain", "spbxOutEQFreq", "spbxOutEQQ",
                                 "cbxOutEQType", "btnOutEQBypass"}) {
            names << QString::fromLatin1(stem);
            for (int n = 2; n <= 15; ++n)
                names << QStringLiteral("%1_%2").arg(QString::fromLatin1(stem)).arg(n);
        }
        for (int k = 1; k <= 10; ++k)
            for (const char* stem : {"widget_geq", "btnset0dB_g", "slider_g", "label_g", "str_g"})
                names << QStringLiteral("%1%2").arg(QString::fromLatin1(stem)).arg(k);
        for (int i = 2; i <= 22; ++i)
            names << QStringLiteral("label_%1").arg(i);
        names << "label";
        for (const QString& n : names)
            QVERIFY2(page->findChild<QWidget*>(n), qPrintable(n));
        // The frequency, Q and gain boxes must also have their own spin box classes, which the
        // page relies on.
        QVERIFY(page->findChild<CFreqSpinBox*>("spbxOutEQFreq_12"));
        QVERIFY(page->findChild<CEQQSpinBox*>("spbxOutEQQ_3"));
        QVERIFY(page->findChild<QDoubleSpinBoxCliced*>("spbxOutEQGain_15"));
    }
};

QTEST_MAIN(TestOutChannel)
#include "tst_outchannel.moc"

// The delay and compressor page on the recording model: the form, the load, the delay,
// compressor and curve edits and what its tick sends.

#include "compressor.h"
#include "compressorcur.h"
#include "delay/formdelaycompress.h"
#include "mikemultcomp.h"
#include "programimage.h"
#include "recordingdevice.h"
#include "spinboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

namespace
{

// Tests for the delay and compressor page, run against a recording device model. Each test builds
// a PageFixture that owns a ModelScope and a shown Formdelaycompress. It gives a control the focus
// before changing it, so the page's focus test accepts the change as an edit, then advances ticks
// and compares the device's sent list with SentOp values built by op. Program bytes are written
// and read through g_currentProgram, and device notifications such as a program load or an
// auxiliary change drive the page's reload paths. Most checks pair the widget, the device model
// and the image bytes right after an edit, then what goes out on later ticks.
SentOp op(const char* name, int a = 0, int b = 0, int c = 0)
{
    return SentOp{QString::fromLatin1(name), a, b, c};
}

// The page shown and active, so that controls given the focus pass the focus test.
struct PageFixture {
    // Declared before the page, so by C++ member order the model is built before the page and
    // destroyed after it.
    ModelScope model;
    Formdelaycompress page;
    PageFixture()
    {
        page.show();
        page.activateWindow();
    }
    // Tests whose edits rely on focus QVERIFY this first; a page that never became active would
    // fail the focus test.
    bool ready() { return QTest::qWaitForWindowActive(&page); }
    FormdelaycompressForm& ui() { return *page.ui; }
    RecordingDevice& dev() { return *model.device; }
    QList<SentOp>& sent() { return model.device->sent; }
    // Focus comes first because a value set on an unfocused control is not taken as an edit.
    template <typename W, typename V> void edit(W* w, V v)
    {
        w->setFocus();
        w->setValue(v);
    }
    void pick(QComboBox* c, int i)
    {
        c->setFocus();
        c->setCurrentIndex(i);
    }
    void click(QAbstractButton* b)
    {
        b->setFocus();
        b->click();
    }
    // Shows channel row on the multi-point editor through the list.
    void chooseListRow(int row)
    {
        // The list table picks the channel shown on the multi-point editor; row r maps to the
        // channel in listRowsMapToChannels' table.
        QTableWidget* t = ui().tableWidgetcom;
        t->setFocus();
        t->setCurrentCell(row, 0);
        // setCurrentCell alone does not emit clicked, which Qt sends only for real mouse clicks,
        // so the signal is emitted by hand to reach the page's handler.
        emit t->clicked(t->model()->index(row, 0));
    }
};

// Reads one byte of the current program image as an int, for comparisons against codes.
int imageByte(int offset)
{
    return g_currentProgram[offset];
}

} // namespace

// QtTest runs each private slot in turn; a slot ending in _data supplies the rows its partner slot
// fetches with QFETCH.
class TestDelayCompress : public QObject
{
    Q_OBJECT

private slots:
    void formStartsQuiet();
    void formRanges();
    void outputAxisTitleFitsItsStrip();
    void delayEdits_data();
    void delayEdits();
    void gangedSurroundSendsBothInOneTick();
    void rowLinkCopiesToPartnerOnly();
    void delaysLoadWithSwitch();
    void valuesShownWhileFocusedAreNoEdits_data();
    void valuesShownWhileFocusedAreNoEdits();
    void linkedKneeOnMicB();
    void typedThresholdKeepsOrShowsStep_data();
    void typedThresholdKeepsOrShowsStep();
    void thresholdDrag_data();
    void thresholdDrag();
    void linkedThresholdDragSendsEditedChannel();
    void listRowsMapToChannels();
    void thirdPointHeight_data();
    void thirdPointHeight();
    void typedPointKeptWhenLeft();
    void resetOnLinkedMusicR();
    void viewClicksInOneTick();
    void linkedCurveChangeFillsBothBlocks();
    void chosenChannelsFollowWhatIsShown();
    void pairLinkBoxes();
    void surroundShowHide();
    void coversFollowLocks();
    void levelTableFollowsCurveAndChannel();
    void formWaitsForFirstShow();
};

// Checks the default texts and that building and idle ticks produce no request.
void TestDelayCompress::formStartsQuiet()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    QCOMPARE(f.page.objectName(), QStringLiteral("Formdelaycompress"));
    QCOMPARE(u.delaySpin[CH_MUSIC_L]->text(), QStringLiteral("0.0毫秒"));
    QCOMPARE(u.thresholdSpin[CH_MIC_A]->text(), QStringLiteral("-40.0dBu"));
    QCOMPARE(u.thresholdSpin[CH_SUB]->text(), QStringLiteral("-20.0dBu"));
    QCOMPARE(u.ratioCombo[CH_CENTER]->currentText(), QStringLiteral("1:1"));
    QCOMPARE(u.switchCombo[CH_SURROUND_R]->currentText(), QStringLiteral("关"));
    QVERIFY(u.widget_duozhedian->isHidden());
    QVERIFY(u.HTR_com->isHidden() && u.HTR_com2->isHidden() && u.AMwidgetlock->isHidden());
    // The list starts on row 0, which maps to channel 0.
    QCOMPARE(u.tableWidgetcom->currentRow(), 0);

    // Building called no slot, and the first ticks write no threshold anywhere.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        QCOMPARE(int(f.page.thresholdOf(ch).count), 0);
    // Six ticks span two sending ticks of the every-third-tick delay schedule seen in delayEdits.
    ticks(6);
    QVERIFY(f.sent().isEmpty());
    // Byte 2006 holds mic A's threshold code, as in typedThresholdKeepsOrShowsStep.
    QCOMPARE(imageByte(2006), 0);
    QCOMPARE(int(f.dev().getCompThreshold(CH_MIC_A)), 0);
    QCOMPARE(u.thresholdSlider[CH_MIC_A]->value(), 0);
}

// The output axis title keeps its three lines whole in the narrow strip left of the curve
// box, "(dBu)" with both brackets, in the font it is drawn with.
void TestDelayCompress::outputAxisTitleFitsItsStrip()
{
    PageFixture f;
    QVERIFY(f.ready());
    QLabel* title = f.ui().label_26;
    QCOMPARE(title->text(), QStringLiteral("输\n出\n(dBu)"));
    // The exact geometry is part of the check; moving the strip changes the width the lines must
    // fit.
    QCOMPARE(title->geometry(), QRect(0, 390, 25, 61));
    const QFontMetrics m(title->font());
    // Each of the three lines must fit inside the label's contents width in its own font, so no
    // character is clipped.
    for (const QString& line : title->text().split(QLatin1Char('\n')))
        QVERIFY2(m.horizontalAdvance(line) <= title->contentsRect().width(), qPrintable(line));
    QVERIFY(3 * m.height() <= title->height());
}

// Delay sliders count tenths of a millisecond, so each slider maximum is ten times its spin box's:
// 500 matches 50.0 ms.
void TestDelayCompress::formRanges()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    const struct {
        int ch, sliderMax;
        double spinMax;
    } delays[] = {{CH_MUSIC_L, 500, 50.0},    {CH_MUSIC_R, 500, 50.0},   {CH_MAIN_L, 70, 7.0},
                  {CH_MAIN_R, 70, 7.0},       {CH_SUB, 210, 21.0},       {CH_CENTER, 210, 21.0},
                  {CH_SURROUND_L, 210, 21.0}, {CH_SURROUND_R, 210, 21.0}};
    for (const auto& d : delays) {
        QCOMPARE(u.delaySlider[size_t(d.ch)]->maximum(), d.sliderMax);
        QCOMPARE(u.delaySpin[size_t(d.ch)]->maximum(), d.spinMax);
    }
    // Channel 6 is skipped here, and the list in listRowsMapToChannels skips it too.
    for (int ch : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}) {
        // Channels 0 and 1 use the mic threshold scale, where code 80 is 0.0 dBu and code 0 is
        // -40.0 dBu. The others reach 69, which is 14.5 dBu when code 0 is -20.0 dBu, in 0.5 dB
        // steps.
        const bool mic = ch < 2;
        QCOMPARE(u.thresholdSlider[size_t(ch)]->maximum(), mic ? 80 : 69);
        QCOMPARE(u.thresholdSpin[size_t(ch)]->maximum(), mic ? 0.0 : 14.5);
        QCOMPARE(u.ratioCombo[size_t(ch)]->count(), 9);
        QCOMPARE(u.switchCombo[size_t(ch)]->count(), 7);
        QCOMPARE(u.thresholdSlider[size_t(ch)]->focusPolicy(), Qt::WheelFocus);
    }
    // The fifth point box is not editable.
    QVERIFY(!u.pointEdit[4]->isEnabled());
    // The hidden extras lie below the page's bottom edge.
    QVERIFY(u.comboBox_curch->y() >= f.page.height());
    QVERIFY(u.pairLinkBox[CH_MIC_A]->y() >= f.page.height());
}

void TestDelayCompress::delayEdits_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("fromSpin");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("off");
    QTest::addColumn<int>("code");
    // Spin values are milliseconds and the code is tenths, so 4.1 ms gives 41. Slider values are
    // codes as they stand.
    QTest::newRow("music L typed 4.1") << CH_MUSIC_L << true << 4.1 << false << 41;
    QTest::newRow("music R slider 30.0 ms on") << CH_MUSIC_R << false << 300.0 << false << 300;
    QTest::newRow("music R slider 30.0 ms off") << CH_MUSIC_R << false << 300.0 << true << 300;
    QTest::newRow("center typed 21.0") << CH_CENTER << true << 21.0 << false << 210;
    QTest::newRow("main L slider 70") << CH_MAIN_L << false << 70.0 << false << 70;
}

void TestDelayCompress::delayEdits()
{
    QFETCH(int, ch);
    QFETCH(bool, fromSpin);
    QFETCH(double, value);
    QFETCH(bool, off);
    QFETCH(int, code);
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // Turning the switch off first puts a second pending change before the value edit.
    if (off)
        f.click(u.delaySwitch[size_t(ch)]);
    if (fromSpin)
        f.edit(u.delaySpin[size_t(ch)], value);
    else
        f.edit(u.delaySlider[size_t(ch)], int(value));
    QCOMPARE(u.delaySlider[size_t(ch)]->value(), code);
    QCOMPARE(u.delaySpin[size_t(ch)]->value(), code / 10.0);
    QCOMPARE(f.dev().getDelay(ch), code);
    // The model holds the switch state as 0x80 when off and 0 when on.
    QCOMPARE(int(f.dev().getDelaySwitch(ch)), off ? 0x80 : 0);
    // Delays go out only on every third tick, so nothing is sent after two.
    ticks(2);
    QVERIFY(f.sent().isEmpty()); // every third tick
    ticks(1);
    // The switch click and the value edit: two pending, one request per sending tick.
    QCOMPARE(f.sent(), QList<SentOp>{op("delay", ch, code)});
    ticks(3);
    // With the switch also changed, a second request follows on the next sending tick.
    QCOMPARE(f.sent().size(), off ? 2 : 1);
    QVERIFY(imageByte(229) == 0 && imageByte(230) == 0); // delays stay out of the image
}

void TestDelayCompress::gangedSurroundSendsBothInOneTick()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // Clicking one surround link box checks its partner too, ganging the pair.
    f.click(u.delayRowLink[CH_SURROUND_R]);
    QVERIFY(u.delayRowLink[CH_SURROUND_L]->isChecked());
    ticks(3);
    f.sent().clear();
    // An edit of the right slider is copied into the left slider, spin box and model.
    f.edit(u.delaySlider[CH_SURROUND_R], 150);
    QCOMPARE(u.delaySlider[CH_SURROUND_L]->value(), 150);
    QCOMPARE(u.delaySpin[CH_SURROUND_L]->value(), 15.0);
    QCOMPARE(f.dev().getDelay(CH_SURROUND_L), 150);
    ticks(3);
    // Both ganged channels go out in the same sending tick, left first.
    QCOMPARE(f.sent(), (QList<SentOp>{op("delay", CH_SURROUND_L, 150), op("delay", CH_SURROUND_R, 150)}));
}

void TestDelayCompress::rowLinkCopiesToPartnerOnly()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // Set straight in the model, these values are not reflected in the right channel's controls.
    f.dev().setDelay(CH_MAIN_R, 55);
    f.dev().setDelaySwitch(CH_MAIN_R, 0x80);
    // Turning on the link copies the source channel's model values to the partner's controls and
    // model. The source keeps what it shows, so its slider stays 0.
    f.click(u.delayRowLink[CH_MAIN_R]);
    QVERIFY(u.delayRowLink[CH_MAIN_L]->isChecked());
    QVERIFY(u.delaySwitch[CH_MAIN_L]->isChecked());
    QCOMPARE(u.delaySlider[CH_MAIN_L]->value(), 55);
    QCOMPARE(u.delaySlider[CH_MAIN_R]->value(), 0); // the source's own controls stay
    QCOMPARE(int(f.dev().getDelaySwitch(CH_MAIN_L)), 0x80);
    ticks(6);
    // Only the partner was marked changed, so it alone is sent.
    QCOMPARE(f.sent(), QList<SentOp>{op("delay", CH_MAIN_L, 55)});
    // Off again: nothing copied or sent.
    f.click(u.delayRowLink[CH_MAIN_L]);
    QVERIFY(!u.delayRowLink[CH_MAIN_R]->isChecked());
    ticks(6);
    QCOMPARE(f.sent().size(), 1);
}

void TestDelayCompress::delaysLoadWithSwitch()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    // The low byte holds the delay code and the next byte holds the 0x80 off bit plus the high
    // code bits: 0xC8 gives 200, shown as 20.0 ms.
    g_currentProgram[202] = 0xC8; // music L 20.0 ms, off
    g_currentProgram[203] = 0x80;
    g_currentProgram[385] = 0x00; // center 0.0 ms, off
    g_currentProgram[386] = 0x80;
    g_currentProgram[260] = 100; // main L above its slider
    // A load fills model and controls but marks nothing as edited, so the six ticks below send
    // nothing.
    f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QCOMPARE(f.page.delayCode(CH_MUSIC_L), 200);
    QCOMPARE(int(f.dev().getDelaySwitch(CH_MUSIC_L)), 0x80);
    QVERIFY(u.delaySwitch[CH_MUSIC_L]->isChecked());
    QCOMPARE(u.delaySpin[CH_MUSIC_L]->text(), QStringLiteral("20.0毫秒"));
    QCOMPARE(f.dev().getDelay(CH_CENTER), 0);
    QVERIFY(u.delaySwitch[CH_CENTER]->isChecked());
    QCOMPARE(f.dev().getDelay(CH_MAIN_L), 100);
    // The model keeps 100 while the slider stops at its maximum of 70.
    QCOMPARE(u.delaySlider[CH_MAIN_L]->value(), 70);
    ticks(6);
    QVERIFY(f.sent().isEmpty());
}

void TestDelayCompress::valuesShownWhileFocusedAreNoEdits_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("program load on a focused delay slider") << int(NOTIFY_PROGRAM_LOADED);
    QTest::newRow("compressor reload on a focused threshold slider") << int(NOTIFY_AUX_CHANGED);
}

void TestDelayCompress::valuesShownWhileFocusedAreNoEdits()
{
    QFETCH(int, code);
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // The focused control is the one the notification refills, so focus alone is shown not to make
    // a load or reload an edit.
    QSlider* focused =
        code == NOTIFY_PROGRAM_LOADED ? u.delaySlider[CH_MUSIC_L] : u.thresholdSlider[CH_MAIN_L];
    focused->setFocus();
    QVERIFY(focused->hasFocus());
    g_currentProgram[202] = 0xC8; // music L 20.0 ms
    g_currentProgram[203] = 0x00;
    // The threshold is set in the model first, so the auxiliary reload has a value to show.
    f.dev().setCompThreshold(CH_MAIN_L, 30);
    f.dev().notify(code, 0, 0);
    QCOMPARE(focused->value(), code == NOTIFY_PROGRAM_LOADED ? 200 : 30);
    // Both pending counters stay zero: the shown values are not queued.
    QCOMPARE(int(f.page.delayPendingOf(CH_MUSIC_L).count), 0);
    QCOMPARE(int(f.page.thresholdOf(CH_MAIN_L).count), 0);
    ticks(6);
    QVERIFY(f.sent().isEmpty());
}

void TestDelayCompress::linkedKneeOnMicB()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // With the mic A and B link flag set in the image, a knee pick on B is mirrored into A's
    // combo, model and image byte.
    g_currentProgram[ProgramImage::linkMicAB] = 1;
    f.pick(u.switchCombo[CH_MIC_B], 3);
    QCOMPARE(u.switchCombo[CH_MIC_A]->currentIndex(), 3);
    QCOMPARE(int(f.dev().getCompKnee(CH_MIC_A)), 3);
    QCOMPARE(int(f.dev().getCompKnee(CH_MIC_B)), 3);
    // Compressor bytes sit seven apart per channel: 2005 and 2012 are the knees of mics A and B.
    QCOMPARE(imageByte(2005), 3);
    QCOMPARE(imageByte(2012), 3);
    // Only the channel the user edited gets a pending count, so one request goes out, for mic B.
    QCOMPARE(int(f.page.kneeOf(CH_MIC_B).count), 1);
    QCOMPARE(int(f.page.kneeOf(CH_MIC_A).count), 0);
    QCOMPARE(f.page.compCurveChannelNow(), CH_MIC_B);
    ticks(1);
    QCOMPARE(f.sent(), QList<SentOp>{op("compSwitch", CH_MIC_B, 3)});

    // Linked music: the ratio slider of music R mirrors into all four ratio controls.
    g_currentProgram[ProgramImage::linkMusicLR] = 1;
    // The music link flag makes a ratio slider edit on music R also set music L's slider, both
    // combos and both image bytes, 2021 and 2028.
    f.edit(u.ratioSlider[CH_MUSIC_R], 4);
    QCOMPARE(imageByte(2021), 4);
    QCOMPARE(imageByte(2028), 4);
    QCOMPARE(u.ratioCombo[CH_MUSIC_L]->currentIndex(), 4);
    QCOMPARE(u.ratioCombo[CH_MUSIC_R]->currentIndex(), 4);
    QCOMPARE(u.ratioSlider[CH_MUSIC_L]->value(), 4);
    ticks(1);
    QCOMPARE(f.sent().last(), op("compRatioIndex", CH_MUSIC_R, 4));
}

void TestDelayCompress::typedThresholdKeepsOrShowsStep_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("imageByte");
    QTest::addColumn<QString>("shown");
    // Typed thresholds truncate (dBu + offset) x 2. For main L, (10.3 + 20) x 2 = 60.6 gives 60,
    // while the box keeps showing the 10.3 that was typed.
    QTest::newRow("main L keeps the typed text")
        << CH_MAIN_L << 10.3 << 60 << 2034 << QStringLiteral("10.3dBu");
    // For music L the box shows the step instead: code 60 is 60 / 2 - 20 = 10.0.
    QTest::newRow("music L shows the step") << CH_MUSIC_L << 10.3 << 60 << 2020 << QStringLiteral("10.0dBu");
    // (-10.3 + 40) x 2 = 59.4 truncates to 59, shown as 59 / 2 - 40 = -10.5.
    QTest::newRow("mic A -10.3 to -10.5") << CH_MIC_A << -10.3 << 59 << 2006 << QStringLiteral("-10.5dBu");
    QTest::newRow("music L top") << CH_MUSIC_L << 14.5 << 69 << 2020 << QStringLiteral("14.5dBu");
}

void TestDelayCompress::typedThresholdKeepsOrShowsStep()
{
    QFETCH(int, ch);
    QFETCH(double, typed);
    QFETCH(int, code);
    QFETCH(int, imageByte);
    QFETCH(QString, shown);
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    f.edit(u.thresholdSpin[size_t(ch)], typed);
    QCOMPARE(u.thresholdSlider[size_t(ch)]->value(), code);
    QCOMPARE(::imageByte(imageByte), code);
    QCOMPARE(int(f.dev().getCompThreshold(ch)), code);
    QCOMPARE(u.thresholdSpin[size_t(ch)]->text(), shown);
    ticks(1);
    QCOMPARE(f.sent(), QList<SentOp>{op("compThresholdLevel", ch, code)});
}

void TestDelayCompress::thresholdDrag_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<float>("dragged");
    QTest::addColumn<int>("code");
    // A drag clamps the dB to the channel's range, truncates dB + offset to a whole number, then
    // doubles it. -0.5 + 40 = 39.5 gives 39, so code 78.
    QTest::newRow("mic A -0.5 truncates then doubles") << CH_MIC_A << -0.5f << 78;
    QTest::newRow("mic B above 0") << CH_MIC_B << 6.0f << 80;
    QTest::newRow("music L below -20") << CH_MUSIC_L << -30.0f << 0;
    // 15.9 is first clamped to 14.5: 14.5 + 20 = 34.5 truncates to 34, so code 68, not beyond the
    // slider's 69.
    QTest::newRow("music L 15.9 stays in range") << CH_MUSIC_L << 15.9f << 68;
    QTest::newRow("center 3.2") << CH_CENTER << 3.2f << 46;
}

void TestDelayCompress::thresholdDrag()
{
    QFETCH(int, ch);
    QFETCH(float, dragged);
    QFETCH(int, code);
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // Picking a ratio makes this channel the one shown on the transfer curve, which the drag then
    // edits.
    f.pick(u.ratioCombo[size_t(ch)], 1); // shows the channel on the transfer curve
    ticks(1);
    f.sent().clear();
    // Setting thresholdDb and changedPoint 0 stands for a drag of the threshold point; the next
    // tick reads and applies it.
    u.Compwidget->thresholdDb = dragged;
    u.Compwidget->changedPoint = 0;
    ticks(1);
    QCOMPARE(int(f.dev().getCompThreshold(ch)), code);
    QCOMPARE(u.thresholdSlider[size_t(ch)]->value(), code);
    QVERIFY(u.thresholdSlider[size_t(ch)]->value() <= u.thresholdSlider[size_t(ch)]->maximum());
    QCOMPARE(f.sent(), QList<SentOp>{op("compThresholdLevel", ch, code)});
    // The tick resets changedPoint, so the same drag is not applied twice.
    QCOMPARE(u.Compwidget->changedPoint, CompressorCur::NONE);
}

void TestDelayCompress::linkedThresholdDragSendsEditedChannel()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    g_currentProgram[ProgramImage::linkMainLR] = 1;
    f.pick(u.switchCombo[CH_MAIN_L], 1);
    ticks(1);
    f.sent().clear();
    // The pending delay edit shows that the tick handling the drag ends before delays are sent.
    f.edit(u.delaySlider[CH_CENTER], 10); // pending; the drag's tick ends before the delays
    u.Compwidget->thresholdDb = 5.0f;
    u.Compwidget->changedPoint = 0;
    ticks(1);
    // The main link writes the dragged value into both channels: 5.0 + 20 = 25, doubled gives 50.
    for (int ch : {CH_MAIN_L, CH_MAIN_R}) {
        QCOMPARE(u.thresholdSlider[size_t(ch)]->value(), 50);
        QCOMPARE(u.thresholdSpin[size_t(ch)]->value(), 5.0);
        QCOMPARE(int(f.dev().getCompThreshold(ch)), 50);
    }
    QCOMPARE(imageByte(2034), 50);
    QCOMPARE(imageByte(2041), 50);
    QVERIFY(f.sent().isEmpty()); // the tick ended with the drag
    ticks(1);
    // Only the channel the curve shows, main L, is sent, even though both were written.
    QCOMPARE(f.sent(), QList<SentOp>{op("compThresholdLevel", CH_MAIN_L, 50)});
}

void TestDelayCompress::listRowsMapToChannels()
{
    PageFixture f;
    QVERIFY(f.ready());
    const int expected[10] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    for (int row = 0; row < 10; ++row) {
        f.chooseListRow(row);
        QCOMPARE(f.page.curveChannelNow(), expected[row]);
    }
    // The hidden combo box chooses as well; the list does not follow.
    f.pick(f.ui().comboBox_curch, 6);
    QCOMPARE(f.page.curveChannelNow(), CH_MAIN_L);
    QCOMPARE(f.ui().tableWidgetcom->currentRow(), 9);
}

void TestDelayCompress::thirdPointHeight_data()
{
    QTest::addColumn<int>("exMax");
    QTest::addColumn<int>("y");
    QTest::newRow("no expansion") << 0 << 6;
    QTest::newRow("1 dB") << 1 << 4;
    QTest::newRow("6 dB") << 6 << 4;
}

void TestDelayCompress::thirdPointHeight()
{
    QFETCH(int, exMax);
    QFETCH(int, y);
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    // The expansion slider labels itself in dB and gives the editor a limit of three times its
    // value.
    f.edit(u.Slider_expanddb, exMax);
    QCOMPARE(u.label_db->text(), QString::number(exMax) + QStringLiteral("dBu"));
    QCOMPARE(int(u.Compwidget_3->expansionLimit), 3 * exMax);
    f.chooseListRow(0); // the boxes show the channel's points
    QCOMPARE(u.pointEdit[5]->value(), 6);
    u.pointEdit[5]->setFocus();
    // Setting the third point's height to 0 yields 6 with no expansion and 4 once any expansion is
    // set, as the data rows list.
    u.pointEdit[5]->setValue(0);
    QCOMPARE(u.Compwidget_3->points[5], y);
    QCOMPARE(u.Compwidget_3->points[4], 312);
    ticks(3);
    QCOMPARE(f.sent().size(), 1);
    QCOMPARE(f.sent().first().op, QStringLiteral("compCurve"));
    // The curve request carries 39 bytes: 33 curve values then 6 point bytes. Each point is stored
    // halved, so a height of 4 is sent as 2.
    QCOMPARE(f.sent().first().data.size(), 39);
    QCOMPARE(int(quint8(f.sent().first().data.at(33 + 5))), y / 2);
    // The box then shows the halved value doubled back, for example 4 / 2 x 2 = 4.
    QCOMPARE(u.pointEdit[5]->value(), y / 2 * 2);
}

void TestDelayCompress::typedPointKeptWhenLeft()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    f.ui().ButDuozd->click();
    COKGainSpinBox* py = u.pointEdit[1];
    py->setFocus();
    QVERIFY(py->hasFocus());
    py->selectAll();
    QTest::keyClicks(py, QStringLiteral("95.0dB"));
    QTest::keyClick(py, Qt::Key_Tab); // leaves the box without Enter
    QVERIFY(!py->hasFocus());
    // Leaving the box with Tab still takes the typed text, here mapped to point value 250 and
    // marked as a changed point.
    QCOMPARE(py->value(), 250); // (250 - 60) x 0.5 = 95.0
    QCOMPARE(u.Compwidget_3->points[1], 250);
    QVERIFY(u.Compwidget_3->changedPoint != MikeMultComp::NONE);
}

void TestDelayCompress::resetOnLinkedMusicR()
{
    PageFixture f;
    QVERIFY(f.ready());
    g_currentProgram[ProgramImage::linkMusicLR] = 1;
    // Curve blocks are 33 bytes per channel from 2176, so blocks 2 and 3 belong to music L and
    // music R, matching row 3.
    for (int i = 0; i < 33; ++i) {
        g_currentProgram[2176 + 33 * 2 + i] = quint8(100 + i);
        g_currentProgram[2176 + 33 * 3 + i] = quint8(100 + i);
    }
    f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    f.chooseListRow(3);
    f.ui().pushButton->click();
    // Reset sends one curve request, for the shown channel only, right away without waiting for a
    // tick.
    QCOMPARE(f.sent().size(), 1);
    QCOMPARE(f.sent().first().op, QStringLiteral("compCurve"));
    QCOMPARE(f.sent().first().a, CH_MUSIC_R);
    QCOMPARE(f.sent().first().data, QByteArray(33, char(180)) + QByteArray("\x2d\x72\x69\x36\x9c\x03", 6));
    // Music L's curve and music R's image block keep the loaded values, even though the music link
    // is on.
    QCOMPARE(int(f.page.curveOf(CH_MUSIC_L)[0]), 100);
    QCOMPARE(imageByte(2176 + 33 * 3), 100);
}

void TestDelayCompress::viewClicksInOneTick()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    // The view button switches to the multi-point editor and hides the ratio and threshold panel.
    u.ButDuozd->click();
    QVERIFY(u.widget_duozhedian->isVisible());
    QVERIFY(!u.widget_Ratio_Threshold->isVisible());
    QCOMPARE(u.ButDuozd->text(), QStringLiteral("切换到单折线"));
    QCOMPARE(u.widget_duozhedian->geometry(), QRect(0, 255, 1010, 555));
    ticks(1);
    // The view byte goes out on the next tick, not every third.
    QCOMPARE(f.sent(), QList<SentOp>{op("compOption", 1)});
    u.ButDuozd->click();
    u.ButDuozd->click();
    ticks(1);
    // Both counters send the byte as it is at the tick.
    QCOMPARE(f.sent(), (QList<SentOp>{op("compOption", 1), op("compOption", 1), op("compOption", 1)}));
    u.ButDuozd->click();
    u.ButDuozd->click();
    u.ButClose->click();
    ticks(1);
    // Two toggles then Close leave the single view. The two pending counters send 0, the byte's
    // value at the tick.
    QCOMPARE(f.sent().mid(3), (QList<SentOp>{op("compOption", 0), op("compOption", 0)}));
    QVERIFY(u.widget_Ratio_Threshold->isVisible());
}

void TestDelayCompress::linkedCurveChangeFillsBothBlocks()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    g_currentProgram[ProgramImage::linkMusicLR] = 1;
    f.chooseListRow(3);
    // This delay edit waits while the curve goes out.
    f.edit(u.delaySlider[CH_SUB], 20);
    MikeMultComp* m = u.Compwidget_3;
    const int xy[2] = {150, 150};
    // Moving point 1 and calling updateFromPoints stands for a drag on the multi-point editor.
    m->selectedPoint = 1;
    m->movePoint(xy, 1);
    m->updateFromPoints();
    ticks(3);
    // With the music link on, one curve request for the shown music R channel goes out.
    QCOMPARE(f.sent().size(), 1);
    QCOMPARE(f.sent().first().op, QStringLiteral("compCurve"));
    QCOMPARE(f.sent().first().a, CH_MUSIC_R);
    // Both linked channels get the new points and curve values, each point stored halved: 150
    // becomes 75.
    for (int ch : {CH_MUSIC_L, CH_MUSIC_R}) {
        QCOMPARE(int(f.page.curvePointsOf(ch)[2]), 75);
        QVERIFY(std::equal(m->curveValues.begin(), m->curveValues.end(), f.page.curveOf(ch)));
    }
    QCOMPARE(u.pointEdit[2]->value(), 150);
    ticks(1); // the delays waited for the next tick
    QCOMPARE(f.sent().last(), op("delay", CH_SUB, 20));

    // The level table shows the channel's curve in the multi-point view.
    u.ButDuozd->click();
    ticks(1);
    const float out = Formdelaycompress::compCurveOutputDb(0, m->curveValues[0]);
    QCOMPARE(u.tableWidgetshow->item(0, 1)->text(), QString::number(double(out), 'f', 1));
    // Index 32 is the last of the 33 points and gives 14.5 dBu for value 180. Index 33 is past the
    // end and gives 0.0.
    QCOMPARE(Formdelaycompress::compCurveOutputDb(32, 180), 14.5f);
    QCOMPARE(Formdelaycompress::compCurveOutputDb(33, 180), 0.0f);
}

void TestDelayCompress::chosenChannelsFollowWhatIsShown()
{
    PageFixture f;
    QVERIFY(f.ready());
    FormdelaycompressForm& u = f.ui();
    f.pick(u.switchCombo[CH_SURROUND_R], 2);
    f.chooseListRow(8);
    QCOMPARE(f.page.compCurveChannelNow(), CH_SURROUND_R);
    ticks(1);
    f.sent().clear();

    // The auxiliary dialog closed: every control shows the model, nothing goes out.
    f.dev().setCompKnee(CH_CENTER, 4);
    f.dev().setCompRatio(CH_MIC_B, 6);
    f.dev().setCompThreshold(CH_SUB, 30);
    u.ButDuozd->setFocus();
    f.dev().notify(NOTIFY_AUX_CHANGED, 0, 0);
    QCOMPARE(u.switchCombo[CH_CENTER]->currentIndex(), 4);
    QCOMPARE(u.ratioSlider[CH_MIC_B]->value(), 6);
    QCOMPARE(u.thresholdSpin[CH_SUB]->value(), -5.0);
    // The reload puts the transfer curve back on channel 0, so the next drag edits mic A and not
    // surround R.
    QCOMPARE(f.page.compCurveChannelNow(), CH_MIC_A);
    // A drag now edits the channel the curve shows.
    u.Compwidget->thresholdDb = -10.0f;
    u.Compwidget->changedPoint = 0;
    ticks(1);
    // -10 dBu on the mic scale: (-10 + 40) x 2 = 60.
    QCOMPARE(f.sent(), QList<SentOp>{op("compThresholdLevel", CH_MIC_A, 60)});
    QCOMPARE(int(f.dev().getCompThreshold(CH_SURROUND_R)), 0);

    // A program load shows channel 0 on both editors.
    f.sent().clear();
    // A load sets both editors to channel 0, so the reset below sends for mic A.
    f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QCOMPARE(f.page.curveChannelNow(), CH_MIC_A);
    QCOMPARE(u.tableWidgetcom->currentRow(), 0);
    u.pushButton->click();
    QCOMPARE(f.sent().size(), 1);
    QCOMPARE(f.sent().first().a, CH_MIC_A);
}

void TestDelayCompress::pairLinkBoxes()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    RecordingObserver log;
    f.dev().addObserver(&log);
    // Clicking one box of a pair checks the other, sets the image flag, notifies the observers
    // once and queues one link request.
    u.pairLinkBox[CH_MUSIC_R]->click();
    QVERIFY(u.pairLinkBox[CH_MUSIC_L]->isChecked());
    QCOMPARE(imageByte(ProgramImage::linkMusicLR), 1);
    QCOMPARE(firstArgsOf(log, NOTIFY_LINK_CHANGED).size(), 1);
    QCOMPARE(int(f.page.linkSender().link(LINK_MUSIC).count), 1);
    // Offline the link stays pending and holds the rest of the tick.
    f.edit(u.thresholdSlider[CH_SUB], 10);
    ticks(3);
    QVERIFY(f.sent().isEmpty());
    QCOMPARE(int(f.page.linkSender().link(LINK_MUSIC).count), 1);
    u.pairLinkBox[CH_MUSIC_R]->click();
    QVERIFY(!u.pairLinkBox[CH_MUSIC_L]->isChecked());
    QCOMPARE(imageByte(ProgramImage::linkMusicLR), 0);
    // A load takes the program's flags but leaves the boxes.
    g_currentProgram[ProgramImage::linkMainLR] = 1;
    // The load copies the image flag into the link sender's value while the check boxes stay as
    // they were.
    f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QVERIFY(!u.pairLinkBox[CH_MAIN_L]->isChecked());
    QCOMPARE(int(f.page.linkSender().link(LINK_MAIN).value), 1);
    f.dev().removeObserver(&log);
}

void TestDelayCompress::surroundShowHide()
{
    PageFixture f;
    // The surround panels follow the hide and show notifications.
    f.dev().notify(NOTIFY_HIDE_SURROUND, 0, 0);
    QVERIFY(!f.ui().widget_surr->isVisible());
    QVERIFY(!f.ui().widget_Surr_Delay->isVisible());
    f.dev().notify(NOTIFY_SHOW_SURROUND, 0, 0);
    QVERIFY(f.ui().widget_surr->isVisible());
    QVERIFY(f.ui().widget_Surr_Delay->isVisible());
}

void TestDelayCompress::coversFollowLocks()
{
    PageFixture f;
    FormdelaycompressForm& u = f.ui();
    // Info byte 0 turns the locks on and byte 2 picks the locked groups; notification 2 makes the
    // page refresh its covers.
    f.dev().setDeviceInfoByte(0, 1);
    f.dev().setDeviceInfoByte(2, 0x02 | 0x80); // music and center parameters
    f.dev().notify(2, 0, 0);
    QVERIFY(u.AMwidgetlock->isVisible() && u.widget_LOCKMUS->isVisible());
    QVERIFY(u.CENTwidgetlock->isVisible() && u.widget_LOCKCENT->isVisible());
    QVERIFY(!u.widget_LOCKMI->isVisible() && !u.SRwidgetlock->isVisible());
    // The curve editors' covers follow the channels they show.
    f.chooseListRow(2);
    ticks(1);
    // In the single view the multi-point editor's cover stays hidden whatever the shown channel's
    // lock.
    QVERIFY(!u.HTR_com2->isVisible()); // single view: only the transfer curve's cover may show
    // Clearing byte 0 takes every group cover down at the next refresh.
    f.dev().setDeviceInfoByte(0, 0);
    f.dev().notify(2, 0, 0);
    QVERIFY(!u.AMwidgetlock->isVisible() && !u.CENTwidgetlock->isVisible());
}

// The level table is redone only when what it shows changed: a new curve of the shown
// channel and another channel both reach it.
void TestDelayCompress::levelTableFollowsCurveAndChannel()
{
    PageFixture f;
    QVERIFY(f.ready());
    Ui::Formdelaycompress& u = f.ui();
    // True when every row of column 1 shows compCurveOutputDb of that channel's curve, formatted
    // to one decimal.
    auto showsCurveOf = [&](int ch) {
        for (int i = 0; i < Formdelaycompress::CURVE_POINTS; ++i) {
            const float out = Formdelaycompress::compCurveOutputDb(i, f.page.curveOf(ch)[i]);
            if (u.tableWidgetshow->item(i, 1)->text() != QString::number(double(out), 'f', 1))
                return false;
        }
        return true;
    };
    f.chooseListRow(0);
    u.ButDuozd->click();
    ticks(1);
    const int first = f.page.curveChannelNow();
    QVERIFY(showsCurveOf(first));

    MikeMultComp* m = u.Compwidget_3;
    const int xy[2] = {150, 150};
    m->selectedPoint = 1;
    m->movePoint(xy, 1);
    m->updateFromPoints();
    // After the curve change the table must show the new values of the same channel.
    ticks(3);
    QVERIFY(std::equal(m->curveValues.begin(), m->curveValues.end(), f.page.curveOf(first)));
    QVERIFY(showsCurveOf(first));

    f.chooseListRow(1);
    ticks(1);
    QVERIFY(f.page.curveChannelNow() != first);
    // The second channel's curve differs from the first, so a table that was not redone would fail
    // the check below.
    QVERIFY(!std::equal(f.page.curveOf(first), f.page.curveOf(first) + Formdelaycompress::CURVE_POINTS,
                        f.page.curveOf(f.page.curveChannelNow())));
    QVERIFY(showsCurveOf(f.page.curveChannelNow()));
}

// The form waits for the page's first show. What arrives before (a program load in the
// multi-point view, an auxiliary reload, a lock refresh, the surround rows hidden, ticks)
// writes the model and sends as ever, and the form then looks as that of a page built
// from the start.
void TestDelayCompress::formWaitsForFirstShow()
{
    ModelScope model;
    Formdelaycompress early;
    // ensureForm builds early's form now, while late waits for its first show.
    early.ensureForm();
    Formdelaycompress late;
    QVERIFY(early.formBuilt());
    QVERIFY(!late.formBuilt());

    // Delay low byte 0x2C and next byte 0x81: 0x01 << 8 | 0x2C = 300, with the 0x80 switch bit.
    g_currentProgram[202] = 0x2C; // music left: 30 ms, switched on
    g_currentProgram[203] = 0x81;
    g_currentProgram[compressorByte(CH_MIC_A, COMP_ENTRY_KNEE)] = 2;
    g_currentProgram[compressorByte(CH_MIC_A, COMP_ENTRY_RATIO)] = 3;
    g_currentProgram[compressorByte(CH_SUB, COMP_ENTRY_THRESHOLD)] = 30;
    for (int i = 0; i < Formdelaycompress::CURVE_POINTS; ++i)
        g_currentProgram[2176 + i] = quint8(150 + i); // the microphone A curve
    // This image byte selects the multi-point view for the load.
    g_currentProgram[2554] = 1;                       // the multi-point view
    RecordingDevice& dev = *model.device;
    // The load writes the model even though late has no form yet.
    dev.notify(NOTIFY_PROGRAM_LOADED, 0, 0);
    QCOMPARE(int(dev.getDelay(CH_MUSIC_L)), 300);
    QCOMPARE(int(dev.getDelaySwitch(CH_MUSIC_L)), 0x80);
    QCOMPARE(int(dev.getCompRatio(CH_MIC_A)), 3);
    QCOMPARE(int(dev.getCompThreshold(CH_SUB)), 30);
    dev.setCompRatio(CH_CENTER, 5);
    dev.notify(NOTIFY_AUX_CHANGED, 0, 0);
    dev.setDeviceInfoByte(0, 1);
    dev.setDeviceInfoByte(1, 0x02); // the microphone and center parameters locked
    dev.setDeviceInfoByte(2, 0x80);
    dev.notify(2, 0, 0);
    dev.notify(NOTIFY_HIDE_SURROUND, 0, 0);
    ticks(6);
    // Loads, reloads, lock refreshes and surround changes are not edits, so nothing is sent.
    QVERIFY(dev.sent.isEmpty());
    QVERIFY(!late.formBuilt());
    // late keeps its curve data without a form.
    QCOMPARE(late.curveOf(CH_MIC_A)[0], quint8(150));

    for (Formdelaycompress* page : {&early, &late})
        page->show();
    // Showing builds late's form from the model, so it must match early pixel for pixel.
    QVERIFY(QTest::qWaitForWindowExposed(&late));
    QVERIFY(late.formBuilt());
    QVERIFY(late.ui->widget_duozhedian->isVisible());
    QVERIFY(late.ui->HTR_com2->isVisible() && late.ui->CENTwidgetlock->isVisible());
    QCOMPARE(late.ui->ratioCombo[CH_CENTER]->currentIndex(), 5);
    // Both grabs are compared whole: multi-point view, covers, combos and hidden surround rows.
    QCOMPARE(late.grab().toImage(), early.grab().toImage());
    ticks(6);
    QVERIFY(dev.sent.isEmpty());
}

// Creates the application object and runs each private slot of TestDelayCompress.
QTEST_MAIN(TestDelayCompress)
#include "tst_delaycompress.moc"

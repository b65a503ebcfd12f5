// The microphone parameter page on the offline model: per-microphone edits and the
// link, the volume and the model, the tick's order and counters, the controller flag,
// program loads, lock covers, the dynamics-curve frames and the form.
#include "inputpagetest.h"

#include "commands.h"
#include "mic/formmikeparams.h"
#include "mikemultcomp.h"
#include "paramindexes.h"
#include "spinboxes.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

// Lets QList<SentOp> be a test data column, so the expected sends of a row can be compared with
// QTEST.
Q_DECLARE_METATYPE(QList<SentOp>)

namespace
{

using Fixture = PageFixture<FormMikeParams>;

// These are the five per-microphone controls a perMicrophoneEdit row can pick; rows store them as
// int.
enum Control { NoiseSlider, NoiseCombo, FbxCombo, OptimizeSlider, OptimizeCombo };

// Makes the user edit of value v on control c through userSet, so the control holds the focus when
// its value changes.
void edit(FormMikeParams& p, Control c, int v)
{
    switch (c) {
    case NoiseSlider:
        userSet(p.ui.noise_mic_Slider, v);
        break;
    case NoiseCombo:
        userSet(p.ui.comboBox_noisegate, v);
        break;
    case FbxCombo:
        userSet(p.ui.comboBox_FBX, v);
        break;
    case OptimizeSlider:
        userSet(p.ui.Mic_option_Slider, v);
        break;
    case OptimizeCombo:
        userSet(p.ui.comboBox_Optimize, v);
        break;
    }
}

// Returns the microphone A and B members that control c writes. Both noise gate controls share
// pair.noiseGate, and the optimisation slider and combo share optimize through the default case.
std::pair<int, int> members(const FormMikeParams& p, Control c)
{
    switch (c) {
    case NoiseSlider:
    case NoiseCombo:
        return {p.pair.noiseGate.first, p.pair.noiseGate.second};
    case FbxCombo:
        return {p.fbx.first, p.fbx.second};
    default:
        return {p.optimize.first, p.optimize.second};
    }
}

// Each int becomes one byte, so values above 127, such as 220, keep only their low eight bits.
QByteArray frame(std::initializer_list<int> bytes)
{
    QByteArray r;
    for (int b : bytes)
        r.append(char(b));
    return r;
}

// Builds the record a raw frame leaves in sent: command CMD_SET_MIC_PARAM, the frame's length as
// the value, and the bytes themselves.
SentOp raw(const QByteArray& data)
{
    SentOp op{QStringLiteral("raw"), CMD_SET_MIC_PARAM, int(data.size())};
    op.data = data;
    return op;
}

// The 14-byte frame sent by a click on radioButton with the default points. Byte 1 is the mode: 1
// here, and 0 in the frame radioButton_2 sends.
const QByteArray ON_FRAME = frame({112, 1, 90, 220, 210, 84, 56, 188, 56, 188, 56, 188, 56, 188});

} // namespace

class TestFormMikeParams : public QObject
{
    Q_OBJECT

private slots:
    // B's indexes are A's plus 16: noise gate 8 and 24, feedback 11 and 27, optimisation 9 and 25.
    // A linked edit stores the value on both microphones but sends only the shown one's index. On
    // channel 5, which is neither A nor B, nothing is stored or sent, and the tick still raises a
    // channel-changed notice for 5.
    void perMicrophoneEdit_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QList<SentOp>>("sent");
        QTest::addColumn<QList<int>>("refreshed");
        QTest::newRow("noise gate B linked stores both, sends 24 only")
            << int(NoiseSlider) << 1 << true << 30 << 30 << 30 << QList<SentOp>{mic(24, 30)} << QList<int>{1};
        QTest::newRow("noise gate combo A")
            << int(NoiseCombo) << 0 << false << 49 << 49 << 0 << QList<SentOp>{mic(8, 49)} << QList<int>{0};
        QTest::newRow("feedback B") << int(FbxCombo) << 1 << false << 5 << 0 << 5 << QList<SentOp>{mic(27, 5)}
                                    << QList<int>{1};
        QTest::newRow("feedback A linked")
            << int(FbxCombo) << 0 << true << 3 << 3 << 3 << QList<SentOp>{mic(11, 3)} << QList<int>{0};
        QTest::newRow("optimisation slider B")
            << int(OptimizeSlider) << 1 << false << 1 << 0 << 1 << QList<SentOp>{mic(25, 1)} << QList<int>{1};
        QTest::newRow("optimisation combo A")
            << int(OptimizeCombo) << 0 << false << 1 << 1 << 0 << QList<SentOp>{mic(9, 1)} << QList<int>{0};
        QTest::newRow("another channel: nothing stored or sent, still refreshed")
            << int(NoiseCombo) << 5 << false << 7 << 0 << 0 << QList<SentOp>{} << QList<int>{5};
    }
    void perMicrophoneEdit()
    {
        QFETCH(int, control);
        QFETCH(int, channel);
        QFETCH(bool, linked);
        QFETCH(int, value);
        QFETCH(int, a);
        QFETCH(int, b);
        Fixture f;
        // The link lives in the program image and is set before the page opens.
        g_currentProgram[ProgramImage::linkMicAB] = linked ? 1 : 0;
        QVERIFY(f.open(channel));
        edit(*f.page, Control(control), value);
        QCOMPARE(members(*f.page, Control(control)), std::make_pair(a, b));
        // The observer starts after the edit, so it records only the notices of the tick.
        RecordingObserver log(&f.dev());
        ticks(1);
        QTEST(f.dev().sent, "sent");
        QTEST(firstArgsOf(log, NOTIFY_CHANNEL_CHANGED), "refreshed");
        f.dev().sent.clear();
        ticks(2);
        QVERIFY(f.dev().sent.isEmpty()); // one edit, one write
    }

    // Volume indexes are 0 for A and 16 for B. A code equal to the shown microphone's model volume
    // (40 on A) sends nothing. When linked, the sent code lands in both model volumes; when
    // unlinked on B, A's 40 stays.
    void volume_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("modelA");
        QTest::addColumn<int>("modelB");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<SentOp>>("sent");
        QTest::addColumn<int>("newA");
        QTest::addColumn<int>("newB");
        QTest::newRow("equal to the model sends nothing")
            << 0 << false << 40 << 10 << 40 << QList<SentOp>{} << 40 << 10;
        QTest::newRow("linked, on A: index 0, both model volumes")
            << 0 << true << 40 << 10 << 50 << QList<SentOp>{mic(0, 50)} << 50 << 50;
        QTest::newRow("linked, on B: index 16, both model volumes")
            << 1 << true << 40 << 10 << 12 << QList<SentOp>{mic(16, 12)} << 12 << 12;
        QTest::newRow("unlinked B: index 16, B only")
            << 1 << false << 40 << 10 << 33 << QList<SentOp>{mic(16, 33)} << 40 << 33;
    }
    void volume()
    {
        QFETCH(int, channel);
        QFETCH(bool, linked);
        QFETCH(int, code);
        QFETCH(int, modelA);
        QFETCH(int, modelB);
        Fixture f;
        g_currentProgram[ProgramImage::linkMicAB] = linked ? 1 : 0;
        f.dev().setChannelVolume(0, modelA);
        f.dev().setChannelVolume(1, modelB);
        QVERIFY(f.open(channel));
        // The page's own volume takes the code at once, before any tick.
        userSet(f.page->ui.Slider_MikeVol_12, code);
        QCOMPARE(int(f.page->pair.volume), code);
        // Three ticks also show a single send.
        ticks(3);
        QTEST(f.dev().sent, "sent");
        QTEST(int(f.dev().getChannelVolume(0)), "newA");
        QTEST(int(f.dev().getChannelVolume(1)), "newB");
    }

    // A box value of -20 dB gives code 21 and moves the slider with it. The minimum, -30.5, gives
    // 0, which the box shows as its special text and which is sent as volume 0 in the next tick.
    // The numbers fit half-dB steps up from -30.5: (-20 + 30.5) × 2 = 21.
    void volumeBoxAndSilence()
    {
        Fixture f;
        f.dev().setChannelVolume(0, 40);
        QVERIFY(f.open(0));
        QDoubleSpinBoxCliced* box = f.page->ui.SpinBox_MikeVol_12;
        userSetBox(box, -20.0);
        QCOMPARE(int(f.page->pair.volume), 21);
        QCOMPARE(f.page->ui.Slider_MikeVol_12->value(), 21);
        userSetBox(box, -30.5);
        QCOMPARE(int(f.page->pair.volume), 0);
        QCOMPARE(box->text(), QStringLiteral("静音"));
        ticks(1);
        QCOMPARE(f.dev().sent, QList<SentOp>{mic(0, 0)});
    }

    // Six edits on B made in one order go out in another: noise gate 24, option 6, enhance 7,
    // feedback 27, optimisation 25, then volume 16.
    void oneTickInOrder()
    {
        Fixture f;
        // B's model volume starts at 10, so the edit to 44 is a change.
        f.dev().setChannelVolume(1, 10);
        QVERIFY(f.open(1));
        FormMikeParams& p = *f.page;
        userSet(p.ui.Slider_MikeVol_12, 44);
        userSet(p.ui.comboBox_Optimize, 1);
        userSet(p.ui.comboBox_FBX, 2);
        userSet(p.ui.comboBox_enhance, 60);
        userSet(p.ui.comboBox_option, 2);
        userSet(p.ui.comboBox_noisegate, 9);
        ticks(1);
        // The volume comes last although the noise gate's refresh reloads the shown
        // volume from the model in the middle of the tick.
        QCOMPARE(f.dev().sent,
                 QList<SentOp>({mic(24, 9), mic(6, 2), mic(7, 60), mic(27, 2), mic(25, 1), mic(16, 44)}));
        // Both the model and the slider end at 44 despite the mid-tick reload.
        QCOMPARE(int(f.dev().getChannelVolume(1)), 44);
        QCOMPARE(p.ui.Slider_MikeVol_12->value(), 44);
    }

    // Three quick edits each to the noise gate and the volume leave only their last values, 5 and
    // 32, for the tick. Within the next three ticks the noise gate's 5 goes out once more, and the
    // volume does not.
    void burstIsSentTwiceVolumeOnce()
    {
        Fixture f;
        QVERIFY(f.open(0));
        for (int v : {3, 4, 5})
            userSet(f.page->ui.noise_mic_Slider, v);
        for (int v : {30, 31, 32})
            userSet(f.page->ui.Slider_MikeVol_12, v);
        ticks(1);
        QCOMPARE(f.dev().sent, QList<SentOp>({mic(8, 5), mic(0, 32)}));
        f.dev().sent.clear();
        ticks(3);
        QCOMPARE(f.dev().sent, QList<SentOp>{mic(8, 5)});
    }

    // A volume pending on one side is sent for that side when the channel bar shows the
    // other before the tick; the other side's volume is shown and not sent.
    void editStaysWithItsSide()
    {
        Fixture f;
        f.dev().setChannelVolume(0, 40);
        f.dev().setChannelVolume(1, 10);
        QVERIFY(f.open(0));
        userSet(f.page->ui.Slider_MikeVol_12, 50);
        userSet(f.page->ui.comboBox_FBX, 4);
        // The switch itself sends A's feedback 4 and volume 50, in that order, and writes 50 to
        // A's model volume. The page then shows B's volume 10 and B's label.
        f.selectSide(1);
        QCOMPARE(f.dev().sent, QList<SentOp>({mic(11, 4), mic(0, 50)}));
        QCOMPARE(int(f.dev().getChannelVolume(0)), 50);
        QCOMPARE(int(f.page->pair.volume), 10);
        QCOMPARE(f.page->ui.Slider_MikeVol_12->value(), 10);
        QCOMPARE(f.page->ui.label_42->text(), QStringLiteral("话筒B音量"));
        // Later ticks add nothing, and B's model volume keeps 10.
        ticks(3);
        QCOMPARE(f.dev().sent, QList<SentOp>({mic(11, 4), mic(0, 50)}));
        QCOMPARE(int(f.dev().getChannelVolume(1)), 10);
    }

    // With wheel focus the window system focuses a slider before the turn reaches it, so
    // the turn passes the focus test and is recorded.
    void wheelTurnIsAnEdit()
    {
        Fixture f;
        QVERIFY(f.open(0));
        // All three sliders must take the focus from the wheel.
        for (QSlider* s :
             {f.page->ui.Slider_MikeVol_12, f.page->ui.noise_mic_Slider, f.page->ui.Mic_option_Slider})
            QCOMPARE(s->focusPolicy(), Qt::WheelFocus);
        QSlider* s = f.page->ui.noise_mic_Slider;
        s->setFocus(Qt::MouseFocusReason);
        // One notch up (angle delta 120) is sent to the noise gate slider, which already has the
        // focus.
        QWheelEvent wheel(QPointF(5, 5), s->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &wheel);
        QVERIFY(s->value() > 0);
        // The turn is stored as A's noise gate and sent with index 8 on the tick.
        QCOMPARE(int(f.page->pair.noiseGate.first), s->value());
        ticks(1);
        QCOMPARE(f.dev().sent, QList<SentOp>{mic(8, s->value())});
    }

    // While connected, on tab 2 and shown, the page writes 100 to the controller's micParamsFlag
    // on every seventh tick. The loop resets the flag to 7 before each tick, so the 7th and 14th
    // ticks stand out. On another tab, when disconnected, or when hidden, the flag reads 0 after
    // seven ticks.
    void controllerFlagEverySeventhTick()
    {
        Fixture f;
        QVERIFY(f.open(0));
        f.dev().setConnected(1);
        // Tab 2 is current here, which the flag needs, as the tab 0 case below shows.
        QCOMPARE(f.page->ui.tabWidget->currentIndex(), 2);
        QList<int> flags;
        for (int i = 0; i < 14; ++i) {
            g_top->micParamsFlag = 7;
            ticks(1);
            flags << g_top->micParamsFlag;
        }
        QCOMPARE(flags, QList<int>({7, 7, 7, 7, 7, 7, 100, 7, 7, 7, 7, 7, 7, 100}));
        f.page->ui.tabWidget->setCurrentIndex(0);
        ticks(7);
        QCOMPARE(int(g_top->micParamsFlag), 0);
        f.page->ui.tabWidget->setCurrentIndex(2);
        f.dev().setConnected(0);
        ticks(7);
        QCOMPARE(int(g_top->micParamsFlag), 0);
        f.dev().setConnected(1);
        f.page->hide();
        ticks(7);
        QCOMPARE(int(g_top->micParamsFlag), 0);
    }

    void programLoad_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("shownVolume");
        QTest::newRow("A") << 0 << 30;
        QTest::newRow("B") << 1 << 31;
        // Channel 5 is neither microphone, so the shown volume keeps its 21 through the load.
        QTest::newRow("channel 5 keeps the shown volume") << 5 << 21;
    }
    void programLoad()
    {
        QFETCH(int, channel);
        Fixture f;
        QVERIFY(f.open(channel));
        ProgramImage& img = g_currentProgram;
        // A's block is at bytes 40 to 50: volume 30 at 40, noise gate 11 at 47, optimisation 1 at
        // 48, feedback 4 at 49 and option 2 at 50. B's block sits 26 bytes on: volume 31 at 66,
        // noise gate 12 at 73, optimisation 0 at 74 and feedback 5 at 75. Enhance 77 is at 76. The
        // expected list below pairs them this way.
        const int bytes[][2] = {{40, 30}, {47, 11}, {48, 1}, {49, 4}, {50, 2},
                                {66, 31}, {73, 12}, {74, 0}, {75, 5}, {76, 77}};
        for (const auto& b : bytes)
            img[b[0]] = b[1];
        f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        FormMikeParams& p = *f.page;
        QTEST(int(p.pair.volume), "shownVolume");
        QCOMPARE(QList<int>({p.pair.noiseGate.first, p.optimize.first, p.fbx.first, p.pair.noiseGate.second,
                             p.optimize.second, p.fbx.second, p.micOption, p.micEnhance}),
                 QList<int>({11, 1, 4, 12, 0, 5, 2, 77}));
        // Both model volumes take the loaded values whichever side is shown, and the load itself
        // sends nothing.
        QCOMPARE(int(f.dev().getChannelVolume(0)), 30);
        QCOMPARE(int(f.dev().getChannelVolume(1)), 31);
        QCOMPARE(p.ui.comboBox_enhance->currentIndex(), 77);
        QCOMPARE(p.ui.comboBox_option->currentIndex(), 2);
        ticks(3);
        QVERIFY(f.dev().sent.isEmpty());
    }

    // flagsA is device info byte 1 and flagsC is byte 3, and both count only while byte 0 is 1. In
    // byte 1, 0x02 shows the parameter cover and 0x08 the feedback cover. In byte 3, 0x04 locks
    // A's volume and 0x08 B's, and each volume cover shows only while its microphone is shown.
    void covers_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("byte0");
        QTest::addColumn<int>("flagsA");
        QTest::addColumn<int>("flagsC");
        QTest::addColumn<QList<bool>>("shown"); // mikevolA, mikevolB, mike, mike4
        QTest::newRow("params lock") << 0 << 1 << 0x02 << 0 << QList<bool>({false, false, true, false});
        QTest::newRow("feedback lock") << 0 << 1 << 0x08 << 0 << QList<bool>({false, false, false, true});
        QTest::newRow("A volume, A shown") << 0 << 1 << 0 << 0x04 << QList<bool>({true, false, false, false});
        QTest::newRow("B volume, B shown") << 1 << 1 << 0 << 0x08 << QList<bool>({false, true, false, false});
        // The shown microphone's lock counts, not microphone A's.
        QTest::newRow("A volume, B shown")
            << 1 << 1 << 0 << 0x04 << QList<bool>({false, false, false, false});
        QTest::newRow("not locked") << 0 << 0 << 0xFF << 0xFF << QList<bool>({false, false, false, false});
    }
    void covers()
    {
        QFETCH(int, channel);
        QFETCH(int, byte0);
        QFETCH(int, flagsA);
        QFETCH(int, flagsC);
        Fixture f;
        QVERIFY(f.open(channel));
        f.setLocks(byte0, flagsA, 0, flagsC);
        // Code 2 is raised after the lock bytes change, and the covers are read after it.
        f.dev().notify(2, 0, 0);
        FormMikeParams& p = *f.page;
        QTEST(QList<bool>({::covers(p.THR_mikevolA), ::covers(p.THR_mikevolB), ::covers(p.THR_mike),
                           ::covers(p.THR_mike4)}),
              "shown");
    }

    void coversFollowTheSideAndClear()
    {
        Fixture f;
        QVERIFY(f.open(0));
        // 0x0A sets both byte-1 bits and 0x04 locks A's volume. A's volume cover shows on A and
        // goes when B is selected, B's cover never shows, and byte 0 at 0 clears every cover.
        f.setLocks(1, 0x0A, 0, 0x04);
        f.dev().notify(2, 0, 0);
        QVERIFY(::covers(f.page->THR_mikevolA));
        f.selectSide(1);
        QVERIFY(!::covers(f.page->THR_mikevolA));
        QVERIFY(!::covers(f.page->THR_mikevolB));
        f.setLocks(0, 0x0A, 0, 0x04);
        f.dev().notify(2, 0, 0);
        for (QWidget* c : {f.page->THR_mikevolA, f.page->THR_mikevolB, f.page->THR_mike, f.page->THR_mike4})
            QVERIFY(!::covers(c));
    }

    // The first radio button starts checked with curveMode 0, yet clicking it still sends
    // ON_FRAME. Then radioButton_2 sends the same frame with byte 1 at 0.
    void curveModeFrames()
    {
        Fixture f;
        QVERIFY(f.open(0));
        FormMikeParams& p = *f.page;
        QVERIFY(p.ui.radioButton->isChecked());
        QCOMPARE(int(p.curveMode), 0);
        p.ui.radioButton->click();
        p.ui.radioButton->click(); // twice in one tick: this tick and the next
        ticks(3);
        QCOMPARE(f.dev().sent, QList<SentOp>({raw(ON_FRAME), raw(ON_FRAME)}));
        f.dev().sent.clear();
        p.ui.radioButton_2->click();
        ticks(1);
        QByteArray off = ON_FRAME;
        off[1] = 0;
        QCOMPARE(f.dev().sent, QList<SentOp>{raw(off)});
    }

    // The mode buttons' slots are connected by name, once: one click is one frame.
    void oneClickIsOneFrame()
    {
        Fixture f;
        QVERIFY(f.open(0));
        f.page->ui.radioButton->click();
        ticks(3);
        QCOMPARE(f.dev().sent, QList<SentOp>{raw(ON_FRAME)});
    }

    void curveFrameBytes()
    {
        Fixture f;
        QVERIFY(f.open(0));
        FormMikeParams& p = *f.page;
        // Six point values are set directly on the curve widget and the frame is built without a
        // tick; only its first 15 bytes are compared, headed like the other frames with mode 0.
        p.ui.MultComp->points = {300, 200, 10, 0, 312, 192};
        p.buildCurveFrame();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(p.curveFrame.data()), 15),
                 frame({112, 0, 44, 248, 10, 192, 56, 0, 56, 0, 56, 0, 56, 0, 0}));
    }

    // A press at (150, 20), a two-pixel move and a release on the curve widget are followed by a
    // click on the on button, all before one tick. The drag's frame is one zero byte longer than
    // the mode frame, and the widget's dragCount is back to 0 afterwards.
    void dragWithoutAPointSendsFifteenBytes()
    {
        Fixture f;
        QVERIFY(f.open(0));
        FormMikeParams& p = *f.page;
        // Tab 0 is made current and the group and page are enlarged before the mouse events reach
        // the curve widget.
        p.ui.tabWidget->setCurrentIndex(0);
        p.ui.groupBox->setGeometry(0, 0, 566, 340);
        p.resize(566, 400);
        MikeMultComp* w = p.ui.MultComp;
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(152, 22), w->mapToGlobal(QPointF(152, 22)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(152, 22));
        p.ui.radioButton->click();
        ticks(1);
        // Both frames carry the mode the click set; the drag frame comes first.
        const QByteArray drag = ON_FRAME + QByteArray(1, '\0');
        QCOMPARE(f.dev().sent, QList<SentOp>({raw(drag), raw(ON_FRAME)}));
        QCOMPARE(int(w->dragCount), 0);
    }

    void formBuildsAndItsOtherControlsSendNothing()
    {
        Fixture f;
        QVERIFY(f.open(0));
        FormMikeParams& p = *f.page;
        QCOMPARE(p.objectName(), QStringLiteral("FormMikeParams"));
        QCOMPARE(p.size(), QSize(566, 142));
        QCOMPARE(p.ui.Slider_MikeVol_12->maximum(), 61);
        QCOMPARE(p.ui.SpinBox_MikeVol_12->minimum(), -30.5);
        QCOMPARE(p.ui.comboBox_noisegate->count(), 50);
        QCOMPARE(p.ui.comboBox_noisegate->itemText(1), QStringLiteral("-90dB"));
        QCOMPARE(p.ui.comboBox_noisegate->itemText(49), QStringLiteral("-42dB"));
        QCOMPARE(p.ui.comboBox_FBX->itemText(5), QStringLiteral("5级(强)"));
        QCOMPARE(p.ui.comboBox_enhance->count(), 101);
        QCOMPARE(p.ui.comboBox_enhance->itemText(0), QStringLiteral("-50%(关)"));
        QCOMPARE(p.ui.comboBox_enhance->itemText(50), QStringLiteral("0%"));
        QCOMPARE(p.ui.comboBox_enhance->itemText(100), QStringLiteral("+50%"));
        QCOMPARE(p.ui.comboBox_filter_size->currentText(), QStringLiteral("6"));
        QCOMPARE(p.ui.comboBox_FBC_SENS->currentIndex(), 1);
        QCOMPARE(p.ui.PY->value(), 0);
        QCOMPARE(p.ui.PX_6->value(), 192);
        QCOMPARE(p.ui.spinbox_dis->type, 160);
        // The feedback table's 12 rows carry the numbers 1 to 12 in column 0 and no item in column
        // 1.
        QTableWidget* t = p.ui.tablewidget_FBC;
        QVERIFY(t->horizontalHeader()->isHidden() && t->verticalHeader()->isHidden());
        QCOMPARE(t->rowCount(), 12);
        for (int r = 0; r < 12; ++r) {
            QCOMPARE(t->item(r, 0)->text(), QString::number(r + 1));
            QVERIFY(!t->item(r, 1));
        }
        for (QWidget* hidden :
             {static_cast<QWidget*>(p.ui.groupBox_3), static_cast<QWidget*>(p.ui.groupBox_2),
              static_cast<QWidget*>(p.ui.groupBox_4), static_cast<QWidget*>(p.ui.btnReadFBC)})
            QVERIFY(hidden->isHidden());
        // Controls without behaviour.
        userSet(p.ui.comboBox_filter_size, 2);
        // combobox_noisegate, spelled unlike comboBox_noisegate, is one of these controls: its
        // edit leaves A's noise gate at 0.
        userSet(p.ui.combobox_noisegate, 3);
        userSet(p.ui.slider_threshold1, 9);
        userSet(p.ui.option_mic_Slider, 40);
        p.ui.btnFBCReset->click();
        ticks(3);
        QVERIFY(f.dev().sent.isEmpty());
        QCOMPARE(int(p.pair.noiseGate.first), 0);
    }
};

// QTEST_MAIN supplies main and the application object the page needs.
QTEST_MAIN(TestFormMikeParams)
#include "tst_formmikeparams.moc"

// The echo and reverb page on the offline model: what the edit slots store, mirror, write
// and count; the tick's order and senders; the dual-echo derivation; the device's answers;
// reloads; the lock cover and the layout; the effect tree with its presets and the
// auxiliary controls.
#include "recordingdevice.h"

#include "channels.h"
#include "commands.h"
#include "conversions.h"
#include "mic/formeffectpar.h"
#include "mic/formmikeeffect.h"
#include "paramindexes.h"
#include "spinboxes.h"
#include "ui_FormMikeEffect.h"
#include "ui_Formeffectpar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using P = FormMikeEffect;

namespace
{

// This reports whether the focus actually landed. hasFocus is only true while the widget's window
// is active, so a false result means no user edit can be simulated, and callers wrap it in
// QVERIFY.
bool focusOn(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    return w->hasFocus();
}

// This gives a slider's or spin box's value, or a combo's index. Any other type, QDoubleSpinBox
// included, gives -1, so callers read double boxes themselves.
int valueOf(QWidget* w)
{
    if (auto* s = qobject_cast<QSlider*>(w))
        return s->value();
    if (auto* b = qobject_cast<QSpinBox*>(w))
        return b->value();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex();
    return -1;
}

// Ticks of the echo page: the echo mode loaded before each, and the device's language.
using EchoTicks = QList<QPair<int, int>>;

// The effect image bytes the page mirrors, in parameter order.
const int IMAGE_BYTES[P::PARAM_COUNT] = {93,  100, 119, 120, 121, 122, 125, 126, 123,
                                         124, 152, 153, 154, 155, 156, 137, 138};

} // namespace

// Each test builds a fresh ModelScope and page, normally through openPage, and cleanup tears both
// down. dev() is the RecordingDevice whose sent list records every write. The program checks read
// the global g_currentProgram.
class TestMikeEffect : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    // The page is declared after model, so even without cleanup it is destroyed first.
    std::unique_ptr<FormMikeEffect> page;

    RecordingDevice& dev() { return *model->device; }
    Ui::FormMikeEffect& ui() { return *page->ui; }
    QWidget* control(const QString& name) { return page->findChild<QWidget*>(name); }
    // count is how many sends the parameter still owes the tick. value is the stored device code,
    // not what a control shows: for example, echo delay stores 20 while its box shows 203 ms.
    int count(P::Param p) { return page->params[p].count; }
    int value(P::Param p) { return page->params[p].value; }

    // The wait for an active window matters because focus, and with it every recorded edit,
    // depends on it. The function returns false instead of failing, so callers can QVERIFY it.
    bool openPage()
    {
        model = std::make_unique<ModelScope>();
        page = std::make_unique<FormMikeEffect>();
        page->show();
        page->activateWindow();
        if (!QTest::qWaitForWindowActive(page.get()))
            return false;
        // No control that records holds the focus, or a reload would count as its edit.
        ui().treeWidget->setFocus();
        // Anything sent while the page was opening is discarded, so each test's comparisons see
        // only its own sends.
        dev().sent.clear();
        return ui().treeWidget->hasFocus();
    }
    // Puts the focus on a control that records nothing.
    void focusAway() { QVERIFY(focusOn(ui().treeWidget)); }

private slots:
    // The page is reset before the model, the same order the member destructors would use.
    void cleanup()
    {
        page.reset();
        model.reset();
    }

    // The start codes are checked against the controls. The first echo's controls are in the Param
    // order that the expected send list in everyPendingSentInOneTickInOrder also follows.
    void startValues()
    {
        QVERIFY(openPage());
        const int start[P::PARAM_COUNT] = {100, 0, 41, 0, 20, 60, 20, 60, 0, 0, 41, 0, 0, 37, 0, 0, 0};
        for (int p = 0; p < P::PARAM_COUNT; ++p) {
            QCOMPARE(value(P::Param(p)), start[p]);
            QCOMPARE(count(P::Param(p)), 0);
        }
        // The shown start values are worked from their codes. EchoVolume 41 shows as 41 ÷ 2 − 30.5
        // = -10.0 dB. EchoDelay 20 shows as 100 + 5 × 20 = 200 ms. ReverbTime 37 shows as (37 + 5)
        // ÷ 10 = 4.2 s.
        QCOMPARE(ui().spinBox_echo_vol->value(), -10.0);
        QCOMPARE(ui().spinBox_echo_delay->value(), 200);
        QCOMPARE(ui().SpinBox_rev_delay->text(), QStringLiteral("4.2秒"));
        QVERIFY(ui().btn_direct_phase_0->isChecked());
        // The lock cover starts hidden; only lockCover's connect case shows it.
        QVERIFY(ui().THR_param->isHidden());
        QCOMPARE(ui().comboBox_echo_type->currentText(), QStringLiteral("单回声"));
        // Guarded sliders take the wheel focus.
        for (QSlider* s : page->findChildren<QSlider*>())
            QVERIFY2(s->focusPolicy() == Qt::WheelFocus, qPrintable(s->objectName()));
    }

    // Each edit slot: nothing while its control lacks the focus; with the focus the code
    // is stored, shown in the twin, written into the program image and counted.
    void editSlots_data()
    {
        // input is fed to whatever control the name finds, and code is the stored value expected.
        // twin is the control that mirrors it, empty for combos, which have no twin. shown is what
        // the edited control holds afterwards.
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("input");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("twin");
        QTest::addColumn<double>("twinValue");
        QTest::addColumn<double>("shown"); // what the edited control shows afterwards
        QTest::newRow("direct slider")
            << "sld_direct_gain" << 70.0 << int(P::DirectGain) << 70 << "spinBox_direct_gain" << 70.0 << 70.0;
        QTest::newRow("direct box") << "spinBox_direct_gain" << 55.0 << int(P::DirectGain) << 55
                                    << "sld_direct_gain" << 55.0 << 55.0;
        // Slider 0 puts -30.5 dB in the box, the bottom of the half-dB scale.
        QTest::newRow("echo volume slider")
            << "sldr_echo_vol" << 0.0 << int(P::EchoVolume) << 0 << "spinBox_echo_vol" << -30.5 << 0.0;
        // -10.5 dB stores (-10.5 + 30.5) × 2 = 40.
        QTest::newRow("echo volume box")
            << "spinBox_echo_vol" << -10.5 << int(P::EchoVolume) << 40 << "sldr_echo_vol" << 40.0 << -10.5;
        QTest::newRow("echo delay slider")
            << "sld_echo_delay" << 21.0 << int(P::EchoDelay) << 21 << "spinBox_echo_delay" << 205.0 << 21.0;
        // 203 ms stores (203 − 100) ÷ 5 = 20, truncated. The slider follows to 20 and shows 205 ms
        // if read back, yet the edited box keeps 203.
        QTest::newRow("echo delay box keeps 203")
            << "spinBox_echo_delay" << 203.0 << int(P::EchoDelay) << 20 << "sld_echo_delay" << 20.0 << 203.0;
        QTest::newRow("echo depth box")
            << "spinBox_echo_depth" << 80.0 << int(P::EchoDepth) << 80 << "sldr_echo_depth" << 80.0 << 80.0;
        // Code 100 shows as 100 + 5 × 100 = 600 ms.
        QTest::newRow("echo 2 delay slider") << "sld_echo_delay_2" << 100.0 << int(P::Echo2Delay) << 100
                                             << "spinBox_echo_delay_2" << 600.0 << 100.0;
        QTest::newRow("echo 2 depth slider")
            << "sldr_echo_depth_2" << 3.0 << int(P::Echo2Depth) << 3 << "spinBox_echo_depth_2" << 3.0 << 3.0;
        QTest::newRow("echo pre-delay box") << "spinBox_echo_predelay" << 150.0 << int(P::EchoPredelay) << 150
                                            << "sldr_echo_predelay" << 150.0 << 150.0;
        QTest::newRow("echo 2 pre-delay slider") << "sldr_echo2_predelay" << 77.0 << int(P::Echo2Predelay)
                                                 << 77 << "spinBox_echo2_predelay" << 77.0 << 77.0;
        // 0.0 dB, the top of the scale, stores (0 + 30.5) × 2 = 61.
        QTest::newRow("reverb volume box")
            << "spinBox_rev_vol" << 0.0 << int(P::ReverbVolume) << 61 << "sldr_rev_vol" << 61.0 << 0.0;
        // 123 ms stores 12 at 10 ms a step, and unlike the echo delay box this box snaps to 120.
        QTest::newRow("reverb pre-delay 123 ms") << "spinBox_rev_predelay" << 123.0 << int(P::ReverbPredelay)
                                                 << 12 << "sldr_rev_predelay" << 12.0 << 120.0;
        QTest::newRow("reverb pre-delay slider") << "sldr_rev_predelay" << 25.0 << int(P::ReverbPredelay)
                                                 << 25 << "spinBox_rev_predelay" << 250.0 << 25.0;
        // 4.2 s stores (4.2 − 0.5) × 10 = 37.
        QTest::newRow("reverb time 4.2 s")
            << "SpinBox_rev_delay" << 4.2 << int(P::ReverbTime) << 37 << "sldr_rev_delay" << 37.0 << 4.2;
        // Slider 55, the last code, shows as (55 + 5) ÷ 10 = 6.0 s.
        QTest::newRow("reverb time slider")
            << "sldr_rev_delay" << 55.0 << int(P::ReverbTime) << 55 << "SpinBox_rev_delay" << 6.0 << 55.0;
        QTest::newRow("thickness combo")
            << "comboBox_echo_to_rev" << 1.0 << int(P::EchoThickness) << 1 << QString() << 0.0 << 1.0;
        QTest::newRow("reverb type combo")
            << "comboBox_rev_type" << 5.0 << int(P::ReverbType) << 5 << QString() << 0.0 << 5.0;
        QTest::newRow("echo mode combo")
            << "comboBox_echo_type" << 1.0 << int(P::EchoMode) << 1 << QString() << 0.0 << 1.0;
    }
    void editSlots()
    {
        QFETCH(QString, name);
        QFETCH(double, input);
        QFETCH(int, param);
        QFETCH(int, code);
        QFETCH(QString, twin);
        QFETCH(double, twinValue);
        QFETCH(double, shown);
        QVERIFY(openPage());
        QWidget* w = control(name);
        QVERIFY(w);
        const auto p = P::Param(param);
        // IMAGE_BYTES is indexed directly by the Param number, so its entries must follow the
        // order of P::Param.
        const int image = IMAGE_BYTES[param];
        // The setter dispatches by widget type. QDoubleSpinBox does not inherit QSpinBox, so it
        // needs its own branch.
        auto set = [&](double v) {
            if (auto* s = qobject_cast<QSlider*>(w))
                s->setValue(int(v));
            else if (auto* b = qobject_cast<QSpinBox*>(w))
                b->setValue(int(v));
            else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                d->setValue(v);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                c->setCurrentIndex(int(v));
        };
        auto shownValue = [&]() -> double {
            if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
                return d->value();
            return valueOf(w);
        };

        // Without the focus: shown only.
        focusAway();
        // 0xEE marks the byte. The unfocused set must leave it in place, which proves nothing was
        // written.
        g_currentProgram[image] = 0xEE;
        set(input);
        QCOMPARE(count(p), 0);
        QCOMPARE(g_currentProgram.get(image), 0xEE);

        // With the focus: an edit. Set another value first so the edit is a change.
        set(name.startsWith("comboBox") ? 0.0 : (qobject_cast<QDoubleSpinBox*>(w) ? -20.0 : 1.0));
        QVERIFY(focusOn(w));
        set(input);
        // The stored code, the image byte and a count of exactly one must all agree. The twin's
        // mirrored change therefore adds no second count.
        QCOMPARE(value(p), code);
        QCOMPARE(g_currentProgram.get(image), code);
        QCOMPARE(count(p), 1);
        QCOMPARE(shownValue(), shown);
        if (!twin.isEmpty()) {
            QWidget* t = control(twin);
            if (auto* d = qobject_cast<QDoubleSpinBox*>(t))
                QCOMPARE(d->value(), twinValue);
            else
                QCOMPARE(valueOf(t), int(twinValue));
        }
        QVERIFY(dev().sent.isEmpty()); // the tick sends
    }

    void phaseButtons_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("image");
        QTest::newRow("direct") << "direct" << int(P::DirectPhase) << 100;
        QTest::newRow("echo") << "echo" << int(P::EchoPhase) << 120;
        QTest::newRow("reverb") << "rev" << int(P::ReverbPhase) << 153;
    }
    void phaseButtons()
    {
        QFETCH(QString, group);
        QFETCH(int, param);
        QFETCH(int, image);
        QVERIFY(openPage());
        // This selects the channel whose layout shows the group, so that real mouse clicks reach
        // its buttons.
        dev().setSelectedChannel(group == QLatin1String("rev") ? CH_EFFECT2 : CH_EFFECT);
        dev().notify(NOTIFY_SHOW_PAGE, 0, 0);
        auto* b180 = qobject_cast<QRadioButton*>(control(QStringLiteral("btn_%1_phase_180").arg(group)));
        auto* b0 = qobject_cast<QRadioButton*>(control(QStringLiteral("btn_%1_phase_0").arg(group)));
        // A real click gives the radio button the focus, and that is why it counts as an edit.
        QTest::mouseClick(b180, Qt::LeftButton);
        QCOMPARE(value(P::Param(param)), 1);
        QCOMPARE(g_currentProgram.get(image), 1);
        QTest::mouseClick(b0, Qt::LeftButton);
        QCOMPARE(value(P::Param(param)), 0);
        QCOMPARE(g_currentProgram.get(image), 0);
        QCOMPARE(count(P::Param(param)), 2);
        // A click from the program (no focus) records nothing.
        focusAway();
        b180->click();
        QCOMPARE(count(P::Param(param)), 2);
    }

    // Five steps between two ticks give two sends, each with the value of its tick.
    void burstSentTwiceWithTheValueOfEachTick()
    {
        QVERIFY(openPage());
        QVERIFY(focusOn(ui().sld_echo_delay));
        for (int v = 21; v <= 25; ++v)
            ui().sld_echo_delay->setValue(v);
        QCOMPARE(count(P::EchoDelay), 5);
        // One tick sends only the latest step, 25, not each of the five.
        ticks(1);
        QCOMPARE(dev().sent, (QList<SentOp>{{"effect", EFFECT_PARAM_ECHO_DELAY, 25}}));
        // A reload between the ticks changes the value, not the counter.
        focusAway();
        g_currentProgram[121] = 33;
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(ui().sld_echo_delay->value(), 33);
        // After the first tick one send is still owed. The reload did not touch that count, so the
        // next send carries the reloaded 33.
        QCOMPARE(count(P::EchoDelay), 1);
        // Three ticks produce only one more send, because the count runs out after it.
        ticks(3);
        QCOMPARE(dev().sent, (QList<SentOp>{{"effect", EFFECT_PARAM_ECHO_DELAY, 25},
                                            {"effect", EFFECT_PARAM_ECHO_DELAY, 33}}));
    }

    // All seventeen pending go out in one tick, in the fixed order, with their senders;
    // the pan is counted down at its place and sends nothing.
    void everyPendingSentInOneTickInOrder()
    {
        QVERIFY(openPage());
        // Param p is recorded with p + 1, so the values 1 to 17 in the expected list show that
        // sends follow the Param order. The first field of each entry shows the sender: the echo
        // mode and reverb type go through their own.
        for (int p = 0; p < P::PARAM_COUNT; ++p)
            page->params[p].recordUnbounded(quint8(p + 1));
        page->pan.recordUnbounded(4);
        page->pan.recordUnbounded(5);
        page->pan.recordUnbounded(6);
        ticks(1);
        const QList<SentOp> expected{{"effect", 1, 1},   {"effect", 7, 2},   {"effect", 16, 3},
                                     {"effect", 17, 4},  {"effect", 18, 5},  {"effect", 19, 6},
                                     {"effect", 22, 7},  {"effect", 23, 8},  {"effect", 20, 9},
                                     {"echoType", 10},   {"effect", 48, 11}, {"effect", 49, 12},
                                     {"effect", 50, 13}, {"effect", 51, 14}, {"reverbType", 15},
                                     {"effect", 30, 16}, {"effect", 31, 17}};
        QCOMPARE(dev().sent, expected);
        QCOMPARE(page->pan.count, 1); // three edits, clamped to two, one sent
        // Two more ticks add no sends while the pan finishes counting down to zero.
        ticks(2);
        QCOMPARE(dev().sent.size(), expected.size());
        QCOMPARE(page->pan.count, 0);
    }

    // Choosing "双回声" derives the second echo from the first: shown, not written, not sent.
    void dualEchoDerivation_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("shownMs");
        QTest::addColumn<int>("shownDepth");
        // The rows fit a second echo 15 ms earlier and 5 % deeper than the first. A delay code of
        // 20, which is 200 ms, gives 185 ms, and depth 60 gives 65.
        QTest::newRow("200 ms, 60 %") << 20 << 60 << 185 << 65;
        // Code 2 is 110 ms, and 110 − 15 = 95 is held at 100 ms. Depth 98 + 5 = 103 is held at 100
        // %.
        QTest::newRow("110 ms, 98 %") << 2 << 98 << 100 << 100;
        // 350 − 15 = 335 ms, while depth 253 + 5 = 258 wraps to 2 on 8 bits.
        QTest::newRow("depth wraps on 8 bits") << 50 << 253 << 335 << 2;
    }
    void dualEchoDerivation()
    {
        QFETCH(int, delay);
        QFETCH(int, depth);
        QFETCH(int, shownMs);
        QFETCH(int, shownDepth);
        QVERIFY(openPage());
        g_currentProgram[121] = uint8_t(delay);
        g_currentProgram[122] = uint8_t(depth);
        // The second echo bytes get distinct values, 40 and 30, so the test can tell the derived
        // display from the stored bytes, which must stay.
        g_currentProgram[125] = 40;
        g_currentProgram[126] = 30;
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QVERIFY(focusOn(ui().comboBox_echo_type));
        ui().comboBox_echo_type->setCurrentIndex(2);
        QCOMPARE(ui().spinBox_echo_delay_2->value(), shownMs);
        QCOMPARE(ui().spinBox_echo_depth_2->value(), shownDepth);
        // The slider shows the code of the derived time: (ms − 100) ÷ 5.
        QCOMPARE(ui().sld_echo_delay_2->value(), (shownMs - 100) / 5);
        QCOMPARE(ui().sldr_echo_depth_2->value(), shownDepth);
        QCOMPARE(g_currentProgram.get(125), 40);
        QCOMPARE(g_currentProgram.get(126), 30);
        QCOMPARE(count(P::Echo2Delay), 0);
        QCOMPARE(count(P::Echo2Depth), 0);
        // Only the mode goes out, and only the mode byte, 124, takes the new 2.
        ticks(3);
        QCOMPARE(dev().sent, (QList<SentOp>{{"echoType", 2}}));
        QCOMPARE(g_currentProgram.get(124), 2);
    }

    // The answer to an effect write (refresh 65) by its first byte.
    void effectAnswer_data()
    {
        QTest::addColumn<QList<int>>("info");
        // The branch taken follows the first byte. 21 updates the second echo and the thickness,
        // 52 updates the reverb pre-delay and time, and 16 matches neither.
        QTest::newRow("echo record") << QList<int>{21, 30, 70, 2};
        QTest::newRow("reverb record") << QList<int>{52, 12, 37};
        QTest::newRow("other record") << QList<int>{16, 1, 2, 3};
    }
    void effectAnswer()
    {
        QFETCH(QList<int>, info);
        QVERIFY(openPage());
        for (int i = 0; i < info.size(); ++i)
            dev().setEffectInfoByte(i, info[i]);
        const ProgramImage before = g_currentProgram;
        dev().notify(CMD_SET_EFFECT_PARAM, 0, 0);
        if (info[0] == 21) {
            QCOMPARE(ui().sld_echo_delay_2->value(), 30);
            // Code 30 shows as 100 + 5 × 30 = 250 ms.
            QCOMPARE(ui().spinBox_echo_delay_2->value(), 250);
            QCOMPARE(ui().sldr_echo_depth_2->value(), 70);
            QCOMPARE(ui().spinBox_echo_depth_2->value(), 70);
            QCOMPARE(ui().comboBox_echo_to_rev->currentText(), QStringLiteral("开"));
            QCOMPARE(value(P::EchoThickness), 1);
        } else if (info[0] == 52) {
            QCOMPARE(ui().sldr_rev_predelay->value(), 12);
            // Pre-delay 12 shows as 120 ms, and time 37 shows as 4.2 s.
            QCOMPARE(ui().spinBox_rev_predelay->value(), 120);
            QCOMPARE(ui().sldr_rev_delay->value(), 37);
            QCOMPARE(ui().SpinBox_rev_delay->value(), 4.2);
        } else {
            // An unmatched record leaves the start values in place.
            QCOMPARE(ui().sld_echo_delay_2->value(), 20);
            QCOMPARE(ui().sldr_rev_delay->value(), 37);
            QCOMPARE(ui().comboBox_echo_to_rev->currentIndex(), 0);
        }
        // The answer changes only what is shown. The image stays byte for byte, and no count is
        // started, so the ticks send nothing.
        QVERIFY(before.bytes == g_currentProgram.bytes);
        for (int p = 0; p < P::PARAM_COUNT; ++p)
            QCOMPARE(count(P::Param(p)), 0);
        ticks(2);
        QVERIFY(dev().sent.isEmpty());
    }

    // A reload with bytes out of the controls' ranges.
    void reloadOutOfRange_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("program loaded") << int(NOTIFY_PROGRAM_LOADED);
        QTest::newRow("auxiliary dialog closed") << int(NOTIFY_AUX_CHANGED);
    }
    void reloadOutOfRange()
    {
        QFETCH(int, code);
        QVERIFY(openPage());
        ticks(1); // single echo: the second echo's controls hidden
        QVERIFY(ui().spinBox_echo_delay_2->isHidden());
        g_currentProgram[124] = 7;   // echo mode
        g_currentProgram[123] = 5;   // thickness
        g_currentProgram[156] = 9;   // reverb type
        g_currentProgram[21] = 8;    // pan
        g_currentProgram[119] = 90;  // echo volume
        g_currentProgram[155] = 200; // reverb time
        g_currentProgram[100] = 1;   // direct phase
        dev().notify(code, 0, 0);
        // Out-of-range bytes are handled two ways. Echo mode 7 and thickness 5 land on the combo's
        // last entry, and the stored value follows. Reverb type 9 and the pan's 8 leave their
        // combos at -1 and keep the raw byte.
        QCOMPARE(ui().comboBox_echo_type->currentIndex(), 2);
        QCOMPARE(value(P::EchoMode), 2);
        QCOMPARE(ui().comboBox_echo_to_rev->currentIndex(), 1);
        QCOMPARE(value(P::EchoThickness), 1);
        QCOMPARE(ui().comboBox_rev_type->currentIndex(), -1);
        QCOMPARE(value(P::ReverbType), 9);
        QCOMPARE(ui().comboBox_Direct_marcodelay->currentIndex(), -1);
        QCOMPARE(page->pan.value, 8);
        // Echo volume 90 pins the slider at its top, 61, and the box at 0.0 dB, while the stored
        // value stays 90. Reverb time 200 is likewise shown as 55 and 6.0 s.
        QCOMPARE(ui().sldr_echo_vol->value(), 61);
        QCOMPARE(ui().spinBox_echo_vol->value(), 0.0);
        QCOMPARE(value(P::EchoVolume), 90);
        QCOMPARE(ui().sldr_rev_delay->value(), 55);
        QCOMPARE(ui().SpinBox_rev_delay->value(), 6.0);
        // Direct phase byte 1 selects the 180 button and clears the 0 button.
        QVERIFY(ui().btn_direct_phase_180->isChecked());
        QVERIFY(!ui().btn_direct_phase_0->isChecked());
        QCOMPARE(g_currentProgram.get(124), 7); // the image keeps its bytes
        // The next tick shows the second echo; nothing was counted, so nothing goes out.
        QVERIFY(ui().spinBox_echo_delay_2->isHidden());
        ticks(2);
        QVERIFY(!ui().spinBox_echo_delay_2->isHidden());
        QVERIFY(!ui().label_14->isHidden());
        // In dual mode label_14 shows and THR_ECHO2 hides, as echoLabels also checks.
        QVERIFY(ui().THR_ECHO2->isHidden());
        QVERIFY(dev().sent.isEmpty());
    }

    // A reload while a control holds the focus counts that control's new value.
    void reloadIntoTheFocusedControlIsAnEdit()
    {
        QVERIFY(openPage());
        QVERIFY(focusOn(ui().sldr_echo_vol));
        g_currentProgram[119] = 30;
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        // Only the focused control's parameter counts, here with the reloaded 30. ReverbVolume is
        // checked as one that must not count.
        QCOMPARE(count(P::EchoVolume), 1);
        QCOMPARE(count(P::ReverbVolume), 0);
        ticks(1);
        QCOMPARE(dev().sent, (QList<SentOp>{{"effect", EFFECT_PARAM_ECHO_VOLUME, 30}}));
    }

    // A wheel turn over an unfocused slider focuses it first: the turn is recorded and sent.
    void wheelTurnIsRecordedAndSent()
    {
        QVERIFY(openPage());
        focusAway();
        QSlider* s = ui().sldr_echo_depth;
        // The event is aimed at the slider's centre so that it hits the slider itself.
        const QPointF at(s->width() / 2.0, s->height() / 2.0);
        // An angle delta of 120 is one notch of a standard wheel.
        QWheelEvent wheel(at, s->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As the window system delivers it (sendEvent would mark it as the program's own).
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(s, &wheel);
        QVERIFY(s->hasFocus());
        // 60 is EchoDepth's start value, so a different value proves the turn moved the slider.
        // The stored value, the box, image byte 122 and the send then all follow it.
        QVERIFY(s->value() != 60);
        QCOMPARE(value(P::EchoDepth), s->value());
        QCOMPARE(ui().spinBox_echo_depth->value(), s->value());
        QCOMPARE(g_currentProgram.get(122), s->value());
        ticks(1);
        QCOMPARE(dev().sent, (QList<SentOp>{{"effect", EFFECT_PARAM_ECHO_DEPTH, s->value()}}));
    }

    void lockCover_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("flagsA");
        QTest::addColumn<bool>("covered");
        // The cover needs both the locked state and bit 0x04 of the flags. 0xFB is every bit
        // except that one.
        QTest::newRow("locked, effect bit") << 1 << 0x04 << true;
        QTest::newRow("locked, other bits") << 1 << 0xFB << false;
        QTest::newRow("unlocked, effect bit") << 0 << 0x04 << false;
    }
    void lockCover()
    {
        QFETCH(int, state);
        QFETCH(int, flagsA);
        QFETCH(bool, covered);
        QVERIFY(openPage());
        dev().setDeviceInfoByte(0, state);
        dev().setDeviceInfoByte(1, flagsA);
        // Only refresh 2 reads the lock.
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        // A program reload followed by a tick leaves the cover hidden, whatever the info bytes
        // say.
        ticks(1);
        QVERIFY(ui().THR_param->isHidden());
        // Only this connect notification applies the lock from the info bytes.
        dev().notify(CMD_CONNECT, 0, 0);
        QCOMPARE(!ui().THR_param->isHidden(), covered);
        if (covered) {
            // The cover lies over the groups and takes the mouse.
            QCOMPARE(QApplication::widgetAt(ui().sldr_echo_vol->mapToGlobal(QPoint(5, 5))), ui().THR_param);
            // Clearing the state and connecting again lifts the cover.
            dev().setDeviceInfoByte(0, 0);
            dev().notify(CMD_CONNECT, 0, 0);
            QVERIFY(ui().THR_param->isHidden());
        }
    }

    void layoutBySelectedChannel()
    {
        QVERIFY(openPage());
        dev().setSelectedChannel(CH_EFFECT);
        dev().notify(NOTIFY_SHOW_PAGE, CH_EFFECT2, 0); // the selected channel counts, not arg1
        // The group shown is moved into place. The echo group sits at y 56 and the reverb group at
        // y 53, both 283 × 330.
        QCOMPARE(ui().echowidget->geometry(), QRect(0, 56, 283, 330));
        QVERIFY(!ui().echowidget->isHidden());
        QVERIFY(ui().revwidget->isHidden());
        dev().setSelectedChannel(CH_EFFECT2);
        dev().notify(NOTIFY_SHOW_PAGE, CH_EFFECT, 0);
        QCOMPARE(ui().revwidget->geometry(), QRect(0, 53, 283, 330));
        QVERIFY(!ui().revwidget->isHidden());
        QVERIFY(ui().echowidget->isHidden());
        // CH_MUSIC_R is neither effect channel and still gets the reverb group.
        dev().setSelectedChannel(CH_MUSIC_R);
        dev().notify(NOTIFY_SHOW_PAGE, CH_MUSIC_R, 0);
        QVERIFY(!ui().revwidget->isHidden());
        QVERIFY(ui().echowidget->isHidden());
    }

    // The tick's echo labels by the mode combo and the language.
    void echoLabels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // label_2, label_8, label_4, label_13, label_15
        QTest::newRow("single, Chinese")
            << 0 << int(MODEL_LANGUAGE) << QStringList{"延时", "深度", "时间", "深度", "回声"};
        QTest::newRow("dual, Chinese")
            << 2 << int(MODEL_LANGUAGE) << QStringList{"延时", "深度", "延时", "深度", "回声1"};
        // English renames only the first two labels outside dual mode. label_4 and label_13 keep
        // the form's Chinese text.
        QTest::newRow("stereo, English")
            << 1 << 0 << QStringList{"ECHO Delay", "ECHO Depth", "时间", "深度", "回声1"};
        QTest::newRow("dual, English")
            << 2 << 0 << QStringList{"ECHO1 Delay", "ECHO1 Depth", "ECHO2 Delay", "ECHO2 Depth", "回声1"};
    }
    void echoLabels()
    {
        QFETCH(int, mode);
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        QVERIFY(openPage());
        // The labels change on the tick, so the language only has to be in place before ticking.
        dev().language = uint8_t(language);
        // The combo is set without the focus, so the change is not recorded, yet the tick still
        // reads its mode.
        ui().comboBox_echo_type->setCurrentIndex(mode);
        ticks(1);
        const QStringList shown{ui().label_2->text(), ui().label_8->text(), ui().label_4->text(),
                                ui().label_13->text(), ui().label_15->text()};
        QCOMPARE(shown, texts);
        QVERIFY(!ui().label_15->isHidden());
        // label_14 and the second pre-delay show only in dual mode, which is the one mode that
        // hides THR_ECHO2.
        QCOMPARE(ui().label_14->isHidden(), mode != 2);
        QCOMPARE(ui().sldr_echo2_predelay->isHidden(), mode != 2);
        QCOMPARE(ui().THR_ECHO2->isHidden(), mode == 2);
    }

    // The device's answer to a dual echo, then ticks in a mode and a language each, all before
    // the form exists: the form built at the first show names and shows the echo group as one
    // built at start-up that took every tick. A label a tick leaves alone keeps what an
    // earlier tick gave it.
    void echoLabelsBeforeTheForm_data()
    {
        QTest::addColumn<EchoTicks>("ticksBefore");
        QTest::addColumn<QStringList>("texts"); // label_2, label_8, label_4, label_13, label_15
        const int zh = MODEL_LANGUAGE;
        QTest::newRow("no tick: the form's own")
            << EchoTicks{} << QStringList{"时间", "深度", "时间", "深度", "回声1"};
        QTest::newRow("dual, Chinese")
            << EchoTicks{{2, zh}} << QStringList{"延时", "深度", "延时", "深度", "回声1"};
        QTest::newRow("stereo, English")
            << EchoTicks{{1, 0}} << QStringList{"ECHO Delay", "ECHO Depth", "时间", "深度", "回声1"};
        QTest::newRow("dual in Chinese, then single in English")
            << EchoTicks{{2, zh}, {0, 0}} << QStringList{"ECHO Delay", "ECHO Depth", "延时", "深度", "回声1"};
        QTest::newRow("dual in English, then single in Chinese")
            << EchoTicks{{2, 0}, {0, zh}}
            << QStringList{"延时", "深度", "ECHO2 Delay", "ECHO2 Depth", "回声"};
    }
    void echoLabelsBeforeTheForm()
    {
        QFETCH(EchoTicks, ticksBefore);
        QFETCH(QStringList, texts);
        QStringList shown[2]; // built later, built at start-up
        for (const bool atStart : {false, true}) {
            page.reset();
            model.reset();
            model = std::make_unique<ModelScope>();
            page = std::make_unique<FormMikeEffect>();
            // ensureForm builds the widgets now, so this pass takes every later tick on a live
            // form.
            if (atStart)
                page->ensureForm();
            // The device's echo answer arrives before the form exists. Its effect on the second
            // echo boxes and on the thickness combo is part of each snapshot.
            dev().setEffectInfoByte(0, EFFECT_PARAM_ECHO_TYPE);
            dev().setEffectInfoByte(1, 31);
            dev().setEffectInfoByte(2, 77);
            dev().setEffectInfoByte(3, 2);
            dev().notify(REFRESH_EFFECT_RECORD, 0, 0);
            for (const auto& [mode, language] : ticksBefore) {
                // Each tick is preceded by a reload carrying its mode. The language is set after
                // the reload, so the tick sees both.
                g_currentProgram[ProgramImage::echoMode] = uint8_t(mode);
                dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
                dev().language = uint8_t(language);
                ticks(1);
            }
            // The lazily built page must still lack its form after all the ticks.
            QCOMPARE(page->formBuilt(), atStart);
            page->show();
            // The form is built only after show, so the test waits for it.
            QTRY_VERIFY(page->formBuilt());
            const Ui::FormMikeEffect& u = ui();
            QStringList& s = shown[atStart];
            s = QStringList{u.label_2->text(), u.label_8->text(), u.label_4->text(), u.label_13->text(),
                            u.label_15->text()};
            // The visibility of the second echo's widgets and of the covers is compared too, not
            // just the texts.
            for (const QWidget* w : std::initializer_list<const QWidget*>{
                     u.label_14, u.label_4, u.label_13, u.sld_echo_delay_2, u.sldr_echo_depth_2,
                     u.spinBox_echo_delay_2, u.spinBox_echo_depth_2, u.label_7, u.sldr_echo2_predelay,
                     u.spinBox_echo2_predelay, u.label_15, u.THR_ECHO2})
                s << QStringLiteral("%1 hidden=%2").arg(w->objectName()).arg(w->isHidden());
            s << u.spinBox_echo_delay_2->text() << u.spinBox_echo_depth_2->text()
              << u.comboBox_echo_to_rev->currentText();
        }
        // Both passes must produce the same snapshot, and its first five entries must be the
        // expected label texts.
        QCOMPARE(shown[0], shown[1]);
        QCOMPARE(shown[0].mid(0, 5), texts);
    }

    void languageChangeRefillsTheCombos()
    {
        QVERIFY(openPage());
        g_currentProgram[124] = 2;
        g_currentProgram[156] = 4;
        g_currentProgram[21] = 5;
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        // A LanguageChange event makes the page refill its combos.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(page.get(), &change);
        // After the refill every combo is at index 0: the loaded echo mode 2, reverb type 4 and
        // pan 5 are not restored, and no count starts.
        for (QComboBox* c : page->findChildren<QComboBox*>())
            QVERIFY2(c->currentIndex() == 0, qPrintable(c->objectName()));
        // The reverb type combo is refilled with seven entries.
        QCOMPARE(ui().comboBox_rev_type->count(), 7);
        for (int p = 0; p < P::PARAM_COUNT; ++p)
            QCOMPARE(count(P::Param(p)), 0);
    }

    void conversions()
    {
        // Echo delay steps 5 ms from 100 ms, so 203 becomes 20 by truncation and 100 becomes 600.
        // Reverb pre-delay steps 10 ms, so 123 becomes 12 and 25 becomes 250.
        QCOMPARE(EchoDelayMs::fromMs(203), 20);
        QCOMPARE(EchoDelayMs::toMs(100), 600);
        QCOMPARE(ReverbPredelayMs::fromMs(123), 12);
        QCOMPARE(ReverbPredelayMs::toMs(25), 250);
        // The reverb time code counts tenths above 0.5 s, so 4.2 gives 37.
        QCOMPARE(ReverbTimeSec::fromSec(4.2), 37);
        // The result is compared as text with one decimal, so rounding in toSec's result cannot
        // fail the check.
        QCOMPARE(QString::number(double(ReverbTimeSec::toSec(37)), 'f', 1), QStringLiteral("4.2"));
        // Every tenth from 0.5 to 6.0 s gives its own code, and back.
        for (int code = 0; code <= 55; ++code) {
            QCOMPARE(ReverbTimeSec::fromSec((code + 5) / 10.0), code);
            QCOMPARE(ReverbTimeSec::fromSec(double(ReverbTimeSec::toSec(code))), code);
        }
        // Half-dB gain is (dB + 30.5) × 2, so -10.0 gives 41 and -30.5 gives 0.
        QCOMPARE(GainHalfDb::fromDb(-10.0), 41);
        QCOMPARE(GainHalfDb::fromDb(-30.5), 0);
    }

    // ---- Effect tree -----------------------------------------------------------------

    void treeStartsOnTheDirectRow()
    {
        QVERIFY(openPage());
        QTreeWidget* t = ui().treeWidget;
        // With nothing else chosen, the Direct row, id 0, is the selection.
        QCOMPARE(page->selectedParamId(), 0);
        QCOMPARE(t->topLevelItem(0)->text(1), QStringLiteral("开"));
        QCOMPARE(t->topLevelItem(1)->text(1), QStringLiteral("开"));
        QCOMPARE(t->topLevelItem(2)->text(1), QStringLiteral("小房间A"));
        QCOMPARE(t->topLevelItem(1)->childCount(), 15);
        QCOMPARE(t->topLevelItem(2)->child(5)->text(0), QStringLiteral("Threshold"));
        // The Direct row edits through the numeric box. The two-entry choice box stays hidden
        // until a row that uses it is selected.
        QVERIFY(!ui().spinbox_dis->isHidden());
        QVERIFY(ui().spinbox_dis_com->isHidden());
        QVERIFY(ui().btn_test->isHidden());
        QCOMPARE(ui().spinbox_dis_com->count(), 2);
        QCOMPARE(page->treeValues[1][13], 40);
        QCOMPARE(page->treeValues[2][4], 24);
        QCOMPARE(page->treeValues[0][5], 1);
    }

    // The slider edits the selected row; on the REVERB row it picks the preset.
    void reverbPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("texts"); // rows 81..86
        QTest::addColumn<bool>("enabled");
        // Preset 14 gives 50 ms at 10 ms per stored unit, which matches treeValues[2][1] = 5 in
        // presetAbove18LoadsPreset18.
        QTest::newRow("14, 大教堂") << 14 << QStringList{"50ms", "3.3s", "100Hz", "70%", "50%", "0%"} << true;
        // Preset 0, shown as 关, loads preset 1's values and disables every child row. Any other
        // preset keeps them enabled.
        QTest::newRow("关 loads preset 1")
            << 0 << QStringList{"0ms", "2.5s", "关", "38%", "50%", "0%"} << false;
        QTest::newRow("18") << 18 << QStringList{"0ms", "3.0s", "100Hz", "50%", "50%", "38%"} << true;
    }
    void reverbPresets()
    {
        QFETCH(int, preset);
        QFETCH(QStringList, texts);
        QFETCH(bool, enabled);
        QVERIFY(openPage());
        QTreeWidgetItem* reverb = ui().treeWidget->topLevelItem(2);
        ui().treeWidget->setCurrentItem(reverb);
        // The REVERB row has id 80, and its six children hold the preset's values.
        QCOMPARE(page->selectedParamId(), 80);
        // There are nineteen choices, 0 to 18, so the slider tops out at 18.
        QCOMPARE(ui().spinbox_dis_com->count(), 19);
        QCOMPARE(ui().slider_param->maximum(), 18);
        QVERIFY(focusOn(ui().slider_param));
        ui().slider_param->setValue(preset);
        QCOMPARE(page->treeValues[2][0], preset);
        QVERIFY(page->treeCounts[2][0] > 0); // the mirrored choice list counts once more
        QStringList shown;
        for (int k = 0; k < 6; ++k) {
            shown << reverb->child(k)->text(1);
            QCOMPARE(page->treeCounts[2][1 + k], 0); // loaded, not counted
        }
        QCOMPARE(shown, texts);
        QCOMPARE(reverb->text(1), FormMikeEffect::ReverbPresetNames(true).at(preset));
        for (int k = 0; k < reverb->childCount(); ++k)
            QCOMPARE(!reverb->child(k)->isDisabled(), enabled);
        // Tree edits reach no send, not even after ticks.
        QVERIFY(dev().sent.isEmpty());
        ticks(2);
        QVERIFY(dev().sent.isEmpty());
    }

    void presetAbove18LoadsPreset18()
    {
        QVERIFY(openPage());
        // 40 is past the last preset, 18. The expected bytes match row 18's texts: 0 ms, 30 as 3.0
        // s, 2 as 100 Hz, then 50, 50 and 38 %.
        page->REVERB_PRESET(40);
        const uint8_t expected[] = {0, 30, 2, 50, 50, 38};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(page->treeValues[2][1 + k], expected[k]);
        QCOMPARE(FormMikeEffect::ReverbPresetNames(false).at(14), QStringLiteral("Cathedral"));
        // Reachable by name, as the form's other users reach it.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "REVERB_PRESET", Q_ARG(unsigned char, 14)));
        // Preset 14's first value, 5, is its 50 ms at 10 ms per unit.
        QCOMPARE(page->treeValues[2][1], 5);
    }

    void directAndEchoSwitches()
    {
        QVERIFY(openPage());
        QTreeWidget* t = ui().treeWidget;
        // Nothing selected: an edit goes to the Direct row ("关" stores the off flag 1).
        t->clearSelection();
        QCOMPARE(page->selectedParamId(), 0);
        QVERIFY(focusOn(ui().slider_param));
        ui().slider_param->setValue(0);
        QCOMPARE(page->treeValues[0][0], 1);
        QVERIFY(page->treeCounts[0][0] > 0);
        QCOMPARE(t->topLevelItem(0)->text(1), QStringLiteral("关"));
        // Selecting the row again shows "关".
        focusAway();
        t->setCurrentItem(t->topLevelItem(0));
        // Index 0 of the choice box is 关, the stored off flag 1.
        QCOMPARE(ui().spinbox_dis_com->currentIndex(), 0);
        QCOMPARE(t->topLevelItem(0)->text(1), QStringLiteral("关"));

        // The ECHO switch enables and disables its 15 rows.
        QTreeWidgetItem* echo = t->topLevelItem(1);
        t->setCurrentItem(echo);
        QVERIFY(focusOn(ui().slider_param));
        // On the ECHO row 0 stores 0, unlike Direct's inverted flag, and it disables all fifteen
        // children.
        ui().slider_param->setValue(0);
        QCOMPARE(page->treeValues[1][0], 0);
        for (int k = 0; k < 15; ++k)
            QVERIFY(echo->child(k)->isDisabled());
        ui().slider_param->setValue(1);
        for (int k = 0; k < 15; ++k)
            QVERIFY(!echo->child(k)->isDisabled());
        QCOMPARE(echo->text(1), QStringLiteral("开"));

        // A child row: the spin box formats the value by the row's id.
        focusAway();
        t->setCurrentItem(echo->child(4)); // 45, percent
        QCOMPARE(ui().spinbox_dis->text(), QStringLiteral("30%"));
        QVERIFY(focusOn(ui().slider_param));
        ui().slider_param->setValue(75);
        // Child k keeps its value at treeValues[1][k + 1], because index 0 holds the row's switch.
        // Child 4 therefore writes index 5.
        QCOMPARE(page->treeValues[1][5], 75);
        QCOMPARE(echo->child(4)->text(1), QStringLiteral("75%"));
    }

    // ---- Auxiliary effect controls ---------------------------------------------------

    void auxiliaryControls()
    {
        QVERIFY(openPage());
        // The form's positions, not the stored start values.
        QCOMPARE(ui().comboBox->currentText(), QStringLiteral("回声"));
        QCOMPARE(page->effectRatio.value, 10);
        QCOMPARE(ui().spinBox_echoreverbdepth->value(), 100);
        QCOMPARE(page->echoReverbDepth.value, 30);
        // The ratio combo offers 21 positions.
        QCOMPARE(ui().comboBox->count(), 21);

        QVERIFY(focusOn(ui().horizontalSlider));
        // 20 moves the combo to 混响 together with the stored ratio.
        ui().horizontalSlider->setValue(20);
        QCOMPARE(ui().comboBox->currentText(), QStringLiteral("混响"));
        QCOMPARE(page->effectRatio.value, 20);
        QVERIFY(focusOn(ui().spinBox_echoreverbdepth));
        ui().spinBox_echoreverbdepth->setValue(45);
        QCOMPARE(ui().Slider_echoreverbdepth->value(), 45);
        // There is one count: the slider following the box adds no second one.
        QCOMPARE(page->echoReverbDepth.count, 1);

        // Clicks count without the focus.
        focusAway();
        ui().radioButton_2->click();
        ui().checkBox_FBC_SW->click();
        QCOMPARE(page->feedbackMode.value, 1);
        QCOMPARE(page->feedbackMode.count, 1);
        QCOMPARE(page->feedbackSwitch.value, 1);
        ui().comboBox_FBC_PREC->setCurrentIndex(3); // not focused
        QCOMPARE(page->feedbackPrecision.count, 0);

        QVERIFY(focusOn(ui().comboBox_Direct_marcodelay));
        ui().comboBox_Direct_marcodelay->setCurrentIndex(6);
        QCOMPARE(page->pan.value, 6);
        // Three ticks send none of these controls. Only the pan's counter is used up, and the
        // ratio keeps its 1.
        ticks(3);
        QVERIFY(dev().sent.isEmpty());
        QCOMPARE(page->pan.count, 0);
        QCOMPARE(page->effectRatio.count, 1); // only the pan is counted down
        // Nothing of them goes into the program.
        ProgramImage untouched;
        // The program must equal a fresh image with only autoFlag set to 1.
        untouched[ProgramImage::autoFlag] = 1;
        QVERIFY(g_currentProgram.bytes == untouched.bytes);
    }

    // The effect button page: one checkable button, no observer, nothing sent.
    void effectButtonPage()
    {
        // There is no openPage here: the button form needs only the model, for dev().
        model = std::make_unique<ModelScope>();
        Formeffectpar form;
        QCOMPARE(form.objectName(), QStringLiteral("Formeffectpar"));
        QCOMPARE(form.size(), QSize(268, 151));
        QCOMPARE(form.font().pointSize(), 9);
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        QPushButton* b = form.ui->Buttoneffect;
        QCOMPARE(b->text(), QStringLiteral("更多参数"));
        QCOMPARE(b->pos(), QPoint(0, 0));
        QCOMPARE(b->font().pointSize(), 15);
        // The button is checkable, so one programmatic click checks it.
        QVERIFY(b->isCheckable() && b->autoRepeat() && b->autoExclusive());
        QVERIFY(!b->isChecked());
        b->click();
        QVERIFY(b->isChecked());
        // Even after ticks nothing reaches the device.
        ticks(2);
        QVERIFY(dev().sent.isEmpty());
    }
};

QTEST_MAIN(TestMikeEffect)
#include "tst_mikeeffect.moc"

// The auxiliary parameter dialog on the recording test device: the form, loading and
// refresh, the edit handlers, the send pass, covers, captions, links and the end of a run.

#include "aux/auxdialog.h"
#include "channels.h"
#include "commands.h"
#include "paramindexes.h"
#include "programimage.h"
#include "recordingdevice.h"
#include "recordingobserver.h"
#include "ui_AuxDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace
{

// Compressor records start at this image offset and are seven bytes per channel, as the COMP + 7 *
// n offsets and the pairs 2020/2027 and 2005/2012 below show.
constexpr int COMP = ProgramImage::compressors;

template <class W> W* find(AuxDialog& d, const char* name)
{
    // Null, with the name logged, when the form has no such widget or it has another type.
    W* w = qobject_cast<W*>(d.form()->widget(QString::fromLatin1(name)));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// The value a control shows, as a number (sliders, spin boxes, combos, radio buttons).
double shown(AuxDialog& d, const char* name)
{
    QWidget* w = d.form()->widget(QString::fromLatin1(name));
    // Sliders come first, then both spin box kinds, combos by index and checkable buttons as 0 or
    // 1; -999 marks a widget none of these fit and is no expected value in these tests.
    if (auto* s = qobject_cast<QAbstractSlider*>(w))
        return s->value();
    if (auto* b = qobject_cast<QSpinBox*>(w))
        return b->value();
    if (auto* b = qobject_cast<QDoubleSpinBox*>(w))
        return b->value();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex();
    if (auto* r = qobject_cast<QAbstractButton*>(w))
        return r->isChecked() ? 1 : 0;
    return -999;
}

// Every control the parameter table binds.
const char* const BOUND[] = {
    "sldr1_echo_vol",
    "spinBox_echo_vol",
    "btn_echo_phase_0",
    "btn_echo_phase_180",
    "sld1_echo_delay",
    "spinBox_echo_delay",
    "sldr1_echo_depth",
    "spinBox_echo_depth",
    "comboBox_echo_to_rev",
    "comboBox_echo_type",
    "sld1_echo_delay_2",
    "spinBox_echo_delay_2",
    "sldr1_echo_depth_2",
    "spinBox_echo_depth_2",
    "horizontalSlider_10",
    "spinBox_Slider_10",
    "horizontalSlider_3",
    "text_label3",
    "horizontalSlider_5",
    "spinBox_Slider_5",
    "horizontalSlider_9",
    "spinBox_horizontal",
    "horizontalSlider",
    "text_label1",
    "horizontalSlider_4",
    "spinBox_Slider_4",
    "horizontalSlider_2",
    "text_label2",
    "echo_LPFSlider_12",
    "echo_LPFspinBox",
    "comboBox_echo_LPS",
    "echo_HPFSlider_13",
    "echo_HPFspinBox_2",
    "echo_HPScomboBox_2",
    "sldr1_echo_predelay",
    "spinBox_echo_predelay",
    "sldr1_echo2_predelay",
    "spinBox_echo2_predelay",
    "echo1_to_ML_vol",
    "spinBoxecho1_to_ML_vol",
    "comecho1_subtap1_to_REV_phase",
    "echo2_subtap1_to_REV_vol",
    "spinBox_echo2_subtap1_to_REV",
    "spinBox_echo1_subtap1_to_MR_2",
    "sldr1_rev_vol",
    "spinBox_rev_vol",
    "btn_rev_phase_0",
    "btn_rev_phase_180",
    "sldr1_rev_predelay",
    "spinBox_rev_predelay",
    "sldr1_rev_delay",
    "SpinBox_rev_delay",
    "comboBox_rev_type",
    "rev_LPFSlider_14",
    "rev_LPFspinBox_3",
    "rev_LPScomboBox_3",
    "rev_HPFSlider_15",
    "rev_HPFspinBox_4",
    "rev_HPScomboBox_4",
    "horizontalSlider_6",
    "SpinBox_filter",
    "horizontalSlider_7",
    "SpinBox_tone",
    "horizontalSlider_11",
    "label_12",
    "rev_pre_low_pass_filter",
    "low_pass_filter_SpinBox",
    "rev_tone_freq",
    "SpinBox_rev_tone_freq",
    "rev_Diffusion",
    "SpinBox_rev_Diffusion",
    "comrev_size",
    "rev_prehp_freq",
    "SpinBox_rev_prehp_freq",
    "reflection_balance",
    "text_reflection_balance",
    "horizontalSlider_8",
    "text_label8",
    "AMIC_switch",
    "comp1_Slider_7",
    "compSpinBox_10",
    "comp1_Slider_17",
    "comp_comboBox",
    "micSlider_12",
    "spinBoxmic1",
    "micSlider_14",
    "spinBox_mic3",
    "Rsurr_switch",
    "comp1_Slider_16",
    "compSpinBox_15",
    "comp1_Slider_24",
    "comp_comboBox_15",
    "surrSlider_19",
    "spinBox_surr19",
    "surrSlider_21",
    "spinBox_surr17",
    "cent_switch",
    "compSpinBox_26",
    "comp_comboBox_16",
};

} // namespace

// Each test gets a fresh ModelScope and a zeroed program image from init and opens its own dialog;
// cleanup destroys the dialog before the model.
class TestAuxDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    // Reset in cleanup ahead of the model, so the dialog is gone before the recording device is.
    std::unique_ptr<AuxDialog> dialog;

    // The recording device keeps every sent operation in sent, which the tests compare as SentOp
    // lists.
    RecordingDevice& dev() { return *model->device; }

    // Replaces any earlier dialog; it is not shown, so focus-based edits are not possible on it.
    AuxDialog& open()
    {
        dialog = std::make_unique<AuxDialog>();
        return *dialog;
    }
    // The dialog shown and active, so focused controls pass the edit guard.
    AuxDialog& openActive()
    {
        // A shown and active window is needed for setFocus to succeed in editValue; a failed wait
        // only logs a warning.
        open();
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("dialog not active");
        return *dialog;
    }
    // A user edit: the control takes the focus, then changes.
    void editValue(const char* name, double value)
    {
        QWidget* w = dialog->form()->widget(QString::fromLatin1(name));
        QVERIFY2(w, name);
        // A control on a tab page that is not current cannot take the focus, so its page is made
        // current first.
        for (QWidget* page : {dialog->form()->tab, dialog->form()->tab_2, dialog->form()->tab_3})
            if (page->isAncestorOf(w))
                dialog->form()->tabWidget->setCurrentWidget(page);
        w->setFocus(Qt::OtherFocusReason);
        QVERIFY2(w->hasFocus(), name);
        // Only sliders, spin boxes and combos are set here; buttons and check boxes are clicked
        // with QTest::mouseClick instead.
        if (auto* s = qobject_cast<QAbstractSlider*>(w))
            s->setValue(int(value));
        else if (auto* b = qobject_cast<QSpinBox*>(w))
            b->setValue(int(value));
        else if (auto* b = qobject_cast<QDoubleSpinBox*>(w))
            b->setValue(value);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(int(value));
    }
    // The pending count of the AuxPending state the dialog keeps for that control.
    int pending(const char* name) { return dialog->stateOf(QString::fromLatin1(name))->count; }
    int totalPending()
    {
        int n = 0;
        // Sums the counts of every bound control, skipping names the dialog keeps no state for.
        for (const char* name : BOUND)
            if (const AuxPending* p = dialog->stateOf(QString::fromLatin1(name)))
                n += p->count;
        return n;
    }
    // Runs ticks until the next send pass has run.
    void toSendPass()
    {
        // Each call advances the tick counter and a send pass runs on a multiple of 3; starting
        // from tick 1 the loop calls twice, ending on tick 3, and it always calls at least once.
        do
            dialog->sendPendingParams();
        while (dialog->tickCount() % 3 != 0);
    }

private slots:
    void init()
    {
        model = std::make_unique<ModelScope>();
        // The shared program image is zeroed, so values one test writes never reach the next.
        g_currentProgram.fill(0);
    }
    void cleanup()
    {
        dialog.reset();
        model.reset();
    }

    void formHoldsTheBoundControlsAndItsLimits()
    {
        AuxDialog& d = open();
        for (const char* name : BOUND) {
            QVERIFY2(d.form()->widget(QString::fromLatin1(name)), name);
            QVERIFY2(d.stateOf(QString::fromLatin1(name)), name);
        }
        QCOMPARE(d.objectName(), QStringLiteral("AuxDialog"));
        // Opens at the maximum size of 895 by 690.
        QCOMPARE(d.size(), QSize(895, 690));
        QCOMPARE(d.minimumSize(), QSize(855, 493));
        QCOMPARE(d.maximumSize(), QSize(895, 690));
        // The third tab, the reverb page, is the current one on opening.
        QCOMPARE(d.form()->tabWidget->currentIndex(), 2);
        QCOMPARE(d.form()->tabWidget->tabText(0), QStringLiteral("压缩"));
        QCOMPARE(d.form()->tabWidget->tabText(1), QStringLiteral("回声"));
        QCOMPARE(d.form()->tabWidget->tabText(2), QStringLiteral("混响"));
        QVERIFY(d.form()->pushButton->isHidden());
        QCOMPARE(d.form()->pushButton_2->text(), QStringLiteral("关\n闭"));
        // The row below the visible area stays out of sight at the largest size.
        for (const char* name : {"horizontalSlider", "horizontalSlider_2", "horizontalSlider_3",
                                 "horizontalSlider_8", "horizontalSlider_11", "pushButton"})
            QVERIFY2(d.form()->widget(QString::fromLatin1(name))->y() >= 690, name);
        // Lists, counted twice: a second retranslation leaves each list once.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(find<QComboBox>(d, "comp_comboBox")->count(), 9);
            QCOMPARE(find<QComboBox>(d, "comp_comboBox")->maxVisibleItems(), 8);
            QCOMPARE(find<QComboBox>(d, "AMIC_switch")->itemText(6), QStringLiteral("软拐点5"));
            QCOMPARE(find<QComboBox>(d, "rev_LPScomboBox_3")->count(), 16);
            QCOMPARE(find<QComboBox>(d, "echo_HPScomboBox_2")->itemText(15), QStringLiteral("-48dB林奎瑞利"));
            QCOMPARE(find<QComboBox>(d, "comecho2_to_ML_phase")->itemText(1), QStringLiteral("180 度"));
            QCOMPARE(find<QComboBox>(d, "comboBox_echo_type")->itemText(2), QStringLiteral("双回声"));
            QCOMPARE(find<QComboBox>(d, "comrev_size")->count(), 3);
            // Retranslating after each check means the second round counts the lists after one
            // extra retranslateUi.
            d.form()->retranslateUi(&d);
        }
        // Threshold boxes of a zero image show the range's bottom.
        QCOMPARE(find<QDoubleSpinBox>(d, "compSpinBox_10")->text(), QStringLiteral("-40.0dBu"));
        // The same zero byte reads -40.0 dBu on the microphone box but -20.0 dBu on this one,
        // whose range starts higher.
        QCOMPARE(find<QDoubleSpinBox>(d, "compSpinBox_11")->text(), QStringLiteral("-20.0dBu"));
        // A zero echo volume shows this text instead of a number.
        QCOMPARE(find<QDoubleSpinBox>(d, "spinBox_echo_vol")->text(), QStringLiteral("静音"));
        QCOMPARE(find<QCheckBox>(d, "checkBoxlinkmic")->toolTip(), QStringLiteral("话筒通道链接"));
        // With no lock information from the device every cover starts hidden.
        for (QWidget* cover :
             {d.form()->HTR_mic_2, d.form()->HTR_com, d.form()->HTR_com_2, d.form()->HTR_cent})
            QVERIFY(cover->isHidden());
        // Covers lie above what they cover.
        QWidget* page = d.form()->tab;
        // Children come in stacking order, so a later index paints above the earlier sibling.
        const QObjectList kids = page->children();
        QVERIFY(kids.indexOf(d.form()->HTR_mic_2) > kids.indexOf(d.form()->checkBoxlinkmic));
        QVERIFY(kids.indexOf(d.form()->HTR_mic_2) >
                kids.indexOf(d.form()->widget(QStringLiteral("groupBox"))));
    }

    void loadsTheImageWithoutPendingCounts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("expected");
        // Image byte 119 holds 41; the slider shows 41 and the spin box -10 dB.
        QTest::newRow("echo volume slider") << "sldr1_echo_vol" << 41.0;
        QTest::newRow("echo volume dB") << "spinBox_echo_vol" << -10.0;
        QTest::newRow("echo phase 180") << "btn_echo_phase_180" << 1.0;
        // Byte 121 holds 40; delays are 100 ms plus 5 ms a step, so 40 shows 300 ms.
        QTest::newRow("echo delay ms") << "spinBox_echo_delay" << 300.0;
        // Byte 124 holds 5, yet the combo shows its last entry, 2.
        QTest::newRow("echo mode clamped") << "comboBox_echo_type" << 2.0;
        QTest::newRow("echo 1 low exciter") << "spinBox_horizontal" << 7.0;
        // This slider reads 0 whatever the image holds.
        QTest::newRow("bottom row not loaded") << "horizontalSlider" << 0.0;
        QTest::newRow("echo low cut") << "echo_LPFSlider_12" << 200.0;
        QTest::newRow("echo low cut slope") << "comboBox_echo_LPS" << 4.0;
        QTest::newRow("echo 2 tap to reverb phase") << "comecho2_subtap1_to_REV_phase" << 1.0;
        // Byte 154 holds 12; pre-delay runs 10 ms a step, so 120 ms.
        QTest::newRow("reverb predelay ms") << "spinBox_rev_predelay" << 120.0;
        // Byte 155 holds 20, shown as 2.5 s; the refresh test shows 30 as 3.5 s, 0.1 s a step.
        QTest::newRow("reverb time s") << "SpinBox_rev_delay" << 2.5;
        // Byte 158 holds 30, shown as 3 dB; the refresh test shows 40 as 8 dB, half a dB a step.
        QTest::newRow("tone gain dB") << "SpinBox_tone" << 3.0;
        // Byte 160 holds 3; 50 Hz a step gives 150 Hz.
        QTest::newRow("pre-high-pass Hz") << "SpinBox_rev_prehp_freq" << 150.0;
        // Byte 167 holds 9; 8 kHz plus 1 kHz a step gives 17, shown with a blank suffix.
        QTest::newRow("pre-low-pass kHz") << "low_pass_filter_SpinBox" << 17.0;
        QTest::newRow("reflection 16-bit") << "text_reflection_balance" << 99.0;
        QTest::newRow("reverb threshold") << "horizontalSlider_11" << 33.0;
        // COMP + 1 holds 40; from the microphone bottom of -40 dB at 0.5 dB a step, -40 + 40 * 0.5
        // = -20.
        QTest::newRow("mic A threshold dB") << "compSpinBox_10" << -20.0;
        // From the music bottom of -20 dB, a byte of 30 gives -20 + 30 * 0.5 = -5.
        QTest::newRow("music R threshold dB") << "compSpinBox_11" << -5.0;
        QTest::newRow("surround R ratio") << "comp_comboBox_15" << 8.0;
        QTest::newRow("center switch") << "cent_switch" << 6.0;
        QTest::newRow("main L attack") << "spinBox_main16" << 700.0;
        QTest::newRow("sub release") << "subSlider_22" << 1000.0;
        QTest::newRow("music link") << "checkBoxlinmus" << 1.0;
        // A link byte of 3 leaves the check box unchecked.
        QTest::newRow("mic link kept for a byte of 3") << "checkBoxlinkmic" << 0.0;
    }
    void loadsTheImageWithoutPendingCounts()
    {
        QFETCH(QString, control);
        QFETCH(double, expected);
        // The bytes go into the image before the dialog exists, so its constructor loads them.
        g_currentProgram[119] = 41;
        g_currentProgram[120] = 1;
        g_currentProgram[121] = 40;
        g_currentProgram[124] = 5;
        g_currentProgram[128] = 7;
        // Some fields are 16-bit words written with setU16, such as this low-cut frequency and the
        // reflection value at 171.
        g_currentProgram.setU16(131, 200);
        g_currentProgram[133] = 4;
        g_currentProgram[139 + 12] = 1;
        g_currentProgram[154] = 12;
        g_currentProgram[155] = 20;
        g_currentProgram[158] = 30;
        g_currentProgram[160] = 3;
        g_currentProgram[167] = 9;
        g_currentProgram.setU16(171, 99);
        g_currentProgram[159] = 33;
        g_currentProgram[COMP + 1] = 40;
        g_currentProgram[COMP + 7 * 3 + 1] = 30;
        g_currentProgram[COMP + 7 * 9 + 2] = 8;
        g_currentProgram[COMP + 7 * 7] = 6;
        g_currentProgram.setU16(COMP + 7 * 4 + 3, 700);
        g_currentProgram.setU16(COMP + 7 * 6 + 5, 1000);
        g_currentProgram[ProgramImage::linkMusicLR] = 1;
        g_currentProgram[ProgramImage::linkMicAB] = 3;
        AuxDialog& d = open();
        QCOMPARE(shown(d, control.toLatin1().constData()), expected);
        // Loading sets controls from the program, so no control counts as edited.
        QCOMPARE(totalPending(), 0);
        QCOMPARE(find<QDoubleSpinBox>(d, "low_pass_filter_SpinBox")->suffix(), QStringLiteral(" "));
        QCOMPARE(find<QLabel>(d, "label_12")->text(), QStringLiteral("33"));
        // With nothing pending, no tick has anything to send.
        ticks(6);
        QVERIFY(dev().sent.isEmpty());
    }

    void refreshTakesTheDeviceRecords()
    {
        // Each notify with code 65 makes the dialog read the effect info bytes set just before as
        // one record.
        AuxDialog& d = open();
        // The echo record: echo 2 delay and depth, thickness 7 (taken as 1), taps.
        const int echo[18] = {21, 12, 77, 7, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17};
        for (int i = 0; i < 18; ++i)
            dev().setEffectInfoByte(i, echo[i]);
        dev().notify(65, 0, 0);
        // Delay code 12 shows as 100 + 12 * 5 = 160 ms.
        QCOMPARE(shown(d, "sld1_echo_delay_2"), 12.0);
        QCOMPARE(shown(d, "spinBox_echo_delay_2"), 160.0);
        QCOMPARE(shown(d, "spinBox_echo_depth_2"), 77.0);
        QCOMPARE(shown(d, "comboBox_echo_to_rev"), 1.0);
        QCOMPARE(shown(d, "spinBox_echo1_to_REV_vol"), 3.0);
        QCOMPARE(shown(d, "echo1_subtap1_to_REV_vol"), 8.0);
        QCOMPARE(shown(d, "spinBox_echo2_to_ML_vol"), 11.0);
        QCOMPARE(shown(d, "spinBox_echo2_subtap1_to_REV"), 17.0);
        // A record updates the program image as well as the controls.
        QCOMPARE(int(g_currentProgram[125]), 12);
        QCOMPARE(int(g_currentProgram[126]), 77);
        QCOMPARE(int(g_currentProgram[123]), 1);
        // The reverb record.
        const int reverb[10] = {52, 6, 30, 4, 40, 50, 60, 9, 70, 2};
        for (int i = 0; i < 10; ++i)
            dev().setEffectInfoByte(i, reverb[i]);
        dev().notify(65, 0, 0);
        // Reverb bytes: 6 gives 60 ms pre-delay, 30 gives 3.5 s, 4 gives 200 Hz, 40 gives 8 dB and
        // 9 gives 17 kHz.
        QCOMPARE(shown(d, "spinBox_rev_predelay"), 60.0);
        QCOMPARE(shown(d, "SpinBox_rev_delay"), 3.5);
        QCOMPARE(shown(d, "SpinBox_rev_prehp_freq"), 200.0);
        QCOMPARE(shown(d, "SpinBox_tone"), 8.0);
        QCOMPARE(shown(d, "SpinBox_rev_tone_freq"), 50.0);
        QCOMPARE(shown(d, "SpinBox_filter"), 60.0);
        QCOMPARE(shown(d, "low_pass_filter_SpinBox"), 17.0);
        QCOMPARE(find<QDoubleSpinBox>(d, "low_pass_filter_SpinBox")->suffix(), QStringLiteral(" "));
        QCOMPARE(shown(d, "SpinBox_rev_Diffusion"), 70.0);
        QCOMPARE(shown(d, "comrev_size"), 2.0);
        QCOMPARE(int(g_currentProgram[154]), 6);
        QCOMPARE(int(g_currentProgram[155]), 30);
        // A low-pass code of 0 shows 8 kHz and puts the kHz suffix back.
        dev().setEffectInfoByte(7, 0);
        dev().notify(65, 0, 0);
        QCOMPARE(shown(d, "low_pass_filter_SpinBox"), 8.0);
        QCOMPARE(find<QDoubleSpinBox>(d, "low_pass_filter_SpinBox")->suffix(), QStringLiteral("kHz"));
        // Another answer changes nothing; records raise no pending count.
        dev().setEffectInfoByte(0, 16);
        dev().setEffectInfoByte(1, 99);
        dev().notify(65, 0, 0);
        QCOMPARE(shown(d, "spinBox_rev_predelay"), 60.0);
        QCOMPARE(totalPending(), 0);
        // A link change elsewhere.
        g_currentProgram[ProgramImage::linkSurroundLR] = 1;
        dev().notify(NOTIFY_LINK_CHANGED, 0, 0);
        QVERIFY(find<QCheckBox>(d, "checkBoxlinsur")->isChecked());
    }

    // One payload of each kind, from a user edit to the next send pass.
    void sendPassPayloads_data()
    {
        // The op, a, b and c columns match the fields of the single SentOp expected after the
        // pass.
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::newRow("effect byte") << "horizontalSlider_9" << 9.0 << "effect" << 26 << 9 << 0;
        // Half-dB steps from code 30 at 3 dB put -11 dB at code 2.
        QTest::newRow("effect byte from a twin") << "SpinBox_tone" << -11.0 << "effect" << 56 << 2 << 0;
        QTest::newRow("reverb gate") << "horizontalSlider_8" << 100.0 << "auxOption" << 7 << 100 << 0;
        // The slope 4 comes from image byte 133, which the edit leaves alone, with the new
        // frequency 100.
        QTest::newRow("filter frequency") << "echo_LPFSlider_12" << 100.0 << "effectExt" << 28 << 100 << 4;
        // The frequency 367 comes from the 16-bit word at 164, set before the edit.
        QTest::newRow("filter slope") << "rev_HPScomboBox_4" << 3.0 << "effectExt" << 54 << 367 << 3;
        QTest::newRow("reflection word")
            << "text_reflection_balance" << 80.0 << "effectWord" << 63 << 80 << 0;
        QTest::newRow("attack") << "micSlider_12" << 300.0 << "compAttack" << CH_MIC_A << 300 << 0;
        QTest::newRow("release") << "spinBox_cent12" << 900.0 << "compRelease" << CH_CENTER << 900 << 0;
        // Threshold 0x31, ratio 0x32, switch 0x30 (the recording names follow the senders).
        QTest::newRow("threshold 0x31")
            << "compSpinBox_16" << 0.0 << "compThresholdLevel" << CH_SURROUND_L << 40 << 0;
        QTest::newRow("mic A ratio 0x32") << "comp_comboBox" << 2.0 << "compRatioIndex" << CH_MIC_A << 2 << 0;
        QTest::newRow("mic B ratio 0x32")
            << "comp1_Slider_18" << 5.0 << "compRatioIndex" << CH_MIC_B << 5 << 0;
        QTest::newRow("switch 0x30") << "sub_switch" << 3.0 << "compSwitch" << CH_SUB << 3 << 0;
        QTest::newRow("echo mode") << "comboBox_echo_type" << 1.0 << "echoType" << 1 << 0 << 0;
        QTest::newRow("reverb mode") << "comboBox_rev_type" << 4.0 << "reverbType" << 4 << 0 << 0;
        QTest::newRow("echo 2 predelay") << "spinBox_echo2_predelay" << 77.0 << "effect" << 31 << 77 << 0;
    }
    void sendPassPayloads()
    {
        QFETCH(QString, control);
        QFETCH(double, value);
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        // Set before opening so the loaded controls match what the assertions after the pass
        // expect.
        g_currentProgram.setU16(131, 60);
        g_currentProgram[133] = 4;
        g_currentProgram.setU16(164, 367);
        openActive();
        // Bytes the edit's own entry does not own stay as the image holds them.
        g_currentProgram[133] = 4;
        g_currentProgram[166] = 11;
        g_currentProgram.setU16(131, 60);
        editValue(control.toLatin1().constData(), value);
        // The edit raises a count of 1 but sends nothing until the next pass.
        QCOMPARE(pending(control.toLatin1().constData()), 1);
        QVERIFY(dev().sent.isEmpty());
        toSendPass();
        // Exactly one operation goes out, the edited entry's own, and its count drops to 0.
        QCOMPARE(dev().sent, (QList<SentOp>{SentOp{op, a, b, c}}));
        QCOMPARE(pending(control.toLatin1().constData()), 0);
        if (control == QLatin1String("echo_LPFSlider_12")) {
            // The new frequency lands in the word at 131 and the slope byte keeps its 4.
            QCOMPARE(int(g_currentProgram.u16(131)), 100);
            QCOMPARE(int(g_currentProgram[133]), 4);
        }
        if (control == QLatin1String("rev_HPScomboBox_4")) {
            // The slope byte takes 3 while the frequency word keeps 367.
            QCOMPARE(int(g_currentProgram[166]), 3);
            QCOMPARE(int(g_currentProgram.u16(164)), 367);
        }
        if (control == QLatin1String("micSlider_12"))
            QCOMPARE(int(g_currentProgram.u16(COMP + 3)), 300);
        if (control == QLatin1String("horizontalSlider_9"))
            QCOMPARE(int(g_currentProgram[128]), 9);
    }

    void burstsAreSentTwiceAndTheCounterWraps()
    {
        openActive();
        // Five edits, 10 to 50, before any pass; only the latest value 50 is sent.
        for (int v = 1; v <= 5; ++v)
            editValue("rev_Diffusion", v * 10);
        toSendPass();
        toSendPass();
        toSendPass();
        // Across three passes the burst is sent exactly twice.
        QCOMPARE(dev().sentOf(QStringLiteral("effect")),
                 (QList<SentOp>{SentOp{QStringLiteral("effect"), 60, 50},
                                SentOp{QStringLiteral("effect"), 60, 50}}));
        // Around the wrap the pass runs at 9999 and two ticks later at 0.
        dev().sent.clear();
        // The next call makes it 9999, a multiple of 3, so that call runs a pass.
        dialog->setTickCount(9998);
        editValue("rev_tone_freq", 5);
        dialog->sendPendingParams();
        QCOMPARE(dialog->tickCount(), 9999);
        QCOMPARE(dev().sent.size(), 1);
        editValue("rev_tone_freq", 6);
        dialog->sendPendingParams();
        // At 10000, which is not a multiple of 3, the edit waits.
        QCOMPARE(dialog->tickCount(), 10000);
        QCOMPARE(dev().sent.size(), 1);
        dialog->sendPendingParams();
        // The counter wraps from 10000 to 0, and 0 runs a pass, so the waiting edit goes out two
        // ticks after the last send.
        QCOMPARE(dialog->tickCount(), 0);
        QCOMPARE(dev().sent.size(), 2);
    }

    void coversFollowTheLockState_data()
    {
        QTest::addColumn<int>("byte0");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QStringList>("shownCovers");
        // With byte 0 at 0, even all bits set in byte 1 show no cover.
        QTest::newRow("not locked") << 0 << 1 << 0xFF << QStringList{};
        QTest::newRow("effect") << 1 << 1 << 0x04 << QStringList{"HTR_com_2", "HTR_com"};
        QTest::newRow("microphones") << 1 << 1 << 0x02 << QStringList{"HTR_mic_2"};
        QTest::newRow("surround") << 1 << 1 << 0x80 << QStringList{"HTR_surr"};
        QTest::newRow("music") << 1 << 2 << 0x02 << QStringList{"HTR_mus"};
        // Two bits at once show both of their covers.
        QTest::newRow("sub and center") << 1 << 2 << 0xA0 << QStringList{"HTR_sub", "HTR_cent"};
        QTest::newRow("main") << 1 << 3 << 0x01 << QStringList{"HTR_main"};
    }
    void coversFollowTheLockState()
    {
        QFETCH(int, byte0);
        QFETCH(int, byte);
        QFETCH(int, bit);
        QFETCH(QStringList, shownCovers);
        AuxDialog& d = open();
        dev().setDeviceInfoByte(0, byte0);
        dev().setDeviceInfoByte(byte, bit);
        // One tick is enough for the dialog to read the lock state and set the covers.
        d.sendPendingParams();
        for (const char* name :
             {"HTR_mic_2", "HTR_mus", "HTR_main", "HTR_surr", "HTR_sub", "HTR_cent", "HTR_com_2", "HTR_com"})
            QCOMPARE(!d.form()->widget(QString::fromLatin1(name))->isHidden(),
                     shownCovers.contains(QLatin1String(name)));
    }

    void echoModeSetsCaptionsAndSecondEcho_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        // A language of 23 gives Chinese captions, 0 English.
        QTest::newRow("mono, Chinese") << 0 << 23 << QStringList{"延时", "深度"};
        QTest::newRow("stereo, English") << 1 << 0 << QStringList{"ECHO Delay", "ECHO Depth"};
        QTest::newRow("dual, English")
            << 2 << 0 << QStringList{"ECHO1 Delay", "ECHO1 Depth", "ECHO2 Delay", "ECHO2 Depth"};
        QTest::newRow("dual, Chinese") << 2 << 23 << QStringList{"延时", "深度", "延时", "深度"};
    }
    void echoModeSetsCaptionsAndSecondEcho()
    {
        QFETCH(int, mode);
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        g_currentProgram[124] = uint8_t(mode);
        dev().language = uint8_t(language);
        AuxDialog& d = open();
        d.sendPendingParams();
        // The first two labels caption the first echo and the last two the second, which exist
        // only in dual mode.
        const char* labels[4] = {"label_79", "label_80", "label_112", "label_111"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(find<QLabel>(d, labels[i])->text(), captions[i]);
        // Every control of the second echo shows only in mode 2.
        for (const char* name :
             {"label_112", "label_111", "sld1_echo_delay_2", "sldr1_echo_depth_2", "spinBox_echo_delay_2",
              "spinBox_echo_depth_2", "label_114", "sldr1_echo2_predelay", "spinBox_echo2_predelay",
              "groupBox_4", "groupBox_12"})
            QCOMPARE(!d.form()->widget(QString::fromLatin1(name))->isHidden(), mode == 2);
    }

    // Linked compressor edits go to both channels' model and image, but only the edited
    // channel is sent.
    void linkedPairsFollowTheProgramsLinkByte()
    {
        g_currentProgram[ProgramImage::linkMusicLR] = 1;
        AuxDialog& d = openActive();
        // With the music pair linked, the partner slider follows, and both spin boxes show -20 +
        // 40 * 0.5 = 0 dB.
        editValue("comp1_Slider_12", 40);
        QCOMPARE(shown(d, "comp1_Slider_11"), 40.0);
        QCOMPARE(find<QDoubleSpinBox>(d, "compSpinBox_11")->value(), 0.0);
        QCOMPARE(find<QDoubleSpinBox>(d, "compSpinBox_12")->value(), 0.0);
        QCOMPARE(int(dev().getCompThreshold(CH_MUSIC_L)), 40);
        QCOMPARE(int(dev().getCompThreshold(CH_MUSIC_R)), 40);
        // Both channel records, seven bytes apart, take the new threshold.
        QCOMPARE(int(g_currentProgram[2020]), 40);
        QCOMPARE(int(g_currentProgram[2027]), 40);
        // The partner is not counted, so the pass sends only the edited right channel.
        QCOMPARE(pending("comp1_Slider_11"), 0);
        toSendPass();
        QCOMPARE(dev().sent, (QList<SentOp>{SentOp{QStringLiteral("compThresholdLevel"), CH_MUSIC_R, 40}}));
        // Unlinked main pair: "4:1" on the left only.
        const int rightRatio = dev().getCompRatio(CH_MAIN_R);
        editValue("comp_comboBox_5", 2);
        // Only the left record's byte takes index 2; the right one seven bytes on stays 0.
        QCOMPARE(int(g_currentProgram[2035]), 2);
        QCOMPARE(int(g_currentProgram[2042]), 0);
        QCOMPARE(int(dev().getCompRatio(CH_MAIN_L)), 2);
        QCOMPARE(int(dev().getCompRatio(CH_MAIN_R)), rightRatio);
        QCOMPARE(shown(d, "comp1_Slider_21"), 2.0);
        // A linked attack mirrors the partner without model or image.
        g_currentProgram[ProgramImage::linkMicAB] = 1;
        editValue("spinBoxmic1", 250);
        QCOMPARE(shown(d, "micSlider_12"), 250.0);
        QCOMPARE(shown(d, "micSlider_13"), 250.0);
        QCOMPARE(shown(d, "spinBox_mic2"), 250.0);
        // The mirrored attack changes only what is shown; the image word at COMP + 3 stays 0.
        QCOMPARE(int(g_currentProgram.u16(COMP + 3)), 0);
        // A linked switch: model and image of both channels.
        editValue("BMIC_switch", 4);
        QCOMPARE(shown(d, "AMIC_switch"), 4.0);
        QCOMPARE(int(dev().getCompKnee(CH_MIC_A)), 4);
        QCOMPARE(int(dev().getCompKnee(CH_MIC_B)), 4);
        QCOMPARE(int(g_currentProgram[2005]), 4);
        QCOMPARE(int(g_currentProgram[2012]), 4);
        // An unlinked microphone threshold typed off the grid shows the stored value.
        g_currentProgram[ProgramImage::linkMicAB] = 0;
        // -20.3 dB is (−20.3 + 40) / 0.5 = 39.4 steps, taken as 39, and 39 shows -40 + 39 * 0.5 =
        // -20.5.
        editValue("compSpinBox_10", -20.3);
        QCOMPARE(find<QDoubleSpinBox>(d, "compSpinBox_10")->value(), -20.5);
        QCOMPARE(shown(d, "comp1_Slider_7"), 39.0);
    }

    void handlerCases()
    {
        // Echo 1 starts with delay code 2 and depth 98.
        g_currentProgram[121] = 2;  // echo delay code 2
        g_currentProgram[122] = 98; // echo depth 98
        AuxDialog& d = openActive();
        // Typing 17 kHz stores 9 and blanks the suffix.
        editValue("low_pass_filter_SpinBox", 17);
        QCOMPARE(shown(d, "rev_pre_low_pass_filter"), 9.0);
        QCOMPARE(find<QDoubleSpinBox>(d, "low_pass_filter_SpinBox")->suffix(), QStringLiteral(" "));
        // A typed reverb pre-delay of 125 ms shows 120.
        editValue("spinBox_rev_predelay", 125);
        QCOMPARE(shown(d, "spinBox_rev_predelay"), 120.0);
        QCOMPARE(shown(d, "sldr1_rev_predelay"), 12.0);
        QCOMPARE(int(g_currentProgram[154]), 12);
        // The dual echo presets the second echo from the first, without counting it.
        editValue("comboBox_echo_type", 2);
        // After switching to dual, echo 2 shows delay code 0 (100 ms) and depth 100, with no
        // pending count.
        QCOMPARE(shown(d, "sld1_echo_delay_2"), 0.0);
        QCOMPARE(shown(d, "spinBox_echo_delay_2"), 100.0);
        QCOMPARE(shown(d, "sldr1_echo_depth_2"), 100.0);
        QCOMPARE(pending("sld1_echo_delay_2"), 0);
        QCOMPARE(int(g_currentProgram[124]), 2);
        QCOMPARE(int(g_currentProgram[125]), 0);
        // A click that leaves "180" checked stores phase 1.
        d.form()->tabWidget->setCurrentIndex(1);
        auto* p180 = find<QRadioButton>(d, "btn_echo_phase_180");
        QTest::mouseClick(p180, Qt::LeftButton);
        QVERIFY(p180->isChecked());
        QCOMPARE(int(g_currentProgram[120]), 1);
        // The phase edit is counted on btn_echo_phase_0.
        QCOMPARE(pending("btn_echo_phase_0"), 1);
        // Back-conversions truncate toward zero.
        editValue("SpinBox_rev_delay", 0.7);
        // 0.7 s lands on slider 2, -0.5 dB on 60 and 1000 Hz on 1000 / 50 = 20.
        QCOMPARE(shown(d, "sldr1_rev_delay"), 2.0);
        editValue("spinBox_rev_vol", -0.5);
        QCOMPARE(shown(d, "sldr1_rev_vol"), 60.0);
        editValue("SpinBox_rev_prehp_freq", 1000);
        QCOMPARE(shown(d, "rev_prehp_freq"), 20.0);
        // A bottom-row slider writes its own label only.
        editValue("horizontalSlider", 3);
        QCOMPARE(find<QLabel>(d, "text_label1")->text(), QStringLiteral("3"));
        // The bottom-row edit leaves horizontalSlider_9 at 0.
        QCOMPARE(shown(d, "horizontalSlider_9"), 0.0);
        // A value set by the program is no edit.
        const int before = totalPending();
        // Values set by code while the control has no user focus raise no count.
        find<QSlider>(d, "rev_tone_freq")->setValue(44);
        find<QComboBox>(d, "comrev_size")->setCurrentIndex(1);
        QCOMPARE(totalPending(), before);
        // Unchecking the microphone link writes its byte and tells the other pages at once.
        g_currentProgram[ProgramImage::linkMicAB] = 1;
        // The notification checks the box, so the click below unchecks it.
        dev().notify(NOTIFY_LINK_CHANGED, 0, 0);
        // Records the notifications the device sends to its observers during the click.
        RecordingObserver observer(&dev());
        d.form()->tabWidget->setCurrentIndex(0);
        QTest::mouseClick(d.form()->checkBoxlinkmic, Qt::LeftButton);
        QVERIFY(!d.form()->checkBoxlinkmic->isChecked());
        QCOMPARE(int(g_currentProgram[ProgramImage::linkMicAB]), 0);
        // The link change is announced once, at once, and no mic operation is sent.
        QCOMPARE(observer.count(NOTIFY_LINK_CHANGED), 1);
        QVERIFY(dev().sentOf(QStringLiteral("mic")).isEmpty());
        // The observer is removed before it goes out of scope.
        dev().removeObserver(&observer);
    }

    void linkWritesOnlineAndNeverLaterOffline()
    {
        AuxDialog& d = openActive();
        d.form()->tabWidget->setCurrentIndex(0);
        // Offline: the change stays in the dialog and the image and is never sent.
        QTest::mouseClick(d.form()->checkBoxlinkmain, Qt::LeftButton);
        QCOMPARE(int(g_currentProgram[ProgramImage::linkMainLR]), 1);
        ticks(3);
        dev().setConnected(1);
        ticks(3);
        // Coming online later does not send the change made offline.
        QVERIFY(dev().sentOf(QStringLiteral("main")).isEmpty());
        // Online, unchecking sends (37, 0) on the next tick and shows no progress window.
        QTest::mouseClick(d.form()->checkBoxlinkmain, Qt::LeftButton);
        // The unchecking click is online, so one tick sends the link index with 0.
        dialog->sendPendingParams();
        QCOMPARE(dev().sentOf(QStringLiteral("main")),
                 (QList<SentOp>{SentOp{QStringLiteral("main"), PARAM_LINK_INDEX, 0}}));
        // No progress window is shown, or the one kept is not visible.
        QVERIFY(!d.links().progressWindow() || !d.links().progressWindow()->isVisible());
    }

    void endOfRunSendsWhatIsPendingAndTellsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close button") << "button";
        QTest::newRow("title bar") << "close";
    }
    void endOfRunSendsWhatIsPendingAndTellsOnce()
    {
        QFETCH(QString, how);
        AuxDialog& d = openActive();
        RecordingObserver observer(&dev());
        // The edit is only counted; nothing goes out before a send pass.
        editValue("comp1_Slider_7", 33);
        QVERIFY(dev().sent.isEmpty());
        if (how == QLatin1String("esc"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            d.form()->pushButton_2->click();
        else
            d.close();
        // Each way of closing hides the dialog and sends the pending threshold without waiting for
        // a pass.
        QVERIFY(!d.isVisible());
        QCOMPARE(dev().sent, (QList<SentOp>{SentOp{QStringLiteral("compThresholdLevel"), CH_MIC_A, 33}}));
        // The end of the run is announced to observers exactly once.
        QCOMPARE(observer.count(NOTIFY_AUX_CHANGED), 1);
        dev().removeObserver(&observer);
    }
};

QTEST_MAIN(TestAuxDialog)
#include "tst_auxdialog.moc"

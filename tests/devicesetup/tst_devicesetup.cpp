// The device setup page on the offline model: every slot's byte, image byte and counter,
// the tick's order and send kinds, the conversions, showing a loaded program, the
// start-up announcements, the lock covers, the input line list, the page texts and the form
// that waits for the first show.
#include "recordingdevice.h"

#include "setup/formdevicesetup.h"
#include "spinboxes.h"
#include "ui_FormDeviceSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace
{

// The recording device that also logs the notifications and the model's gain limits in
// the same list, so their order against the sends can be checked.
class LoggingDevice : public RecordingDevice
{
public:
    // Logged before forwarding, so the notice sits in sent ahead of anything the base's handling
    // records.
    void notify(int code, int arg1, int arg2) override
    {
        sent << SentOp{QStringLiteral("notify"), code, arg1, arg2};
        RecordingDevice::notify(code, arg1, arg2);
    }
    // Logged as "systemValue" so a model gain limit shows in its place among the sends.
    void setSystemValue(int index, int value) override
    {
        sent << SentOp{QStringLiteral("systemValue"), index, value};
        RecordingDevice::setSystemValue(index, value);
    }
};

SentOp op(const char* name, int a, int b = 0, int c = 0)
{
    return SentOp{QString::fromLatin1(name), a, b, c};
}
// A NOTIFY_VOLUME_LIMIT notice carrying the byte and a group number.
SentOp limit(int byte, int group)
{
    return op("notify", NOTIFY_VOLUME_LIMIT, byte, group);
}

} // namespace

class TestDeviceSetup : public QObject
{
    Q_OBJECT

    CTOPVMQ6 top;
    // Declared before page, so the page is destroyed first; cleanup also resets page before
    // device, since the page reaches the device through g_top.
    std::unique_ptr<LoggingDevice> device;
    std::unique_ptr<FormDeviceSetup> page;

    // A shown, active page whose start-up announcements are already logged.
    void showPage()
    {
        page->show();
        page->activateWindow();
        // Waiting for activation lets later setFocus calls take effect. Clearing the focus means
        // only a control focused on purpose counts as a user edit, and clearing sent drops the
        // start-up traffic.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        if (QWidget* focused = page->focusWidget())
            focused->clearFocus();
        device->sent.clear();
    }
    void tick(int n = 1)
    {
        // Calls the page's timer slot directly, so each tick runs one send pass without waiting
        // for a timer.
        for (int i = 0; i < n; ++i)
            page->onTimeOut();
    }
    // Only the "system" sends, leaving out notices and model calls.
    QList<SentOp> systemSends() const { return device->sentOf(QStringLiteral("system")); }

    // What the page's widgets show, one line a named widget.
    static QStringList looks(QWidget* page)
    {
        QStringList out;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QRect r = w->geometry();
            QString line = QStringLiteral("%1 %2,%3 %4x%5 hidden %6 enabled %7")
                               .arg(w->objectName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height())
                               .arg(w->isHidden())
                               .arg(w->isEnabled());
            if (auto* box = qobject_cast<QAbstractSpinBox*>(w))
                line += QLatin1Char(' ') + box->text();
            if (auto* box = qobject_cast<QSpinBox*>(w))
                line += QStringLiteral(" %1..%2").arg(box->minimum()).arg(box->maximum());
            if (auto* box = qobject_cast<QDoubleSpinBox*>(w))
                line += QStringLiteral(" %1..%2").arg(box->minimum()).arg(box->maximum());
            if (auto* box = qobject_cast<QComboBox*>(w)) {
                line += QStringLiteral(" #%1").arg(box->currentIndex());
                for (int i = 0; i < box->count(); ++i)
                    line += QLatin1Char(' ') + box->itemText(i);
            }
            if (auto* label = qobject_cast<QLabel*>(w))
                line += QLatin1Char(' ') + label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                line += QStringLiteral(" %1 %2").arg(button->text()).arg(button->isChecked());
            if (auto* group = qobject_cast<QGroupBox*>(w))
                line += QLatin1Char(' ') + group->title();
            if (auto* slider = qobject_cast<QSlider*>(w))
                line += QStringLiteral(" %1").arg(slider->value());
            out << line + QLatin1Char(' ') + w->font().toString();
        }
        return out;
    }

private slots:
    void init()
    {
        // The image is reset and g_top pointed at top before the page is built, since the page
        // reads both; ensureForm builds the form at once, so ui exists even in tests that never
        // show the page.
        g_currentProgram = ProgramImage();
        device = std::make_unique<LoggingDevice>();
        top.device = device.get();
        g_top = &top;
        page = std::make_unique<FormDeviceSetup>();
        page->ensureForm();
    }
    void cleanup()
    {
        page.reset();
        g_top = nullptr;
        device.reset();
    }

    // Checks the designed defaults straight from setupUi, then that the page has the form's size
    // before building it, and that each check box's range ends at 60.
    void formStartsAsDesigned()
    {
        QWidget form;
        Ui::FormDeviceSetup ui;
        ui.setupUi(&form);
        QCOMPARE(form.objectName(), QStringLiteral("FormDeviceSetup"));
        QCOMPARE(ui.spinbox_mike_peq_gain->value(), 6.0);
        QCOMPARE(ui.comboBox_att->currentText(), QStringLiteral("中"));
        QCOMPARE(ui.comboBox_program_select->currentIndex(), 1);
        QCOMPARE(ui.comboBox1->count(), 0);
        QCOMPARE(ui.slider_agc_att->value(), 2);
        QCOMPARE(ui.spinbox_AGC_attack_time->value(), 2);
        QCOMPARE(ui.spinbox_music_check_threshold->text(), QStringLiteral("0.0dB"));
        ui.spinbox_music_max->setValue(-30.5);
        // -30.5 dB shows as a word instead of a number; one step up shows -30.0dB.
        QCOMPARE(ui.spinbox_music_max->text(), QStringLiteral("静音"));
        ui.spinbox_music_max->stepUp();
        QCOMPARE(ui.spinbox_music_max->text(), QStringLiteral("-30.0dB"));
        QVERIFY(ui.widget->geometry().top() > form.height());
        QCOMPARE(ui.devicesetupwidget->size(), QSize(931, 441));
        QVERIFY(!page->ui->comboBox_sub_vol_by_music->isEnabled());
        // The page has the form's size before the form exists; the checks' bytes are held
        // to their boxes' maximum.
        QCOMPARE(FormDeviceSetup().size(), form.size());
        for (QSpinBox* check : std::initializer_list<QSpinBox*>{
                 ui.spinbox_music_check_threshold, ui.spinbox_music_check_time,
                 ui.spinbox_music_EQ_check_threshold, ui.spinbox_music_EQ_check_time,
                 ui.spinbox_mike_check_threshold, ui.spinbox_mike_check_time})
            QCOMPARE(check->maximum(), 60);
    }

    // Every value slot: the byte it forms, its image byte and its counter.
    void slotsStoreTheirByte_data()
    {
        // Level maxima store 61 + 2 × dB in half-dB steps (12 dB gives 85, -30.5 gives 0); the
        // subwoofer dance level stores 41 + 2 × dB (-10 gives 21); AGC thresholds store 61 + dB
        // (-20 gives 41); gain limits store (dB − 6) × 10 (9.5 gives 35).
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("expected");
        // The image offset mirroring the byte is 2090 + byte for bytes 0 to 13, while the gain
        // limits sit at 2113 to 2119 in a different order.
        QTest::addColumn<int>("image"); // -1: none
        // Whether the edit is queued for sending; the subwoofer dance level and mode are not.
        QTest::addColumn<bool>("counted");
        QTest::newRow("music max") << "spinbox_music_max" << 12.0 << 0 << 85 << 2090 << true;
        QTest::newRow("mike max") << "spinbox_mike_max" << -30.5 << 1 << 0 << 2091 << true;
        QTest::newRow("effect max 6 dB") << "spinbox_effect_max" << 6.0 << 2 << 73 << 2092 << true;
        QTest::newRow("centre max") << "spinbox_cent_max" << -12.0 << 3 << 37 << 2093 << true;
        QTest::newRow("surround max") << "SpinBox_surr_max" << 0.0 << 4 << 61 << 2094 << true;
        QTest::newRow("sub max") << "spinbox_sub_max" << 10.0 << 5 << 81 << 2095 << true;
        QTest::newRow("line input") << "comboBox_music_line_input_select" << 2.0 << 6 << 2 << 2096 << true;
        QTest::newRow("input signal") << "comboBox_music_spdif" << 1.0 << 8 << 1 << 2098 << true;
        QTest::newRow("music threshold")
            << "spinbox_music_check_threshold" << 53.0 << 9 << 53 << 2099 << true;
        QTest::newRow("music time") << "spinbox_music_check_time" << 7.0 << 10 << 7 << 2100 << true;
        QTest::newRow("mike threshold") << "spinbox_mike_check_threshold" << 40.0 << 11 << 40 << 2101 << true;
        QTest::newRow("mike time") << "spinbox_mike_check_time" << 9.0 << 12 << 9 << 2102 << true;
        QTest::newRow("main max") << "SpinBox_main_max" << 6.0 << 13 << 73 << 2103 << true;
        QTest::newRow("sub dance") << "spinbox_sub_dance" << -10.0 << 14 << 21 << -1 << false;
        QTest::newRow("sub mode") << "comboBox_sub_mode" << 1.0 << 15 << 1 << -1 << false;
        QTest::newRow("program select") << "comboBox_program_select" << 1.0 << 16 << 1 << -1 << true;
        QTest::newRow("power-on effect") << "comboBox_init_effect" << 3.0 << 17 << 3 << 2107 << true;
        QTest::newRow("AGC on") << "checkBox_AGC_ONOFF" << 1.0 << 19 << 1 << -1 << true;
        QTest::newRow("AGC attack gain") << "spinbox_AGC_Attack_gain" << 5.0 << 20 << 5 << -1 << true;
        QTest::newRow("AGC decay gain") << "spinbox_AGC_decay_gain" << 4.0 << 21 << 4 << -1 << true;
        QTest::newRow("AGC big") << "spinbox_AGC_bigsig_thre" << 10.0 << 22 << 71 << -1 << true;
        QTest::newRow("AGC small") << "spinbox_AGC_lowsig_thre" << -20.0 << 23 << 41 << -1 << true;
        QTest::newRow("AGC none") << "spinbox_AGC_nosig_thre" << -50.0 << 24 << 11 << -1 << true;
        QTest::newRow("AGC attack slider") << "slider_agc_att" << 7.0 << 25 << 7 << -1 << true;
        // The attack list maps its items onto the slider's byte 25: index 0 to 5 and index 2 to
        // 11.
        QTest::newRow("AGC attack short") << "comboBox_att" << 0.0 << 25 << 5 << -1 << true;
        QTest::newRow("AGC attack long") << "comboBox_att" << 2.0 << 25 << 11 << -1 << true;
        QTest::newRow("AGC decay") << "slider_agc_decay" << 8.0 << 26 << 8 << -1 << true;
        QTest::newRow("mike limit 6 dB") << "spinbox_mike_peq_gain" << 6.0 << 28 << 0 << 2118 << true;
        QTest::newRow("music limit 12 dB") << "spinbox_music_peq_gain" << 12.0 << 29 << 60 << 2119 << true;
        QTest::newRow("music limit 9 dB") << "spinbox_music_peq_gain" << 9.0 << 29 << 30 << 2119 << true;
        QTest::newRow("main limit") << "spinbox_main_peq_gain" << 6.1 << 30 << 1 << 2113 << true;
        QTest::newRow("surround limit") << "spinbox_surr_peq_gain" << 9.5 << 31 << 35 << 2114 << true;
        QTest::newRow("centre limit") << "spinbox_cent_peq_gain" << 7.0 << 32 << 10 << 2115 << true;
        QTest::newRow("sub limit") << "spinbox_sub_peq_gain" << 8.0 << 33 << 20 << 2116 << true;
        QTest::newRow("effect limit") << "spinbox_eff_peq_gain" << 11.9 << 34 << 59 << 2117 << true;
        QTest::newRow("pitch restore") << "comboBox_ptif" << 1.0 << 35 << 1 << 2120 << true;
        QTest::newRow("bypass restore") << "comboBox_ptif_2" << 1.0 << 36 << 1 << 2121 << true;
        QTest::newRow("EQ threshold")
            << "spinbox_music_EQ_check_threshold" << 20.0 << 37 << 20 << 2122 << true;
        QTest::newRow("EQ time") << "spinbox_music_EQ_check_time" << 30.0 << 38 << 30 << 2123 << true;
    }
    void slotsStoreTheirByte()
    {
        QFETCH(QString, control);
        QFETCH(double, value);
        QFETCH(int, byte);
        QFETCH(int, expected);
        QFETCH(int, image);
        QFETCH(bool, counted);
        showPage();
        auto* w = page->findChild<QWidget*>(control);
        QVERIFY(w);
        // First the program puts another value into the control: no edit.
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            d->setValue(value == d->minimum() ? d->maximum() : d->minimum());
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(int(value) == s->minimum() ? s->maximum() : s->minimum());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(int(value) == 0 ? 1 : 0);
        else if (auto* slider = qobject_cast<QSlider*>(w))
            slider->setValue(int(value) == slider->minimum() ? slider->maximum() : slider->minimum());
        // A change made while the control has no focus counts as the program's, not the user's, so
        // nothing is pending.
        QCOMPARE(int(page->pending[byte].count), 0);
        // With focus, the same kind of change counts as an edit: it stores the byte, mirrors it
        // into the image and, for counted bytes, queues one send.
        w->setFocus();
        QVERIFY(w->hasFocus());
        if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            d->setValue(value);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(int(value));
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(int(value));
        else if (auto* slider = qobject_cast<QSlider*>(w))
            slider->setValue(int(value));
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            check->click();
        QCOMPARE(int(page->settings[byte]), expected);
        if (image >= 0)
            QCOMPARE(int(g_currentProgram[image]), expected);
        QCOMPARE(int(page->pending[byte].count), counted ? 1 : 0);

        // Edits only queue; nothing reaches the device before a tick.
        QVERIFY(device->sentOf(QStringLiteral("system")).isEmpty());
    }

    void agcThresholdsStayOrdered()
    {
        showPage();
        Ui::FormDeviceSetup& ui = *page->ui;
        ui.spinbox_AGC_lowsig_thre->setFocus();
        ui.spinbox_AGC_lowsig_thre->setValue(-10);
        // Lowering the small-signal threshold to -10 moves the big-signal minimum to -9 and the
        // no-signal maximum to -11, keeping the three in order at least 1 dB apart.
        QCOMPARE(ui.spinbox_AGC_bigsig_thre->minimum(), -9);
        QCOMPARE(ui.spinbox_AGC_nosig_thre->maximum(), -11);
    }

    void musicMaximumBoundsInitialVolume()
    {
        page->ui->spinbox_music_max->setValue(-10.0); // set by the program: no edit
        // The initial volume's maximum follows the music maximum's byte: -10 dB is 61 − 20 = 41.
        QCOMPARE(page->ui->spinbox_music_init->maximum(), 41);
        QCOMPARE(int(page->pending[0].count), 0);
    }

    void oneEditOnceThreeEditsTwice()
    {
        showPage();
        QDoubleSpinBox* box = page->ui->spinbox_mike_max;
        box->setFocus();
        box->setValue(-10.0);
        tick(3);
        // -10 dB is byte 41, sent once over three ticks.
        QCOMPARE(systemSends(), (QList<SentOp>{op("system", 1, 41)}));
        device->sent.clear();
        box->setValue(-9.0);
        box->setValue(-8.0);
        box->setValue(-7.0);
        tick(3);
        // Three quick edits leave byte 47 (-7 dB), which goes out twice rather than three times.
        QCOMPARE(systemSends(), (QList<SentOp>{op("system", 1, 47), op("system", 1, 47)}));
    }

    // Pending bytes of one tick go in the fixed order, each with its kind's notices.
    void tickOrderAndSendKinds()
    {
        // The edits are made in one order and the tick sends in its own: the music maximum goes
        // first though it was edited fourth.
        showPage();
        Ui::FormDeviceSetup& ui = *page->ui;
        auto edit = [](QWidget* w, auto set) {
            w->setFocus();
            set();
        };
        edit(ui.spinbox_mike_max, [&] { ui.spinbox_mike_max->setValue(-20.0); });
        edit(ui.comboBox_att, [&] { ui.comboBox_att->setCurrentIndex(0); });
        edit(ui.spinbox_main_peq_gain, [&] { ui.spinbox_main_peq_gain->setValue(6.0); });
        edit(ui.spinbox_music_max, [&] { ui.spinbox_music_max->setValue(-1.0); });
        // Main left band 0 gets gain 290, so the main gain limit's effect on band gains can be
        // checked afterwards.
        device->setBandGain(CH_MAIN_L, 0, 290, false);
        edit(ui.comboBox_music_spdif, [&] { ui.comboBox_music_spdif->setCurrentIndex(2); });
        device->sent.clear();
        tick();
        // The main gain limit goes through the model's setSystemValue first, is then sent as
        // system index 23, and is followed by the curve notice; attack item 0 goes out as index
        // 125 with byte 5.
        const QList<SentOp> expected{
            op("system", 0, 59),
            limit(59, 2), // music maximum
            limit(0, 107),
            op("systemValue", 23, 0),
            op("system", 23, 0),                // main gain limit
            op("notify", NOTIFY_CURVE_CHANGED), //
            op("system", 8, 2),                 // input signal
            op("system", 1, 21),
            limit(21, 0),         // microphone maximum
            op("system", 125, 5), // AGC attack time
        };
        QCOMPARE(device->sent, expected);
        // The model's gain limit lowered the main outputs' band gains.
        QCOMPARE(device->getBandGain(CH_MAIN_L, 0), 0 + SystemBlock::eqLimitBase);
    }

    void offlineEditsAreCountedDown()
    {
        showPage();
        page->ui->spinbox_cent_peq_gain->setFocus();
        page->ui->spinbox_cent_peq_gain->setValue(8.0);
        tick(2);
        QCOMPARE(int(page->pending[32].count), 0);
        // After two ticks the count is spent and the device's eqLimitCenter byte holds 20, the
        // byte for 8 dB.
        QCOMPARE(int(device->getSystemBlockByte(SystemBlock::eqLimitCenter)), 20);
    }

    // A loaded program: the block is clamped and shown, the image keeps its bytes and
    // nothing is sent.
    void loadedProgramIsShownWithinLimits()
    {
        g_currentProgram[2090] = 90; // music maximum
        g_currentProgram[2092] = 73; // effect maximum: a load shows at most 0 dB
        g_currentProgram[2095] = 50; // subwoofer maximum
        g_currentProgram[2096] = 9;  // input line beyond the list
        g_currentProgram[2120] = 3;  // pitch restore
        g_currentProgram[2118] = 60; // microphone gain limit
        g_currentProgram[ProgramImage::bassSwitch] = 5;
        // The subwoofer dance byte 55 is held to the loaded subwoofer maximum of 50, which shows
        // as (50 − 41) / 2 = 4.5 dB.
        page->settings[14] = 55;
        device->sent.clear();
        device->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        Ui::FormDeviceSetup& ui = *page->ui;
        // Music maximum 90 is shown and kept in the block as 85 (12 dB), while the image keeps 90.
        QCOMPARE(int(page->settings[0]), 85);
        QCOMPARE(ui.spinbox_music_max->value(), 12.0);
        QCOMPARE(int(g_currentProgram[2090]), 90);
        QCOMPARE(int(page->settings[2]), 61);
        QCOMPARE(ui.spinbox_effect_max->value(), 0.0);
        QCOMPARE(int(page->settings[14]), 50);
        QCOMPARE(ui.spinbox_sub_dance->value(), 4.5);
        QCOMPARE(int(page->settings[6]), 6);
        QCOMPARE(ui.comboBox_music_line_input_select->currentIndex(), 6);
        // Pitch restore 3 comes down to 0; the bass switch 5 comes down to 1, and that value is
        // written back into the image.
        QCOMPARE(int(page->settings[35]), 0);
        QCOMPARE(int(g_currentProgram[ProgramImage::bassSwitch]), 1);
        QCOMPARE(ui.comboBox_dbb_bassswitch->currentText(), QStringLiteral("关"));
        // Microphone limit byte 60 is 6 + 60 / 10 = 12 dB.
        QCOMPARE(ui.spinbox_mike_peq_gain->value(), 12.0);
        // The clamped maxima still go out as limit notices, but no byte is sent, neither now nor
        // on later ticks.
        QVERIFY(device->sent.contains(limit(85, 2)));
        QVERIFY(device->sent.contains(limit(61, 6)));
        QVERIFY(systemSends().isEmpty());
        tick(2);
        QVERIFY(systemSends().isEmpty());
    }

    // At start-up the other pages receive fourteen limits, then the curve and the
    // limits-applied notices.
    void startUpAnnouncesEveryLimit()
    {
        // The page is rebuilt with the log cleared, so only its constructor's notices are counted;
        // ensureForm is not called.
        page.reset();
        device->sent.clear();
        page = std::make_unique<FormDeviceSetup>();
        QList<SentOp> notices;
        for (const SentOp& s : device->sent)
            if (s.op == QLatin1String("notify"))
                notices << s;
        const QList<SentOp> expected{
            limit(63, 0),
            limit(61, 2),
            limit(61, 4),
            limit(61, 6),
            limit(61, 5),
            limit(60, 9),
            limit(61, 7),
            limit(60, 102),
            limit(60, 100),
            limit(60, 107),
            limit(60, 109),
            limit(60, 105),
            limit(60, 104),
            limit(60, 106),
            op("notify", NOTIFY_CURVE_CHANGED),
            op("notify", NOTIFY_LIMITS_APPLIED),
        };
        QCOMPARE(notices, expected);
        QVERIFY(device->sentOf(QStringLiteral("system")).isEmpty());
    }

    // The form waits for the first show; the page follows the device meanwhile (programs,
    // locks, input lines, setup index, language) with the same traffic, and shows then what a
    // page built at once shows.
    void formWaitsForTheFirstShow()
    {
        // The same sequence runs twice, once with the form built at once and once with it built at
        // the first show; traffic and widget dumps are indexed by that flag and must match.
        QList<SentOp> traffic[2];
        QStringList shown[2];
        for (const bool atOnce : {true, false}) {
            page.reset();
            g_currentProgram = ProgramImage();
            device = std::make_unique<LoggingDevice>();
            top.device = device.get();
            page = std::make_unique<FormDeviceSetup>();
            page->setGeometry(5, 7, 930, 800);
            QCOMPARE(page->formBuilt(), false);
            if (atOnce)
                page->ensureForm();
            // As the main window's style sheet, polished by the window's first show.
            page->setStyleSheet(QStringLiteral("* { font-family: \"Liberation Sans\"; }"));
            page->ensurePolished();
            // Language 23 set before a tick switches the texts, checked at the end through the
            // heading.
            device->language = 23;
            tick();
            device->setDeviceInfoByte(0, 0x01);
            device->setDeviceInfoByte(3, 0x11); // main parameters, configuration
            device->setDeviceInfoByte(63, 0);   // no extra inputs
            device->setSetupIndex(1);
            device->notify(REFRESH_DEVICE_INFO, 0, 0);
            // The music maximum moves, then comes back to 0 dB.
            g_currentProgram[2090] = 40;
            g_currentProgram[2096] = 2; // input line IN2
            g_currentProgram[2118] = 30;
            g_currentProgram[ProgramImage::bassSwitch] = 3;
            device->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
            // The second load brings the music maximum back to byte 61 (0 dB) and sets the centre
            // maximum to byte 20.
            g_currentProgram[2090] = 61;
            g_currentProgram[2093] = 20;
            device->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
            device->setSetupIndex(0);
            device->notify(REFRESH_SETUP_INDEX, 0, 0);
            // Only the page built at once has a form before the show.
            QCOMPARE(page->formBuilt(), atOnce);
            QCOMPARE(page->ui != nullptr, atOnce);
            tick(2);
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            QVERIFY(page->formBuilt());
            tick(2);
            traffic[atOnce] = device->sent;
            shown[atOnce] = looks(page.get());
            shown[atOnce] << QStringLiteral("page %1 %2 %3 %4")
                                 .arg(page->x())
                                 .arg(page->y())
                                 .arg(page->width())
                                 .arg(page->height());
        }
        QCOMPARE(traffic[false], traffic[true]);
        // The device is rebuilt on each pass, so this counts the deferred pass's setup-index
        // requests: exactly one.
        QCOMPARE(device->sentOf(QStringLiteral("requestSetupIndex")).size(), 1);
        QCOMPARE(shown[false], shown[true]);
        Ui::FormDeviceSetup& ui = *page->ui;
        // Centre byte 20 is (20 − 61) / 2 = -20.5 dB, and music byte 61 makes the initial volume's
        // maximum 61.
        QCOMPARE(ui.spinbox_cent_max->value(), -20.5);
        QCOMPARE(ui.spinbox_music_init->maximum(), 61);
        QVERIFY(!ui.THR_main->isHidden());
        // With no extra inputs the list has three lines; image byte 2 selects the third, and bass
        // switch 3 shows held at 1.
        QCOMPARE(ui.comboBox_music_line_input_select->count(), 3);
        QCOMPARE(ui.comboBox_music_line_input_select->currentIndex(), 2);
        QCOMPARE(ui.comboBox_dbb_bassswitch->currentIndex(), 1);
        QCOMPARE(ui.label_5->text(), QStringLiteral("设备设置"));
    }

    void coversFollowTheLocks()
    {
        showPage();
        device->setDeviceInfoByte(0, 0x01);
        device->setDeviceInfoByte(3, 0x11); // main parameters, configuration
        // With byte 0 = 0x01 and byte 3 = 0x11, only the main and More_1 covers show; setting byte
        // 0 to 0 hides them all.
        device->notify(2, 0, 0);
        Ui::FormDeviceSetup& ui = *page->ui;
        QWidget* const covers[] = {ui.THR_mike, ui.THR_center, ui.THR_sub,    ui.THR_music,
                                   ui.THR_sur,  ui.THR_main,   ui.THR_More_1, ui.THR_eff};
        QStringList shown;
        for (QWidget* c : covers)
            if (!c->isHidden())
                shown << c->objectName();
        QCOMPARE(shown, (QStringList{QStringLiteral("THR_main"), QStringLiteral("THR_More_1")}));
        device->setDeviceInfoByte(0, 0);
        device->notify(2, 0, 0);
        for (QWidget* c : covers)
            QVERIFY(c->isHidden());
    }

    // The input line list follows the device, and shows the block's line: nothing is sent.
    void inputListFollowsTheDevice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("line"); // byte 6
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("shown");
        QTest::newRow("no extra inputs, BGM") << 2 << 0 << 0 << 3 << 0;
        QTest::newRow("no extra inputs, IN2") << 2 << 0 << 2 << 3 << 2;
        QTest::newRow("no extra inputs, BGM-9") << 2 << 0 << 4 << 3 << -1;
        QTest::newRow("extra inputs") << 2 << 1 << 4 << 7 << 4;
        QTest::newRow("disconnected") << 3 << 0 << 5 << 7 << 5;
    }
    void inputListFollowsTheDevice()
    {
        QFETCH(int, code);
        QFETCH(int, extra);
        QFETCH(int, line);
        QFETCH(int, items);
        QFETCH(int, shown);
        showPage();
        QComboBox* list = page->ui->comboBox_music_line_input_select;
        list->setFocus(); // a focused list must not take the refill for an edit
        page->settings[6] = uint8_t(line);
        device->setDeviceInfoByte(63, extra); // the index of the extra-inputs byte
        device->notify(code, 0, 0);
        QCOMPARE(list->count(), items);
        QCOMPARE(list->currentIndex(), shown);
        // The refill neither changes the byte nor queues it, and a tick sends nothing.
        QCOMPARE(int(page->settings[6]), line);
        QCOMPARE(int(page->pending[6].count), 0);
        tick();
        QVERIFY(systemSends().isEmpty());
    }

    void setupIndexAboveOneShowsAsChange()
    {
        // Choosing 1 first makes the change visible: a reported index of 5 shows as the first
        // item.
        page->ui->comboBox->setCurrentIndex(1);
        device->setSetupIndex(5);
        device->notify(248, 0, 0);
        QCOMPARE(page->ui->comboBox->currentIndex(), 0);
    }

    // An answer about the setup index that came while the form waited is the form's choice.
    void setupIndexShownBeforeTheForm()
    {
        // Assigning a new page destroys the one from init; this page's answer arrives before its
        // form exists.
        page = std::make_unique<FormDeviceSetup>();
        device->setSetupIndex(1);
        device->notify(REFRESH_SETUP_INDEX, 0, 0);
        QVERIFY(!page->formBuilt());
        page->ensureForm();
        QCOMPARE(page->ui->comboBox->currentIndex(), 1);
    }

    void texts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("optical");
        QTest::addColumn<QString>("effectMax");
        QTest::addColumn<QStringList>("powerOn");
        // Language 0 gives the English texts, and any other byte gives the Chinese ones, so 23 and
        // 255 match.
        QTest::newRow("English") << 0 << "configuration"
                                 << "OPTICAL"
                                 << "EffectMaxVol" << QStringList{"Auto Save", "User 1", "User 2", "User 3"};
        QTest::newRow("Chinese") << 23 << "设备设置"
                                 << "光纤"
                                 << "最大音量"
                                 << QStringList{"关机前状态", "用户程式1", "用户程式2", "用户程式3"};
        QTest::newRow("any non-zero")
            << 255 << "设备设置"
            << "光纤"
            << "最大音量" << QStringList{"关机前状态", "用户程式1", "用户程式2", "用户程式3"};
    }
    void texts()
    {
        QFETCH(int, language);
        QFETCH(QString, heading);
        QFETCH(QString, optical);
        QFETCH(QString, effectMax);
        QFETCH(QStringList, powerOn);
        device->language = uint8_t(language);
        Ui::FormDeviceSetup& ui = *page->ui;
        // Index 2, chosen before the tick, must survive the refill of the list's texts.
        ui.comboBox_init_effect->setCurrentIndex(2);
        tick();
        QCOMPARE(ui.label_5->text(), heading);
        QCOMPARE(ui.comboBox_music_spdif->itemText(2), optical);
        QCOMPARE(ui.label_3->text(), effectMax);
        QStringList items;
        for (int i = 0; i < ui.comboBox_init_effect->count(); ++i)
            items << ui.comboBox_init_effect->itemText(i);
        QCOMPARE(items, powerOn);
        QCOMPARE(ui.comboBox_init_effect->currentIndex(), 2);
        // These two texts are the same in every row, English included.
        QCOMPARE(ui.comboBox_ptif->itemText(1), QStringLiteral("不自动恢复"));
        QCOMPARE(ui.groupBox_6->title(), QStringLiteral("环绕"));
    }

    void immediateControlsSendAtOnce()
    {
        showPage();
        Ui::FormDeviceSetup& ui = *page->ui;
        ui.comboBox->setFocus();
        ui.comboBox->setCurrentIndex(1);
        ui.comboBox_dbb_bassswitch->setFocus();
        ui.comboBox_dbb_bassswitch->setCurrentIndex(1);
        // Both controls send during the edit itself, with no tick: the setup choice as byteF7 and
        // the bass switch as music value 38, which also writes the image's bassSwitch byte.
        QCOMPARE(device->sent, (QList<SentOp>{op("byteF7", 1), op("music", 38, 1)}));
        QCOMPARE(int(g_currentProgram[ProgramImage::bassSwitch]), 1);
    }
};

QTEST_MAIN(TestDeviceSetup)
#include "tst_devicesetup.moc"

// The three-volume strip, the hidden volume panels and the recorder page on the offline
// model: value slots within the maxima, the hot keys within the maxima, the limits, the
// program load, the tick's order, the panels' sends and texts, the recorder's levels.
#include "recordingdevice.h"

#include "delay/formrecorder.h"
#include "paramindexes.h"
#include "rotaryslider.h"
#include "spinboxes.h"
#include "ui_Form3Vol.h"
#include "volume/form3vol.h"
#include "volume/formcentervol.h"
#include "volume/formmikevol.h"
#include "volume/formsubvol.h"
#include "volume/formsurroundvol.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace
{

// b defaults to 0, so op(name, a) only matches a recorded send whose second value is 0.
SentOp op(const char* name, int a, int b = 0)
{
    return SentOp{QString::fromLatin1(name), a, b};
}

// Shows the widget and waits until the window system reports it active, so focus and tick-driven
// sends behave as they do on screen.
void activate(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Clears whatever focus the window gave a child, so a test starts with no control in focus and
    // only edit() gives it.
    if (QWidget* focused = w->focusWidget())
        focused->clearFocus();
}

// Puts value into control as the user would: with the focus on it.
template <typename Control, typename Value> void edit(Control* control, Value value)
{
    // Focus comes first, so the control already holds the focus when setValue fires its change
    // signal.
    control->setFocus();
    control->setValue(value);
}

} // namespace

// Each test function, and each data row, runs against a fresh ModelScope: the device's sent list,
// notifications and limits set in one test never reach the next.
class TestVolumePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelScope> model;
    // Valid only between init and cleanup, while model holds a scope.
    RecordingDevice& device() { return *model->device; }

private slots:
    void init() { model = std::make_unique<ModelScope>(); }
    void cleanup() { model.reset(); }

    // ---- the three-volume strip ----

    void sliderStaysWithinTheMaximum()
    {
        Form3Vol page;
        activate(&page);
        // The music maximum is lowered to 61 before the edit, so the drag to 85 below is clamped.
        device().notify(NOTIFY_VOLUME_LIMIT, 61, VOLUME_GROUP_MUSIC);
        edit(page.ui->sldrmusicvol, 85);
        QCOMPARE(int(page.musicVolume), 61);
        QCOMPARE(page.ui->sldrmusicvol->value(), 61);
        // On this row a slider position of 61 reads as 0.0 on the spin box, the same 61 to 0.0dB
        // pairing the limits rows show.
        QCOMPARE(page.ui->spinBox_musicvol->value(), 0.0);
        ticks(1);
        // One tick is enough for the clamped 61, not the dragged 85, to go out first.
        QCOMPARE(device().sent.first(), op("music", MUSIC_PARAM_MASTER_VOLUME, 61));
    }

    // The hot keys step within the smaller of their own bound and the row's maximum; at
    // the bound a key still counts, so the value goes out again.
    void hotKeys_data()
    {
        // Worked rows: music from 60 with maximum 85 stops at 61 after 3 presses, so 61 is its own
        // bound; microphone from 61 reaches 63; with maximum 40 the microphone stops at min(63,
        // 40) = 40.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::newRow("music at 61 stays 61") << VOLUME_GROUP_MUSIC << 61 << 61 << 1 << 61;
        QTest::newRow("music stops at its own bound") << VOLUME_GROUP_MUSIC << 85 << 60 << 3 << 61;
        QTest::newRow("microphone up to 63") << VOLUME_GROUP_MIC << 85 << 61 << 5 << 63;
        QTest::newRow("microphone maximum 40") << VOLUME_GROUP_MIC << 40 << 38 << 5 << 40;
        QTest::newRow("effect maximum 30") << VOLUME_GROUP_EFFECT << 30 << 30 << 1 << 30;
    }
    void hotKeys()
    {
        QFETCH(int, group);
        QFETCH(int, maximum);
        QFETCH(int, start);
        QFETCH(int, presses);
        QFETCH(int, expected);
        Form3Vol page;
        device().notify(NOTIFY_VOLUME_LIMIT, maximum, group);
        // A reference to the chosen group's field, so the presses' result is read back through
        // volume whichever group the row names.
        uint8_t& volume = group == VOLUME_GROUP_MUSIC ? page.musicVolume
                          : group == VOLUME_GROUP_MIC ? page.mikeVolume
                                                      : page.effectVolume;
        // Written directly, without a notification, so the presses start from this value.
        volume = uint8_t(start);
        for (int i = 0; i < presses; ++i) {
            if (group == VOLUME_GROUP_MUSIC)
                page.music_add_slot();
            else if (group == VOLUME_GROUP_MIC)
                page.mike_add_slot();
            else
                page.effect_add_slot();
        }
        QCOMPARE(int(volume), expected);
        ticks(1);
        // Exactly one send per tick even on the rows where the presses changed nothing, such as
        // music at 61.
        QCOMPARE(device().sent.size(), 1);
        QCOMPARE(device().sent.first().b, expected);
    }

    void hotKeysRespectTheCovers()
    {
        Form3Vol page;
        // With THR_music shown, the music presses leave musicVolume at 21, while the uncovered
        // microphone key steps on to 22.
        page.ui->THR_music->show();
        page.music_add_slot();
        page.music_dec_slot();
        page.mike_add_slot();
        QCOMPARE(int(page.musicVolume), 21);
        QCOMPARE(int(page.mikeVolume), 22);
    }

    void limitsLowerWithoutSending_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("volume");
        // Music at limit 40 lowers 50 to 40; a microphone limit of 61 is above 50, so 50 stays;
        // the effect at 0 shows the same text the mute buttons carry.
        QTest::newRow("music 40") << 40 << VOLUME_GROUP_MUSIC << "-10.5dB" << 40;
        // CH_MUSIC_R is not the effect or microphone group, so the selection below reads the music
        // indicator and musicVolume.
        QTest::newRow("music R names the music row") << 40 << int(CH_MUSIC_R) << "-10.5dB" << 40;
        QTest::newRow("effect 0") << 0 << VOLUME_GROUP_EFFECT << "静音" << 0;
        QTest::newRow("microphone 61") << 61 << VOLUME_GROUP_MIC << "0.0dB" << 50;
    }
    void limitsLowerWithoutSending()
    {
        QFETCH(int, limit);
        QFETCH(int, group);
        QFETCH(QString, tip);
        QFETCH(int, volume);
        Form3Vol page;
        // All three start at 50, so a limit under 50 must lower the value and one over it must
        // leave it.
        page.musicVolume = page.mikeVolume = page.effectVolume = 50;
        device().notify(NOTIFY_VOLUME_LIMIT, limit, group);
        QSlider* indicator = group == VOLUME_GROUP_EFFECT ? page.ui->MAXSlider_3
                             : group == VOLUME_GROUP_MIC  ? page.ui->MAXSlider_2
                                                          : page.ui->MAXSlider;
        const int shown = group == VOLUME_GROUP_EFFECT ? page.effectVolume
                          : group == VOLUME_GROUP_MIC  ? page.mikeVolume
                                                       : page.musicVolume;
        QCOMPARE(indicator->value(), limit);
        QCOMPARE(indicator->toolTip(), tip);
        QCOMPARE(shown, volume);
        ticks(3);
        // Lowering a value to a new limit is never sent, even after three ticks.
        QVERIFY(device().sent.isEmpty());
    }

    void programLoadShowsAfterTheLimits()
    {
        Form3Vol page;
        g_currentProgram[ProgramImage::music] = 30;
        g_currentProgram[ProgramImage::micVolume] = 41;
        g_currentProgram[ProgramImage::effect] = 61;
        // A feedback level of 7 is outside the combo's range; fbxLevel and the combo both fall
        // back to 0.
        g_currentProgram[ProgramImage::micA + 9] = 7; // a feedback level above 5
        device().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(int(page.musicVolume), 30);
        // The stored volume is already 30, but the slider keeps 21 until NOTIFY_LIMITS_APPLIED
        // arrives.
        QCOMPARE(page.ui->sldrmusicvol->value(), 21); // shown at the next limits notice
        device().notify(NOTIFY_LIMITS_APPLIED, 0, 0);
        QCOMPARE(page.ui->sldrmusicvol->value(), 30);
        // Microphone 41 reads -10.0 and effect 61 reads 0.0, one half-decibel step from the music
        // row's 40 = -10.5dB.
        QCOMPARE(page.ui->spinBox_mikevol->value(), -10.0);
        QCOMPARE(page.ui->spinBox_effectvol->value(), 0.0);
        QCOMPARE(int(page.fbxLevel), 0);
        QCOMPARE(page.ui->comboBox_FBX->currentIndex(), 0);
        // A program load is shown, not sent back to the device.
        ticks(2);
        QVERIFY(device().sent.isEmpty());
    }

    void fourRowsInOneTickInOrder()
    {
        Form3Vol page;
        activate(&page);
        edit(page.ui->sldrmikevol, 30);
        edit(page.ui->sldreffectvol, 40);
        edit(page.ui->spinBox_musicvol, -10.0);
        page.ui->comboBox_FBX->setFocus();
        // Focus on the combo first, so the index change counts as a user edit.
        page.ui->comboBox_FBX->setCurrentIndex(3);
        ticks(1);
        // The tick sends in the page's own order, music, effect, microphone, feedback, not the
        // edit order; the music spin's -10.0 goes out as 41.
        QCOMPARE(
            device().sent,
            (QList<SentOp>{op("music", MUSIC_PARAM_MASTER_VOLUME, 41), op("effect", EFFECT_PARAM_VOLUME, 40),
                           op("mic", MIC_PARAM_MASTER_VOLUME, 30), op("mic", MIC_PARAM_FBX_LEVEL, 3)}));
    }

    void stripCoversFollowTheLocks()
    {
        Form3Vol page;
        // Byte 0 must be non-zero for any cover: clearing it below hides the music cover although
        // byte 2 still holds 0x01.
        device().setDeviceInfoByte(0, 0x01);
        device().setDeviceInfoByte(1, 0x01 | 0x08); // microphone volume, feedback
        device().setDeviceInfoByte(2, 0x01);        // music volume
        device().notify(2, 0, 0);
        QVERIFY(!page.ui->THR_music->isHidden());
        QVERIFY(!page.ui->THR_mike->isHidden());
        QVERIFY(!page.ui->THR_FBX->isHidden());
        // No bit in these bytes enables the effect cover, so it stays hidden.
        QVERIFY(page.ui->THR_effect->isHidden());
        device().setDeviceInfoByte(0, 0);
        device().notify(2, 0, 0);
        QVERIFY(page.ui->THR_music->isHidden());
    }

    // ---- the hidden panels ----

    void hiddenPanelsNeverSend()
    {
        FormMikeVol mike;
        FormCenterVol center;
        FormSubVol sub;
        FormSurroundVol surround;
        // Constructing a panel does not show it.
        QVERIFY(center.isHidden());
        ticks(20);
        QVERIFY(device().sent.isEmpty());
        // Their texts still follow the language.
        QCOMPARE(mike.findChild<QLabel*>("label1")->text(), QStringLiteral("话筒输入音量"));
        QCOMPARE(sub.findChild<QPushButton*>("btn_mute")->text(), QStringLiteral("静音"));
    }

    void panelsSendWhenShown()
    {
        FormSubVol sub;
        activate(&sub);
        auto* mute = sub.findChild<QPushButton*>("btn_mike_mute");
        QTest::mouseClick(mute, Qt::LeftButton);
        ticks(1);
        // The sub mute goes out as a single op after one tick and disables only the microphone
        // gain pair.
        QCOMPARE(device().sent, (QList<SentOp>{op("sub", 1, 1)}));
        QVERIFY(!sub.findChild<QWidget*>("slider_mike_gain")->isEnabled());
        QVERIFY(!sub.findChild<QWidget*>("spinbox_mike_gain")->isEnabled());
        QVERIFY(sub.findChild<QWidget*>("slider_gain")->isEnabled());
        sub.hide();

        FormCenterVol center;
        activate(&center);
        QTest::mouseClick(center.findChild<QPushButton*>("btn_mute"), Qt::LeftButton);
        device().sent.clear();
        ticks(3);
        // Three ticks after one mute click yield two identical sends, not three.
        QCOMPARE(device().sent, (QList<SentOp>{op("center", 10, 1), op("center", 10, 1)}));
        center.hide();

        FormMikeVol mike;
        activate(&mike);
        edit(mike.findChild<QRotarySlider*>("slider_effect"), 20);
        edit(mike.findChild<QRotarySlider*>("slider_input"), 30);
        // The input spin box follows the rotary slider immediately, before any tick.
        QCOMPARE(mike.findChild<QSpinBox*>("spinBox_input")->value(), 30);
        device().sent.clear();
        ticks(1);
        // The input row goes out before the effect row though it was edited second.
        QCOMPARE(device().sent, (QList<SentOp>{op("mic", 1, 30), op("mic", 3, 20)}));
    }

    void panelLimitsClampTheControls()
    {
        FormSubVol sub;
        FormSurroundVol surround;
        device().notify(NOTIFY_VOLUME_LIMIT, 40, VOLUME_GROUP_SUB);
        device().notify(NOTIFY_VOLUME_LIMIT, 40, VOLUME_GROUP_SURROUND);
        // The sub limit clamps its gain slider and spin box to 40, while groups[0].value keeps 60
        // and the microphone gain maximum stays 60.
        QCOMPARE(sub.findChild<QRotarySlider*>("slider_gain")->value(), 40);
        QCOMPARE(sub.findChild<QSpinBox*>("spinbox_gain")->maximum(), 40);
        QCOMPARE(int(sub.groups[0].value), 60);
        QCOMPARE(sub.findChild<QRotarySlider*>("slider_mike_gain")->maximum(), 60);
        // The surround gain slider's maximum reads 60 after its limit of 40.
        QCOMPARE(surround.findChild<QRotarySlider*>("slider_gain")->maximum(), 60);
        ticks(2);
        QVERIFY(device().sent.isEmpty());
    }

    void panelTexts()
    {
        // Language 0 is set before construction, yet the labels read Chinese until the first tick
        // applies it.
        device().language = 0;
        FormSurroundVol surround;
        FormCenterVol center;
        QCOMPARE(surround.findChild<QLabel*>("label")->text(), QStringLiteral("环绕音量"));
        ticks(1);
        QCOMPARE(surround.findChild<QLabel*>("label")->text(), QStringLiteral("Surround Vol"));
        QCOMPARE(center.findChild<QLabel*>("label_2")->text(), QStringLiteral("Center Vol"));
        QCOMPARE(center.findChild<QPushButton*>("btn_mute")->text(), QStringLiteral("Mute"));
    }

    // ---- the recorder page ----

    void recorderConversions()
    {
        FormRecorder page;
        activate(&page);
        auto* spin = page.findChild<QDoubleSpinBox*>("Mus_Recorder_spinBox_L");
        // The lowest level shows the mute text instead of a number.
        QCOMPARE(spin->text(), QStringLiteral("静音"));
        edit(spin, 6.0);
        // 6.0 dB becomes code 73, and slider 61 becomes 0.0 below: 12 codes per 6 dB in this
        // range.
        QCOMPARE(int(page.levels[0].value), 73);
        QCOMPARE(page.findChild<QSlider*>("Mus_Recorder_Slider_L")->value(), 73);
        edit(page.findChild<QSlider*>("Eff_Recorder_Slider_R"), 61);
        QCOMPARE(page.findChild<QDoubleSpinBox*>("Eff_Recorder_spinBox_R")->value(), 0.0);
        // One edit on the sixth level leaves its count at 1.
        QCOMPARE(int(page.levels[5].count), 1);
    }

    void recorderLoadsWithoutSending()
    {
        FormRecorder page;
        page.ensureForm();
        // Codes 61, 0 and 73 show as 0.0dB, the mute text and 6.0dB.
        const int codes[] = {61, 0, 73, 61, 0, 73};
        for (int i = 0; i < 6; ++i)
            g_currentProgram[ProgramImage::recorderLevels + i] = uint8_t(codes[i]);
        device().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(page.findChild<QDoubleSpinBox*>("Mus_Recorder_spinBox_L")->text(), QStringLiteral("0.0dB"));
        QCOMPARE(page.findChild<QDoubleSpinBox*>("Dir_Recorder_spinBox_R")->text(), QStringLiteral("静音"));
        QCOMPARE(page.findChild<QDoubleSpinBox*>("Eff_Recorder_spinBox_R")->text(), QStringLiteral("6.0dB"));
        ticks(2);
        QVERIFY(device().sent.isEmpty());
    }

    void recorderSendsEachEditAtMostTwice()
    {
        FormRecorder page;
        activate(&page);
        auto* slider = page.findChild<QSlider*>("Dir_Recorder_Slider_R");
        edit(slider, 20);
        ticks(2);
        // Two ticks after one edit send the level once, as index 18 with value 20.
        QCOMPARE(device().sent, (QList<SentOp>{op("recorder", 18, 20)}));
        device().sent.clear();
        // The 19 is overwritten before any tick, so only 20 goes out, twice over three ticks.
        edit(slider, 19);
        edit(slider, 20);
        ticks(3);
        QCOMPARE(device().sent, (QList<SentOp>{op("recorder", 18, 20), op("recorder", 18, 20)}));
        // Edits are sent but never copied back into g_currentProgram.
        QCOMPARE(int(g_currentProgram[ProgramImage::recorderLevels + 4]), 0); // never written
    }

    void recorderCover_data()
    {
        QTest::addColumn<int>("lockState");
        QTest::addColumn<int>("byte3");
        QTest::addColumn<bool>("shown");
        // The cover shows only when byte 0 is 1 and byte 3 holds 0x02; either one alone leaves it
        // hidden.
        QTest::newRow("locked, recording locked") << 1 << 0x02 << true;
        QTest::newRow("locked, recording free") << 1 << 0x01 << false;
        QTest::newRow("unlocked") << 0 << 0x02 << false;
    }
    void recorderCover()
    {
        QFETCH(int, lockState);
        QFETCH(int, byte3);
        QFETCH(bool, shown);
        FormRecorder page;
        page.ensureForm();
        device().setDeviceInfoByte(0, lockState);
        device().setDeviceInfoByte(3, byte3);
        device().notify(2, 0, 0);
        // isHidden, not isVisible, because the page itself is never shown here.
        QCOMPARE(!page.findChild<QWidget*>("THR_record")->isHidden(), shown);
    }

    // The form waits for the page's first show: a program load and a lock refresh that come
    // before it keep the levels and send nothing, and the form shows both; edits then go out.
    void recorderFormWaitsForFirstShow()
    {
        FormRecorder page;
        QVERIFY(!page.formBuilt());
        // Before the first show the page has no form children at all.
        QVERIFY(!page.findChild<QSlider*>("Mus_Recorder_Slider_L"));
        const int codes[] = {61, 0, 73, 61, 0, 73};
        for (int i = 0; i < 6; ++i)
            g_currentProgram[ProgramImage::recorderLevels + i] = uint8_t(codes[i]);
        device().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        device().setDeviceInfoByte(0, 1);
        device().setDeviceInfoByte(3, 0x02);
        device().notify(2, 0, 0);
        ticks(2);
        QVERIFY(device().sent.isEmpty());
        // The loaded code 73 is kept in levels while no form exists.
        QCOMPARE(int(page.levels[2].value), 73);
        QVERIFY(!page.formBuilt());

        // Showing the page builds the form, which takes the stored levels and the cover state from
        // the lock refresh.
        activate(&page);
        QVERIFY(page.formBuilt());
        QCOMPARE(page.findChild<QDoubleSpinBox*>("Mus_Recorder_spinBox_L")->text(), QStringLiteral("0.0dB"));
        QCOMPARE(page.findChild<QSlider*>("Eff_Recorder_Slider_R")->value(), 73);
        QVERIFY(page.findChild<QWidget*>("THR_record")->isVisible());
        edit(page.findChild<QSlider*>("Dir_Recorder_Slider_R"), 20);
        ticks(2);
        // Once the form exists, an edit is sent as on a page built up front.
        QCOMPARE(device().sent, (QList<SentOp>{op("recorder", 18, 20)}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot, with init before and
// cleanup after each.
QTEST_MAIN(TestVolumePages)
#include "tst_volumepages.moc"

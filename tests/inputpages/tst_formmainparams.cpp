// The music input page on the offline model: the tick's order, the pitch row and
// buttons, linked sides, the volume and the model, program loads, lock covers, the
// language texts, the display-only controls and the form.
#include "inputpagetest.h"

#include "compressorcur.h"
#include "conversions.h"
#include "music/formmainparams.h"
#include "paramindexes.h"
#include "spinboxes.h"
#include "ui_FormMainParams.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

// Registering QList<SentOp> as a metatype lets it be a data column, so QTEST can compare a row's
// expected sends with dev().sent.
Q_DECLARE_METATYPE(QList<SentOp>)

namespace
{
using Fixture = PageFixture<FormMainParams>;
} // namespace

// Each test builds its own Fixture, so every case starts from a fresh offline model and a newly
// shown page. The expected sends are compared with dev().sent after ticks(n).
class TestFormMainParams : public QObject
{
    Q_OBJECT

private slots:
    // Channel 2 is the left side and 3 the right. The same edits go out with the noise gate and
    // volume on 8 and 1 for the left, and on 24 and 17 for the right, 16 higher. Pitch 32 and
    // optimise 9 are the same on both sides. The sending order is noise gate, pitch, optimise,
    // volume, not the order the edits were made in.
    void oneTickInOrder_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<SentOp>>("sent");
        QTest::newRow("left") << 2 << QList<SentOp>({music(8, 6), music(32, 24), music(9, 1), music(1, 50)});
        QTest::newRow("right") << 3
                               << QList<SentOp>({music(24, 6), music(32, 24), music(9, 1), music(17, 50)});
    }
    void oneTickInOrder()
    {
        QFETCH(int, channel);
        Fixture f;
        // The model volume starts at 10, so the later edit to 50 is a change and is not dropped as
        // equal to the model.
        f.dev().setChannelVolume(channel, 10);
        QVERIFY(f.open(channel));
        FormMainParams& p = *f.page;
        userSet(p.form()->vol_mus_Slider, 50);
        userSet(p.form()->comboBox_optimize, 1);
        // Pitch 24 on the slider; the next check shows the pitch combo takes the same item at
        // once, before any tick.
        userSet(p.form()->vol_mus_Slider_2, 24);
        userSet(p.form()->noise_mus_Slider, 6);
        QCOMPARE(p.form()->combobox_noisegate_2->currentIndex(), 24);
        ticks(1);
        // The noise gate's refresh reloads the shown volume from the model in the middle
        // of the tick; the volume edit still goes.
        QTEST(f.dev().sent, "sent");
        // The model volume goes from 10 to 50, and the slider is not pulled back by the refresh.
        QCOMPARE(int(f.dev().getChannelVolume(channel)), 50);
        QCOMPARE(p.form()->vol_mus_Slider->value(), 50);
        QCOMPARE(p.form()->combobox_noisegate->currentIndex(), 6);
        // Each edit goes out once: two further ticks send nothing.
        f.dev().sent.clear();
        ticks(2);
        QVERIFY(f.dev().sent.isEmpty());
    }

    // A pitch of 3 on channel 2 selects combo item 3 at once and goes out as MUSIC_PARAM_PITCH 3
    // in the next tick.
    void pitchSliderSelectsItsItemAndSends()
    {
        Fixture f;
        QVERIFY(f.open(2));
        FormMainParams& p = *f.page;
        userSet(p.form()->vol_mus_Slider_2, 3);
        QCOMPARE(p.form()->combobox_noisegate_2->currentIndex(), 3);
        ticks(1);
        QCOMPARE(f.dev().sent, QList<SentOp>{music(MUSIC_PARAM_PITCH, 3)});
        // The item the page set ran no body of its own: nothing more goes out.
        f.dev().sent.clear();
        ticks(2);
        QVERIFY(f.dev().sent.isEmpty());
    }

    // Button index i of btnp sets pitch i, so btnp1, btnp8 and btnp15 give 0, 7 and 14.
    void pitchButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("pitch");
        QTest::newRow("btnp1") << 0 << 0;
        QTest::newRow("btnp8") << 7 << 7;
        QTest::newRow("btnp15") << 14 << 14;
    }
    void pitchButtons()
    {
        QFETCH(int, button);
        Fixture f;
        QVERIFY(f.open(2));
        FormMainParams& p = *f.page;
        // 12 is the pitch a fresh page starts from, so every row changes it.
        QCOMPARE(int(p.musicPitch), 12);
        p.btnp[button]->click();
        QTEST(int(p.musicPitch), "pitch");
        ticks(1);
        QCOMPARE(f.dev().sent, QList<SentOp>{music(MUSIC_PARAM_PITCH, p.musicPitch)});
        QCOMPARE(p.form()->vol_mus_Slider_2->value(), 12); // the row follows on the next refresh
        // A channel-changed notice for the shown side is the refresh that moves the row to the new
        // pitch.
        f.dev().notify(NOTIFY_CHANNEL_CHANGED, 2, 0);
        QCOMPARE(p.form()->vol_mus_Slider_2->value(), int(p.musicPitch));
    }

    // With the sides linked, an edit on the right (channel 3) sends only the right side's index,
    // 24 for the noise gate or 17 for the volume, yet both sides take the value 20.
    void linkedSides_data()
    {
        QTest::addColumn<bool>("volume");
        QTest::addColumn<QList<SentOp>>("sent");
        QTest::newRow("noise gate on the right") << false << QList<SentOp>{music(24, 20)};
        QTest::newRow("volume on the right") << true << QList<SentOp>{music(17, 20)};
    }
    void linkedSides()
    {
        QFETCH(bool, volume);
        Fixture f;
        // The link lives in the program image and is set before the page opens.
        g_currentProgram[ProgramImage::linkMusicLR] = 1;
        QVERIFY(f.open(3));
        FormMainParams& p = *f.page;
        userSet(volume ? p.form()->vol_mus_Slider : p.form()->noise_mus_Slider, 20);
        // Three ticks show that the linked edit still goes out only once.
        ticks(3);
        QTEST(f.dev().sent, "sent");
        if (volume) {
            QCOMPARE(int(f.dev().getChannelVolume(2)), 20);
            QCOMPARE(int(f.dev().getChannelVolume(3)), 20);
        } else {
            QCOMPARE(int(p.pair.noiseGate.first), 20);
            QCOMPARE(int(p.pair.noiseGate.second), 20);
        }
    }

    // The slider moves to 40, then the box is set back to the dB value of the model's 33, so the
    // pending value equals the model again. Nothing is sent, no channel-changed notice is raised,
    // and the pending state clears.
    void volumeEqualToTheModelDoesNothing()
    {
        Fixture f;
        f.dev().setChannelVolume(2, 33);
        QVERIFY(f.open(2));
        RecordingObserver log(&f.dev());
        userSet(f.page->form()->vol_mus_Slider, 40);
        userSetBox(f.page->form()->volmusSpinBox, double(GainHalfDb::toDb(33)));
        QCOMPARE(f.page->pair.volumePending.value, 33);
        ticks(2);
        QVERIFY(f.dev().sent.isEmpty());
        QVERIFY(firstArgsOf(log, NOTIFY_CHANNEL_CHANGED).isEmpty());
        QVERIFY(!f.page->pair.volumePending.isPending());
    }

    void editStaysWithItsSide()
    {
        Fixture f;
        f.dev().setChannelVolume(2, 40);
        f.dev().setChannelVolume(3, 10);
        QVERIFY(f.open(3));
        // The volume 45 and noise gate 3 are edited on the right side. Selecting the left side
        // sends both at once, noise gate first, with the right side's indexes. The page then shows
        // the left side's volume 40, noise gate 0 and left label. Later ticks add nothing, and the
        // left model volume stays 40.
        userSet(f.page->form()->vol_mus_Slider, 45);
        userSet(f.page->form()->combobox_noisegate, 3);
        f.selectSide(2);
        QCOMPARE(f.dev().sent, QList<SentOp>({music(24, 3), music(17, 45)}));
        QCOMPARE(int(f.page->pair.volume), 40);
        QCOMPARE(f.page->form()->label_4->text(), QStringLiteral("音乐左音量"));
        QCOMPARE(f.page->form()->combobox_noisegate->currentIndex(), 0);
        ticks(3);
        QCOMPARE(f.dev().sent.size(), 2);
        QCOMPARE(int(f.dev().getChannelVolume(2)), 40);
    }

    // Program bytes 183, 211, 213, 238 and 240 are paired below with pitch 20, left noise gate 4,
    // left volume 44, right noise gate 5 and right volume 55.
    void programLoad()
    {
        Fixture f;
        QVERIFY(f.open(0)); // a microphone is shown
        FormMainParams& p = *f.page;
        // The optimise edit is sent before the load, and after the load optimize still reads 1.
        userSet(p.form()->comboBox_optimize, 1);
        ticks(1);
        g_currentProgram[183] = 20;
        g_currentProgram[211] = 4;
        g_currentProgram[213] = 44;
        g_currentProgram[238] = 5;
        g_currentProgram[240] = 55;
        f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        // With a microphone shown, the page's own volume stays 0, but the model volumes of
        // channels 2 and 3 take the loaded 44 and 55.
        QCOMPARE(int(p.pair.volume), 0);
        QCOMPARE(QList<int>({p.pair.noiseGate.first, p.pair.noiseGate.second, p.musicPitch, p.optimize}),
                 QList<int>({4, 5, 20, 1}));
        QCOMPARE(int(f.dev().getChannelVolume(2)), 44);
        QCOMPARE(int(f.dev().getChannelVolume(3)), 55);
        QCOMPARE(p.form()->combobox_noisegate_2->currentIndex(), 20);
        // Selecting the right side shows its loaded volume 55 and noise gate 5.
        f.selectSide(3);
        QCOMPARE(p.form()->vol_mus_Slider->value(), 55);
        QCOMPARE(p.form()->noise_mus_Slider->value(), 5);
    }

    // flagsB goes to device info byte 2. Bit 0x01 shows the volume cover, 0x02 the parameter cover
    // and 0x04 the pitch cover, each only while byte 0 is 1. With byte 0 at 0, no cover shows even
    // with all three bits set.
    void covers_data()
    {
        QTest::addColumn<int>("byte0");
        QTest::addColumn<int>("flagsB");
        QTest::addColumn<QList<bool>>("shown"); // param, musicvol, pitch
        QTest::newRow("volume") << 1 << 0x01 << QList<bool>({false, true, false});
        QTest::newRow("params") << 1 << 0x02 << QList<bool>({true, false, false});
        QTest::newRow("pitch") << 1 << 0x04 << QList<bool>({false, false, true});
        QTest::newRow("not locked") << 0 << 0x07 << QList<bool>({false, false, false});
    }
    void covers()
    {
        QFETCH(int, byte0);
        QFETCH(int, flagsB);
        Fixture f;
        QVERIFY(f.open(2));
        f.setLocks(byte0, 0, flagsB, 0);
        // Notification code 2 is raised after the lock bytes change, and the covers are read only
        // after it.
        f.dev().notify(2, 0, 0);
        FormMainParams& p = *f.page;
        QTEST(QList<bool>({::covers(p.THR_param), ::covers(p.THR_musicvol), ::covers(p.THR_pitch)}), "shown");
    }

    // Before the first tick, the label still has the form's English text. The tick sets the texts
    // of the model's language, and language 0 gives the English ones on the next tick. The title
    // keeps the same text in both languages.
    void languageTexts()
    {
        Fixture f;
        QVERIFY(f.open(2));
        FormMainParams& p = *f.page;
        QCOMPARE(p.form()->label_cat->text(), QStringLiteral("Attack Time"));
        ticks(1);
        QCOMPARE(p.form()->label_cat->text(), QStringLiteral("上冲时间"));
        QCOMPARE(p.form()->label_tit->text(), QStringLiteral("音乐"));
        QCOMPARE(p.form()->tabWidget_2->tabText(1), QStringLiteral("输入"));
        f.dev().language = 0;
        ticks(1);
        QCOMPARE(p.form()->label_noisegate->text(), QStringLiteral("Noisegate"));
        QCOMPARE(p.form()->combobox_noisegate->itemText(0), QStringLiteral("Off"));
        QCOMPARE(p.form()->radio_comp_on->text(), QStringLiteral("ON"));
        QCOMPARE(p.form()->label_tit->text(), QStringLiteral("音乐"));
    }

    void displayOnlyControls()
    {
        Fixture f;
        QVERIFY(f.open(2));
        FormMainParams& p = *f.page;
        p.form()->groupBox_music_limit->move(0, 0);
        p.resize(800, 600);
        // These controls change only the page and its curve widget. Slider 72 shows 16.0 dB in
        // both the box and the curve widget, and the box's 5.3 stores 50 and reads back as 5.0.
        userSet(p.form()->slider_comp_threshold1, 72);
        QCOMPARE(p.form()->spinbox_comp_threshold->value(), 16.0);
        QCOMPARE(p.form()->Compwidget->thresholdDb, 16.0f);
        userSetBox(p.form()->spinbox_comp_threshold, 5.3);
        QCOMPARE(int(p.compThreshold), 50);
        QCOMPARE(p.form()->spinbox_comp_threshold->value(), 5.0);
        userSet(p.form()->slider_comp_ratio1, 3);
        QCOMPARE(p.form()->spinbox_comp_ratio1->currentIndex(), 3);
        // The ratio box follows the slider only while the slider has the focus, so it keeps item
        // 3.
        p.form()->slider_comp_ratio1->clearFocus();
        p.form()->slider_comp_ratio1->setValue(5); // without the focus: the box shows the stored ratio
        QCOMPARE(p.form()->spinbox_comp_ratio1->currentIndex(), 3);
        // Setting balance 20 and then 5 shows that the balance slider follows the last combo item.
        userSet(p.form()->comboBox_balance, 20);
        userSet(p.form()->comboBox_balance, 5);
        QCOMPARE(p.form()->sldr_balancd->value(), 5);
        QCOMPARE(p.form()->comboBox_balance->itemText(20), QStringLiteral("左右100%"));
        p.form()->radio_comp_on->click();
        QCOMPARE(int(p.compOn), 1);
        userSet(p.form()->combobox_enhance, 1);
        // None of these edits is sent, not even after a program load, and the load leaves the
        // balance and enhance values as edited.
        ticks(3);
        f.dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QVERIFY(f.dev().sent.isEmpty());
        QCOMPARE(p.form()->sldr_balancd->value(), 5);
        QCOMPARE(int(p.enhance), 1);
    }

    // Checks the built form's size, item counts, ranges and hidden groups, then edits to controls
    // with no behaviour (reverb, low cut, limit threshold and echo mute), which send nothing in
    // three ticks.
    void formBuildsAndItsOtherControlsSendNothing()
    {
        Fixture f;
        QVERIFY(f.open(2));
        FormMainParams& p = *f.page;
        QCOMPARE(p.objectName(), QStringLiteral("FormMainParams"));
        QCOMPARE(p.size(), QSize(406, 122));
        QCOMPARE(p.form()->combobox_noisegate->count(), 50);
        QCOMPARE(p.form()->combobox_noisegate_2->count(), 25);
        QCOMPARE(p.form()->vol_mus_Slider_2->maximum(), 24);
        QCOMPARE(p.form()->vol_mus_Slider->maximum(), 61);
        QCOMPARE(p.form()->volmusSpinBox->specialValueText(), QStringLiteral("静音"));
        QCOMPARE(p.form()->comboBox_balance->count(), 41);
        QCOMPARE(p.form()->comboBox_balance->itemText(1), QStringLiteral("右  5%"));
        QCOMPARE(p.form()->comboBox_balance->itemText(40), QStringLiteral("左 0%"));
        QCOMPARE(p.form()->spinbox_comp_ratio1->itemText(6), QStringLiteral("128:1"));
        QCOMPARE(p.form()->spinbox_delay->type, 90);
        QCOMPARE(p.form()->spinbox_comp_threshold2->type, 160);
        QVERIFY(p.btnp[7]->isChecked() || p.musicPitch == 12);
        for (QWidget* hidden : {p.form()->groupBox_4, p.form()->groupBox, p.form()->groupBox_6})
            QVERIFY(hidden->isHidden());
        // The three sliders take the focus from the wheel, so a wheel turn counts as a user edit.
        for (QSlider* s : {p.form()->noise_mus_Slider, p.form()->vol_mus_Slider, p.form()->vol_mus_Slider_2})
            QCOMPARE(s->focusPolicy(), Qt::WheelFocus);
        userSet(p.form()->slider_reverb, 30);
        userSet(p.form()->combobox_lowcut, 3);
        userSet(p.form()->slider_limit_threshold, 9);
        p.form()->btn_echo_mute->click();
        ticks(3);
        QVERIFY(f.dev().sent.isEmpty());
    }
};

// QTEST_MAIN supplies main and the application object the pages are shown in.
QTEST_MAIN(TestFormMainParams)
#include "tst_formmainparams.moc"

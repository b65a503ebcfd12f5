// The subwoofer output page against the recording test device: the pending sends in the
// sing and dance copies, the mode buttons and the controls that act on the page only. What
// the output pages share is tested over all of them (tst_outputpagecases).
#include "commands.h"
#include "music/formsubparams.h"
#include "outputpagetest.h"
#include "recordingdevice.h"
#include "spinboxes.h"
#include "ui_FormSubParams.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <memory>

namespace
{
// Wraps an index and a value as a send of the "sub" group, for comparison with dev().sent.
const SentOp sub(int index, int value)
{
    return SentOp{QStringLiteral("sub"), index, value};
}
} // namespace

class TestFormSubParams : public OutputPageFixture<FormSubParams, Ui::FormSubParams>
{
    Q_OBJECT

    // Phase 180°, direct mix 20, music mix 30, output gain 50.
    void editAllFour()
    {
        userClicks(ui->btn_phase_180);
        userSets(ui->sldr_directgain, 20);
        userSets(ui->sldr_musicgain, 30);
        userSets(ui->sldr_outputgain, 50);
    }

private slots:
    void init() { openPage(); }
    void cleanup() { closePage(); }

    void pendingSendsFollowTheCopy_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("ticksNeeded");
        // In the sing copy one tick sends all four edits. In the dance copy one edit goes out per
        // tick, so four ticks are needed.
        QTest::newRow("sing: one tick") << 0 << int(ProgramImage::subSing) << 1;
        QTest::newRow("dance: one a tick") << 1 << int(ProgramImage::subDance) << 4;
        QTest::newRow("selector 2 writes sing") << 2 << int(ProgramImage::subSing) << 1;
    }
    void pendingSendsFollowTheCopy()
    {
        QFETCH(int, selector);
        QFETCH(int, base);
        QFETCH(int, ticksNeeded);
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(selector);
        editAllFour();
        // Edits alone send nothing; sends happen only on ticks.
        QVERIFY(dev().sent.isEmpty());
        const QList<SentOp> order = {sub(OUT_PARAM_PHASE, 1), sub(OUT_PARAM_DIRECT_MIX, 20),
                                     sub(OUT_PARAM_MUSIC_MIX, 30), sub(OUT_PARAM_GAIN, 50)};
        for (int t = 1; t <= ticksNeeded; ++t) {
            ticks(1);
            // For sing, each tick is compared with all four sends. For dance, after tick t it is
            // compared with the first t sends in the order phase, direct, music, gain.
            QCOMPARE(dev().sent, order.mid(0, ticksNeeded == 1 ? 4 : t));
        }
        // The three extra ticks must add nothing, since each edit was made once.
        ticks(3);
        QCOMPARE(dev().sent, order); // each single edit is sent once
        // Within a copy the gain sits at the base, the music mix at +1, the direct mix at +2 and
        // the phase at +12.
        QCOMPARE(programByte(base + 12), 1);
        QCOMPARE(programByte(base + 2), 20);
        QCOMPARE(programByte(base + 1), 30);
        QCOMPARE(programByte(base + 0), 50);
        // The copy that was not selected keeps 0 at the same four offsets.
        const int other = base == ProgramImage::subSing ? ProgramImage::subDance : ProgramImage::subSing;
        for (int at : {0, 1, 2, 12})
            QCOMPARE(programByte(other + at), 0);
    }

    void burstOfEditsIsSentTwiceWithTheCurrentValue()
    {
        // Five edits come before any tick, so only the latest value, 64, is sent. It is sent
        // twice, and the third tick adds nothing.
        for (int v : {60, 61, 62, 63, 64})
            userSets(ui->sldr_outputgain, v);
        ticks(3);
        QCOMPARE(dev().sent, (QList<SentOp>{sub(OUT_PARAM_GAIN, 64), sub(OUT_PARAM_GAIN, 64)}));
        // An edit between the two sends: the second carries it.
        dev().sent.clear();
        userSets(ui->sldr_outputgain, 60);
        userSets(ui->sldr_outputgain, 61);
        // This tick sends 61. The edit to 70 that follows makes the second send carry 70 instead.
        ticks(1);
        userSets(ui->sldr_outputgain, 70);
        ticks(1);
        QCOMPARE(dev().sent, (QList<SentOp>{sub(OUT_PARAM_GAIN, 61), sub(OUT_PARAM_GAIN, 70)}));
        QCOMPARE(programByte(ProgramImage::subSing), 70);
    }

    void typedGainSnapsToTheHalfDecibelGrid()
    {
        userSets(ui->spinBox_outputgain, -12.3);
        // (-12.3 + 30.5) × 2 = 36.4, cut to 36. The box is then rewritten to 36 / 2 - 30.5 =
        // -12.5.
        QCOMPARE(page->outputGain.value, uint8_t(36));
        QCOMPARE(ui->sldr_outputgain->value(), 36);
        QCOMPARE(ui->spinBox_outputgain->value(), -12.5);
        QCOMPARE(page->outputGain.count, uint8_t(1)); // the snap is not a second edit
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{sub(OUT_PARAM_GAIN, 36)});
    }

    // Reloading the same copy leaves an edit that is still on its way alone.
    void reloadOfTheSameCopyKeepsThePendingEdit()
    {
        g_currentProgram[ProgramImage::subSing + 2] = 5;
        userSets(ui->sldr_directgain, 25);
        // changedance reloads the sing copy, where 5 is stored. The pending 25 stays on the slider
        // and is what the tick sends and stores.
        page->changedance();
        QCOMPARE(ui->sldr_directgain->value(), 25);
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{sub(OUT_PARAM_DIRECT_MIX, 25)});
        QCOMPARE(programByte(ProgramImage::subSing + 2), 25);
    }

    void modeButtonsFollowTheModeBox()
    {
        ticks(1);
        const QString up = QStringLiteral("image: url(:/n4/N4/sub_pop.png);");
        const QString down = QStringLiteral("image: url(:/n4/N4/sub_down.png);");
        // Before any mode is chosen, both mode buttons are disabled and show the up image.
        QVERIFY(!ui->pushButton_sing->isEnabled());
        QVERIFY(!ui->pushButton_dance->isEnabled());
        QCOMPARE(ui->pushButton_sing->styleSheet(), up);
        QCOMPARE(ui->pushButton_dance->styleSheet(), up);

        // Either item of the box chooses dance; a chosen sing then stays.
        ui->comboBox_sub_mode->setFocus();
        ui->comboBox_sub_mode->setCurrentIndex(1);
        // modeFlag is forced to MODE_SING between the two index changes, so that the change to
        // index 0 visibly sets it back to MODE_DANCE.
        page->modeFlag = FormSubParams::MODE_SING;
        ui->comboBox_sub_mode->setCurrentIndex(0);
        QCOMPARE(page->modeFlag, uint8_t(FormSubParams::MODE_DANCE));
        ui->comboBox_sub_mode->setCurrentIndex(1);
        ticks(1);
        // The click makes sing enabled and checked with the down image, and dance unchecked with
        // the up image. Over all of it nothing is sent to the device.
        userClicks(ui->pushButton_sing);
        ticks(2);
        QVERIFY(ui->pushButton_sing->isEnabled());
        QVERIFY(ui->pushButton_sing->isChecked());
        QVERIFY(!ui->pushButton_dance->isChecked());
        QCOMPARE(ui->pushButton_sing->styleSheet(), down);
        QCOMPARE(ui->pushButton_dance->styleSheet(), up);
        QVERIFY(dev().sent.isEmpty());
    }

    void controlsOutsideTheShownAreaActOnThePageOnly()
    {
        // The whole program image is copied so the final comparison can show that none of these
        // controls writes a byte.
        const ProgramImage before = g_currentProgram;
        userSets(ui->spinBox_delay, 0.7);
        // The delay box works in tenths: 0.7 becomes 7.
        QCOMPARE(page->delay, uint8_t(7));
        QCOMPARE(ui->sldr_delay->value(), 7);
        userSets(ui->spinbox_comp_threshold, 3.2);
        QCOMPARE(page->compThreshold, uint8_t(46));
        // 3.2 is stored as 46, and the box is rewritten to 3.0, the value that 46 reads back as.
        QCOMPARE(ui->spinbox_comp_threshold->value(), 3.0);
        QCOMPARE(ui->slider_comp_threshold->value(), 46);
        userSets(ui->slider_comp_ratio, 5);
        QCOMPARE(ui->spinbox_comp_ratio->currentText(), QStringLiteral("64:1"));
        QCOMPARE(page->compRatio, uint8_t(5));
        userClicks(ui->btn_comp_off);
        QCOMPARE(page->compOn, uint8_t(0));
        userSets(ui->spinbox_sub_sing, 3.0);
        // Sub sing codes follow (dB + 20.5) × 2: 3.0 gives 47, 2.0 gives 45 and -20.5 gives 0.
        QCOMPARE(page->subSingVolume, uint8_t(47));
        userSets(ui->spinbox_sub_dance, -20.5);
        QCOMPARE(page->subDanceVolume, uint8_t(0));
        // Each of the two spin-box edits is counted once, in the counter of its own copy.
        QCOMPARE(page->subSingEdits + page->subDanceEdits, 2);
        page->subSingEdits = 255; // nothing reads the count, which stops there
        userSets(ui->spinbox_sub_sing, 2.0);
        QCOMPARE(page->subSingVolume, uint8_t(45));
        QCOMPARE(page->subSingEdits, uint8_t(255));
        userSets(ui->spinbox_EFF_LOVE, -3.0);
        userSets(ui->slider_limit_hold, 4);
        ticks(3);
        // Three ticks still send nothing, the image equals the copy taken at the start, and the
        // limit group stays hidden.
        QVERIFY(dev().sent.isEmpty());
        QVERIFY(g_currentProgram == before);
        QVERIFY(ui->groupBox_limit->isHidden());
    }

    void textsFollowTheLanguage()
    {
        dev().language = 0;
        ticks(1);
        // With language 0 the group, label and button texts are English, but the title and the
        // output volume label keep the texts checked here.
        QCOMPARE(ui->label_title->text(), QString::fromUtf8("超低音"));
        QCOMPARE(ui->groupBox_comp->title(), QStringLiteral("Compressor"));
        QCOMPARE(ui->lhol->text(), QStringLiteral("Hold time"));
        QCOMPARE(ui->btn_comp_on->text(), QStringLiteral("ON"));
        QCOMPARE(ui->label_6->text(), QString::fromUtf8("超低音输出总音量"));
        // Language 23 switches the phase group and the delay label too, and a tick is needed
        // before the texts change.
        dev().language = 23;
        ticks(1);
        QCOMPARE(ui->groupBox_phase->text(), QString::fromUtf8("相位"));
        QCOMPARE(ui->label_delay->text(), QString::fromUtf8("延时"));
    }
};

QTEST_MAIN(TestFormSubParams)
#include "tst_formsubparams.moc"

// The surround output page against the recording test device: the sends of either side in
// the sing and dance copies, the linked pair and the controls that act on the page only.
// What the output pages share is tested over all of them (tst_outputpagecases).
#include "commands.h"
#include "music/formsurroundparams.h"
#include "outputpagetest.h"
#include "recordingdevice.h"
#include "spinboxes.h"
#include "ui_FormSurroundParams.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <memory>

namespace
{
// Wraps an index and a value as a send of the "surround" group, for comparison with dev().sent.
SentOp surround(int index, int value)
{
    return SentOp{QStringLiteral("surround"), index, value};
}
// Pairs of a flat list: index, value, index, value ...
QList<SentOp> surroundSends(const QList<int>& flat)
{
    return groupSends(QStringLiteral("surround"), flat);
}
} // namespace

class TestFormSurroundParams : public OutputPageFixture<FormSurroundParams, Ui::FormSurroundParams>
{
    Q_OBJECT

    QSlider* sliderOf(const QString& name) override
    {
        // Maps the slider names used in the edit strings below. Any other name, "music" included,
        // falls back to the music mix slider.
        if (name == QLatin1String("gain"))
            return ui->slider_output_gain;
        if (name == QLatin1String("direct"))
            return ui->slider_direct_2;
        if (name == QLatin1String("echo"))
            return ui->slider_echo_2;
        if (name == QLatin1String("reverb"))
            return ui->slider_rev;
        return ui->slider_music_2;
    }
    QAbstractButton* phaseButton(bool inverted) override
    {
        // The inverted phase is the _off radio and the normal phase is the _on radio.
        return inverted ? ui->radio_surrphase_off : ui->radio_surrphase_on;
    }

private slots:
    void init() { openPage(); }
    void cleanup() { closePage(); }

    void firstTick_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QList<int>>("sends");   // index, value ...
        QTest::addColumn<QList<int>>("written"); // offset, value ...
        QTest::addColumn<QList<int>>("raised");  // first arguments of NOTIFY_CHANNEL_CHANGED

        // The reverb is edited twice before the tick, and the first tick sends only the latest
        // value, 41, into the left sing reverb byte 450.
        QTest::newRow("sing, left, reverb mix edited twice")
            << 0 << false << 9 << QStringList{"reverb=40", "reverb=41"} << QList<int>{8, 41}
            << QList<int>{450, 41} << QList<int>{9};
        // A phase edit raises no channel change, so raised stays empty even though byte 477 is
        // written.
        QTest::newRow("sing, right, phase") << 0 << false << 10 << QStringList{"phase=1"} << QList<int>{23, 1}
                                            << QList<int>{477, 1} << QList<int>{};
        // Both edits are pending, but the first tick sends only the gain, into 478. The music mix
        // follows on later ticks, as laterTicksCarryTheEditedValues shows.
        QTest::newRow("dance, right, gain and music mix: the gain first")
            << 1 << false << 10 << QStringList{"gain=50", "music=30"} << QList<int>{16, 50}
            << QList<int>{478, 50} << QList<int>{10};
        // With link on and the right side shown, the echo still goes out once with index 3. It is
        // written to both sides' sing echo bytes, 425 and 468.
        QTest::newRow("linked sing, right selected, echo mix")
            << 0 << true << 10 << QStringList{"echo=20"} << QList<int>{3, 20} << QList<int>{425, 20, 468, 20}
            << QList<int>{10};
        // In the dance copy the linked echo lands in 439 and 481.
        QTest::newRow("linked dance, echo mix")
            << 1 << true << 9 << QStringList{"echo=21"} << QList<int>{3, 21} << QList<int>{439, 21, 481, 21}
            << QList<int>{9};
        QTest::newRow("selector 2 is sing") << 2 << false << 9 << QStringList{"gain=40"} << QList<int>{0, 40}
                                            << QList<int>{422, 40} << QList<int>{9};
        // The tick's own refresh does not put the stored byte over an edit still pending.
        QTest::newRow("sing, gain and direct mix both arrive as edited")
            << 0 << false << 9 << QStringList{"gain=50", "direct=20"} << QList<int>{0, 50, 2, 20}
            << QList<int>{422, 50, 424, 20} << QList<int>{9, 9};
    }
    void firstTick()
    {
        QFETCH(int, selector);
        QFETCH(bool, linked);
        QFETCH(int, channel);
        QFETCH(QStringList, edits);
        QFETCH(QList<int>, sends);
        QFETCH(QList<int>, written);
        QFETCH(QList<int>, raised);
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(selector);
        // The selector byte picks the sing or dance copy. The link byte makes an edit land on both
        // surround sides.
        g_currentProgram[ProgramImage::linkSurroundLR] = linked ? 1 : 0;
        // Stored bytes that an edit must not be confused with.
        g_currentProgram[424] = 7;
        // 424 is the left sing direct-mix byte and 479 the right dance music byte. Rows that edit
        // them must show the edited value going out, not 7 or 9.
        g_currentProgram[479] = 9;
        selectSide(channel);
        // Clearing the log drops the notifications from selectSide, so raised counts only the
        // tick's own changes.
        log->clear();
        for (const QString& e : edits)
            edit(e);
        ticks(1);
        // The whole list is compared, so both the order of the sends and the absence of extra
        // sends are checked.
        QCOMPARE(dev().sent, surroundSends(sends));
        for (int i = 0; i + 1 < written.size(); i += 2)
            QCOMPARE(programByte(written[i]), written[i + 1]);
        QCOMPARE(firstArgsOf(*log, NOTIFY_CHANNEL_CHANGED), raised);
    }

    void laterTicksCarryTheEditedValues()
    {
        // Dance, right side: the gain goes twice (two edits), then the music mix as edited.
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        g_currentProgram[479] = 9;
        selectSide(CH_SURROUND_R);
        // Two gain edits make the gain go twice, and the single music edit then goes once: three
        // sends over five ticks.
        edit(QStringLiteral("gain=49"));
        edit(QStringLiteral("gain=50"));
        edit(QStringLiteral("music=30"));
        ticks(5);
        QCOMPARE(dev().sent, (QList<SentOp>{surround(16, 50), surround(16, 50), surround(17, 30)}));
        // The 9 stored in 479 is replaced by 30, and the slider still shows 30 after the reloads
        // that follow the sends.
        QCOMPARE(programByte(479), 30);
        QCOMPARE(ui->slider_music_2->value(), 30);
    }

    void editOnOneSideThenTheOtherIsShown()
    {
        g_currentProgram[465] = 33; // right side's gain
        selectSide(CH_SURROUND_L);
        edit(QStringLiteral("gain=50"));
        edit(QStringLiteral("echo=12"));
        // Showing the right side sends the left side's pending edits at once, gain before echo.
        selectSide(CH_SURROUND_R);
        // Sent and stored for the left side before the right side shows.
        QCOMPARE(dev().sent, (QList<SentOp>{surround(0, 50), surround(3, 12)}));
        QCOMPARE(programByte(422), 50);
        QCOMPARE(programByte(425), 12);
        // 468 is the right side's sing echo byte. It stays 0 because the edits belong to the left
        // side.
        QCOMPARE(programByte(468), 0);
        QCOMPARE(ui->slider_output_gain->value(), 33);
        ticks(3);
        // The later ticks add nothing, because the switch used up both edits.
        QCOMPARE(dev().sent.size(), 2);
    }

    void editKeepsItsSideWhileAnotherPageIsShown()
    {
        selectSide(CH_SURROUND_R);
        edit(QStringLiteral("direct=25"));
        // The centre channel does not reload this page. The direct edit therefore stays tied to
        // the right side and lands in 467.
        dev().setSelectedChannel(CH_CENTER); // the centre page raises no channel change
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{surround(18, 25)});
        QCOMPARE(programByte(467), 25);
    }

    void editMadeOnAnotherChannelIsNotSent()
    {
        dev().setSelectedChannel(CH_CENTER);
        // With the centre channel selected the edit is refused at once: the gain's count stays 0,
        // so no tick sends it and neither gain byte, 422 or 465, changes.
        edit(QStringLiteral("gain=50"));
        ticks(2);
        QVERIFY(dev().sent.isEmpty());
        QCOMPARE(page->gain.count, uint8_t(0));
        QCOMPARE(programByte(422) + programByte(465), 0);
    }

    void typedGainKeepsTheBoxText()
    {
        selectSide(CH_SURROUND_L);
        // The stored code is 36, but unlike on the sub page the typed -12.3 stays in the box until
        // the send.
        userSets(ui->spinbox_output_gain, -12.3);
        QCOMPARE(page->gain.value, uint8_t(36));
        QCOMPARE(ui->slider_output_gain->value(), 36);
        QCOMPARE(ui->spinbox_output_gain->value(), -12.3);
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{surround(0, 36)});
        // After the send the box is reloaded from code 36, which reads as 36 / 2 - 30.5 = -12.5.
        QCOMPARE(ui->spinbox_output_gain->value(), -12.5); // the reload after the send
        ticks(2);
        // One edit gives one send; the two later ticks add nothing.
        QCOMPARE(dev().sent.size(), 1);
    }

    void controlsOutsideTheShownAreaActOnThePageOnly()
    {
        const ProgramImage before = g_currentProgram;
        // The left delay box changes leftSpatial only.
        userSets(ui->spinbox_leftdelay, 35);
        QCOMPARE(page->leftSpatial, uint8_t(35));
        QCOMPARE(page->rightSpatial, uint8_t(0));
        QComboBox* echoBalance = ui->comboBox_echo;
        echoBalance->setFocus();
        // The index of the balance box is the ratio code itself: index 40 sets the echo ratio
        // slider and sources[1].ratio to 40.
        echoBalance->setCurrentIndex(40);
        QCOMPARE(echoBalance->currentText(), QStringLiteral("L 0%"));
        QCOMPARE(ui->slider_echo_ratio->value(), 40);
        QCOMPARE(page->sources[1].ratio, uint8_t(40));
        userSets(ui->slider_reverb, 12);
        QCOMPARE(ui->spinbox_reverb->value(), 12);
        userClicks(ui->radioButton_music180);
        QCOMPARE(page->sources[3].phase, uint8_t(1));
        userClicks(ui->btn_direct);
        QCOMPARE(page->sources[0].mute, uint8_t(1));
        // Over two ticks none of these controls sends anything or writes a program byte.
        ticks(2);
        QVERIFY(dev().sent.isEmpty());
        QVERIFY(g_currentProgram == before);
        // These item texts pin the labels of the direct balance box: R items from index 0, LR100%
        // at index 20 and L items near the end.
        QCOMPARE(ui->comboBox_direct->itemText(0), QStringLiteral("R  0%"));
        QCOMPARE(ui->comboBox_direct->itemText(2), QStringLiteral("R 10%"));
        QCOMPARE(ui->comboBox_direct->itemText(20), QStringLiteral("LR100%"));
        QCOMPARE(ui->comboBox_direct->itemText(39), QStringLiteral("L 5%"));
    }

    void eachEditReachesThePageOnce()
    {
        // Each control is driven once and its counter must read 1. A change that also moves its
        // paired slider or box must not be counted twice.
        selectSide(CH_SURROUND_L);
        userSets(ui->spinbox_direct_2, -20.0);
        QCOMPARE(page->directMix.count, uint8_t(1));
        userClicks(ui->radio_surrphase_off);
        QCOMPARE(page->phase.count, uint8_t(1));
        userSets(ui->spinbox_rightdelay, 7);
        QCOMPARE(page->rightSpatialEdits, uint8_t(1));
        ui->combobox_surround_mode->setFocus();
        // The mode box gets the focus first, as it would for a user's change, before its index is
        // set.
        ui->combobox_surround_mode->setCurrentIndex(2);
        QCOMPARE(page->surroundModeEdits, uint8_t(1));
        userSets(ui->spinbox_echo, 30);
        QCOMPARE(ui->slider_echo->value(), 30);
        QCOMPARE(page->sources[1].levelEdits, uint8_t(1));
        userSets(ui->slider_music_ratio, 5);
        QCOMPARE(ui->comboBox_music->currentIndex(), 5);
        QCOMPARE(page->sources[3].ratioEdits, uint8_t(1));
        userClicks(ui->radioButton_reverb0_2);
        QCOMPARE(page->sources[2].phaseEdits, uint8_t(1));
        userClicks(ui->btn_music);
        QCOMPARE(page->sources[3].muteEdits, uint8_t(1));
    }

    // Nothing reads the counters of the edits outside the shown area; they stop at 255.
    void editCountersStopAtTheirLargest()
    {
        // Both counters start at 255. One more edit must leave them there while the delay value
        // itself still becomes 7.
        page->rightSpatialEdits = 255;
        page->sources[3].muteEdits = 255;
        userSets(ui->spinbox_rightdelay, 7);
        userClicks(ui->btn_music);
        QCOMPARE(page->rightSpatial, uint8_t(7));
        QCOMPARE(page->rightSpatialEdits, uint8_t(255));
        QCOMPARE(page->sources[3].muteEdits, uint8_t(255));
    }

    void textsFollowTheLanguage()
    {
        dev().language = 0;
        // A tick is needed before new language texts appear. With language 0 the tab texts are
        // English, while label_4 shows the text checked here.
        ticks(1);
        QCOMPARE(ui->tabWidget_2->tabText(0), QStringLiteral("Spatial Effect"));
        QCOMPARE(ui->tabWidget_2->tabText(1), QStringLiteral("Vol"));
        QCOMPARE(ui->label_4->text(), QString::fromUtf8("环绕输出总音量"));
        dev().language = 23;
        ticks(1);
        // Language 23 switches the tab text, the mode box items and the parameter label.
        QCOMPARE(ui->tabWidget_2->tabText(0), QString::fromUtf8("空间效果"));
        QCOMPARE(ui->combobox_surround_mode->itemText(1), QString::fromUtf8("模式 A"));
        QCOMPARE(ui->label->text(), QString::fromUtf8("环绕参数"));
    }
};

QTEST_MAIN(TestFormSurroundParams)
#include "tst_formsurroundparams.moc"

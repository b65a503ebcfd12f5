// The center output page against the recording test device: the sends of the sing and
// dance copies, the delay write, typed values, and an edit that meets a reload of its own
// copy. What the output pages share is tested over all of them (tst_outputpagecases).
#include "commands.h"
#include "music/formcenterparams.h"
#include "outputpagetest.h"
#include "recordingdevice.h"
#include "spinboxes.h"
#include "ui_FormCenterParams.h"

#include <QRadioButton>
#include <QSlider>

#include <memory>

// Drives the center output page through the shared fixture, which reaches its sliders and phase
// buttons through sliderOf and phaseButton and records every send on the test device. Each test
// opens a fresh page in init. It then edits controls, advances ticks and compares the recorded
// sends and program bytes with the expected ones. The rows show which copy, sing or dance, an edit
// lands in, which edits go out in the same tick and in what order, how typed values convert to
// slider steps, and how a reload of the shown copy treats a pending edit.
Q_DECLARE_METATYPE(SentOp)
Q_DECLARE_METATYPE(QList<SentOp>)

namespace
{
// Builds the expected send for the center page; index picks the parameter, e.g. 1 for music, 0 for
// gain and 7 for phase in the rows below.
SentOp center(int index, int value)
{
    return SentOp{QStringLiteral("center"), index, value};
}
// The delay goes out as its own send on CH_CENTER, in slider steps rather than milliseconds.
SentOp delayOf(int code)
{
    return SentOp{QStringLiteral("delay"), CH_CENTER, code};
}
} // namespace

class TestFormCenterParams : public OutputPageFixture<FormCenterParams, Ui::FormCenterParams>
{
    Q_OBJECT

    QSlider* sliderOf(const QString& name) override
    {
        // Maps the names used in edit strings such as "gain=50" to this page's sliders. Any
        // unknown name falls through to the music slider.
        if (name == QLatin1String("gain"))
            return ui->sldr_output;
        if (name == QLatin1String("direct"))
            return ui->sldr_direct;
        if (name == QLatin1String("echo"))
            return ui->sldr_effect;
        if (name == QLatin1String("reverb"))
            return ui->sldr_effrev;
        if (name == QLatin1String("delay"))
            return ui->sldr_music_delay;
        return ui->sldr_music;
    }
    QAbstractButton* phaseButton(bool inverted) override
    {
        // Here 0° is the normal phase and 180° the inverted one; the phase=1 edits send value 1.
        return inverted ? ui->radio_cenphase180_off : ui->radio_cenphase0_on;
    }

private slots:
    // Each test starts from a new page and a fresh device record, so sends and program bytes never
    // carry over between tests.
    void init() { openPage(); }
    void cleanup() { closePage(); }

    void formAtConstruction()
    {
        QCOMPARE(page->objectName(), QStringLiteral("FormCenterParams"));
        QCOMPARE(ui->sldr_output->value(), 41);
        QCOMPARE(ui->spinBox_effrev->text(), QString::fromUtf8("静音"));
        QCOMPARE(ui->sldr_music_delay->maximum(), 100);
        QCOMPARE(ui->spinBox_music_delay->maximum(), 10.0);
        QCOMPARE(ui->spinBox_music_delay->suffix(), QString::fromUtf8("毫秒"));
        QVERIFY(ui->radio_cenphase0_on->isChecked());
        QVERIFY(ui->THR_param->isHidden() && ui->THR_vol->isHidden() && ui->THR_centvol->isHidden());
    }

    // Each row: the edits, then the sends of the first and of the second tick.
    void ticks_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QList<SentOp>>("first");
        QTest::addColumn<QList<SentOp>>("second");
        // Pairs of program offset and value. The sing rows expect the dance offsets to stay 0, and
        // the dance rows the sing offsets, so they also check which copy was left alone.
        QTest::addColumn<QList<int>>("written"); // offset, value ...

        QTest::newRow("sing: music and gain in one tick")
            << 0 << QStringList{"gain=50", "music=30"} << QList<SentOp>{center(1, 30), center(0, 50)}
            << QList<SentOp>{} << QList<int>{382, 30, 381, 50, 395, 0, 394, 0};
        QTest::newRow("dance: music, then gain")
            << 1 << QStringList{"gain=50", "music=30"} << QList<SentOp>{center(1, 30)}
            << QList<SentOp>{center(0, 50)} << QList<int>{395, 30, 394, 50, 382, 0, 381, 0};
        QTest::newRow("dance: the delay alone goes in its tick")
            << 1 << QStringList{"delay=25"} << QList<SentOp>{delayOf(25)} << QList<SentOp>{}
            << QList<int>{385, 0};
        QTest::newRow("dance: phase first, the delay a tick later")
            << 1 << QStringList{"delay=25", "phase=1"} << QList<SentOp>{center(7, 1)}
            << QList<SentOp>{delayOf(25)} << QList<int>{406, 1, 393, 0};
        // The send order is the page's own: phase, music, direct, echo, reverb, gain, then the
        // delay. Here it is almost the reverse of the edit order.
        QTest::newRow("sing: every value and the delay in one tick, in order")
            << 0 << QStringList{"gain=1", "reverb=2", "echo=3", "direct=4", "music=5", "phase=1", "delay=7"}
            << QList<SentOp>{center(7, 1), center(1, 5), center(2, 4), center(3, 3),
                             center(8, 2), center(0, 1), delayOf(7)}
            << QList<SentOp>{} << QList<int>{393, 1, 382, 5, 383, 4, 384, 3, 407, 2, 381, 1};
        // A selector of 2 writes the sing reverb byte 407 and leaves 408 at 0, the same as
        // selector 0.
        QTest::newRow("selector 2 is sing") << 2 << QStringList{"reverb=9"} << QList<SentOp>{center(8, 9)}
                                            << QList<SentOp>{} << QList<int>{407, 9, 408, 0};
    }
    void ticks()
    {
        QFETCH(int, selector);
        QFETCH(QStringList, edits);
        QFETCH(QList<SentOp>, first);
        QFETCH(QList<SentOp>, second);
        QFETCH(QList<int>, written);
        // The copy is chosen before the edits, because the page reads the selector when it records
        // an edit.
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(selector);
        for (const QString& e : edits)
            edit(e);
        ::ticks(1);
        QCOMPARE(dev().sent, first);
        // Cleared so that the second comparison sees only what the second tick sent.
        dev().sent.clear();
        ::ticks(1);
        QCOMPARE(dev().sent, second);
        // Walks the pairs; an odd trailing offset would be skipped.
        for (int i = 0; i + 1 < written.size(); i += 2)
            QCOMPARE(programByte(written[i]), written[i + 1]);
    }

    void burstGoesTwiceWithTheLastValue()
    {
        for (int v = 10; v < 15; ++v)
            edit(QStringLiteral("music=%1").arg(v));
        ::ticks(4);
        // Five quick edits of the music slider give two sends over four ticks, both carrying the
        // last value, 14.
        QCOMPARE(dev().sent, (QList<SentOp>{center(1, 14), center(1, 14)}));
    }

    void phaseClickOnTheSelectedButtonSendsAgain()
    {
        // Clicking the button that is already checked still counts as an edit and sends phase 0
        // again.
        userClicks(ui->radio_cenphase0_on);
        ::ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{center(7, 0)});
        QVERIFY(ui->radio_cenphase0_on->isChecked());
        QVERIFY(!ui->radio_cenphase180_off->isChecked());
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("typed");
        QTest::addColumn<SentOp>("sent");
        QTest::addColumn<int>("slider");
        QTest::newRow("music -30.5 dB") << "music" << -30.5 << center(1, 0) << 0;
        // Typed values map onto slider steps. For example +6.0 dB is step 73, and -30.5 dB falls
        // to step 0.
        QTest::newRow("gain +6.0 dB") << "gain" << 6.0 << center(0, 73) << 73;
        // The delay slider runs 0..100 against the box's 0..10.0 ms, so each step is 0.1 ms: 2.5
        // ms is step 25.
        QTest::newRow("delay 2.5 ms") << "delay" << 2.5 << delayOf(25) << 25;
        QTest::newRow("delay 4.1 ms") << "delay" << 4.1 << delayOf(41) << 41;
    }
    void conversions()
    {
        QFETCH(QString, box);
        QFETCH(double, typed);
        QFETCH(SentOp, sent);
        QFETCH(int, slider);
        QDoubleSpinBox* b = box == QLatin1String("music")  ? ui->spinBox_music
                            : box == QLatin1String("gain") ? static_cast<QDoubleSpinBox*>(ui->spinBox_output)
                                                           : ui->spinBox_music_delay;
        userSets(b, typed);
        ::ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{sent});
        QCOMPARE(sliderOf(box)->value(), slider);
        if (box == QLatin1String("music"))
            QCOMPARE(b->text(), QString::fromUtf8("静音"));
        if (box == QLatin1String("delay")) {
            QCOMPARE(dev().getDelay(CH_CENTER), slider);
            // The delay is sent and stored on the device only; program byte 385 stays 0.
            QCOMPARE(programByte(385), 0); // the delay is not written into the program
        }
    }

    // A typed value counts once, when the user presses Enter or leaves the box, and keeps
    // its text there; the keystrokes before record nothing.
    void typedValueCountsOnEnterOrLeaving_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("focus leaves") << false;
    }
    void typedValueCountsOnEnterOrLeaving()
    {
        QFETCH(bool, enter);
        QDoubleSpinBox* box = ui->spinBox_music;
        box->setFocus();
        QVERIFY(box->hasFocus());
        // Ctrl+A selects the whole box text, so the typed keys replace the value instead of being
        // appended to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("-12.3"));
        ::ticks(1);
        QVERIFY(dev().sent.isEmpty());
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            ui->sldr_output->setFocus();
        // The typed -12.3 dB becomes music step 36 once the edit is committed.
        QCOMPARE(page->musicMix.value, uint8_t(36));
        QCOMPARE(ui->sldr_music->value(), 36);
        QCOMPARE(box->value(), -12.3);
        ::ticks(3);
        QCOMPARE(dev().sent, QList<SentOp>{center(1, 36)});
        // Gain still has its construction value, 41.
        QCOMPARE(page->gain.value, uint8_t(41)); // the slider that took the focus recorded nothing
    }

    void editOfTheShownCopySurvivesASwitchBack()
    {
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        edit(QStringLiteral("music=30"));
        // Reloading the copy that is already shown keeps the pending edit. It is neither sent at
        // once nor overwritten, and it goes out on the next tick.
        page->changedance(); // the same copy again
        QCOMPARE(page->musicMix.value, uint8_t(30));
        QVERIFY(dev().sent.isEmpty());
        ::ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{center(1, 30)});
        QCOMPARE(programByte(395), 30);
    }
};

QTEST_MAIN(TestFormCenterParams)
#include "tst_formcenterparams.moc"

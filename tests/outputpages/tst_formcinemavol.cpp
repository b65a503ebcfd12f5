// The main output page against the recording test device: the sends of main left and
// right in the sing and dance blocks, linked and unlinked, the loads of either output, and
// pending edits that meet a switch of output. What the output pages share is tested over
// all of them (tst_outputpagecases).
#include "commands.h"
#include "music/formcinemavol.h"
#include "outputpagetest.h"
#include "recordingdevice.h"
#include "spinboxes.h"
#include "ui_FormCinemaVol.h"

#include <QRadioButton>
#include <QSlider>

#include <memory>

namespace
{
// Wraps an index and a value as a send of the "main" group, the form in which dev().sent is
// compared.
SentOp mainOp(int index, int value)
{
    return SentOp{QStringLiteral("main"), index, value};
}
// Pairs of a flat list: index, value, index, value ...
QList<SentOp> mainSends(const QList<int>& flat)
{
    return groupSends(QStringLiteral("main"), flat);
}
} // namespace

class TestFormCinemaVol : public OutputPageFixture<FormCinemaVol, Ui::FormCinemaVol>
{
    Q_OBJECT

    QSlider* sliderOf(const QString& name) override
    {
        // Maps the slider names used in the edit strings below. Any other name, "music" included,
        // falls back to the music mix slider.
        if (name == QLatin1String("gain"))
            return ui->sldr_output;
        if (name == QLatin1String("direct"))
            return ui->sldr_direct;
        if (name == QLatin1String("echo"))
            return ui->sldr_effect;
        if (name == QLatin1String("reverb"))
            return ui->sldr_effrev;
        return ui->sldr_music;
    }
    QAbstractButton* phaseButton(bool inverted) override
    {
        // The 180° radio is the inverted phase and the 0° radio is the normal one.
        return inverted ? ui->radio_mainphase_180 : ui->radio_mainphase_0;
    }

private slots:
    // init and cleanup run around every test function, so each one starts with a page fresh from
    // openPage.
    void init() { openPage(); }
    void cleanup() { closePage(); }

    void formAtConstruction()
    {
        QCOMPARE(page->objectName(), QStringLiteral("FormCinemaVol"));
        // Stored code 41 reads as -10.0 dB in the spin box because 41 / 2 - 30.5 = -10.0. The
        // conversions rows below use the same half-decibel scale.
        QCOMPARE(page->gain.value, uint8_t(41));
        QCOMPARE(page->reverbMix.value, uint8_t(0));
        QCOMPARE(ui->sldr_output->value(), 41);
        QCOMPARE(ui->spinBox_output->value(), -10.0);
        QCOMPARE(ui->sldr_effrev->value(), 0); // the reverb row is not shown by showValues
        QCOMPARE(ui->spinBox_effrev->text(), QString::fromUtf8("静音"));
        QVERIFY(ui->radio_mainphase_0->isChecked());
        QVERIFY(ui->THR_param->isHidden() && ui->THR_param_2->isHidden() && ui->THR_mainvol->isHidden());
        // 73 is the top gain code, which is +6.0 dB on that scale. The music mix box tops out at
        // 0.0.
        QCOMPARE(ui->sldr_output->maximum(), 73);
        QCOMPARE(ui->spinBox_music->maximum(), 0.0);
    }

    void firstTick_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QList<int>>("sends");   // index, value ...
        QTest::addColumn<QList<int>>("written"); // offset, value ...
        QTest::addColumn<QList<int>>("raised");  // first arguments of NOTIFY_CHANNEL_CHANGED

        // With link on and main R shown, the music edit is written to the music byte of both sides
        // (257 and 300). It raises one channel change, for the shown channel 8.
        QTest::newRow("linked sing, main R selected, music mix: one write with the L index")
            << 0 << true << 8 << QStringList{"music=30"} << QList<int>{1, 30} << QList<int>{257, 30, 300, 30}
            << QList<int>{8};
        // Both edits are pending, but the first tick sends only the echo, and only its dance bytes
        // 273 and 315 change.
        QTest::newRow("linked dance, main L, gain and echo: the echo only")
            << 1 << true << 7 << QStringList{"gain=50", "echo=20"} << QList<int>{3, 20}
            << QList<int>{273, 20, 315, 20} << QList<int>{7};
        // A phase edit raises no channel change, so raised stays empty even though byte 324 is
        // written.
        QTest::newRow("unlinked dance, main R, phase and gain: the phase only, no refresh")
            << 1 << false << 8 << QStringList{"phase=1", "gain=50"} << QList<int>{23, 1} << QList<int>{324, 1}
            << QList<int>{};
        // Unlinked, both edits go out in the one tick, echo before gain. Each raises its own
        // channel change for channel 7.
        QTest::newRow("unlinked sing, main L, echo and gain: both, each refreshed")
            << 0 << false << 7 << QStringList{"gain=50", "echo=20"} << QList<int>{3, 20, 0, 50}
            << QList<int>{259, 20, 256, 50} << QList<int>{7, 7};
        QTest::newRow("unlinked sing, main R, reverb mix in its own byte")
            << 0 << false << 8 << QStringList{"reverb=12"} << QList<int>{24, 12} << QList<int>{325, 12}
            << QList<int>{8};
        QTest::newRow("unlinked dance, main L, reverb mix in its dance byte")
            << 1 << false << 7 << QStringList{"reverb=13"} << QList<int>{8, 13} << QList<int>{285, 13}
            << QList<int>{7};
        // The tick's own refresh does not put the stored byte over a second edit pending.
        QTest::newRow("sing, main R, two values pending: both go out as edited")
            << 0 << false << 8 << QStringList{"gain=50", "direct=20"} << QList<int>{18, 20, 16, 50}
            << QList<int>{301, 20, 299, 50} << QList<int>{8, 8};
        QTest::newRow("selector 2 writes the sing bytes")
            << 2 << false << 7 << QStringList{"gain=40"} << QList<int>{0, 40} << QList<int>{256, 40}
            << QList<int>{7};
        // CH_CENTER is not a main output, so the gain edit is dropped. Nothing is sent, the gain
        // bytes 256 and 299 stay 0, and no change is raised.
        QTest::newRow("an edit made on another channel is used up unsent")
            << 0 << false << CH_CENTER << QStringList{"gain=40"} << QList<int>{} << QList<int>{256, 0, 299, 0}
            << QList<int>{};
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
        // The selector byte picks the sing or dance copy the page writes into. The link byte makes
        // an edit land on both main sides.
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(selector);
        g_currentProgram[ProgramImage::linkMainLR] = linked ? 1 : 0;
        // Stored bytes that an edit must not be confused with.
        g_currentProgram[258] = 7;
        // 258 and 301 are the sing direct-mix bytes of main L and main R (301 is checked after a
        // direct edit further down). A row that edits the direct mix must therefore show the
        // edited value going out, not 7 or 9.
        g_currentProgram[301] = 9;
        selectSide(channel);
        // Clearing the log drops the notifications from selectSide, so raised counts only what the
        // tick itself produces.
        log->clear();
        for (const QString& e : edits)
            edit(e);
        ticks(1);
        // The whole list is compared, so both the order of the sends and the absence of extra
        // sends are checked.
        QCOMPARE(dev().sent, mainSends(sends));
        for (int i = 0; i + 1 < written.size(); i += 2)
            QCOMPARE(programByte(written[i]), written[i + 1]);
        QCOMPARE(firstArgsOf(*log, NOTIFY_CHANNEL_CHANGED), raised);
    }

    void laterTicksCarryTheLatestValues()
    {
        // Dance, main R: the phase first, then a gain dragged over many steps goes twice.
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        selectSide(CH_MAIN_R);
        edit(QStringLiteral("phase=1"));
        // Eleven gain edits, 40 to 50, are made before any tick. Only the last value, 50, goes
        // out, and it goes twice, while the single phase edit goes once.
        for (int v = 40; v <= 50; ++v)
            edit(QStringLiteral("gain=%1").arg(v));
        ticks(5);
        QCOMPARE(dev().sent, (QList<SentOp>{mainOp(23, 1), mainOp(16, 50), mainOp(16, 50)}));
        // 312 is main R's dance gain byte, 13 above its sing gain at 299.
        QCOMPARE(programByte(312), 50);
        QCOMPARE(ui->sldr_output->value(), 50);
        QVERIFY(ui->radio_mainphase_180->isChecked());
    }

    void editThenAnotherOutputIsShown()
    {
        g_currentProgram[299] = 33; // main R's sing gain
        selectSide(CH_MAIN_L);
        edit(QStringLiteral("gain=50"));
        edit(QStringLiteral("echo=12"));
        // Switching the shown output sends main L's pending edits at once, echo before gain,
        // without waiting for a tick.
        selectSide(CH_MAIN_R);
        // Sent and stored for main L before main R shows.
        QCOMPARE(dev().sent, (QList<SentOp>{mainOp(3, 12), mainOp(0, 50)}));
        QCOMPARE(programByte(256), 50);
        QCOMPARE(programByte(259), 12);
        // 302 is main R's sing echo byte. It stays 0 because both edits belong to main L.
        QCOMPARE(programByte(302), 0);
        QCOMPARE(ui->sldr_output->value(), 33);
        ticks(3);
        // The later ticks add nothing, because the switch used up both pending edits.
        QCOMPARE(dev().sent.size(), 2);
    }

    void editKeepsItsOutputWhileAnotherPageIsShown()
    {
        selectSide(CH_MAIN_R);
        edit(QStringLiteral("direct=25"));
        // Moving the device to the centre channel does not reload this page. The direct edit
        // therefore stays tied to main R and lands in 301 on the next tick.
        dev().setSelectedChannel(CH_CENTER); // the centre page raises no channel change
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{mainOp(18, 25)});
        QCOMPARE(programByte(301), 25);
    }

    void selectorTwoShowsTheDanceBytes()
    {
        g_currentProgram[ProgramImage::singDanceSelect] = 2;
        g_currentProgram[256] = 11;
        g_currentProgram[270] = 22;
        selectSide(CH_MAIN_L);
        QCOMPARE(ui->sldr_output->value(), 22);
        // With selector 2, selectSide shows the dance gain 22. The program-loaded reload then
        // reads the sing gain 11, and changedance reads 22 again; the distinct values tell the two
        // paths apart.
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(page->gain.value, uint8_t(11));
        page->changedance();
        QCOMPARE(page->gain.value, uint8_t(22));
    }

    void conversions_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("code");
        QTest::newRow("+6.0 dB") << 6.0 << 73;
        QTest::newRow("0.0 dB") << 0.0 << 61;
        QTest::newRow("-30.5 dB") << -30.5 << 0;
        // (-12.3 + 30.5) × 2 = 36.4, cut to 36. The other rows are exact: (6 + 30.5) × 2 = 73, (0
        // + 30.5) × 2 = 61, and -30.5 gives 0.
        QTest::newRow("-12.3 dB truncates") << -12.3 << 36;
    }
    void conversions()
    {
        QFETCH(double, typed);
        QFETCH(int, code);
        g_currentProgram[256] = 41;
        selectSide(CH_MAIN_L);
        userSets(ui->spinBox_output, typed);
        QCOMPARE(page->gain.value, uint8_t(code));
        QCOMPARE(ui->sldr_output->value(), code);
        ticks(1);
        QCOMPARE(dev().sent, QList<SentOp>{mainOp(0, code)});
        // Code 0, the lowest, shows the same special text as the empty reverb row does at
        // construction.
        if (code == 0)
            QCOMPARE(ui->spinBox_output->text(), QString::fromUtf8("静音"));
    }

    void pageWritesRunNoSlot()
    {
        g_currentProgram[256] = 50;
        // 268 is main L's sing phase byte, so after selectSide the 180° radio must be checked.
        g_currentProgram[268] = 1;
        // The focus makes a control look user-held while the page writes into it. The load,
        // changedance and NOTIFY_LIMITS_APPLIED must still not count as edits.
        ui->sldr_output->setFocus(); // a control holding the focus while the page reloads
        selectSide(CH_MAIN_L);
        page->changedance();
        dev().notify(NOTIFY_LIMITS_APPLIED, 0, 0);
        QCOMPARE(ui->sldr_output->value(), 50);
        QVERIFY(ui->radio_mainphase_180->isChecked());
        ticks(2);
        // Two ticks send nothing, so none of those page writes was taken for an edit.
        QVERIFY(dev().sent.isEmpty());
    }
};

QTEST_MAIN(TestFormCinemaVol)
#include "tst_formcinemavol.moc"

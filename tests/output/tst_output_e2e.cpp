// The channel editor and the response graph end to end: the device proxy and the
// protocol engine against the device emulator behind the USB HID seam.
#include "commands.h"
#include "curves.h"
#include "curvewidget.h"
#include "emulatedstack.h"
#include "localdevice.h"
#include "output/widgetgraph.h"
#include "output/widgetoutchannel.h"
#include "spinboxes.h"
#include "testbytes.h"
#include "testwaits.h"
#include "top.h"

#include <QTest>

#include <memory>

namespace
{

// Packs the eight payload bytes of a band request: channel, band, frequency and gain each as low
// byte then high byte, then Q, then the type byte. For example, frequency 196 gives bytes 196, 0
// and gain 115 gives bytes 115, 0.
QByteArray peqPayload(int ch, int band, int freq, int gain, int q, int typeByte)
{
    return bytes({ch, band, freq & 0xFF, freq >> 8, gain & 0xFF, gain >> 8, q, typeByte});
}

} // namespace

class TestOutputEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmulatedTop> rig;

private slots:
    void init()
    {
        // Each test starts from a blank program image with the automatic flag at 1. With that flag
        // at 1, the graph's lock cover stays hidden for every channel in
        // TestWidgetGraph::lockCover.
        g_currentProgram = ProgramImage();
        g_currentProgram[ProgramImage::autoFlag] = 1;
        rig = std::make_unique<EmulatedTop>();
        QVERIFY(rig->start(Transport::Hid));
        // Drops the frames exchanged while starting, so the counts below see only this test's
        // requests.
        rig->emu.clearFrames();
    }
    void cleanup() { rig.reset(); }

    void draggedBandPointReachesTheDevice()
    {
        CWidgetGraph graph;
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        rig->remote.setSelectedChannel(CH_MIC_A);
        // Q is read before the drag because the drag must leave it unchanged and the expected
        // payload carries it.
        const int q = rig->remote.getBandQ(CH_MIC_A, 4);

        CCurveWidget* plot = graph.ui.widgetCurve;
        const CHoverPoint& point = *graph.bandPoints[4];
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));
        QTest::mouseMove(plot, QPoint(437, 150));
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(437, 150));
        // Mirrors the graph's height mapping: code 150 on the centre line y=101, 36 dB across the
        // 201-pixel span, ten codes per dB. For y=150 that is 49*36/-201 ≈ -8.78, times ten
        // truncated to -87, giving 63.
        const int gain = 150 + int(10 * ((150 - 101) * 36.0 / (1 - 202)));
        QCOMPARE(rig->remote.getBandGain(CH_MIC_A, 4), gain);

        // tickUntil runs the proxy until this command goes out; the emulator wait then confirms
        // the frame arrived.
        QVERIFY(rig->tickUntil(CMD_SET_PEQ_BAND));
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_PEQ_BAND));
        const EmulatorFrame frame = rig->emu.lastFrame(CMD_SET_PEQ_BAND);
        QVERIFY(frame.checksumOk);
        // x=437 gives frequency code 196, and type byte 0 is the type the graph tests call a peak.
        QCOMPARE(frame.payload, peqPayload(CH_MIC_A, 4, 196, gain, q, 0));
        // One drag is one request: nothing is left to send.
        QCOMPARE(graph.pendingBand[4].count, 0);
        QCOMPARE(rig->emu.frameCount(CMD_SET_PEQ_BAND), 1);
    }

    void gainTypedIntoABandReachesTheDevice()
    {
        CWidgetOutChannel page;
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        rig->remote.setSelectedChannel(CH_MAIN_L);
        const int freq = rig->remote.getBandFreq(CH_MAIN_L, 2);
        const int q = rig->remote.getBandQ(CH_MAIN_L, 2);

        // The gain box of band 2; giving it focus makes band 2 the selected band, as checked
        // below.
        QDoubleSpinBoxCliced* box = page.spbxOutEQGain[2];
        box->setFocus();
        QVERIFY(box->hasFocus());
        box->selectAll();
        // Each keystroke is its own edit. The final -3.5 dB becomes code 150 + 10*(-3.5) = 115.
        QTest::keyClicks(box, QStringLiteral("-3.5"));
        QCOMPARE(box->value(), -3.5);
        QCOMPARE(rig->remote.getSelectedBand(), 2);

        QVERIFY(rig->tickUntil(CMD_SET_PEQ_BAND));
        QVERIFY(rig->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_PEQ_BAND));
        // The extra ticks give any further send a chance to go out, so the count of exactly two
        // below shows the cap rather than a short wait.
        rig->remote.tick();
        rig->remote.tick();
        rig->remote.tick();
        QVERIFY(rig->emu.waitForFrames(2, FRAME_WAIT_MS, CMD_SET_PEQ_BAND));
        // Every keystroke is an edit; the requests carry the latest value, at most twice.
        const QList<EmulatorFrame> frames = rig->emu.frames(CMD_SET_PEQ_BAND);
        QCOMPARE(frames.size(), 2);
        for (const EmulatorFrame& frame : frames) {
            QVERIFY(frame.checksumOk);
            QCOMPARE(frame.payload, peqPayload(CH_MAIN_L, 2, freq, 115, q, 0));
        }
        // The emulator stores the band without its channel and band bytes, hence mid(2).
        QCOMPARE(rig->emu.peqBand(CH_MAIN_L, 2), peqPayload(CH_MAIN_L, 2, freq, 115, q, 0).mid(2));
        QCOMPARE(rig->remote.getBandGain(CH_MAIN_L, 2), 115);
    }
};

QTEST_MAIN(TestOutputEndToEnd)
#include "tst_output_e2e.moc"

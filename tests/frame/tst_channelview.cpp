// Looking at the channels after a read: the whole program (main window and every page) on
// the device emulator behind the USB HID seam, read with the tool bar's read-all flow. The
// channel pages show the loaded program at once, and selecting them sends nothing, also
// when the program holds filters that lie outside a page's range.

#include "commands.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
#include "emulatorframes.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "output/widgetgraph.h"
#include "output/widgetoutchannel.h"
#include "pageglobals.h"
#include "pageids.h"
#include "programimage.h"
#include "programs/formprog.h"
#include "spinboxes.h"
#include "ui_FormToolButton.h"
#include "volume/formchtool.h"
#include "waitquiet.h"
#include "widgetdevice.h"

#include "curves.h"

#include <QAction>
#include <QComboBox>
#include <QSlider>
#include <QtTest>

#include <algorithm>

#include <cstring>
#include <memory>

namespace
{

constexpr int OUTPUT_CHANNELS[] = {CH_SUB, CH_CENTER, CH_MAIN_L, CH_MAIN_R, CH_SURROUND_L, CH_SURROUND_R};

// A program whose filters lie beyond every channel page's range (the high pass above, the
// low pass below what any page offers) and whose bands differ by channel, band and variant.
QByteArray testProgram(int variant)
{
    const QByteArray base = DeviceEmulator::defaultProgram(0);
    ProgramImage img;
    std::memcpy(img.data(), base.constData(), PROGRAM_IMAGE_SIZE);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch) {
        const bool output = std::find(std::begin(OUTPUT_CHANNELS), std::end(OUTPUT_CHANNELS), ch) !=
                            std::end(OUTPUT_CHANNELS);
        for (bool dance : {false, true}) {
            if (dance && !output)
                continue;
            ImageFilter high;
            high.setFreq(unsigned(390 - variant));
            high.setSlope(unsigned(2 + variant));
            img.setFilter(imageHighPassOffset(ch, dance), high);
            ImageFilter low;
            low.setFreq(unsigned(36 + variant));
            low.setSlope(unsigned(4 + variant));
            img.setFilter(imageLowPassOffset(ch, dance), low);
            for (int b = 0; b < g_bandsPerChannel[ch]; ++b) {
                EqBandPacked band;
                band.setFreq(unsigned(40 + 20 * b + ch + variant));
                band.setGain(unsigned(100 + 5 * b + ch + variant));
                band.setQ(unsigned((b + ch + variant) % 40));
                band.setTypeByte(0);
                img.setBand(imageEqOffset(ch, dance), b, band);
            }
        }
    }
    return QByteArray(reinterpret_cast<const char*>(img.data()), PROGRAM_IMAGE_SIZE);
}

int shownIn(const QSlider* s, int v)
{
    return qBound(s->minimum(), v, s->maximum());
}

struct Marker {
    int x, y;
    bool visible;
    QString tip;
    bool operator==(const Marker& o) const
    {
        return x == o.x && y == o.y && visible == o.visible && tip == o.tip;
    }
};

} // namespace

class TestChannelView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EmulatedProgram> program;

    IDEVICE* device() { return g_top->device; }
    CWidgetDevice* pages() { return program->pages(); }

    QList<CWidgetOutChannel*> shownEditors()
    {
        QList<CWidgetOutChannel*> shown;
        for (CWidgetOutChannel* e : {static_cast<CWidgetOutChannel*>(pages()->widgetOut1),
                                     static_cast<CWidgetOutChannel*>(pages()->widgetOut2), pages()->widget_3})
            if (e->isVisible())
                shown << e;
        return shown;
    }

    // The markers the graph shows for the selected channel: its bands, H and L.
    QList<Marker> markers()
    {
        CWidgetGraph* graph = pages()->widget_curve;
        QList<Marker> all;
        const int bands = g_bandsPerChannel[device()->getSelectedChannel()];
        for (int b = 0; b < bands; ++b) {
            const CHoverPoint* p = graph->bandPoints[size_t(b)].get();
            all << Marker{p->x, p->y, p->visible, p->tip};
        }
        for (const CHoverPoint* p : {graph->highPassPoint.get(), graph->lowPassPoint.get()})
            all << Marker{p->x, p->y, p->visible, p->tip};
        return all;
    }

    // The editor shows the model's values of its channel (a filter clamped into the
    // control's range), and the model holds the program's.
    void verifyShowsLoaded(CWidgetOutChannel* page, int ch, const QByteArray& program)
    {
        IDEVICE* dev = device();
        ProgramImage img;
        std::memcpy(img.data(), program.constData(), PROGRAM_IMAGE_SIZE);
        const EqBandPacked first = img.band(imageEqOffset(ch, false), 0);
        QCOMPARE(dev->getBandFreq(ch, 0), int(first.freq()));
        QCOMPARE(dev->getBandGain(ch, 0), int(first.gain()));

        const Ui::WidgetOutChannel& u = page->ui;
        for (int b = 0; b < g_bandsPerChannel[ch]; ++b) {
            QCOMPARE(page->spbxOutEQFreq[b]->value(), dev->getBandFreq(ch, b));
            QCOMPARE(page->sldrOutEQGain[b]->value(), dev->getBandGain(ch, b));
            QCOMPARE(page->spbxOutEQGain[b]->value(), dev->getBandGain(ch, b) / 10.0 - 15.0);
            QCOMPARE(page->spbxOutEQQ[b]->value(), int(dev->getBandQ(ch, b)));
            QCOMPARE(page->cbxOutEQType[b]->currentIndex(), int(dev->getBandType(ch, b)));
        }
        QCOMPARE(u.sldrOutHPFFreq->value(), shownIn(u.sldrOutHPFFreq, dev->getHighPassFreq(ch)));
        QCOMPARE(u.spbxOutHPFFreq->value(), u.sldrOutHPFFreq->value());
        QCOMPARE(u.sldrOutLPFFreq->value(), shownIn(u.sldrOutLPFFreq, dev->getLowPassFreq(ch)));
        QCOMPARE(u.spbxOutLPFFreq->value(), u.sldrOutLPFFreq->value());
        QCOMPARE(u.cbxHPFSlope->currentIndex(), int(dev->getHighPassSlope(ch)));
        QCOMPARE(u.cbxLPFSlope->currentIndex(), int(dev->getLowPassSlope(ch)));
    }

    // Frames other than the program chunk reads, as "command payload" texts.
    QStringList framesBesideChunkReads()
    {
        QStringList sent;
        for (const EmulatorFrame& f : program->emu.frames())
            if (f.command != CMD_READ_PROGRAM_CHUNK)
                sent << emulatorFrameText(f);
        return sent;
    }

private slots:
    void init()
    {
        program = std::make_unique<EmulatedProgram>();
        QVERIFY(program->attach(false));
        QVERIFY(program->showWindow());
    }

    void cleanup() { program.reset(); }

    void readAndProgramLoadShowTheChannelAndSelectionSendsNothing()
    {
        QCOMPARE(device()->getSelectedChannel(), CH_MIC_A);
        const QByteArray first = testProgram(0);
        program->emu.setProgram(0, first);

        // Read-all with the microphone A page on show: the page and the graph take the
        // program at once.
        QVERIFY(program->connectOnline(false));
        QCOMPARE(program->emu.frameCount(CMD_READ_PROGRAM_CHUNK), PROGRAM_CHUNK_COUNT);
        QCOMPARE(device()->getSelectedChannel(), CH_MIC_A);
        QList<CWidgetOutChannel*> shown = shownEditors();
        QVERIFY(!shown.isEmpty());
        for (CWidgetOutChannel* page : shown)
            verifyShowsLoaded(page, CH_MIC_A, first);
        const QList<Marker> afterRead = markers();

        // Looking at every channel writes nothing; each page shows its channel.
        program->emu.clearFrames();
        for (int pageId = PAGE_MIC_A; pageId <= PAGE_LAST_CHANNEL; ++pageId) {
            g_formChTool->selectChannelPage(pageId);
            QVERIFY(program->waitQuiet()); // with send ticks among them
            QCOMPARE(device()->getSelectedChannel(), pageId);
            for (CWidgetOutChannel* page : shownEditors())
                verifyShowsLoaded(page, pageId, first);
        }
        QCOMPARE(framesBesideChunkReads(), QStringList());

        // The graph drew the read program as a fresh look at the channel draws it.
        g_formChTool->selectChannelPage(PAGE_MIC_A);
        QVERIFY(program->waitQuiet());
        QCOMPARE(markers(), afterRead);

        // Another program load on the shown page: shown at once, nothing sent but the reads.
        g_formChTool->selectChannelPage(PAGE_MAIN_L);
        QVERIFY(program->waitQuiet());
        const QByteArray second = testProgram(1);
        program->emu.setProgram(0, second);
        program->emu.clearFrames();
        QVERIFY(g_formProg->fetchProgram(0));
        shown = shownEditors();
        QVERIFY(!shown.isEmpty());
        for (CWidgetOutChannel* page : shown)
            verifyShowsLoaded(page, CH_MAIN_L, second);
        const QList<Marker> afterLoad = markers();
        QVERIFY(program->waitQuiet());
        QCOMPARE(framesBesideChunkReads(), QStringList());
        g_formChTool->selectChannelPage(PAGE_MIC_A);
        g_formChTool->selectChannelPage(PAGE_MAIN_L);
        QCOMPARE(markers(), afterLoad);
    }
};

QTEST_MAIN(TestChannelView)
#include "tst_channelview.moc"

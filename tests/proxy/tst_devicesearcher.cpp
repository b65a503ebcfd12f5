// The COM port search against device emulators on pseudo-terminals: the scan, the
// g_foundPorts list, the probe walk and its status texts.

#include "commands.h"
#include "deviceemulator.h"
#include "devicesearcher.h"
#include "emulatedstack.h"
#include "localdevice.h"
#include "proxytestsupport.h"
#include "remotedevice.h"
#include "serialport.h"
#include "testwaits.h"
#include "top.h"

#include <QtTest>

#include <memory>

namespace
{

// Expected text for the probe of port n in the default language; the leading space is part of what
// the searcher emits, and the English counterparts are spelled out in the data rows below.
QString searching(int n)
{
    return QStringLiteral(" 查找设备在COM%1").arg(n);
}
// Expected final text when port n answered; unlike the probe text it ends with a full stop.
QString found(int n)
{
    return QStringLiteral(" 发现设备在COM%1.").arg(n);
}
// Expected final text when no listed port answered; it starts with two spaces, one more than the
// per-port texts.
const QString NO_DEVICE = QStringLiteral("  没有发现设备.");

// A model whose language flag selects the English texts.
struct EnglishModel : CLocalDevice {
    // Returning 0 is what switches the searcher to its English texts. Tests point top.device at an
    // instance only for the length of one search and put the remote device back afterwards,
    // because the instance lives on the test's stack.
    uint8_t getLanguage() override { return 0; }
};

} // namespace

class TestDeviceSearcher : public QObject
{
    Q_OBJECT

    PortSandbox ports; // only the numbers a test maps exist
    // The searcher reaches the model only through the global g_top, so these members must outlive
    // every test; initTestCase wires them once and init rewires the device each time.
    CTOPVMQ6 top;
    CRemoteDevice device;

private slots:
    void initTestCase()
    {
        QVERIFY(ports.isValid());
        top.device = &device;
        g_top = &top;
    }
    // Clears the global so nothing reaches this object once the test object is gone.
    void cleanupTestCase() { g_top = nullptr; }
    void init()
    {
        // Every port in the searched range is unmapped, so a test sees only the ports it maps
        // itself; replyArrived and g_foundPorts are reset because the searcher leaves its result
        // in them from one test to the next.
        for (int n = SEARCH_FIRST_PORT; n <= SEARCH_LAST_PORT; ++n)
            setPortPath(n, QString());
        top.replyArrived = 0;
        top.device = &device;
        g_foundPorts.clear();
    }

    void noPortsNoSearch()
    {
        CDeviceSearcher searcher;
        RecordingSink sink;
        searcher.setCommStatus(&sink);
        QVERIFY(g_foundPorts.isEmpty());
        // On the empty list first() yields 0, the port number that means none.
        QCOMPARE(g_foundPorts.first(), 0);
        // With no listed port, startSearch refuses at once: no text is emitted and currentPort
        // stays 0.
        QVERIFY(!searcher.startSearch());
        QVERIFY(sink.all().isEmpty());
        QCOMPARE(searcher.currentPort.load(), 0);
    }

    void scanKeepsListOrder()
    {
        auto a = emulatorOnPort(3, false);
        auto b = emulatorOnPort(7, false);
        CDeviceSearcher searcher;
        // Constructing the searcher already scanned, listing 3 then 7. findPort gives the list
        // index (7 at index 1, unlisted 5 gives -1); nextPort gives the following listed port, or
        // 0 after the last one or for an unlisted port.
        QCOMPARE(g_foundPorts.toList(), (QList<int>{3, 7}));
        QCOMPARE(CDeviceSearcher::findPort(7), 1);
        QCOMPARE(CDeviceSearcher::findPort(5), -1);
        QCOMPARE(CDeviceSearcher::nextPort(3), 7);
        QCOMPARE(CDeviceSearcher::nextPort(7), 0);
        QCOMPARE(CDeviceSearcher::nextPort(5), 0);

        // Port 3 disappears, port 1 appears: 3 leaves the list, 1 comes after 7.
        setPortPath(3, QString());
        auto c = emulatorOnPort(1, false);
        // A rescan drops vanished ports and appends newly seen ones at the end, so the list is not
        // sorted: 7 keeps its place and 1 follows it.
        searcher.scanPorts();
        QCOMPARE(g_foundPorts.toList(), (QList<int>{7, 1}));

        // A port held by someone else counts as absent.
        CWinSerialPort holder;
        // While this second handle holds port 7, the scan cannot open it and leaves it out.
        holder.setPort(7);
        QVERIFY(holder.open());
        searcher.scanPorts();
        QCOMPARE(g_foundPorts.toList(), (QList<int>{1}));
        holder.close();

        // addPort ignores a port already listed, so the size stays 1; removePort then empties the
        // list.
        CDeviceSearcher::addPort(1);
        QCOMPARE(g_foundPorts.size(), 1);
        CDeviceSearcher::removePort(1);
        QVERIFY(g_foundPorts.isEmpty());
    }

    // The device answers on the second listed port only.
    void findsTheAnsweringPort_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("chinese") << false << QStringList{searching(3), searching(7), found(7)};
        QTest::newRow("english") << true
                                 << QStringList{" Search Device on Port 3......",
                                                " Search Device on Port 7......", " Searched on Port 7"};
    }
    void findsTheAnsweringPort()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        EnglishModel englishModel;
        if (english)
            top.device = &englishModel;
        auto silent = emulatorOnPort(3, false);
        auto answering = emulatorOnPort(7, true);
        CDeviceSearcher searcher;
        RecordingSink sink;
        searcher.setCommStatus(&sink);

        QVERIFY(searcher.startSearch());
        // The model is restored only after the third text, because the search reads the language
        // while it runs.
        QTRY_COMPARE_WITH_TIMEOUT(sink.all().size(), 3, FRAME_WAIT_MS); // the found text comes last
        top.device = &device;
        // Port 3 and port 7 each saw one ping, and the answering port saw nothing else, so each
        // listed port is probed once.
        QCOMPARE(int(top.replyArrived.load()), int(SEARCH_FOUND));
        QCOMPARE(sink.all(), texts);
        QCOMPARE(searcher.currentPort.load(), 7);
        QCOMPARE(silent->frameCount(CMD_PING), 1);
        QCOMPARE(answering->frameCount(CMD_PING), 1);
        QCOMPARE(answering->frameCount(), 1);
        // The port is free again for the main link.
        QTRY_VERIFY_WITH_TIMEOUT(!searcher.getSerialPort()->isOpen(), FRAME_WAIT_MS);
    }

    void noDeviceOnAnyPort()
    {
        auto a = emulatorOnPort(2, false);
        auto b = emulatorOnPort(4, false);
        CDeviceSearcher searcher;
        RecordingSink sink;
        searcher.setCommStatus(&sink);

        QVERIFY(searcher.startSearch());
        // Both ports stay silent: two probe texts, then the no-device text ends the walk.
        QTRY_COMPARE_WITH_TIMEOUT(sink.all().size(), 3, FRAME_WAIT_MS);
        QCOMPARE(sink.all(), (QStringList{searching(2), searching(4), NO_DEVICE}));

        EnglishModel englishModel;
        top.device = &englishModel;
        sink.clear();
        // A second search on the same searcher starts again from the first listed port, so it
        // produces three texts again; afterwards replyArrived is 0 and currentPort is back at 0.
        QVERIFY(searcher.startSearch());
        QTRY_COMPARE_WITH_TIMEOUT(sink.all().size(), 3, FRAME_WAIT_MS);
        top.device = &device;
        QCOMPARE(sink.all().last(), QStringLiteral("No Device."));
        QCOMPARE(int(top.replyArrived.load()), 0);
        QCOMPARE(searcher.currentPort.load(), 0);
    }

    // A listed port that no longer opens is skipped; the search goes on with the next.
    void skipsPortThatNoLongerOpens()
    {
        auto first = emulatorOnPort(1, false);
        auto gone = emulatorOnPort(2, true);
        auto third = emulatorOnPort(3, true);
        CDeviceSearcher searcher;
        RecordingSink sink;
        searcher.setCommStatus(&sink);
        QCOMPARE(g_foundPorts.toList(), (QList<int>{1, 2, 3}));
        // Port 2 was listed by the scan and now points at a missing file, so the walk cannot open
        // it.
        setPortPath(2, ports.filePath(QStringLiteral("no-such-port")));

        // The callers' start: first listed port, set, opened, probed.
        searcher.currentPort = g_foundPorts.first();
        searcher.getSerialPort()->setPort(searcher.currentPort);
        QVERIFY(searcher.getSerialPort()->open());
        // probe carries on a walk the caller has begun, so currentPort and the opened serial port
        // must be set up first, as in the three lines above.
        QVERIFY(searcher.probe());
        QTRY_COMPARE_WITH_TIMEOUT(sink.all().size(), 3, FRAME_WAIT_MS);
        QCOMPARE(int(top.replyArrived.load()), int(SEARCH_FOUND));
        // Port 2 gets neither a probe text nor a frame; the walk moves on to port 3, which
        // answers.
        QCOMPARE(sink.all(), (QStringList{searching(1), searching(3), found(3)}));
        QCOMPARE(gone->frameCount(), 0);
        QCOMPARE(searcher.currentPort.load(), 3);
    }

    // The last listed port no longer opens: the list has ended, so "No Device.".
    void lastPortGoneEndsWithNoDevice()
    {
        auto first = emulatorOnPort(1, false);
        auto gone = emulatorOnPort(2, true);
        CDeviceSearcher searcher;
        RecordingSink sink;
        searcher.setCommStatus(&sink);
        QCOMPARE(g_foundPorts.toList(), (QList<int>{1, 2}));
        CWinSerialPort holder; // another program takes port 2 after the scan
        holder.setPort(2);
        QVERIFY(holder.open());

        // Port 1 stays silent and port 2, the last listed, cannot be opened, so the walk ends with
        // the no-device text and resets currentPort to 0.
        searcher.currentPort = 1;
        searcher.getSerialPort()->setPort(1);
        QVERIFY(searcher.getSerialPort()->open());
        QVERIFY(searcher.probe());
        QTRY_COMPARE_WITH_TIMEOUT(sink.all().size(), 2, FRAME_WAIT_MS);
        QCOMPARE(sink.all(), (QStringList{searching(1), NO_DEVICE}));
        QCOMPARE(searcher.currentPort.load(), 0);
        QCOMPARE(int(top.replyArrived.load()), 0);
        holder.close();
    }

    // Without a registered status line the search runs silently.
    void searchWithoutSink()
    {
        auto a = emulatorOnPort(9, true);
        CDeviceSearcher searcher;
        // With no sink registered the walk still runs and finds port 9; only the texts are
        // dropped.
        QVERIFY(searcher.startSearch());
        QTRY_COMPARE_WITH_TIMEOUT(int(top.replyArrived.load()), int(SEARCH_FOUND), FRAME_WAIT_MS);
        QCOMPARE(searcher.currentPort.load(), 9);
    }
};

QTEST_GUILESS_MAIN(TestDeviceSearcher)
#include "tst_devicesearcher.moc"

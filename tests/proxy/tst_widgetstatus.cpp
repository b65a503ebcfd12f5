// The status line: its first text, texts from the GUI thread and from worker threads,
// and the device proxy's texts reaching it from the protocol thread.

#include "commands.h"
#include "emulatedstack.h"
#include "localdevice.h"
#include "proxytestsupport.h"
#include "remotedevice.h"
#include "testwaits.h"
#include "top.h"
#include "widgetstatus.h"

#include <QSignalSpy>
#include <QtTest>

#include <thread>

class TestWidgetStatus : public QObject
{
    Q_OBJECT

private slots:
    // The label gets a two-space prefix before its text. The constructor takes its language from
    // the device behind g_top, so g_top and top.device must be set before each status is built. A
    // device whose getLanguage() returns 0 gives the English text, and the plain CRemoteDevice
    // gives the Chinese one.
    void startsOffline()
    {
        CTOPVMQ6 top;
        CRemoteDevice device;
        top.device = &device;
        g_top = &top;
        CWidgetStatus status;
        QCOMPARE(status.text(), QStringLiteral("  离线中"));
        struct EnglishModel : CLocalDevice {
            uint8_t getLanguage() override { return 0; }
        } english;
        top.device = &english;
        CWidgetStatus englishStatus;
        QCOMPARE(englishStatus.text(), QStringLiteral("  Offline"));
        g_top = nullptr;
        // With g_top cleared there is no controller to ask, and the status falls back to the
        // Chinese offline text.
        CWidgetStatus withoutController;
        QCOMPARE(withoutController.text(), QStringLiteral("  离线中"));
    }

    void guiThreadTextShowsAtOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("connected") << QStringLiteral("Connected");
        QTest::newRow("chinese") << QStringLiteral("连机成功");
        QTest::newRow("empty") << QString();
    }
    // A call made in the GUI thread sets the label before notifyTextChanged returns. The empty row
    // therefore leaves exactly the two-space prefix.
    void guiThreadTextShowsAtOnce()
    {
        QFETCH(QString, text);
        CWidgetStatus status;
        ICommStatus* sink = &status;
        sink->notifyTextChanged(text);
        QCOMPARE(status.text(), QStringLiteral("  ") + text);
    }

    // Calls from another thread only emit textPosted, and the label takes each text later in the
    // GUI thread's event loop. The thread is joined first, so both texts are already posted when
    // the checks start.
    void workerTextsArriveInOrder()
    {
        CWidgetStatus status;
        QSignalSpy posted(&status, &CWidgetStatus::textPosted);
        const QString before = status.text();
        std::thread worker([&status] {
            ICommStatus* sink = &status;
            sink->notifyTextChanged(QStringLiteral("first"));
            sink->notifyTextChanged(QStringLiteral("second"));
        });
        worker.join();
        QCOMPARE(status.text(), before); // the label is only touched in the GUI thread
        // QTRY processes events until both queued texts are applied. The label ends on the later
        // one.
        QTRY_COMPARE_WITH_TIMEOUT(status.text(), QStringLiteral("  second"), FRAME_WAIT_MS);
        // Each worker call emits one textPosted, in call order, so the first signal carries
        // "first".
        QCOMPARE(posted.count(), 2);
        QCOMPARE(posted.at(0).at(0).toString(), QStringLiteral("first"));
    }

    // Replies handled in the protocol thread put the proxy's texts on the line.
    void proxyTextsFromTheProtocolThread()
    {
        PortSandbox ports; // no configuration file with port paths here
        CWidgetStatus status;
        EmulatedStack stack;
        CRemoteDevice& device = stack.remote;
        // The status sink is attached only after the stack is open, and every check below then
        // waits for a text posted from the protocol thread.
        QVERIFY(stack.open(Transport::Serial, 1));
        device.setCommStatus(&status);

        // Each request is a round trip. The device-info reply sets the connected text, the RS-232
        // table reply sets the sent text, and disconnect sets the offline one.
        QVERIFY(device.requestDeviceInfo());
        QTRY_COMPARE_WITH_TIMEOUT(status.text(), QStringLiteral("  连机成功"), FRAME_WAIT_MS);
        QVERIFY(device.requestRs232Table());
        QTRY_COMPARE_WITH_TIMEOUT(status.text(), QStringLiteral("  发送成功.."), FRAME_WAIT_MS);
        QVERIFY(device.disconnect());
        QTRY_COMPARE_WITH_TIMEOUT(status.text(), QStringLiteral("  离线"), FRAME_WAIT_MS);
    }
};

QTEST_MAIN(TestWidgetStatus)
#include "tst_widgetstatus.moc"

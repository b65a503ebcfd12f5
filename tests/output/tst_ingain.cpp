// The input gain widget: hidden, bookkeeping only, enabled by the view flags.
#include "recordingdevice.h"

#include "output/widgetingain.h"
#include "spinboxes.h"

#include <QSlider>
#include <QTest>

class TestInGain : public QObject
{
    Q_OBJECT

private slots:
    void constructionCountsBothControls()
    {
        ModelScope model;
        CWidgetInGain w;
        QVERIFY(w.isHidden());
        QCOMPARE(w.pendingCount, 2); // slider and spin box each report 80
        QCOMPARE(w.pendingValue, 80);
        QCOMPARE(w.ui.spbxInGain->text(), QStringLiteral("0.0 dB"));
        model.device->tick();
        model.device->tick();
        QCOMPARE(w.pendingCount, 0);
        QCOMPARE(w.pendingValue, 0); // the model reports no input gain
        w.ui.sldrInGain->setValue(92);
        QCOMPARE(w.ui.spbxInGain->value(), 80); // the two controls are not coupled
        QCOMPARE(w.pendingValue, 92);
        QCOMPARE(w.pendingCount, 1);
    }

    void viewFlagsDisable_data()
    {
        QTest::addColumn<int>("flagA");
        QTest::addColumn<int>("flagB");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("A only") << 1 << 0 << false;
        QTest::newRow("A and B") << 1 << 1 << true;
        QTest::newRow("none") << 0 << 0 << true;
    }
    void viewFlagsDisable()
    {
        QFETCH(int, flagA);
        QFETCH(int, flagB);
        QFETCH(bool, enabled);
        ModelScope model;
        CWidgetInGain w;
        model.device->setViewFlagA(flagA, 0, 0);
        model.device->setViewFlagB(flagB);
        model.device->notify(NOTIFY_INIT, 0, 0);
        QCOMPARE(w.isEnabled(), enabled);
    }
};

QTEST_MAIN(TestInGain)
#include "tst_ingain.moc"

/*
 * Exercises the rotary slider knob along three paths. The drag arithmetic is tested through
 * valueForDrag, with lastPos set by hand. The full press, move and release path runs through
 * synthetic mouse events, observed with the standard QAbstractSlider signals. Further slots check
 * the pointer angle for each sweep mode and the colours painted at the top of the dial, which
 * needs the widget resized to 96 by 96 before grab().
 */
#include "rotaryslider.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Mouse-move events carry no single button, so only press and release name the left button. The
// buttons argument is the set held down, which the knob checks so that a move made with nothing
// held changes nothing.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestKnob : public QObject
{
    Q_OBJECT
private slots:
    void dragStep_data();
    void dragStep();
    void dragWithMouse();
    void pointerAngle_data();
    void pointerAngle();
    void valueArcColour();
};

void TestKnob::dragStep_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("result");
    // The larger of |dx| and |dy| picks the axis, with a tie going to horizontal; moving right or
    // up raises the value. For -3,-3 the horizontal -3 gives 30-3=27; for 2,-5 the vertical 5 up
    // gives 35.
    QTest::newRow("tie is horizontal") << 60 << 30 << -3 << -3 << 27;
    QTest::newRow("mostly up") << 60 << 30 << 2 << -5 << 35;
    QTest::newRow("mostly left") << 60 << 30 << -4 << 1 << 26;
    QTest::newRow("right raises") << 60 << 30 << 6 << 0 << 36;
    QTest::newRow("down lowers") << 60 << 30 << 1 << 8 << 22;
    // With maximum 15 the step is halved toward zero: 5 up gives 5+2=7, 1 up gives 5+0=5, and 3
    // down gives 5-1=4.
    QTest::newRow("small knob halves") << 15 << 5 << 0 << -5 << 7;
    QTest::newRow("small knob one pixel") << 15 << 5 << 0 << -1 << 5;
    QTest::newRow("small knob halves down") << 15 << 5 << 0 << 3 << 4;
    // The result is clamped to the range: 3 minus 40 stops at 0, and 50 plus 40 stops at 60.
    QTest::newRow("stops at 0") << 60 << 3 << 0 << 40 << 0;
    QTest::newRow("stops at maximum") << 60 << 50 << 0 << -40 << 60;
    QTest::newRow("no move") << 60 << 30 << 0 << 0 << 30;
}

void TestKnob::dragStep()
{
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, result);
    QRotarySlider knob;
    knob.setRange(0, maximum);
    knob.setValue(start);
    // lastPos is the point the drag step measures dx and dy from, set here without a press.
    knob.lastPos = QPoint(40, 40);
    QCOMPARE(knob.valueForDrag(QPoint(40 + dx, 40 + dy)), result);
    QCOMPARE(knob.lastPos, QPoint(40 + dx, 40 + dy)); // moved even when the value is not
    QCOMPARE(knob.value(), start);                    // the step only computes
}

void TestKnob::dragWithMouse()
{
    QRotarySlider knob;
    knob.setRange(0, 60);
    knob.setValue(30);
    knob.resize(96, 96);
    QSignalSpy pressed(&knob, &QAbstractSlider::sliderPressed);
    QSignalSpy moved(&knob, &QAbstractSlider::sliderMoved);
    QSignalSpy released(&knob, &QAbstractSlider::sliderReleased);
    QSignalSpy changed(&knob, &QAbstractSlider::valueChanged);

    // Each step is measured from the previous position, not the press point: 50,50 to 50,40 adds
    // 10, then 50,40 to 45,40 takes 5.
    sendMouse(&knob, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(knob.isSliderDown());
    sendMouse(&knob, QEvent::MouseMove, QPoint(50, 40), Qt::LeftButton); // 10 up
    QCOMPARE(knob.value(), 40);
    QCOMPARE(moved.count(), 1);
    sendMouse(&knob, QEvent::MouseMove, QPoint(45, 40), Qt::LeftButton); // 5 left
    QCOMPARE(knob.value(), 35);
    sendMouse(&knob, QEvent::MouseMove, QPoint(60, 40), Qt::NoButton); // no button: ignored
    QCOMPARE(knob.value(), 35);
    // The release position is applied as a final drag step, so 40 to 38 adds 2. The three value
    // changes counted below are 40, 35 and 37.
    sendMouse(&knob, QEvent::MouseButtonRelease, QPoint(45, 38), Qt::NoButton); // 2 up
    QCOMPARE(knob.value(), 37);
    QCOMPARE(released.count(), 1);
    QVERIFY(!knob.isSliderDown());
    QCOMPARE(changed.count(), 3);
}

void TestKnob::pointerAngle_data()
{
    QTest::addColumn<int>("sweepMode");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("angle");
    // Sweep mode 0 spreads the whole range over 270 degrees, so 50 of 0..100 is 135. The other
    // modes in these rows give 4.5 degrees per unit: 60 gives 270, 40 gives 180 and 10 gives 45.
    // An empty range gives 0.
    QTest::newRow("full sweep top") << 0 << 0 << 100 << 100 << 270.0;
    QTest::newRow("full sweep half") << 0 << 0 << 100 << 50 << 135.0;
    QTest::newRow("per unit 60") << 10 << 0 << 60 << 60 << 270.0;
    QTest::newRow("per unit 40") << 10 << 0 << 40 << 40 << 180.0;
    QTest::newRow("per unit 30") << 30 << 0 << 30 << 10 << 45.0;
    QTest::newRow("empty range") << 0 << 5 << 5 << 5 << 0.0;
}

void TestKnob::pointerAngle()
{
    QFETCH(int, sweepMode);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(double, angle);
    QRotarySlider knob;
    knob.sweepMode = quint8(sweepMode);
    knob.setRange(minimum, maximum);
    knob.setValue(value);
    QCOMPARE(knob.pointerAngle(), angle);
}

// The value arc over the scale arc at the top of the dial: grey while enabled, a
// half-transparent lighter grey over the black scale while disabled.
void TestKnob::valueArcColour()
{
    QRotarySlider knob;
    knob.pointerStyle = 1;
    knob.setRange(0, 60);
    knob.setValue(60);
    knob.resize(96, 96);
    // Pixel 48,4 is the top centre of the 96 by 96 widget, where the arc passes at value 60. The
    // grey is checked loosely, within 3 of the expected level, with red equal to blue.
    const QColor enabled = knob.grab().toImage().pixelColor(48, 4);
    QVERIFY2(std::abs(enabled.red() - 98) <= 3 && enabled.red() == enabled.blue(),
             qPrintable(enabled.name()));
    knob.setEnabled(false);
    const QColor disabled = knob.grab().toImage().pixelColor(48, 4);
    QVERIFY2(std::abs(disabled.red() - 63) <= 3, qPrintable(disabled.name()));
    // At the minimum the top of the dial shows the black scale arc only.
    knob.setEnabled(true);
    knob.setValue(0);
    QCOMPARE(knob.grab().toImage().pixelColor(48, 4), QColor(0, 0, 0));
}

QTEST_MAIN(TestKnob)
#include "tst_knob.moc"

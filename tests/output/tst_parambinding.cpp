// A page's parameter rows: what a row takes while its controls do not exist yet (shows and
// volume limits) comes out in the controls attached later exactly as in controls that took
// every show and limit as it came; a row that names what it writes takes its edits itself.
#include "programimage.h"
#include "shared/parambinding.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QTest>

namespace
{

// A level row as the output pages have it: a slider of codes and its box in dB, whose
// smallest code is above 0 so that a limit below it shows.
struct LevelRow {
    QWidget page;
    QSlider* slider = new QSlider(&page);
    QDoubleSpinBox* box = new QDoubleSpinBox(&page);

    LevelRow()
    {
        slider->setRange(10, 82);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setRange(conv::gainHalfDb.toDisplay(10), conv::gainHalfDb.toDisplay(82));
    }
    QString state() const
    {
        return QStringLiteral("slider %1..%2 = %3, box %4..%5 = %6")
            .arg(slider->minimum())
            .arg(slider->maximum())
            .arg(slider->value())
            .arg(box->minimum())
            .arg(box->maximum())
            .arg(box->value());
    }
};

// Runs a script of shows (S code) and limits (L code) on the row.
void run(ParamBinding& binding, int row, const QString& script)
{
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int code = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('S')))
            binding.show(row, code);
        else
            binding.limit(row, code);
    }
}

} // namespace

class TestParamBinding : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_currentProgram = ProgramImage(); }

    void recordedRowEndsAsOneThatTookEveryStep_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected"); // as Qt leaves the controls that took every step
        QTest::newRow("shown") << "S50"
                               << "slider 10..82 = 50, box -25.5..10.5 = -5.5";
        QTest::newRow("a limit below the shown code clamps it")
            << "S50 L30"
            << "slider 10..30 = 30, box -25.5..-15.5 = -15.5";
        QTest::newRow("raised again, the value stays clamped") << "S50 L30 L75"
                                                               << "slider 10..75 = 30, box -25.5..7 = -15.5";
        QTest::newRow("a limit below the smallest code lowers it")
            << "L4 L60 S40"
            << "slider 4..60 = 40, box -28.5..-0.5 = -10.5";
        QTest::newRow("lowered after the show") << "S50 L4 L70"
                                                << "slider 4..70 = 4, box -28.5..4.5 = -28.5";
        QTest::newRow("shown twice between limits") << "L40 S35 L20 S60 L70"
                                                    << "slider 10..70 = 20, box -25.5..4.5 = -20.5";
        QTest::newRow("shown above the form's largest code, then a larger limit")
            << "S90 L100"
            << "slider 10..100 = 82, box -25.5..19.5 = 10.5";
        QTest::newRow("limits only") << "L30 L50"
                                     << "slider 10..50 = 10, box -25.5..-5.5 = -15.5";
    }
    void recordedRowEndsAsOneThatTookEveryStep()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        LevelRow eagerForm;
        ParamBinding eager;
        const int e = eager.add(conv::gainHalfDb, {bind::slider(eagerForm.slider), bind::box(eagerForm.box)});
        run(eager, e, script);
        QCOMPARE(eagerForm.state(), expected);

        ParamBinding lazy;
        const int l = lazy.add(conv::gainHalfDb);
        run(lazy, l, script);
        LevelRow lazyForm;
        lazy.attach(l, {bind::slider(lazyForm.slider), bind::box(lazyForm.box)});
        lazy.showRecorded();
        QCOMPARE(lazyForm.state(), expected);
    }

    // A row that names its pending byte and image byte takes the user's edits: it counts
    // them, writes the image and mirrors the code into its other control; the page's
    // handler sees none of them. A refilled list's -1 is no edit, a value the page shows
    // none at all.
    void rowThatWritesTakesItsEdits()
    {
        QWidget page;
        auto* slider = new QSlider(&page);
        auto* box = new QDoubleSpinBox(&page);
        auto* list = new QComboBox(&page);
        slider->setRange(0, 61);
        box->setRange(-30.5, 0);
        box->setDecimals(1);
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));

        ParamBinding binding;
        PendingByte level, choice;
        const int levelRow = binding.add(conv::gainHalfDb, {bind::slider(slider), bind::box(box)});
        const int listRow = binding.add(conv::same, {bind::combo(list)});
        binding.writes(levelRow, level, ProgramImage::echoVolume);
        binding.writes(listRow, choice);
        int handled = 0;
        binding.connectEdits(&page, [&](int, int, int) { ++handled; });

        slider->setFocus();
        QVERIFY(slider->hasFocus());
        slider->setValue(41);
        slider->setValue(43);
        QCOMPARE(int(level.count), 2);
        QCOMPARE(int(level.value), 43);
        QCOMPARE(int(g_currentProgram[ProgramImage::echoVolume]), 43);
        QCOMPARE(box->value(), -9.0);
        QCOMPARE(binding.current(levelRow), 43);

        {
            // Shown by the page: no edit, although the slider holds the focus.
            const EditGate::Showing showing(binding.gate);
            binding.show(levelRow, 20);
        }
        QCOMPARE(int(level.count), 2);
        QCOMPARE(box->value(), -20.5);

        list->setFocus();
        QVERIFY(list->hasFocus());
        list->setCurrentIndex(-1);
        QCOMPARE(int(choice.count), 0);
        list->setCurrentIndex(2);
        QCOMPARE(int(choice.count), 1);
        QCOMPARE(int(choice.value), 2);
        QCOMPARE(handled, 0);
    }
};

QTEST_MAIN(TestParamBinding)
#include "tst_parambinding.moc"

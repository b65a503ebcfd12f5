/*
 * Checks the pattern spin boxes, which show device codes as text and read typed text back into
 * codes. makeBox builds a box from a short key and gives it the range and suffix the tests expect.
 * The data rows then check code to text, text to code, a round trip over every code of a box, and
 * the validator's three states. Other slots check how CMultSpinBox changes its rules in setType
 * and drive real widgets by typing into the inner line edit and clicking to focus. A final slot
 * tests the leftmostLongestHead helper that splits a number from its unit.
 */
#include "codetables.h"
#include "spinboxes.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

// Boxes are named by a short key in the tables: a class name, or "mult<type>".
static std::unique_ptr<CPatternSpinBox> makeBox(const QString& kind)
{
    std::unique_ptr<CPatternSpinBox> box;
    if (kind.startsWith(QLatin1String("mult"))) {
        auto m = std::make_unique<CMultSpinBox>();
        // The digits after mult are the type number, so mult160 calls setType(160). setType sets
        // that type's own range and suffix, so none is set here.
        m->setType(kind.mid(4).toInt());
        box = std::move(m);
    } else if (kind == QLatin1String("freq")) {
        box = std::make_unique<CFreqSpinBox>();
        box->setRange(0, FREQ_CODE_MAX);
    } else if (kind == QLatin1String("mixx")) {
        box = std::make_unique<CMULTX>();
    } else if (kind == QLatin1String("mixy")) {
        box = std::make_unique<CMULTY>();
    } else if (kind == QLatin1String("eqq")) {
        box = std::make_unique<CEQQSpinBox>();
    } else if (kind == QLatin1String("attack")) {
        box = std::make_unique<CCOMP_ATTACKSpinBox>();
        box->setRange(0, COMP_TIME_CODE_MAX);
        box->setSuffix(QStringLiteral("ms"));
    } else if (kind == QLatin1String("release")) {
        box = std::make_unique<CCOMP_RELEASESpinBox>();
        box->setRange(0, COMP_TIME_CODE_MAX);
        box->setSuffix(QStringLiteral("s"));
    } else if (kind == QLatin1String("hex")) {
        box = std::make_unique<CHEXSpinBox>();
    } else if (kind == QLatin1String("outgain")) {
        box = std::make_unique<COutGainSpinBox>();
        // The gain boxes get range 0..200 and their suffix here. The okgain suffix has a leading
        // space, which its shown-text and reading rows keep.
        box->setRange(0, 200);
        box->setSuffix(QStringLiteral("dB"));
    } else if (kind == QLatin1String("okgain")) {
        box = std::make_unique<COKGainSpinBox>();
        box->setRange(0, 200);
        box->setSuffix(QStringLiteral(" dB"));
    } else if (kind == QLatin1String("micgain")) {
        box = std::make_unique<CMICGainSpinBox>();
        box->setRange(0, 200);
        box->setSuffix(QStringLiteral("dB"));
    } else if (kind == QLatin1String("subgain")) {
        box = std::make_unique<CSUBGainSpinBox>();
        box->setRange(0, 200);
        box->setSuffix(QStringLiteral("dB"));
    }
    // A key that matches none of the branches returns a null pointer.
    return box;
}

static QLineEdit* editOf(QAbstractSpinBox* box)
{
    // A QAbstractSpinBox edits through a QLineEdit child, and setting that edit's text drives the
    // box the way typing would.
    return box->findChild<QLineEdit*>();
}

class TestSpinBoxes : public QObject
{
    Q_OBJECT
private slots:
    void textFromCode_data();
    void textFromCode();
    void codeFromText_data();
    void codeFromText();
    void shownTextReadsBack_data();
    void shownTextReadsBack();
    void validator_data();
    void validator();
    void unknownTypeKeepsPreviousRule();
    void lowFrequencyBoxShowsOff();
    void typedTextIsClamped();
    void focusSelectsNumberOnce();
    void leftmostLongest_data();
    void leftmostLongest();
};

void TestSpinBoxes::textFromCode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown"); // the whole text of the box, suffix included
    // Frequency codes index a table. Below 100 the text has one decimal (code 118 is 99.0), from
    // there on it shows whole numbers (119 is 101), up to 20200 at code 394.
    QTest::newRow("freq tenths") << "freq" << 118 << "99.0";
    QTest::newRow("freq whole") << "freq" << 119 << "101";
    QTest::newRow("freq first") << "freq" << 0 << "10.0";
    QTest::newRow("freq last") << "freq" << 394 << "20200";
    // The mix boxes move 0.5 dB per code. mixx puts 0 dB at 180 and -90 at 0; mixy runs the other
    // way, with 6.0 at 0, 0.0 at 12 and -90.0 at 192.
    QTest::newRow("mixx 0 dB") << "mixx" << 180 << "0.0";
    QTest::newRow("mixx min") << "mixx" << 0 << "-90.0";
    QTest::newRow("mixy 12") << "mixy" << 12 << "0.0";
    QTest::newRow("mixy 0") << "mixy" << 0 << "6.0";
    QTest::newRow("mixy 192") << "mixy" << 192 << "-90.0";
    QTest::newRow("eqq 0") << "eqq" << 0 << "0.011";
    QTest::newRow("eqq 32") << "eqq" << 32 << "1.168";
    // Attack shows two decimals and release three, each followed by the suffix set in makeBox.
    QTest::newRow("attack 1") << "attack" << 1 << "0.12ms";
    QTest::newRow("attack 127") << "attack" << 127 << "100.00ms";
    QTest::newRow("release 0") << "release" << 0 << "0.010s";
    QTest::newRow("release 127") << "release" << 127 << "5.000s";
    QTest::newRow("hex 10") << "hex" << 10 << "0A";
    QTest::newRow("hex 255") << "hex" << 255 << "FF";
    QTest::newRow("hex 0") << "hex" << 0 << "00";
    // For outgain, 79 shows -0.5dB, and in the reading rows -2.3dB reads as 75, which fits one
    // code per 0.5 dB.
    QTest::newRow("out gain") << "outgain" << 79 << "-0.5dB";
    QTest::newRow("ok gain") << "okgain" << 64 << "2.0 dB";
    QTest::newRow("mic gain") << "micgain" << 48 << "0.0dB";
    QTest::newRow("sub gain") << "subgain" << 0 << "-20.0dB";
    // Several CMultSpinBox types share a format: 0 and 40 are both switches, 43 and 83 are both Hz
    // lists, and 46 and 81 are both tens of ms.
    QTest::newRow("switch on") << "mult0" << 1 << "ON";
    QTest::newRow("switch off") << "mult40" << 0 << "OFF";
    // Level type 1 steps 0.5 dB from -30.0 at code 0 to 0 at code 60, and shows 0dB without a
    // decimal.
    QTest::newRow("level 0 dB") << "mult1" << 60 << "0dB";
    QTest::newRow("level bottom") << "mult1" << 0 << "-30.0dB";
    QTest::newRow("level half") << "mult87" << 59 << "-0.5dB";
    QTest::newRow("phase +") << "mult2" << 0 << "+";
    QTest::newRow("phase -") << "mult55" << 1 << "-";
    QTest::newRow("percent") << "mult41" << 75 << "75%";
    QTest::newRow("hz off") << "mult43" << 0 << "OFF";
    QTest::newRow("hz 350") << "mult43" << 7 << "350Hz";
    QTest::newRow("hz 1000") << "mult83" << 20 << "1000Hz";
    QTest::newRow("khz 8") << "mult44" << 0 << "8KHz";
    QTest::newRow("khz 16") << "mult44" << 8 << "16KHz";
    QTest::newRow("tens ms 0") << "mult46" << 0 << "0ms";
    QTest::newRow("tens ms 3") << "mult46" << 3 << "30ms";
    QTest::newRow("tens ms 250") << "mult81" << 25 << "250ms";
    QTest::newRow("filters 4") << "mult56" << 0 << "4 FILTERS";
    QTest::newRow("filters 2") << "mult56" << 1 << "2 FILTERS";
    QTest::newRow("reverb 7") << "mult80" << 7 << QStringLiteral("小厅 B");
    QTest::newRow("reverb 18") << "mult80" << 18 << "Gated Plate B";
    QTest::newRow("seconds") << "mult82" << 25 << "2.5s";
    // Types 89 and 90 both show half milliseconds, code 5 as 2.5 and code 7 as 3.5, but with
    // different unit texts; zero shows as 0 with no decimal.
    QTest::newRow("half ms 89") << "mult89" << 5 << QStringLiteral("2.5毫秒");
    QTest::newRow("half ms 89 zero") << "mult89" << 0 << QStringLiteral("0毫秒");
    QTest::newRow("half ms 90") << "mult90" << 7 << "3.5ms";
    // dBu codes are offset by 20: 15 is -5dBu and 40 is 20dBu.
    QTest::newRow("dbu") << "mult160" << 15 << "-5dBu";
    QTest::newRow("dbu top") << "mult160" << 40 << "20dBu";
}

void TestSpinBoxes::textFromCode()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(QString, shown);
    auto box = makeBox(kind);
    QVERIFY(box);
    box->setValue(value);
    // Checking the value first catches a code clamped by the box's range, which would otherwise
    // make the text check test a different code.
    QCOMPARE(box->value(), value);
    QCOMPARE(box->text(), shown);
}

void TestSpinBoxes::codeFromText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    // Typed frequencies snap to the nearest table entry, so 999 reads as code 238, the code for
    // 1000. Text below the table gives 0, and text above gives 395, one past the last shown code
    // 394, which the box clamps when the text is typed.
    QTest::newRow("freq exact") << "freq" << 0 << "1000Hz" << 238;
    QTest::newRow("freq between") << "freq" << 0 << "999 Hz" << 238;
    QTest::newRow("freq below table") << "freq" << 7 << "5" << 0;
    QTest::newRow("freq above table") << "freq" << 7 << "25000" << 395;
    QTest::newRow("freq no number") << "freq" << 7 << "Hz" << 0;
    // mixx rounds to the nearest 0.5 dB code: -2.5 is 180-5=175. Empty text reads as the 0 dB code
    // 180, while a lone minus keeps the current code.
    QTest::newRow("mixx") << "mixx" << 0 << "-2.5" << 175;
    QTest::newRow("mixx empty") << "mixx" << 7 << "" << 180;
    QTest::newRow("mixx lone minus") << "mixx" << 7 << "-" << 7;
    QTest::newRow("mixy") << "mixy" << 0 << "-0.3" << 12;
    QTest::newRow("eqq 1 octave") << "eqq" << 0 << "1" << 32;
    // A bandwidth wider than the table reads as 40.
    QTest::newRow("eqq too wide") << "eqq" << 0 << "9" << 40;
    // The attack unit is optional, so 12ms and a bare 1.23 both read.
    QTest::newRow("attack 12 ms") << "attack" << 0 << "12ms" << 101;
    QTest::newRow("attack bare") << "attack" << 0 << "1.23" << 61;
    QTest::newRow("release") << "release" << 0 << "0.15s" << 63;
    QTest::newRow("hex lower") << "hex" << 0 << "ff" << 255;
    QTest::newRow("hex one digit") << "hex" << 0 << "a" << 10;
    // Gain text rounds to the nearest 0.5 dB step: -2.3 dB is 4.6 steps below the 0 dB code 80,
    // giving 75. A missing number reads as 0 dB, but a lone minus or a missing unit keeps the
    // current code.
    QTest::newRow("gain") << "outgain" << 0 << "-2.3dB" << 75;
    QTest::newRow("gain blank suffix") << "okgain" << 0 << "1.5 dB" << 63;
    QTest::newRow("gain empty number") << "micgain" << 7 << "dB" << 48;
    QTest::newRow("gain lone minus") << "micgain" << 7 << "-dB" << 7;
    QTest::newRow("gain without unit") << "subgain" << 7 << "3" << 7;
    QTest::newRow("switch on") << "mult0" << 0 << "on" << 1;
    QTest::newRow("switch off") << "mult0" << 1 << "OFF" << 0;
    // Level type 1 rounds the same way: -2.3 dB counted down from 0 dB at code 60 gives 55.
    QTest::newRow("level") << "mult1" << 0 << "-2.3dB" << 55;
    QTest::newRow("level empty") << "mult54" << 7 << "dB" << 60;
    QTest::newRow("level lone minus") << "mult54" << 7 << "-dB" << 7;
    QTest::newRow("level without unit") << "mult54" << 7 << "-3" << 7;
    // Phase reads + as 0 and any other text, even empty text, as 1.
    QTest::newRow("phase +") << "mult2" << 1 << "+" << 0;
    QTest::newRow("phase other") << "mult2" << 0 << "" << 1;
    // A bare percent sign reads as 0, not as the current code.
    QTest::newRow("percent") << "mult41" << 0 << "42%" << 42;
    QTest::newRow("percent none") << "mult41" << 5 << "%" << 0;
    // Hz lists accept the unit in either case or omitted. A value not in the list, such as 351,
    // reads as 0, the OFF code.
    QTest::newRow("hz bare") << "mult43" << 0 << "350" << 7;
    QTest::newRow("hz lower") << "mult43" << 0 << "350hz" << 7;
    QTest::newRow("hz upper") << "mult43" << 0 << "350Hz" << 7;
    QTest::newRow("hz off") << "mult43" << 3 << "OFF" << 0;
    QTest::newRow("hz other") << "mult83" << 3 << "351" << 0;
    // kHz codes count whole kHz from 8, so 12 is 4 and 16 is 8.
    QTest::newRow("khz 8 reads 0") << "mult44" << 3 << "8KHz" << 0;
    QTest::newRow("khz 12") << "mult44" << 0 << "12" << 4;
    QTest::newRow("khz 16 lower") << "mult44" << 0 << "16khz" << 8;
    // Tens of ms divide by ten, so 640ms is 64.
    QTest::newRow("tens ms 30") << "mult46" << 0 << "30ms" << 3;
    QTest::newRow("tens ms 0") << "mult46" << 5 << "0ms" << 0;
    QTest::newRow("tens ms 640") << "mult46" << 0 << "640ms" << 64;
    QTest::newRow("tens ms 250") << "mult81" << 0 << "250ms" << 25;
    QTest::newRow("filters 2") << "mult56" << 0 << "2 filters" << 1;
    QTest::newRow("filters 4") << "mult56" << 1 << "4 FILTERS" << 0;
    // Reverb names read as their table index. A name held by both 0 and 1 reads as 1, and an
    // unknown name reads as 0.
    QTest::newRow("reverb name") << "mult80" << 0 << "Cathedral" << 14;
    QTest::newRow("reverb twice named") << "mult80" << 0 << QStringLiteral("关") << 1;
    QTest::newRow("reverb unknown") << "mult80" << 5 << "Hall" << 0;
    // Seconds read in tenths, so 2.5s is 25 and 3s is 30. Blank text reads as 0, but a bare unit
    // keeps the current code.
    QTest::newRow("seconds") << "mult82" << 0 << "2.5s" << 25;
    QTest::newRow("seconds whole") << "mult82" << 0 << "3s" << 30;
    QTest::newRow("seconds blank") << "mult82" << 9 << " " << 0;
    QTest::newRow("seconds none") << "mult82" << 9 << "s" << 9;
    // The half-ms types double the number, 2.5 to 5 and 3.5 to 7, and need their own unit; without
    // it the current code stays.
    QTest::newRow("half ms 89") << "mult89" << 0 << QStringLiteral("2.5毫秒") << 5;
    QTest::newRow("half ms 89 empty") << "mult89" << 3 << QStringLiteral("毫秒") << 0;
    QTest::newRow("half ms 89 no unit") << "mult89" << 3 << "2.5" << 3;
    QTest::newRow("half ms 90") << "mult90" << 0 << "3.5ms" << 7;
    QTest::newRow("half ms 90 no unit") << "mult90" << 3 << "3.5" << 3;
    // dBu adds the offset 20, so -5 gives 15 and 5 gives 25.
    QTest::newRow("dbu negative") << "mult160" << 0 << "-5dBu" << 15;
    QTest::newRow("dbu positive") << "mult160" << 0 << "5dBu" << 25;
    QTest::newRow("dbu lone minus") << "mult160" << 9 << "-dBu" << 9;
    // A type with no rule of its own reads any text as 0.
    QTest::newRow("unknown type") << "mult3" << 1 << "12dB" << 0;
}

void TestSpinBoxes::codeFromText()
{
    QFETCH(QString, kind);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(int, code);
    auto box = makeBox(kind);
    QVERIFY(box);
    box->setValue(current);
    QCOMPARE(box->value(), current);
    QCOMPARE(box->valueFromText(typed), code);
}

// Every code a box shows reads back as itself, and the validator accepts the text.
void TestSpinBoxes::shownTextReadsBack_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* k : {"freq", "mixx", "mixy", "eqq", "attack", "release", "hex", "outgain", "okgain",
                          "micgain", "subgain"})
        QTest::newRow(k) << QString::fromLatin1(k);
    for (int t : {0, 1, 2, 41, 43, 44, 46, 56, 80, 81, 82, 89, 90, 160})
        QTest::newRow(qPrintable(QStringLiteral("mult%1").arg(t))) << QStringLiteral("mult%1").arg(t);
}

void TestSpinBoxes::shownTextReadsBack()
{
    QFETCH(QString, kind);
    auto box = makeBox(kind);
    QVERIFY(box);
    // The loop covers every code from minimum to maximum as set by makeBox or setType, so each
    // added row tests that box's whole range.
    for (int v = box->minimum(); v <= box->maximum(); ++v) {
        if (kind == QLatin1String("mult80") && v == 0)
            continue; // names 0 and 1 are the same text; it reads as 1
        box->setValue(v);
        QString text = box->text();
        int pos = 0;
        const QString where = QStringLiteral("%1 code %2 text '%3'").arg(kind).arg(v).arg(text);
        QVERIFY2(box->validate(text, pos) == QValidator::Acceptable, qPrintable(where));
        QVERIFY2(box->valueFromText(text) == v, qPrintable(where));
    }
}

void TestSpinBoxes::validator_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // Kept as ints so each row can be compared with the int cast of validate's result.
    const int ok = QValidator::Acceptable, part = QValidator::Intermediate, bad = QValidator::Invalid;
    QTest::newRow("freq letters") << "freq"
                                  << "1k" << bad;
    // Intermediate marks text a user could still complete: 1000 H could become 1000 Hz, -3 could
    // gain its dB unit, and Cathe could become Cathedral.
    QTest::newRow("freq with unit") << "freq"
                                    << "1000 Hz" << ok;
    QTest::newRow("freq half unit") << "freq"
                                    << "1000 H" << part;
    QTest::newRow("hex three digits") << "hex"
                                      << "FFF" << bad;
    QTest::newRow("hex not hex") << "hex"
                                 << "G" << bad;
    QTest::newRow("gain needs unit") << "outgain"
                                     << "-3" << part;
    QTest::newRow("gain") << "outgain"
                          << "-3dB" << ok;
    QTest::newRow("level letters") << "mult1"
                                   << "x dB" << bad;
    // The Invalid rows show the digit limits: percent takes at most three digits, seconds one
    // before the point, dBu two, and hex two.
    QTest::newRow("percent four digits") << "mult41"
                                         << "1000%" << bad;
    QTest::newRow("seconds two digits") << "mult82"
                                        << "12s" << bad;
    QTest::newRow("half ms 89 wrong unit") << "mult89"
                                           << "2.5ms" << bad;
    QTest::newRow("half ms 90 wrong unit") << "mult90" << QStringLiteral("2.5毫秒") << bad;
    QTest::newRow("reverb prefix") << "mult80"
                                   << "Cathe" << part;
    QTest::newRow("dbu three digits") << "mult160"
                                      << "100dBu" << bad;
}

void TestSpinBoxes::validator()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, state);
    auto box = makeBox(kind);
    int pos = 0;
    QCOMPARE(int(box->validate(text, pos)), state);
}

void TestSpinBoxes::unknownTypeKeepsPreviousRule()
{
    // setType(3) changes only the type field. The suffix, pattern and maximum from type 1 stay,
    // and the text shows the suffix with no number.
    CMultSpinBox box;
    box.setType(1);
    box.setValue(50);
    const QString pattern = box.pattern();
    box.setType(3);
    QCOMPARE(box.type, 3);
    QCOMPARE(box.suffix(), QStringLiteral("dB"));
    QCOMPARE(box.pattern(), pattern);
    QCOMPARE(box.maximum(), 60);
    QCOMPARE(box.text(), QStringLiteral("dB"));
    // A known type after it sets its own rule; a type without suffix clears it.
    box.setType(0);
    QCOMPARE(box.suffix(), QString());
    // Maximum 1 clamps the earlier value 50 down to 1, which type 0 shows as ON.
    QCOMPARE(box.maximum(), 1);
    QCOMPARE(box.text(), QStringLiteral("ON"));
}

void TestSpinBoxes::lowFrequencyBoxShowsOff()
{
    LOWFRQSpinBox box;
    // With range 19..200, the value 19 shows off and other values show their number with no
    // decimals.
    box.setDecimals(0);
    box.setRange(19, 200);
    box.setValue(19);
    QCOMPARE(box.text(), QStringLiteral("off"));
    box.setValue(120);
    QCOMPARE(box.text(), QStringLiteral("120"));
}

// Typed text goes through validate and valueFromText, and the box clamps the code.
void TestSpinBoxes::typedTextIsClamped()
{
    CFreqSpinBox freq;
    freq.setRange(0, FREQ_CODE_MAX);
    // 25000 reads as a code past the range, and the box clamps it to FREQ_CODE_MAX; 1000 then
    // reads as 238.
    editOf(&freq)->setText(QStringLiteral("25000"));
    QCOMPARE(freq.value(), FREQ_CODE_MAX);
    editOf(&freq)->setText(QStringLiteral("1000"));
    QCOMPARE(freq.value(), 238);

    CEQQSpinBox q;
    // 9 reads past the bandwidth table and is clamped to BANDWIDTH_CODE_MAX.
    editOf(&q)->setText(QStringLiteral("9"));
    QCOMPARE(q.value(), BANDWIDTH_CODE_MAX);

    CMultSpinBox tens;
    tens.setType(46);
    editOf(&tens)->setText(QStringLiteral("30ms"));
    QCOMPARE(tens.value(), 3);
}

void TestSpinBoxes::focusSelectsNumberOnce()
{
    QWidget window;
    auto* box = new CFreqSpinBox(&window);
    box->setRange(0, FREQ_CODE_MAX);
    box->setSuffix(QStringLiteral("Hz"));
    box->setValue(238);
    box->setGeometry(10, 10, 120, 26);
    auto* other = new QSpinBoxCliced(&window);
    other->setGeometry(10, 50, 120, 26);
    window.resize(200, 100);
    // Focus only moves within an active window, so the test waits for activation before giving
    // focus to the other box.
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QLineEdit* edit = box->findChild<QLineEdit*>();
    QVERIFY(edit);
    // The click at x=5 lands on the number. On focus the box selects only the number, 1000 for
    // code 238, without the Hz suffix, and selectAllPending is clear afterwards.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QTRY_VERIFY(box->hasFocus());
    QTRY_COMPARE(edit->selectedText(), QStringLiteral("1000"));
    QVERIFY(!box->selectAllPending);

    // A second click inside the focused box places the cursor and does not select again.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    // Processing events after the repaint lets any deferred selection run before the check that
    // none happened.
    box->update();
    QCoreApplication::processEvents();
    QCOMPARE(edit->selectedText(), QString());

    // Typing replaces the selected number.
    other->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QTRY_COMPARE(edit->selectedText(), QStringLiteral("1000"));
    // The typed 2000 replaces the selected number, so the value becomes 274, the code for 2000.
    QTest::keyClicks(edit, QStringLiteral("2000"));
    QCOMPARE(box->value(), 274);
}

void TestSpinBoxes::leftmostLongest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("capture");
    // The tail must cover all the text after the head, and the head is as long as that allows. In
    // 30ms, a head of 30 would leave ms, which (0ms)? cannot cover, so the head is 3.
    QTest::newRow("tens of ms") << "30ms"
                                << "\\d{0,2}"
                                << "(\\s*)(0ms)?" << true << "3";
    QTest::newRow("seconds") << "2.5s"
                             << "(\\d)|(\\d\\.)|(\\d\\.\\d)|(\\ )"
                             << "(s)?" << true << "2.5";
    // The head starts at the leftmost place where head and tail together cover the rest of the
    // text. Starting at x nothing fits, so the head starts at the minus and captures -1.5.
    QTest::newRow("number before unit") << "x-1.5 dB"
                                        << "(\\-)?([0-9]+(\\.))?[0-9]*"
                                        << "(\\s*)(dB)" << true << "-1.5";
    // Without the required unit no split exists, so found is false. Empty text with empty patterns
    // is found, with an empty capture.
    QTest::newRow("no unit") << "12"
                             << "[0-9]*"
                             << "dB" << false << "";
    QTest::newRow("empty text") << ""
                                << "[0-9]*"
                                << "" << true << "";
}

void TestSpinBoxes::leftmostLongest()
{
    QFETCH(QString, text);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(bool, found);
    QFETCH(QString, capture);
    QString got;
    QCOMPARE(spintext::leftmostLongestHead(text, head, tail, &got), found);
    // Rows where nothing is found leave the capture unchecked.
    if (found)
        QCOMPARE(got, capture);
}

QTEST_MAIN(TestSpinBoxes)
#include "tst_spinboxes.moc"

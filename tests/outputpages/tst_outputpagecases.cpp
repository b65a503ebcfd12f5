// What the four output pages (center, main, subwoofer, surround) share, one table over
// them: a volume limit bounds what the gain row shows and accepts, the covers follow the
// locks and the automatic sing/dance switching, a program load fills the values and the
// page shows them only on its own refreshes, and an edit still pending when sing and dance
// switch goes to the copy it was made on.
#include "commands.h"
#include "conversions.h"
#include "music/formcenterparams.h"
#include "music/formcinemavol.h"
#include "music/formsubparams.h"
#include "music/formsurroundparams.h"
#include "outputpagetest.h"
#include "recordingdevice.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QHash>

#include <functional>
#include <memory>

// Registered so SentOp and lists of it can be data columns, fetched with QFETCH and compared with
// QCOMPARE.
Q_DECLARE_METATYPE(SentOp)
Q_DECLARE_METATYPE(QList<SentOp>)

namespace
{

using Values = QHash<QString, int>;

// One output page: how it is made, the channel the channel bar selects for it (-1: the
// page serves one channel whatever is selected), its gain row and the values it keeps.
struct PageKind {
    // Builds a fresh page each time a test opens this kind.
    std::function<std::unique_ptr<CDevicePage>()> make;
    // Channel chosen with selectSide before the page is used; -1 skips the selection.
    int side;
    // Object names looked up with findChild on the page, as are those of the gain box.
    const char* gainSlider;
    const char* gainBox;
    // Reads the values the page stores (not what its controls show) into a name-to-number map, so
    // data rows can name the values they expect.
    std::function<Values(CDevicePage*)> values;
};

// The center and main pages are both passed here as an OutputMixPage, so they share these six
// names; each kind adds its own.
Values mixValues(const OutputMixPage& p)
{
    return {{"gain", p.gain.value},       {"musicMix", p.musicMix.value},   {"directMix", p.directMix.value},
            {"echoMix", p.echoMix.value}, {"reverbMix", p.reverbMix.value}, {"phase", p.phase.value}};
}

const PageKind& kindOf(const QString& name)
{
    // Built once, on the first call; the data rows use only these four keys.
    static const QHash<QString, PageKind> kinds = {
        {"center",
         {[] { return std::make_unique<FormCenterParams>(); }, -1, "sldr_output", "spinBox_output",
          [](CDevicePage* page) {
              auto* p = static_cast<FormCenterParams*>(page);
              Values v = mixValues(*p);
              v.insert("delay", p->delay.value);
              return v;
          }}},
        {"main",
         {[] { return std::make_unique<FormCinemaVol>(); }, CH_MAIN_L, "sldr_output", "spinBox_output",
          [](CDevicePage* page) { return mixValues(*static_cast<FormCinemaVol*>(page)); }}},
        {"sub",
         {[] { return std::make_unique<FormSubParams>(); }, -1, "sldr_outputgain", "spinBox_outputgain",
          [](CDevicePage* page) {
              auto* p = static_cast<FormSubParams*>(page);
              // The subwoofer keeps delay and compThreshold as plain ints, so they are read
              // without .value.
              return Values{{"gain", p->outputGain.value},
                            {"directMix", p->directMix.value},
                            {"musicMix", p->musicMix.value},
                            {"phase", p->phase.value},
                            {"delay", p->delay},
                            {"compThreshold", p->compThreshold}};
          }}},
        {"surround",
         {[] { return std::make_unique<FormSurroundParams>(); }, CH_SURROUND_L, "slider_output_gain",
          "spinbox_output_gain",
          [](CDevicePage* page) {
              auto* p = static_cast<FormSurroundParams*>(page);
              return Values{{"gain", p->gain.value},           {"musicMix", p->musicMix.value},
                            {"directMix", p->directMix.value}, {"echoMix", p->echoMix.value},
                            {"reverbMix", p->reverbMix.value}, {"phase", p->phase.value}};
          }}},
    };
    return *kinds.find(name);
}

// Builds an expected send in the form the recording device logs: group name, index and value.
SentOp op(const char* name, int index, int value)
{
    return SentOp{QString::fromLatin1(name), index, value};
}

// Offset, value ... of the current program.
void setBytes(const QList<int>& flat)
{
    // Reads the list as offset/value pairs, stopping at i + 1 < size, so a trailing odd entry is
    // ignored; {394, 60, 395, 11} sets two bytes.
    for (int i = 0; i + 1 < flat.size(); i += 2)
        g_currentProgram[size_t(flat[i])] = uint8_t(flat[i + 1]);
}

} // namespace

// Each test opens one page kind from the table, drives it through the recording device dev() and
// compares what dev().sent logs.
class TestOutputPageCases : public OutputPageScope
{
    Q_OBJECT

    std::unique_ptr<CDevicePage> page;
    // Points into kindOf's static table, so it stays valid after open returns.
    const PageKind* kind = nullptr;

    // The scope is opened before the page is made and the page is shown last; cleanup takes them
    // down in the reverse order.
    void open(const QString& name)
    {
        kind = &kindOf(name);
        openScope();
        page = kind->make();
        showPage(page.get());
    }

    // Finds a child by object name and yields null if there is none; userEdits and checkShown turn
    // that null into a failure naming the bad entry.
    QWidget* control(const QString& name) const { return page->findChild<QWidget*>(name); }
    QAbstractSlider* gainSlider() const { return page->findChild<QAbstractSlider*>(kind->gainSlider); }
    // A cover counts as shown whenever it is not hidden.
    bool shown(const QString& cover) const { return !control(cover)->isHidden(); }
    Values values() const { return kind->values(page.get()); }
    // Called by name through the meta-object system, so changedance must be a slot or invokable;
    // if the call fails, the test fails.
    void changedance() { QVERIFY(QMetaObject::invokeMethod(page.get(), "changedance")); }

    // "control=value": the user sets a slider or a value box.
    void userEdits(const QStringList& edits)
    {
        for (const QString& e : edits) {
            const QStringList kv = e.split(QLatin1Char('='));
            QWidget* w = control(kv.at(0));
            QVERIFY2(w, qPrintable(e));
            // Value boxes take a double and anything else is treated as a slider taking an int, so
            // "spinBox_music_delay=2.5" and "sldr_output=50" both work.
            if (auto* box = qobject_cast<QDoubleSpinBox*>(w))
                userSets(box, kv.at(1).toDouble());
            else
                userSets(qobject_cast<QAbstractSlider*>(w), kv.at(1).toInt());
        }
    }
    // "control=value": what a slider, a value box or a button (1 checked) shows.
    void checkShown(const QString& check)
    {
        const QStringList kv = check.split(QLatin1Char('='));
        QWidget* w = control(kv.at(0));
        QVERIFY2(w, qPrintable(check));
        // Starts at -1, so a control that is no slider, box or button fails against any other
        // expected value.
        double value = -1;
        if (auto* s = qobject_cast<QAbstractSlider*>(w))
            value = s->value();
        else if (auto* box = qobject_cast<QDoubleSpinBox*>(w))
            value = box->value();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            value = b->isChecked() ? 1 : 0;
        // Compared as doubles, so a box's 3.3 and a button's 1 fit the same "control=value" form.
        QCOMPARE(value, kv.at(1).toDouble());
    }

private slots:
    void cleanup()
    {
        // The page is destroyed before the scope it was made in.
        log.reset();
        page.reset();
        scope.reset();
    }

    // A limit of the page's group bounds the gain row; the stored gain keeps its value and
    // the clamped one is not sent, also while the slider or the box that it clamps holds
    // the focus.
    void volumeLimit_data()
    {
        // The group is the group or channel named in the limit notification; sliderMax is the
        // maximum the gain slider should have afterwards.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("sliderMax");
        QTest::addColumn<QString>("focus"); // the gain control that holds the focus, or none
        // A matching limit of 61 caps the slider at 61, while the page keeps the 70 set before.
        QTest::newRow("center") << "center" << int(VOLUME_GROUP_CENTER) << 61 << 61 << "slider";
        QTest::newRow("center, box focused") << "center" << int(VOLUME_GROUP_CENTER) << 61 << 61 << "box";
        // When the group is another page's, the slider keeps its own maximum: 73 for center, main
        // and surround, 81 for the subwoofer.
        QTest::newRow("center, main group") << "center" << int(VOLUME_GROUP_MAIN) << 61 << 73 << "slider";
        // The main page, with CH_MAIN_L selected, is capped by a limit for either main channel;
        // the surround rows show the same for its two channels.
        QTest::newRow("main 7") << "main" << int(CH_MAIN_L) << 60 << 60 << "slider";
        QTest::newRow("main 8") << "main" << int(CH_MAIN_R) << 60 << 60 << "slider";
        QTest::newRow("main 8, box focused") << "main" << int(CH_MAIN_R) << 60 << 60 << "box";
        QTest::newRow("main, center group") << "main" << int(VOLUME_GROUP_CENTER) << 60 << 73 << "slider";
        QTest::newRow("sub") << "sub" << int(VOLUME_GROUP_SUB) << 61 << 61 << "none";
        QTest::newRow("sub, slider focused") << "sub" << int(VOLUME_GROUP_SUB) << 61 << 61 << "slider";
        QTest::newRow("sub, box focused") << "sub" << int(VOLUME_GROUP_SUB) << 61 << 61 << "box";
        QTest::newRow("sub, surround group") << "sub" << int(VOLUME_GROUP_SURROUND) << 61 << 81 << "none";
        QTest::newRow("sub, main group") << "sub" << int(VOLUME_GROUP_MAIN) << 61 << 81 << "none";
        QTest::newRow("surround 9") << "surround" << int(CH_SURROUND_L) << 61 << 61 << "none";
        QTest::newRow("surround 9, slider focused")
            << "surround" << int(CH_SURROUND_L) << 61 << 61 << "slider";
        QTest::newRow("surround 10") << "surround" << int(CH_SURROUND_R) << 61 << 61 << "none";
        QTest::newRow("surround 10, box focused") << "surround" << int(CH_SURROUND_R) << 61 << 61 << "box";
        QTest::newRow("surround, sub group") << "surround" << int(VOLUME_GROUP_SUB) << 61 << 73 << "none";
    }
    void volumeLimit()
    {
        QFETCH(QString, kind);
        QFETCH(int, group);
        QFETCH(int, limit);
        QFETCH(int, sliderMax);
        QFETCH(QString, focus);
        open(kind);
        if (this->kind->side >= 0)
            selectSide(this->kind->side);
        QAbstractSlider* slider = gainSlider();
        auto* box = page->findChild<QDoubleSpinBox*>(this->kind->gainBox);
        // 70 is set and sent before the limit, so the later count of one proves that the clamp
        // sends nothing.
        userSets(slider, 70);
        ticks(2);
        QCOMPARE(dev().sent.size(), 1);
        // The "slider" rows change nothing here and leave the focus where the edit left it.
        if (focus == QLatin1String("box")) {
            box->setFocus();
            QVERIFY(box->hasFocus());
        } else if (focus == QLatin1String("none")) {
            slider->clearFocus();
        }
        dev().notify(NOTIFY_VOLUME_LIMIT, limit, group);
        QCOMPARE(slider->maximum(), sliderMax);
        // The box's maximum and value follow the slider's through GainHalfDb::toDb, so both rows
        // stay in step.
        QCOMPARE(box->maximum(), double(GainHalfDb::toDb(sliderMax)));
        QCOMPARE(slider->value(), qMin(70, sliderMax));
        QCOMPARE(box->value(), double(GainHalfDb::toDb(qMin(70, sliderMax))));
        // The clamp changes only what is shown; the stored gain keeps 70.
        QCOMPARE(values().value("gain"), 70);
        ticks(2);
        QCOMPARE(dev().sent.size(), 1);
    }

    // The volume cover follows the device information, the parameters' cover the tick, the
    // rows' cover the automatic switching; a tick that ends after a send may leave the
    // covers as they were, and a device-information refresh may cover the parameters while
    // the switching is automatic.
    void covers_data()
    {
        QTest::addColumn<QString>("kind");
        // Each lock is a device-information byte index and the mask set in it.
        QTest::addColumn<QList<int>>("volumeLock"); // byte, mask
        QTest::addColumn<QList<int>>("paramsLock");
        QTest::addColumn<QStringList>("covers"); // volume, parameters, rows
        // Only the surround row leaves the rows' cover down on the tick that sends, and only the
        // subwoofer covers its parameters on a refresh while switching is automatic.
        QTest::addColumn<bool>("coversAfterSends");
        QTest::addColumn<bool>("paramsWhileAutomatic");
        QTest::addColumn<QStringList>("uncovered"); // controls that lie outside every cover
        // The center's delay slider must lie outside all three covers, since the delay belongs to
        // no sing/dance copy.
        QTest::newRow("center") << "center" << QList<int>{2, 0x40} << QList<int>{2, 0x80}
                                << QStringList{"THR_centvol", "THR_param", "THR_vol"} << false << false
                                << QStringList{"sldr_music_delay"};
        QTest::newRow("main") << "main" << QList<int>{2, 0x08} << QList<int>{3, 0x01}
                              << QStringList{"THR_mainvol", "THR_param_2", "THR_param"} << false << false
                              << QStringList{};
        QTest::newRow("sub") << "sub" << QList<int>{2, 0x10} << QList<int>{2, 0x20}
                             << QStringList{"THR_subvol", "THR_param", "THR_vol"} << false << true
                             << QStringList{};
        QTest::newRow("surround") << "surround" << QList<int>{1, 0x40} << QList<int>{1, 0x80}
                                  << QStringList{"THR_survol", "THR_param", "THR_vol"} << true << false
                                  << QStringList{};
    }
    void covers()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, volumeLock);
        QFETCH(QList<int>, paramsLock);
        QFETCH(QStringList, covers);
        QFETCH(bool, coversAfterSends);
        QFETCH(bool, paramsWhileAutomatic);
        QFETCH(QStringList, uncovered);
        open(kind);
        const QString volume = covers[0], params = covers[1], rows = covers[2];

        // Byte 0 is set to 1 alongside the volume lock; the refresh raises the volume cover at
        // once, but the parameters' cover waits for a tick.
        dev().setDeviceInfoByte(0, 1);
        dev().setDeviceInfoByte(volumeLock[0], volumeLock[1]);
        dev().notify(REFRESH_DEVICE_INFO, 0, 0);
        QVERIFY(shown(volume));
        QVERIFY(!shown(params));
        // When both locks share a byte the masks are ORed so the volume lock stays set: center
        // gives 0x80 | 0x40 = 0xC0 in byte 2, while main writes only 0x01 to byte 3.
        dev().setDeviceInfoByte(paramsLock[0],
                                paramsLock[1] | (paramsLock[0] == volumeLock[0] ? volumeLock[1] : 0));
        ticks(1);
        QVERIFY(shown(params));
        QVERIFY(!shown(rows));
        // Clearing byte 0 and refreshing drops both covers without a tick.
        dev().setDeviceInfoByte(0, 0);
        dev().notify(REFRESH_DEVICE_INFO, 0, 0);
        QVERIFY(!shown(volume));
        QVERIFY(!shown(params));

        // Automatic switching, with a dance edit on its way.
        g_currentProgram[ProgramImage::autoFlag] = 0;
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        if (this->kind->side >= 0)
            selectSide(this->kind->side);
        // A gain edit is left pending so the next tick has something to send.
        userSets(gainSlider(), 3);
        ticks(1);
        // After the tick that sends, the rows' cover is up on center, main and subwoofer but still
        // down on surround; one more tick raises it everywhere.
        QCOMPARE(shown(rows), !coversAfterSends);
        ticks(1);
        QVERIFY(shown(rows));
        // A refresh keeps the rows covered and the volume uncovered; only the subwoofer covers its
        // parameters here, until the next tick clears them.
        dev().notify(REFRESH_DEVICE_INFO, 0, 0);
        QVERIFY(shown(rows));
        QVERIFY(!shown(volume));
        QCOMPARE(shown(params), paramsWhileAutomatic);
        ticks(1);
        QVERIFY(!shown(params));
        QVERIFY(shown(rows));

        // Each listed control's rectangle must not overlap any cover's rectangle.
        for (const QString& name : uncovered)
            for (const QString& cover : covers)
                QVERIFY(!control(cover)->geometry().intersects(control(name)->geometry()));
    }

    // A program load fills the values, a send still pending carrying the loaded byte; the
    // controls show them only on the refreshes, switches and ticks the steps name.
    void programLoadFillsTheValuesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        // Value written to singDanceSelect before the load: 0 or 1.
        QTest::addColumn<int>("selector");
        QTest::addColumn<QStringList>("edits"); // before the load
        QTest::addColumn<QList<int>>("bytes");  // offset, value ...
        QTest::addColumn<QStringList>("loaded");
        // "tick", "limits" (NOTIFY_LIMITS_APPLIED), "changedance", or what a control shows.
        QTest::addColumn<QStringList>("steps");
        // Checked against the whole log after every "tick" step, so it lists all sends so far.
        QTest::addColumn<QList<SentOp>>("sent"); // after every tick

        // With selector 1 the gain comes from offset 394 (60), not from 381 (99); the slider shows
        // the old 41 until the limits arrive, and the delay of 33 shows as 3.3 in the box.
        QTest::newRow("center") << "center" << 1 << QStringList{}
                                << QList<int>{394, 60, 395, 11, 396, 12, 397, 13,
                                              406, 1,  408, 14, 385, 33, 381, 99}
                                << QStringList{"gain=60", "echoMix=13", "reverbMix=14", "phase=1", "delay=33"}
                                << QStringList{"sldr_output=41",
                                               "limits",
                                               "sldr_output=60",
                                               "sldr_music_delay=33",
                                               "spinBox_music_delay=3.3",
                                               "radio_cenphase180_off=1",
                                               "tick",
                                               "tick"}
                                << QList<SentOp>{};
        // Until the limits arrive the page shows the loaded values, the reverb row aside.
        QTest::newRow("main") << "main" << 0 << QStringList{"sldr_music=30"}
                              << QList<int>{256, 60, 257, 8, 284, 5} << QStringList{"gain=60", "reverbMix=5"}
                              << QStringList{"sldr_output=0", "limits", "sldr_output=60",
                                             "sldr_effrev=0", "tick",   "sldr_effrev=5"}
                              << QList<SentOp>{op("main", 1, 8)};
        // Selector 1 takes the gain from the dance copy (55) rather than the sing copy (44); the
        // pending direct edit of 10 is sent as 0, and the gain shows 55 only after changedance.
        QTest::newRow("sub")
            << "sub" << 1 << QStringList{"sldr_directgain=10"}
            << QList<int>{ProgramImage::subSing,
                          44,
                          ProgramImage::subSing + 4,
                          12,
                          ProgramImage::subDance,
                          55,
                          ProgramImage::subDance + 12,
                          1,
                          ProgramImage::compressors + 6 * 7 + 1,
                          30}
            << QStringList{"gain=55", "phase=1", "delay=12", "compThreshold=30"}
            << QStringList{"sldr_outputgain=41",      "tick",         "changedance", "sldr_outputgain=55",
                           "btn_phase_180=1",         "sldr_delay=0", "limits",      "sldr_delay=12",
                           "slider_comp_threshold=30"}
            << QList<SentOp>{op("sub", OUT_PARAM_DIRECT_MIX, 0)};
        // As on main, the pending music edit of 30 is sent with the loaded 8 from offset 423.
        QTest::newRow("surround") << "surround" << 0 << QStringList{"slider_music_2=30"}
                                  << QList<int>{422, 60, 423, 8} << QStringList{"gain=60"}
                                  << QStringList{"slider_output_gain=0", "tick", "slider_output_gain=60"}
                                  << QList<SentOp>{op("surround", 1, 8)};
    }
    void programLoadFillsTheValuesOnly()
    {
        QFETCH(QString, kind);
        QFETCH(int, selector);
        QFETCH(QStringList, edits);
        QFETCH(QList<int>, bytes);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, steps);
        QFETCH(QList<SentOp>, sent);
        open(kind);
        // The copy is chosen and the edits are made before the load, so the edits are still
        // pending when the bytes change.
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(selector);
        if (this->kind->side >= 0)
            selectSide(this->kind->side);
        userEdits(edits);
        setBytes(bytes);
        dev().notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        const Values v = values();
        for (const QString& l : loaded) {
            const QStringList kv = l.split(QLatin1Char('='));
            // A missing name gives -1 and fails against any expected value.
            QCOMPARE(v.value(kv.at(0), -1), kv.at(1).toInt());
        }
        // Steps run in order, so every check sees only the refreshes and ticks listed before it.
        for (const QString& step : steps) {
            if (step == QLatin1String("tick")) {
                ticks(1);
                QCOMPARE(dev().sent, sent);
            } else if (step == QLatin1String("limits")) {
                dev().notify(NOTIFY_LIMITS_APPLIED, 0, 0);
            } else if (step == QLatin1String("changedance")) {
                changedance();
            } else {
                checkShown(step);
            }
        }
    }

    // The edit is sent and stored for the copy it was made on before the other copy
    // shows; nothing is left over for the ticks.
    void editThenSingDanceSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("bytes"); // offset, value ... before
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QList<SentOp>>("atSwitch");
        QTest::addColumn<QList<int>>("stored"); // offset, value ... after the switch
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<QList<SentOp>>("sentInAll");

        // The delay is no copy's: it keeps its value and goes on its tick.
        QTest::newRow("center") << "center" << QList<int>{394, 44}
                                << QStringList{"sldr_output=50", "sldr_music_delay=30"}
                                << QList<SentOp>{op("center", 0, 50)} << QList<int>{381, 50, 394, 44}
                                << QStringList{"sldr_output=44", "sldr_music_delay=30"}
                                << QList<SentOp>{op("center", 0, 50), op("delay", CH_CENTER, 30)};
        QTest::newRow("main") << "main" << QList<int>{270, 44} << QStringList{"sldr_output=50"}
                              << QList<SentOp>{op("main", 0, 50)} << QList<int>{256, 50, 270, 44}
                              << QStringList{"sldr_output=44"} << QList<SentOp>{op("main", 0, 50)};
        // At the switch the music mix is sent before the gain even though the gain was edited
        // first, and both land in the sing copy while the dance gain keeps 66.
        QTest::newRow("sub") << "sub" << QList<int>{ProgramImage::subDance, 66}
                             << QStringList{"sldr_outputgain=50", "sldr_musicgain=33"}
                             << QList<SentOp>{op("sub", OUT_PARAM_MUSIC_MIX, 33),
                                              op("sub", OUT_PARAM_GAIN, 50)}
                             << QList<int>{ProgramImage::subSing,  50, ProgramImage::subSing + 1, 33,
                                           ProgramImage::subDance, 66}
                             << QStringList{"sldr_outputgain=66"}
                             << QList<SentOp>{op("sub", OUT_PARAM_MUSIC_MIX, 33),
                                              op("sub", OUT_PARAM_GAIN, 50)};
        QTest::newRow("surround") << "surround" << QList<int>{436, 44} << QStringList{"slider_output_gain=50"}
                                  << QList<SentOp>{op("surround", 0, 50)} << QList<int>{422, 50, 436, 44}
                                  << QStringList{"slider_output_gain=44"}
                                  << QList<SentOp>{op("surround", 0, 50)};
    }
    void editThenSingDanceSwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, bytes);
        QFETCH(QStringList, edits);
        QFETCH(QList<SentOp>, atSwitch);
        QFETCH(QList<int>, stored);
        QFETCH(QStringList, shownAfter);
        QFETCH(QList<SentOp>, sentInAll);
        open(kind);
        setBytes(bytes);
        if (this->kind->side >= 0)
            selectSide(this->kind->side);
        userEdits(edits);
        // Selecting the dance copy and then switching makes the page flush edits pending on the
        // sing copy before it shows the dance values.
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        changedance();
        // Compared before any tick: everything in atSwitch went out during the switch itself.
        QCOMPARE(dev().sent, atSwitch);
        for (int i = 0; i + 1 < stored.size(); i += 2)
            QCOMPARE(programByte(stored[i]), stored[i + 1]);
        for (const QString& check : shownAfter)
            checkShown(check);
        // Three ticks add only what the switch left, which is the center's delay in that row and
        // nothing in the others.
        ticks(3);
        QCOMPARE(dev().sent, sentInAll);
    }
};

// Generates main(), which creates the application object and runs each data row of every test
// slot.
QTEST_MAIN(TestOutputPageCases)
#include "tst_outputpagecases.moc"

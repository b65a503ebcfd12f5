// The sing/dance mode panel: its start state, the mode buttons, the pending sends of the two
// system parameters, program loads and the lock cover.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "commands.h"
#include "localdevice.h"
#include "output/widgetoutchannel.h"
#include "rotaryslider.h"
#include "spinboxes.h"
#include "top.h"
#include "ui_FormMainVol.h"
#include "volume/formmainvol.h"
#include <QSlider>

#include <memory>

namespace
{

using Send = std::pair<int, int>;
using Sends = QList<Send>;

// Records system parameter sends only while connected (returning false otherwise, as a failed
// send), and logs every notify code before passing it on, so the panel still gets the base class's
// notifications.
class FakeDevice : public CLocalDevice
{
public:
    Sends sends;
    QList<int> codes; // refresh codes, in order
    uint8_t language = MODEL_LANGUAGE;
    uint8_t getLanguage() override { return language; }
    bool sendSystemParam(int index, int value) override
    {
        if (!isConnected())
            return false;
        sends << Send(index, value);
        return true;
    }
    void notify(int code, int arg1, int arg2) override
    {
        codes << code;
        CLocalDevice::notify(code, arg1, arg2);
    }
};

} // namespace

// Lets Sends be used in QTest data columns and QVariant.
Q_DECLARE_METATYPE(Sends)

class TestFormMainVol : public QObject
{
    Q_OBJECT

    CTOPVMQ6 top;
    // init() creates the device, sets g_top, and only then builds the panel; cleanup() destroys
    // the panel before clearing g_top and the device.
    std::unique_ptr<FakeDevice> dev;
    std::unique_ptr<FormMainVol> panel;

    Ui::FormMainVol* ui() const { return panel->form(); }
    // Ticks until the start-up sends are consumed (offline), then goes online.
    void startOnline()
    {
        panel->sendPendingParams();
        panel->sendPendingParams();
        dev->setConnected(1);
        dev->codes.clear();
    }
    // Three characters, one each for the auto, sing and dance buttons: a letter when the button is
    // checked, '-' when it is not.
    QString checked() const
    {
        QString s;
        s += ui()->pushButtonauto->isChecked() ? 'A' : '-';
        s += ui()->pushButtonsing->isChecked() ? 'S' : '-';
        s += ui()->pushButtondance->isChecked() ? 'D' : '-';
        return s;
    }

private slots:
    void init()
    {
        // 0xEE in every byte shows that the panel's constructor writes the sing/dance and auto
        // bytes itself; the device likewise starts in mode 1, so the reset to 0 can be seen.
        g_currentProgram.fill(0xEE);
        dev = std::make_unique<FakeDevice>();
        dev->setSelectedChannel(CH_SUB);
        dev->setSingDanceMode(1);
        top.device = dev.get();
        g_top = &top;
        panel = std::make_unique<FormMainVol>();
    }
    void cleanup()
    {
        panel.reset();
        g_top = nullptr;
        dev.reset();
    }

    void startsInManualSingModeAndSendsNothingOffline()
    {
        QCOMPARE(g_currentProgram[ProgramImage::singDanceSelect], uint8_t(0));
        QCOMPARE(g_currentProgram[ProgramImage::autoFlag], uint8_t(1));
        QCOMPARE(dev->getSingDanceMode(), uint8_t(0));
        QCOMPARE(checked(), QString("-S-"));
        QVERIFY(!ui()->widget_THR_Config->isVisibleTo(panel.get()));
        // Building the panel already raised NOTIFY_CURVE_CHANGED.
        QVERIFY(dev->codes.contains(NOTIFY_CURVE_CHANGED));
        // The start-up marks are consumed by the first ticks while offline.
        startOnline();
        panel->sendPendingParams();
        QVERIFY(dev->sends.isEmpty());
    }

    // Letters map to buttons: s sing, d dance, a auto, anything else manual. Each list entry is
    // the sends expected at one tick, in order; the final empty entry proves that nothing stays
    // pending.
    void pendingSends_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QList<Sends>>("ticks");
        const int M = SYSPAR_MANUAL_MODE, D = SYSPAR_DANCE_MODE;
        QTest::newRow("sing") << "s" << QList<Sends>{{{M, 1}, {D, 0}}, {}};
        // Clicking sing a second time queues one more full round of sends, but a third click adds
        // nothing more, as the "sss" row shows.
        QTest::newRow("sing twice") << "ss" << QList<Sends>{{{M, 1}, {D, 0}}, {{M, 1}, {D, 0}}, {}};
        QTest::newRow("sing thrice") << "sss" << QList<Sends>{{{M, 1}, {D, 0}}, {{M, 1}, {D, 0}}, {}};
        QTest::newRow("dance") << "d" << QList<Sends>{{{M, 1}, {D, 1}}, {}};
        QTest::newRow("auto") << "a" << QList<Sends>{{{M, 0}}, {}};
        // After auto then sing, the first tick sends both parameters and the second sends only the
        // manual flag.
        QTest::newRow("auto then sing") << "as" << QList<Sends>{{{M, 1}, {D, 0}}, {{M, 1}}, {}};
        QTest::newRow("manual") << "m" << QList<Sends>{{{M, 1}}, {}};
    }
    void pendingSends()
    {
        QFETCH(QString, clicks);
        QFETCH(QList<Sends>, ticks);
        startOnline();
        for (QChar c : clicks) {
            QPushButton* b = c == 's'   ? ui()->pushButtonsing
                             : c == 'd' ? ui()->pushButtondance
                             : c == 'a' ? ui()->pushButtonauto
                                        : ui()->pushButtonman;
            b->click();
        }
        for (const Sends& expected : ticks) {
            dev->sends.clear();
            panel->sendPendingParams();
            QCOMPARE(dev->sends, expected);
        }
    }

    void danceButtonSwitchesTheOutputs()
    {
        startOnline();
        QList<int> codesAtSignal;
        // Captures the device's notify codes at the moment changedance fires, to check what the
        // receivers see by then.
        connect(panel.get(), &FormMainVol::changedance, this, [&] { codesAtSignal = dev->codes; });
        ui()->pushButtondance->click();
        QCOMPARE(g_currentProgram[ProgramImage::singDanceSelect], uint8_t(1));
        QCOMPARE(g_currentProgram[ProgramImage::autoFlag], uint8_t(1));
        QCOMPARE(dev->getSingDanceMode(), uint8_t(1));
        QCOMPARE(checked(), QString("--D"));
        // The receivers find band 0 selected and the selected channel's curve redrawn.
        QCOMPARE(codesAtSignal, (QList<int>{NOTIFY_BAND_SELECTED, NOTIFY_CURVE_CHANGED}));
        // The dance button does not toggle off when it is pressed again.
        ui()->pushButtondance->click(); // pressed again: stays on
        QCOMPARE(checked(), QString("--D"));
    }

    void autoButtonLeavesTheVariant()
    {
        startOnline();
        ui()->pushButtondance->click();
        QSignalSpy spy(panel.get(), &FormMainVol::changedance);
        // Auto clears the auto byte to 0 but keeps the dance variant, emits no changedance, and
        // pressing manual afterwards shows dance again.
        ui()->pushButtonauto->click();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(g_currentProgram[ProgramImage::autoFlag], uint8_t(0));
        QCOMPARE(g_currentProgram[ProgramImage::singDanceSelect], uint8_t(1));
        QCOMPARE(dev->getSingDanceMode(), uint8_t(1));
        QCOMPARE(dev->getAutoManualMode(), uint8_t(0));
        QCOMPARE(checked(), QString("A--"));
        ui()->pushButtonman->click();
        QCOMPARE(checked(), QString("--D"));
        QCOMPARE(spy.count(), 0);
    }

    void programLoadSetsTheButtons_data()
    {
        QTest::addColumn<int>("select");
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("manual sing") << 0 << 1 << "-S-";
        QTest::newRow("manual dance") << 1 << 1 << "--D";
        QTest::newRow("automatic") << 1 << 0 << "A--";
    }
    // A program load sets the buttons and the panel's danceMode and manualMode values straight
    // from the image bytes.
    void programLoadSetsTheButtons()
    {
        QFETCH(int, select);
        QFETCH(int, manual);
        QFETCH(QString, buttons);
        startOnline();
        g_currentProgram[ProgramImage::singDanceSelect] = uint8_t(select);
        g_currentProgram[ProgramImage::autoFlag] = uint8_t(manual);
        QSignalSpy spy(panel.get(), &FormMainVol::changedance);
        dev->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(checked(), buttons);
        QCOMPARE(panel->danceMode.value, uint8_t(select));
        QCOMPARE(panel->manualMode.value, uint8_t(manual));
        // A hidden panel leaves the model's output bank alone.
        QCOMPARE(dev->getSingDanceMode(), uint8_t(0));
        panel->sendPendingParams();
        QVERIFY(dev->sends.isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void lockCover()
    {
        // Device info byte 0 set to 1 and byte 3 set to 0x10, followed by notification 2, make the
        // cover visible; clearing byte 0 hides it again.
        dev->setDeviceInfoByte(0, 1);
        dev->setDeviceInfoByte(3, 0x10);
        dev->notify(2, 0, 0);
        QVERIFY(ui()->widget_THR_Config->isVisibleTo(panel.get()));
        dev->setDeviceInfoByte(0, 0);
        dev->notify(2, 0, 0);
        QVERIFY(!ui()->widget_THR_Config->isVisibleTo(panel.get()));
    }

    // The music input block below the shown area follows the music volume lock and limit.
    void musicBlockFollowsLockAndLimit()
    {
        dev->setDeviceInfoByte(0, 1);
        // Byte 2 set to 0x01 disables groupBox_3 while the cover stays hidden.
        dev->setDeviceInfoByte(2, 0x01); // music volume locked, configuration not
        dev->notify(2, 0, 0);
        QVERIFY(!ui()->groupBox_3->isEnabled());
        QVERIFY(!ui()->widget_THR_Config->isVisibleTo(panel.get()));
        dev->setDeviceInfoByte(2, 0);
        dev->notify(2, 0, 0);
        QVERIFY(ui()->groupBox_3->isEnabled());

        // A limit for VOLUME_GROUP_MUSIC caps the spin box and slider at 40, with the minimum at
        // 0; a limit for the microphone group leaves them unchanged.
        dev->notify(NOTIFY_VOLUME_LIMIT, 40, VOLUME_GROUP_MUSIC);
        QCOMPARE(ui()->spinbox_input_gain->maximum(), 40);
        QCOMPARE(ui()->slider_input_gain->maximum(), 40);
        QCOMPARE(ui()->slider_input_gain->minimum(), 0);
        dev->notify(NOTIFY_VOLUME_LIMIT, 20, VOLUME_GROUP_MIC);
        QCOMPARE(ui()->spinbox_input_gain->maximum(), 40);
    }

    void englishLabelsWithLanguageZero()
    {
        dev->language = 0;
        // Labels follow the language at the next tick, not when the language changes; with
        // language 0 the dance button keeps its Chinese text.
        panel->sendPendingParams();
        QCOMPARE(ui()->label1->text(), QString("Music Input Vol"));
        QCOMPARE(ui()->label2->text(), QString("Left Vol"));
        QCOMPARE(ui()->label3->text(), QString("Right Vol"));
        QCOMPARE(ui()->btn_right_mute->text(), QString("Mute"));
        QCOMPARE(ui()->pushButtondance->text(), QString("热舞"));
        dev->language = 23;
        panel->sendPendingParams();
        QCOMPARE(ui()->label1->text(), QString("音乐输入音量"));
        QCOMPARE(ui()->btn_input_mute->text(), QString("静音"));
        QCOMPARE(ui()->pushButtonauto->text(), QString("自动"));
    }

    // A program that selects the dance variant switches the model's output bank through the
    // shown panel, so the channel editor shows the dance values; nothing goes to the device.
    void programLoadSwitchesTheShownBank()
    {
        // The panel is rebuilt after the image is filled and the editor exists, so its start-up
        // reads see these values.
        panel.reset();
        g_currentProgram.fill(0);
        ImageFilter sing, dance;
        sing.setFreq(100);
        dance.setFreq(200);
        // The sing and dance high-pass filters of CH_SUB get different frequencies, so the
        // editor's slider shows which bank is shown.
        g_currentProgram.setFilter(imageHighPassOffset(CH_SUB, false), sing);
        g_currentProgram.setFilter(imageHighPassOffset(CH_SUB, true), dance);
        CWidgetOutChannel editor; // built before the panel, as in the page container
        panel = std::make_unique<FormMainVol>();
        // Only the panel with this object name switches the device's output bank; the other panel
        // loads the program without doing so.
        panel->setObjectName(FormMainVol::SHOWN_PANEL_NAME);
        FormMainVol hidden;
        hidden.setObjectName("formmainvol");
        hidden.sendPendingParams(); // its start-up marks, consumed offline
        hidden.sendPendingParams();
        startOnline();
        dev->setSelectedChannel(CH_SUB);
        g_currentProgram[ProgramImage::singDanceSelect] = 1;
        g_currentProgram[ProgramImage::autoFlag] = 1;
        QSignalSpy spy(panel.get(), &FormMainVol::changedance);
        dev->codes.clear();
        dev->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        // The load switches the device to mode 1, and the editor shows the dance frequency, 200.
        QCOMPARE(dev->getSingDanceMode(), uint8_t(1));
        QCOMPARE(editor.ui.sldrOutHPFFreq->value(), 200);
        // One from the editor, which re-reads the loaded program; one from the panel
        // after it switched the bank.
        QCOMPARE(dev->codes.count(NOTIFY_CURVE_CHANGED), 2);
        QCOMPARE(spy.count(), 0);
        panel->sendPendingParams();
        hidden.sendPendingParams();
        QVERIFY(dev->sends.isEmpty());

        // Loading sing again switches back to mode 0 and to the sing frequency, 100.
        g_currentProgram[ProgramImage::singDanceSelect] = 0;
        dev->notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        QCOMPARE(dev->getSingDanceMode(), uint8_t(0));
        QCOMPARE(editor.ui.sldrOutHPFFreq->value(), 100);
    }
};

QTEST_MAIN(TestFormMainVol)
#include "tst_formmainvol.moc"

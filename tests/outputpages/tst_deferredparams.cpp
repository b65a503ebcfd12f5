// The pages nobody sees at start-up, the channel editors the container never shows among
// them, build their form at the first show: a page built then, after a program load, volume
// limits, locks, ticks in both languages, the effect replies, a page choice, the surround
// rows, an auxiliary reload, the device's tables and (for the channel editor) other
// channels, bands and modes selected, looks and behaves exactly as the same page built at
// once that followed every notification.
#include "commands.h"
#include "delay/formdelaycompress.h"
#include "delay/formrecorder.h"
#include "mic/formmikeeffect.h"
#include "music/formcenterparams.h"
#include "music/formcinemavol.h"
#include "music/formmainparams.h"
#include "music/formsubparams.h"
#include "music/formsurroundparams.h"
#include "output/widgetoutchannel.h"
#include "outputpagetest.h"
#include "paramindexes.h"
#include "programimage.h"
#include "recordingdevice.h"
#include "setup/formdevicesetup.h"
#include "setup/formsystemsetup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

namespace
{

enum Kind {
    Sub,
    Center,
    Main,
    Surround,
    MikeEffect,
    MusicInput,
    DelayCompress,
    Recorder,
    SystemSetup,
    DeviceSetup,
    Editor
};

CDevicePage* makePage(int kind, bool eager)
{
    switch (kind) {
    case Editor:
        // The editor on show builds its form at once, the container's other two at a show.
        return eager ? new CWidgetOutChannel : new CUnshownOutChannel;
    case Sub:
        return new FormSubParams;
    case Center:
        return new FormCenterParams;
    case Main:
        return new FormCinemaVol;
    case Surround:
        return new FormSurroundParams;
    case MusicInput:
        return new FormMainParams;
    case DelayCompress:
        return new Formdelaycompress;
    case Recorder:
        return new FormRecorder;
    case SystemSetup:
        return new FormSystemSetup;
    case DeviceSetup:
        return new FormDeviceSetup;
    default:
        return new FormMikeEffect;
    }
}

// What a form shows, widget by widget, its hidden state included.
QStringList formState(const QWidget* page)
{
    QStringList r;
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        QString s = QStringLiteral("%1 %2 hidden=%3 enabled=%4 %5,%6 %7x%8")
                        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                        .arg(w->isHidden())
                        .arg(w->isEnabled())
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
        if (auto* slider = qobject_cast<const QAbstractSlider*>(w))
            s += QStringLiteral(" range=%1..%2 value=%3")
                     .arg(slider->minimum())
                     .arg(slider->maximum())
                     .arg(slider->value());
        if (auto* box = qobject_cast<const QDoubleSpinBox*>(w))
            s += QStringLiteral(" range=%1..%2").arg(box->minimum()).arg(box->maximum());
        if (auto* box = qobject_cast<const QAbstractSpinBox*>(w))
            s += QStringLiteral(" text=") + box->text();
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            s += QStringLiteral(" index=%1 items=%2").arg(combo->currentIndex()).arg(combo->count());
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            s += QStringLiteral(" text=%1 checked=%2").arg(button->text()).arg(button->isChecked());
        if (auto* label = qobject_cast<const QLabel*>(w))
            s += QStringLiteral(" text=") + label->text();
        if (auto* group = qobject_cast<const QGroupBox*>(w))
            s += QStringLiteral(" title=") + group->title();
        if (auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                s += QStringLiteral(" tab=") + tabs->tabText(i);
        if (auto* tree = qobject_cast<const QTreeWidget*>(w))
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
                s += QStringLiteral(" [%1|%2|%3]")
                         .arg((*it)->text(0), (*it)->text(1))
                         .arg((*it)->isDisabled());
        r << s;
    }
    return r;
}

struct Outcome {
    bool builtBeforeShow = true;
    QStringList state;
    QImage picture;
    QList<SentOp> sent;
    QList<Refresh> raised;
};

// The size the container gives the page.
QSize placedSize(int kind)
{
    switch (kind) {
    case MikeEffect:
        return {485, 380};
    case MusicInput:
        return {400, 100};
    case DelayCompress:
        return {910, 640};
    case Recorder:
        return {910, 554};
    case SystemSetup:
    case DeviceSetup:
        return {930, 650};
    case Editor:
        return {908, 395};
    default:
        return {305, 350};
    }
}

// The pages that build their form at the first show and restyle it as one built at start-up
// (setUpFormLate) are compared in a window that takes the program's style sheet after its
// pages were built; the others, which build their form under the sheet, without a sheet.
bool styled(int kind)
{
    return kind != DelayCompress && kind != SystemSetup && kind != DeviceSetup;
}

} // namespace

class TestDeferredParams : public QObject
{
    Q_OBJECT

    // Runs the notifications on a page built at once (eager) or at its first show.
    Outcome run(int kind, int channel, bool eager)
    {
        Outcome out;
        ModelScope scope;
        RecordingDevice& dev = *scope.device;
        // In a window that takes the program's style sheet after its pages were built.
        QWidget window;
        window.resize(1000, 720);
        CDevicePage* page = makePage(kind, eager);
        page->setParent(&window);
        page->hide(); // as the container keeps the pages nobody chose
        if (eager)
            page->ensureForm();
        QFile style(QFINDTESTDATA("../../resources/stylesheet/styleSheet.txt"));
        if (styled(kind) && style.open(QIODevice::ReadOnly))
            window.setStyleSheet(QString::fromUtf8(style.readAll()));
        // Placed as the container places it, before its first show.
        page->setGeometry(QRect(QPoint(40, 40), placedSize(kind)));
        RecordingObserver log(&dev);
        auto changedance = [&] {
            if (page->metaObject()->indexOfSlot("changedance()") >= 0)
                QMetaObject::invokeMethod(page, "changedance");
        };
        const int limitGroups[] = {VOLUME_GROUP_SUB, VOLUME_GROUP_CENTER, VOLUME_GROUP_MAIN, CH_SURROUND_R};
        auto limits = [&](int code) {
            for (int group : limitGroups)
                dev.notify(NOTIFY_VOLUME_LIMIT, code, group);
        };

        // A manual program of varied bytes, the dance copy selected.
        auto loadProgram = [&](int seed) {
            for (int i = 0; i < PROGRAM_IMAGE_SIZE; ++i)
                g_currentProgram[static_cast<std::size_t>(i)] = uint8_t((i * seed) % 70);
            g_currentProgram[ProgramImage::autoFlag] = 0;
            g_currentProgram[ProgramImage::singDanceSelect] = 1;
            dev.notify(NOTIFY_PROGRAM_LOADED, 0, 0);
        };
        dev.setSelectedChannel(channel);
        dev.notify(NOTIFY_CHANNEL_CHANGED, channel, 0);
        dev.notify(NOTIFY_SHOW_PAGE, channel, 0);
        limits(70);
        loadProgram(7);
        dev.language = 1;
        ticks(2);
        if (kind == Editor) {
            // A band highlighted, the microphone's fifteen bands shown, then the subwoofer's
            // seven in the graphic mode (the columns beyond keep the microphone's values).
            dev.setSelectedBand(4);
            dev.setSelectedChannel(CH_MIC_A);
            ticks(1);
            dev.setEqMode(CH_SUB, 1);
            dev.setSelectedGeqBand(2);
            dev.setSelectedChannel(CH_SUB);
            ticks(1);
            dev.setSelectedChannel(channel);
        }
        dev.notify(NOTIFY_LIMITS_APPLIED, 0, 0);
        // Limits below the shown gains clamp them; raised again they stay clamped.
        limits(20);
        limits(75);
        changedance();
        // Loaded but not shown by the output pages.
        loadProgram(11);
        limits(60);
        // Locked, every group.
        dev.setDeviceInfoByte(0, 1);
        for (int byte : {1, 2, 3})
            dev.setDeviceInfoByte(byte, 0xFF);
        dev.notify(REFRESH_DEVICE_INFO, 0, 0);
        // The surround rows hidden, then an auxiliary reload with a compressor changed.
        dev.notify(NOTIFY_HIDE_SURROUND, 0, 0);
        dev.setCompRatio(CH_CENTER, 5);
        dev.setCompThreshold(CH_MIC_B, 33);
        dev.notify(NOTIFY_AUX_CHANGED, 0, 0);
        // The device's tables read.
        RemoteKeyMap keys;
        Rs232CodeTable codes;
        IrAdvancedParams steps;
        for (int i = 0; i < 70; ++i) {
            keys[size_t(i)] = uint8_t(0xC0 - i);
            codes[size_t(i)] = uint8_t(2 * i + 5);
        }
        steps.fill(3);
        steps[0] = 1;
        dev.CLocalDevice::writeRemoteKeyMap(keys.data());
        dev.CLocalDevice::writeRs232Table(codes.data());
        dev.CLocalDevice::writeIrAdvanced(steps.data());
        for (RefreshCode code : {REFRESH_KEY_MAP, REFRESH_RS232_TABLE, REFRESH_IR_ADVANCED})
            dev.notify(code, 0, 0);
        // The device's answer to an echo mode: the second echo and the thickness switch.
        dev.setEffectInfoByte(0, EFFECT_PARAM_ECHO_TYPE);
        dev.setEffectInfoByte(1, 31);
        dev.setEffectInfoByte(2, 77);
        dev.setEffectInfoByte(3, 2);
        dev.notify(REFRESH_EFFECT_RECORD, 0, 0);
        // The device's answer to a reverb type.
        dev.setEffectInfoByte(0, EFFECT_PARAM_REVERB_TYPE);
        dev.setEffectInfoByte(1, 9);
        dev.setEffectInfoByte(2, 44);
        dev.notify(REFRESH_EFFECT_RECORD, 0, 0);
        if (auto* effect = qobject_cast<FormMikeEffect*>(page))
            effect->REVERB_PRESET(5);
        dev.language = 0;
        ticks(1);

        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return out;
        out.builtBeforeShow = page->formBuilt();
        page->show();
        ticks(1);
        out.state = formState(page);
        // The editor's auto-exclusive checkBox_A1 (in a panel no channel shows) belongs to the
        // EQ mode buttons' group: a refresh in graphic mode checks it and the mode button takes
        // the check back, so its state follows how many refreshes came, not what they showed.
        if (kind == Editor)
            out.state.removeIf([](const QString& w) { return w.startsWith(QLatin1String("checkBox_A1 ")); });
        out.state.prepend(QStringLiteral("page %1x%2").arg(page->width()).arg(page->height()));
        out.picture = page->grab().toImage();
        out.sent = dev.sent;
        out.raised = log.all();
        return out;
    }

private slots:
    void formWaitsForTheFirstShowAndShowsTheSame_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::newRow("subwoofer") << int(Sub) << CH_SUB;
        QTest::newRow("center") << int(Center) << CH_CENTER;
        QTest::newRow("main right") << int(Main) << CH_MAIN_R;
        QTest::newRow("surround left") << int(Surround) << CH_SURROUND_L;
        QTest::newRow("surround right") << int(Surround) << CH_SURROUND_R;
        QTest::newRow("echo") << int(MikeEffect) << CH_EFFECT;
        QTest::newRow("reverb") << int(MikeEffect) << CH_EFFECT2;
        // No effect channel chosen: the echo page keeps the form's two groups.
        QTest::newRow("echo and reverb, a microphone selected") << int(MikeEffect) << CH_MIC_B;
        QTest::newRow("music left") << int(MusicInput) << CH_MUSIC_L;
        QTest::newRow("music right") << int(MusicInput) << CH_MUSIC_R;
        // Only the pitch row follows while another channel is selected.
        QTest::newRow("music, a microphone selected") << int(MusicInput) << CH_MIC_B;
        QTest::newRow("delay and compressor") << int(DelayCompress) << CH_MIC_A;
        QTest::newRow("recorder") << int(Recorder) << CH_MIC_A;
        QTest::newRow("system setup") << int(SystemSetup) << CH_MIC_A;
        QTest::newRow("device setup") << int(DeviceSetup) << CH_MIC_A;
        QTest::newRow("editor, music left") << int(Editor) << CH_MUSIC_L;
        QTest::newRow("editor, microphone B") << int(Editor) << CH_MIC_B;
        QTest::newRow("editor, subwoofer") << int(Editor) << CH_SUB;
        QTest::newRow("editor, main right") << int(Editor) << CH_MAIN_R;
    }
    void formWaitsForTheFirstShowAndShowsTheSame()
    {
        QFETCH(int, kind);
        QFETCH(int, channel);
        const Outcome eager = run(kind, channel, true);
        const Outcome lazy = run(kind, channel, false);
        QVERIFY(!lazy.builtBeforeShow);
        QVERIFY(!lazy.state.isEmpty());
        QCOMPARE(lazy.state, eager.state);
        QCOMPARE(lazy.picture, eager.picture);
        QCOMPARE(lazy.sent, eager.sent);
        QCOMPARE(lazy.raised, eager.raised);
    }
};

QTEST_MAIN(TestDeferredParams)
#include "tst_deferredparams.moc"

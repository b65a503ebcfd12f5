// The Ctrl volume keys in the running program: the main window with every page, online
// with the device emulator over COM on a pseudo-terminal and over USB through the HID seam.
// A focused text field or spin box keeps Ctrl+A (select all) and nothing goes out; with a
// slider focused, Ctrl+A raises the music volume and the strip sends it once.

#include "../frame/frametestsupport.h"
#include "commands.h"
#include "controlkeys.h"
#include "deviceemulator.h"
#include "emulatorframes.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "output/widgetoutchannel.h"
#include "pageids.h"
#include "paramindexes.h"
#include "programimage.h"
#include "setup/formsystemsetup.h"
#include "ui_Form3Vol.h"
#include "volume/form3vol.h"
#include "waitquiet.h"
#include "widgetdevice.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace
{
QLineEdit* editOf(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit;
    return w->findChild<QLineEdit*>();
}
} // namespace

class TestHotKeysE2E : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceEmulator> emu;
    std::unique_ptr<CMainWindow> window;
    QStringList messages;

    IDEVICE* device() { return g_top->device; }
    CWidgetDevice* pages() { return window->pageContainer(); }
    Form3Vol* strip() { return pages()->widget_2; }

    // Shows the control's page and gives it the focus.
    QWidget* focusControl(const QString& control)
    {
        FormSystemSetup* setup = pages()->formsystemsetup;
        QWidget* w = nullptr;
        if (control == QLatin1String("code box") || control == QLatin1String("password box")) {
            device()->notify(NOTIFY_VIEW_GROUP, VIEW_GROUP_SYSTEM_SETUP, 0);
            const bool codes = control == QLatin1String("code box");
            setup->ui.setuptabWidget->setCurrentIndex(codes ? 0 : 2);
            w = codes ? static_cast<QWidget*>(setup->ui.rs232Box[0]) : setup->ui.lineEdit;
            if (!codes)
                QTest::keyClicks(w, QStringLiteral("ab12"));
        } else if (control == QLatin1String("band gain box")) {
            w = pages()->widget_3->spbxOutEQGain[0];
        } else {
            w = strip()->ui->sldrmusicvol;
        }
        w->setFocus(Qt::OtherFocusReason);
        return w;
    }

private slots:
    void init()
    {
        qunsetenv("W9_COM1");
        buildTestController();
        emu = std::make_unique<DeviceEmulator>();
        messages.clear();
        FormToolButton::messageHook = [this](QWidget*, const QString&, const QString& text) {
            messages << text;
        };
        window = std::make_unique<CMainWindow>();
        prepareMainWindow(*window);
        showMainWindow(*window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup()
    {
        FormToolButton::messageHook = nullptr;
        window.reset();
        tearDownTestController();
        emu.reset();
        qunsetenv("W9_COM1");
    }

    void controlAKeepsOrSteps_data()
    {
        QTest::addColumn<bool>("com");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("steps"); // else the control keeps the key and selects its text

        for (const bool com : {true, false}) {
            const char* link = com ? "com" : "usb";
            QTest::addRow("%s RS-232 code box", link) << com << "code box" << false;
            QTest::addRow("%s lock password box", link) << com << "password box" << false;
            QTest::addRow("%s band gain box", link) << com << "band gain box" << false;
            QTest::addRow("%s music slider", link) << com << "music slider" << true;
        }
    }

    void controlAKeepsOrSteps()
    {
        QFETCH(bool, com);
        QFETCH(QString, control);
        QFETCH(bool, steps);

        // The device runs a program with the music volume at -5.0 dB and its maximum at 0 dB.
        QByteArray program = DeviceEmulator::defaultProgram(0);
        program[ProgramImage::music] = char(0x33);
        program[ProgramImage::systemSetup] = char(61);
        emu->setProgram(0, program);
        QVERIFY(attachEmulator(*emu, com));
        FormToolButton* bar = pages()->formtoolbutton;
        (com ? bar->comAction : bar->usbAction)->trigger();
        QCOMPARE(messages, QStringList());
        QCOMPARE(device()->isConnected(), 1);

        // The connect's progress window has come and gone: the main window is active again.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QWidget* w = focusControl(control);
        QVERIFY2(w->isVisible(), qPrintable(control));
        QVERIFY2(w->hasFocus(), qPrintable(control));
        QLineEdit* edit = editOf(w);
        if (edit)
            edit->deselect();
        const QString textBefore = edit ? edit->text() : QString();
        const int musicBefore = strip()->musicVolume;
        QCOMPARE(musicBefore, 0x33);
        // The reads and edits of the connect are through.
        QVERIFY(waitQuiet(*emu, device(), *g_top->protocol));
        emu->clearFrames();

        controlKeyClick(w, Qt::Key_A);
        if (steps)
            QVERIFY(emu->waitForFrames(1, 5000, CMD_SET_MUSIC_PARAM));
        QVERIFY(waitQuiet(*emu, device(), *g_top->protocol));

        QStringList sent;
        for (const EmulatorFrame& f : emu->frames())
            sent << emulatorFrameText(f);
        if (steps) {
            QCOMPARE(int(strip()->musicVolume), 0x34);
            QCOMPARE(strip()->ui->sldrmusicvol->value(), 0x34);
            QCOMPARE(sent, QStringList{QStringLiteral("0x50 [00 34]")});
        } else {
            QCOMPARE(sent, QStringList());
            QCOMPARE(int(strip()->musicVolume), musicBefore);
            QVERIFY(edit);
            QCOMPARE(edit->text(), textBefore);
            QVERIFY(edit->hasSelectedText());
            QVERIFY(textBefore.contains(edit->selectedText()));
            if (auto* box = qobject_cast<QLineEdit*>(w))
                QCOMPARE(box->selectedText(), QStringLiteral("ab12")); // the whole entry
        }
    }
};

QTEST_MAIN(TestHotKeysE2E)
#include "tst_hotkeys_e2e.moc"

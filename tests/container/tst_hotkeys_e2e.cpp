// The Ctrl volume keys in the running program: the main window with every page, online
// with the device emulator over COM on a pseudo-terminal and over USB through the HID seam.
// A focused text field or spin box keeps Ctrl+A (select all) and nothing goes out; with a
// slider focused, Ctrl+A raises the music volume and the strip sends it once.

#include "commands.h"
#include "controlkeys.h"
#include "deviceemulator.h"
#include "emulatedprogram.h"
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

    std::unique_ptr<EmulatedProgram> program;

    IDEVICE* device() { return g_top->device; }
    CWidgetDevice* pages() { return program->pages(); }
    Form3Vol* strip() { return pages()->widget_2; }

    bool activateWindow()
    {
        program->window->activateWindow();
        return QTest::qWaitForWindowActive(program->window.get(), FRAME_WAIT_MS);
    }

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
        program = std::make_unique<EmulatedProgram>();
        QVERIFY(program->showWindow());
        QVERIFY(activateWindow());
    }

    void cleanup() { program.reset(); }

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
        QByteArray image = DeviceEmulator::defaultProgram(0);
        image[ProgramImage::music] = char(0x33);
        image[ProgramImage::systemSetup] = char(61);
        program->emu.setProgram(0, image);
        QVERIFY(program->attach(com));
        QVERIFY(program->connectOnline(com));

        // The connect's progress window has come and gone: the main window is active again.
        QVERIFY(activateWindow());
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
        QVERIFY(program->waitQuiet());
        program->emu.clearFrames();

        controlKeyClick(w, Qt::Key_A);
        if (steps)
            QVERIFY(program->emu.waitForFrames(1, FRAME_WAIT_MS, CMD_SET_MUSIC_PARAM));
        QVERIFY(program->waitQuiet());

        QStringList sent;
        for (const EmulatorFrame& f : program->emu.frames())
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

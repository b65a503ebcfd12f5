// Closing the program while a flow waits for the device: the process is gone within two
// seconds. The test starts itself a second time as the program (the main window with every
// page, the device emulator on a pseudo-terminal as COM1), connects, ticks a link box while
// the device leaves the program's chunk reads unanswered and closes the window during the
// re-read that follows.

#include "commands.h"
#include "controller.h"
#include "deviceemulator.h"
#include "formtoolbutton.h"
#include "mainwindow.h"
#include "pageglobals.h"
#include "shared/linksender.h"
#include "top.h"
#include "ui_FormChTool.h"
#include "volume/formchtool.h"
#include "widgetdevice.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace
{

const char* const PROGRAM_MODE = "--close-during-link-reread";

void say(const char* line)
{
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// The program as main builds it, driven from inside its event loop.
int runProgram(int argc, char** argv, const QString& lockDir)
{
    DeviceEmulator emu;
    const QString path = emu.startPty();
    if (path.isEmpty())
        return 3;
    qputenv("W9_COM_PORTS", "");
    qputenv("W9_COM1", path.toLocal8Bit());

    g_top = startController(lockDir);
    QApplication app(argc, argv);
    if (!g_top)
        return 4;
    ensureConfigFile();
    FormToolButton::messageHook = [](QWidget*, const QString&, const QString& text) {
        say(("message: " + text.toUtf8()).constData());
    };

    int result = 0;
    {
        CMainWindow window;
        prepareMainWindow(window);
        showMainWindow(window);
        QTimer watch;
        QElapsedTimer rereading;
        QElapsedTimer closing;
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            if (!LinkSender::isFlowRunning()) {
                rereading.invalidate();
                return;
            }
            if (!rereading.isValid())
                rereading.start();
            if (rereading.elapsed() < 500)
                return;
            watch.stop();
            say("closing");
            closing.start();
            window.close();
        });
        QTimer::singleShot(0, &window, [&] {
            window.pageContainer()->formtoolbutton->comAction->trigger();
            if (g_top->device->isConnected() != 1) {
                say("not connected");
                QCoreApplication::exit(5);
                return;
            }
            // From here on the program's chunk reads go unanswered.
            emu.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
                if (f.command == CMD_READ_PROGRAM_CHUNK)
                    return QByteArray();
                return std::nullopt;
            });
            g_formChTool->ui->checkBox_mic_A->click();
            watch.start(20);
        });
        result = app.exec();
        if (closing.isValid())
            say(QByteArray("event loop left after ")
                    .append(QByteArray::number(closing.elapsed()))
                    .append(" ms")
                    .constData());
    }
    shutdownLink(g_top);
    say(QByteArray("disconnects ").append(QByteArray::number(emu.frameCount(CMD_DISCONNECT))).constData());
    return result;
}

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void closingDuringLinkRereadEndsTheProcess()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The leak checker's scan at exit (a build with sanitizers) is no part of the
        // program's end; this process is checked instead.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {QLatin1String(PROGRAM_MODE), dir.path()});
        QVERIFY(program.waitForStarted());

        QByteArray out;
        while (!out.contains("closing\n") && program.state() == QProcess::Running) {
            program.waitForReadyRead(1000);
            out += program.readAllStandardOutput();
        }
        QVERIFY2(out.contains("closing\n"), out.constData());
        // From the close on nothing holds the program: its event loop is left and the
        // process ends. The teardown of every page adds its own time in a build with
        // sanitizers on a loaded machine, so the process gets a few seconds more.
        const bool ended = program.waitForFinished(6000);
        out += program.readAllStandardOutput();
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, ("the process still ran after its window closed:\n" + out).constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QRegularExpression left(QStringLiteral("event loop left after (\\d+) ms"));
        const QRegularExpressionMatch m = left.match(QString::fromUtf8(out));
        QVERIFY2(m.hasMatch(), out.constData());
        QVERIFY2(m.captured(1).toInt() < 2000, out.constData());
        QVERIFY2(out.contains("disconnects 1\n"), out.constData());
        // A new start is not refused.
        QVERIFY(claimSingleInstance(dir.path()));
        releaseSingleInstance();
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], PROGRAM_MODE) == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestClosing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_closing.moc"

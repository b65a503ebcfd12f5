// w9-emulator: a stand-in processor on a pseudo-terminal. Prints the terminal's path and
// serves until interrupted (Ctrl+C) or terminated.
//
//   w9-emulator [--log] [--delay MS]
//
// Point a port number at the printed path, e.g.  W9_COM1=/dev/pts/5 ./W9

#include "commands.h"
#include "deviceemulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#include <signal.h>
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool log = args.contains(QStringLiteral("--log"));
    EmulatorFaults faults;
    const int delayAt = int(args.indexOf(QStringLiteral("--delay")));
    if (delayAt > 0 && delayAt + 1 < args.size())
        faults.delayMs = args.at(delayAt + 1).toInt();
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("usage: w9-emulator [--log] [--delay MS]\n"
                    "Serves a stand-in processor on a pseudo-terminal and prints its path.\n");
        return 0;
    }

#if defined(Q_OS_UNIX)
    // Block the stop signals before any thread starts, then wait for one of them here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DeviceEmulator emulator;
    emulator.setFaults(faults);
    if (log) {
        emulator.setReplyHook([](const EmulatorFrame& f) -> std::optional<QByteArray> {
            std::printf("command 0x%02X, %d payload bytes%s: %s\n", f.command, int(f.payload.size()),
                        f.checksumOk ? "" : " (bad checksum)", f.payload.toHex(' ').constData());
            std::fflush(stdout);
            return std::nullopt;
        });
    }
    const QString path = emulator.startPty();
    if (path.isEmpty()) {
        std::fprintf(stderr, "w9-emulator: cannot open a pseudo-terminal\n");
        return 1;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    std::printf("Serving a stand-in processor (device type %d) on %s; stop with Ctrl+C.\n"
                "Run the program against it with:  W9_COM1=%s ./W9\n",
                DEVICE_TYPE_W9, path.toLocal8Bit().constData(), path.toLocal8Bit().constData());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    emulator.stopPty();
    std::printf("stopped after %d frames\n", emulator.frameCount());
    return 0;
#else
    std::fprintf(stderr, "w9-emulator: pseudo-terminals are not available on this system\n");
    return 1;
#endif
}

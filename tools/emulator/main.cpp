// w9-emulator: a stand-in processor on a pseudo-terminal. Prints the terminal's path and
// serves until interrupted (Ctrl+C) or terminated. Faults of a failing device can be
// switched on from the command line (see usage()).
//
// Point a port number at the printed path, e.g.  W9_COM1=/dev/pts/5 build/release/W9

#include "commands.h"
#include "deviceemulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#include <signal.h>
#endif

namespace
{

// Prints the help text to the given stream: stdout for --help, which exits 0, and stderr after a
// parse error, which exits 2. The three %02X conversions are all filled with
// CMD_READ_PROGRAM_CHUNK, so the examples follow that command's number.
void usage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: w9-emulator [--log] [--delay MS] [fault options]\n"
                 "Serves a stand-in processor on a pseudo-terminal and prints its path.\n"
                 "\n"
                 "  --log               print every frame received\n"
                 "  --delay MS          answer each request after MS milliseconds\n"
                 "\n"
                 "Faults of a failing device:\n"
                 "  --silent-after N    answer N requests, then fall silent (0: never answer)\n"
                 "  --silent            answer nothing (with --command: nothing to that command)\n"
                 "  --noise HEX         send these bytes in front of each reply, e.g. --noise 00FF7E\n"
                 "  --bad-checksum      reply with a wrong checksum byte\n"
                 "  --cut N             leave N bytes off the end of each reply\n"
                 "  --drop-last-byte    leave the last byte (the final 0x33) off each reply\n"
                 "  --command CMD       the reply faults and --silent touch only this command\n"
                 "                      (decimal or 0x.., e.g. 0x%02X, the program chunk read)\n"
                 "  --faulty N          the reply faults touch only the first N replies\n"
                 "  --unplug-on CMD     go away as a pulled cable when this command comes\n"
                 "  --unplug-after N    ... after answering it N times as usual\n"
                 "\n"
                 "Examples: a device that stops answering after 20 requests:\n"
                 "  w9-emulator --silent-after 20\n"
                 "a bad checksum on the first program chunk read:\n"
                 "  w9-emulator --bad-checksum --command 0x%02X --faulty 1\n"
                 "a device unplugged in the middle of a program read:\n"
                 "  w9-emulator --unplug-on 0x%02X --unplug-after 10\n",
                 CMD_READ_PROGRAM_CHUNK, CMD_READ_PROGRAM_CHUNK, CMD_READ_PROGRAM_CHUNK);
}

// Holds the result of parse(). A non-empty error ends parsing at that option. silentCommand is
// only set after the loop, once every option has been seen.
struct Options {
    bool log = false;
    bool help = false;
    bool silentCommand = false; // --silent together with --command
    EmulatorFaults faults;
    QString error;
};

// Reads the number after args[i] (decimal or 0x..) into value, within lo..hi.
bool takeNumber(const QStringList& args, int& i, int lo, int hi, int& value, QString& error)
{
    // The option's name is taken before i moves on, so the error message names the option and not
    // its value.
    const QString name = args.at(i);
    // If the option is the last argument there is nothing to read: i stays where it is and an
    // error is reported.
    if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a number").arg(name);
        return false;
    }
    bool ok = false;
    // Base 0 reads decimal or a 0x prefix, so "0x1A" gives 26. i has already moved past the value
    // even when it is rejected; the caller's loop stops on the error anyway.
    const int v = args.at(++i).toInt(&ok, 0);
    if (!ok || v < lo || v > hi) {
        error = QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"")
                    .arg(name)
                    .arg(lo)
                    .arg(hi)
                    .arg(args.at(i));
        return false;
    }
    // value is written only on success, so a rejected option leaves the default (often -1) in
    // place.
    value = v;
    return true;
}

Options parse(const QStringList& args)
{
    Options o;
    bool silent = false;
    // The loop stops at the first error, so later arguments are never looked at. An option given
    // twice keeps its last value.
    for (int i = 1; i < args.size() && o.error.isEmpty(); ++i) {
        const QString a = args.at(i);
        EmulatorFaults& f = o.faults;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--log")) {
            o.log = true;
        } else if (a == QLatin1String("--delay")) {
            // The return value of takeNumber is not needed: a failure shows up in o.error, which
            // ends the loop.
            takeNumber(args, i, 0, 60000, f.delayMs, o.error);
        } else if (a == QLatin1String("--silent-after")) {
            takeNumber(args, i, 0, 1000000, f.answerLimit, o.error);
        } else if (a == QLatin1String("--silent")) {
            // Only noted here, because --command may come after --silent; the two are combined
            // after the loop.
            silent = true;
        } else if (a == QLatin1String("--noise")) {
            // With no argument after --noise, hex is empty, and the check below rejects it.
            const QByteArray hex = i + 1 < args.size() ? args.at(++i).toLatin1() : QByteArray();
            const QByteArray bytes = QByteArray::fromHex(hex);
            // The digits are checked separately because fromHex skips characters it cannot read.
            // "00FF7E" passes and gives 3 bytes; "0FF" fails on its odd length.
            const bool hexOnly =
                !hex.isEmpty() && hex.size() % 2 == 0 &&
                std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); });
            // 64 bytes means at most 128 hex digits.
            if (!hexOnly || bytes.size() > 64)
                o.error = QStringLiteral("--noise takes 1 to 64 bytes in hexadecimal, e.g. --noise 00FF7E");
            else
                f.noise = bytes;
        } else if (a == QLatin1String("--bad-checksum")) {
            f.badChecksum = true;
        } else if (a == QLatin1String("--cut")) {
            takeNumber(args, i, 1, 300, f.cutShort, o.error);
        } else if (a == QLatin1String("--drop-last-byte")) {
            f.dropLastTrailer = true;
        } else if (a == QLatin1String("--command")) {
            takeNumber(args, i, 0, 255, f.onlyCommand, o.error);
        } else if (a == QLatin1String("--faulty")) {
            takeNumber(args, i, 1, 1000000, f.faultyReplies, o.error);
        } else if (a == QLatin1String("--unplug-on")) {
            takeNumber(args, i, 0, 255, f.unplugOn, o.error);
        } else if (a == QLatin1String("--unplug-after")) {
            takeNumber(args, i, 0, 1000000, f.unplugAfter, o.error);
        } else {
            // Anything not listed, including a stray value after an option that takes none, is an
            // error.
            o.error = QStringLiteral("unknown option \"%1\"").arg(a);
        }
    }
    // Silence on every command is the emulator's own; on one command the reply hook
    // withholds that command's replies.
    if (silent) {
        // Example: "--silent --command 0x10" sets silentCommand and leaves faults.silent false, so
        // only command 0x10 goes unanswered. onlyCommand stays 0x10, so any other reply faults
        // also touch only that command.
        if (o.faults.onlyCommand >= 0)
            o.silentCommand = true;
        else
            o.faults.silent = true;
    }
    return o;
}

// The program's path as typed from the current folder: the W9 built beside this tool.
QString programCommand()
{
    // Looks for W9 one folder above the folder that holds this executable.
    const QString built =
        QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../W9")).absoluteFilePath();
    // If it is not there, a fixed path relative to the build's root is shown instead.
    if (!QFileInfo::exists(built))
        return QStringLiteral("build/release/W9");
    QString shown = QDir::current().relativeFilePath(built);
    if (shown.startsWith(QLatin1String("..")))
        return built; // started outside the build's tree: the full path reads better
    // A bare name gets "./" in front, so the shell runs the file in this folder instead of
    // searching PATH.
    if (!shown.contains(QLatin1Char('/')))
        shown.prepend(QStringLiteral("./"));
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // arguments() starts with the program's own name, which is why parse() starts at index 1.
    const Options options = parse(app.arguments());
    // Help is checked before errors, so "--help" placed before a bad option still prints usage and
    // exits 0.
    if (options.help) {
        usage(stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "w9-emulator: %s\n\n", options.error.toLocal8Bit().constData());
        usage(stderr);
        return 2;
    }

#if defined(Q_OS_UNIX)
    // Block the stop signals before any thread starts, then wait for one of them here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // The mask is set while this is still the only thread. The emulator's serving thread inherits
    // it, so these signals reach only the sigwait below and the program can call stopPty before it
    // ends.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DeviceEmulator emulator;
    emulator.setFaults(options.faults);
    // A hook is installed only when it has work to do; without one, every executed frame gets its
    // normal answer.
    if (options.log || options.silentCommand) {
        const bool log = options.log;
        // A command byte is always 0 to 255, so -1 never matches and no command is silenced.
        const int silentCommand = options.silentCommand ? options.faults.onlyCommand : -1;
        // The hook gets copies of log and silentCommand and runs in the thread that serves the
        // terminal. It sees only frames that are executed, so frames that fall on silence or
        // unplug the device are not printed.
        emulator.setReplyHook([log, silentCommand](const EmulatorFrame& f) -> std::optional<QByteArray> {
            if (log) {
                std::printf("command 0x%02X, %d payload bytes%s: %s\n", f.command, int(f.payload.size()),
                            f.checksumOk ? "" : " (bad checksum)", f.payload.toHex(' ').constData());
                // Flushed at once so each line shows up straight away when output goes to a pipe
                // or a file.
                std::fflush(stdout);
            }
            // An empty array means no reply frame is sent at all.
            if (f.command == silentCommand)
                return QByteArray(); // no answer
            return std::nullopt;
        });
    }
    const QString path = emulator.startPty();
    if (path.isEmpty()) {
        std::fprintf(stderr, "w9-emulator: cannot open a pseudo-terminal\n");
        return 1;
    }
    const QByteArray shownPath = path.toLocal8Bit();
    // The path is printed alone on the first line, before the longer message.
    std::printf("%s\n", shownPath.constData());
    std::printf("Serving a stand-in processor (device type %d) on %s; stop with Ctrl+C.\n"
                "Run the program against it (from this folder) with:  W9_COM1=%s %s\n"
                "and connect with \"联机\", then \"串口联机\".\n",
                DEVICE_TYPE_W9, shownPath.constData(), shownPath.constData(),
                programCommand().toLocal8Bit().constData());
    std::fflush(stdout);
    // sigwait stores the number of the signal it caught here; the number is not used afterwards.
    int received = 0;
    // Blocks until SIGINT, SIGTERM or SIGHUP arrives.
    sigwait(&stopSignals, &received);
    // The terminal is hung up before the frame count is read.
    emulator.stopPty();
    std::printf("stopped after %d frames\n", emulator.frameCount());
    return 0;
#else
    // There is no pseudo-terminal transport outside Unix, so the tool exits with 1.
    std::fprintf(stderr, "w9-emulator: pseudo-terminals are not available on this system\n");
    return 1;
#endif
}

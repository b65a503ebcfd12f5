// The program as a process, measured from outside (Linux /proc), each figure over several
// runs with the median:
//  - start: from the exec of W9 to its first painted frame (target: at most 250 ms);
//  - resident memory (VmRSS) at idle offline (target: at most 90 MB) and after every page
//    was shown once (target: at most 110 MB);
//  - CPU used with nothing to do over a window of 60 s, offline and online after connect and
//    read-all against the device emulator (target: at most 1% of a core).
// Beside them, without targets: the CPU time the process used up to its first frame (less
// at the mercy of a loaded machine than the time from the exec), and the wake-ups per second
// of the idle windows (context switches of the whole process, as the probe reports them).
//
// W9 runs with W9_BENCH_PROBE set (see app/benchprobe.h), offscreen unless --display is
// given, in a temporary folder of its own that is also its runtime folder (its W9Config.ini
// and single-instance lock stay there).
//
//   bench_process [--runs N] [--cpu-seconds S] [--display] [--offline-only]

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef W9_EXECUTABLE
#error "W9_EXECUTABLE must name the program"
#endif
#ifndef W9_EMULATOR
#error "W9_EMULATOR must name the device emulator"
#endif

namespace
{

struct Options {
    int runs = 5;
    int cpuSeconds = 60;
    bool display = false;
    bool offlineOnly = false;
};

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench_process: %s\n", what.c_str());
    std::exit(1);
}

// A child process with its standard input and output on pipes.
struct Child {
    pid_t pid = -1;
    int in = -1;  // its standard input
    int out = -1; // its standard output
    std::string buffered;

    // Reads one line of its output; empty with ok false on time-out or end.
    bool readLine(std::string& line, int timeoutMs)
    {
        const long long deadline = monotonicNs() + static_cast<long long>(timeoutMs) * 1000000LL;
        for (;;) {
            const size_t end = buffered.find('\n');
            if (end != std::string::npos) {
                line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return true;
            }
            const long long left = (deadline - monotonicNs()) / 1000000LL;
            if (left <= 0)
                return false;
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            char chunk[512];
            const ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffered.append(chunk, static_cast<size_t>(n));
        }
    }

    // Waits for a line that begins with prefix; the rest of the line in rest.
    bool expect(const std::string& prefix, std::string& rest, int timeoutMs)
    {
        std::string line;
        while (readLine(line, timeoutMs)) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                rest = line.substr(prefix.size());
                return true;
            }
        }
        return false;
    }

    void send(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            fail("cannot write to the program");
    }

    // Closes its input and waits for the end; kills it after timeoutMs.
    void finish(int timeoutMs, int signal = 0)
    {
        if (signal)
            kill(pid, signal);
        if (in >= 0)
            close(in);
        in = -1;
        const long long deadline = monotonicNs() + static_cast<long long>(timeoutMs) * 1000000LL;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (monotonicNs() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(20000);
        }
        if (out >= 0)
            close(out);
        out = -1;
    }
};

Child spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& dir)
{
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        fail("pipe");
    Child c;
    c.pid = fork();
    if (c.pid < 0)
        fail("fork");
    if (c.pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[1]);
        close(fromChild[0]);
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(126);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    return c;
}

// VmRSS of a process in MB.
double residentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    fail("no VmRSS for the program");
}

// User and system time of a process in clock ticks.
long long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t nameEnd = all.rfind(')');
    if (nameEnd == std::string::npos)
        fail("cannot read the program's /proc stat");
    std::istringstream fields(all.substr(nameEnd + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::atoll(field.c_str());
        if (i == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// The thread ids of a process.
std::vector<std::string> threadsOf(pid_t pid)
{
    std::vector<std::string> ids;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] != '.')
                ids.emplace_back(e->d_name);
        }
        closedir(d);
    }
    return ids;
}

// Time on a CPU of all threads of a process so far, in ms (the scheduler's count in ns).
double cpuTimeMs(pid_t pid)
{
    long long ns = 0;
    for (const std::string& t : threadsOf(pid)) {
        std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + t + "/schedstat");
        long long run = 0;
        if (schedstat >> run)
            ns += run;
    }
    return static_cast<double>(ns) / 1e6;
}

struct IdleUse {
    double cpuPercent = 0; // of one core
    double wakeupsPerSecond = 0;
};

// Context switches of the whole program so far, its threads that have ended included: each
// time a thread went to sleep or was put off the CPU, so roughly its wake-ups. Linux counts
// the ended threads only in the process's own resource usage (/proc gives those of the
// threads alive), so the probe is asked; the question itself costs a wake-up or two.
long long contextSwitches(Child& w9)
{
    w9.send("switches");
    std::string rest;
    if (!w9.expect("switches ", rest, 30000))
        fail("the program did not tell its context switches");
    return std::atoll(rest.c_str());
}

// What the program used over the next seconds.
IdleUse idleUse(Child& w9, int seconds)
{
    const long long ticks0 = cpuTicks(w9.pid);
    const long long switches0 = contextSwitches(w9);
    const long long t0 = monotonicNs();
    sleep(static_cast<unsigned>(seconds));
    const long long ticks1 = cpuTicks(w9.pid);
    const long long switches1 = contextSwitches(w9);
    const double elapsed = static_cast<double>(monotonicNs() - t0) / 1e9;
    IdleUse use;
    use.cpuPercent =
        100.0 * static_cast<double>(ticks1 - ticks0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
    use.wakeupsPerSecond = static_cast<double>(switches1 - switches0) / elapsed;
    return use;
}

std::string makeTempDir()
{
    char pattern[] = "/tmp/w9bench.XXXXXX";
    if (!mkdtemp(pattern))
        fail("mkdtemp");
    return pattern;
}

void removeTempDir(const std::string& dir)
{
    const std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "bench_process: could not remove %s\n", dir.c_str());
}

std::vector<std::pair<std::string, std::string>> programEnv(const Options& o, const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> env = {
        {"W9_BENCH_PROBE", "1"}, {"W9_COM_PORTS", ""}, {"XDG_RUNTIME_DIR", dir}};
    if (!o.display)
        env.emplace_back("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Starts W9 and waits for its first frame; the time from the exec in ms, and the CPU time
// it used until then.
Child startProgram(const Options& o, const std::string& dir,
                   std::vector<std::pair<std::string, std::string>> extraEnv, double& startMs,
                   double& startCpuMs)
{
    auto env = programEnv(o, dir);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const long long t0 = monotonicNs();
    Child w9 = spawn({W9_EXECUTABLE}, env, dir);
    std::string rest;
    if (!w9.expect("first-frame ", rest, 30000))
        fail("the program showed no frame");
    startMs = static_cast<double>(std::atoll(rest.c_str()) - t0) / 1e6;
    startCpuMs = cpuTimeMs(w9.pid);
    return w9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// A figure without a target has target < 0.
void report(const char* name, const std::vector<double>& values, const char* unit, double target)
{
    if (values.empty())
        return;
    std::printf("%-40s median %8.2f %-3s (", name, median(values), unit);
    if (target >= 0)
        std::printf("target <= %g; ", target);
    std::printf("runs:");
    for (double v : values)
        std::printf(" %.2f", v);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--cpu-seconds" && i + 1 < argc)
            o.cpuSeconds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--display")
            o.display = true;
        else if (a == "--offline-only")
            o.offlineOnly = true;
        else
            fail("usage: bench_process [--runs N] [--cpu-seconds S] [--display] [--offline-only]");
    }
    signal(SIGPIPE, SIG_IGN);

    std::vector<double> start, startCpu, rssIdle, rssPages, cpuOffline, cpuOnline, wakeOffline, wakeOnline;
    for (int run = 1; run <= o.runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run, o.runs);
        {
            const std::string dir = makeTempDir();
            double ms = 0;
            double cpuMs = 0;
            Child w9 = startProgram(o, dir, {}, ms, cpuMs);
            start.push_back(ms);
            startCpu.push_back(cpuMs);
            sleep(3); // start-up refreshes and timers settle
            rssIdle.push_back(residentMb(w9.pid));
            const IdleUse use = idleUse(w9, o.cpuSeconds);
            cpuOffline.push_back(use.cpuPercent);
            wakeOffline.push_back(use.wakeupsPerSecond);
            std::string rest;
            w9.send("pages");
            if (!w9.expect("pages-shown", rest, 120000))
                fail("the program did not show its pages");
            sleep(3);
            rssPages.push_back(residentMb(w9.pid));
            w9.send("quit");
            w9.finish(10000);
            removeTempDir(dir);
        }
        if (o.offlineOnly)
            continue;
        {
            const std::string dir = makeTempDir();
            Child emulator = spawn({W9_EMULATOR}, {}, dir);
            std::string pty;
            if (!emulator.readLine(pty, 10000) || pty.empty())
                fail("the emulator printed no terminal");
            double ms = 0;
            double cpuMs = 0;
            Child w9 = startProgram(o, dir, {{"W9_COM1", pty}}, ms, cpuMs);
            std::string rest;
            w9.send("connect");
            if (!w9.expect("online ", rest, 120000) || std::atoi(rest.c_str()) != 1)
                fail("the program did not connect to the emulator (online " + rest + ")");
            sleep(3);
            const IdleUse use = idleUse(w9, o.cpuSeconds);
            cpuOnline.push_back(use.cpuPercent);
            wakeOnline.push_back(use.wakeupsPerSecond);
            w9.send("quit");
            w9.finish(10000);
            emulator.finish(5000, SIGINT);
            removeTempDir(dir);
        }
    }

    std::printf("\n");
    report("start: exec to first frame", start, "ms", 250);
    report("start: CPU time to first frame", startCpu, "ms", -1);
    report("resident memory, idle offline", rssIdle, "MB", 90);
    report("resident memory, after every page", rssPages, "MB", 110);
    char name[64];
    std::snprintf(name, sizeof name, "idle CPU offline over %d s", o.cpuSeconds);
    report(name, cpuOffline, "%", 1);
    std::snprintf(name, sizeof name, "idle CPU online over %d s", o.cpuSeconds);
    report(name, cpuOnline, "%", 1);
    report("idle wake-ups offline", wakeOffline, "/s", -1);
    report("idle wake-ups online", wakeOnline, "/s", -1);
    return 0;
}

#pragma once
// A file system that fills up, for the tests of file saves: while a FileSizeLimit lives,
// the system refuses to let this process make any file longer than the given size (the
// write fails with EFBIG, "File too large"), just as a full disk refuses with ENOSPC.
// Needs no mount and no privileges. The signal the system raises on such a write is
// ignored, so the failed write returns its error instead of ending the test.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        active = getrlimit(RLIMIT_FSIZE, &saved) == 0;
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        active = active && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &saved);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (the test must then fail, not pass vacuously).
    bool isActive() const { return active; }

private:
    rlimit saved{};
    bool active = false;
};

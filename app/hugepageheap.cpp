#include "hugepageheap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#define W9_HUGE_PAGE_HEAP 1
#endif

namespace
{

constexpr const char* TUNABLES = "GLIBC_TUNABLES";
constexpr const char* REQUEST = "glibc.malloc.hugetlb=1";
// Set for the restarted run only: the environment it has to put back.
constexpr const char* RESTARTED = "W9_HUGE_PAGE_RESTART";

} // namespace

namespace hugepageheap
{

std::optional<std::string> withRequest(const char* current)
{
    if (!current || !*current)
        return std::string(REQUEST);
    if (std::strstr(current, "glibc.malloc.hugetlb"))
        return std::nullopt;
    return std::string(current) + ':' + REQUEST;
}

std::optional<std::string> withoutRequest(const std::string& current)
{
    if (current == REQUEST)
        return std::nullopt;
    const std::string suffix = std::string(":") + REQUEST;
    if (current.size() > suffix.size() &&
        current.compare(current.size() - suffix.size(), suffix.size(), suffix) == 0)
        return current.substr(0, current.size() - suffix.size());
    return current;
}

} // namespace hugepageheap

#ifdef W9_HUGE_PAGE_HEAP

namespace
{

void restoreTunables()
{
    unsetenv(RESTARTED);
    const char* now = getenv(TUNABLES);
    const std::optional<std::string> before = hugepageheap::withoutRequest(now ? now : "");
    if (before)
        setenv(TUNABLES, before->c_str(), 1);
    else
        unsetenv(TUNABLES);
}

// Huge pages only on request: the case the tunable helps. With "always" the heap has them
// already, with "never" there are none to have.
bool hugePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[madvise]") != std::string::npos;
}

} // namespace

void useHugePageHeap(char** argv)
{
    if (getenv(RESTARTED)) {
        restoreTunables();
        return;
    }
    const std::optional<std::string> tunables = hugepageheap::withRequest(getenv(TUNABLES));
    if (!tunables || !argv || !argv[0] || !hugePagesOnRequest())
        return;
    setenv(RESTARTED, "1", 1);
    setenv(TUNABLES, tunables->c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not restarted: go on as we are.
    restoreTunables();
}

#else

void useHugePageHeap(char**) {}

#endif

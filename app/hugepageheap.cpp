#include "hugepageheap.h"

// A C library header first: it is what defines __GLIBC__.
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr std::uintptr_t HUGE_PAGE = 2u << 20;
// About what the window uses once every page was shown, with room.
constexpr int RESERVE = 128 << 20;
// malloc's own top pad (M_TOP_PAD's default), put back once the reserve is made.
constexpr int DEFAULT_TOP_PAD = 128 << 10;

// Huge pages only on request: the case the reserve helps. With "always" the heap has them
// already, with "never" there are none to have.
bool hugePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[madvise]") != std::string::npos;
}

} // namespace

long useHugePageHeap()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if ((tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) || !hugePagesOnRequest())
        return 0;
    // Freed memory at the top stays with the heap: trimmed and grown again, it would be
    // plain pages.
    mallopt(M_TRIM_THRESHOLD, 2 * RESERVE);
    mallopt(M_TOP_PAD, RESERVE);
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Blocks below the mmap threshold until malloc grows the heap, with the pad.
    std::vector<void*> blocks;
    while (reinterpret_cast<std::uintptr_t>(sbrk(0)) == start && blocks.size() < 64)
        blocks.push_back(std::malloc(64 << 10));
    for (void* block : blocks)
        std::free(block);
    mallopt(M_TOP_PAD, DEFAULT_TOP_PAD);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const std::uintptr_t last = end & ~(HUGE_PAGE - 1);
    if (last <= first || madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) != 0)
        return 0;
    return long(last - first);
}

#else

long useHugePageHeap()
{
    return 0;
}

#endif

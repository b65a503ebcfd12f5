#pragma once
// Huge pages for the heap at start-up (Linux with glibc; elsewhere nothing happens).
//
// Before its first frame the window builds some tens of megabytes of widgets, styles and
// pictures. Where the kernel gives transparent huge pages only to memory that asks for them
// (transparent_hugepage "madvise"), that heap is faulted in 4 KB pages, thousands of page
// faults that take a good part of the start-up's time. glibc asks for huge pages on its heap
// when its tunable glibc.malloc.hugetlb is 1, but it reads GLIBC_TUNABLES only when a process
// starts: so the program starts itself once more with the tunable added, and the second run
// puts the environment back as it was, so that what it starts in turn inherits the user's.
// A GLIBC_TUNABLES that already names glibc.malloc.hugetlb (=0 to refuse) is left alone and
// nothing is restarted.

#include <optional>
#include <string>

// Called first in main: restarts the program with the tunable where that helps and is not
// done yet; in the restarted program, restores the environment. Returns when there is
// nothing to do or the restart failed.
void useHugePageHeap(char** argv);

namespace hugepageheap
{
// GLIBC_TUNABLES with the request added to current (unset: null); nothing when current
// already says something about glibc.malloc.hugetlb.
std::optional<std::string> withRequest(const char* current);
// The inverse for a value made by withRequest: the value before, nothing when it was unset.
std::optional<std::string> withoutRequest(const std::string& current);
} // namespace hugepageheap

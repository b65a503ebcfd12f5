#pragma once
// Huge pages for the heap at start-up (Linux with glibc; elsewhere nothing happens).
//
// Before its first frame the window builds some tens of megabytes of widgets, styles and
// pictures. Where the kernel gives transparent huge pages only to memory that asks for them
// (transparent_hugepage "madvise"), that heap is faulted in 4 KB pages: thousands of page
// faults that take a good part of the start-up's time. So the heap is grown once, at the
// start, by a reserve that asks for huge pages, and malloc is told to keep that reserve
// rather than give its top back (which would lose the request). Nothing of the reserve is
// resident until it is used. A GLIBC_TUNABLES that names glibc.malloc.hugetlb (=0 to refuse)
// leaves the heap to glibc.

// Called first in main, before the application is built. Returns the bytes of heap that
// now ask for huge pages (0: nothing was done).
long useHugePageHeap();

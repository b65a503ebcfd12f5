#pragma once
// Measuring aid for the benchmarks of bench/. Nothing of it runs in a normal start: main
// installs the probe only when the environment variable W9_BENCH_PROBE is set.
//
// The probe writes one line per event to standard output and takes commands, one per line,
// from standard input:
//   "first-frame <ns>"   once, right after the main window's first frame was painted;
//                        <ns> is the CLOCK_MONOTONIC time in nanoseconds
//   pages             -> shows every page once, comes back to the first page and answers
//                        "pages-shown"
//   connect           -> runs the serial connect flow with read-all (COM1) and answers
//                        "online <connected>"; a message the flow shows is printed as
//                        "message <text>" instead of a modal box
//   shots <folder>    -> the same as pages, saving a picture of the window after each page
//                        as <folder>/<page>.png; answers "shots-taken"
//   formshots <folder> -> saves every page's whole form (the parts outside its visible area
//                        too) as <folder>/form-<class>-<n>.png and the auxiliary dialog as
//                        <folder>/dialog-AuxDialog.png; answers "formshots-taken"
//   switches          -> answers "switches <n>": the context switches of the whole process
//                        so far, voluntary and not, its threads that have ended included
//   quit (or the end of the input) -> closes the main window

#include <functional>

class CMainWindow;
class QString;

// Installs the probe on window when W9_BENCH_PROBE is set; otherwise does nothing.
void installBenchProbe(CMainWindow& window);

// Shows every page of the container once, as the channel bar and the tool bar do: the 14
// channel bar pages, the delay and compressor page's multi-point view, and the device
// setup, program and system setup group pages (opened and closed again); then comes back to
// the microphone A page. Each page is painted before the next one is chosen; shown, when
// given, is called with a name for what is on screen after each step.
void showEveryPageOnce(CMainWindow& window, const std::function<void(const QString& name)>& shown = {});

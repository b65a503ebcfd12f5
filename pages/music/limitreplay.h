#pragma once
// The volume limits of an output page's gain row, kept while the page's form waits for its
// first show, so that the form built then ends with the range and the value the row would
// have had, had it taken every limit as it came: the limits before the row was last shown,
// that show, then the limits after it. A new largest code of a slider or value box also
// lowers a larger smallest code and clamps the value; raising it again restores neither. So
// of each run of limits only the lowest and the last one count.

#include <algorithm>

class LimitReplay
{
public:
    // A new largest code of the row.
    void limit(int code) { add(shownYet ? after : before, code); }
    // The row showed its value: every limit so far came before.
    void shown()
    {
        before = joined(before, after);
        after = Run();
        shownYet = true;
    }
    // Replays the kept limits with setMaximum(code) around show().
    template <typename SetMaximum, typename Show> void replay(SetMaximum setMaximum, Show show) const
    {
        apply(before, setMaximum);
        show();
        apply(after, setMaximum);
    }

private:
    struct Run {
        int lowest = -1; // -1: no limit
        int last = -1;
    };
    static void add(Run& run, int code)
    {
        run.lowest = run.lowest < 0 ? code : std::min(run.lowest, code);
        run.last = code;
    }
    static Run joined(const Run& first, const Run& second)
    {
        if (second.last < 0)
            return first;
        if (first.last < 0)
            return second;
        return Run{std::min(first.lowest, second.lowest), second.last};
    }
    template <typename SetMaximum> static void apply(const Run& run, SetMaximum setMaximum)
    {
        if (run.last < 0)
            return;
        setMaximum(run.lowest);
        if (run.last != run.lowest)
            setMaximum(run.last);
    }

    Run before, after;
    bool shownYet = false;
};

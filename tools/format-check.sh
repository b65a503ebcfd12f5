#!/usr/bin/env bash
# Checks that every tracked C++ source and header is formatted as the repository's
# .clang-format asks: lists the files that differ and exits non-zero when there is one.
# Formats nothing itself. Runs in a few seconds, before any build.
#
#   tools/format-check.sh            check the whole tree
#   CLANG_FORMAT=clang-format-14 tools/format-check.sh
#
# The layout depends on the clang-format version; the reference is Debian 12's (14).
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
    source tools/deps.sh
    w9_install_missing
    command -v "$clang_format" >/dev/null || { echo "format-check: $clang_format not found" >&2; exit 2; }
fi
[ -f .clang-format ] || { echo "format-check: no .clang-format in $(pwd)" >&2; exit 2; }
# A broken or unknown option in .clang-format must fail the check, not pass every file.
"$clang_format" --style=file --dump-config >/dev/null

# Tracked sources only; what the build generates (form headers, meta-object and resource
# code) is never tracked, and is left out here should one be added by mistake.
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' |
    grep -zEv '(^|/)(build[^/]*|[^/]*_autogen)/|(^|/)(ui|moc|qrc)_[^/]*$' || true)
[ ${#files[@]} -gt 0 ] || { echo "format-check: no sources found" >&2; exit 2; }

# clang-format over batches of files in parallel; each batch prints the names of its files
# that differ, at once, so that the batches' lines do not mix. A batch that fails without
# naming a file (an unreadable file, a crash) fails the check.
check_batch='
    out=$("$0" --style=file --dry-run -Werror "$@" 2>&1 >/dev/null) && exit 0
    names=$(printf "%s\n" "$out" |
        sed -n "s/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p" | sort -u)
    [ -n "$names" ] || { printf "%s\n" "$out" >&2; exit 255; }
    printf "%s\n" "$names"'
jobs=$(nproc 2>/dev/null || echo 2)
differ=$(printf '%s\0' "${files[@]}" | xargs -0 -n 24 -P "$jobs" sh -c "$check_batch" "$clang_format" | sort) ||
    { echo "format-check: clang-format failed" >&2; exit 2; }

if [ -n "$differ" ]; then
    count=$(printf '%s\n' "$differ" | wc -l)
    printf '%s\n' "$differ"
    echo "format-check: $count of ${#files[@]} files differ from .clang-format" \
        "($("$clang_format" --version | grep -o 'version [0-9.]*'))." >&2
    echo "format-check: see one with '$clang_format --dry-run <file>', fix with '$clang_format -i <file>'." >&2
    exit 1
fi
echo "format-check: ${#files[@]} files formatted as .clang-format asks."

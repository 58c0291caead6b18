#!/usr/bin/env bash
# The headless commands start without the window's libraries: neither linked into the
# application nor opened while `run` or `prefs` works; the window's module is what has them.
# Usage: headless_start.sh PATH_TO_TORQUEBOUND
set -u
tb=$1
module="$(dirname "$tb")/torquebound-window.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
window_libs='libSDL2|libasound|libpulse|libX11|libxcb|libGL|libEGL|libepoxy'

ldd "$tb" | grep -E "$window_libs" && fail "the application links window libraries"
[ -f "$module" ] || fail "no window module beside the application"
ldd "$module" | grep -q libSDL2 || fail "the window module does not link SDL2"

# What the dynamic loader opens while the commands run, dlopen included.
printf 'fresh\nframes 2\n' >"$work/two.session"
LD_DEBUG=files "$tb" run "$work/two.session" >"$work/out" 2>"$work/loads" || fail "run failed: $(tail -3 "$work/loads")"
grep -E "file=.*($window_libs)" "$work/loads" && fail "run opened window libraries"
LD_DEBUG=files "$tb" --data-dir "$work/data" prefs list >"$work/out" 2>"$work/loads"
grep -E "file=.*($window_libs)" "$work/loads" && fail "prefs opened window libraries"
grep -q "torquebound-window" "$work/loads" && fail "a headless command opened the window module"

[ "$failures" -eq 0 ] && echo "headless commands start without the window's libraries"
exit "$failures"

#!/usr/bin/env bash
# Runs the display tests in a window under a virtual X display with Mesa's software GL, where
# skipping is a failure, then the game's screens as the window draws them (the app's window
# tests), then pictures the demo through the application the same way.
# Usage: under_xvfb.sh TESTS_BINARY TORQUEBOUND_BINARY [APP_TESTS_BINARY]
set -euo pipefail
tests="$1"
app="$2"
app_tests="${3:-}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: run scripts/deps.sh"; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 TB_REQUIRE_GL=1 TB_REQUIRE_WINDOW=1
run() { xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"; }

run "$tests" --gtest_brief=1
[[ -z "$app_tests" ]] || run "$app_tests" --gtest_brief=1 --gtest_filter='WindowScreens.*:WindowRecording.*'

run "$app" shot --demo --out "$out" --size 320x180 >"$out/stdout" 2>"$out/stderr" || {
  cat "$out/stderr"; exit 1; }
grep -qx "$out/demo.png" "$out/stdout" || { echo "shot did not name its picture"; cat "$out/stdout"; exit 1; }
# A PNG of 320 x 180: the signature, then the IHDR width and height.
sig="$(od -An -tx1 -N8 "$out/demo.png" | tr -d ' \n')"
[[ "$sig" == 89504e470d0a1a0a ]] || { echo "demo.png is not a PNG"; exit 1; }
size="$(od -An -tx1 -j16 -N8 "$out/demo.png" | tr -d ' \n')"
[[ "$size" == 00000140000000b4 ]] || { echo "demo.png is not 320x180 ($size)"; exit 1; }

# Picture names and sizes from the command line are checked before anything is drawn.
if run "$app" shot --demo --out "$out" --size 10x10 2>/dev/null; then echo "a 10x10 picture was accepted"; exit 1; fi
echo "display tests ran in a window under Xvfb; demo pictured"

#!/usr/bin/env bash
# `torquebound play` with a display, under a virtual one: from a fresh installation the window
# opens at the splash and reaches the main menu, whose first frame it draws.
# Usage: play_window_xvfb.sh PATH_TO_TORQUEBOUND
set -u
tb=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (scripts/deps.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(xvfb-run -a -s "-screen 0 1280x720x24" "$tb" --data-dir "$work/data" play --until-menu 2>"$work/err")
rc=$?
echo "$out"
if [ $rc -ne 0 ] || ! grep -q "the splash was drawn; the main menu's first frame was drawn at frame" <<<"$out"; then
  echo "FAIL: exit $rc"
  tail -20 "$work/err"
  exit 1
fi
echo "passed"

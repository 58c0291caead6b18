#!/usr/bin/env bash
# `torquebound play` with a display, under a virtual one: from a fresh installation the window
# opens at the splash and reaches the main menu, whose first frame it draws; its recording then
# replays with `torquebound run` to the same scene and store.
# Usage: play_window_xvfb.sh PATH_TO_TORQUEBOUND
set -u
tb=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (scripts/deps.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$(xvfb-run -a -s "-screen 0 1280x720x24" "$tb" --data-dir "$work/data" play --until-menu --record "$work/window.session" 2>"$work/err")
rc=$?
echo "$out"
if [ $rc -ne 0 ] || ! grep -q "the splash was drawn; the main menu's first frame was drawn at frame" <<<"$out"; then
  echo "FAIL: exit $rc"
  tail -20 "$work/err"
  exit 1
fi
if ! "$tb" run "$work/window.session" >"$work/replay" 2>&1; then
  echo "FAIL: the window's recording does not replay"
  cat "$work/window.session"
  tail -20 "$work/replay"
  exit 1
fi
grep -q "^expect scene MainMenu" "$work/window.session" || { echo "FAIL: the recording ends elsewhere"; cat "$work/window.session"; exit 1; }
echo "passed"

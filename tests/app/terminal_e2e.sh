#!/usr/bin/env bash
# The terminal front end end to end, in tmux as a person at a terminal: `play --terminal
# --record` from a fresh installation, level 1 of level mode reached with the keyboard (each
# key read off the screen, next to its button's name), then quit; the recorded script replays
# with `torquebound run` to the same final store. Then a kill: the terminal is given back.
# Usage: terminal_e2e.sh PATH_TO_TORQUEBOUND
set -u
tb=$(readlink -f "$1")
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/deps.sh installs it)"; exit 77; }
work=$(mktemp -d)
session="tb-e2e-$$"
cleanup() { tmux kill-session -t "$session" 2>/dev/null; tmux kill-session -t "$session-kill" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; tmux capture-pane -p -t "$1" 2>/dev/null; exit 1; }

screen() { tmux capture-pane -p -t "$1"; }
# wait_for SESSION PATTERN [SECONDS]: until the screen shows PATTERN (grep -E).
wait_for() {
  local s=$1 pattern=$2 limit=${3:-60} i
  for ((i = 0; i < limit * 5; i++)); do
    screen "$s" | grep -qE -- "$pattern" && return 0
    sleep 0.2
  done
  fail "$s" "the screen never showed /$pattern/ in $limit s"
}
# key_of SESSION NAME: the key listed beside the button NAME ("[4] raceMod").
key_of() {
  screen "$1" | grep -oE "\[.\] $2( |\$)" | head -1 | cut -c2
}
press() {  # SESSION NAME
  wait_for "$1" "\[.\] $2( |\$)"
  local k
  k=$(key_of "$1" "$2")
  [ -n "$k" ] || fail "$1" "no key for $2"
  tmux send-keys -t "$1" -l "$k"
}

export TERM=xterm-256color
tmux new-session -d -s "$session" -x 120 -y 40 \
  "'$tb' --data-dir '$work/data' play --terminal --record '$work/recorded.session'; echo \$? > '$work/rc'; sleep 600"
wait_for "$session" "Torquebound \| MainMenu"
press "$session" playButton
press "$session" raceMod
press "$session" 'level\[0\]'
wait_for "$session" "Torquebound \| Gameplay"
sleep 1
tmux send-keys -t "$session" q
for ((i = 0; i < 100; i++)); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ -s "$work/rc" ] || fail "$session" "play did not end after q"
[ "$(cat "$work/rc")" = 0 ] || fail "$session" "play exited $(cat "$work/rc")"
[ "$(tmux display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "$session" "the alternate screen was left on"

grep -q '^expect scene Gameplay$' "$work/recorded.session" || { cat "$work/recorded.session"; echo "FAIL: no scene expectation"; exit 1; }
grep -q '^expect pref int "Selected Level" 1$' "$work/recorded.session" ||
  { cat "$work/recorded.session"; echo "FAIL: the store at the end is not expected"; exit 1; }
"$tb" run "$work/recorded.session" >"$work/replay.txt" 2>&1 ||
  { cat "$work/recorded.session"; tail -20 "$work/replay.txt"; echo "FAIL: the recording did not replay"; exit 1; }
"$tb" run "$work/recorded.session" >"$work/replay2.txt" 2>&1
cmp -s "$work/replay.txt" "$work/replay2.txt" || { echo "FAIL: two replays gave different transcripts"; exit 1; }

# A crash signal: the terminal's modes and screen come back.
tmux new-session -d -s "$session-kill" -x 100 -y 30 \
  "sh -c 'echo \$\$ > \"$work/pid\"; exec \"$tb\" --data-dir \"$work/data2\" play --terminal'; stty -a > '$work/stty'; sleep 600"
wait_for "$session-kill" "Torquebound \| MainMenu"
kill -TERM "$(cat "$work/pid")"
for ((i = 0; i < 100; i++)); do [ -s "$work/stty" ] && break; sleep 0.1; done
[ -s "$work/stty" ] || fail "$session-kill" "the shell never ran after the kill"
grep -qE '(^| )echo( |$)' "$work/stty" && grep -qE '(^| )icanon( |$)' "$work/stty" ||
  { cat "$work/stty"; echo "FAIL: echo and line mode were not restored"; exit 1; }
[ "$(tmux display -p -t "$session-kill" '#{alternate_on}')" = 0 ] || fail "$session-kill" "the alternate screen was left on"
echo "passed"

#!/usr/bin/env bash
# The store tool of the application, run as a user runs it: one process per command.
# Usage: prefs_tool.sh PATH_TO_TORQUEBOUND
set -u
tb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run DIR ARGS...: sets $out, $err and $rc
run() {
  local dir=$1; shift
  "$tb" --data-dir "$dir" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  out=$(cat "$work/out"); err=$(cat "$work/err")
}

expect_out() {  # DESCRIPTION EXPECTED
  [ "$rc" -eq 0 ] || fail "$1: exit $rc ($err)"
  [ "$out" = "$2" ] || fail "$1: printed [$out], expected [$2]"
}

d="$work/data"

# Values written by one process are read by the next, with their types.
run "$d" prefs set int Score 1000;           expect_out "set int" "Score = 1000 (int)"
run "$d" prefs get Score;                    expect_out "get int" "1000"
run "$d" prefs set int Lowest -2147483648;   expect_out "set negative int" "Lowest = -2147483648 (int)"
run "$d" prefs set float savedVolume 0.1;    expect_out "set float" "savedVolume = 0.1 (float)"
run "$d" prefs get savedVolume;              expect_out "get float" "0.1"
run "$d" prefs set string Coming_From_GP Yes; expect_out "set string" "Coming_From_GP = Yes (string)"
run "$d" prefs set string "it's" "x'); DROP TABLE prefs; --"
run "$d" prefs get "it's";                   expect_out "quotes stay data" "x'); DROP TABLE prefs; --"
run "$d" prefs set string Lines $'one\ntwo'
run "$d" prefs list
expect_out "list" "$(printf 'Coming_From_GP\tstring\tYes\nLines\tstring\tone\\ntwo\nLowest\tint\t-2147483648\nScore\tint\t1000\nit'"'"'s\tstring\tx'"'"'); DROP TABLE prefs; --\nsavedVolume\tfloat\t0.1')"
run "$d" prefs set float Score 2.5;          expect_out "a write may change the type" "Score = 2.5 (float), was int 1000"
run "$d" prefs delete Lines;                 expect_out "delete" "Deleted Lines (string one\\ntwo)"
run "$d" prefs get Lines
[ "$rc" -ne 0 ] || fail "a deleted key is gone"

# Errors: non-zero exit, a message naming the problem, the store unchanged.
while IFS='|' read -r what message args; do
  # shellcheck disable=SC2086
  run "$d" $args
  [ "$rc" -ne 0 ] || fail "$what: exit 0"
  [[ "$err" == *"$message"* ]] || fail "$what: message [$err] lacks [$message]"
done <<'CASES'
missing key on get|no key "Absent"|prefs get Absent
missing key on delete|no key "Absent"|prefs delete Absent
not a whole number|"12abc" is not a whole number|prefs set int Score 12abc
int out of range|out of range for a 32-bit integer|prefs set int Score 2147483648
not a number|"fast" is not a number|prefs set float Score fast
float out of range|out of range for a 32-bit float|prefs set float Score 1e39
not finite|"inf" is not a finite number|prefs set float Score inf
unknown type|bool not in|prefs set bool Score 1
no action|A subcommand is required|prefs
CASES
run "$d" prefs get Score;                    expect_out "refused writes leave the value" "2.5"

# Reading a fresh directory creates nothing.
run "$work/fresh" prefs list
[ "$rc" -eq 0 ] || fail "list of a fresh directory: exit $rc"
run "$work/fresh" prefs get Score
[ "$rc" -ne 0 ] || fail "get in a fresh directory: exit 0"
[ ! -e "$work/fresh" ] || fail "reading a fresh directory created it"

# A store file of garbage is reported, moved aside and replaced; the command still works.
g="$work/garbage"
mkdir -p "$g"
head -c 5000 /dev/urandom >"$g/prefs.db"
run "$g" prefs list
[ "$rc" -eq 0 ] || fail "garbage store: exit $rc"
[[ "$err" == *"is unreadable"* && "$err" == *"moved the unreadable store file aside"* ]] || fail "garbage store not reported: [$err]"
compgen -G "$g/prefs.db.corrupt-*" >/dev/null || fail "garbage store not kept aside"
run "$g" prefs set int Score 7;              expect_out "replacement store takes writes" "Score = 7 (int)"
run "$g" prefs get Score;                    expect_out "replacement store keeps them" "7"
[[ -z "$err" ]] || fail "replacement store opened with messages: [$err]"

# A directory that cannot hold a store is an error, not a silent write to memory.
touch "$work/plain-file"
run "$work/plain-file/data" prefs set int Score 1
[ "$rc" -ne 0 ] || fail "unusable directory: exit 0"

# The default data directory follows XDG_DATA_HOME, then HOME.
XDG_DATA_HOME="$work/xdg" HOME="$work/home" "$tb" prefs set int A 1 >/dev/null 2>&1
[ -f "$work/xdg/torquebound/prefs.db" ] || fail "XDG_DATA_HOME not used"
env -u XDG_DATA_HOME HOME="$work/home" "$tb" prefs set int A 1 >/dev/null 2>&1
[ -f "$work/home/.local/share/torquebound/prefs.db" ] || fail "~/.local/share not used"
env -u XDG_DATA_HOME -u HOME "$tb" prefs list >/dev/null 2>&1 && fail "no HOME and no --data-dir: exit 0"

"$tb" --version | grep -q '^torquebound [0-9]' || fail "--version"
"$tb" --help | grep -q 'prefs' || fail "--help does not show prefs"

[ "$failures" -eq 0 ] && echo "all store tool checks passed"
exit $((failures > 0))

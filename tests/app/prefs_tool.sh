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

# A directory that cannot hold a store is an error, not a silent write to memory, and not
# "no store file yet" either.
touch "$work/plain-file"
run "$work/plain-file/data" prefs set int Score 1
[ "$rc" -ne 0 ] || fail "unusable directory: exit 0"
for what in "set int Score 1" "list"; do
  # shellcheck disable=SC2086
  run "$work/plain-file" prefs $what
  [ "$rc" -ne 0 ] || fail "a data directory that is a file, $what: exit 0"
  [[ "$err" == *"cannot use the data directory"* ]] || fail "a data directory that is a file, $what: [$err]"
done

# A healthy store to copy into each case below.
healthy="$work/healthy"
run "$healthy" prefs set int Score 1000
run "$healthy" prefs set string Mode Career
fresh_copy() {  # DIR: a data directory holding a copy of the healthy store
  rm -rf "$1"; mkdir -p "$1"; cp "$healthy/prefs.db" "$1/prefs.db"
}
kept_as_is() {  # DESCRIPTION DIR: the store is where it was, nothing moved aside, values intact
  compgen -G "$2/prefs.db.corrupt-*" >/dev/null && fail "$1: moved aside"
  cmp -s "$healthy/prefs.db" "$2/prefs.db" || fail "$1: the store file changed"
}

# A file whose prefs table is not ours (no unique key) is set aside, never written into.
f="$work/foreign"
mkdir -p "$f"
sqlite3 "$f/prefs.db" "CREATE TABLE prefs(key TEXT, type INTEGER, value)"
run "$f" prefs set int Counter 7;            expect_out "a table without a key is replaced" "Counter = 7 (int)"
compgen -G "$f/prefs.db.corrupt-*" >/dev/null || fail "a table without a key is not kept aside"

# Errors that are not damage fail the command and leave the store as it is.
l="$work/locked"
fresh_copy "$l"
{ echo "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"; sleep 6; } | sqlite3 "$l/prefs.db" >/dev/null 2>&1 &
holder=$!
sleep 0.5
run "$l" prefs list
[ "$rc" -ne 0 ] || fail "a locked store: exit 0"
[[ "$err" == *"database is locked"* ]] || fail "a locked store is not explained: [$err]"
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
compgen -G "$l/prefs.db.corrupt-*" >/dev/null && fail "a locked store: moved aside"
run "$l" prefs get Score;                    expect_out "a store once locked keeps its values" "1000"

full="$work/full"
fresh_copy "$full"
(trap '' XFSZ; ulimit -f 1; "$tb" --data-dir "$full" prefs set int Score 5 >"$work/out" 2>"$work/err")
[ $? -ne 0 ] || fail "a full disk: exit 0"
kept_as_is "a full disk" "$full"

long="$work/$(printf 'a%.0s' {1..120})/$(printf 'b%.0s' {1..120})/$(printf 'c%.0s' {1..120})/$(printf 'd%.0s' {1..150})"
# A data directory of more than 505 characters holds its store like any other.
fresh_copy "$long"
run "$long" prefs get Score;                 expect_out "a long path is read" "1000"
run "$long" prefs set int Score 5;           expect_out "a long path is written" "Score = 5 (int)"
run "$long" prefs get Score;                 expect_out "a long path keeps its writes" "5"
compgen -G "$long/prefs.db.corrupt-*" >/dev/null && fail "a long path: moved aside"

# A store that is a symbolic link is not followed out of the data directory.
s="$work/linked"
mkdir -p "$s"
fresh_copy "$work/elsewhere"
ln -s "$work/elsewhere/prefs.db" "$s/prefs.db"
for what in "list" "set int Score 1"; do
  # shellcheck disable=SC2086
  run "$s" prefs $what
  [ "$rc" -ne 0 ] || fail "a linked store, $what: exit 0"
  [[ "$err" == *"symbolic link"* ]] || fail "a linked store, $what: [$err]"
done
kept_as_is "the store a link points at" "$work/elsewhere"

# Read-only and unsearchable data directories, as a user whom file modes stop.
as_user() {
  if [ "$(id -u)" -ne 0 ]; then "$@"; else setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; fi
}
if [ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null; then
  chmod 755 "$work"
  r="$work/readonly"
  fresh_copy "$r"
  chmod 555 "$r"; chmod 644 "$r/prefs.db"
  as_user "$tb" --data-dir "$r" prefs list >"$work/out" 2>"$work/err"; rc=$?; out=$(cat "$work/out"); err=$(cat "$work/err")
  expect_out "a read-only directory is read" "$(printf 'Mode\tstring\tCareer\nScore\tint\t1000')"
  [[ "$err" == *"changes will not be kept"* ]] || fail "a read-only directory is not reported: [$err]"
  as_user "$tb" --data-dir "$r" prefs set int Score 5 >"$work/out" 2>"$work/err"; rc=$?; err=$(cat "$work/err")
  [ "$rc" -ne 0 ] || fail "a write to a read-only directory: exit 0"
  [[ "$err" == *"did not reach"* ]] || fail "a refused write is not reported: [$err]"
  chmod 755 "$r"
  kept_as_is "a read-only directory" "$r"

  u="$work/unsearchable"
  fresh_copy "$u"
  chmod 666 "$u"
  as_user "$tb" --data-dir "$u" prefs list >"$work/out" 2>"$work/err"; rc=$?; err=$(cat "$work/err")
  [ "$rc" -ne 0 ] || fail "an unsearchable directory: exit 0"
  [[ "$err" == *"cannot use the data directory"* ]] || fail "an unsearchable directory: [$err]"
  chmod 755 "$u"
  kept_as_is "an unsearchable directory" "$u"
else
  echo "note: read-only directory checks skipped (root without setpriv)"
fi

# Text from the file reaches the terminal escaped: values with C1 controls and bidirectional
# overrides, and a hostile table name in the error lines.
e="$work/escapes"
run "$e" prefs set string Csi $'\xc2\x9b31mred'
run "$e" prefs set string Raw $'\x9b31mred'
run "$e" prefs set string Rtl $'abc\xe2\x80\xaefed'
run "$e" prefs list
expect_out "list escapes C1 and bidi controls" "$(printf 'Csi\tstring\t\\u009b31mred\nRaw\tstring\t\\x9b31mred\nRtl\tstring\tabc\\u202efed')"
run "$e" prefs get Rtl;                      expect_out "get escapes too" 'abc\u202efed'
h="$work/hostile"
mkdir -p "$h"
sqlite3 "$h/prefs.db" "CREATE TABLE \"$(printf '\033')[2J$(printf '\033')]0;owned$(printf '\007')\"(x)"
run "$h" prefs list
[[ "$err" == *"unexpected table"* ]] || fail "a foreign table is not named: [$err]"
[[ "$err" == *$'\033'* || "$err" == *$'\007'* ]] && fail "a table name reached the terminal raw"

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

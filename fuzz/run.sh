#!/usr/bin/env bash
# Runs the fuzz targets for SECONDS each: `fuzz/run.sh SECONDS [TARGET...]` (all of them when
# none is named). Builds the `fuzz` preset first. Each target starts from its seed corpus in
# fuzz/corpus/ and keeps what it finds new in build/fuzz/corpus/TARGET; a finding is written to
# build/fuzz/findings/TARGET/ and fails the run. JOBS=N runs N targets at once (default 1).
# RUNS=N stops each target after N executions instead (SECONDS still bounds it).
# Prints one line per target: executions, seconds, executions a second, corpus size, findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${JOBS:-1}
all=(placement_document ltv_document settings remote_value timed_unlock menu_data level_data store_open session_script package)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

mkdir -p build
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${BUILD_JOBS:-4}"; } >build/fuzz-build.log 2>&1; then
  tail -40 build/fuzz-build.log
  echo "fuzz: the build failed (build/fuzz-build.log)"
  exit 1
fi

out=build/fuzz
run_one() {
  local t=$1 bin=$out/fuzz/fuzz_$1
  local work=$out/corpus/$t findings=$out/findings/$t log=$out/logs/$t.log
  mkdir -p "$work" "$findings" "$out/logs"
  local extra=()
  [ -f fuzz/$t.dict ] && extra+=(-dict=fuzz/$t.dict)
  [ -n "${RUNS:-}" ] && extra+=(-runs="$RUNS")
  local rc=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${extra[@]}" "$work" fuzz/corpus/$t >"$log" 2>&1 || rc=$?
  local execs time crashes
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  time=$( (grep -o 'Done [0-9]* runs in [0-9]* second' "$log" || true) | tail -1 | awk '{print $5}')
  crashes=$(find "$findings" -type f | wc -l)
  printf '%-20s %12s execs %6ss %10s/s corpus %5s findings %s%s\n' "$t" "${execs:-?}" "${time:-?}" \
    "$([ -n "${execs:-}" ] && [ "${time:-0}" -gt 0 ] && echo $((execs / time)) || echo '?')" \
    "$(find "$work" -type f | wc -l)" "$crashes" "$([ $rc -ne 0 ] && echo " (exit $rc, see $log)")"
  return $rc
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status

#!/usr/bin/env bash
# Runs one Windows test program under Wine again and again, as
# scripts/test-one.sh runs it once, to catch a fault that shows in a few runs
# out of many:
#
#   scripts/repeat-run.sh 200 e2e_tests 'OtherCodePageEnglishFitTest.*'
#
# Every run gets a Wine server of its own, as a test-one.sh run does. The whole
# loop (display, Wine server, the programs) runs on the processors of
# KESTROVE_REPEAT_CPUS (default 0,1), with KESTROVE_REPEAT_LOAD busy loops
# (default 0) on the same processors, as a loaded machine with few cores runs
# it. Other settings:
#   KESTROVE_REPEAT_FRESH=1      a new prefix for every run (default: reused)
#   KESTROVE_REPEAT_GTEST=N      --gtest_repeat=N within each run (default 1)
#   KESTROVE_REPEAT_WINEDEBUG    WINEDEBUG for the test program (default -all)
#   KESTROVE_REPEAT_MALLOC       glibc's heap tunables for the test program and
#                                what it starts, e.g. glibc.malloc.perturb=165;
#                                with glibc.malloc.check=3 glibc's checking
#                                allocator is preloaded as well (libc_malloc_debug)
# One line per run goes to $BUILD/repeat/runs.tsv (time, program, filter,
# conditions, status, seconds, heap line); the output of a run that fails is
# kept in $BUILD/repeat/, with, for a heap abort, what scripts/run-watched.sh
# records of the processes (*.heap). Ends with the count of runs and failures.
set -euo pipefail
KESTROVE_SCRIPT=repeat-run
source "$(dirname "$0")/lib.sh"

[ $# -ge 2 ] || die "usage: scripts/repeat-run.sh RUNS win_tests|e2e_tests [gtest filter]"
runs=$1
program=$2
filter=${3:-*}
case "$program" in win_tests | e2e_tests) ;; *) die "unknown test program '$program'" ;; esac
cpus=${KESTROVE_REPEAT_CPUS:-0,1}
load=${KESTROVE_REPEAT_LOAD:-0}
fresh=${KESTROVE_REPEAT_FRESH:-0}
repeat=${KESTROVE_REPEAT_GTEST:-1}
winedebug=${KESTROVE_REPEAT_WINEDEBUG:--all}
malloc=${KESTROVE_REPEAT_MALLOC:-}
preload=""
case "$malloc" in *glibc.malloc.check=*) preload=$(ldconfig -p | sed -n 's/.*libc_malloc_debug.so.0 .*=> //p' | head -n1) ;; esac

# Everything from here on, this shell's children included, on those processors.
taskset -pc "$cpus" $$ >/dev/null || die "cannot pin to processors $cpus"

trap 'stop_load; cleanup' EXIT
trap 'say "error: line $LINENO failed (status $?)"' ERR
trap 'exit 130' INT TERM

use_prefix_for_filter "$filter"
"$ROOT/scripts/install-deps.sh"
configure_win64
build_tree win64 --target "$program"
start_xvfb
export KESTROVE_EXE="$BUILD/win64/kestro.exe"

start_load "$load"

out="$BUILD/repeat"
mkdir -p "$out"
conditions="cpus=$cpus load=$load fresh=$fresh repeat=$repeat WINEDEBUG=$winedebug"
conditions+=" malloc=${malloc:--}"
failed=0
for run in $(seq 1 "$runs"); do
  if [ "$fresh" = 1 ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  prepare_prefix
  start_wineserver
  [ "$run" = 1 ] && check_code_page "$CODE_PAGE"
  stamp=$(date -u +%Y%m%dT%H%M%S)-$$-$run
  log="$out/$stamp.log"
  start=$SECONDS
  status=0
  (cd "$BUILD/win64" &&
    KESTROVE_HEAP_RECORD="$out/$stamp.heap" timeout -k 20 "${KESTROVE_TIME_LIMIT:-900}" \
      "$ROOT/scripts/run-watched.sh" env WINEDEBUG="$winedebug" ${malloc:+GLIBC_TUNABLES="$malloc"} \
      ${preload:+LD_PRELOAD="$preload"} wine "./$program.exe" --gtest_filter="$FILTER" \
      --gtest_repeat="$repeat") >"$log" 2>&1 || status=$?
  heap=$(grep -m1 -E 'malloc|corrupted|double free|^err:heap' "$log" | tr '\t' ' ' || true)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$stamp" "$program" "$filter" "$conditions" "$status" \
    $((SECONDS - start)) "$heap" >>"$out/runs.tsv"
  if [ "$status" -ne 0 ] || [ -n "$heap" ]; then
    failed=$((failed + 1))
    say "run $run: status $status${heap:+ ($heap)}: $log"
  else
    rm -f "$log"
  fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done
say "$runs runs of $program '$filter' ($conditions): $failed failed"

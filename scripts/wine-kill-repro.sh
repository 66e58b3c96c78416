#!/usr/bin/env bash
# Shows, without Kestrove, a heap fault of Wine's own: glibc's heap check
# stopping a thread of a Wine process that is ended (TerminateProcess) just
# after a thread of it that drew text has ended, the thread started by a DLL
# that a thread created from outside loaded; the process then hangs
# (tests/wine/kill_after_thread.cpp says what each choice does):
#
#   scripts/wine-kill-repro.sh [RUNS] [kill|close] [remote|own|hook|none]
#
# "kill remote" (the default) shows it, here about once in 2,000 to 3,000
# runs.
# Builds the two small programs with the 64-bit mingw compiler into
# $BUILD/kill-repro, makes a prefix of their own there (the code-page-1252 set-up
# of the end-to-end tests), and runs them through scripts/run-watched.sh on the
# processors of KESTROVE_REPEAT_CPUS (default 0,1) with KESTROVE_REPEAT_LOAD busy
# loops (default 2) beside them. Status 134 and glibc's line when it shows;
# the record of the processes at that moment goes to
# $BUILD/kill-repro/heap-record.txt. With KESTROVE_REPRO_PER_PROCESS=1 each
# Wine process writes its standard error to a file of its own instead
# (tests/wine/stderr_per_process.c), $BUILD/kill-repro/per-process/<pid>.err,
# and the files that hold glibc's line are printed at the end: they name the
# process that broke (the run itself then cannot see the line).
set -euo pipefail
KESTROVE_SCRIPT=wine-kill-repro
source "$(dirname "$0")/lib.sh"

runs=${1:-5000}
how=${2:-kill}
thread=${3:-remote}
cpus=${KESTROVE_REPEAT_CPUS:-0,1}
load=${KESTROVE_REPEAT_LOAD:-2}
out="$BUILD/kill-repro"
mkdir -p "$out"

taskset -pc "$cpus" $$ >/dev/null || die "cannot pin to processors $cpus"
trap 'stop_load; cleanup' EXIT
trap 'exit 130' INT TERM

cxx=x86_64-w64-mingw32-g++-posix
flags=(-O1 -Wall -Wextra -Werror -static)
"$cxx" "${flags[@]}" -municode -o "$out/kill_after_thread.exe" "$ROOT/tests/wine/kill_after_thread.cpp" -lgdi32 -luser32
"$cxx" "${flags[@]}" -shared -Wl,--kill-at -o "$out/kill_after_thread_reader.dll" "$ROOT/tests/wine/kill_after_thread_reader.cpp" \
  -lgdi32 -luser32

OTHER_PREFIX="$out/wine-en"
use_other_prefix
prepare_prefix
start_xvfb
start_wineserver
start_load "$load"
preload=()
if [ "${KESTROVE_REPRO_PER_PROCESS:-0}" = 1 ]; then
  gcc -shared -fPIC -O1 -Wall -Wextra -Werror -o "$out/stderr_per_process.so" "$ROOT/tests/wine/stderr_per_process.c"
  rm -rf "$out/per-process"
  mkdir -p "$out/per-process"
  preload=(env LD_PRELOAD="$out/stderr_per_process.so" STDERR_PER_PROCESS_DIR="$out/per-process")
fi
cd "$out"
rm -f heap-record.txt
status=0
KESTROVE_HEAP_RECORD="$out/heap-record.txt" "$ROOT/scripts/run-watched.sh" \
  "${preload[@]}" wine ./kill_after_thread.exe "$runs" "$how" "$thread" || status=$?
if [ ${#preload[@]} -gt 0 ]; then
  for file in $(grep -l -E '\(\): |corrupted|double free' per-process/*.err 2>/dev/null); do
    say "$file:"
    cat "$file"
    status=134
  done
fi
exit "$status"

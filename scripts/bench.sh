#!/usr/bin/env bash
# Builds kestro.exe and the bench programs (the target "bench": no other
# build makes them) and runs the benchmarks under Wine in the private prefix,
# on a private virtual display (XVFB_DISPLAY=:N picks its number). Every
# figure is a ratio to a floor measured in the same run, with its spread.
# Everything started here is stopped on the way out.
#
#   scripts/bench.sh [process|list_file|list_command|section_memory|command_history] [option ...]
#
#   process     bench/process_bench.py: kestro.exe's silent run (15 and 1,000
#               history entries, and all five histories of 15) and start-up with 100,000 entries, as whole
#               processes against trivial_window.exe; the silent run of all
#               five against the same registry and file work with no window;
#               "kestro.exe /clear all" against one "reg delete <key> /va /f"
#               per history (options: --pairs N, --startup-pairs N,
#               --only silent|startup)
#   list_file   list_file_bench.exe: list files of 10,000 and 100,000 entries
#               opened and saved, against one profile-section call (options:
#               --pairs N, --large-save-pairs N)
#   list_command list_command_bench.exe: the main window's own commands
#               opening list files of 10,000 and 100,000 entries and saving
#               one of 10,000, from the file name chosen to the list shown and
#               the status set, against one profile-section call and the same
#               strings put into a combo box (options: --pairs N)
#   section_memory section_memory_bench.exe: peak memory of opening a large file
#               whose section is small, against one growing section read
#   command_history command_history_bench.exe: PowerShell's history of 100 MB
#               shown and written after one delete by the main window's own
#               commands, and the peak memory of showing it, against one read
#               of the file with a box filled, one copy, and a box filled
#               (options: --pairs N, --mib M)
# Without a name all five run, in this order. Options go to every bench run; each
# takes the options it knows and ignores the rest.
set -euo pipefail
KESTROVE_SCRIPT=bench
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

# A bench that runs longer than this is stopped and fails.
PROGRAM_LIMIT=${PROGRAM_LIMIT:-1200}

benches=()
options=()
for a in "$@"; do
  case "$a" in process|list_file|list_command|section_memory|command_history) benches+=("$a") ;; *) options+=("$a") ;; esac
done
[ ${#benches[@]} -gt 0 ] || benches=(process list_file list_command section_memory command_history)

"$ROOT/scripts/install-deps.sh"
# The process bench's driver: Debian's own Python, standard library only.
if ! command -v python3 >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends python3 >/dev/null
fi
configure_win64
build_tree win64 --target bench

prepare_prefix
start_xvfb
start_wineserver
check_code_page
cd "$BUILD/win64"
status=0
for b in "${benches[@]}"; do
  printf '\n==== %s ====\n' "$b"
  # The machine's load: wall-clock figures are only as steady as the machine.
  say "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  start=$(date +%s)
  case "$b" in
    process) command=(python3 "$ROOT/bench/process_bench.py" "$BUILD/win64") ;;
    list_file) command=(wine ./list_file_bench.exe) ;;
    section_memory) command=(wine ./section_memory_bench.exe) ;;
    list_command) command=(wine ./list_command_bench.exe) ;;
    command_history) command=(wine ./command_history_bench.exe) ;;
  esac
  if ! timeout "$PROGRAM_LIMIT" "${command[@]}" ${options[@]+"${options[@]}"}; then
    say "error: $b failed or ran longer than $PROGRAM_LIMIT s"
    status=1
  fi
  say "$b took $(( $(date +%s) - start )) s; load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
done
exit $status

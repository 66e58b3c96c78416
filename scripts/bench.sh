#!/usr/bin/env bash
# Builds the bench programs and runs them one after the other under Wine in
# the private prefix, on a private virtual display (XVFB_DISPLAY=:N picks its
# number). Everything started here is stopped on the way out.
#
#   scripts/bench.sh [program ...] [option ...]
#
# Programs (default: all that exist, in this order):
#   typed_url_bench    reload and write-back of 15 ... 100,000 history entries
#                      through the main window, against the platform floor
#   silent_run_bench   "kestro.exe /s" as a process against a trivial window
#   list_file_bench    list files opened and saved
# Every other argument goes to every program run; each takes the options it
# knows (typed_url_bench --max N, silent_run_bench --runs N, list_file_bench
# --per-key) and ignores the rest.
set -euo pipefail
KESTROVE_SCRIPT=bench
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

# A program that runs longer than this is stopped and the bench fails.
PROGRAM_LIMIT=${PROGRAM_LIMIT:-1200}

programs=()
options=()
for a in "$@"; do
  case "$a" in *_bench) programs+=("$a") ;; *) options+=("$a") ;; esac
done

"$ROOT/scripts/install-deps.sh"
configure_win64
build_tree win64 --target bench
if [ ${#programs[@]} -eq 0 ]; then
  for p in typed_url_bench silent_run_bench list_file_bench; do
    [ -f "$BUILD/win64/$p.exe" ] && programs+=("$p")
  done
fi
[ ${#programs[@]} -gt 0 ] || die "there is no bench program to run"

prepare_prefix
start_xvfb
start_wineserver
check_code_page
cd "$BUILD/win64"
export KESTROVE_EXE="$BUILD/win64/kestro.exe"
status=0
for p in "${programs[@]}"; do
  [ -f "$p.exe" ] || die "no bench program $p.exe in $BUILD/win64"
  printf '\n==== %s ====\n' "$p"
  # The machine's load: the figures are wall-clock times.
  say "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  start=$(date +%s)
  if ! timeout "$PROGRAM_LIMIT" wine "./$p.exe" ${options[@]+"${options[@]}"}; then
    say "error: $p failed or ran longer than $PROGRAM_LIMIT s"
    status=1
  fi
  say "$p took $(( $(date +%s) - start )) s; load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
done
exit $status

#!/usr/bin/env bash
# Builds the three trees and runs every test layer: the host tests, then the
# Windows tests and the end-to-end tests under Wine on a private display (in
# the Japanese prefix, then in the second prefix with code page 1252), then
# the same for the 32-bit build, under 32-bit Wine in an emulated machine
# (scripts/guest.sh). Every layer runs even when an earlier one failed; the
# summary at the end lists each, and the exit status is non-zero when any
# failed. Everything started here is stopped on the way out.
set -uo pipefail
KESTROVE_SCRIPT=test
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/guest.sh"
trap 'cleanup; guest_stop' EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh" || die "installing the dependencies failed"

declare -a names=() results=()
failed=0
stage_start=$SECONDS
# Records a stage's result with its time: the time since the previous record
# unless given.
record() {  # name status [seconds]
  names+=("$1")
  results+=("$2 (${3:-$((SECONDS - stage_start))} s)")
  stage_start=$SECONDS
  case "$2" in PASS) ;; *) failed=1 ;; esac
}
section() { printf '\n==== %s ====\n' "$*"; }

# Host tests (sanitizers on).
section "host: build"
if configure_host && build_tree host; then
  section "host: tests"
  if ctest --test-dir "$BUILD/host" --output-on-failure -j"$JOBS" --timeout 120; then
    record "host tests" PASS
  else
    record "host tests" FAIL
  fi
else
  record "host tests" "FAIL (build)"
fi

# Runs the win64 tree's ctest entries selected by the ctest arguments in the
# current prefix (WINEPREFIX and LANG), on a display and Wine server of its
# own, and records the result as `name`. The prefix is created on first use;
# Wine's ANSI code page must be `code_page`. Stops what it started.
run_under_wine() {  # name code_page ctest-arguments...
  local name=$1 code_page=$2
  shift 2
  section "win64: Wine prefix $WINEPREFIX ($LANG) and display"
  WINE_STARTED=1  # whatever the set-up leaves running is stopped too
  if (prepare_prefix) && start_xvfb && start_wineserver && (check_code_page "$code_page"); then
    section "win64: $name"
    if ctest --test-dir "$BUILD/win64" --output-on-failure "$@"; then
      record "$name" PASS
    else
      record "$name" FAIL
    fi
  else
    record "$name" "FAIL (Wine set-up)"
  fi
  cleanup
}

# Windows and end-to-end tests under Wine: first in the Japanese prefix, then
# the end-to-end tests that need a system whose code page is not 932 in the
# second prefix (their ctest entry carries the label other_code_page).
section "win64: build"
if configure_win64 && build_tree win64; then
  run_under_wine "Windows and end-to-end tests (win64, Wine)" 932 -LE other_code_page
  use_other_prefix
  run_under_wine "end-to-end tests, code page 1252 (win64)" 1252 -L other_code_page
else
  record "Windows and end-to-end tests (win64, Wine)" "FAIL (build)"
  record "end-to-end tests, code page 1252 (win64)" "FAIL (build)"
fi

# The 32-bit build: this machine cannot run 32-bit code, so its Windows and
# end-to-end tests run under 32-bit Wine in an emulated machine, each suite in
# a process of its own, in both prefixes (scripts/guest/run-tests.sh). The
# machine's image is made on the first run and kept in the build root.
section "win32: build"
if configure_win32 && build_tree win32; then
  record "32-bit build (win32)" PASS
  section "win32: emulated machine"
  if guest_image; then
    record "emulated machine for win32 (image)" PASS
    section "win32: Windows and end-to-end tests in the emulated machine"
    if guest_run all && guest_status run-tests; then guest_ok=1; else guest_ok=0; fi
    # One boot runs both prefixes: the second line's time is its suites',
    # the first line's the rest (the boot and the Japanese prefix's suites).
    run_seconds=$((SECONDS - stage_start))
    other_seconds=$(guest_group_seconds cp1252)
    for group in cp932 cp1252; do
      case $group in
        cp932) name="Windows and end-to-end tests (win32, emulated)" seconds=$((run_seconds - other_seconds)) ;;
        cp1252) name="end-to-end tests, code page 1252 (win32)" seconds=$other_seconds ;;
      esac
      if guest_group_result "$group" && [ "$guest_ok" -eq 1 ]; then
        record "$name" PASS "$seconds"
      else
        record "$name" FAIL "$seconds"
      fi
    done
  else
    record "emulated machine for win32 (image)" FAIL
    record "Windows and end-to-end tests (win32, emulated)" "FAIL (emulated machine)"
    record "end-to-end tests, code page 1252 (win32)" "FAIL (emulated machine)"
  fi
else
  record "32-bit build (win32)" "FAIL (build)"
  record "Windows and end-to-end tests (win32, emulated)" "FAIL (build)"
  record "end-to-end tests, code page 1252 (win32)" "FAIL (build)"
fi

section "summary"
for i in "${!names[@]}"; do
  printf '  %-46s %s\n' "${names[$i]}" "${results[$i]}"
done
if [ "$failed" -ne 0 ]; then
  echo "make test: FAILED"
  exit 1
fi
echo "make test: all passed"

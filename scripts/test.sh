#!/usr/bin/env bash
# Builds the three trees and runs every test layer: the host tests, then the
# Windows tests and the end-to-end tests under Wine on a private display (in
# the Japanese prefix, then in the second prefix with code page 1252), then
# the 32-bit build. Every layer runs even when an earlier one failed; the
# summary at the end lists each, and the exit status is non-zero when any
# failed. Everything started here is stopped on the way out.
set -uo pipefail
KESTROVE_SCRIPT=test
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh" || die "installing the dependencies failed"

declare -a names=() results=()
failed=0
record() {  # name status
  names+=("$1")
  results+=("$2")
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

# The 32-bit build must compile and link; it cannot run on this machine.
section "win32: build"
if configure_win32 && build_tree win32; then
  record "32-bit build (win32)" PASS
else
  record "32-bit build (win32)" "FAIL (build)"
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

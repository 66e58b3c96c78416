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

# Windows and end-to-end tests under Wine: first in the Japanese prefix, then
# the end-to-end tests that need a system whose code page is not 932 in the
# second prefix (their ctest entry carries the label other_code_page).
section "win64: build"
if configure_win64 && build_tree win64; then
  section "win64: Wine prefix and display"
  WINE_STARTED=1  # whatever the set-up leaves running is stopped too
  if (prepare_prefix) && start_xvfb && start_wineserver && (check_code_page); then
    section "win64: tests under Wine"
    if ctest --test-dir "$BUILD/win64" --output-on-failure -LE other_code_page; then
      record "Windows and end-to-end tests (win64, Wine)" PASS
    else
      record "Windows and end-to-end tests (win64, Wine)" FAIL
    fi
  else
    record "Windows and end-to-end tests (win64, Wine)" "FAIL (Wine set-up)"
  fi
  cleanup

  section "win64: second Wine prefix ($OTHER_LANG) and display"
  use_other_prefix
  WINE_STARTED=1
  if (prepare_prefix) && start_xvfb && start_wineserver && (check_code_page 1252); then
    section "win64: end-to-end tests under $OTHER_LANG"
    if ctest --test-dir "$BUILD/win64" --output-on-failure -L other_code_page; then
      record "end-to-end tests, code page 1252 (win64)" PASS
    else
      record "end-to-end tests, code page 1252 (win64)" FAIL
    fi
  else
    record "end-to-end tests, code page 1252 (win64)" "FAIL (Wine set-up)"
  fi
  cleanup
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

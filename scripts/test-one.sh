#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the private prefix and on a
# private display, with a GoogleTest filter:
#
#   scripts/test-one.sh win_tests 'SystemRegistry*'
#   scripts/test-one.sh e2e_tests 'Startup*'
#   scripts/test-one.sh e2e_tests 'OtherCodePage*'   (in the second prefix, code page 1252)
#   scripts/test-one.sh e2e_tests 'OtherCodePageJapaneseUi*'   (the same, with a Japanese UI language)
#
# Builds the win64 tree first. Everything started here is stopped on the way out.
# The program is ended after KESTROVE_TIME_LIMIT seconds (default 1800).
set -euo pipefail
KESTROVE_SCRIPT=test-one
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

[ $# -ge 1 ] || die "usage: scripts/test-one.sh win_tests|e2e_tests [gtest filter]"
program=$1
filter=${2:-*}
case "$program" in win_tests | e2e_tests) ;; *) die "unknown test program '$program'" ;; esac

use_prefix_for_filter "$filter"

"$ROOT/scripts/install-deps.sh"
configure_win64
build_tree win64 --target "$program"
prepare_prefix
start_xvfb
start_wineserver
check_code_page "$CODE_PAGE"
export KESTROVE_EXE="$BUILD/win64/kestro.exe"
cd "$BUILD/win64"
status=0
timeout -k 20 "${KESTROVE_TIME_LIMIT:-1800}" "$ROOT/scripts/run-watched.sh" wine "./$program.exe" --gtest_filter="$FILTER" ||
  status=$?
[ "$status" -ne 124 ] || say "error: $program did not finish within ${KESTROVE_TIME_LIMIT:-1800} s"
exit "$status"

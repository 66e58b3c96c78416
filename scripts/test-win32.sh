#!/usr/bin/env bash
# The 32-bit stage of make test alone, or one 32-bit test program with a
# GoogleTest filter, under 32-bit Wine in the emulated machine
# (scripts/guest.sh), in the prefix the filter needs as scripts/test-one.sh
# chooses it:
#
#   scripts/test-win32.sh                               every suite, as make test runs them
#   scripts/test-win32.sh win_tests 'VariantTest.*'
#   scripts/test-win32.sh e2e_tests 'AboutTest.*'
#   scripts/test-win32.sh e2e_tests 'OtherCodePage*'   (the code-page-1252 prefix)
#   scripts/test-win32.sh run command_history_bench --mib 1024   (any target of the
#                                                       tree, built first, with its arguments)
#
# Builds the win32 tree and, on the first run, the machine's image. The
# machine starts from its image every time: nothing a run changes stays.
set -euo pipefail
KESTROVE_SCRIPT=test-win32
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/guest.sh"
trap guest_stop EXIT
trap 'exit 130' INT TERM

if [ $# -ge 1 ]; then
  case "$1" in
    win_tests | e2e_tests) ;;
    run) [ $# -ge 2 ] || die "usage: scripts/test-win32.sh run TARGET [ARGS...]" ;;
    *) die "usage: scripts/test-win32.sh [win_tests|e2e_tests [gtest filter] | run TARGET [ARGS...]]" ;;
  esac
fi

"$ROOT/scripts/install-deps.sh"
configure_win32
build_tree win32
[ "${1:-}" != run ] || build_tree win32 --target "$2"
guest_image
if [ "${1:-}" = run ]; then
  guest_run run "$2.exe" "${@:3}"
  guest_status run-tests
elif [ $# -eq 0 ]; then
  guest_run all
  guest_status run-tests
  ok=1
  for group in cp932 cp1252; do guest_group_result "$group" || ok=0; done
  [ "$ok" -eq 1 ] || die "some suites did not pass"
  say "every suite passed"
else
  guest_run one "$1" "${2:-*}"
  guest_status run-tests
fi

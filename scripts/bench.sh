#!/usr/bin/env bash
# Builds the bench program and runs it under Wine in the private prefix, on a
# private virtual display unless $DISPLAY is set. Extra arguments go to the
# bench program.
set -euo pipefail
KESTROVE_SCRIPT=bench
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh"
configure_win64
ls "$ROOT"/bench/*.cpp >/dev/null 2>&1 || die "there is no bench program (bench/*.cpp) to run"
build_tree win64 --target bench kestro
prepare_prefix
[ -n "${DISPLAY:-}" ] || start_xvfb
start_wineserver
check_code_page
cd "$BUILD/win64"
KESTROVE_EXE="$BUILD/win64/kestro.exe" wine "$BUILD/win64/bench.exe" "$@"

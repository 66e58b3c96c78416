# Runs inside the emulated machine: the 32-bit tree's Windows and end-to-end
# tests under 32-bit Wine, in the prefixes the image holds.
#
#   run-tests.sh all                 every suite, each in a process of its own
#   run-tests.sh one PROGRAM FILTER  one test program with a GoogleTest filter,
#                                    in the prefix the filter needs (as test-one.sh)
#   run-tests.sh run PROGRAM ARGS... any program of the tree with its arguments,
#                                    in the first prefix (a bench, say)
#
# Results go to /mnt/host/out: `results` has one line per suite run
# ("PASS|FAIL|CRASH|TIMEOUT seconds group program suite"), logs/ its output.
set -uo pipefail
export BUILD=/opt/kestrove
KESTROVE_SCRIPT=guest
source /mnt/host/scripts/lib.sh
trap cleanup EXIT

out=/mnt/host/out
mkdir -p "$out/logs"
: >"$out/results"
tree="$BUILD/win32"
rm -rf "$tree"
cp -r /mnt/host/win32 "$tree"
export KESTROVE_EXE="$tree/kestro.exe"
cd "$tree"
# A suite that hangs is ended here; one that crashes ends by itself (the
# prefixes do not show Wine's crash dialog).
suite_limit=${KESTROVE_SUITE_TIME_LIMIT:-600}

# Starts the display and the prefix's server, as the host's test run does.
start_prefix() {  # code_page
  prepare_prefix && start_xvfb && start_wineserver && check_code_page "$1"
}

# Suites of a program that a GoogleTest filter selects, one a line.
suites() {  # program filter
  wine "./$1.exe" --gtest_list_tests --gtest_filter="$2" 2>/dev/null | tr -d '\r' |
    sed -n 's/^\([^ ][^ ]*\)\.\( .*\)\{0,1\}$/\1/p'
}

# A test program's outcome from its exit status and its output, run through
# run-watched.sh, which judges crashes and heap aborts and says so in its
# last line: a pass is status 0 and GoogleTest's closing line.
outcome() {  # status log
  case $1 in
    124 | 137) echo TIMEOUT; return ;;
  esac
  if grep -q '^run-watched: \(crash\|heap\):' "$2"; then
    echo CRASH
  elif [ "$1" -eq 0 ] && grep -q '^\[  PASSED  \]' "$2"; then
    echo PASS
  else
    echo FAIL
  fi
}

run_suite() {  # group program suite
  local group=$1 program=$2 suite=$3 start status result log
  log="$out/logs/$group.$program.${suite//\//_}.log"
  start=$(date +%s)
  timeout -k 20 "$suite_limit" bash "$ROOT/scripts/run-watched.sh" wine "./$program.exe" --gtest_filter="$suite.*" \
    >"$log" 2>&1 </dev/null
  status=$?
  result=$(outcome "$status" "$log")
  echo "$result $(($(date +%s) - start)) $group $program $suite" >>"$out/results"
  echo "$result $(($(date +%s) - start))s $program $suite"
  # What a failed suite leaves running (a program it started, a hung test) is
  # ended with the server, so that the next suite starts clean.
  if [ "$result" != PASS ]; then
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    start_wineserver
  fi
}

run_group() {  # group program filter
  local suite list
  list=$(suites "$2" "$3")
  [ -n "$list" ] || { echo "FAIL 0 $1 $2 (no suites for $3)" >>"$out/results"; return; }
  for suite in $list; do run_suite "$1" "$2" "$suite"; done
}

case "${1:-all}" in
  all)
    # Each filter in the prefix and locale lib.sh gives it; a prefix's server
    # is started once for the filters that share it.
    started=""
    for filter in '*' 'OtherCodePage*' 'OtherCodePageJapaneseUi*'; do
      use_prefix_for_filter "$filter"
      group=cp$CODE_PAGE
      if [ "$started" != "$WINEPREFIX" ]; then
        [ -z "$started" ] || cleanup
        start_prefix "$CODE_PAGE" || { echo "FAIL 0 $group set-up" >>"$out/results"; exit 1; }
        started=$WINEPREFIX
      fi
      [ "$filter" != '*' ] || run_group "$group" win_tests "$FILTER"
      run_group "$group" e2e_tests "$FILTER"
    done
    ;;
  one)
    program=$2
    use_prefix_for_filter "${3:-*}"
    start_prefix "$CODE_PAGE" || exit 1
    log="$out/logs/one.log"
    timeout -k 20 "${KESTROVE_ONE_TIME_LIMIT:-1800}" bash "$ROOT/scripts/run-watched.sh" wine "./$program.exe" \
      --gtest_filter="$FILTER" </dev/null 2>&1 | tee "$log"
    result=$(outcome "${PIPESTATUS[0]}" "$log")
    echo "$result"
    [ "$result" = PASS ]
    ;;
  run)
    program=$2
    shift 2
    start_prefix 932 || exit 1
    log="$out/logs/run.log"
    timeout -k 20 "${KESTROVE_ONE_TIME_LIMIT:-1800}" bash "$ROOT/scripts/run-watched.sh" wine "./$program" "$@" \
      </dev/null 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    echo "status $status"
    [ "$status" -eq 0 ]
    ;;
  *) die "unknown mode '$1'" ;;
esac

#!/usr/bin/env bash
# run-watched.sh must judge what it exists to judge, with stand-ins for a
# test program: a heap abort line followed by a hang ends the run within the
# grace and fails it (134), what the program started included; Wine's crash
# report fails a run that ends with 0; any other run keeps its own status and
# its output whole, a line written in two pieces too; a heap abort's record
# names the process that printed it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
status=0
check() {  # name expected-status expected-output-line command...
  local name=$1 expected=$2 line=$3 output got start
  shift 3
  start=$SECONDS
  output=$(KESTROVE_HEAP_GRACE=1 WINEPREFIX="" "$here/run-watched.sh" "$@" 2>/dev/null)
  got=$?
  if [ "$got" -ne "$expected" ]; then
    echo "run-watched-test: $name: status $got, not $expected" >&2
    status=1
  fi
  if ! grep -qxF -- "$line" <<<"$output"; then
    echo "run-watched-test: $name: no line \"$line\" in its output:" >&2
    printf '%s\n' "$output" >&2
    status=1
  fi
  if [ $((SECONDS - start)) -gt 10 ]; then
    echo "run-watched-test: $name: took $((SECONDS - start)) s" >&2
    status=1
  fi
}
marker=$(mktemp -u)
check "heap abort, then a hang" 134 "malloc(): invalid size (unsorted)" \
  bash -c 'echo "malloc(): invalid size (unsorted)" >&2; (sleep 60; touch "$0") & sleep 60' "$marker"
sleep 1
if [ -e "$marker" ]; then
  echo "run-watched-test: what the hung program started was left running" >&2
  rm -f "$marker"
  status=1
fi
check "heap abort by a process that ends" 134 "corrupted size vs. prev_size" \
  bash -c 'echo "corrupted size vs. prev_size"; exit 0'
# What the watcher records of a heap abort names the process that hung, with
# its stack.
record=$(mktemp)
KESTROVE_HEAP_RECORD=$record check "heap abort, recorded" 134 "corrupted size vs. prev_size" \
  bash -c 'echo "corrupted size vs. prev_size" >&2; exec sleep 61'
if ! grep -q '^== stacks of [0-9]*: sleep 61' "$record" || ! grep -q '^#0 ' "$record"; then
  echo "run-watched-test: the record names no process with its stack:" >&2
  cat "$record" >&2
  status=1
fi
rm -f "$record"
check "crash, status 0" 1 "wine: Unhandled exception: page fault on read access to 0x00000000" \
  bash -c 'echo "wine: Unhandled exception: page fault on read access to 0x00000000"; exit 0'
check "a failing run" 3 "[  FAILED  ] 1 test" bash -c 'echo "[  FAILED  ] 1 test"; exit 3'
check "a line in two pieces" 0 "[  PASSED  ] 2 tests." bash -c 'printf "[  PASSED  ]"; sleep 1.5; echo " 2 tests."'
[ "$status" -eq 0 ] && echo "run-watched-test: every stand-in was judged as it should be"
exit "$status"

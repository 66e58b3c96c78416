#!/usr/bin/env bash
# Runs a test program under Wine (the command given, "wine PROGRAM.exe ...")
# and passes its output on, with standard error in it, judging it on the way.
# This is the one place that tells a crashed or stuck run from the program's
# own exit status:
#
# - glibc's heap check ends a process whose heap it finds broken with one line
#   ("malloc(): invalid size (unsorted)", "corrupted size vs. prev_size", ...)
#   and an abort, which inside a Wine process can leave the run hanging until
#   its time limit. Once such a line shows, the program is given
#   KESTROVE_HEAP_GRACE seconds (default 5) to end, then its process group and
#   the prefix's Wine processes are ended, and the run fails: status 134.
# - Wine may end a crashed program with status 0 once its debugger has printed
#   the backtrace ("Unhandled exception: ..."), whichever process of the run
#   crashed: such a line fails the run, status 1 where it would be 0.
#
# Either verdict ends the output with a line "run-watched: crash: ..." or
# "run-watched: heap: ...".
#
# With KESTROVE_HEAP_RECORD set to a file name, a heap abort also writes there,
# before anything is ended, every process of the run (and of the prefix's
# Wine) with its command line and state, and each one's threads' stacks as gdb
# reads them: the process that stopped is the one whose stack holds glibc's
# check.
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: scripts/run-watched.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }
grace=${KESTROVE_HEAP_GRACE:-5}
heap_abort='(malloc|free|realloc|calloc|malloc_consolidate|munmap_chunk|_int_malloc|_int_free|tcache_thread_shutdown)\(\): |corrupted size vs\. prev_size|corrupted double-linked list|double free or corruption'

fifo=$(mktemp -u)
mkfifo "$fifo" || exit 2
# A process group of its own, so that what the program starts can be ended
# with it. In a script without job control the command is no group leader, so
# setsid runs it in place and its process id names the group.
setsid "$@" >"$fifo" 2>&1 </dev/null &
pid=$!
exec 3<"$fifo"
rm -f "$fifo"
stop() { kill -KILL -- "-$pid" 2>/dev/null; [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null; }
trap 'stop; exit 143' TERM INT

# Every process of the run's group, and every other process of its session
# (the Wine server and the prefix's services start in sessions of their own,
# so those are found by the prefix in their environment).
record() {  # file
  local file=$1 p pids
  pids=$(ps -o pid= -g "$pid" 2>/dev/null)
  if [ -n "${WINEPREFIX:-}" ]; then
    for p in $(pgrep -f 'wine|\.exe' 2>/dev/null); do
      tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && pids+=" $p"
    done
  fi
  pids=$(printf '%s\n' $pids | sort -nu | grep -vx -e "$$" -e "$BASHPID")
  {
    echo "== $(date -u '+%F %T') heap abort: $heap_line"
    # shellcheck disable=SC2086
    ps -o pid,ppid,pgid,stat,wchan:24,etimes,args -p "$(echo $pids | tr ' ' ,)" 2>/dev/null
    for p in $pids; do
      echo "== stacks of $p: $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"
      timeout 20 gdb -p "$p" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 30' 2>&1 |
        grep -E '^(Thread|#)' || true
    done
  } >>"$file" 2>&1
}

crashed="" heap_line="" deadline="" pending=""
while :; do
  if IFS= read -r -t 1 line <&3; then
    line=$pending$line
    pending=""
  else
    got=$?
    # A read that timed out keeps what it had of a line; the next one goes on.
    if [ "$got" -gt 128 ]; then
      pending+=$line
      line=""
    else
      line=$pending$line
      [ -n "$line" ] && printf '%s\n' "$line"
      break
    fi
  fi
  if [ -n "$line" ]; then
    printf '%s\n' "$line"
    case "$line" in *"Unhandled exception: "*) crashed=$line ;; esac
    if [ -z "$heap_line" ] && [[ "$line" =~ $heap_abort ]]; then
      heap_line=$line
      [ -n "${KESTROVE_HEAP_RECORD:-}" ] && record "$KESTROVE_HEAP_RECORD"
      deadline=$((SECONDS + grace))
    fi
  fi
  if [ -n "$deadline" ] && [ "$SECONDS" -ge "$deadline" ]; then
    stop
    break
  fi
done
exec 3<&-
wait "$pid"
status=$?
if [ -n "$heap_line" ]; then
  echo "run-watched: heap: glibc's heap check stopped a process of this run (\"$heap_line\"); the run was ended"
  exit 134
fi
if [ -n "$crashed" ]; then
  echo "run-watched: crash: a process of this run crashed (\"$crashed\")"
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"

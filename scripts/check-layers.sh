#!/usr/bin/env bash
# Fails when a file in src/ reaches a header of a folder it may not include.
# This table is the layer rule; each folder may include itself and:
#   core        -                      the program's texts, names, errors, paths (portable)
#   stores      core                   the stores and the interfaces they reach the platform by
#   list        core                   the URL list and its editing commands
#   commands    core list stores       the commands that reach a store
#   win         -                      the handle owner and the system error, for every platform folder
#   toolkit     core win               the window toolkit
#   automation  core win               COM and automation calls
#   adapters    core stores win        the platform's side of the stores' interfaces
#   ui          core list stores commands win toolkit automation
#                                      the windows; never an adapter (app hands them in)
#   app         every folder           program entry, wiring
#
# The headers a file reaches are the compiler's own answer (its dependency
# list, -MM, with src/ as the include folder, as the build has it): every
# spelling the preprocessor takes counts, "../" and <...> among them, and so
# does a header included through another. Since each folder's list holds the
# lists of the folders it names, a header reached through an allowed one is
# allowed too. Every file belongs to a folder of the table: one at the root of
# src/ is refused, and so is reaching one.
set -euo pipefail
# The folder checked: src/ beside this script, or the one given.
cd "${1:-$(dirname "$0")/../src}"
compiler=${KESTROVE_DEPS_CXX:-x86_64-w64-mingw32-g++-posix}
command -v "$compiler" >/dev/null || { echo "check-layers: no compiler $compiler (scripts/install-deps.sh)" >&2; exit 1; }
declare -A allowed=(
  [core]="core"
  [stores]="core stores"
  [list]="core list"
  [commands]="core list stores commands"
  [win]="win"
  [toolkit]="core win toolkit"
  [automation]="core win automation"
  [adapters]="core stores win adapters"
  [ui]="core list stores commands win toolkit automation ui"
  [app]="core list stores commands win toolkit automation adapters ui app"
)
status=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "check-layers: src/$folder is not in the layer list" >&2
    status=1
  fi
done
for file in *; do
  if [ -f "$file" ]; then
    echo "check-layers: src/$file is at the root of src/, in no folder of the layer list" >&2
    status=1
  fi
done

deps=$(mktemp)
trap 'rm -f "$deps"' EXIT
# One rule per file: "<name>.o: <the file> <header> <header> ...", continued
# over lines ending in "\".
if ! find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort |
  xargs -r -P "$(nproc)" -n 8 "$compiler" -std=c++20 -I . -DWIN32_LEAN_AND_MEAN -DNOMINMAX \
    -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -x c++ -MM >"$deps"; then
  echo "check-layers: the compiler could not list every file's headers" >&2
  exit 1
fi

# Sets `path` to the path relative to src/ with "." and ".." worked out
# ("ui/../adapters/x.h" is adapters/x.h), and `to` to its folder: empty for a
# file at the root, "-" for one outside src/.
resolve() {
  local part parts=()
  to=-
  path=
  case "$1" in /*) return ;; esac
  IFS=/ read -ra names <<<"$1"
  for part in "${names[@]}"; do
    case "$part" in
      "" | .) ;;
      ..) [ "${#parts[@]}" -gt 0 ] || return 0; unset 'parts[-1]' ;;
      *) parts+=("$part") ;;
    esac
  done
  path=$(IFS=/; echo "${parts[*]}")
  to=
  [ "${#parts[@]}" -gt 1 ] && to=${parts[0]}
  return 0
}

while read -r _ file headers; do
  resolve "$file"
  from=$to
  [ -n "$from" ] && [ "$from" != - ] && [ -n "${allowed[$from]+set}" ] || continue
  for header in $headers; do
    resolve "$header"
    [ "$to" = - ] && continue
    if [ -z "$to" ]; then
      echo "check-layers: src/$file reaches $path, a header at the root of src/" >&2
      status=1
    elif [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "check-layers: src/$file reaches $path, above $from/" >&2
      status=1
    fi
  done
done < <(sed -e ':join' -e '/\\$/{N;s/\\\n//;b join' -e '}' "$deps")
[ "$status" -eq 0 ] && echo "check-layers: every include in src/ points down"
exit "$status"

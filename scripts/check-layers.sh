#!/usr/bin/env bash
# Fails when a file in src/ includes a header of a folder it may not include.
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
set -euo pipefail
# The folder checked: src/ beside this script, or the one given.
cd "${1:-$(dirname "$0")/../src}"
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
    continue
  fi
  while IFS=: read -r file line target; do
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "check-layers: src/$file:$line includes $target/, above $folder/" >&2
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/' "$folder" | sed -E 's|^([^:]+):([0-9]+):#include "([a-z_]+)/$|\1:\2:\3|')
done
[ "$status" -eq 0 ] && echo "check-layers: every include in src/ points down"
exit "$status"

#!/usr/bin/env bash
# Fails when a file in src/ includes a header of a folder above its own. The
# folders, each with the folders it may include (besides itself):
#   core      -
#   stores    core
#   list      core
#   win       core stores      (the registry and profile-file adapters implement the stores' interfaces)
#   commands  core list stores
#   ui        core list stores commands win
#   app       every folder
set -euo pipefail
cd "$(dirname "$0")/../src"
declare -A allowed=(
  [core]="core"
  [stores]="core stores"
  [list]="core list"
  [win]="core stores win"
  [commands]="core list stores commands"
  [ui]="core list stores commands win ui"
  [app]="core list stores commands win ui app"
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

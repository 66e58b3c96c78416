#!/usr/bin/env bash
# The layer check must refuse what it exists to refuse: a copy of src/ with a
# window that includes the registry adapter, and one with a store that
# includes the window toolkit, each fail it; the copy untouched passes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
plant() {  # file include expectation
  rm -rf "$scratch/src"
  cp -r "$here/../src" "$scratch/src"
  [ -n "$2" ] && printf '#include "%s"\n' "$2" >>"$scratch/src/$1"
  if "$here/check-layers.sh" "$scratch/src" >/dev/null 2>&1; then result=pass; else result=fail; fi
  if [ "$result" != "$3" ]; then
    echo "check-layers-test: src/$1 including '${2:-nothing new}' should $3 the check, but it did $result" >&2
    status=1
  fi
}
plant ui/main_window.cpp "" pass
plant ui/main_window.cpp adapters/registry.h fail
plant ui/about_window.cpp adapters/profile_file.h fail
plant stores/list_file.cpp toolkit/window.h fail
plant toolkit/window.cpp stores/registry.h fail
[ "$status" -eq 0 ] && echo "check-layers-test: every planted include was refused"
exit "$status"

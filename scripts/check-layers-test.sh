#!/usr/bin/env bash
# The layer check must refuse what it exists to refuse: a copy of src/ with a
# window that reaches the registry adapter, in each spelling the preprocessor
# takes, and one with a store that includes the window toolkit, each fail it;
# the copy untouched passes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
plant() {  # file lines expectation [root-header-lines]: the lines are appended to the file
  rm -rf "$scratch/src"
  cp -r "$here/../src" "$scratch/src"
  [ -n "$2" ] && printf '%s\n' "$2" >>"$scratch/src/$1"
  [ -n "${4:-}" ] && printf '%s\n' "$4" >"$scratch/src/sneak.h"
  if "$here/check-layers.sh" "$scratch/src" >/dev/null 2>&1; then result=pass; else result=fail; fi
  if [ "$result" != "$3" ]; then
    echo "check-layers-test: src/$1 with '${2:-nothing new}' should $3 the check, but it did $result" >&2
    status=1
  fi
}
plant ui/main_window.cpp "" pass
plant ui/main_window.cpp '#include "adapters/registry.h"' fail
plant ui/main_window.cpp '  #include "adapters/registry.h"' fail
plant ui/main_window.cpp '# include "adapters/registry.h"' fail
plant ui/main_window.cpp '#include <adapters/registry.h>' fail
plant ui/main_window.cpp '#include "../adapters/registry.h"' fail
plant ui/main_window.h '#include "adapters/registry.h"' fail
plant ui/about_window.cpp '#include "adapters/profile_file.h"' fail
plant stores/list_file.cpp '#include "toolkit/window.h"' fail
plant toolkit/window.cpp '#include "stores/registry.h"' fail
# A header at the root of src/ that includes the adapter, included by a window.
plant ui/main_window.cpp '#include "sneak.h"' fail $'#pragma once\n#include "adapters/registry.h"'
[ "$status" -eq 0 ] && echo "check-layers-test: every planted include was refused"
exit "$status"

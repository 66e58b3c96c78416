#!/usr/bin/env bash
# The end-to-end groups exist twice: as ctest entries (cmake/windows.cmake)
# and as the filters scripts/lib.sh routes to a prefix (use_prefix_for_filter,
# which test-one.sh and the emulated machine's whole run go through). Each of
# lib.sh's groups must be one ctest entry's filter, with the same UI language.
set -uo pipefail
BUILD=$(mktemp -d)
trap 'rm -rf "$BUILD"' EXIT
source "$(dirname "$0")/lib.sh"

# "filter language" for each ctest entry of e2e_tests: its GoogleTest filter
# and its LC_MESSAGES (or -).
entries=$(python3 - "$ROOT/cmake/windows.cmake" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
tests = dict(re.findall(r'add_test\(NAME (\w+) COMMAND [^)]*?--gtest_filter=(\S+)\)', text))
language = {}
for names, props in re.findall(r'set_tests_properties\(([\w ]+?) PROPERTIES(.*?)\)\n', text, re.S):
    found = re.search(r'LC_MESSAGES=([\w.-]+)', props)
    for name in names.split():
        if found: language[name] = found.group(1)
for name, filt in tests.items():
    print(filt, language.get(name, '-'))
PY
) || exit 1
status=0
for group in '*' 'OtherCodePage*' 'OtherCodePageJapaneseUi*'; do
  line=$(
    unset LC_MESSAGES
    use_prefix_for_filter "$group"
    echo "$FILTER ${LC_MESSAGES:--}"
  )
  if ! grep -qxF -- "$line" <<<"$entries"; then
    echo "code-page-groups-test: lib.sh runs '$group' as '$line' (filter, UI language); the ctest entries are:" >&2
    sed 's/^/    /' <<<"$entries" >&2
    status=1
  fi
done
exit "$status"

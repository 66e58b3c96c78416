#!/usr/bin/env bash
# Builds kestro.exe for 32-bit and 64-bit Windows and packs each with the help
# pages into dist/kestro-<version>-win32.zip and dist/kestro-<version>-win64.zip
# (the version is the project's, from CMakeLists.txt). Each zip holds
# kestro.exe (without debug information), readme.html (Japanese) and
# readme-en.html (English) at its top level, ready to unpack into a folder.
set -euo pipefail
KESTROVE_SCRIPT=dist
source "$(dirname "$0")/lib.sh"

"$ROOT/scripts/install-deps.sh"

version=$(sed -n 's/^project(Kestrove VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$version" ] || die "cannot read the project version from CMakeLists.txt"

# The machine field of a PE file's header: 014c for i386, 8664 for x86-64.
pe_machine() {
  local offset
  offset=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((offset + 4)) -N2 "$1" | tr -d ' '
}

out="$ROOT/dist"
mkdir -p "$out"
for tree in win32 win64; do
  case $tree in
    win32) machine=014c strip=i686-w64-mingw32-strip ;;
    win64) machine=8664 strip=x86_64-w64-mingw32-strip ;;
  esac
  "configure_$tree"
  build_tree "$tree" --target kestro
  exe="$BUILD/$tree/kestro.exe"
  [ "$(pe_machine "$exe")" = "$machine" ] || die "$exe is not a $tree program"

  stage="$BUILD/dist/$tree"
  rm -rf "$stage"
  mkdir -p "$stage"
  # The build keeps its debug information; the user's copy goes without.
  "$strip" -o "$stage/kestro.exe" "$exe"
  cp "$ROOT/docs/readme.html" "$stage/readme.html"
  cp "$ROOT/docs/readme-en.html" "$stage/readme-en.html"
  zip_file="$out/kestro-$version-$tree.zip"
  rm -f "$zip_file"
  (cd "$stage" && zip -q -X "$zip_file" kestro.exe readme.html readme-en.html)
  say "$zip_file"
  unzip -l "$zip_file" | sed 's/^/    /'
done

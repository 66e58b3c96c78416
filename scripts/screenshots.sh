#!/usr/bin/env bash
# Takes the README's screenshots on a virtual display: the main window with a
# sample history (docs/screenshot.png), the same with the File menu open
# (docs/screenshot-menu.png), the View menu open with its histories
# (docs/screenshot-view-menu.png), the Edit menu with its undo item and shortcut
# keys (docs/screenshot-edit-menu.png), on File Explorer's history, in its own
# words, chosen on the View menu, with its list dropped down
# (docs/screenshot-explorer.png), and on PowerShell's command history, its list
# dropped down (docs/screenshot-powershell.png), each cropped to the window; then the main window
# on an English system (UI language English, code page 1252), in the second prefix
# under an English locale (docs/screenshot-en.png). "scripts/screenshots.sh en" takes only that
# last one. Uses XVFB_DISPLAY (":N") when set, otherwise a free display.
# Everything started here is stopped on the way out.
set -euo pipefail
KESTROVE_SCRIPT=screenshots
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh"
# Keys are sent to the window through the X server.
if ! command -v xdotool >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool >/dev/null
fi

configure_win64
build_tree win64 --target kestro
exe="$BUILD/win64/kestro.exe"

only_en=""
[ "${1:-}" = en ] && only_en=1

start_xvfb

# Saves the screen inside window $1's frame to $2.
shoot() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
  say "$2 (${w}x${h} at $x,$y)"
}

# Sets up the current prefix with the sample history, starts the program and
# sets win to its main window's X window once it is mapped (its caption is
# "Kestrove" and more; the application window's is "Kestrove" alone).
start_program() {  # expected code page
  prepare_prefix
  add_marlett_font
  # A server already running for the prefix (exit status 2) serves as well.
  start_wineserver || say "the prefix's Wine server is already running"
  check_code_page "$1"
  seed_sample_history
  wine "$exe" >/dev/null 2>&1 </dev/null &
  win=""
  for _ in $(seq 1 150); do
    win=$(xdotool search --onlyvisible --name '^Kestrove .' 2>/dev/null | head -n1) || true
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || die "the main window did not appear"
  sleep 1  # let it paint
}

if [ -z "$only_en" ]; then
  start_program 932
  shoot "$win" "$ROOT/docs/screenshot.png"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 1  # let the menu open and paint
  shoot "$win" "$ROOT/docs/screenshot-menu.png"
  xdotool key --clearmodifiers Escape Escape
  xdotool key --clearmodifiers alt+v
  sleep 1
  shoot "$win" "$ROOT/docs/screenshot-view-menu.png"
  xdotool key --clearmodifiers Escape Escape
  xdotool key --clearmodifiers alt+e
  sleep 1
  shoot "$win" "$ROOT/docs/screenshot-edit-menu.png"
  xdotool key --clearmodifiers Escape Escape
  seed_sample_paths
  xdotool key --clearmodifiers alt+v
  sleep 0.5
  xdotool key --clearmodifiers e
  sleep 1  # the switch reads the history
  xdotool key --clearmodifiers alt+Down
  sleep 1  # let the list drop down and paint
  shoot "$win" "$ROOT/docs/screenshot-explorer.png"
  xdotool key --clearmodifiers Escape
  seed_sample_commands
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers alt+v
  sleep 0.5
  xdotool key --clearmodifiers p
  sleep 1  # the switch reads the history
  # The switch leaves the menu bar selected: Escape gives the keys back to the address box.
  xdotool key --clearmodifiers Escape
  xdotool key --clearmodifiers F4
  sleep 1
  shoot "$win" "$ROOT/docs/screenshot-powershell.png"
  # Ends the program and the first prefix's server; the display stays.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
fi

use_other_prefix
start_program 1252
shoot "$win" "$ROOT/docs/screenshot-en.png"

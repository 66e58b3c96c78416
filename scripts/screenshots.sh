#!/usr/bin/env bash
# Takes the README's screenshots on a virtual display: the main window with a
# sample history (docs/screenshot.png) and the same with the File menu open
# (docs/screenshot-menu.png), each cropped to the window. Uses XVFB_DISPLAY
# (":N") when set, otherwise a free display. Everything started here is
# stopped on the way out.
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

prepare_prefix
add_marlett_font
start_xvfb
# A server already running for the prefix (exit status 2) serves as well.
start_wineserver || say "the prefix's Wine server is already running"
check_code_page

seed_sample_history

wine "$exe" >/dev/null 2>&1 </dev/null &

# The main window's X window, once it is mapped.
win=""
for _ in $(seq 1 150); do
  win=$(xdotool search --onlyvisible --name '^Kestrove β$' 2>/dev/null | head -n1) || true
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || die "the main window did not appear"

# Saves the screen inside the main window's frame to $1.
shoot() {
  local x y w h
  eval "$(xdotool getwindowgeometry --shell "$win")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$1"
  say "$1 (${w}x${h} at $x,$y)"
}

sleep 1  # let it paint
shoot "$ROOT/docs/screenshot.png"

xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 1  # let the menu open and paint
shoot "$ROOT/docs/screenshot-menu.png"

#!/usr/bin/env bash
# Builds kestro.exe and runs it under Wine in the private prefix, every history
# of the View menu seeded with a sample where its key is missing. Uses $DISPLAY
# when set; otherwise starts a virtual display ($XVFB_DISPLAY when set), saves
# a screenshot of the main window and keeps the program running until Ctrl+C.
# UI=en runs it in the second prefix, where the window speaks English. Extra
# arguments go to the program.
set -euo pipefail
KESTROVE_SCRIPT=run
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh"
configure_win64
build_tree win64 --target kestro
exe="$BUILD/win64/kestro.exe"

case "${UI:-ja}" in
  ja) ;;
  en) use_other_prefix ;;
  *) die "UI=${UI} is neither ja nor en" ;;
esac
prepare_prefix
add_marlett_font

WINE_STARTED=1
seed_missing_histories
wineserver -w  # the program then starts with a server of its own, not one on its way out

WINE_STARTED=1
if [ -n "${DISPLAY:-}" ]; then
  say "starting $exe on $DISPLAY"
  wine "$exe" "$@"
  exit 0
fi

start_xvfb
wine "$exe" "$@" &
app=$!

# Wait for the main window to appear on the display, then photograph it.
win=""
for _ in $(seq 1 150); do
  # The application window is titled "Kestrove" too but has no size: take
  # the widest window whose title starts so.
  win=$(xwininfo -root -tree 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) "Kestrove.*: *([^)]*) *\([0-9]*\)x[0-9]*+.*/\2 \1/p' |
        sort -rn | awk '$1 > 1 { print $2; exit }')
  [ -n "$win" ] && break
  kill -0 "$app" 2>/dev/null || die "kestro.exe ended before its window appeared"
  sleep 0.2
done
shot="$BUILD/screenshots/kestro-$(date +%Y%m%d-%H%M%S).png"
mkdir -p "$(dirname "$shot")"
if [ -n "$win" ]; then
  sleep 1  # let it paint
  import -display "$DISPLAY" -window "$win" "$shot"
else
  say "no window titled Kestrove found; saving the whole screen"
  import -display "$DISPLAY" -window root "$shot"
fi
say "screenshot: $shot"
say "kestro.exe is running on $DISPLAY; press Ctrl+C to stop it"
say "to send it keys: DISPLAY=$DISPLAY xdotool search --onlyvisible --name '^Kestrove .' (see the README)"
wait "$app" || true

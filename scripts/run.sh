#!/usr/bin/env bash
# Builds kestro.exe and runs it under Wine in the private prefix. Uses $DISPLAY
# when set; otherwise starts a virtual display, saves a screenshot of the main
# window and keeps the program running until Ctrl+C. Extra arguments go to the
# program.
set -euo pipefail
KESTROVE_SCRIPT=run
source "$(dirname "$0")/lib.sh"
trap cleanup EXIT
trap 'exit 130' INT TERM

"$ROOT/scripts/install-deps.sh"
configure_win64
build_tree win64 --target kestro
exe="$BUILD/win64/kestro.exe"

prepare_prefix

# A first run finds a small history to show: a dozen addresses, one of them
# repeated, as the browser would have left them.
seeded="$WINEPREFIX/.kestrove-seeded"
if [ ! -f "$seeded" ]; then
  say "seeding the typed-address history"
  key='HKCU\Software\Microsoft\Internet Explorer\TypedURLs'
  n=0
  for url in \
      http://www.example.jp/ \
      https://www.google.co.jp/ \
      http://www.yahoo.co.jp/ \
      https://ja.wikipedia.org/wiki/メインページ \
      http://news.example.com/today \
      https://www.amazon.co.jp/ \
      http://weather.example.jp/tokyo \
      https://www.google.co.jp/ \
      ftp://ftp.example.org/pub/ \
      http://localhost:8080/ \
      https://mail.example.com/inbox \
      http://www.example.jp/about.html; do
    n=$((n + 1))
    wine reg add "$key" /v "url$n" /t REG_SZ /d "$url" /f >/dev/null
  done
  touch "$seeded"
fi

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
  win=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Kestrove.*/\1/p' | head -n1)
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
wait "$app" || true

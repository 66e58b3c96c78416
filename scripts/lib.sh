# Shared by the run, test and bench scripts: the build root, the Wine
# environment, the private prefix, the virtual display and the clean-up of
# everything they start. Source it; it expects BUILD to be set (default: build).

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-build}
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
JOBS=${JOBS:-$(nproc)}

# Wine: a private prefix inside the build root, no debug noise, no offer to
# install Mono or Gecko (a headless run would wait on that dialog for ever),
# and the Japanese locale so that the ANSI code page is 932.
export WINEPREFIX="$BUILD/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8
unset LC_ALL LANGUAGE
for v in $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done

# The second prefix: the same set-up under an English locale, where Wine's
# ANSI code page is 1252. It shows the program as a non-Japanese system does.
OTHER_PREFIX="$BUILD/wine-en"
OTHER_LANG=en_US.UTF-8

# Switches this shell to the second prefix (its own wineserver, its own
# locale). Call cleanup first when the first prefix's server was started.
use_other_prefix() {
  export WINEPREFIX="$OTHER_PREFIX"
  export LANG="$OTHER_LANG"
}

# The prefix a GoogleTest filter needs, switched to in this shell: the suites
# named OtherCodePage* run in the second prefix, and OtherCodePageJapaneseUi*
# there with a Japanese UI language (Wine takes it from LC_MESSAGES); every
# other filter in the first. Sets FILTER to the filter to run (OtherCodePage*
# alone leaves the Japanese-UI suites out; "*" leaves OtherCodePage* out) and
# CODE_PAGE to the code page the prefix has.
use_prefix_for_filter() {  # filter
  FILTER=$1
  CODE_PAGE=932
  case "$FILTER" in
    OtherCodePageJapaneseUi*) use_other_prefix; CODE_PAGE=1252; export LC_MESSAGES=ja_JP.UTF-8 ;;
    OtherCodePage*)
      use_other_prefix
      CODE_PAGE=1252
      case "$FILTER" in *-*) ;; *) FILTER="$FILTER:-OtherCodePageJapaneseUi*" ;; esac
      ;;
    '*') FILTER='-OtherCodePage*' ;;
  esac
}

# Busy loops on this shell's processors, to load the machine as a busy user's
# is: start_load N starts N, stop_load ends them.
LOAD_PIDS=()
start_load() {  # count
  local i
  for ((i = 0; i < $1; i++)); do
    bash -c 'while :; do :; done' &
    LOAD_PIDS+=($!)
  done
}
stop_load() {
  local p
  for p in "${LOAD_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  LOAD_PIDS=()
}

say() { printf '%s: %s\n' "${KESTROVE_SCRIPT:-kestrove}" "$*"; }
die() { say "error: $*" >&2; exit 1; }

XVFB_PID=""
WINE_STARTED=""

# Stops what this script started: every Wine process of the prefix with its
# server, then the display. Safe to call more than once.
cleanup() {
  if [ -n "$WINE_STARTED" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    WINE_STARTED=""
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# Starts a private virtual display and exports DISPLAY. Takes the number from
# XVFB_DISPLAY when given (":12"), otherwise lets Xvfb pick a free one.
start_xvfb() {
  local fdfile="$BUILD/xvfb.display"
  mkdir -p "$BUILD"
  rm -f "$fdfile"
  if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb "$XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    XVFB_PID=$!
    export DISPLAY="$XVFB_DISPLAY"
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 </dev/null &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -s "$fdfile" ] && break
      kill -0 "$XVFB_PID" 2>/dev/null || { say "error: Xvfb did not start" >&2; return 1; }
      sleep 0.1
    done
    [ -s "$fdfile" ] || { say "error: Xvfb did not report its display" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$fdfile")"
  fi
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$XVFB_PID" 2>/dev/null || { say "error: Xvfb on $DISPLAY exited (display in use?)" >&2; return 1; }
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || { say "error: Xvfb on $DISPLAY does not answer" >&2; return 1; }
  say "virtual display $DISPLAY (Xvfb pid $XVFB_PID)"
}

# Starts the prefix's Wine server so that it stays up between the test
# programs instead of starting anew for each.
# Also starts the prefix's background services now, with no output of ours
# open: started by the first test program instead, they would inherit its
# output pipe and keep it open after the program ended.
start_wineserver() {
  WINE_STARTED=1
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# Creates the prefix on first use and makes sure of the settings the program
# and its tests need. Cheap when the prefix is already there.
prepare_prefix() {
  local stamp="$WINEPREFIX/.kestrove-prefix"
  if [ ! -f "$stamp" ]; then
    say "creating the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    WINE_STARTED=1
    wineboot -u >/dev/null 2>&1 || die "wineboot failed for $WINEPREFIX"
    # No window manager under Xvfb: Wine draws frames and title bars itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null ||
      die "cannot set Managed=N in the prefix"
    # A crash ends the process with a backtrace on its output, instead of
    # waiting for a click on a dialog nobody sees until the test's timeout.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null ||
      die "cannot turn off the crash dialog in the prefix"
    # The layout's font, resolved to a proportional Japanese one.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /t REG_SZ /d IPAPGothic /f >/dev/null ||
      die "cannot set the font replacement in the prefix"
    # A Western Windows links its user-interface font to an East Asian one for
    # the characters it lacks; Wine's English set-up has no such link, and the
    # menu bar and status bar would show empty boxes for Japanese text.
    if [ "$WINEPREFIX" = "$OTHER_PREFIX" ]; then
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
        /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null || die "cannot link Tahoma to IPAPGothic in the prefix"
    fi
    wineserver -w
    touch "$stamp"
  fi
  # The English layout draws with the system's message font, Tahoma, which
  # the prefix lacks: Wine would draw its Latin letters with the Japanese
  # font's glyphs, narrower than any English Windows draws them. Liberation
  # Sans (Arial's metrics) is wider than Tahoma and Segoe UI, so a text that
  # fits it fits there; Japanese characters are linked to IPAPGothic as above.
  local latin_stamp="$WINEPREFIX/.kestrove-latin-font"
  if [ "$WINEPREFIX" = "$OTHER_PREFIX" ] && [ ! -f "$latin_stamp" ]; then
    WINE_STARTED=1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /t REG_SZ /d 'Liberation Sans' /f >/dev/null ||
      die "cannot replace Tahoma by Liberation Sans in the prefix"
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'Liberation Sans' \
      /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null || die "cannot link Liberation Sans to IPAPGothic in the prefix"
    wineserver -w
    touch "$latin_stamp"
  fi
  # The end-to-end tests of a program at the root of a drive use R:, mapped to
  # a scratch folder that they make and remove. Wine takes drive letters from
  # the prefix's dosdevices links, which a Windows program cannot create.
  ln -sfn ../drive_c/kestrove-e2e/drive-r "$WINEPREFIX/dosdevices/r:"
}

# Fails unless Wine runs with the ANSI code page $1 (default 932: without it
# every Japanese text of the program is wrong; 1252 for the second prefix).
check_code_page() {
  local want=${1:-932} acp
  acp=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
        tr -d '\r' | sed -n 's/^ *ACP *REG_SZ *\([0-9]*\).*/\1/p') || true
  [ "$acp" = "$want" ] ||
    die "Wine's ANSI code page is '${acp:-unknown}', not $want: is the $LANG locale generated (scripts/install-deps.sh)?"
  say "Wine's ANSI code page is $want"
}

# Configures a build tree once; later builds let CMake re-run itself.
configure_tree() {
  local tree=$1
  shift
  [ -f "$BUILD/$tree/CMakeCache.txt" ] && return 0
  LANG=C.UTF-8 cmake -S "$ROOT" -B "$BUILD/$tree" "$@" >/dev/null
}

configure_host() { configure_tree host -DCMAKE_BUILD_TYPE=Debug; }
configure_win64() { configure_tree win64 -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake"; }
configure_win32() { configure_tree win32 -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake"; }

build_tree() {
  local tree=$1
  shift
  LANG=C.UTF-8 cmake --build "$BUILD/$tree" -j"$JOBS" "$@"
}

# Replaces the prefix's typed-address history by a sample: a dozen addresses
# as the browser would have left them, one of them repeated (the program drops
# the repeat).
seed_sample_history() {
  local key='HKCU\Software\Microsoft\Internet Explorer\TypedURLs'
  local n=0 url
  wine reg delete "$key" /f >/dev/null 2>&1 || true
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
}

# A sample of File Explorer's typed paths.
seed_sample_paths() {
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\TypedPaths'
  local n=0 path
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  for path in \
      'C:\Users\user\Documents' \
      'C:\Users\user\Downloads' \
      '\\fileserver\share\projects' \
      'D:\写真\2024' \
      'C:\Program Files' \
      'https://www.example.jp/'; do
    n=$((n + 1))
    wine reg add "$key" /v "url$n" /t REG_SZ /d "$path" /f >/dev/null
  done
}

# A history kept as one value per entry named by a letter, in the order
# MRUList gives: $1 the key, $2 MRUList, then the entries for a, b, c, ...
seed_lettered() {
  local key=$1 order=$2 letter entry
  shift 2
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  letter=a
  for entry in "$@"; do
    wine reg add "$key" /v "$letter" /t REG_SZ /d "$entry" /f >/dev/null
    letter=$(echo "$letter" | tr 'a-y' 'b-z')
  done
  wine reg add "$key" /v MRUList /t REG_SZ /d "$order" /f >/dev/null
}

# A sample of PowerShell's command history, in its file under the prefix's
# roaming application data folder.
seed_sample_commands() {
  local appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
  mkdir -p "$appdata/Microsoft/Windows/PowerShell/PSReadLine"
  printf '%s\r\n' \
      'cd C:\Users\user\source\repos\kestrove' \
      'git status' \
      'Get-ChildItem -Recurse -Filter *.log`' \
      '  | Select-Object -First 10' \
      'ssh admin@build01.example.jp' \
      'git status' \
      'Invoke-WebRequest https://api.example.jp/v1/items -Headers @{Authorization="Bearer 0123abcd"}' \
      'git pull' \
      > "$appdata/Microsoft/Windows/PowerShell/PSReadLine/ConsoleHost_history.txt"
  # The continued line ends with a backtick and LF alone.
  sed -i 's/`\r$/`/' "$appdata/Microsoft/Windows/PowerShell/PSReadLine/ConsoleHost_history.txt"
}

# Seeds each history of the View menu whose key is missing: on the first run,
# and again after the tests, which delete every history's key. A history the
# program has written (its key there, empty or not) is left as it is.
seed_missing_histories() {
  local explorer='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer'
  local remote='HKCU\Software\Microsoft\Terminal Server Client\Default'
  missing() { ! wine reg query "$1" >/dev/null 2>&1; }
  if missing 'HKCU\Software\Microsoft\Internet Explorer\TypedURLs'; then
    say "seeding Internet Explorer's typed addresses"
    seed_sample_history
  fi
  if missing "$explorer\TypedPaths"; then
    say "seeding File Explorer's typed paths"
    seed_sample_paths
  fi
  if missing "$explorer\RunMRU"; then
    say "seeding the Run box's history"
    # Windows ends each command with "\1".
    seed_lettered "$explorer\RunMRU" cabd 'notepad\1' 'cmd\1' '\\fileserver\share\1' 'regedit\1'
  fi
  if missing "$remote"; then
    say "seeding Remote Desktop Connection's computers"
    local n=0 host
    for host in fileserver 192.168.1.20 build-01.example.local:3390; do
      wine reg add "$remote" /v "MRU$n" /t REG_SZ /d "$host" /f >/dev/null
      n=$((n + 1))
    done
  fi
  if missing "$explorer\Map Network Drive MRU"; then
    say "seeding Map Network Drive's folders"
    seed_lettered "$explorer\Map Network Drive MRU" ba '\\fileserver\share' '\\nas\music'
  fi
  if [ ! -e "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/PowerShell/PSReadLine/ConsoleHost_history.txt" ]; then
    say "seeding PowerShell's command history"
    seed_sample_commands
  fi
}

# The title bar's buttons are drawn with Wine's Marlett font, which comes in
# the fonts-wine package (a recommendation the set-up does not install).
# Without it they show as the letters 0, 1 and r. Puts it into this prefix
# only; the tests do not need it.
add_marlett_font() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" deb_dir
  [ -f "$fonts/marlett.ttf" ] && return 0
  say "adding Wine's Marlett font to the prefix"
  deb_dir=$(mktemp -d)
  (cd "$deb_dir" && apt-get download fonts-wine >/dev/null 2>&1 && dpkg-deb -x fonts-wine_*.deb unpacked) ||
    { rm -rf "$deb_dir"; say "cannot fetch the fonts-wine package; title-bar buttons show as letters"; return 0; }
  mkdir -p "$fonts"
  cp "$deb_dir/unpacked/usr/share/wine/fonts/marlett.ttf" "$fonts/"
  rm -rf "$deb_dir"
}

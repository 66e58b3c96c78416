#!/usr/bin/env bash
# Installs the Debian packages and the locales (ja_JP.UTF-8, en_US.UTF-8) that
# building and testing need. Does nothing that is already done, so it is cheap to re-run.
set -euo pipefail

packages=(
  cmake make g++ googletest libgtest-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb xauth x11-utils locales fonts-ipafont-gothic imagemagick zip
  # A Latin font with the metrics of Arial, for the English layout's fit test.
  fonts-liberation
  # The bench's process rows and the check of the test groups.
  python3
  # The emulated machine that runs the 32-bit build (scripts/guest.sh).
  qemu-system-x86 debootstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# ja_JP.UTF-8 gives Wine the ANSI code page 932; en_US.UTF-8 gives the second
# prefix, where the tests see the program as a non-Japanese system does, 1252.
for loc in ja_JP en_US; do
  locale -a 2>/dev/null | grep -qi "^$loc\.utf-\?8\$" && continue
  echo "install-deps: generating the $loc.UTF-8 locale"
  $sudo sed -i "s/^# *\($loc.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$loc.UTF-8 UTF-8" /etc/locale.gen || echo "$loc.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
done

# Runs inside the emulated machine, once, when its image is made: both Wine
# prefixes of the tests, set up as on the host (lib.sh), kept in the image.
set -euo pipefail
export BUILD=/opt/kestrove
KESTROVE_SCRIPT=guest
source /mnt/host/scripts/lib.sh
for prefix in "$BUILD/wine" "$OTHER_PREFIX"; do
  export WINEPREFIX=$prefix
  [ "$prefix" = "$OTHER_PREFIX" ] && use_other_prefix
  prepare_prefix
  wineserver -w
  say "prefix $prefix ready"
done
df -h / | tail -n 1

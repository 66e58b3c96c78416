# The emulated machine that runs the 32-bit build: an x86-64 Debian guest
# under QEMU's software emulation, with 32-bit Wine (this machine's own kernel
# cannot run 32-bit code). Source it after lib.sh.
#
#   guest_image        makes $GUEST_DIR/guest.raw once per build root, with both
#                      Wine prefixes ready inside; made anew when what goes into
#                      it changes (guest_image_id)
#   guest_run ARGS...  boots a throw-away copy of it (QEMU's -snapshot: the image
#                      stays as made), copies the win32 tree in and runs
#                      scripts/guest/run-tests.sh ARGS there; the results come back
#                      in $GUEST_DIR/share/out
#   guest_stop         stops a machine this shell started (for the EXIT trap)

GUEST_DIR="$BUILD/guest"
GUEST_RELEASE=bookworm
# Debootstrap's minimal base and what booting it with an init of our own needs.
GUEST_BASE=linux-image-amd64,initramfs-tools,systemd-sysv,udev,kmod,procps,iproute2,e2fsprogs
GUEST_SIZE=14G
GUEST_PID=""

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The archive's address as this machine's apt knows it (the entry of the
# guest's release), so that the guest comes from the same place as the host's
# own packages. Deb822 files first, then the one-line format.
guest_mirror() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk -v rel="$GUEST_RELEASE" '
      BEGIN { RS = ""; FS = "\n" }
      {
        uris = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { v = $i; sub(/^URIs:[ \t]*/, "", v); uris = v }
          if ($i ~ /^Suites:/) { v = $i; sub(/^Suites:[ \t]*/, "", v); suites = " " v " " }
        }
        if (uris != "" && index(suites, " " rel " ")) { split(uris, u, " "); print u[1]; exit }
      }' "$f")
    [ -n "$uri" ] && { echo "$uri"; return 0; }
  done
  uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk -v rel="$GUEST_RELEASE" '
    $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      if ($(i + 1) == rel) { print $i; exit }
    }')
  [ -n "$uri" ] && { echo "$uri"; return 0; }
  say "error: no $GUEST_RELEASE entry in apt's sources (/etc/apt/sources.list*)" >&2
  return 1
}

# Names what goes into the image: the release, the base and the package list,
# the init, the job that makes the prefixes and the functions it calls, and
# the making itself. Another value makes the image anew.
guest_image_id() {
  {
    echo "$GUEST_RELEASE $GUEST_BASE $GUEST_SIZE"
    cat "$ROOT/scripts/guest/packages" "$ROOT/scripts/guest/init.sh" "$ROOT/scripts/guest/make-prefixes.sh"
    declare -f prepare_prefix guest_build_root guest_build_image
  } | sha256sum | cut -d' ' -f1
}

# Debootstrap's base plus the packages, in $1, as root.
guest_build_root() {
  local root=$1 mirror packages
  mirror=$(guest_mirror) || return 1
  packages=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$ROOT/scripts/guest/packages" | tr '\n' ' ')
  say "guest: debootstrap $GUEST_RELEASE from $mirror"
  as_root debootstrap --arch=amd64 --variant=minbase --include="$GUEST_BASE" \
    "$GUEST_RELEASE" "$root" "$mirror" >"$GUEST_DIR/debootstrap.log" 2>&1 ||
    { say "error: debootstrap failed (see $GUEST_DIR/debootstrap.log)" >&2; return 1; }
  say "guest: installing $packages"
  as_root bash -c '
    set -e
    root=$1; shift
    trap "umount -l \"$root/dev/pts\" \"$root/dev\" \"$root/sys\" \"$root/proc\" 2>/dev/null || true" EXIT
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    printf "#!/bin/sh\nexit 101\n" >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    chroot "$root" dpkg --add-architecture i386
    chroot "$root" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends "$@"
    sed -i -e "s/^# *\(ja_JP.UTF-8 UTF-8\)/\1/" -e "s/^# *\(en_US.UTF-8 UTF-8\)/\1/" "$root/etc/locale.gen"
    chroot "$root" locale-gen
    chroot "$root" apt-get clean
    rm -rf "$root"/var/lib/apt/lists/* "$root/usr/sbin/policy-rc.d" "$root/etc/resolv.conf"
  ' guest-root "$root" $packages >"$GUEST_DIR/packages.log" 2>&1 ||
    { say "error: installing the guest's packages failed (see $GUEST_DIR/packages.log)" >&2; return 1; }
  as_root install -m 755 "$ROOT/scripts/guest/init.sh" "$root/sbin/kestrove-init"
}

# The whole image: the root made into an ext4 file system without a loop
# device or a mount (mkfs.ext4 -d), the kernel and initrd beside it, then a
# first boot that makes both Wine prefixes inside, kept in the image.
guest_build_image() {
  local root="$GUEST_DIR/root" image="$GUEST_DIR/guest.raw"
  as_root rm -rf "$root"
  rm -f "$image" "$image.new" "$GUEST_DIR/image.id"
  mkdir -p "$GUEST_DIR"
  guest_build_root "$root" || return 1
  cp -L "$root/vmlinuz" "$GUEST_DIR/vmlinuz" && cp -L "$root/initrd.img" "$GUEST_DIR/initrd.img" ||
    { say "error: no kernel or initrd in the guest's root" >&2; return 1; }
  truncate -s "$GUEST_SIZE" "$image.new"
  as_root mkfs.ext4 -q -F -L kestrove -d "$root" "$image.new" ||
    { say "error: mkfs.ext4 failed" >&2; return 1; }
  as_root rm -rf "$root"
  say "guest: making the Wine prefixes inside (a first boot)"
  guest_share make-prefixes || return 1
  guest_boot "$image.new" "" "${GUEST_PREPARE_TIME_LIMIT:-3600}" || return 1
  guest_status make-prefixes || return 1
  mv "$image.new" "$image"
}

guest_image() {
  local id
  id=$(guest_image_id)
  if [ -f "$GUEST_DIR/guest.raw" ] && [ "$(cat "$GUEST_DIR/image.id" 2>/dev/null)" = "$id" ]; then
    say "guest: reusing $GUEST_DIR/guest.raw"
    return 0
  fi
  say "guest: making the emulated machine's image in $GUEST_DIR"
  guest_build_image || return 1
  echo "$id" >"$GUEST_DIR/image.id"
  say "guest: image ready, $(du -sh --apparent-size "$GUEST_DIR/guest.raw" | cut -f1) apparent," \
      "$(du -sh "$GUEST_DIR/guest.raw" | cut -f1) on disk"
}

# The shared folder of one boot: the scripts, the win32 tree's test programs
# and the job, a call of scripts/guest/JOB.sh with the remaining arguments.
guest_share() {  # job args...
  local share="$GUEST_DIR/share" job=$1 tree="$BUILD/win32" f
  shift
  rm -rf "$share"
  mkdir -p "$share/out" "$share/win32"
  cp -r "$ROOT/scripts" "$share/scripts"
  if [ "$job" != make-prefixes ]; then
    for f in kestro.exe win_tests.exe e2e_tests.exe menu_reader.dll control_reader.dll readme.html readme-en.html; do
      [ -f "$tree/$f" ] && cp "$tree/$f" "$share/win32/"
    done
    [ -d "$tree/planted-dlls" ] && cp -r "$tree/planted-dlls" "$share/win32/"
    # run-tests.sh run PROGRAM ...: the program, when the tree's usual files
    # do not hold it.
    if [ "${1:-}" = run ] && [ ! -f "$share/win32/$2" ]; then cp "$tree/$2" "$share/win32/" || return 1; fi
  fi
  {
    # The time limits, when this shell sets them (scripts/guest/run-tests.sh).
    for f in KESTROVE_SUITE_TIME_LIMIT KESTROVE_ONE_TIME_LIMIT; do
      [ -n "${!f:-}" ] && printf 'export %s=%q\n' "$f" "${!f}"
    done
    printf 'exec /bin/bash /mnt/host/scripts/guest/%s.sh' "$job"
    printf ' %q' "$@"
    echo
  } >"$share/job"
}

# Boots the image with the shared folder and waits for it to power off, at
# most `limit` seconds. `snapshot` is -snapshot for a throw-away run.
guest_boot() {  # image snapshot limit
  local image=$1 snapshot=$2 limit=$3 smp status
  smp=$(nproc)
  [ "$smp" -gt 4 ] && smp=4
  # With SMAP on, QEMU 7.2's emulation faults Wine's return to user mode.
  TMPDIR="$GUEST_DIR" timeout -k 30 "$limit" qemu-system-x86_64 \
    -accel tcg,thread=multi -cpu max,-smap -smp "$smp" -m 4096 \
    -display none -monitor none -serial "file:$GUEST_DIR/serial.log" -no-reboot \
    -kernel "$GUEST_DIR/vmlinuz" -initrd "$GUEST_DIR/initrd.img" \
    -append 'console=ttyS0 root=/dev/vda rw init=/sbin/kestrove-init quiet' \
    -drive "file=$image,format=raw,if=virtio,cache=unsafe" $snapshot \
    -virtfs "local,path=$GUEST_DIR/share,mount_tag=host,security_model=none" \
    -nic none </dev/null >"$GUEST_DIR/qemu.log" 2>&1 &
  GUEST_PID=$!
  wait "$GUEST_PID"
  status=$?
  GUEST_PID=""
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    say "error: the emulated machine did not finish within $limit s (see $GUEST_DIR/serial.log)" >&2
    return 1
  fi
  [ "$status" -eq 0 ] || { say "error: QEMU failed ($status, see $GUEST_DIR/qemu.log)" >&2; return 1; }
}

# The job's exit status as the guest wrote it; fails when it wrote none.
guest_status() {  # job
  local out="$GUEST_DIR/share/out" status
  status=$(cat "$out/status" 2>/dev/null) ||
    { say "error: the guest's $1 job left no status (see $GUEST_DIR/serial.log)" >&2; return 1; }
  [ "$status" = 0 ] ||
    { say "error: the guest's $1 job failed ($status); its output:" >&2; tail -n 40 "$out/console.log" >&2; return 1; }
}

# The job's output is shown as the guest writes it.
guest_run() {  # run-tests arguments...
  local status=0 follower
  guest_share run-tests "$@" || return 1
  : >"$GUEST_DIR/share/out/console.log"
  tail -n +1 -F "$GUEST_DIR/share/out/console.log" 2>/dev/null &
  follower=$!
  guest_boot "$GUEST_DIR/guest.raw" -snapshot "${GUEST_TIME_LIMIT:-4800}" || status=$?
  sleep 1
  kill "$follower" 2>/dev/null || true
  wait "$follower" 2>/dev/null || true
  return "$status"
}

# The suites of one group that did not pass, and how many passed, from the
# results the guest wrote; fails when any did not pass or none ran.
guest_group_result() {  # group
  local results="$GUEST_DIR/share/out/results" passed failed
  [ -f "$results" ] || return 1
  passed=$(awk -v g="$1" '$3 == g && $1 == "PASS"' "$results" | wc -l)
  failed=$(awk -v g="$1" '$3 == g && $1 != "PASS"' "$results")
  if [ -n "$failed" ]; then
    say "$1: suites that did not pass (their output is in $GUEST_DIR/share/out/logs):"
    echo "$failed" | sed 's/^/    /'
    return 1
  fi
  [ "$passed" -gt 0 ]
}

# The seconds the suites of one group took, from the guest's results.
guest_group_seconds() {  # group
  local results="$GUEST_DIR/share/out/results"
  [ -f "$results" ] || { echo 0; return; }
  awk -v g="$1" '$3 == g { s += $2 } END { print s + 0 }' "$results"
}

guest_stop() {
  if [ -n "$GUEST_PID" ]; then
    kill "$GUEST_PID" 2>/dev/null || true
    wait "$GUEST_PID" 2>/dev/null || true
    GUEST_PID=""
  fi
}

#!/bin/sh
# PID 1 of the emulated machine: mounts what Wine and the tests need, runs the
# job the host left in the shared folder, writes its exit status there and
# powers the machine off. No service manager: nothing else runs.
PATH=/usr/sbin:/usr/bin:/sbin:/bin
export PATH HOME=/root
# The initramfs leaves /proc, /sys and /dev mounted.
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /tmp
mount -t tmpfs tmpfs /run
modprobe -q 9pnet_virtio 2>/dev/null
modprobe -q 9p 2>/dev/null
mkdir -p /mnt/host
if mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288 host /mnt/host; then
  mkdir -p /mnt/host/out
  /bin/bash /mnt/host/job >/mnt/host/out/console.log 2>&1 </dev/null
  echo $? >/mnt/host/out/status
else
  echo "guest: cannot mount the shared folder" >/dev/console
fi
sync
echo o >/proc/sysrq-trigger
sleep 60

#!/usr/bin/env python3
"""Runs DOS commands on FreeDOS under QEMU without a window, as run-dosbox.sh
does under DOSBox, then ends QEMU:

  tests/dos/run-freedos.py BOOT_FLOPPY DIR FLOPPY COMMAND...

BOOT_FLOPPY is a FreeDOS boot floppy image (kernel and COMMAND.COM), used
read-only. The files and folders of DIR (8.3 names) go onto a FAT16 hard
disk C:, the current drive; FLOPPY (a floppy image, or "-" for none) is
drive B:; each COMMAND is one line of a batch file (the bytes as given),
kept on a copy of the boot floppy, so that C: holds DIR's files alone (a
RUN.BAT of DIR among them). Then the files of C: that are new or changed
come back into DIR; the others are left as they were. The exit status is 0
when the batch file ran to its end, 1 when QEMU stopped otherwise (after
LSIFT_FREEDOS_TIMEOUT seconds, default 300). LSIFT_FREEDOS_QEMU_ARGS adds
words to QEMU's command line (the benchmark's -icount). QEMU emulates the CPU in
software: with KVM every word of the BIOS's disk reads leaves the virtual
machine, which made it slower here, not faster.

Written after a small headless FreeDOS kit shared among the developers
(fdboot.py): the same drives and the same way out of QEMU.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

# Hard disk C: 130 cylinders of 16 heads and 63 sectors, one FAT16 partition at sector 63.
CYLINDERS, HEADS, SECTORS = 130, 16, 63
PARTITION_START = 63

CONFIG_SYS = b"SWITCHES=/N /F\r\nFILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\r\n"
# The commands' batch file is on A:, out of the way of DIR's own files on C:.
AUTOEXEC_BAT = b"@ECHO OFF\r\nC:\r\nCD \\\r\nCALL A:\\LSIFTRUN.BAT\r\nA:\\QUIT.COM\r\n"
# QUIT.COM: mov ah,0Dh / int 21h (DOS writes its buffers out); mov al,0 /
# out 0F4h,al (QEMU's isa-debug-exit device: QEMU exits with (0 << 1) | 1);
# int 20h.
QUIT_COM = bytes([0xB4, 0x0D, 0xCD, 0x21, 0xB0, 0x00, 0xE6, 0xF4, 0xCD, 0x20])
QEMU_AFTER_QUIT = 1


def mtools(*args):
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1", MTOOLS_NO_VFAT="1")
    subprocess.run(list(args), env=env, check=True, stdout=subprocess.DEVNULL)


def chs(lba):
    c, rest = divmod(lba, HEADS * SECTORS)
    h, s = divmod(rest, SECTORS)
    return bytes([h, (s + 1) | ((c >> 2) & 0xC0), c & 0xFF])


# Makes the hard disk image at path, holding the files and folders of dir;
# returns the mtools name of its partition.
def make_hard_disk(path, dir):
    total = CYLINDERS * HEADS * SECTORS
    count = total - PARTITION_START
    with open(path, "wb") as f:
        f.truncate(total * 512)
        mbr = bytearray(512)
        mbr[446:462] = (bytes([0x00]) + chs(PARTITION_START) + bytes([0x06]) + chs(total - 1)
                        + struct.pack("<II", PARTITION_START, count))
        mbr[510:512] = b"\x55\xaa"
        f.write(mbr)
    partition = "%s@@%d" % (path, PARTITION_START * 512)
    mtools("mformat", "-i", partition, "-T", str(count), "-H", str(PARTITION_START),
           "-h", str(HEADS), "-s", str(SECTORS), "-v", "LSIFT", "::")
    entries = [os.path.join(dir, name) for name in sorted(os.listdir(dir))]
    if entries:
        mtools("mcopy", "-s", "-i", partition, *entries, "::")
    return partition


# Copies every file of C: that DIR lacks, or holds with other bytes, into DIR.
def copy_back(partition, dir, work):
    back = os.path.join(work, "back")
    os.mkdir(back)
    mtools("mcopy", "-s", "-n", "-i", partition, "::*", back + "/")
    for root, _, names in os.walk(back):
        for name in names:
            relative = os.path.relpath(os.path.join(root, name), back)
            target = os.path.join(dir, relative)
            came_back = os.path.join(root, name)
            if os.path.isfile(target):
                with open(target, "rb") as a, open(came_back, "rb") as b:
                    if a.read() == b.read():
                        continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(came_back, target)


def make_boot_floppy(boot_floppy, path, run_bat):
    shutil.copyfile(boot_floppy, path)
    os.chmod(path, 0o644)
    for name, data in (("CONFIG.SYS", CONFIG_SYS), ("AUTOEXEC.BAT", AUTOEXEC_BAT), ("QUIT.COM", QUIT_COM),
                       ("LSIFTRUN.BAT", run_bat)):
        staged = os.path.join(os.path.dirname(path), name)
        with open(staged, "wb") as f:
            f.write(data)
        mtools("mcopy", "-o", "-i", path, staged, "::" + name)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    boot_floppy, dir, floppy = sys.argv[1:4]
    commands = [os.fsencode(c) for c in sys.argv[4:]]
    work = tempfile.mkdtemp(prefix="lsift-freedos-")
    a_img, c_img = os.path.join(work, "a.img"), os.path.join(work, "c.img")
    make_boot_floppy(boot_floppy, a_img, b"\r\n".join([b"@ECHO OFF"] + commands) + b"\r\n")
    partition = make_hard_disk(c_img, dir)
    # A blank second disk on C:'s channel: without one the BIOS sometimes
    # waits 32 s for the missing drive when DOS resets the disk.
    blank = os.path.join(work, "blank.img")
    with open(blank, "wb") as f:
        f.truncate(1024 * 1024)
    qemu = ["qemu-system-i386", "-machine", "pc,accel=tcg", "-m", "16", "-display", "none",
            "-no-reboot", "-monitor", "none", "-serial", "none", "-parallel", "none",
            "-boot", "order=a", "-drive", "if=floppy,index=0,format=raw,file=" + a_img]
    if floppy != "-":
        qemu += ["-drive", "if=floppy,index=1,format=raw,file=" + floppy]
    qemu += ["-drive", "if=ide,index=0,format=raw,file=" + c_img,
             "-drive", "if=ide,index=1,format=raw,file=" + blank,
             "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04"]
    qemu += os.environ.get("LSIFT_FREEDOS_QEMU_ARGS", "").split()
    timeout = os.environ.get("LSIFT_FREEDOS_TIMEOUT", "300")
    start = time.monotonic()
    status = subprocess.run(["timeout", "-k", "5", timeout] + qemu).returncode
    took = time.monotonic() - start
    copy_back(partition, dir, work)
    shutil.rmtree(work)
    if status != QEMU_AFTER_QUIT:
        print("QEMU stopped with status %d after %.1f s, before the batch file ended" % (status, took))
        return 1
    print("FreeDOS ran the commands in %.1f s" % took)
    return 0


if __name__ == "__main__":
    sys.exit(main())

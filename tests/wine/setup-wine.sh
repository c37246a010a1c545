#!/bin/sh
# Prepares this machine for the Windows build and its tests under wine:
# the i686 mingw-w64 cross compiler, wine with its 32-bit part, and the
# locales whose ANSI code pages the tests use (ja_JP 932, ko_KR 949,
# zh_CN 936, en_US 1252).  Installs only what is missing.
#
#   tests/wine/setup-wine.sh              packages and locales
#   tests/wine/setup-wine.sh PREFIX_DIR   also a wine prefix in PREFIX_DIR,
#                                         with wine's server and services
#                                         left running
#
# The first wine command on a prefix starts wineserver and wine's services
# (services.exe, winedevice.exe, ...), and they keep that command's standard
# output and error open: a test that reads a program's output to its end
# would wait for the server to exit. So the server and the services are
# started here, on /dev/null, and stay up until "WINEPREFIX=PREFIX_DIR
# wineserver -k" or two minutes after the last program ended.
#
# Installing needs root: it runs as root, or through sudo when there is one;
# otherwise it says what to run as root and stops.
set -eu

# as_root COMMAND...: runs COMMAND as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "setup-wine.sh: not root, and there is no sudo: run this as root first:" >&2
        echo "  sh tests/wine/setup-wine.sh" >&2
        exit 1
    fi
}

need_packages=no
command -v i686-w64-mingw32-g++-win32 >/dev/null 2>&1 || need_packages=yes
command -v wine >/dev/null 2>&1 || need_packages=yes
for package in wine32:i386 locales; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || need_packages=yes
done

if [ "$need_packages" = yes ]; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y \
        g++-mingw-w64-i686 wine wine32:i386 locales
fi

for name in ja_JP ko_KR zh_CN en_US; do
    if ! locale -a 2>/dev/null | grep -qix "$name.utf-\{0,1\}8"; then
        as_root localedef -f UTF-8 -i "$name" "$name.UTF-8"
    fi
done

if [ $# -ge 1 ]; then
    prefix=$1
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        # wineboot returns before the prefix is written out; wineserver -w
        # waits until it is.
        WINEPREFIX=$prefix WINEDEBUG=-all wineboot -i >/dev/null 2>&1
        WINEPREFIX=$prefix WINEDEBUG=-all wineserver -w
    fi
    WINEPREFIX=$prefix WINEDEBUG=-all wineserver -p120 </dev/null >/dev/null 2>&1
    WINEPREFIX=$prefix WINEDEBUG=-all wine cmd /c exit </dev/null >/dev/null 2>&1
fi

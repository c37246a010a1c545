#!/bin/sh
# Installs and uninstalls the host build under three prefixes, in an order
# that mixes them, as one user might: install A, install B over a manifest
# and a record of folders the user cannot write (as an earlier install as
# root leaves them), uninstall A, install A again, uninstall B, uninstall B
# again, uninstall A with a file of another program's in one of its
# folders; install into C, which is not there, and uninstall it. Each
# install puts the whole set of files under its prefix, each uninstall
# takes away its prefix's files and the folders the install made, and
# leaves the other prefixes whole. A is an empty folder before the install;
# B has an empty share/man already, which stays, as does the folder that
# still holds a file; C goes.
#
#   tests/install/check_install.sh BUILD_DIR
#
# The build's own install_manifest.txt and installed_folders.txt are put
# back as they were.
set -u
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
manifest=$build/install_manifest.txt
folders_record=$build/installed_folders.txt
[ -e "$manifest" ] && mv "$manifest" "$scratch/saved_manifest"
[ -e "$folders_record" ] && mv "$folders_record" "$scratch/saved_folders_record"
trap 'rm -f "$manifest" "$folders_record"
    [ -e "$scratch/saved_manifest" ] && mv "$scratch/saved_manifest" "$manifest"
    [ -e "$scratch/saved_folders_record" ] && mv "$scratch/saved_folders_record" "$folders_record"
    rm -rf "$scratch"' EXIT
status=0
fail() {
    echo "$*"
    status=1
}

# What `cmake --install` copies, relative to the prefix, a line each.
expected=$(printf '%s\n' bin/Lsift3 bin/LSIFT1 \
    share/man/man1/Lsift3.1.gz share/man/man1/LSIFT1.1.gz share/man/man1/lsift.1.gz \
    share/man/ja/man1/Lsift3.1.gz share/man/ja/man1/LSIFT1.1.gz share/man/ja/man1/lsift.1.gz \
    share/doc/lsift/copyright share/doc/lsift/changelog.gz share/doc/lsift/examples/addresses.csv |
    LC_ALL=C sort)
files_under() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
# Files and folders, the folders with a "/" after them.
everything_under() {
    (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | LC_ALL=C sort)
}
install_into() {
    cmake --install "$build" --prefix "$scratch/$1" > "$scratch/log" 2>&1 ||
        { fail "install into $1 failed:"; cat "$scratch/log"; return; }
    [ "$(files_under "$scratch/$1")" = "$expected" ] ||
        fail "install into $1 left:" $(files_under "$scratch/$1")
    cmp -s "$build/Lsift3" "$scratch/$1/bin/Lsift3" || fail "install into $1: bin/Lsift3 is not the build's"
    [ "$(sed "s|^$scratch/$1/||" "$manifest" | LC_ALL=C sort)" = "$expected" ] ||
        fail "install into $1: the manifest does not list its files"
}
# uninstall_from PREFIX [LEFT...]: the uninstall leaves exactly LEFT under
# PREFIX, files and folders (with a "/" after them); "gone" for no PREFIX.
uninstall_from() {
    prefix=$1
    shift
    cmake -D PREFIX="$scratch/$prefix" -P "$build/uninstall.cmake" > "$scratch/log" 2>&1 ||
        { fail "uninstall from $prefix failed:"; cat "$scratch/log"; return; }
    if [ "$*" = gone ]; then
        [ ! -e "$scratch/$prefix" ] || fail "uninstall from $prefix, which the install made, left:" \
            "$prefix/" $(everything_under "$scratch/$prefix")
    else
        left=$(everything_under "$scratch/$prefix")
        [ "$left" = "$(printf '%s\n' "$@" | LC_ALL=C sort | sed '/^$/d')" ] ||
            fail "uninstall from $prefix left:" $left "(expected: $*)"
    fi
}

mkdir "$scratch/a"
mkdir -p "$scratch/b/share/man"
install_into a
# An install as root leaves a manifest and a record the user cannot write;
# root can, so this stands for it only when the test does not run as root.
chmod a-w "$manifest" "$folders_record"
install_into b
uninstall_from a
[ "$(files_under "$scratch/b")" = "$expected" ] || fail "uninstall from a took files from b"
install_into a
uninstall_from b share/ share/man/
[ "$(files_under "$scratch/a")" = "$expected" ] || fail "uninstall from b took files from a"
uninstall_from b share/ share/man/
: > "$scratch/a/share/man/man1/other.1"
uninstall_from a share/ share/man/ share/man/man1/ share/man/man1/other.1
install_into c
uninstall_from c gone
[ "$status" -eq 0 ] && echo "installed and uninstalled under three prefixes, in mixed order"
exit "$status"

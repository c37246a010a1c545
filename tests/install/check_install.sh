#!/bin/sh
# Installs and uninstalls the host build under two prefixes, in an order
# that mixes them, as one user might: install A, install B over a manifest
# the user cannot write (as an earlier install as root leaves it), uninstall
# A, install A again, uninstall B, uninstall B again. Each install puts the
# whole set of files under its prefix, each uninstall takes away its
# prefix's files and our folders and leaves the other prefix whole.
#
#   tests/install/check_install.sh BUILD_DIR
#
# The build's own install_manifest.txt is put back as it was.
set -u
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && mv "$manifest" "$scratch/saved_manifest"
trap 'rm -f "$manifest"; [ -e "$scratch/saved_manifest" ] && mv "$scratch/saved_manifest" "$manifest"; rm -rf "$scratch"' EXIT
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
install_into() {
    cmake --install "$build" --prefix "$scratch/$1" > "$scratch/log" 2>&1 ||
        { fail "install into $1 failed:"; cat "$scratch/log"; return; }
    [ "$(files_under "$scratch/$1")" = "$expected" ] ||
        fail "install into $1 left:" $(files_under "$scratch/$1")
    cmp -s "$build/Lsift3" "$scratch/$1/bin/Lsift3" || fail "install into $1: bin/Lsift3 is not the build's"
    [ "$(sed "s|^$scratch/$1/||" "$manifest" | LC_ALL=C sort)" = "$expected" ] ||
        fail "install into $1: the manifest does not list its files"
}
uninstall_from() {
    cmake -D PREFIX="$scratch/$1" -P "$build/uninstall.cmake" > "$scratch/log" 2>&1 ||
        { fail "uninstall from $1 failed:"; cat "$scratch/log"; return; }
    [ -z "$(files_under "$scratch/$1")" ] || fail "uninstall from $1 left:" $(files_under "$scratch/$1")
    [ ! -e "$scratch/$1/share/doc/lsift" ] || fail "uninstall from $1 left the folder share/doc/lsift"
}

mkdir "$scratch/a" "$scratch/b"
install_into a
# An install as root leaves a manifest the user cannot write; root can, so
# this stands for it only when the test does not run as root.
chmod a-w "$manifest"
install_into b
uninstall_from a
[ "$(files_under "$scratch/b")" = "$expected" ] || fail "uninstall from a took files from b"
install_into a
uninstall_from b
[ "$(files_under "$scratch/a")" = "$expected" ] || fail "uninstall from b took files from a"
uninstall_from b
[ "$status" -eq 0 ] && echo "installed and uninstalled under two prefixes, in mixed order"
exit "$status"

#!/bin/sh
# The manual pages render without a warning of groff: the English page on a
# terminal that shows ASCII only (LANG=C, as on a bare system) and on a UTF-8
# one, the Japanese page on a UTF-8 one (the README says it needs one). At
# every width from 60 to 120 columns, no line of the Japanese page ends with
# an opening bracket or "cmake", or starts with a closing bracket or a full
# stop. Exit status 77 (skipped) without groff.
#
# Each page is rendered in the locale of its terminal, whatever the caller's:
# groff lays a page out by the locale's character set, and sed and grep read
# the Japanese text as characters only in a UTF-8 locale. C.UTF-8 is built
# into Debian's C library, so it is there when no other locale is.
set -u
cd "$(dirname "$0")/../.."
command -v groff >/dev/null 2>&1 || { echo "Skipped: groff is missing (apt-get install groff-base)"; exit 77; }
[ "$(LC_ALL=C.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ] ||
    { echo "Skipped: this system has no locale C.UTF-8"; exit 77; }
export LC_ALL=C.UTF-8
status=0
render() { # PAGE DEVICE [WIDTH]: the page as man shows it (-k: preconv)
    if [ "$2" = ascii ]; then locale=C; else locale=C.UTF-8; fi
    LC_ALL=$locale groff -k -ww -man -T"$2" ${3:+-rLL=${3}n -rLT=${3}n} "$1"
}
for check in "man/lsift.1 ascii" "man/lsift.1 utf8" "man/ja/lsift.1 utf8"; do
    set -- $check
    warnings=$(render "$1" "$2" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$1 on $2: groff warns:"
        echo "$warnings" | head -5
        status=1
    fi
done
width=60
while [ "$width" -le 120 ]; do
    bad=$(render man/ja/lsift.1 utf8 "$width" 2>/dev/null | sed 's/.\x08//g' |
        grep -E '([「（『]|cmake) *$|^ *[」）』。、]')
    if [ -n "$bad" ]; then
        echo "man/ja/lsift.1 at $width columns breaks lines badly:"
        echo "$bad"
        status=1
    fi
    width=$((width + 4))
done
[ "$status" -eq 0 ] && echo "the manual pages render without a warning, and the Japanese one breaks its lines well"
exit "$status"

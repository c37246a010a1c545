#!/bin/sh
# The documents a user reads give the longest line of each edition as the
# sources have it (line_limit in editions/editions.cpp): every length of
# four digits or more given in bytes is one of the two limits, each document
# gives at least one, and the READMEs and the manual pages give both. The
# READMEs give the reads of the host programs in blocks of READ_BLOCK_SIZE
# (platform/read_buffer_heap.cpp), in KiB. Prints what a document gets
# wrong and fails when one does; bytes are compared, whatever the locale.
set -eu
cd "$(dirname "$0")/../.."
limits=$(sed -n 's/^ *\.line_limit = \([0-9]*\),.*$/\1/p' editions/editions.cpp | tr '\n' ' ' | sed 's/ $//')
[ "$(echo $limits | wc -w)" -eq 2 ] || { echo "editions/editions.cpp: not two line_limit figures: $limits" >&2; exit 2; }
block=$(sed -n 's/^const size_t READ_BLOCK_SIZE = \(.*\);.*$/\1/p' platform/read_buffer_heap.cpp)
[ -n "$block" ] || { echo "platform/read_buffer_heap.cpp: no READ_BLOCK_SIZE" >&2; exit 2; }
block=$(( ($block) / 1024 ))
status=0
for page in README.md README.ja.md man/lsift.1 man/ja/lsift.1 doc/windows.md doc/windows.ja.md \
    doc/dos.md doc/dos.ja.md doc/README-windows.txt doc/README-windows.ja.txt doc/LSIFT1.TXT; do
    case $page in
    *.TXT) text=$(iconv -f CP932 -t UTF-8 "$page") ;;
    *) text=$(cat "$page") ;;
    esac
    lengths=$(printf '%s\n' "$text" | tr '\n' ' ' |
        LC_ALL=C grep -o -E '(^|[^0-9,])[0-9]{4,}[ -]?(bytes|byte|バイト)' | LC_ALL=C grep -o -E '[0-9]{4,}' | sort -u || true)
    [ -n "$lengths" ] || { echo "$page gives no longest line (the limits are $limits)"; status=1; }
    for length in $lengths; do
        case " $limits " in
        *" $length "*) ;;
        *) echo "$page gives a line length of $length bytes; the editions' limits are $limits"; status=1 ;;
        esac
    done
    case $page in
    README* | man/*)
        for limit in $limits; do
            printf '%s\n' "$lengths" | grep -q -x "$limit" || { echo "$page does not give the limit $limit"; status=1; }
        done ;;
    esac
done
for page in README.md README.ja.md; do
    grep -q "read()\` [^0-9]*$block KiB" "$page" || {
        echo "$page does not say that the programs read in blocks of $block KiB"
        status=1
    }
done
[ "$status" -eq 0 ] && echo "the documents give the longest lines as $(echo $limits | sed 's/ / and /') bytes, and the READMEs the reads as $block KiB"
exit "$status"

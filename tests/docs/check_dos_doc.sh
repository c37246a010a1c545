#!/bin/sh
# doc/dos.md and doc/dos.ja.md name every program that the dos preset
# builds (lsift_dos_program() in CMakeLists.txt) as NAME.EXE, and their
# sections on the program's layout give its memory as the sources have it:
# the read area
# (platform/read_buffer_dos.cpp), the least and the most a read asks for
# (platform/raw_io_dos.cpp) and the output buffer (platform/raw_io.h), in
# KiB. Every document a DOS user reads (the READMEs, doc/dos*.md and the
# zip's read-me doc/LSIFT1.TXT) that gives the size of the .EXE gives the
# bound the build holds it to (LSIFT_DOS_EXE_MOST_KIB in
# cmake/dos_program.cmake), and each gives the memory the program takes as
# its segment (SEGMENT_END in platform/dos.ld). Prints what a document lacks
# and fails when one does.
set -eu
cd "$(dirname "$0")/../.."
# The value in KiB, rounded down, of the expression that the sed script $2
# takes out of the file $1 (such as "20 * 1024" or "0x8000").
kib_of() {
    expression=$(sed -n "$2" "$1" | head -n 1)
    [ -n "$expression" ] || { echo "$1: no figure found by $2" >&2; exit 2; }
    echo $(( ($expression) / 1024 ))
}
read_area=$(kib_of platform/read_buffer_dos.cpp 's/^.*uint8_t read_area\[\(.*\)\];.*$/\1/p')
least_read=$(kib_of platform/raw_io_dos.cpp 's/^const size_t READ_BLOCK_SIZE = \(.*\);.*$/\1/p')
most_read=$(kib_of platform/raw_io_dos.cpp 's/^const size_t READ_MOST = \(.*\);.*$/\1/p')
out_block=$(kib_of platform/raw_io.h '/LSIFT_DOS/,/#else/s/^constexpr size_t OUT_BLOCK = \(.*\);.*$/\1/p')
exe_most=$(sed -n 's/^set(LSIFT_DOS_EXE_MOST_KIB \([0-9]*\)).*$/\1/p' cmake/dos_program.cmake)
[ -n "$exe_most" ] || { echo "cmake/dos_program.cmake: no LSIFT_DOS_EXE_MOST_KIB" >&2; exit 2; }
segment=$(kib_of platform/dos.ld 's/^SEGMENT_END = \(.*\);.*$/\1/p')
programs=$(sed -n 's/^ *lsift_dos_program(\([A-Za-z0-9_]*\)).*$/\1/p' CMakeLists.txt)
[ -n "$programs" ] || { echo "CMakeLists.txt: no lsift_dos_program()" >&2; exit 2; }
status=0
for page_and_heading in "doc/dos.md:## How the program is laid out" "doc/dos.ja.md:## プログラムの配置"; do
    page=${page_and_heading%%:*}
    layout=$(awk -v heading="${page_and_heading#*:}" '/^## / { on = ($0 == heading); next } on' "$page")
    [ -n "$layout" ] || { echo "$page has no section \"${page_and_heading#*:}\""; status=1; continue; }
    for program in $programs; do
        grep -q "\`$program\.EXE\`" "$page" || {
            echo "$page does not name $program.EXE, which the dos preset builds"
            status=1
        }
    done
    for figure in "$read_area KiB (the read area)" "$least_read KiB (the least a read asks for)" \
        "$most_read KiB (the most a read asks for)" "$out_block KiB (the output buffer)"; do
        printf '%s\n' "$layout" | grep -q "${figure%% (*}" || {
            echo "$page, \"${page_and_heading#*:}\", does not give $figure"
            status=1
        }
    done
done
# The size of the .EXE: "`.EXE` of under N KiB" in English, "N KiB 未満の" in
# Japanese; each of these documents gives it at least once, and only as the
# bound. The memory: the segment's KiB (or KB) close to a word for memory or
# the segment, in the same sentence. Bytes are compared, whatever the locale.
for page in README.md README.ja.md doc/dos.md doc/dos.ja.md doc/LSIFT1.TXT; do
    case $page in
    *.TXT) text=$(iconv -f CP932 -t UTF-8 "$page") ;;
    *) text=$(cat "$page") ;;
    esac
    sizes=$(printf '%s\n' "$text" | tr '\n' ' ' |
        LC_ALL=C grep -o -E '`\.EXE` of under [0-9]+ ?(KB|KiB)|[0-9]+ ?(KB|KiB) 未満' | grep -o -E '[0-9]+' || true)
    case $page in
    *.TXT) ;;
    *) [ -n "$sizes" ] || { echo "$page does not give the size of the .EXE (under $exe_most KiB)"; status=1; } ;;
    esac
    for size in $sizes; do
        [ "$size" = "$exe_most" ] || {
            echo "$page gives the .EXE as under $size KiB; the build holds it to under $exe_most KiB"
            status=1
        }
    done
    printf '%s\n' "$text" | tr '\n' ' ' | tr -s ' ' | LC_ALL=C grep -q -i -E \
        "(^|[^0-9])$segment ?(KB|KiB)[^.]{0,60}(memory|メモリ|segment)|(memory|メモリ|segment)[^.0-9]{0,30}$segment ?(KB|KiB)" || {
        echo "$page does not give the program's memory as its segment, $segment KiB"
        status=1
    }
done
[ "$status" -eq 0 ] && echo "doc/dos.md and doc/dos.ja.md name" $programs "and give" \
    "$read_area, $least_read, $most_read and $out_block KiB; the DOS documents give the .EXE as under" \
    "$exe_most KiB and its memory as $segment KiB"
exit "$status"

#!/bin/sh
# The cmd.exe examples of the Windows read-mes (doc/README-windows.txt and
# doc/README-windows.ja.txt), run under wine as a Windows user runs them: in
# a folder holding the programs and the sample, from a batch file in
# Shift-JIS with CR LF line ends (%%f in it for the %f of the prompt).
#
#   tests/wine/readme_examples.sh SOURCE_DIR WINDOWS_BUILD_DIR
#
# Checks, for each read-me: the error check says nothing after a run that
# ends with 0 and fires after the usage text (exit code -1); the for loop
# over many files gathers the chosen lines of every .csv file in one file.
# Needs WINEPREFIX, LC_ALL=ja_JP.UTF-8 and WINEDEBUG=-all from the caller.
set -u
source_dir=$1
windows_build=$2
status=0

fail() {
    echo "$readme: $*"
    status=1
}

# example READ-ME PATTERN: the first example line of the read-me (indented
# by four spaces) that starts with PATTERN.
example() {
    tr -d '\r' < "$source_dir/doc/$1" | grep -m1 "^    $2" | sed 's/^ *//'
}

# run_batch DIR LINE...: runs the lines as a batch file in DIR; prints what
# cmd.exe printed, in UTF-8 and without CR.
run_batch() {
    dir=$1
    shift
    { printf '@echo off\r\n'; printf '%s\r\n' "$@"; } | iconv -f UTF-8 -t CP932 > "$dir/TRY.BAT"
    (cd "$dir" && wine cmd /c TRY.BAT </dev/null 2>&1) | iconv -f CP932 -t UTF-8 | tr -d '\r'
}

# A folder as the zip unpacks: the programs and the sample.
new_folder() {
    folder=$(mktemp -d)
    cp "$windows_build/Lsift3.exe" "$windows_build/LSIFT1.exe" "$source_dir/examples/addresses.csv" "$folder/"
    echo "$folder"
}

for readme in README-windows.txt README-windows.ja.txt; do
    to_file=$(example "$readme" 'Lsift3 .* > yokohama\.csv$')
    check=$(example "$readme" 'IF .* ECHO ')
    loop=$(example "$readme" 'for %f in ')
    [ -n "$to_file" ] && [ -n "$check" ] && [ -n "$loop" ] ||
        { fail "lacks the example to a file, the error check or the for loop"; continue; }
    said=${check#*ECHO }

    folder=$(new_folder)
    out=$(run_batch "$folder" "$to_file" "$check")
    [ -z "$out" ] || fail "the error check fired after a run that ended with 0: $out"
    lines=$(wc -l < "$folder/yokohama.csv" 2>/dev/null || echo none)
    [ "$lines" = 2 ] || fail "\"$to_file\" wrote $lines lines, not 2"
    out=$(run_batch "$folder" "Lsift3" "$check" | tail -1)
    [ "$out" = "$said" ] || fail "the error check did not fire after the usage text (-1): the last line was \"$out\""
    rm -rf "$folder"

    folder=$(new_folder)
    cp "$source_dir/examples/addresses.csv" "$folder/second.csv"
    out=$(run_batch "$folder" "$(printf '%s\n' "$loop" | sed 's/%f/%%f/g')")
    lines=$(wc -l < "$folder/yokohama.txt" 2>/dev/null || echo none)
    [ "$lines" = 4 ] || fail "the for loop over two files gathered $lines lines, not 4: $out"
    rm -rf "$folder"
    [ "$status" -ne 0 ] || echo "$readme: the error check and the for loop work"
done
exit "$status"

#!/usr/bin/env bash
# Runs every command of the "Try it" section of README.md and README.ja.md
# against the built programs and checks its line count and exit code, and
# that what reaches the terminal is UTF-8. Both READMEs must show exactly the
# commands of the table below, so an example changed on one side only, or
# changed without its expectation, fails here.
#
#   tests/readme_try_it.sh SOURCE_DIR PROGRAM_DIR
#
# A command is taken from its first ./build/ on (the first one follows the
# build commands), without a trailing "  # comment"; ./build/ becomes
# PROGRAM_DIR, and it runs in SOURCE_DIR under bash with pipefail, as
# pasted into an interactive shell.
set -u
source_dir=$1
program_dir=$2

# lines, exit code, command
expectations=$(cat <<'EOF'
2 0 ./build/Lsift3 "$(printf 横浜 | iconv -f UTF-8 -t CP932)" C , 7 examples/addresses.csv | iconv -f CP932 -t UTF-8
1 0 ./build/Lsift3 "|" C , 0 examples/addresses.csv | iconv -f CP932 -t UTF-8
2 0 ./build/LSIFT1 "|" C , 0 examples/addresses.csv | iconv -f CP932 -t UTF-8
5 0 ./build/Lsift3 "$(printf '\x95\x5c')" E , 8 examples/addresses.csv | iconv -f CP932 -t UTF-8
0 0 ./build/Lsift3 横浜 C , 7 examples/addresses.csv
EOF
)
expected_commands=$(printf '%s\n' "$expectations" | cut -d' ' -f3- | LC_ALL=C sort)

# The commands in the code blocks of the section headed $2 in file $1.
try_it_commands() {
    awk -v heading="$2" '
        /^## / { in_section = ($0 == "## " heading); next }
        in_section && /^```/ { in_block = !in_block; next }
        in_section && in_block {
            start = index($0, "./build/")
            if (start == 0) next
            command = substr($0, start)
            sub(/[ \t]+# .*$/, "", command)
            print command
        }' "$1"
}

failures=0
for readme in "README.md:Try it" "README.ja.md:試してみる"; do
    file=${readme%%:*}
    heading=${readme#*:}
    shown=$(try_it_commands "$source_dir/$file" "$heading" | LC_ALL=C sort)
    if [ "$shown" != "$expected_commands" ]; then
        echo "$file, \"$heading\": the commands differ from this test's table (< table, > $file):"
        diff <(echo "$expected_commands") <(echo "$shown")
        failures=$((failures + 1))
    fi
done

out=$(mktemp)
trap 'rm -f "$out"' EXIT
while read -r want_lines want_code command; do
    runnable=${command//.\/build\//$program_dir/}
    (cd "$source_dir" && bash -o pipefail -c "$runnable") > "$out" 2>&1
    code=$?
    lines=$(wc -l < "$out")
    if [ "$code" -ne "$want_code" ] || [ "$lines" -ne "$want_lines" ]; then
        echo "FAILED: $command"
        echo "  expected $want_lines lines and exit code $want_code, got $lines lines and exit code $code:"
        sed 's/^/  | /' "$out"
        failures=$((failures + 1))
    elif ! iconv -f UTF-8 -t UTF-8 < "$out" > /dev/null 2>&1; then
        echo "FAILED: $command"
        echo "  prints bytes that are not UTF-8 to the terminal (pipe it through iconv -f CP932 -t UTF-8)"
        failures=$((failures + 1))
    else
        echo "ok ($lines lines, exit code $code): $command"
    fi
done <<< "$expectations"

[ "$failures" -eq 0 ]

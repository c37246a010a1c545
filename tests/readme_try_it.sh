#!/usr/bin/env bash
# Runs every command of the "Try it" section of README.md and README.ja.md
# against the built programs and checks its line count and exit code, and
# that what reaches the terminal is UTF-8. Both READMEs must show exactly the
# commands of the tables below, so an example changed on one side only, or
# changed without its expectation, fails here.
#
#   tests/readme_try_it.sh SOURCE_DIR PROGRAM_DIR
#
# In a code block whose every line holds ./build/, each line is a command of
# its own, taken from its first ./build/ on (the first one follows the build
# commands). The other code blocks of the section ("Many files") make one
# script, their lines in order. Trailing "  # comment"s are left out;
# ./build/ becomes PROGRAM_DIR; everything runs under bash with pipefail
# (the script with -e too), as pasted into an interactive shell, in a
# scratch folder that holds a copy of examples/.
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
15 255 ./build/Lsift3 2>&1 | iconv -f CP932 -t UTF-8
1 1 ./build/Lsift3 x C , 0 nosuch.csv 2>&1 | iconv -f CP932 -t UTF-8
EOF
)
expected_commands=$(printf '%s\n' "$expectations" | cut -d' ' -f3- | LC_ALL=C sort)

# "Many files": the shell loop and the parallel form each print the same six
# lines, two from each of the three files.
script_lines=12 script_code=0
expected_script=$(cat <<'EOF'
mkdir -p many && for n in 1 2 3; do cp examples/addresses.csv "many/part $n.csv"; done
KW=$(printf 横浜 | iconv -f UTF-8 -t CP932)
for f in many/*.csv; do ./build/Lsift3 "$KW" C , 7 "$f" || echo "failed: $f" >&2; done > yokohama.csv
iconv -f CP932 -t UTF-8 yokohama.csv
export KW
printf '%s\0' many/*.csv | xargs -0 -n 1 -P 8 sh -c './build/Lsift3 "$KW" C , 7 "$1" > "$1.out"' sh
for f in many/*.csv; do cat "$f.out"; done > yokohama.csv && rm -f many/*.csv.out
iconv -f CP932 -t UTF-8 yokohama.csv
EOF
)

# The code blocks of the section headed $2 in file $1, a line each, without
# trailing comments: "command", a tab and a command, or "script", a tab and
# a line of the script.
try_it_blocks() {
    awk -v heading="$2" '
        /^## / { in_section = ($0 == "## " heading); next }
        in_section && /^```/ {
            if (in_block) {
                kind = every_line_runs ? "command" : "script"
                for (i = 1; i <= n; i++) {
                    line = lines[i]
                    if (kind == "command") line = substr(line, index(line, "./build/"))
                    print kind "\t" line
                }
            }
            in_block = !in_block; n = 0; every_line_runs = 1; next
        }
        in_section && in_block {
            line = $0
            sub(/[ \t]+# .*$/, "", line)
            lines[++n] = line
            if (index(line, "./build/") == 0) every_line_runs = 0
        }' "$1"
}

failures=0
for readme in "README.md:Try it" "README.ja.md:試してみる"; do
    file=${readme%%:*}
    heading=${readme#*:}
    blocks=$(try_it_blocks "$source_dir/$file" "$heading")
    shown=$(printf '%s\n' "$blocks" | sed -n 's/^command\t//p' | LC_ALL=C sort)
    if [ "$shown" != "$expected_commands" ]; then
        echo "$file, \"$heading\": the commands differ from this test's table (< table, > $file):"
        diff <(echo "$expected_commands") <(echo "$shown")
        failures=$((failures + 1))
    fi
    shown=$(printf '%s\n' "$blocks" | sed -n 's/^script\t//p')
    if [ "$shown" != "$expected_script" ]; then
        echo "$file, \"$heading\": the script of the other blocks differs from this test's (< test, > $file):"
        diff <(echo "$expected_script") <(echo "$shown")
        failures=$((failures + 1))
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -R "$source_dir/examples" "$scratch/examples"
out=$scratch/out.txt
# check WANT_LINES WANT_CODE SHOWN BASH_OPTION...: runs SHOWN (a command or
# the script) and checks what it printed and its exit code.
check() {
    local want_lines=$1 want_code=$2 shown=$3
    shift 3
    (cd "$scratch" && bash "$@" -c "${shown//.\/build\//$program_dir/}") > "$out" 2>&1
    local code=$? lines
    lines=$(wc -l < "$out")
    if [ "$code" -ne "$want_code" ] || [ "$lines" -ne "$want_lines" ]; then
        echo "FAILED: $shown"
        echo "  expected $want_lines lines and exit code $want_code, got $lines lines and exit code $code:"
        sed 's/^/  | /' "$out"
        failures=$((failures + 1))
    elif ! iconv -f UTF-8 -t UTF-8 < "$out" > /dev/null 2>&1; then
        echo "FAILED: $shown"
        echo "  prints bytes that are not UTF-8 to the terminal (pipe it through iconv -f CP932 -t UTF-8)"
        failures=$((failures + 1))
    else
        echo "ok ($lines lines, exit code $code): $shown"
    fi
}
while read -r want_lines want_code command; do
    check "$want_lines" "$want_code" "$command" -o pipefail
done <<< "$expectations"
check "$script_lines" "$script_code" "$expected_script" -e -o pipefail

[ "$failures" -eq 0 ]

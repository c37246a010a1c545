#!/usr/bin/env bash
# Runs every command of the "Try it" section of README.md and README.ja.md
# against the built programs and checks its line count and exit code, and
# that what reaches the terminal is UTF-8; the "Quick start" above it must
# run the first of them. Both READMEs must show exactly the
# commands of the tables below, so an example changed on one side only, or
# changed without its expectation, fails here.
#
#   tests/readme_try_it.sh SOURCE_DIR PROGRAM_DIR
#
# In a code block whose every line holds ./build/, each line is a command of
# its own, taken from its first ./build/ on (the first one follows the build
# commands). The other code blocks of the section ("Many files", "Standard
# input") make one script, their lines in order. Trailing "  # comment"s are
# left out; ./build/ becomes PROGRAM_DIR; everything runs under bash with
# pipefail (the script with -e too), as pasted into an interactive shell, in
# a scratch folder that holds a copy of examples/. The script runs twice:
# as shown, where every file it leaves must be one that git ignores, and
# with a file among the inputs that cannot be opened, which must be named on
# standard error and change nothing on standard output.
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

# "Many files" and "Standard input": the shell loop and the parallel form
# each print the same six lines, two from each of the three files; then two
# lines through /dev/stdin from a compressed file and from a UTF-8 one.
script_lines=16 script_code=0
expected_script=$(cat <<'EOF'
mkdir -p many && for n in 1 2 3; do cp examples/addresses.csv "many/part $n.csv"; done
KW=$(printf 横浜 | iconv -f UTF-8 -t CP932)
for f in many/*.csv; do
  if ./build/Lsift3 "$KW" C , 7 "$f" > many/run.out; then cat many/run.out; else echo "failed with $?: $f" >&2; fi
done > many/yokohama.txt; rm -f many/run.out
iconv -f CP932 -t UTF-8 many/yokohama.txt
export KW
printf '%s\0' many/*.csv | xargs -0 -n 1 -P 8 sh -c './build/Lsift3 "$KW" C , 7 "$1" > "$1.out" || { echo "failed with $?: $1" >&2; rm -f "$1.out"; exit 1; }' sh
for f in many/*.csv; do [ ! -e "$f.out" ] || cat "$f.out"; done > many/yokohama.txt; rm -f many/*.csv.out
iconv -f CP932 -t UTF-8 many/yokohama.txt
gzip -c "many/part 1.csv" > many/part1.csv.gz
zcat many/part1.csv.gz | ./build/Lsift3 "$KW" C , 7 /dev/stdin | iconv -f CP932 -t UTF-8
iconv -f CP932 -t UTF-8 "many/part 1.csv" > many/part1.utf8.txt
iconv -f UTF-8 -t CP932 many/part1.utf8.txt | ./build/Lsift3 "$KW" C , 7 /dev/stdin | iconv -f CP932 -t UTF-8
EOF
)
# The same script with an input that cannot be opened (a link to nothing)
# made right after the first line, which makes the inputs.
broken=many/missing.csv
broken_script=$(printf '%s\n' "$expected_script" | sed "1a\\
ln -s nowhere $broken")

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
# The "Quick start" near the top runs the first command of "Try it".
for readme in "README.md:Quick start" "README.ja.md:すぐに使う"; do
    file=${readme%%:*}
    heading=${readme#*:}
    shown=$(try_it_blocks "$source_dir/$file" "$heading" | sed -n 's/^script\t.*\(\.\/build\/\)/\1/p')
    first=$(printf '%s\n' "$expectations" | head -n 1 | cut -d' ' -f3-)
    if [ "$shown" != "$first" ]; then
        echo "$file, \"$heading\": does not run the first command of this test's table, as the README's \"Try it\" does:"
        echo "  $first"
        failures=$((failures + 1))
    fi
done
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
work=$scratch/work out=$scratch/out.txt errors=$scratch/errors.txt
# fresh_work: an empty work folder but for a copy of examples/.
fresh_work() {
    rm -rf "$work" && mkdir "$work" && cp -R "$source_dir/examples" "$work/examples"
}
# run_shown SHOWN BASH_OPTION...: runs SHOWN (a command or the script) in the
# work folder, its standard output in $out and its standard error in
# $errors; its exit code is the function's.
run_shown() {
    local shown=$1
    shift
    (cd "$work" && bash "$@" -c "${shown//.\/build\//$program_dir/}") > "$out" 2> "$errors"
}
# check WANT_LINES WANT_CODE SHOWN BASH_OPTION...: runs SHOWN and checks what
# it printed, on either stream, and its exit code.
check() {
    local want_lines=$1 want_code=$2 shown=$3
    shift 3
    run_shown "$shown" "$@"
    local code=$? lines
    cat "$errors" >> "$out"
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
fresh_work
while read -r want_lines want_code command; do
    check "$want_lines" "$want_code" "$command" -o pipefail
done <<< "$expectations"

fresh_work
check "$script_lines" "$script_code" "$expected_script" -e -o pipefail
# What the script leaves in a clone must be ignored by git.
if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    left=$(cd "$work" && find . -path ./examples -prune -o -type f -print | sed 's|^\./||')
    untracked=$(printf '%s\n' "$left" | while IFS= read -r file; do
        [ -z "$file" ] || git -C "$source_dir" check-ignore -q --no-index "$file" || echo "$file"
    done)
    if [ -n "$untracked" ]; then
        echo "FAILED: the script leaves files that git does not ignore (add them to .gitignore):"
        printf '%s\n' "$untracked" | sed 's/^/  /'
        failures=$((failures + 1))
    else
        echo "ok: git ignores every file the script leaves"
    fi
fi

# With an input that cannot be opened, standard output is the same, and
# each of the two recipes names that input on standard error.
fresh_work
run_shown "$expected_script" -o pipefail
cp "$out" "$scratch/shown.txt"
fresh_work
run_shown "$broken_script" -o pipefail
named=$(grep -c -F "$broken" "$errors")
if ! cmp -s "$scratch/shown.txt" "$out" || [ "$named" -ne 2 ] || [ "$(wc -l < "$errors")" -ne 2 ]; then
    echo "FAILED: with $broken, which cannot be opened, among the inputs, the loop and xargs must each name it"
    echo "  on standard error and keep its message out of the result; standard error was:"
    sed 's/^/  | /' "$errors"
    echo "  standard output, against the run without it (< without, > with):"
    diff "$scratch/shown.txt" "$out" | sed 's/^/  | /'
    failures=$((failures + 1))
else
    echo "ok: with $broken among the inputs, the result is the same and the file is named on standard error"
fi

[ "$failures" -eq 0 ]

#!/bin/sh
# The exit codes that the READMEs and the manual pages list are the codes of
# platform/exit_code.h (-1 counted as the 255 a shell shows). Prints each
# list that differs and fails when one does.
set -eu
cd "$(dirname "$0")/../.."
codes_of_enum() {
    sed -n 's/^ *EXIT_[A-Z0-9_]* = \(-\{0,1\}[0-9]*\),.*/\1/p' platform/exit_code.h | sed 's/^-1$/255/' | sort -nu
}
# The first column of the table under the heading $2 of the Markdown file $1.
codes_of_table() {
    awk -v heading="$2" '$0 == heading { on = 1; next } on && /^#/ { on = 0 }
        on && /^\| *-?[0-9]+ *\|/ { split($0, f, "|"); gsub(/ /, "", f[2]); print f[2] }' "$1" | sort -nu
}
# The tags (.TP, then .B CODE) of the section $2 of the manual page $1.
codes_of_man() {
    awk -v section="$2" '$0 == ".SH " section { on = 1; next } on && /^\.SH/ { on = 0 }
        on && tag && /^\.B [0-9]+$/ { print $2 } { tag = on && $0 == ".TP" }' "$1" | sort -nu
}
want=$(codes_of_enum)
status=0
check() {
    if [ "$2" != "$want" ]; then
        echo "$1 lists the exit codes" $2 "but platform/exit_code.h has" $want
        status=1
    fi
}
check README.md "$(codes_of_table README.md '## Exit codes')"
check README.ja.md "$(codes_of_table README.ja.md '## 終了コード')"
check man/lsift.1 "$(codes_of_man man/lsift.1 'EXIT STATUS')"
check man/ja/lsift.1 "$(codes_of_man man/ja/lsift.1 '終了ステータス')"
[ $status -eq 0 ] && echo "every list holds the exit codes" $want
exit $status

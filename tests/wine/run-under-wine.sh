#!/bin/sh
# Runs a Windows program under wine, as the tests need it:
#
#   tests/wine/run-under-wine.sh PROGRAM.exe ARGUMENT...
#
# wine reads its arguments in the character set of the locale (LC_ALL, by
# default ja_JP.UTF-8) and hands them to the program in the locale's ANSI
# code page, so each argument, given here in that code page, goes to wine as
# the same characters in UTF-8. An argument that does not convert is passed
# as it is.
set -eu

LC_ALL=${LC_ALL:-ja_JP.UTF-8}
WINEDEBUG=${WINEDEBUG:--all}
export LC_ALL WINEDEBUG

case $LC_ALL in
ja_JP*) code_page=CP932 ;;
ko_KR*) code_page=CP949 ;;
zh_CN*) code_page=CP936 ;;
*) code_page=CP1252 ;;
esac

program=$1
shift
for arg; do
    shift
    # the x keeps trailing line feeds through the command substitution
    if converted=$(printf '%sx' "$arg" | iconv -f "$code_page" -t UTF-8 2>/dev/null); then
        arg=${converted%x}
    fi
    set -- "$@" "$arg"
done
exec wine "$program" "$@"

#!/bin/sh
# Runs COMMAND in the locale that LANG and LC_ALL already name, or skips it
# (exit status 77, with the reason) when this machine has no such locale
# compiled: the C library would fall back to the C locale, and bash would
# print a "cannot change locale" warning into every output the test captures.
#
#   tests/in_locale_or_skip.sh LOCALE COMMAND...
#
# The locale is tried as the programs meet it, through setlocale, so LOCPATH
# counts: "locale -a" lists the system's locales even when LOCPATH hides
# them. locale(1) complains on standard error of each category it cannot set.
locale_name=$1
shift
if ! command -v locale >/dev/null 2>&1; then
    echo "Skipped: no locale command, to tell whether the $locale_name locale is compiled"
    exit 77
fi
if [ -n "$(locale 2>&1 >/dev/null | grep -v 'LOCPATH')" ]; then
    echo "Skipped: no $locale_name locale on this machine (the README's \"Install\" says how to make one)"
    exit 77
fi
exec "$@"

#!/bin/sh
# Prints why tests of the last ctest run in BUILD_DIR were skipped. CTest's
# summary names a skipped test but not its reason, which is in the test's
# output: each script test here that skips itself prints one line starting
# with "Skipped: " before it exits with its skip code, and GoogleTest prints
# "FILE:LINE: Skipped" and then the message of GTEST_SKIP().
#
#   tests/why_skipped.sh BUILD_DIR
log=${1:?usage: tests/why_skipped.sh BUILD_DIR}/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; next }
    /^Output:$/ { in_output = 1; next }
    /^<end of output>$/ { in_output = 0; next }
    in_output && /^Skipped: / { print "skipped " name ": " substr($0, 10); next }
    in_output && /: Skipped$/ { gtest_message = 1; next }
    in_output && gtest_message {
        gtest_message = 0
        print "skipped " name ": " (/^\[  SKIPPED \]/ ? "no reason given" : $0)
    }
' "$log"

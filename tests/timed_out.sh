#!/bin/sh
# Prints the tests that ctest stopped at their TIMEOUT, one a line, from what
# ctest printed (LOG): its summary lists them among the failures with
# "(Timeout)", and its log of the run does not tell them from the others.
#
#   tests/timed_out.sh LOG
log=${1:?usage: tests/timed_out.sh LOG}
[ -f "$log" ] || exit 0
LC_ALL=C sed -n 's/^.*Test  *#[0-9]*: \([^ ]*\) \.*\*\*\*Timeout  *\([0-9.]*\) sec.*$/timed out \1: stopped after \2 s, its TIMEOUT/p' "$log"

#!/bin/sh
# No command in the READMEs and the documents beside them runs a build with
# -j (or --parallel) and no count: with make, that starts as many jobs as
# there are targets, which can exhaust the memory of a small machine. A
# count is a number, or "$(nproc)" and the like. Prints each line that has
# one and fails when there is any.
set -eu
cd "$(dirname "$0")/../.."
found=$(LC_ALL=C grep -n -E -- '(^|[ `(])(-j|--parallel)([ `)&;|]|$)' *.md doc/*.md bench/*.md man/*.1 man/*/*.1 || true)
if [ -n "$found" ]; then
    echo "a build without a job count (give -j\"\$(nproc)\", or set CMAKE_BUILD_PARALLEL_LEVEL):"
    printf '%s\n' "$found"
    exit 1
fi
echo "every -j of the documents has a count"

#!/bin/sh
# A Markdown document (the READMEs, doc/, bench/) whose code blocks make a
# zip (cpack -G ZIP) shows how to unpack it on Linux too, and one that
# unpacks a zip installs unzip, which a minimal system lacks, in a line
# (apt-get install ... unzip) before its first unzip command. Prints each
# document that does not and fails when one does not.
set -eu
cd "$(dirname "$0")/../.."
status=0
checked=0
for page in *.md doc/*.md bench/*.md; do
    [ -f "$page" ] || continue
    # "zip", "install" or "unzip" for each code block line that makes a zip,
    # installs the package unzip or runs it, in order.
    uses=$(awk '/^```/ { in_block = !in_block; next }
        in_block && /cpack -G ZIP/ { print "zip" }
        in_block && /apt-get install/ && / unzip( |$)/ { print "install"; next }
        in_block && /(^|[;&|(] *)unzip / { print "unzip" }' "$page" | tr '\n' ' ')
    [ -n "$uses" ] || continue
    checked=$((checked + 1))
    case " $uses" in
    *" unzip "*) ;;
    *)
        echo "$page makes a zip but does not show how to unpack it on Linux (sudo apt-get install unzip, then unzip)"
        status=1
        continue
        ;;
    esac
    first=$(printf '%s\n' $uses | grep -v -x zip | head -n 1)
    if [ "$first" != install ]; then
        echo "$page runs unzip before it installs the package (sudo apt-get install unzip)"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "the $checked documents that make or unpack zips install unzip before they run it"
exit "$status"

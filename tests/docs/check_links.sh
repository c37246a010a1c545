#!/bin/sh
# Every relative link of the Markdown documents (the READMEs, doc/, bench/)
# names a file or folder of the source tree, so that moving a document
# cannot leave a link behind it pointing at nothing. Anchors (#...) and web
# links are not checked.
set -eu
cd "$(dirname "$0")/../.."
status=0
for page in *.md doc/*.md bench/*.md; do
    [ -f "$page" ] || continue
    folder=$(dirname "$page")
    # The targets of [text](target), one a line, without an anchor.
    for target in $(grep -o '](\([^)]*\))' "$page" | sed 's/^](//; s/)$//; s/#.*//'); do
        case $target in
        '' | http://* | https://* | mailto:*) continue ;;
        esac
        if [ ! -e "$folder/$target" ]; then
            echo "$page links to $target, which is not there"
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "every relative link of the documents names a file that is there"
exit "$status"

#!/bin/sh
# The layers point one way: platform/ includes only platform/ headers,
# text/ only text/ and platform/, filter/ only filter/ and text/ (the rules
# reach the system only through the text layer) and, of platform/, only the
# exit codes, editions/ anything below it. An allowed entry is a layer or
# one header of it. Prints
# each include that points up and fails when there is one.
set -eu
cd "$(dirname "$0")/../.."
status=0
check() {
    folder=$1
    allowed=$2
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [ -e "$file" ] || continue
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | while IFS= read -r line; do
            target=$(printf '%s\n' "$line" | sed 's/.*include[[:space:]]*"\([^"]*\)".*/\1/')
            case "$target" in
            ../*) layer=${target#../}; layer=${layer%%/*} ;;
            */*) layer=${target%%/*} ;;
            *) layer=$folder ;;
            esac
            header=${target#../}
            case " $allowed " in
            *" $layer "* | *" $header "*) ;;
            *) echo "$file:${line%%:*}: includes $target (not a layer $folder may include)"; echo x >> "$marks" ;;
            esac
        done
    done
}
marks=$(mktemp)
trap 'rm -f "$marks"' EXIT
check platform "platform"
check text "text platform"
check filter "filter text platform/exit_code.h"
check editions "editions filter text platform"
[ -s "$marks" ] && status=1
[ $status -eq 0 ] && echo "every include points down"
exit $status

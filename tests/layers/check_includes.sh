#!/bin/sh
# The layers point one way: platform/ includes only platform/ headers,
# text/ only text/ and platform/, filter/ only filter/ and text/ (the rules
# reach the system only through the text layer) and, of platform/, only the
# exit codes, editions/ anything below it. An allowed entry is a layer or
# one header of it. Only platform/ and the text layer's form files
# (kernel_forms.h, vector_kernels.h) ask for an architecture in an #if.
# Prints each include that points up, and each such #if elsewhere, and
# fails when there is one.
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
# The rules name no platform: the platform's defaults reach filter/ as
# values from the entry (editions/), so filter/ holds no conditional
# compilation and names none of the constants, macros or types the
# platform's headers define, but for the exit codes.
platform_names=$(cat platform/*.h | grep -v '^[[:space:]]*//' | sed -n \
    -e 's/^[[:space:]]*#[[:space:]]*define[[:space:]]*\([A-Za-z_][A-Za-z_0-9]*\).*/\1/p' \
    -e 's/.*constexpr[^=(]*[[:space:]]\([A-Z][A-Z_0-9]*\)[[:space:]]*=.*/\1/p' \
    -e 's/.*extern const [a-z_0-9 ]*[[:space:]]\([A-Z][A-Z_0-9]*\);.*/\1/p' \
    -e 's/^struct \([a-z_0-9]*\) {.*/\1/p' | sort -u)
exit_names=$(sed -n 's/.*[[:space:]]\(EXIT_[A-Z_0-9]*\)[[:space:]]*=.*/\1/p' platform/exit_code.h)
for file in filter/*.h filter/*.cpp; do
    grep -n '^[[:space:]]*#[[:space:]]*if' "$file" | sed "s|^|$file:|; s|$| (conditional compilation in the rules)|" >> "$marks.out" || true
    for name in $platform_names; do
        case " $exit_names " in *" $name "*) continue ;; esac
        grep -nw -- "$name" "$file" | sed "s|^|$file:|; s|$| (names the platform's $name)|" >> "$marks.out" || true
    done
done
# Only the platform and the text layer's form files ask which CPU the build
# is for: everything else builds the same on any architecture, and an
# architecture without vector forms folds them away.
arch_macros='__(x86_64|i386|aarch64|arm|s390x?|powerpc[a-z0-9]*|riscv|mips[a-z0-9]*|BYTE_ORDER|ORDER_[A-Z]+_ENDIAN|SSE[A-Z0-9_]*|AVX[A-Z0-9_]*)__|_M_(IX86|X64|AMD64|ARM[A-Z0-9]*)'
for file in $(find text editions filter tests bench -name '*.h' -o -name '*.cpp' | LC_ALL=C sort); do
    case "$file" in text/kernel_forms.h | text/vector_kernels.h) continue ;; esac
    grep -n -E "^[[:space:]]*#[[:space:]]*(if|elif).*($arch_macros)" "$file" |
        sed "s|^|$file:|; s|$| (asks for an architecture outside the platform and the form files)|" >> "$marks.out" || true
done
if [ -s "$marks.out" ]; then
    cat "$marks.out"
    echo x >> "$marks"
fi
rm -f "$marks.out"
[ -s "$marks" ] && status=1
[ $status -eq 0 ] && echo "every include points down, the rules name no platform, and only the form files name an architecture"
exit $status

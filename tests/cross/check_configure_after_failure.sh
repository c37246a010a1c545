#!/bin/sh
# A cross build that was configured once without its compiler builds, once
# the compiler is there, as a clean one does. PRESET is windows or dos.
#
#   tests/cross/check_configure_after_failure.sh PRESET
#
# 1. Configured with a PATH that holds every command but the compiler, the
#    preset fails, names the Debian package to install and gives no other
#    error (none of CMake's own about the build program or the compiler);
#    configured again with the compiler, the same folder compiles every file
#    with the flags of a clean configure. The dos preset does the same with
#    the compiler but not the i386 headers, and with neither, where its one
#    message names both packages.
# 2. Configured with a compiler that cannot run, which leaves the flags
#    cached empty, the folder fails its next configure, once the compiler
#    runs, and says to remove it.
# Exit status 77 (skipped) when the preset's compiler is not installed.
set -u
cd "$(dirname "$0")/../.."
preset=$1
case $preset in
windows) compiler=i686-w64-mingw32-g++-win32 package=g++-mingw-w64-i686 ;;
dos) compiler=clang++ package=clang ;;
*) echo "no cross preset $preset"; exit 2 ;;
esac
real_compiler=$(command -v "$compiler") ||
    { echo "Skipped: $compiler is missing (apt-get install $package)"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# every_command_but_compiler DIR: DIR holds a link to each command on PATH,
# the first of each name, as the shell finds it, but to the compiler.
every_command_but_compiler() {
    mkdir "$1"
    old_ifs=$IFS
    IFS=:
    for folder in $PATH; do
        for command in "$folder"/*; do
            name=${command##*/}
            [ "$name" = "$compiler" ] || [ -e "$1/$name" ] || [ ! -x "$command" ] ||
                ln -s "$command" "$1/$name"
        done
    done
    IFS=$old_ifs
}
configure() { # FOLDER [PATH]
    PATH=${2:-$PATH} cmake --preset "$preset" -B "$1" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > "$1.log" 2>&1
}
# said FOLDER TEXT: the last configure of FOLDER said TEXT, which CMake may
# have broken over lines.
said() {
    tr '\n' ' ' < "$1.log" | tr -s ' ' | grep -q -F "$2"
}
# The compile commands and the cached flags of FOLDER, with its name made
# one for all folders, into FOLDER.flags.
flags() {
    {
        cat "$1/compile_commands.json"
        grep -E '^CMAKE_(CXX|EXE_LINKER)_FLAGS' "$1/CMakeCache.txt"
    } | sed "s|$1|BUILD|g" > "$1.flags"
}
status=0
fail() {
    echo "$preset: $*"
    status=1
}

configure "$scratch/clean" || { cat "$scratch/clean.log"; exit 1; }
flags "$scratch/clean"

# without_then_with CASE PACKAGES: the preset configured with $scratch/CASE
# as PATH fails, naming every one of PACKAGES in one apt-get line and giving
# no other error; configured again with the whole PATH, the same folder has
# a clean configure's flags.
without_then_with() {
    folder=$scratch/after-$1
    failed_before=$status
    status=0
    if configure "$folder" "$scratch/$1"; then
        fail "$1: configured"
    elif ! said "$folder" "apt-get install $2 (as root)"; then
        fail "$1: the configure does not say to install $2, all at once:"
        cat "$folder.log"
    elif [ "$(grep -c 'CMake Error' "$folder.log")" -ne 1 ]; then
        fail "$1: the configure gives other errors after the one naming $2:"
        cat "$folder.log"
    fi
    if ! configure "$folder"; then
        fail "$1: the configure with the whole PATH, after one without, failed:"
        cat "$folder.log"
    elif flags "$folder" && ! cmp -s "$scratch/clean.flags" "$folder.flags"; then
        fail "$1: configured with the whole PATH after a configure without it, the flags differ from a clean configure's (< clean, > after):"
        diff "$scratch/clean.flags" "$folder.flags"
    fi
    [ "$status" -ne 0 ] ||
        echo "$preset: $1, it names $2 and nothing else; configured again with the whole PATH, it has a clean configure's flags"
    [ "$failed_before" -eq 0 ] || status=1
}
# hide_headers DIR COMMAND: COMMAND in DIR becomes the one on PATH made
# blind to every header, as it is on a machine without them.
hide_headers() {
    real=$(command -v "$2")
    rm -f "$1/$2"
    printf '#!/bin/sh\nexec "%s" -nostdinc -nostdinc++ "$@"\n' "$real" > "$1/$2"
    chmod +x "$1/$2"
}

every_command_but_compiler "$scratch/without-$compiler"
without_then_with "without-$compiler" "$package"
if [ "$preset" = dos ]; then
    # clang finds the i386 headers where g++ -m32 does; without clang, the
    # configure asks g++.
    every_command_but_compiler "$scratch/without-headers"
    ln -s "$real_compiler" "$scratch/without-headers/$compiler"
    hide_headers "$scratch/without-headers" "$compiler"
    without_then_with without-headers g++-multilib
    every_command_but_compiler "$scratch/without-$compiler-and-headers"
    hide_headers "$scratch/without-$compiler-and-headers" g++
    without_then_with "without-$compiler-and-headers" "$package g++-multilib"
fi

# A compiler that fails until the file "mended" exists beside it.
every_command_but_compiler "$scratch/broken"
printf '#!/bin/sh\n[ -e "%s" ] || exit 1\nexec "%s" "$@"\n' "$scratch/broken/mended" "$real_compiler" \
    > "$scratch/broken/$compiler"
chmod +x "$scratch/broken/$compiler"
if configure "$scratch/after-broken" "$scratch/broken"; then
    fail "configured with a compiler that cannot run"
fi
touch "$scratch/broken/mended"
if configure "$scratch/after-broken" "$scratch/broken"; then
    fail "after a configure whose compiler could not run, the next one went on with:"
    grep -E '^CMAKE_CXX_FLAGS' "$scratch/after-broken/CMakeCache.txt"
elif ! said "$scratch/after-broken" "rm -rf $scratch/after-broken"; then
    fail "after a configure whose compiler could not run, the next one fails without saying to remove the folder:"
    cat "$scratch/after-broken.log"
else
    echo "$preset: after a configure whose compiler could not run, the next one says to remove the folder"
fi
exit "$status"

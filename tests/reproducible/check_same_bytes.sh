#!/bin/sh
# Builds the programs and the package of each BUILD given twice, from two
# clones of the last commit in two folders of different names and lengths,
# and compares what they made byte for byte. A build that takes in the
# time, the folder or anything else of its own run makes two different
# files.
#
#   tests/reproducible/check_same_bytes.sh BUILD...
#
#   windows   Lsift3.exe, LSIFT1.exe and the Windows zip (windows preset)
#   dos       LSIFT1.EXE and the DOS zip (dos preset)
#   deb       Lsift3, LSIFT1 and the Debian package (a host Release build)
#   debug     Lsift3 and LSIFT1 with debug information (RelWithDebInfo),
#             which names the source files
#
# The clones hold what is committed: changes not committed are not built.
# SOURCE_DATE_EPOCH is unset for both builds, so the time comes from the
# commit, as it does for a user's build; the second build runs in another
# time zone and with another umask. CMAKE_BUILD_PARALLEL_LEVEL sets the
# number of jobs. Needs what the builds need (the presets' compilers, file
# and dpkg-dev for the package) and unzip and dpkg-deb for the checks.
set -u
repo=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || { echo "usage: $0 windows|dos|deb|debug..." >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset SOURCE_DATE_EPOCH
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
commit=$(git -C "$repo" rev-parse HEAD 2>/dev/null) ||
    { echo "$0: $repo is no git checkout: there is no commit to clone" >&2; exit 1; }
commit_time=$(git -C "$repo" log -1 --format=%ct)
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
    echo "$0: note: the changes not committed are not in the builds compared"
status=0
fail() {
    echo "$*"
    status=1
}

# build_one BUILD CLONE: configures and builds BUILD in CLONE and makes its
# package; prints the build folder, relative to CLONE.
build_one() {
    case $1 in
    windows)
        cmake --preset windows -S "$2" &&
            cmake --build "$2/build-windows" --target Lsift3 LSIFT1 &&
            (cd "$2/build-windows" && cpack -G ZIP) ;;
    dos)
        cmake --preset dos -S "$2" &&
            cmake --build "$2/build-dos" --target LSIFT1 &&
            (cd "$2/build-dos" && cpack -G ZIP) ;;
    deb)
        cmake -S "$2" -B "$2/build" -DCMAKE_BUILD_TYPE=Release -DLSIFT_TESTS=OFF &&
            cmake --build "$2/build" --target Lsift3 LSIFT1 &&
            (cd "$2/build" && cpack -G DEB) ;;
    debug)
        cmake -S "$2" -B "$2/build-debug" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLSIFT_TESTS=OFF &&
            cmake --build "$2/build-debug" --target Lsift3 LSIFT1 ;;
    esac
}

for build in "$@"; do
    case $build in
    windows) folder=build-windows; files="Lsift3.exe LSIFT1.exe lsift-*-win32.zip" ;;
    dos) folder=build-dos; files="LSIFT1.EXE lsift-*-dos.zip" ;;
    deb) folder=build; files="Lsift3 LSIFT1 lsift_*.deb" ;;
    debug) folder=build-debug; files="Lsift3 LSIFT1" ;;
    *) echo "$0: no build $build: windows, dos, deb or debug" >&2; exit 2 ;;
    esac
    first=$scratch/one/lsift
    second=$scratch/second-folder/lsift-$build
    for clone in "$first" "$second"; do
        rm -rf "$clone"
        { git clone --quiet --no-checkout "$repo" "$clone" && git -C "$clone" checkout --quiet "$commit"; } ||
            { fail "$build: cannot clone $repo"; continue 2; }
        if [ "$clone" = "$first" ]; then
            (export TZ=UTC0; umask 022; build_one "$build" "$clone") > "$scratch/log" 2>&1
        else
            (export TZ=JST-9; umask 002; build_one "$build" "$clone") > "$scratch/log" 2>&1
        fi || { fail "$build: the build in $clone failed:"; cat "$scratch/log"; continue 2; }
    done
    for pattern in $files; do
        one=$(cd "$first/$folder" && ls $pattern 2>/dev/null)
        if [ -z "$one" ] || [ ! -f "$second/$folder/$one" ]; then
            fail "$build: $pattern: not made by both builds"
            continue
        fi
        if cmp -s "$first/$folder/$one" "$second/$folder/$one"; then
            echo "$build: $one: the same $(wc -c < "$first/$folder/$one") bytes twice"
        else
            fail "$build: $one differs between the two builds" \
                "($(cmp -l "$first/$folder/$one" "$second/$folder/$one" 2>/dev/null | wc -l) bytes differ)"
        fi
    done
    # The archives' entries carry the time of the commit, not of the build;
    # the zips list their files by name, whatever order the folder has.
    case $build in
    windows | dos)
        zip=$(ls "$first/$folder"/lsift-*.zip 2>/dev/null)
        [ -n "$zip" ] || continue
        unzip -Z1 "$zip" | LC_ALL=C sort -c 2>/dev/null ||
            fail "$build: the zip's files are not in the order of their names:" $(unzip -Z1 "$zip")
        TZ=UTC0 unzip -Z -T "$zip" | awk '$1 ~ /^[-d]/ { print $7 }' | LC_ALL=C sort -u > "$scratch/times"
        want=$(TZ=UTC0 date -d "@$commit_time" +%Y%m%d.%H%M%S)
        [ "$(cat "$scratch/times")" = "$want" ] ||
            fail "$build: the zip's entries are dated" $(cat "$scratch/times") "and not $want, the commit's time" ;;
    deb)
        deb=$(ls "$first/$folder"/lsift_*.deb 2>/dev/null)
        [ -n "$deb" ] || continue
        want=$(TZ=UTC0 date -d "@$commit_time" '+%Y-%m-%d %H:%M')
        TZ=UTC0 dpkg-deb -c "$deb" | awk '{ print $4, $5 }' | LC_ALL=C sort -u > "$scratch/times"
        [ "$(cat "$scratch/times")" = "$want" ] ||
            fail "$build: the package's files are dated" "$(cat "$scratch/times")" "and not $want, the commit's time" ;;
    esac
done
exit $status

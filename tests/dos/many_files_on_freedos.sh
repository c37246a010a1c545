#!/bin/sh
# The FOR loop of doc/LSIFT1.TXT ("many files"), run on FreeDOS from a
# RUN.BAT of the folder itself, twice: each run appends the chosen lines of
# every .CSV file to YOKOHAMA.TXT, and run-freedos.py leaves the folder as it
# found it but for that file (its own batch file stays out of the folder).
#
#   tests/dos/many_files_on_freedos.sh SOURCE_DIR DOS_BUILD_DIR BOOT_FLOPPY
#
# Exit status 77 (skipped) when the floppy or a tool is missing.
set -eu
source_dir=$1
dos_build=$2
boot=$3

[ -f "$dos_build/LSIFT1.EXE" ] || { echo "$dos_build/LSIFT1.EXE is missing: build the dos preset first"; exit 1; }
[ -f "$boot" ] || { echo "Skipped: no FreeDOS boot floppy at $boot (set LSIFT_FREEDOS_IMAGE_DIR; The DOS tests in doc/dos.md says which)"; exit 77; }
for tool in qemu-system-i386 mcopy mformat python3 iconv; do
    command -v "$tool" >/dev/null ||
        { echo "Skipped: $tool is missing (apt-get install qemu-system-x86 mtools python3)"; exit 77; }
done

# The loop as LSIFT1.TXT shows it (Shift-JIS, at the prompt), as a batch
# file line: %%F for %F.
loop=$(tr -d '\r' < "$source_dir/doc/LSIFT1.TXT" | LC_ALL=C grep -m1 '^  FOR %F IN ' | LC_ALL=C sed 's/^ *//')
[ -n "$loop" ] || { echo "doc/LSIFT1.TXT shows no FOR loop"; exit 1; }
echo "the loop: $(printf '%s\n' "$loop" | iconv -f CP932 -t UTF-8)"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$dos_build/LSIFT1.EXE" "$dir/"
cp "$source_dir/examples/addresses.csv" "$dir/ADDRESS.CSV"
cp "$source_dir/examples/addresses.csv" "$dir/SECOND.CSV"
printf '%s\r\n' "$loop" | LC_ALL=C sed 's/%F/%%F/g' > "$dir/RUN.BAT"
cp "$dir/RUN.BAT" "$dir.bat-before"
trap 'rm -rf "$dir" "$dir.bat-before"' EXIT
before=$(ls "$dir")

# The two lines of the sample whose city is Yokohama (89 A1 95 6C).
yokohama_lines=$(LC_ALL=C grep -c "$(printf '\211\241\225\154')" "$source_dir/examples/addresses.csv")
[ "$yokohama_lines" -eq 2 ] || { echo "the sample has $yokohama_lines lines with Yokohama, not 2"; exit 1; }

for run in 1 2; do
    python3 "$source_dir/tests/dos/run-freedos.py" "$boot" "$dir" - "CALL RUN.BAT" ||
        { echo "run $run: FreeDOS did not end the batch file"; exit 1; }
    after=$(ls "$dir")
    if [ "$after" != "$(printf '%s\nYOKOHAMA.TXT' "$before" | LC_ALL=C sort)" ]; then
        echo "run $run: the folder holds other files than before and YOKOHAMA.TXT:"
        echo "$after"
        exit 1
    fi
    cmp "$dir/RUN.BAT" "$dir.bat-before" || { echo "run $run: the folder's RUN.BAT changed"; exit 1; }
    got=$(wc -l < "$dir/YOKOHAMA.TXT")
    want=$((run * 2 * yokohama_lines))
    [ "$got" -eq "$want" ] || { echo "run $run: YOKOHAMA.TXT has $got lines, not $want"; exit 1; }
    echo "run $run: $got lines in YOKOHAMA.TXT, the folder otherwise as it was"
done

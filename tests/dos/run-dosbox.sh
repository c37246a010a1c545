#!/bin/sh
# Runs DOS commands in DOSBox without a window or sound, then ends DOSBox:
#
#   tests/dos/run-dosbox.sh DIR COMMAND...
#
# DIR becomes drive C: and the current drive; each COMMAND is a line of the
# DOSBox shell (LAUNCH, or "imgmount d FILE -t floppy", a host path), run in
# turn. A batch file needs CALL (CALL RUN.BAT): without it, as in DOS, the
# commands after it never run. DOSBox ends after the last command, or is
# stopped after LSIFT_DOSBOX_TIMEOUT seconds (default 120), so that nothing
# waits on it for ever. LSIFT_DOSBOX_CONF names a second settings file,
# read after dosbox.conf, whose settings win (the benchmark's [cpu]). DOSBox's
# own messages go to standard output.
set -eu

dir=$1
shift
for command; do
    shift
    set -- "$@" -c "$command"
done
conf=$(dirname "$0")/dosbox.conf
if [ -n "${LSIFT_DOSBOX_CONF:-}" ]; then
    set -- -conf "$LSIFT_DOSBOX_CONF" "$@"
fi

SDL_VIDEODRIVER=dummy
SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER SDL_AUDIODRIVER
exec timeout -k 5 "${LSIFT_DOSBOX_TIMEOUT:-120}" \
    dosbox -conf "$conf" -c "mount c \"$dir\"" -c "c:" "$@" -c "exit"

#!/bin/sh
# tools/wine-retry.sh DLL_FOLDER PROGRAM [ARGS...]: tools/wine-run.sh, and once more only after a
# failure of Wine's own, told by its own words:
# - Wine started nothing: under load it now and then ends within milliseconds with a failure and
#   not a word written, where a program that started says something (a test its name);
# - Wine's desktop went as the program started: a second after the last program that used the
#   desktop ends, Wine closes it and its windows, and a program that took the desktop's windows
#   just then is refused every window it makes: SDL's game controllers then cannot be started
#   ("Unable to create Helper Window: Invalid window handle.").
# A failure of the program's own is never retried. What it writes is passed on as it comes.
set -u
here=$(dirname "$0")
said=$(mktemp)
status=$(mktemp)
trap 'rm -f "$said" "$status"' EXIT
for try in 1 2; do
    { "$here/wine-run.sh" "$@" 2>&1; echo $? > "$status"; } | tee "$said"
    code=$(cat "$status")
    if [ "$code" -eq 0 ]; then
        exit 0
    elif [ ! -s "$said" ]; then
        why="Wine started nothing (status $code)"
    elif grep -qF "Unable to create Helper Window: Invalid window handle." "$said"; then
        why="Wine's desktop went as the program started"
    else
        exit "$code"
    fi
    [ "$try" -eq 1 ] && echo "wine-retry: $why; once more" >&2
done
exit "$code"

#!/bin/sh
# tools/wine-retry.sh DLL_FOLDER PROGRAM [ARGS...]: tools/wine-run.sh, and once more only if Wine
# failed to start the program at all. Under load Wine now and then ends within milliseconds with a
# failure and not a word written; a program that started says something (a test its name), so a
# failure of its own is never retried. What it writes is passed on as it comes.
set -u
here=$(dirname "$0")
said=$(mktemp)
status=$(mktemp)
trap 'rm -f "$said" "$status"' EXIT
for try in 1 2; do
    { "$here/wine-run.sh" "$@" 2>&1; echo $? > "$status"; } | tee "$said"
    code=$(cat "$status")
    if [ "$code" -eq 0 ] || [ -s "$said" ]; then
        exit "$code"
    fi
    [ "$try" -eq 1 ] && echo "wine-retry: Wine started nothing (status $code); once more" >&2
done
exit "$code"

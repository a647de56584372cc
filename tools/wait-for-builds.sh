#!/usr/bin/env bash
# tools/wait-for-builds.sh LOGS NAME...: waits for the builds that ./test.sh started in the
# background, each of which writes LOGS/NAME.status (its exit status) when it ends beside its
# output in LOGS/NAME.log; shows each one's output, and fails naming those that failed.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
logs=${1:?usage: tools/wait-for-builds.sh LOGS NAME...}
shift
failed=()
for name in "$@"; do
    until [ -s "$logs/$name.status" ]; do
        sleep 1
    done
    cat "$logs/$name.log"
    [ "$(cat "$logs/$name.status")" = 0 ] || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "these builds failed: ${failed[*]} (their logs are in $logs/)" >&2
    exit 1
fi

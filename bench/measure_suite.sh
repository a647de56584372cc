#!/usr/bin/env bash
# bench/measure_suite.sh [CORES [WORK]]: how long ./test.sh takes on a small machine with nothing
# cached: a clean clone of the committed HEAD in WORK (default /var/tmp/zobrik-suite), run on the
# given cores only (default 0,1: taskset's list) with every cache of its own empty (the built
# libraries, the arm64 sysroot, the Wine prefix: XDG_CACHE_HOME is a new folder). The packages are
# the machine's: install them first (a ./test.sh run does). Prints when each cross build ended and
# when the tests started, the cores' load every 5 seconds while it ran, and the total; the whole
# output of ./test.sh, each line with the seconds since the start, is kept in WORK/test.log.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
work=${2:-/var/tmp/zobrik-suite}
rm -rf "$work"
mkdir -p "$work/cache"
git clone --quiet "$here" "$work/zobrik"

# The load of the cores given, in percent, every 5 seconds: what the run leaves idle.
cpu_list=$(taskset -c "$cores" sh -c 'grep Cpus_allowed_list /proc/self/status' | cut -f2)
sample_load() {
    local begin=$1 idle total last_idle=0 last_total=0
    while :; do
        read -r idle total < <(awk -v list="$cpu_list" '
            BEGIN { n = split(list, parts, ",")
                    for (i = 1; i <= n; i++) { split(parts[i], r, "-"); if (r[2] == "") r[2] = r[1]
                                               for (c = r[1]; c <= r[2]; c++) want["cpu" c] = 1 } }
            $1 in want { idle += $5 + $6; for (f = 2; f <= 9; f++) total += $f }
            END { print idle, total }' /proc/stat)
        if [ "$last_total" -gt 0 ]; then
            echo "$(( $(date +%s) - begin )) s: $(( 100 - 100 * (idle - last_idle) / (total - last_total) )) %"
        fi
        last_idle=$idle last_total=$total
        sleep 5
    done
}
begin=$(date +%s)
sample_load "$begin" > "$work/load.log" &
sampler=$!
trap 'kill $sampler 2> /dev/null || true' EXIT

status=0
(cd "$work/zobrik" && XDG_CACHE_HOME="$work/cache" taskset -c "$cores" ./test.sh 2>&1) |
    while IFS= read -r line; do echo "$(( $(date +%s) - begin )) $line"; done > "$work/test.log" ||
    status=$?
total=$(( $(date +%s) - begin ))

for log in "$work"/zobrik/build-logs/*.status; do
    echo "$(basename "$log" .status) built by $(( $(stat -c %Y "$log") - begin )) s"
done
grep -m 1 'Test project' "$work/test.log" | sed 's/ .*/ s: the tests started/'
cat "$work/load.log"
tail -n 3 "$work/test.log"
echo "./test.sh on cores $cores: $total s ($(( total / 60 )) min $(( total % 60 )) s), status $status"
exit "$status"

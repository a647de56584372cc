#!/usr/bin/env bash
# bench/lighthouse_web.sh WEB_FOLDER [RUNS]: Lighthouse's audit of the page as a phone opens it
# (its default, mobile: a small screen, a slow network and a slow processor simulated), served
# from this machine, in Debian's Chromium, headless. WEB_FOLDER is what tools/build-web.sh wrote
# (OUTDIR/zobrik-VERSION-web). Prints the four scores out of 100 (performance, accessibility, best
# practices, SEO), the median of RUNS runs (default 3), and each audit that any run did not pass
# in full. Installs what is missing: Chromium, and Lighthouse from npm into a cache outside the
# clone (12.2.3: the last one that runs on Node.js 18, Debian 12's).
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "${1:?usage: bench/lighthouse_web.sh WEB_FOLDER [RUNS]}" && pwd)
runs=${2:-3}
source "$here/tools/packages.sh"
ensure_packages chromium python3
command -v npm > /dev/null || ensure_packages nodejs npm

version=12.2.3
tool=${XDG_CACHE_HOME:-$HOME/.cache}/zobrik-lighthouse-$version
if [ ! -x "$tool/node_modules/.bin/lighthouse" ]; then
    rm -rf "$tool.work"
    mkdir -p "$tool.work"
    npm install --prefix "$tool.work" --save-exact --no-audit --no-fund "lighthouse@$version" >&2
    rm -rf "$tool"
    mv "$tool.work" "$tool"
fi

work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server"; rm -rf "$work"' EXIT
# The page's folder on a port of its own, quiet; the port on the first line.
/usr/bin/python3 -u -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1])
server.serve_forever()' "$folder" > "$work/port" 2> /dev/null &
server=$!
for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    sleep 0.1
done
url="http://127.0.0.1:$(head -n 1 "$work/port")/"

# Without the network-quietening flags Chromium keeps trying hosts that this machine cannot reach;
# as root it starts only without its sandbox.
flags="--headless=new --disable-gpu --disable-background-networking --disable-component-update"
flags+=" --disable-sync --no-first-run"
[ "$(id -u)" -ne 0 ] || flags+=" --no-sandbox"
for run in $(seq "$runs"); do
    CHROME_PATH=$(command -v chromium) "$tool/node_modules/.bin/lighthouse" "$url" --quiet \
        --only-categories=performance,accessibility,best-practices,seo --output=json \
        --output-path="$work/report-$run.json" --chrome-flags="$flags" >&2
done

/usr/bin/python3 - "$work"/report-*.json <<'EOF'
import json, statistics, sys

reports = [json.load(open(path)) for path in sys.argv[1:]]
print(f"Lighthouse {reports[0]['lighthouseVersion']}, {reports[0]['configSettings']['formFactor']},"
      f" {len(reports)} runs, median score:")
for key, category in reports[0]["categories"].items():
    scores = [round(100 * report["categories"][key]["score"]) for report in reports]
    print(f"  {category['title']}: {statistics.median(scores):g}  (runs: {scores})")
short = {}
for report in reports:
    for key, category in report["categories"].items():
        for ref in category["auditRefs"]:
            audit = report["audits"][ref["id"]]
            if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
                short.setdefault((category["title"], audit["title"]), []).append(
                    audit.get("displayValue") or audit["score"])
for (category, title), seen in sorted(short.items()):
    print(f"  not in full ({category}): {title}: {seen}")
EOF

#!/usr/bin/env bash
# Runs `pelmix-bench play` and the framework that we compare with under the same load, one after the other, and prints
# the table of docs/performance.md. The framework's folder is the first argument; it is copied, since it may be
# read-only, and set up with npm in the copy.
#
#   bench/side_by_side.sh FRAMEWORK_FOLDER [--rounds N] [--minutes N] [--build DIR] [--out DIR] [--quick]
#
# Each round runs, ours first: closed mode with 1,000 and with 4,000 clients (30 s ours, 10 s the framework's, the
# longest it takes). Then once: open mode with 10,000 clients for --minutes (10) of games to one point, so that
# rooms keep ending, with the heap reader noting our server's memory minute by minute, and the framework's open mode
# with 10,000 clients. Every JSON line is kept in --out, with the load average before each run, and our server's
# log at the info level beside it (LABEL.log), whose hand-overs the table counts. --quick runs the
# same with a tenth of the clients, for a minute, to try the script.
set -euo pipefail

usage() {
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}

[ $# -ge 1 ] || usage
framework=$(realpath "$1")
shift
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=2 minutes=10 build="$root/build/default" out=""
closed="1000 4000" open=10000 ourSeconds=30 theirSeconds=10
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --minutes) minutes=$2; shift 2 ;;
        --build) build=$(realpath "$2"); shift 2 ;;
        --out) out=$2; shift 2 ;;
        --quick) closed="96 400" open=1000 ourSeconds=5 theirSeconds=5 minutes=1; shift ;;
        *) usage ;;
    esac
done
bin="$build/bin"
[ -x "$bin/pelmix-bench" ] && [ -x "$bin/pelmix-server" ] && [ -f "$bin/libpelmix-heap-reader.so" ] || {
    echo "build pelmix-bench, pelmix-server and pelmix-heap-reader in $build first" >&2
    exit 1
}
[ -f "$framework/load.mjs" ] || { echo "$framework has no load.mjs" >&2; exit 1; }
out=${out:-$(mktemp -d -t side-by-side.XXXXXX)}
mkdir -p "$out"
out=$(realpath "$out")

peer=$(mktemp -d -t framework.XXXXXX)
trap 'rm -rf "$peer"' EXIT
cp -r "$framework/." "$peer"
if [ ! -d "$peer/node_modules" ]; then
    (cd "$peer" && npm run setup >"$out/setup.log" 2>&1) || { cat "$out/setup.log" >&2; exit 1; }
fi

# run LABEL COMMAND...: appends {"label", "load", ...the command's last JSON line} to results.jsonl.
run() {
    local label=$1
    shift
    local load
    load=$(cut -d' ' -f1 /proc/loadavg)
    printf '%s  %-22s load %s\n' "$(date -u +%H:%M:%S)" "$label" "$load" >&2
    local line
    line=$("$@" 2>"$out/$label.err" | tee "$out/$label.out" | grep '^{' | tail -1) || true
    if [ -z "$line" ]; then
        echo "$label printed no result; see $out/$label.err" >&2
        line='{}'
    fi
    printf '{"label":"%s","load":%s,"result":%s}\n' "$label" "$load" "$line" >>"$out/results.jsonl"
}

# Our server's log is kept beside its figures, so that a slow run can be read against its transport's hand-overs.
ours() { (cd "$out" && "$bin/pelmix-bench" play --server-log "$out/$label.log" "$@"); }
theirs() { (cd "$peer" && node load.mjs "$@"); }

: >"$out/results.jsonl"
for round in $(seq "$rounds"); do
    for clients in $closed; do
        run "ours-closed-$clients-$round" ours --clients "$clients" --seconds "$ourSeconds" --mode closed
        run "theirs-closed-$clients-$round" theirs --clients "$clients" --seconds "$theirSeconds" --mode closed
    done
done
run "ours-open-$open" env LD_PRELOAD="$bin/libpelmix-heap-reader.so" PELMIX_HEAP_LOG="$out/heap.log" \
    "$bin/pelmix-bench" play --clients "$open" --mode open --points 1 \
    --seconds $((minutes * 60)) --server-log "$out/ours-open-$open.log"
run "theirs-open-$open" theirs --clients "$open" --seconds "$theirSeconds" --mode open

python3 - "$out/results.jsonl" "$open" $closed <<'EOF'
import json, os, sys

opened, closed = int(sys.argv[2]), [int(n) for n in sys.argv[3:]]
runs = [json.loads(line) for line in open(sys.argv[1])]
get = lambda label: next((r for r in runs if r["label"] == label), None)
f = lambda value, digits=0: "–" if value is None else f"{value:,.{digits}f}"


def hand_overs(label):
    path = os.path.join(os.path.dirname(sys.argv[1]), f"{label}.log")
    if not os.path.exists(path):
        return None
    return sum("[Net] thread" in line for line in open(path, errors="replace"))

print("| Closed mode | load | ours µs a move | our floor | times the floor | switches a move | datagrams a move "
      "| hand-overs | framework µs a move | ours to the framework |")
print("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|")
for clients in closed:
    for run in sorted({r["label"].rsplit("-", 1)[1] for r in runs if r["label"].startswith(f"ours-closed-{clients}-")}):
        o = get(f"ours-closed-{clients}-{run}")["result"]
        t = (get(f"theirs-closed-{clients}-{run}") or {}).get("result", {})
        cpu, floor, theirs = o.get("cpuUsPerMove"), o.get("floorUsPerMove"), t.get("cpuUsPerMove")
        print(f"| {clients:,} clients, round {run} | {get(f'ours-closed-{clients}-{run}')['load']} | {f(cpu)} "
              f"| {f(floor)} | {f(cpu / floor if cpu and floor else None, 1)} "
              f"| {f(o.get('contextSwitchesPerMove'), 2)} | {f(o.get('datagramsPerMove'), 1)} "
              f"| {f(hand_overs(f'ours-closed-{clients}-{run}'))} | {f(theirs)} "
              f"| {f(cpu / theirs if cpu and theirs else None, 2)} |")

o, t = get(f"ours-open-{opened}"), get(f"theirs-open-{opened}")
print()
print(f"| Open mode, {opened:,} clients | load | dropped | p99 ms | idle connection KiB | rssMiB over the run |")
print("|---|--:|--:|--:|--:|---|")
r = o["result"]
print(f"| ours | {o['load']} | {r.get('dropped')} | {f(r.get('p99Ms'), 2)} | {f(r.get('idleRssKiBPerConn'), 2)} "
      f"| {', '.join(f(v, 1) for v in r.get('rssMiB', []))} (flat: {r.get('memoryFlat')}) |")
r = t["result"]
print(f"| the framework | {t['load']} | | {f(r.get('p99Ms'), 2)} | {f(r.get('idleRssKiBPerConn'), 2)} | |")
EOF
echo "All lines in $out" >&2

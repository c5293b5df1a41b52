#!/usr/bin/env bash
# How ./run waits for its windows and servers, with stand-ins for pelmix and pelmix-server that follow a plan: each
# start of a window takes the next line of its account's plan ("crash SECONDS", "close SECONDS" or "stay"), and a role
# with a plan of "end SECONDS" ends by itself.
#   scripts/tests/local_servers_test.sh
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/bin"
cat >"$work/bin/pelmix" <<'EOF'
#!/usr/bin/env bash
while [ "$1" != --data-dir ]; do shift; done
dir=$2
echo $$ >>"$dir/starts"
read -r what after <"$dir/plan" || what=stay
sed -i 1d "$dir/plan"
ulimit -c 0
case $what in
    crash)
        sleep "$after"
        echo "pelmix crashed on signal 11 (Segmentation fault) at 0x0; its stack, innermost call first:"
        kill -SEGV $$
        ;;
    close) sleep "$after" && exit 0 ;;
    *) exec sleep 600 ;;
esac
EOF
cat >"$work/bin/pelmix-server" <<'EOF'
#!/usr/bin/env bash
echo $$ >>"$(dirname "$0")/../server-pids"
echo "$1 is listening on 127.0.0.1:$((20000 + RANDOM))"
if read -r _ after 2>/dev/null <"$(dirname "$0")/../$1.plan"; then exec sleep "$after"; fi
exec sleep 600
EOF
chmod +x "$work/bin/"*

# play WINDOWS: runs ./run's servers and WINDOWS windows by the plans in $work, in the background; $run is its pid.
play() {
    local windows=$1
    rm -rf "$work/state" "$work/out" "$work/server-pids"
    (
        cd "$root"
        source scripts/common.sh
        source scripts/local_servers.sh
        programs=$work/bin state=$work/state any_ports=false client_start_seconds=2
        open_state
        start_role chat 9050
        start_role app 7777
        for ((n = 1; n <= windows; n++)); do start_client --data-dir "$work/player-$n"; done
        wait_for_the_end
    ) >"$work/out" 2>&1 &
    run=$!
}

# plan ACCOUNT LINE...
plan() {
    local dir=$work/player-$1
    shift
    rm -rf "$dir" && mkdir -p "$dir"
    printf '%s\n' "$@" >"$dir/plan"
}

starts() { wc -l <"$work/player-$1/starts"; }

# ends_with STATUS SECONDS: the run ends within the time with that status.
ends_with() {
    local status=0 tick
    for ((tick = 0; tick < $2 * 10; tick++)); do
        is_running "$run" || break
        sleep 0.1
    done
    if is_running "$run"; then
        kill "$run"
        wait "$run" || true
        return 1
    fi
    wait "$run" || status=$?
    [ "$status" = "$1" ]
}

# goes_on SECONDS: the run and its servers are still there after that time; then it is stopped as by Ctrl-C.
goes_on() {
    local pid running=true
    sleep "$1"
    is_running "$run" || running=false
    for pid in $(cat "$work/server-pids"); do is_running "$pid" || running=false; done
    kill -TERM "$run" 2>/dev/null || true
    wait "$run" || true
    $running
}

# nothing_left: no stand-in that the run started still runs, and it said that it stopped.
nothing_left() {
    local pid
    for pid in $(cat "$work/server-pids" "$work"/player-*/starts); do
        ! is_running "$pid" || return 1
    done
    grep -q 'Stopped' "$work/out"
}

expect() {
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    fi
}

is_running() { kill -0 "$1" 2>/dev/null; }

# Both windows crash at the same moment, twice, each after its start: each opens again every time, and the run ends
# cleanly when their players close them.
plan 1 'crash 2.5' 'crash 2.5' 'close 0.3'
plan 2 'crash 2.5' 'crash 2.5' 'close 0.3'
play 2
expect "the run ends when the last window is closed" ends_with 0 15
expect "a window that fails opens again each time" test "$(starts 1)$(starts 2)" = 33
expect "every failure is waited for" bash -c "! grep -q 'no such job' '$work/out'"
expect "each failure names its crash once, and the log that holds its stack" test "$(grep -c "A client has failed \
(pelmix crashed on signal 11 (Segmentation fault) at 0x0; its stack is in $work/state/logs/client-1.log); it opens again" \
    "$work/out")" = 2
expect "the run stops what it started" nothing_left

# A window fails again soon after it opened again, and stays closed; the other one is closed by its player: the
# servers go on until Ctrl-C.
plan 1 'crash 2.5' 'crash 0.2'
plan 2 'close 0.5'
play 2
expect "after a failure at the start, the servers go on" goes_on 4
expect "the window that failed at its start stays closed" test "$(starts 1)" = 2
expect "Ctrl-C stops what it started" nothing_left

# The only window fails at its start.
plan 1 'crash 0.2'
play 1
expect "after the only window failed at its start, the servers go on" goes_on 2
expect "Ctrl-C stops what it started" nothing_left

# Without a window, the servers go on until Ctrl-C.
play 0
expect "the servers go on without a window" goes_on 2

# A server that ends stops everything, its log named.
plan 1 stay
plan 2 stay
echo 'end 1' >"$work/chat.plan"
play 2
expect "a server's end fails the run" ends_with 1 10
expect "the server's log is named" grep -q "chat has ended (see $work/state/logs/chat.log)" "$work/out"
expect "the run stops what it started" nothing_left
rm "$work/chat.plan"

[ "$failures" = 0 ] || exit 1
echo "All passed"

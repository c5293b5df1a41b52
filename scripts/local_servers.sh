# The private database, the servers and the clients of ./run. Source it from the project's root, after common.sh.

programs=build/default/bin
state=$(realpath -m "${PELMIX_STATE:-.local}")
declare -A address role_of
server_pids=() client_pids=() database_pid='' socket_folder=''

fail() {
    printf '\033[1;31merror:\033[0m %s\n' "$*" >&2
    exit 1
}

is_running() { kill -0 "$1" 2>/dev/null; }

open_state() {
    mkdir -p "$state/logs"
    exec 9>"$state/lock"
    flock -n 9 || fail "Another ./run is using $state"
    trap stop_everything EXIT
    trap 'exit 0' INT TERM HUP
}

# load_secrets VARIABLE...: exports each, with a value that is drawn on first use.
load_secrets() {
    local name file=$state/secrets
    (umask 077 && touch "$file")
    for name in "$@"; do
        grep -q "^$name=" "$file" || echo "$name=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')" >>"$file"
        export "$(grep "^$name=" "$file")"
    done
}

# wait_until PID LOG COMMAND...: until the command succeeds; fails with the log's end when the process ends first.
wait_until() {
    local pid=$1 log=$2
    shift 2
    until "$@"; do
        is_running "$pid" || fail "$(tail -n 3 "$log") (see $log)"
        sleep 0.05
    done
}

# Leaves the settings of its one database in $database. It listens only on a socket in a private folder.
start_database() {
    local tools folder=$state/postgres log=$state/logs/postgres.log as_owner=()
    tools=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
    socket_folder=$(mktemp -d)
    if [ "$(id -u)" = 0 ]; then
        # PostgreSQL refuses to run as root, and its own user may be unable to enter root's folders.
        as_owner=(setpriv --reuid postgres --regid postgres --init-groups env -C /)
        if ! "${as_owner[@]}" test -x "$state"; then
            [ -d "$folder" ] || ln -sfn "$(mktemp -d /var/lib/postgresql/pelmix-XXXXXX)" "$folder"
            folder=$(realpath "$folder")
        fi
        mkdir -p "$folder"
        chown postgres: "$folder" "$socket_folder"
    fi

    if [ ! -f "$folder/PG_VERSION" ]; then
        say "Creating the database"
        "${as_owner[@]}" "$tools/initdb" -D "$folder" -U pelmix -A trust -E UTF8 --locale C.UTF-8 --no-sync >"$log" 2>&1 ||
            fail "$(tail -n 3 "$log") (see $log)"
    fi
    setsid "${as_owner[@]}" "$tools/postgres" -D "$folder" -k "$socket_folder" -c listen_addresses= >"$log" 2>&1 &
    database_pid=$!
    wait_until "$database_pid" "$log" "$tools/pg_isready" -q -h "$socket_folder" -U pelmix -d postgres
    database="Host=$socket_folder;Port=5432;Username=pelmix;Database=pelmix"
}

# Each process has a session of its own, so that Ctrl-C reaches only this script, which then stops them in order.
start_role() {
    local role=$1 port=$2 log=$state/logs/$1.log
    shift 2
    if $any_ports; then port=0; fi
    : >"$log"
    setsid "$programs/pelmix-server" "$role" --bind 127.0.0.1 --port "$port" "$@" >>"$log" 2>&1 &
    server_pids=($! "${server_pids[@]}")
    role_of[$!]=$role
    wait_until $! "$log" grep -q "^$role is listening on " "$log"
    address[$role]=$(sed -n "s,^$role is listening on \(http://\)\?,,p" "$log" | head -n 1)
    say "$role is listening on ${address[$role]}"
}

# Prints what the role logs from now on.
follow_log() {
    tail -n 0 -f -s 0.2 --pid $$ "$state/logs/$1.log" 9>&- &
}

# crash_in LOG [BYTE]: the crash that the log reports from that byte on, as "pelmix crashed on signal 11
# (Segmentation fault) at 0x0", or nothing; the program's crash handler writes the stack after it.
crash_in() {
    tail -c "+$((${2:-0} + 1))" "$1" 2>/dev/null | grep -a ' crashed on signal ' | tail -n 1 |
        sed 's/; its stack.*//' || true
}

# how_it_ended LOG [BYTE]: "(see LOG)", or the crash and where its stack is.
how_it_ended() {
    local crash
    crash=$(crash_in "$@")
    if [ -n "$crash" ]; then echo "($crash; its stack is in $1)"; else echo "(see $1)"; fi
}

# start_client OPTION...: a window of the client, remembered with its options so that it can be opened again;
# client_pids holds the windows that are open.
declare -A client_options_of client_started_at client_log_of client_log_start
clients_started=0
# A client that fails within this many seconds of its start is not opened again.
client_start_seconds=10
start_client() {
    clients_started=$((clients_started + 1))
    open_client "$state/logs/client-$clients_started.log" "$@"
}

# open_client LOG OPTION...
open_client() {
    local log=$1 start
    shift
    start=$(stat -c %s "$log" 2>/dev/null || echo 0)
    setsid "$programs/pelmix" "$@" >>"$log" 2>&1 &
    client_log_start[$!]=$start
    client_pids+=($!)
    client_options_of[$!]=$(printf '%q ' "$@")
    client_log_of[$!]=$log
    client_started_at[$!]=$SECONDS
}

# await_end PID...: waits until one of the processes has ended; leaves it in $ended and its exit status in $status.
# A child that ends while the shell runs something else is reaped at once, and its job may be gone before the next
# `wait -n`, which then knows nothing of it ("no such job") and waits past it: one that has ended already is taken
# first, by the status that `wait PID` keeps for it.
await_end() {
    local pid
    for pid in "$@"; do
        is_running "$pid" && continue
        ended=$pid status=0
        wait "$pid" || status=$?
        return 0
    done
    ended='' status=0
    wait -n -p ended "$@" || status=$?
}

# A client that fails is opened again with the same account, as many times as it fails, unless it failed within its
# first ten seconds; the servers go on either way. Returns when the last window has been closed by its player; waits
# for Ctrl-C when a window failed for good, or when no window was opened; fails when a server ends.
wait_for_the_end() {
    local ended status options log pid lost=false
    local -a open
    while ((${#client_pids[@]} > 0)); do
        await_end "${server_pids[@]}" "${client_pids[@]}"
        [ -n "$ended" ] || continue
        [ -z "${role_of[$ended]:-}" ] ||
            fail "${role_of[$ended]} has ended $(how_it_ended "$state/logs/${role_of[$ended]}.log")"
        open=()
        for pid in "${client_pids[@]}"; do [ "$pid" = "$ended" ] || open+=("$pid"); done
        client_pids=("${open[@]}")
        [ "$status" != 0 ] || continue
        log=${client_log_of[$ended]}
        if ((SECONDS - client_started_at[$ended] >= client_start_seconds)); then
            say "A client has failed $(how_it_ended "$log" "${client_log_start[$ended]}"); it opens again"
            eval "options=(${client_options_of[$ended]})"
            open_client "$log" "${options[@]}"
        else
            say "A client has failed at its start $(how_it_ended "$log" "${client_log_start[$ended]}");" \
                "the servers go on until Ctrl-C"
            lost=true
        fi
    done
    if $lost || ((clients_started == 0)); then
        ended=''
        while [ -z "$ended" ]; do await_end "${server_pids[@]}"; done
        fail "${role_of[$ended]} has ended $(how_it_ended "$state/logs/${role_of[$ended]}.log")"
    fi
}

# stop SIGNAL PID...
stop() {
    local signal=$1 pid
    shift
    for pid in "$@"; do
        if kill "-$signal" "$pid" 2>/dev/null; then wait "$pid" || true; fi
    done
}

stop_everything() {
    trap '' INT TERM HUP
    stop TERM "${client_pids[@]}" "${server_pids[@]}"
    stop INT $database_pid
    [ -z "$socket_folder" ] || rm -rf "$socket_folder"
    say "Stopped"
}

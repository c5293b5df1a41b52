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

# start_client OPTION...: a window of the client, remembered with its options so that it can be opened again.
declare -A client_options_of client_started_at client_log_of
start_client() {
    local log=$state/logs/client-$((${#client_pids[@]} + 1)).log
    open_client "$log" "$@"
}

# open_client LOG OPTION...
open_client() {
    local log=$1
    shift
    setsid "$programs/pelmix" "$@" >>"$log" 2>&1 &
    client_pids+=($!)
    client_options_of[$!]=$(printf '%q ' "$@")
    client_log_of[$!]=$log
    client_started_at[$!]=$SECONDS
}

# A client that fails is opened again with the same account, unless it failed within its first ten seconds; the
# servers go on either way. Returns when the last window has been closed by its player, and waits for Ctrl-C when a
# window failed for good; fails when a server ends.
wait_for_the_end() {
    local ended status open=${#client_pids[@]} watched=("${server_pids[@]}" "${client_pids[@]}") options log lost=false
    while ((open > 0)); do
        status=0
        wait -n -p ended "${watched[@]}" || status=$?
        [ -z "${role_of[$ended]:-}" ] || fail "${role_of[$ended]} has ended (see $state/logs/${role_of[$ended]}.log)"
        mapfile -t watched < <(printf '%s\n' "${watched[@]}" | grep -vx "$ended")
        if [ "$status" != 0 ]; then
            log=${client_log_of[$ended]}
            if ((SECONDS - client_started_at[$ended] >= 10)); then
                say "A client has failed (see $log); it opens again"
                eval "options=(${client_options_of[$ended]})"
                open_client "$log" "${options[@]}"
                watched+=("${client_pids[-1]}")
                continue
            fi
            say "A client has failed at its start (see $log); the servers go on until Ctrl-C"
            lost=true
        fi
        ((--open))
    done
    if $lost; then
        wait -n -p ended "${server_pids[@]}" || true
        fail "${role_of[$ended]} has ended (see $state/logs/${role_of[$ended]}.log)"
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

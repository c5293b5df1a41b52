#!/usr/bin/env bash
# Runs a test program against a sound server of its own, which nothing else plays on or records from, and ends the
# server with it; the program's status is the script's. The server starts with no devices: the test adds its own.
#   scripts/tests/own_sound_server.sh PROGRAM [ARGUMENT...]
set -uo pipefail
source "$(dirname "$0")/own_server_common.sh"

# Its sockets, cookie and state in the folder, where the program's clients find them.
mkdir -p -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse" PULSE_STATE_PATH="$work/state"
export HOME="$work/home"
cat >"$work/server.pa" <<'SCRIPT'
load-module module-native-protocol-unix
SCRIPT
pulseaudio -n -F "$work/server.pa" --daemonize=no --exit-idle-time=-1 --disallow-exit --disallow-module-loading=no \
    --log-target=file:"$work/log" >/dev/null 2>&1 &
server=$!
for ((tick = 0; tick < 300; tick++)); do
    pactl info >/dev/null 2>&1 && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "The sound server did not start:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "The sound server took no connections in 30 s" >&2
    exit 1
fi
"$@"

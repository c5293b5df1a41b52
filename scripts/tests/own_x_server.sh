#!/usr/bin/env bash
# Runs a test program on an X server of its own, which nothing else draws on or moves the pointer of, and ends the
# server with it; the program's status is the script's.
#   scripts/tests/own_x_server.sh PROGRAM [ARGUMENT...]
set -uo pipefail
source "$(dirname "$0")/own_server_common.sh"

# The server takes the first free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/log" 2>&1 &
server=$!
for ((tick = 0; tick < 300; tick++)); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "The X server did not start:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "The X server took no connections in 30 s" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$work/display") "$@"

#!/usr/bin/env bash
# ./run --admin LOGIN with the built servers: the own account of that login name, once signed up, confirmed and
# signed in, is an admin, and the staff's tab gets its list of accounts; another account gets neither.
#   scripts/tests/run_admin_test.sh PROGRAM_FOLDER
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
programs=$(realpath "$1")
work=$(mktemp -d)
# So that the database's own user, under root, keeps its folder in here.
chmod 711 "$work"
run=''
# A job in the background ignores SIGINT; ./run stops all it started on SIGTERM too.
finish() {
    if [ -n "$run" ]; then kill -TERM "$run" 2>/dev/null && wait "$run" || true; fi
    rm -rf "$work"
}
trap finish EXIT

# A tree of ./run whose build is the one given, already done.
mkdir -p "$work/tree/build/default"
ln -s "$root/run" "$work/tree/run"
ln -s "$root/scripts" "$work/tree/scripts"
ln -s "$programs" "$work/tree/build/default/bin"
printf 'rule none\n  command = true\nbuild pelmix-server: phony\nbuild pelmix: phony\n' >"$work/tree/build/default/build.ninja"

PELMIX_STATE=$work/state DISPLAY='' WAYLAND_DISPLAY='' "$work/tree/run" --servers --any-ports --admin Mina \
    >"$work/out" 2>&1 &
run=$!
for ((tick = 0; tick < 1200; tick++)); do
    grep -q "Pelmix is running" "$work/out" && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.1
done
grep -q "Pelmix is running" "$work/out" || { cat "$work/out"; exit 1; }
accounts=$(sed -n 's/.*shooter-accounts is listening on //p' "$work/out" | head -n 1)

post() { curl -s -S -X POST "http://$accounts$1" "${@:2}"; }
# sign_up LOGIN: signs up, opens the mailed link, and leaves the session's token in $token and the record in $record.
sign_up() {
    [ "$(post /zv_Register -d "name=$1" -d "nick=N$1" -d password=good-words-7 -d "email=$1@example.com")" = success ]
    curl -s -S "$(grep -o "http://[^ ]*/confirm?key=[0-9a-f]*" "$work/state/logs/outbox.log" | tail -n 1)" >/dev/null
    record=$(post /zv_Login -d appAuth=mirelo -d "name=$1" -d password=good-words-7)
    token=$(sed -n 's/^token|//p' <<<"$record")
}
admin_list() { post /zv_Admin -H "Authorization: Bearer $token" -d type=9 -d count=10 -d page=1 -w '|%{http_code}'; }

failures=0
check() {
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
sign_up Mina
check "the named account is an admin" grep -q '^status|2$' <<<"$record"
check "the admin's tab lists the accounts" grep -q '|200$' <<<"$(admin_list)"
sign_up Reza
check "another account is a player" grep -q '^status|0$' <<<"$record"
check "the player is refused the list" grep -q '|403$' <<<"$(admin_list)"
exit $((failures > 0))

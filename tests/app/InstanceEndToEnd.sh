#!/usr/bin/env bash
# The installed app with its reopen socket's path taken by a folder (run by ctest,
# offscreen): the running copy records the failure as an error at start, and a
# second start says at once that the running copy cannot take requests, naming the
# path, and exits 1 instead of waiting for an answer that cannot come.
#   InstanceEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1
. "$(dirname "$0")/../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"

end_started_on_exit
make_run_folder root
use_private_session_bus "$root"
use_private_xdg_folders "$root"
export QT_QPA_PLATFORM=offscreen
unset QUILLON_TEST

# The instance is named after the bundle identifier and the channel: take both names.
info=$(dirname "$(dirname "$app")")/Info.json
identifier=$(sed -n 's/.*"CFBundleIdentifier": *"\([^"]*\)".*/\1/p' "$info")
[ -n "$identifier" ] || fail "no bundle identifier in $info"
for channel in release development; do mkdir "$XDG_RUNTIME_DIR/$identifier.$channel.socket"; done

recorded() { has_records instance.reopen_unavailable '"level":"error"' 1; }

"$app" 2>"$root/first.err" &
app_pid=$!
wait_for 60 recorded || fail "no error record for the reopen socket; stderr: $(cat "$root/first.err")"
record=$(last_record instance.reopen_unavailable '"level":"error"')
echo "first copy recorded: $record"
grep -qF "\"path\":\"$XDG_RUNTIME_DIR/$identifier." <<<"$record" || fail "the record does not name the socket path"
kill -0 "$app_pid" 2>/dev/null || fail "the first copy did not keep running: $(cat "$root/first.err")"

status=0
timeout 60 "$app" >"$root/second.out" 2>"$root/second.err" || status=$?
echo "second copy: status $status: $(cat "$root/second.err")"
[ "$status" -eq 1 ] || fail "the second copy should exit 1 (status $status)"
grep -qF "the running copy cannot take requests" "$root/second.err" || fail "the second copy's message does not say the running copy cannot take requests"
grep -qF "$XDG_RUNTIME_DIR/$identifier." "$root/second.err" || fail "the second copy's message does not name the path"

kill -TERM "$app_pid" 2>/dev/null || fail "the first copy ended before SIGTERM: $(cat "$root/first.err")"
wait_ended "$app_pid" 60 "the first copy after SIGTERM"
app_pid=""
echo "1 passed, 0 failed"

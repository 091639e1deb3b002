#!/usr/bin/env bash
# The installed app (run by ctest, offscreen) started with many reminders that fell due
# while it was closed, on a session bus with no notification service: SIGTERM ends it
# promptly while their deliveries are under way, and the pending file still holds every
# one of them (each kept to be shown once a service comes, or still due), none lost.
#   DueAtStartEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1
. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"

end_started_on_exit
make_run_folder top
use_private_session_bus "$top"
export QT_QPA_PLATFORM=offscreen
unset QUILLON_TEST

# Reminders due in 2001 (long past), of the reminders' category.
plant_due() { # <count> <file>
  awk -v count="$1" 'BEGIN {
    printf "{\"version\":1,\"pending\":["
    for (n = 0; n < count; n++) {
      printf "%s{\"identifier\":\"todo-reminder.r%d\",\"fireAt\":0,\"title\":\"t\",\"body\":\"r%d\",\"category\":\"todo-reminder\",\"thread\":\"todo-reminder\"}", (n ? "," : ""), n, n
    }
    printf "]}"
  }' >"$2"
}
entries_in() { python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["pending"]))' "$1"; }

for count in 30000 100000; do
  root=$top/due-$count
  mkdir -p "$root"
  use_private_xdg_folders "$root"
  skip_welcome
  file=$XDG_DATA_HOME/QuillonTodo/pending-notifications.json
  plant_due "$count" "$file"
  "$app" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  # Delivering: the first failures (no service) are logged.
  delivering() { has_records reminder.delivery_failed "" 1 || ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 120 delivering || fail "$count due: no delivery began within 120 s"
  kill -0 "$app_pid" 2>/dev/null || fail "$count due: the app ended at start ($(tail -c 300 "$root/app.err"))"
  kill -TERM "$app_pid"
  # Within a second on an idle machine; the bound leaves room for a busy one, far below
  # the minutes a quit took while every due reminder had its calls on the bus at once.
  wait_for 15 process_ended "$app_pid" || fail "$count due: SIGTERM did not end the app within 15 s"
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "$count due: SIGTERM ended the app with status $status: $(tail -c 300 "$root/app.err")"
  kept=$(entries_in "$file") || fail "$count due: the pending file does not read: $(head -c 200 "$file")"
  [ "$kept" -eq "$count" ] || fail "$count due: the pending file holds $kept of them"
  echo "$count due: ended by SIGTERM, all $kept kept"
done

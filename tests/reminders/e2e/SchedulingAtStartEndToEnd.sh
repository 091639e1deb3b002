#!/usr/bin/env bash
# The installed app (run by ctest, offscreen) started with 5,000 open to-dos whose
# reminders lie ahead and no pending file (a first start, a lost file), on a session bus
# whose notification service is away: it schedules every reminder all the same. SIGTERM
# as its run begins (the stores loading) and while it schedules ends it promptly, and
# the pending file it leaves holds only what it scheduled, each entry that of a to-do of
# the store with that to-do's reminder; the next start schedules the rest, and a SIGTERM
# after that leaves every one of them.
#   SchedulingAtStartEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1
. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing (scripts/packages.txt)"

count=5000
end_started_on_exit
make_run_folder top
use_private_session_bus "$top"
export QT_QPA_PLATFORM=offscreen
unset QUILLON_TEST
payload=$top/payload.json

# The to-dos, in the store's own format (dates in seconds since 2001), each with a
# reminder a day and more ahead, at seconds that are not whole minutes.
python3 - "$count" "$payload" <<'PY'
import json, sys, time, uuid
count, path = int(sys.argv[1]), sys.argv[2]
now = time.time() - 978307200
items = [{"id": str(uuid.uuid4()).upper(), "title": "to-do %d" % n, "subtasks": [], "createdAt": now,
          "reminder": {"revision": str(uuid.uuid4()).upper(), "date": now + 86400 + 60 * n + 17.5}}
         for n in range(count)]
json.dump({"active": items, "archived": []}, open(path, "w"))
PY

# A home of its own under $top/$1 holding the to-dos and no pending file.
fresh_home() {
  root=$top/$1
  use_private_xdg_folders "$root"
  skip_welcome
  data=$XDG_DATA_HOME/QuillonTodo
  file=$data/pending-notifications.json
  sqlite3 "$data/tasks.sqlite" "PRAGMA journal_mode=WAL;" \
    "CREATE TABLE IF NOT EXISTS app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);" \
    "INSERT INTO app_state(id, version, payload) VALUES(1, 1, readfile('$payload'));" >/dev/null ||
    fail "sqlite3 could not write the database"
}

# Prints how many entries the pending file holds, after checking each is the request of a
# to-do of the store with that to-do's reminder (its minute), once; fails otherwise.
scheduled_consistently() {
  python3 - "$payload" "$file" <<'PY'
import json, math, sys
items = {item["id"]: item for item in json.load(open(sys.argv[1]))["active"]}
try:
    pending = json.load(open(sys.argv[2]))["pending"]
except FileNotFoundError:
    print(0); sys.exit(0)
seen = set()
for entry in pending:
    info = entry.get("userInfo", {})
    item = items.get(info.get("todoID"))
    if item is None or entry["identifier"] != "todo-reminder." + item["id"] or entry["identifier"] in seen:
        sys.exit("not a to-do of the store, or twice: %s" % entry["identifier"])
    seen.add(entry["identifier"])
    minute = math.floor(item["reminder"]["date"] / 60) * 60
    if info.get("reminderRevision") != item["reminder"]["revision"] or info.get("reminderDate") != minute + 978307200:
        sys.exit("not the to-do's reminder: %s" % entry)
    if abs(entry["fireAt"] - minute) > 5:
        sys.exit("due at another time than the reminder: %s" % entry)
print(len(seen))
PY
}
all_scheduled() { [ "$(scheduled_consistently 2>/dev/null)" = "$count" ]; }

run_started() { [ -n "$(log_lines)" ]; }
scheduling() { has_records reminder.scheduled "" 1; }

# SIGTERM at a moment of the start: as soon as the run's event log begins (the stores
# load, the event loop is not yet running), and once scheduling is under way.
for moment in run_started scheduling; do
  fresh_home "$moment"
  "$app" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  wait_for 120 "$moment" || fail "$moment: not reached within 120 s ($(tail -c 300 "$root/app.err"))"
  kill -0 "$app_pid" 2>/dev/null || fail "$moment: the app ended at start ($(tail -c 300 "$root/app.err"))"
  asked=$(now_ms)
  kill -TERM "$app_pid"
  # Within a second on an idle machine; the bound leaves room for a busy one, far below
  # the minutes a quit took while all of them were scheduled in one turn of the event loop.
  wait_for 10 process_ended "$app_pid" || fail "$moment: SIGTERM did not end the app within 10 s"
  ended=$(( $(now_ms) - asked ))
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "$moment: SIGTERM ended the app with status $status: $(tail -c 300 "$root/app.err")"
  kept=$(scheduled_consistently) || fail "$moment: the pending file left at SIGTERM is not what was scheduled"
  echo "SIGTERM at $moment: ended after $ended ms, $kept of $count scheduled and kept"
done

# The next start schedules the rest; nothing is lost at the next SIGTERM either.
started=$(now_ms)
"$app" >"$root/app.out" 2>"$root/app.err" &
app_pid=$!
wait_for 120 all_scheduled || fail "the next start did not schedule all $count within 120 s (the file holds $(scheduled_consistently 2>&1))"
echo "next start: all $count scheduled within $(( $(now_ms) - started )) ms of the start"
stop_app
[ "$(scheduled_consistently)" = "$count" ] || fail "after the second SIGTERM the file holds $(scheduled_consistently 2>&1)"
echo "every reminder kept"

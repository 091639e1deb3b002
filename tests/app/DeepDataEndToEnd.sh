#!/usr/bin/env bash
# The installed app (run by ctest, offscreen) started on a data folder where one store's
# file is valid JSON nested 100,000 deep (200 kB), once for each store: the app keeps
# running and answers a second start, the store takes its damaged-file path (its
# failure record; for the welcome, the settings instead of the welcome), SIGTERM
# ends it normally, and the file is byte for byte as it was.
#   DeepDataEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1
. "$(dirname "$0")/../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
command -v sqlite3 >/dev/null || fail "sqlite3 is missing (scripts/packages.txt)"

end_started_on_exit
make_run_folder top
use_private_session_bus "$top"
export QT_QPA_PLATFORM=offscreen
unset QUILLON_TEST

depth=100000
repeat() { head -c "$depth" /dev/zero | tr '\0' "$1"; }
deep="$(repeat '[')1$(repeat ']')"
# Each document is what its store writes, with the deep value in a key it ignores, so
# only the depth makes it damaged (the motto's text as the array itself, as reported).
motto='{"version":1,"state":{"items":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","text":'$deep',"region":"displayed","createdAt":0}],"mode":"vertical","interval":15}}'
preferences='{"language":"system","appearance":"system","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell","deep":'$deep'}'
pomodoro='{"deep":'$deep'}'
shortcuts='{"version":1,"upper":[],"lower":[],"deep":'$deep'}'
welcome='{"version":1,"completed":false,"menuBarHintSeen":false,"deep":'$deep'}'
pending='{"version":1,"pending":[],"deep":'$deep'}'
tasks='{"active":[],"archived":[],"deep":'$deep'}'

# The data folders of both channels: the bundle's channel decides which one it reads.
data_folders() { echo "$XDG_DATA_HOME/QuillonTodo" "$XDG_DATA_HOME/QuillonTodo-Development"; }

plant() { # <file name> <content>
  local folder
  for folder in $(data_folders); do
    mkdir -p "$folder"
    if [ "$1" = tasks.sqlite ]; then
      printf '%s' "$2" >"$root/payload.json"
      # The app's own table, already in write-ahead mode and checkpointed, as the app leaves it.
      sqlite3 "$folder/tasks.sqlite" "PRAGMA journal_mode=WAL;" \
        "CREATE TABLE IF NOT EXISTS app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);" \
        "INSERT INTO app_state(id, version, payload) VALUES(1, 1, readfile('$root/payload.json'));" >/dev/null ||
        fail "sqlite3 could not write the database"
    else
      printf '%s' "$2" >"$folder/$1"
    fi
    sha256sum "$folder/$1" >>"$root/planted.sums"
  done
  [ "$(stat -c %s "$folder/$1")" -ge $((2 * depth)) ] || fail "$1 was not planted whole"
}

# The row as the app would read it, whatever the database file's pages hold.
row_of() { sqlite3 "$1" "SELECT version, hex(payload) FROM app_state" | sha256sum; }

checked=0
check_store() { # <file name> <content> [what shows the damaged path, as a command]
  local name=$1 content=$2
  shift 2
  root=$top/$name
  mkdir -p "$root"
  use_private_xdg_folders "$root"
  : >"$root/planted.sums"
  plant "$name" "$content"
  if [ "$name" != welcome.json ]; then
    # A home that has been through the welcome, so a reopen goes to the settings.
    for f in $(data_folders); do printf '{"version":1,"completed":true,"menuBarHintSeen":true}' >"$f/welcome.json"; done
  fi
  if [ "$name" = tasks.sqlite ]; then for f in $(data_folders); do row_of "$f/tasks.sqlite"; done >"$root/rows"; fi

  "$app" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  # Up: the stores have loaded and the menu-bar strip is on screen (or the app has ended).
  started_up() { has_records strip.mapped '"module":"menubar"' 1 || ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 60 started_up || fail "$name: the app neither showed its strip nor ended within 60 s"
  kill -0 "$app_pid" 2>/dev/null || fail "$name: the app died at start ($(tail -c 300 "$root/app.err"))"
  # A second start hands "reopen" to the first and leaves: the first copy has come up
  # and answers; with no welcome due it opens its settings.
  local status=0
  timeout 60 "$app" >"$root/second.out" 2>"$root/second.err" || status=$?
  kill -0 "$app_pid" 2>/dev/null || fail "$name: the app died after its strip showed"
  [ "$status" -eq 0 ] || fail "$name: the second start exited $status ($(cat "$root/second.err"))"
  wait_for 60 has_records window.opened '"module":"general"' 1 ||
    fail "$name: the running copy never opened its settings on reopen"
  # The log writes on a queue of its own: a record may reach the file a moment later.
  [ "$#" -eq 0 ] || wait_for 30 "$@" || fail "$name: no sign of the damaged-file path ($*); records: $(log_lines | grep -F '"level":"error"' | cut -c1-300)"
  kill -0 "$app_pid" 2>/dev/null || fail "$name: the app died after start"

  kill -TERM "$app_pid" 2>/dev/null || fail "$name: the app ended before SIGTERM ($(tail -c 300 "$root/app.err"))"
  wait_ended "$app_pid" 60 "$name: the app after SIGTERM"
  status=$ended_status
  app_pid=""
  [ "$status" -eq 0 ] || fail "$name: SIGTERM ended the app with status $status"
  sha256sum --quiet -c "$root/planted.sums" >/dev/null 2>&1 || fail "$name: the file changed"
  if [ "$name" = tasks.sqlite ]; then
    for f in $(data_folders); do row_of "$f/tasks.sqlite"; done >"$root/rows.after"
    cmp -s "$root/rows.after" "$root/rows" || fail "$name: the row changed"
  fi
  echo "$name: up and answering, ${1:+damaged-file path taken ($*), }file unchanged"
  checked=$((checked + 1))
}

load_failed() { has_records load.failed "\"module\":\"$1\"" 1 && has_records load.failed "\"error\":\"$2\"" 1; }
pending_failed() { has_records pending.load_failed '"module":"notification"' 1; }
# A damaged welcome file shows no welcome: the reopen went to the settings (checked for
# every store) and the welcome never started.
no_welcome() { [[ $(log_lines) != *'"module":"onboarding"'* ]] && ! has_records window.opened '"module":"welcome"' 1; }

check_store tasks.sqlite "$tasks" load_failed todo corrupt_data
check_store preferences.json "$preferences" load_failed preferences decode_failed
check_store mottos.json "$motto" load_failed motto corrupt_data
check_store pomodoro.json "$pomodoro" load_failed pomodoro decode_failed
# The quick-launch store records nothing when its file cannot be read (it shows its text
# in its panel): up, answering and the file untouched is what shows from outside.
check_store shortcuts.json "$shortcuts"
check_store welcome.json "$welcome" no_welcome
check_store pending-notifications.json "$pending" pending_failed
echo "$checked passed, 0 failed"

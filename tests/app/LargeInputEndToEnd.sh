#!/usr/bin/env bash
# The installed app (run by ctest, offscreen) started on what a user can paste or a file
# can hold: a to-do title of 1,000,000 characters (letters, or one letter with combining
# marks), a data file (each store's, and the
# bundle's Info.json) with an ignored object of 1,000,000 keys (12 MB), and a pinned
# shortcut named by 1,000,000 combining marks shown beside its icon; mottos and to-do
# titles of one character that runs on for a million units (marks, Hangul jamo, Arabic
# prepended marks, emoji joined by ZWJ); data files and Info.json with 32,768 keys built
# to share one std::hash value; 100,000 and 200,000 (the most a file holds) pending
# reminders, and the file the app wrote of them read again by its next start; files of
# tiny values (16 MB of {}, [] or 0, or 15,000 arrays nested 500 deep, in a member
# nobody reads; 5.3 million {} in a to-do payload, beside its lists or inside one to-do),
# whose start must take at most 100 MB more memory at its peak than a plain start; and a
# pending file of 1.66 million tiny entries, refused as damaged within that memory and
# left as it was. The stores' own files (preferences, mottos, Pomodoro state, shortcuts,
# welcome, the to-do payload) holding more than the app could ever have written in them
# (the ignored object, the colliding keys, the tiny values) are refused as damaged by
# their store within that memory and left as they were; Info.json reads past them. Each
# start must show the
# menu-bar strip with every other store loaded (no load failure), settle, and end
# normally on SIGTERM; the CPU seconds each start took are printed beside a plain
# start's. A damaged Info.json keeps the release folders and says so.
#   LargeInputEndToEnd.sh <bundle bin/quillon-todo>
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
ticks_per_second=$(getconf CLK_TCK)

# 1,000,000 keys: "k0":0,"k1":1,... (12 MB, under the 16 MiB a data file may take)
wide="{$(seq 0 999999 | awk '{ printf "%s\"k%d\":%d", (NR > 1 ? "," : ""), $1, $1 % 10 }')}"
long_title=$(head -c 1000000 /dev/zero | tr '\0' 'w')
# U+0301 (UTF-8 CC 81) a million times, after one base letter.
marks=a$(head -c 999999 /dev/zero | tr '\0' 'x' | sed 's/x/\xcc\x81/g')
id=6F9619FF-8B86-D011-B42D-00CF4FC964FF
preferences_with() { # <extra members>
  printf '{"language":"system","appearance":"system","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell"%s}' "$1"
}

plant() { # <folder> <file name> <content>
  mkdir -p "$1"
  if [ "$2" = tasks.sqlite ]; then
    printf '%s' "$3" >"$root/payload.json"
    sqlite3 "$1/tasks.sqlite" "PRAGMA journal_mode=WAL;" \
      "CREATE TABLE IF NOT EXISTS app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);" \
      "INSERT INTO app_state(id, version, payload) VALUES(1, 1, readfile('$root/payload.json'));" >/dev/null ||
      fail "sqlite3 could not write the database"
  else
    printf '%s' "$3" >"$1/$2"
  fi
}

# CPU seconds the app has used so far.
cpu_of() { awk -v hz="$ticks_per_second" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }

results=()
# Starts the bundle at $2 (default: the installed one) with what $1 planted, waits for
# the strip and for the CPU count to settle, checks, and ends it with SIGTERM.
run_case() { # <name> [bundle executable] [planting function] [check command...]
  local name=$1 executable=${2:-$app} planter=${3:-} previous="" current status=0
  shift 3 || shift $#
  root=$top/$name
  mkdir -p "$root"
  use_private_xdg_folders "$root"
  skip_welcome
  [ -z "$planter" ] || "$planter"
  "$executable" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  started_up() { has_records strip.mapped '"module":"menubar"' 1 || ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 120 started_up || fail "$name: the app neither showed its strip nor ended within 120 s"
  kill -0 "$app_pid" 2>/dev/null || fail "$name: the app died at start ($(tail -c 300 "$root/app.err"))"
  # Settled: no CPU used over one second.
  settled() {
    current=$(cpu_of "$app_pid")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 1
    return 1
  }
  wait_for 120 settled || fail "$name: still busy 120 s after its strip showed (CPU $(cpu_of "$app_pid") s)"
  if [ "$#" -gt 0 ]; then "$@" || fail "$name: $* does not hold; errors: $(log_lines | grep -F '"level":"error"' | cut -c1-300)"; fi
  # Only the store whose file the case made beyond what it could ever have written may refuse it.
  if log_lines | grep -F '"event":"load.failed"' | grep -vqF "\"module\":\"${refusing_module:-}\""; then
    fail "$name: a store failed to load: $(last_record load.failed)"
  fi
  kill -TERM "$app_pid"
  wait_ended "$app_pid" 60 "$name: the app after SIGTERM"
  status=$ended_status
  app_pid=""
  [ "$status" -eq 0 ] || fail "$name: SIGTERM ended the app with status $status"
  results+=("$name: $current s")
  echo "$name: strip shown, settled at $current CPU seconds, ended by SIGTERM"
}

data() { echo "$XDG_DATA_HOME/QuillonTodo"; }

plant_title() {
  plant "$(data)" tasks.sqlite "{\"active\":[{\"id\":\"$id\",\"title\":\"$long_title\",\"subtasks\":[],\"createdAt\":700000000}],\"archived\":[],\"selectedID\":\"$id\"}"
}
plant_mark_title() {
  plant "$(data)" tasks.sqlite "{\"active\":[{\"id\":\"$id\",\"title\":\"$marks\",\"subtasks\":[],\"createdAt\":700000000}],\"archived\":[],\"selectedID\":\"$id\"}"
}
plant_marks() {
  plant "$(data)" preferences.json "$(preferences_with ',"quickLaunchDisplay":"iconWithText"')"
  plant "$(data)" shortcuts.json "{\"version\":1,\"hasPinnedOnce\":true,\"upper\":[{\"id\":\"$id\",\"name\":\"$marks\",\"kind\":0,\"url\":\"https://example.com/\"}],\"lower\":[]}"
}
plant_wide_tasks() { plant "$(data)" tasks.sqlite "{\"active\":[],\"archived\":[],\"wide\":$wide}"; kept_as_planted tasks.sqlite; }
plant_wide_preferences() { plant "$(data)" preferences.json "$(preferences_with ",\"wide\":$wide")"; kept_as_planted preferences.json; }
plant_wide_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$wide}"; kept_as_planted mottos.json; }
plant_wide_pomodoro() { plant "$(data)" pomodoro.json "{\"wide\":$wide}"; kept_as_planted pomodoro.json; }
plant_wide_shortcuts() { plant "$(data)" shortcuts.json "{\"version\":1,\"upper\":[],\"lower\":[],\"wide\":$wide}"; kept_as_planted shortcuts.json; }
plant_wide_welcome() { plant "$(data)" welcome.json "{\"version\":1,\"completed\":true,\"menuBarHintSeen\":true,\"wide\":$wide}"; kept_as_planted welcome.json; }

# A copy of the bundle (the executable linked, not copied) with its own Info.json.
bundle_with_info() { # <folder> <Info.json content>
  mkdir -p "$1"
  cp -al "$(dirname "$(dirname "$app")")"/. "$1/QuillonTodo.app" 2>/dev/null ||
    cp -a "$(dirname "$(dirname "$app")")"/. "$1/QuillonTodo.app"
  rm "$1/QuillonTodo.app/Info.json"
  printf '%s' "$2" >"$1/QuillonTodo.app/Info.json"
  echo "$1/QuillonTodo.app/bin/quillon-todo"
}
intact_info=$(cat "$(dirname "$(dirname "$app")")/Info.json")
wide_info_app=$(bundle_with_info "$top/wide-bundle" "${intact_info%\}},\"wide\":$wide}")
damaged_info_app=$(bundle_with_info "$top/damaged-bundle" "${intact_info:0:20}")

# The to-do planted in the release folder is what a damaged Info.json must still find.
plant_release_todo() {
  plant "$(data)" tasks.sqlite "{\"active\":[{\"id\":\"$id\",\"title\":\"kept\",\"subtasks\":[],\"createdAt\":700000000}],\"archived\":[]}"
}
release_folders_kept() {
  [ -d "$XDG_STATE_HOME/Quillon" ] && [ ! -e "$XDG_STATE_HOME/Quillon-Development" ] &&
    has_records bundle_info.damaged '"level":"warning"' 1 && grep -qF 'Info.json is damaged' "$root/app.err"
}

# One character that runs on: a letter and 999,999 U+0301; 1,000,000 Hangul choseong
# (U+1100); 1,000,000 Arabic number signs (U+0600) before a letter; 300,000 men joined
# by ZWJ (U+1F468 U+200D) before a girl.
repeat_bytes() { head -c "$2" /dev/zero | tr '\0' 'x' | sed "s/x/$1/g"; }
choseong=$(repeat_bytes '\xe1\x84\x80' 1000000)
prepended=$(repeat_bytes '\xd8\x80' 1000000)a
family=$(repeat_bytes '\xf0\x9f\x91\xa8\xe2\x80\x8d' 300000)$(printf '\xf0\x9f\x91\xa7')
motto_item() { # <number> <text> [region]
  printf '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F%s","text":"%s","region":"%s","createdAt":700000000}' "$1" "$2" "${3:-displayed}"
}
# Shown one after another (a line of them would scroll, and a scrolling motto never lets
# the CPU count settle).
plant_long_mottos() {
  plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[$(motto_item 1 "$marks"),$(motto_item 2 "$choseong"),$(motto_item 3 "$prepended"),$(motto_item 4 "$family"),$(motto_item 5 "$marks" hidden)],\"mode\":\"vertical\",\"interval\":15}}"
}
plant_long_titles() {
  local second=6F9619FF-8B86-D011-B42D-00CF4FC964FE
  plant "$(data)" tasks.sqlite "{\"active\":[{\"id\":\"$id\",\"title\":\"$choseong\",\"subtasks\":[],\"createdAt\":700000000}],\"archived\":[{\"id\":\"$second\",\"title\":\"$prepended\",\"subtasks\":[],\"createdAt\":700000000,\"completedAt\":700000100}],\"selectedID\":\"$id\"}"
}

# 2^15 keys of 240 bytes (13 MB) with one std::hash value: each 16 bytes is one of two
# blocks whose mixes cancel out (ASCII, written with JSON escapes where needed).
colliding=$(A='8xd0yo|z8xd0yo|z' B='8x!J\u0014U$\u00098x!J\u0014U$\u0009' awk 'BEGIN {
  printf "{"
  for (n = 0; n < 32768; n++) {
    key = ""; m = n
    for (i = 0; i < 15; i++) { key = key (m % 2 ? ENVIRON["B"] : ENVIRON["A"]); m = int(m / 2) }
    printf "%s\"%s\":%d", (n ? "," : ""), key, n % 10
  }
  printf "}"
}')
plant_colliding_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$colliding}"; kept_as_planted mottos.json; }
plant_colliding_preferences() { plant "$(data)" preferences.json "$(preferences_with ",\"wide\":$colliding")"; kept_as_planted preferences.json; }
colliding_info_app=$(bundle_with_info "$top/colliding-bundle" "${intact_info%\}},\"wide\":$colliding}")

# A data file beyond what its reader could ever have written (an ignored member of a million
# keys or of megabytes of tiny values) is refused by its store as damaged, at the cost of a
# plain start, and stays on disk as it was: nothing is lost and nothing is rewritten.
# The to-do database is compared by its payload: SQLite may rewrite its own pages' headers.
kept_as_planted() { # <file name>
  if [ "$1" = tasks.sqlite ]; then cp "$root/payload.json" "$root/planted-$1"; else cp "$(data)/$1" "$root/planted-$1"; fi
}
stored_now() { # <file name>
  if [ "$1" = tasks.sqlite ]; then
    sqlite3 "$(data)/tasks.sqlite" "SELECT writefile('$root/stored-payload.json', payload) FROM app_state;" >/dev/null &&
      echo "$root/stored-payload.json"
  else
    echo "$(data)/$1"
  fi
}
refused_and_kept() { # <file name>
  { [ -z "${refusing_module:-}" ] || has_records load.failed "\"module\":\"$refusing_module\"" 1; } &&
    cmp -s "$(stored_now "$1")" "$root/planted-$1" && within_memory_of_plain
}

# Pending reminders as short as the file takes them, due in 2064.
pending_file() { echo "$(data)/pending-notifications.json"; }
plant_pending() { # <count>
  mkdir -p "$(data)"
  awk -v count="$1" 'BEGIN {
    printf "{\"version\":1,\"pending\":["
    for (n = 0; n < count; n++) printf "%s{\"identifier\":\"r%d\",\"fireAt\":2e9}", (n ? "," : ""), n
    printf "]}"
  }' >"$(pending_file)"
}
plant_pending_100k() { plant_pending 100000; }
plant_pending_200k() { plant_pending 200000; }
# What the 200,000 start wrote, for the next start to read.
plant_pending_written() { mkdir -p "$(data)" && cp "$top/pending-200k/data/QuillonTodo/pending-notifications.json" "$(pending_file)"; }
pending_taken() { [ "$(count_records pending.load_failed)" -eq 0 ]; }

# Files of tiny values. Peak memory (VmHWM, in kB) is what the process itself reports,
# which a busy machine does not change.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
plain_peak_kb=""
within_memory_of_plain() {
  local peak
  peak=$(peak_kb "$app_pid")
  echo "peak memory ${peak} kB (a plain start: ${plain_peak_kb} kB)"
  [ "$peak" -le $(( plain_peak_kb + 100 * 1024 )) ]
}
remember_plain_peak() { plain_peak_kb=$(peak_kb "$app_pid"); }
tiny() { # <unit> <count>: a JSON array of <count> <unit>s
  awk -v unit="$1" -v count="$2" 'BEGIN { printf "["; for (n = 0; n < count; n++) printf "%s%s", (n ? "," : ""), unit; printf "]" }'
}
nests=$(tiny "$(printf '%*s' 500 '' | tr ' ' '[')$(printf '%*s' 500 '' | tr ' ' ']')" 15000)
plant_tiny_objects_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$(tiny '{}' 5300000)}"; kept_as_planted mottos.json; }
plant_tiny_arrays_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$(tiny '[]' 5300000)}"; kept_as_planted mottos.json; }
plant_tiny_zeros_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$(tiny 0 8000000)}"; kept_as_planted mottos.json; }
plant_nested_mottos() { plant "$(data)" mottos.json "{\"version\":1,\"state\":{\"items\":[],\"mode\":\"vertical\",\"interval\":15},\"wide\":$nests}"; kept_as_planted mottos.json; }
plant_tiny_tasks() { plant "$(data)" tasks.sqlite "{\"active\":[],\"archived\":[],\"wide\":$(tiny '{}' 5300000)}"; kept_as_planted tasks.sqlite; }
plant_tiny_in_task() {
  plant "$(data)" tasks.sqlite "{\"active\":[{\"id\":\"$id\",\"title\":\"kept\",\"subtasks\":[],\"createdAt\":700000000,\"notes\":$(tiny '{}' 5300000)}],\"archived\":[]}"
  kept_as_planted tasks.sqlite
}
plant_pending_tiny() { plant_pending 1660000; }
pending_refused_and_kept() {
  [ "$(count_records pending.load_failed)" -eq 1 ] && cmp -s "$(pending_file)" "$root/planted-pending.json" && within_memory_of_plain
}
plant_pending_tiny_kept() { plant_pending_tiny && cp "$(pending_file)" "$root/planted-pending.json"; }

run_case plain "" "" remember_plain_peak
run_case long-title "" plant_title
run_case mark-title "" plant_mark_title
run_case mark-name "" plant_marks
refusing_module=todo run_case wide-tasks "" plant_wide_tasks refused_and_kept tasks.sqlite
refusing_module=preferences run_case wide-preferences "" plant_wide_preferences refused_and_kept preferences.json
refusing_module=motto run_case wide-mottos "" plant_wide_mottos refused_and_kept mottos.json
refusing_module=pomodoro run_case wide-pomodoro "" plant_wide_pomodoro refused_and_kept pomodoro.json
run_case wide-shortcuts "" plant_wide_shortcuts refused_and_kept shortcuts.json
run_case wide-welcome "" plant_wide_welcome refused_and_kept welcome.json
run_case wide-info "$wide_info_app" ""
run_case damaged-info "$damaged_info_app" plant_release_todo release_folders_kept
run_case long-character-mottos "" plant_long_mottos
run_case long-character-titles "" plant_long_titles
refusing_module=motto run_case colliding-mottos "" plant_colliding_mottos refused_and_kept mottos.json
refusing_module=preferences run_case colliding-preferences "" plant_colliding_preferences refused_and_kept preferences.json
run_case colliding-info "$colliding_info_app" ""
run_case pending-100k "" plant_pending_100k pending_taken
run_case pending-200k "" plant_pending_200k pending_taken
run_case pending-written "" plant_pending_written pending_taken
refusing_module=motto run_case tiny-objects-mottos "" plant_tiny_objects_mottos refused_and_kept mottos.json
refusing_module=motto run_case tiny-arrays-mottos "" plant_tiny_arrays_mottos refused_and_kept mottos.json
refusing_module=motto run_case tiny-zeros-mottos "" plant_tiny_zeros_mottos refused_and_kept mottos.json
refusing_module=motto run_case nested-mottos "" plant_nested_mottos refused_and_kept mottos.json
refusing_module=todo run_case tiny-tasks "" plant_tiny_tasks refused_and_kept tasks.sqlite
refusing_module=todo run_case tiny-in-task "" plant_tiny_in_task refused_and_kept tasks.sqlite
run_case pending-tiny "" plant_pending_tiny_kept pending_refused_and_kept
echo "CPU seconds when settled: ${results[*]}"

#!/usr/bin/env bash
# The installed app (run by ctest, offscreen) started over each data file built by hand
# of 16 MB of tiny values where its reader expects a few: the start costs about what a
# plain start costs (processor time and peak memory), and every such file is still on
# disk as it was afterwards (refused as damaged, never rewritten). Built whole, each
# such file cost seconds and hundreds of megabytes at every start.
#   TinyValuesAtStartEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1
. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"

end_started_on_exit
make_run_folder top
use_private_session_bus "$top"
export QT_QPA_PLATFORM=offscreen
unset QUILLON_TEST

# Far above what a start over these files costs now, far below what building them cost.
most_extra_cpu_ms=1000
most_extra_kb=$(( 100 * 1024 ))

# Processor time (ms) the app has used so far, and its peak resident memory (kB).
cpu_ms() {
  local stat
  stat=$(cat "/proc/$app_pid/stat") || return 1
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $(( (fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK) ))
}
peak_kb() {
  local line
  while read -r line; do
    if [[ $line == VmHWM:* ]]; then line=${line#VmHWM:}; echo $(( ${line% kB} )); fi
  done <"/proc/$app_pid/status"
}

# Started and then idle: its log has begun and its processor time stood still for a second.
last_cpu=-1
settled() {
  kill -0 "$app_pid" 2>/dev/null || fail "the app ended at start: $(tail -c 300 "$root/app.err")"
  has_records started "" 1 || return 1
  local now
  now=$(cpu_ms)
  if [ "$now" -le $(( last_cpu + 10 )) ]; then return 0; fi
  last_cpu=$now
  sleep 1
  return 1
}

# Writes $2 of 16 MB as described by $3 (python) into the data folder, starts the app,
# waits until it is idle and reports "<cpu ms> <peak kB>".
start_over() { # <label> <file name> <python expression of the text, `tiny` at hand>
  root=$top/$1
  mkdir -p "$root"
  use_private_xdg_folders "$root"
  skip_welcome
  local file=$XDG_DATA_HOME/QuillonTodo/$2
  if [ -n "$3" ]; then
    python3 -c "
import sys
tiny = '[' + ','.join(['{}'] * 5333000) + ']'
open(sys.argv[1], 'w').write($3)" "$file"
  fi
  local before
  before=$(sha256sum "$file")
  "$app" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  last_cpu=-1
  wait_for 180 settled || fail "$1: the app did not settle within 180 s"
  result="$(cpu_ms) $(peak_kb)"
  stop_app
  [ "$(sha256sum "$file")" = "$before" ] || fail "$1: $2 was rewritten: $(head -c 200 "$file")"
}

start_over plain welcome.json ""
read -r plain_cpu plain_kb <<<"$result"
echo "plain start: $plain_cpu ms, $plain_kb kB"

cases=(
  "preferences|preferences.json|'{\"ignored\":' + tiny + ',\"language\":\"system\"}'"
  "shortcuts|shortcuts.json|'{\"version\":1,\"upper\":[],\"lower\":' + tiny + '}'"
  "pomodoro|pomodoro.json|'{\"ignored\":' + tiny + '}'"
  "mottos|mottos.json|tiny"
  "welcome|welcome.json|'{\"completed\":' + tiny + ',\"version\":1,\"completed\":true}'"
  "pending|pending-notifications.json|'{\"version\":1,\"pending\":[{\"identifier\":\"r\",\"fireAt\":0,\"userInfo\":{\"x\":' + tiny + '}}]}'"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label name text <<<"$entry"
  start_over "$label" "$name" "$text"
  read -r cpu kb <<<"$result"
  echo "$label: $cpu ms, $kb kB"
  [ "$cpu" -le $(( plain_cpu + most_extra_cpu_ms )) ] || fail "$label: the start took $cpu ms of processor time, a plain one $plain_cpu ms"
  [ "$kb" -le $(( plain_kb + most_extra_kb )) ] || fail "$label: the start peaked at $kb kB, a plain one at $plain_kb kB"
done

# shellcheck shell=bash
# Shell helpers shared by the end-to-end scripts that drive the installed app.
# Sourced, never run, by a script under `set -euo pipefail`:
#   . "<path>/tests/support/EndToEndHelpers.sh"
# A script registers its clean-up with `on_exit <function>` (not `trap … EXIT`, which
# would take the place of the report below).
#
# Rules the scripts keep, so that they fail only through `fail` and pass on a loaded
# machine: X windows come and go while a script looks at them, so a window is read with
# the helpers below (which answer "not found" instead of stopping the script) and found
# inside `wait_for`; nothing is piped into `head` or `grep -q` (the writer dies of
# SIGPIPE when the reader leaves early, and pipefail makes that the pipeline's status);
# every wait is on a condition, with a deadline that only a fault reaches.

# No failure is silent. A command that stops the script under `set -e` is named with its
# line and status, and an exit with a failing status that gave no reason says so.
set -E
e2e_reason_given=""
e2e_cleanups=()
e2e_report_stop() { # <status> <command> <line> <function> <file>
  # Only the script itself: a command substitution's or a pipeline's own subshell carries
  # on or hands its status up, where this report comes once.
  [ "$BASH_SUBSHELL" -eq 0 ] || return 0
  local signal="" command
  command=$(tr -s ' \n' ' ' <<<"$2")
  [ "$1" -gt 128 ] && signal=" (killed by SIG$(kill -l $(( $1 - 128 )) 2>/dev/null || echo "nal $(( $1 - 128 ))"))"
  echo "FAIL: ${5##*/} line $3${4:+ in $4}: \`${command% }\` ended with status $1$signal" >&2
  e2e_reason_given=1
}
trap 'e2e_report_stop $? "$BASH_COMMAND" "$LINENO" "${FUNCNAME[0]:-}" "${BASH_SOURCE[0]:-$0}"' ERR
e2e_on_exit() {
  local status=$? cleanup
  if [ "$status" -ne 0 ] && [ -z "$e2e_reason_given" ]; then
    echo "FAIL: ${0##*/} ended with status $status and no reason; its last command: \`$BASH_COMMAND\`" >&2
  fi
  set +e
  trap - ERR
  for cleanup in ${e2e_cleanups[@]+"${e2e_cleanups[@]}"}; do "$cleanup"; done
  exit "$status"
}
trap e2e_on_exit EXIT
# A stop from outside (a test timeout, Ctrl-C) still cleans up and says where it came.
e2e_stopped() {
  echo "FAIL: ${0##*/} was stopped by SIG$1 while it ran \`$2\`" >&2
  e2e_reason_given=1
  exit $(( 128 + $(kill -l "$1") ))
}
trap 'e2e_stopped TERM "$BASH_COMMAND"' TERM
trap 'e2e_stopped INT "$BASH_COMMAND"' INT
trap 'e2e_stopped HUP "$BASH_COMMAND"' HUP
on_exit() { e2e_cleanups+=("$1"); }

fail() {
  echo "FAIL: $*" >&2
  e2e_reason_given=1
  exit 1
}

# Not run here, with the reason (ctest reads 77 as skipped where SKIP_RETURN_CODE says so).
skip() {
  echo "SKIP: $*"
  e2e_reason_given=1
  exit 77
}

# Milliseconds since the epoch, read without starting a process (a loaded machine makes
# every process start slow): EPOCHREALTIME's digits are the microseconds.
now_ms() { echo $(( ${EPOCHREALTIME//[!0-9]/} / 1000 )); }

# Waits until "$@" succeeds, up to $1 seconds (polling every 50 ms). The command runs as
# a condition: a failing step inside it means "not yet", never the end of the script.
wait_for() {
  local deadline=$(( ${EPOCHREALTIME//[!0-9]/} + $1 * 1000000 )); shift
  until "$@"; do
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Every record of the app's event log so far.
log_lines() { cat "$XDG_STATE_HOME"/Quillon*/events-*.jsonl 2>/dev/null || true; }
# Counts records with the event (and, optionally, one more "key":"value" fragment).
count_records() { log_lines | grep -F "\"event\":\"$1\"" | grep -cF "${2:-\"event\"}" || true; }
# At least $3 records with the event $1 (and the fragment $2).
has_records() { [ "$(count_records "$@")" -ge "$3" ]; }
# More than $3 records with the event $1 (and the fragment $2, which may be "").
has_more_records() { [ "$(count_records "$1" "${2:-\"event\"}")" -gt "$3" ]; }
# The last record with the event $1 (and the fragment $2); empty when there is none.
last_record() { log_lines | grep -F "\"event\":\"$1\"" | grep -F "${2:-\"event\"}" | tail -n 1 || true; }

# Points every XDG folder at a fresh folder under $1, the runtime folder private as a
# session's is, so a run never touches the user's own files.
use_private_xdg_folders() {
  export XDG_DATA_HOME=$1/data XDG_STATE_HOME=$1/state XDG_CACHE_HOME=$1/cache XDG_CONFIG_HOME=$1/config
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# A home that has been through the welcome and its menu-bar hint, in both channels, so
# the app starts straight into the menu bar.
skip_welcome() {
  local folder
  for folder in QuillonTodo QuillonTodo-Development; do
    mkdir -p "$XDG_DATA_HOME/$folder"
    printf '{"version":1,"completed":true,"menuBarHintSeen":true}' >"$XDG_DATA_HOME/$folder/welcome.json"
  done
}

# Process $1 has ended (gone, or a zombie waiting for its parent's wait).
process_ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# Ends the processes "$@" the script started (empty words are skipped): SIGTERM, up to
# 10 s for them to go, then SIGKILL for any that outlived it, and each is reaped. Only
# these are waited for, never every child at once, so a child that ignores SIGTERM cannot
# hold a script's clean-up (and ctest behind it) past its bound.
end_processes() {
  local pid
  for pid in "$@"; do [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true; done
  if ! wait_for 10 e2e_all_ended "$@"; then
    for pid in "$@"; do [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; done
  fi
  for pid in "$@"; do [ -z "$pid" ] || wait "$pid" 2>/dev/null || true; done
}
e2e_all_ended() {
  local pid
  for pid in "$@"; do [ -z "$pid" ] || process_ended "$pid" || return 1; done
}

# Waits up to $2 seconds for process $1 (a child of the script) to end and reaps it,
# setting ended_status to its exit status; fails saying "$3 did not end within $2 s" when
# it outlives the bound (the clean-up then ends it).
ended_status=0
wait_ended() { # <pid> <seconds> <what>
  wait_for "$2" process_ended "$1" || fail "$3 did not end within $2 s"
  ended_status=0
  wait "$1" || ended_status=$?
}

# Ends the app started in the background as $app_pid with SIGTERM, as a session's end
# does, and fails unless it quits cleanly (status 0) within 60 s; what it said on stderr
# is in ${1:-$root/app.err}.
stop_app() {
  local err=${1:-$root/app.err} status=0
  kill -TERM "$app_pid" 2>/dev/null || fail "the app ended before SIGTERM: $(cat "$err" 2>/dev/null)"
  wait_for 60 process_ended "$app_pid" || fail "SIGTERM did not end the app within 60 s: $(tail -c 600 "$err" 2>/dev/null)"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "SIGTERM ended the app with status $status: $(tail -c 600 "$err" 2>/dev/null)"
}

# Every session bus a script starts runs with the tests' own configuration: it has no
# service directories, so it activates nothing (no notification server, tray or settings
# daemon that happens to be installed); a script that needs a service starts it itself.
e2e_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_bus_config=$e2e_support/private-session-bus.conf

# Starts a private session bus for this run: exports DBUS_SESSION_BUS_ADDRESS and sets
# bus_pid (the caller's clean-up stops it). Its files go in the folder $1.
start_private_session_bus() {
  dbus-daemon --config-file="$e2e_bus_config" --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$1/bus.address" 4>"$1/bus.pid" || fail "no private session bus could be started"
  bus_pid=$(<"$1/bus.pid")
  read -r DBUS_SESSION_BUS_ADDRESS <"$1/bus.address"
  export DBUS_SESSION_BUS_ADDRESS
}

# The rest of the script runs on a private session bus (start_private_session_bus, its files
# in the folder $1) that stops when the script ends: what the caller's bus offers (a tray
# that would take the app's items, a notification server) stays out of the run.
use_private_session_bus() {
  start_private_session_bus "$1"
  on_exit stop_private_session_bus
}
stop_private_session_bus() { kill "$bus_pid" 2>/dev/null || true; }

# Runs "$@" (the script again) inside a session bus of its own and ends with its status:
# the inner run states its own reasons. Then removes the folder $QUILLON_E2E_ROOT; the
# desktop's settings daemon may still be writing there as the bus goes away, so a folder
# that cannot be emptied at once is tried again and never fails the test.
rerun_in_session_bus() {
  local status=0
  dbus-run-session --config-file="$e2e_bus_config" -- "$@" || status=$?
  rm -rf "$QUILLON_E2E_ROOT" 2>/dev/null || { sleep 0.5; rm -rf "$QUILLON_E2E_ROOT" || true; }
  e2e_reason_given=1
  exit "$status"
}

# At a script's first run: runs it again (rerun_in_session_bus) in a fresh folder that
# holds its XDG folders and a private home (the accessibility bus keeps its settings
# there), with the top xfce4-panel the desktop tests configure. The inner run, which has
# QUILLON_E2E_ROOT, goes on past this call.
rerun_on_private_xfce_desktop() { # "$0" "$@"
  [ -z "${QUILLON_E2E_ROOT:-}" ] || return 0
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  export HOME=$QUILLON_E2E_ROOT/home
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  cp "$e2e_support/../shell/e2e/xfce/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
  rerun_in_session_bus "$@"
}

# The name $1 has an owner on the session bus.
bus_name_owned() {
  local reply
  reply=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null) || return 1
  [[ $reply == *"boolean true"* ]]
}

# Starts Xfce's settings daemon on this run's bus, as a desktop session has it, and
# sets xfconfd_pid (the caller's clean-up stops it); its log goes to $1/xfconfd.log.
start_xfconfd() {
  local program
  program=$(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.xfce.Xfconf.service 2>/dev/null || true)
  [ -x "$program" ] || fail "xfconfd is missing (xfconf, scripts/packages.txt)"
  "$program" >"$1/xfconfd.log" 2>&1 &
  xfconfd_pid=$!
  wait_for 60 bus_name_owned org.xfce.Xfconf || fail "xfconfd took no name on the bus: $(cat "$1/xfconfd.log")"
}

# Whether a window manager manages the screen (it names its check window on the root).
wm_running() { local check; check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *"window id"* ]]; }

# Starts xfwm4 (no compositor) and waits until it manages the screen; its process joins
# the caller's pids, its log goes to $1/xfwm4.log.
start_xfwm4() { # <root> [seconds to wait]
  xfwm4 --compositor=off >"$1/xfwm4.log" 2>&1 &
  pids+=($!)
  wait_for "${2:-120}" wm_running || fail "xfwm4 did not start: $(cat "$1/xfwm4.log")"
}

# A desktop as Xfce users have it on this run's bus: xfconfd, xfwm4 and the xfce4-panel the
# caller configured; their processes join the caller's pids, their logs go under $1.
start_xfce_desktop() { # <root>
  xfconfd_pid=""
  start_xfconfd "$1"
  pids+=("$xfconfd_pid")
  start_xfwm4 "$1"
  xfce4-panel --disable-wm-check >"$1/panel.log" 2>&1 &
  pids+=($!)
}

# The program the desktop's session bus starts for org.a11y.Bus (at-spi2-core); the
# tests' own bus starts nothing, so a script starts it itself. Ends the script with 77
# (not run), saying why, where it is not installed.
accessibility_bus_launcher=""
need_accessibility_bus() {
  accessibility_bus_launcher=$(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.a11y.Bus.service 2>/dev/null || true)
  if [ ! -x "${accessibility_bus_launcher%% *}" ]; then
    echo "SKIP: at-spi2-core is not installed (no org.a11y.Bus service): $1"
    e2e_reason_given=1
    exit 77
  fi
}

# Reads (one argument) or sets (two) a switch of the accessibility bus's org.a11y.Status.
a11y_status() {
  if [ $# -gt 1 ]; then
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
  else
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
      string:org.a11y.Status "string:$1"
  fi
}
screen_reader_on() { local reply; reply=$(a11y_status ScreenReaderEnabled) && [[ $reply == *"boolean true"* ]]; }

# Starts the accessibility bus on this run's session bus, as a desktop session has it,
# with a screen reader's switch on (a screen reader switches it on as it starts; the app
# reads it as it starts). The bus keeps the switch in GSettings, and without the
# desktop's settings service on this bus it would fall back at once, so it is kept in
# memory. Its process joins the caller's pids; its log goes to $1/a11y-bus.log.
start_accessibility_bus() {
  GSETTINGS_BACKEND=memory $accessibility_bus_launcher >"$1/a11y-bus.log" 2>&1 &
  pids+=($!)
  wait_for 60 bus_name_owned org.a11y.Bus || fail "the accessibility bus did not start: $(cat "$1/a11y-bus.log")"
  a11y_status ScreenReaderEnabled true || fail "the accessibility bus refused the screen reader's switch"
  screen_reader_on || fail "the screen reader's switch did not stay on: $(a11y_status ScreenReaderEnabled 2>&1)"
}

# What a screen reader meets in the app, read over AT-SPI with the test's reader
# (the script's $reader) as the app named QuillonTodo; its answers go to $root/reader.out.
reader_said=""
reader_do() { # <command> <arguments…>: runs the reader, keeping what it said on failure in $reader_said
  "$reader" QuillonTodo "$@" >"$root/reader.out" 2>"$root/reader.err" || { reader_said=$(cat "$root/reader.err"); return 1; }
}
# The names of the objects the reader meets, one a line.
names_met() { "$reader" QuillonTodo shown 2>"$root/reader.err"; }
# The reader meets an object named exactly $1.
meets() { names_met | grep -qxF -- "$1"; }

# The cells a reader meets in the row named $1 of a file dialog's list in detail (name,
# size, type, date), tab-separated, left in $file_row: the tree items after the name, in
# the order the app gives them. Status 1 while no such row is listed.
file_row=""
file_row_read() { # <name>
  file_row=$("$reader" QuillonTodo 2>"$root/reader.err" | awk -F'\t' -v name="$1" '
    $2 == "tree item" && n == 0 && $7 == name { n = 1; row = $7; next }
    n > 0 && n < 4 && $2 == "tree item" { row = row "\t" $7; n++ }
    END { if (n == 4) print row }') && [ -n "$file_row" ]
}
# Cell $1 (1 name, 2 size, 3 type, 4 date) of the row file_row_read last read.
file_cell() { cut -f "$1" <<<"$file_row"; }

# Sets win_x win_y win_width win_height to window $1's place (root coordinates) and size;
# status 1 when the window is gone.
window_geometry() {
  local shell key value
  win_x="" win_y="" win_width="" win_height=""
  shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  while IFS='=' read -r key value; do
    case $key in
      X) win_x=$value ;;
      Y) win_y=$value ;;
      WIDTH) win_width=$value ;;
      HEIGHT) win_height=$value ;;
    esac
  done <<<"$shell"
  [[ $win_x =~ ^-?[0-9]+$ && $win_y =~ ^-?[0-9]+$ && $win_width =~ ^[0-9]+$ && $win_height =~ ^[0-9]+$ ]]
}

# The ids of the shown windows that `xdotool search --onlyvisible` finds for "$@" (for
# example --pid 42, or --class Xmessage), one a line; nothing when there are none. A window
# that goes away during the search makes xdotool stop with an X error: then the search is
# made again, and after ten such searches this answers nothing and status 1.
shown_windows() {
  local found
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    found=$(xdotool search --onlyvisible "$@" 2>&1) || true
    if [ -z "$found" ] || ! grep -qv '^[0-9][0-9]*$' <<<"$found"; then
      [ -z "$found" ] || echo "$found"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Sets found_window to "id x y width height" of the first shown window of process $1 whose
# width is one of $2…; status 1 when none shows.
found_window=""
find_window_of() {
  local pid=$1 id wanted; shift
  found_window=""
  for id in $(shown_windows --pid "$pid"); do
    window_geometry "$id" || continue
    for wanted in "$@"; do
      if [ "$win_width" -eq "$wanted" ]; then
        found_window="$id $win_x $win_y $win_width $win_height"
        return 0
      fi
    done
  done
  return 1
}

# Window $2 of process $1 is shown; window_gone: it is not (as far as a search that
# finished can tell: a search cut short by X errors answers neither).
window_shown() {
  local ids
  ids=$(shown_windows --pid "$1") || return 1
  grep -qx "$2" <<<"$ids"
}
window_gone() {
  local ids
  ids=$(shown_windows --pid "$1") || return 1
  ! grep -qx "$2" <<<"$ids"
}

# The clean-up of a run that starts the app as $app_pid and what it needs beside it into
# ${pids[@]}: the app is killed (the run is over; how it ends is not its question) and the
# rest ended within end_processes' bound. end_started_on_exit empties both and registers it.
end_started_on_exit() {
  pids=()
  app_pid=""
  on_exit end_started
}
end_started() {
  [ -z "${app_pid:-}" ] || kill -9 "$app_pid" 2>/dev/null || true
  end_processes ${pids[@]+"${pids[@]}"}
}

# A folder of the run's own in the variable named $1, removed when the run ends (after the
# clean-ups registered before it: register end_started_on_exit first).
make_run_folder() { # <variable>
  local folder
  folder=$(mktemp -d)
  printf -v "$1" %s "$folder"
  e2e_run_folders+=("$folder")
  [ "${#e2e_run_folders[@]}" -gt 1 ] || on_exit remove_run_folders
}
e2e_run_folders=()
remove_run_folders() { rm -rf ${e2e_run_folders[@]+"${e2e_run_folders[@]}"}; }

# For a script that starts the app more than once: ends the app started as $app_pid, if
# one runs, and waits for it; how it ends is not this run's question.
end_app() {
  [ -z "${app_pid:-}" ] || end_processes "$app_pid"
  app_pid=""
}

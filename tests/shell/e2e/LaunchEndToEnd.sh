#!/usr/bin/env bash
# The installed app end to end on a real X server (run inside xvfb-run by ctest):
# start with temporary XDG folders, find the status items the strip drew, open and
# close the to-do panel by clicks, Escape and a click in another application, check
# the event log's records, start a second copy (it reopens the first and exits 0),
# measure idle CPU, then stop with SIGTERM (normal exit, no run marker).
#   LaunchEndToEnd.sh <bundle bin/quillon-todo> <strip_probe> [idle seconds]
set -euo pipefail
app=$1
probe=$2
idle_seconds=${3:-${QUILLON_E2E_IDLE_SECONDS:-5}}

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"

root=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "${other_pid:-}" ] && kill "$other_pid" 2>/dev/null || true
  [ -n "${probe_pid:-}" ] && kill "$probe_pid" 2>/dev/null || true
  rm -rf "$root"
}
on_exit cleanup
use_private_session_bus "$root"
use_private_xdg_folders "$root"
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST
# A home that has been through the welcome: this run is about the items and panels.
skip_welcome

# Seven runs of ink: the five module items and the app item, the system-status item
# as two (its glyph, then its figures after the bar's image–title gap).
items_drawn() { mapfile -t runs < <("$probe" --band 24 --gap 6); [ "${#runs[@]}" -ge 7 ]; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The probe is connected and polling before the app starts, so the time is the app's.
"$probe" --band 24 --gap 6 --wait 7 --timeout 60 >"$root/drawn" &
probe_pid=$!
sleep 1
started=$(now_ms)
"$app" &
app_pid=$!
status=0
wait "$probe_pid" || status=$?
probe_pid=""
[ "$status" -eq 0 ] || fail "the strip never showed every item: $("$probe" --band 24 --gap 6 | tr '\n' ';')"
drawn_at=$(awk '/^drawn_at/ { print $2 }' "$root/drawn")
[ -n "$drawn_at" ] || fail "the probe did not say when the items were drawn: $(cat "$root/drawn")"
echo "start-up to the drawn status items: $(( drawn_at - started )) ms"
wait_for 30 items_drawn || fail "the strip's items did not stay drawn: $(printf '%s; ' "${runs[@]}")"
echo "items (left right): $(printf '%s; ' "${runs[@]}")"
[ "${#runs[@]}" -eq 7 ] || fail "expected the five module items (system status as glyph and figures) and the app item, found ${#runs[@]} runs"

# The to-do item is the leftmost (default order; the app's item is rightmost).
read -r todo_left todo_right <<<"${runs[0]}"
todo_x=$(( (todo_left + todo_right) / 2 ))
click_todo() { xdotool mousemove "$todo_x" 12 click 1 || fail "xdotool could not click the to-do item"; }
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
opened=0 closed=0

# The to-do view's height takes in whether reminders can be delivered, which the app asks
# the notification service at start; an answer that comes after the click (a busy machine,
# a slow bus) grows the open panel by the warning it shows. This run measures the height
# the panel opens at, so the answer is in first.
wait_for 60 has_records reminder.settings '"event"' 1 || fail "the app never read the notification settings"
click_todo
opened=$((opened + 1))
wait_for 30 has_records panel.opened '"reason":"click"' "$opened" || fail "a click did not open the to-do panel"
# The record comes as the panel is asked to show; its window maps a moment later.
wait_for 30 find_window_of "$app_pid" 404 || fail "no 404 px wide panel window is shown"
read -r panel_id panel_x panel_y _ panel_h <<<"$found_window"
# The to-do view reported its height for the empty store; the window opened at it.
reported=$(log_lines | grep -F '"event":"panel.opened"' | sed -n '1s/.*"height":"\([0-9]*\)[.0-9]*".*/\1/p' || true)
echo "panel height: ${panel_h} px, reported ${reported}"
[ -n "$reported" ] && [ "$panel_h" -eq "$reported" ] || fail "the panel is not at the height the to-do view reported"
echo "panel at x=$panel_x y=$panel_y under the item at x=$todo_left..$todo_right"
[ "$panel_y" -ge 24 ] && [ "$panel_y" -le 30 ] || fail "the panel is not right under the bar (y=$panel_y)"
[ "$panel_x" -le "$todo_right" ] || fail "the panel is not under its item"

click_todo
closed=$((closed + 1))
wait_for 30 has_records panel.closed '"reason":"toggle"' 1 || fail "a second click did not close the panel"

click_todo
opened=$((opened + 1))
wait_for 30 has_records panel.opened '"reason":"click"' "$opened" || fail "the panel did not open again"
# The shown panel takes the keyboard; Escape goes to it.
wait_for 30 has_keyboard "$panel_id" || fail "the open panel does not have the keyboard"
xdotool key Escape || fail "xdotool could not press Escape"
wait_for 30 has_records panel.closed '"reason":"dismissed"' 1 || fail "Escape did not close the panel"

click_todo
opened=$((opened + 1))
wait_for 30 has_records panel.opened '"reason":"click"' "$opened" || fail "the panel did not open a third time"
# As the second time: a user clicks elsewhere only after the panel has come up with the keyboard
# (on a loaded machine the panel's own focus request could otherwise land after the other window's).
wait_for 30 has_keyboard "$panel_id" || fail "the reopened panel does not have the keyboard"
# Another application takes the focus, as a window manager does when it is clicked.
xmessage -geometry +80+400 "another application" &
other_pid=$!
other=""
find_other() { local ids; ids=$(shown_windows --class Xmessage) && [ -n "$ids" ] && other=${ids%%$'\n'*}; }
wait_for 30 find_other || fail "no other application window"
xdotool mousemove 100 420 click 1 || fail "xdotool could not click the other application"
xdotool windowfocus "$other" 2>/dev/null || true
wait_for 30 has_records panel.closed '"reason":"outside_click"' 1 || fail "a click in another application did not close the panel"
kill "$other_pid" 2>/dev/null || true
other_pid=""

# A second copy hands "reopen" to the first and leaves with status 0.
status=0
timeout 60 "$app" || status=$?
[ "$status" -eq 0 ] || fail "the second copy did not exit 0 (status $status)"
wait_for 30 has_records window.opened '"module":"general"' 1 || fail "the first copy did not open its settings on reopen"
echo "second copy: exit 0, settings opened in the first"
xdotool search --onlyvisible --name "皮瑞菜单" windowclose 2>/dev/null || xdotool search --onlyvisible --name "PirelMenu" windowclose 2>/dev/null || true
sleep 1

# Idle: every module item shown, nothing open.
hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$app_pid")
sleep "$idle_seconds"
after=$(cpu_ticks "$app_pid")
percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle CPU over ${idle_seconds} s: ${percent} % of one core ($((after - before)) ticks)"
awk -v p="$percent" 'BEGIN { exit !(p < 5) }' || fail "idle CPU ${percent} % is far above the goal"

stop_app
[ "$(count_records normal_exit)" -ge 1 ] || fail "no normal_exit record"
ls "$XDG_STATE_HOME"/Quillon*/running.marker >/dev/null 2>&1 && fail "the run marker is still there"
echo "stop: normal_exit recorded, no running.marker"
echo "1 passed, 0 failed"

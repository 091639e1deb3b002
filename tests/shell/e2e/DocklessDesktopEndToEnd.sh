#!/usr/bin/env bash
# The installed app under a window manager that ignores docks (run inside xvfb-run by
# ctest): desktop_stand_ins wm names itself without the work area or struts in
# _NET_SUPPORTED and tiles the strip at 2,57 over the screen, as sway's XWayland does.
# QT_QPA_PLATFORM=wayland is exported throughout, as many sway and Plasma users do.
# - Automatic mode, with a status-notifier tray on a private bus: the items go to the
#   tray (no strip window), and activating a module item opens its panel.
# - The strip asked for by name: it is tiled, yet it does not take the keyboard, a click
#   on the to-do item opens the panel right under the item where the strip really is
#   (no "panel.open_rejected"), and neither the strip nor the panel asks to be listed in
#   a task bar or pager.
# - Without any display the app stops at once with a message, not Qt's abort (with a
#   Wayland socket but no Wayland plugin: WaylandWithoutPluginEndToEnd.sh).
#   DocklessDesktopEndToEnd.sh <bundle bin/quillon-todo> <strip_probe> <status_notifier_tray> <desktop_stand_ins>
set -euo pipefail
app=$1
probe=$2
tray=$3
standins=$4

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
for tool in xdotool xprop dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

root=$(mktemp -d)
app_pid="" tray_pid="" bus_pid="" wm_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  end_processes $tray_pid $wm_pid $bus_pid
  rm -rf "$root"
}
on_exit cleanup
use_private_xdg_folders "$root"
# Our own Qt helpers (strip_probe) run on xcb; the app gets QT_QPA_PLATFORM=wayland.
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES WAYLAND_DISPLAY SESSION_MANAGER
skip_welcome

start_private_session_bus "$root"

said_ready() { grep -qx ready "$1" 2>/dev/null; }
"$standins" wm >"$root/wm.out" 2>&1 &
wm_pid=$!
wait_for 120 said_ready "$root/wm.out" || fail "the stand-in window manager did not start: $(cat "$root/wm.out")"

property() { # window $1's property $2 as xprop prints it; status 1 when the window is gone
  xprop -id "$1" "$2" 2>/dev/null
}
skips_task_bars() { # the window asks to be left out of task bars and pagers
  local states
  states=$(property "$1" _NET_WM_STATE) || return 1
  [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]]
}
strip=""
find_strip() { # the shown strip window
  local ids
  ids=$(shown_windows --name "QuillonTodo menu bar") || return 1
  strip=${ids%%$'\n'*}
  [ -n "$strip" ]
}
strip_window_exists() { # a window named as the strip, shown or not; status 2 when X errors cut every search short
  local found
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    found=$(xdotool search --name "QuillonTodo menu bar" 2>&1) || true
    if [ -z "$found" ]; then return 1; fi
    if ! grep -qv '^[0-9][0-9]*$' <<<"$found"; then return 0; fi
    sleep 0.05
  done
  return 2
}

# 1. Automatic mode: the tray, since this window manager does not keep docks in place.
items_file=$root/items
: >"$items_file"
registered() { [ "$(wc -l <"$items_file")" -ge 6 ]; }
"$tray" serve "$items_file" &
tray_pid=$!
wait_for 60 bus_name_owned org.kde.StatusNotifierWatcher || fail "the tray did not take its name on the bus"
QT_QPA_PLATFORM=wayland "$app" 2>"$root/app.err" &
app_pid=$!
wait_for 60 registered \
  || fail "the items did not go to the tray: $(tr '\n' ' ' <"$items_file"); stderr: $(cat "$root/app.err")"
status=0
strip_window_exists || status=$?
case $status in
  0) fail "a strip window exists beside the tray" ;;
  2) fail "X errors cut every search for a strip window short" ;;
esac
grep -q "does not keep docks in place" "$root/app.err" || fail "the app did not say why it chose the tray: $(cat "$root/app.err")"
todo_service=""
mapfile -t services <"$items_file"
for service in "${services[@]}"; do
  "$tray" describe "$service" >"$root/describe" 2>"$root/describe.err" \
    || fail "cannot read the item $service: $(cat "$root/describe.err")"
  grep -q '^menu /NO_DBUSMENU' "$root/describe" || continue
  "$tray" activate "$service" 600 12 2>"$root/activate.err" || fail "Activate failed on $service: $(cat "$root/activate.err")"
  wait_for 30 has_records panel.opened '"reason":"click"' 1 || fail "Activate on $service opened no panel"
  todo_service=$service
  break
done
[ -n "$todo_service" ] || fail "no module item in the tray"
echo "automatic: ${#services[@]} tray items, a panel opened from $todo_service"
stop_app
end_processes "$tray_pid"
tray_pid=""

# 2. The strip asked for by name, tiled by the window manager.
QT_QPA_PLATFORM=wayland "$app" --menu-bar=strip 2>"$root/app.err" &
app_pid=$!
wait_for 60 find_strip || fail "no strip window: $(cat "$root/app.err")"
sx="" sy="" sw="" sh=""
tiled() {
  find_strip && window_geometry "$strip" || return 1
  sx=$win_x sy=$win_y sw=$win_width sh=$win_height
  [ "$sx" -eq 2 ] && [ "$sy" -eq 57 ]
}
wait_for 30 tiled || fail "the stand-in did not tile the strip (at $sx,$sy)"
echo "strip tiled at $sx,$sy ${sw}x$sh"
runs=()
items_drawn() {
  mapfile -t runs < <("$probe" --band 24 --gap 6 --top "$sy" --left "$sx" --width "$sw")
  [ "${#runs[@]}" -ge 6 ]
}
wait_for 30 items_drawn || fail "the strip never showed its items: $(printf '%s; ' "${runs[@]}")"
focus=$(xdotool getwindowfocus 2>/dev/null || echo none)
[ "$focus" != "$strip" ] || fail "the strip took the keyboard focus"
protocols=$(property "$strip" WM_PROTOCOLS) || fail "the strip's window is gone"
[[ $protocols == *WM_TAKE_FOCUS* ]] && fail "the strip offers WM_TAKE_FOCUS"
skips_task_bars "$strip" || fail "the strip may be listed in task bars: $(property "$strip" _NET_WM_STATE)"

read -r todo_left todo_right <<<"${runs[0]}"
xdotool mousemove $(( (todo_left + todo_right) / 2 )) $(( sy + 12 )) click 1 || fail "xdotool could not click the to-do item"
wait_for 30 has_records panel.opened '"reason":"click"' 1 \
  || fail "a click on the tiled strip opened no panel: $(log_lines | grep -F panel.open | tail -n 2)"
has_records panel.open_rejected '"event"' 1 && fail "a click was refused: $(last_record panel.open_rejected)"
# The record comes as the panel is asked to show; its window maps a moment later.
wait_for 30 find_window_of "$app_pid" 404 || fail "no 404 px wide panel window is shown"
read -r panel_window panel_x panel_y _ _ <<<"$found_window"
echo "to-do panel at $panel_x,$panel_y under the item at x=$todo_left..$todo_right, y=$sy"
[ "$panel_y" -ge $(( sy + 24 )) ] && [ "$panel_y" -le $(( sy + 24 + 6 )) ] || fail "the panel is not right under the item (y=$panel_y)"
[ "$panel_x" -le "$todo_right" ] && [ $(( panel_x + 404 )) -ge "$todo_left" ] || fail "the panel is not under its item"
skips_task_bars "$panel_window" || fail "the panel may be listed in task bars: $(property "$panel_window" _NET_WM_STATE)"
stop_app
grep -qi "abort\|could not find the qt platform plugin" "$root/app.err" && fail "Qt complained: $(cat "$root/app.err")"

# 3. No X display: a message instead of Qt's abort (within a minute, not a hang).
no_display() { # runs the app with no X display and $@ in its environment; sets status
  status=0
  env -u DISPLAY QT_QPA_PLATFORM=wayland "$@" timeout 60 "$app" >"$root/none.out" 2>&1 || status=$?
}
no_display
[ "$status" -eq 1 ] || fail "without any display the app ended with status $status: $(cat "$root/none.out")"
grep -q "no display can be reached" "$root/none.out" || fail "no clear message without a display: $(cat "$root/none.out")"
echo "without X: $(head -1 "$root/none.out")"
# A compositor's socket handed over as a file descriptor that is not open is no display either.
no_display WAYLAND_SOCKET=99
[ "$status" -eq 1 ] || fail "with WAYLAND_SOCKET=99 the app ended with status $status: $(cat "$root/none.out")"
grep -q "no display can be reached" "$root/none.out" || fail "no clear message with WAYLAND_SOCKET=99: $(cat "$root/none.out")"

echo "1 passed, 0 failed"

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
# - Without any display the app stops at once with a message, not Qt's abort; with only
#   a Wayland socket and no Wayland plugin the message names qt6-wayland.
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
  for pid in $tray_pid $wm_pid $bus_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
use_private_xdg_folders "$root"
# Our own Qt helpers (strip_probe) run on xcb; the app gets QT_QPA_PLATFORM=wayland.
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES WAYLAND_DISPLAY SESSION_MANAGER
for folder in QuillonTodo QuillonTodo-Development; do
  mkdir -p "$XDG_DATA_HOME/$folder"
  printf '{"version":1,"completed":true,"menuBarHintSeen":true}' >"$XDG_DATA_HOME/$folder/welcome.json"
done

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$root/bus.address" 4>"$root/bus.pid"
bus_pid=$(cat "$root/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$root/bus.address")
export DBUS_SESSION_BUS_ADDRESS

"$standins" wm >"$root/wm.out" 2>&1 &
wm_pid=$!
wait_for 10 grep -qx ready "$root/wm.out" || fail "the stand-in window manager did not start: $(cat "$root/wm.out")"

stop_app() {
  kill -TERM "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "SIGTERM ended the app with status $status"
}
geometry() { # "x y w h" of a window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
skips_task_bars() { # the window asks to be left out of task bars and pagers
  local states
  states=$(xprop -id "$1" _NET_WM_STATE)
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$states" && grep -q _NET_WM_STATE_SKIP_PAGER <<<"$states"
}
strip=""
find_strip() { strip=$(xdotool search --name "QuillonTodo menu bar" 2>/dev/null | head -1); [ -n "$strip" ]; }

# 1. Automatic mode: the tray, since this window manager does not keep docks in place.
items_file=$root/items
: >"$items_file"
"$tray" serve "$items_file" &
tray_pid=$!
wait_for 10 bash -c "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q true" \
  || fail "the tray did not take its name on the bus"
QT_QPA_PLATFORM=wayland "$app" 2>"$root/app.err" &
app_pid=$!
wait_for 30 bash -c "[ \$(wc -l <\"$items_file\") -ge 6 ]" \
  || fail "the items did not go to the tray: $(tr '\n' ' ' <"$items_file"); stderr: $(cat "$root/app.err")"
find_strip && fail "a strip window exists beside the tray"
grep -q "does not keep docks in place" "$root/app.err" || fail "the app did not say why it chose the tray: $(cat "$root/app.err")"
todo_service=""
for service in $(cat "$items_file"); do
  "$tray" describe "$service" | grep -q '^menu /NO_DBUSMENU' || continue
  "$tray" activate "$service" 600 12 || fail "Activate failed on $service"
  wait_for 10 has_records panel.opened '"reason":"click"' 1 || fail "Activate on $service opened no panel"
  todo_service=$service
  break
done
[ -n "$todo_service" ] || fail "no module item in the tray"
echo "automatic: $(wc -l <"$items_file") tray items, a panel opened from $todo_service"
stop_app
kill "$tray_pid"
wait "$tray_pid" 2>/dev/null || true
tray_pid=""

# 2. The strip asked for by name, tiled by the window manager.
QT_QPA_PLATFORM=wayland "$app" --menu-bar=strip 2>"$root/app.err" &
app_pid=$!
wait_for 30 find_strip || fail "no strip window: $(cat "$root/app.err")"
tiled() { read -r sx sy sw sh <<<"$(geometry "$strip")"; [ "$sx" -eq 2 ] && [ "$sy" -eq 57 ]; }
wait_for 15 tiled || fail "the stand-in did not tile the strip (at $sx,$sy)"
echo "strip tiled at $sx,$sy ${sw}x$sh"
runs=()
items_drawn() {
  mapfile -t runs < <("$probe" --band 24 --gap 6 --top "$sy" --left "$sx" --width "$sw")
  [ "${#runs[@]}" -ge 6 ]
}
wait_for 30 items_drawn || fail "the strip never showed its items: $(printf '%s; ' "${runs[@]}")"
focus=$(xdotool getwindowfocus 2>/dev/null || echo none)
[ "$focus" != "$strip" ] || fail "the strip took the keyboard focus"
xprop -id "$strip" WM_PROTOCOLS | grep -q WM_TAKE_FOCUS && fail "the strip offers WM_TAKE_FOCUS"
skips_task_bars "$strip" || fail "the strip may be listed in task bars: $(xprop -id "$strip" _NET_WM_STATE)"

read -r todo_left todo_right <<<"${runs[0]}"
xdotool mousemove $(( (todo_left + todo_right) / 2 )) $(( sy + 12 )) click 1
wait_for 15 has_records panel.opened '"reason":"click"' 1 \
  || fail "a click on the tiled strip opened no panel: $(log_lines | grep -F panel.open | tail -2)"
has_records panel.open_rejected '"event"' 1 && fail "a click was refused: $(log_lines | grep -F panel.open_rejected | tail -1)"
panel=""
find_our_panel() {
  panel=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | while read -r w; do
    read -r wx wy ww wh <<<"$(geometry "$w")"
    [ "$ww" -eq 404 ] && echo "$w $wx $wy"
  done | head -1)
  [ -n "$panel" ]
}
wait_for 15 find_our_panel || fail "no 404 px wide panel window is shown"
read -r panel_window panel_x panel_y <<<"$panel"
echo "to-do panel at $panel_x,$panel_y under the item at x=$todo_left..$todo_right, y=$sy"
[ "$panel_y" -ge $(( sy + 24 )) ] && [ "$panel_y" -le $(( sy + 24 + 6 )) ] || fail "the panel is not right under the item (y=$panel_y)"
[ "$panel_x" -le "$todo_right" ] && [ $(( panel_x + 404 )) -ge "$todo_left" ] || fail "the panel is not under its item"
skips_task_bars "$panel_window" || fail "the panel may be listed in task bars: $(xprop -id "$panel_window" _NET_WM_STATE)"
stop_app
grep -qi "abort\|could not find the qt platform plugin" "$root/app.err" && fail "Qt complained: $(cat "$root/app.err")"

# 3. No X display: a message instead of Qt's abort.
status=0
env -u DISPLAY QT_QPA_PLATFORM=wayland "$app" >"$root/none.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without any display the app ended with status $status: $(cat "$root/none.out")"
grep -q "no display can be reached" "$root/none.out" || fail "no clear message without a display: $(cat "$root/none.out")"
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland*.so >/dev/null 2>&1; then
  # A Wayland compositor's socket, without Qt's Wayland plugin installed.
  "$standins" wayland-socket "$XDG_RUNTIME_DIR/wayland-quillon" >"$root/socket.out" 2>&1 &
  socket_pid=$!
  wait_for 10 grep -qx ready "$root/socket.out" || fail "no stand-in Wayland socket"
  status=0
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-quillon "$app" >"$root/wayland.out" 2>&1 || status=$?
  kill "$socket_pid" 2>/dev/null || true
  [ "$status" -eq 1 ] || fail "with Wayland but no plugin the app ended with status $status: $(cat "$root/wayland.out")"
  grep -q "qt6-wayland" "$root/wayland.out" || fail "the message does not name qt6-wayland: $(cat "$root/wayland.out")"
fi
echo "without X: $(head -1 "$root/none.out")"
echo "1 passed, 0 failed"

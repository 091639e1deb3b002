#!/usr/bin/env bash
# The installed app's first-run welcome on a real X server with a real window manager
# (xfwm4; run inside xvfb-run by ctest): a fresh home shows the welcome and writes it
# pending; a press on the window's background drags the window; SIGTERM while it
# shows ends the app normally and leaves the welcome pending, so the next start
# shows it again.
#   WelcomeEndToEnd.sh <bundle bin/quillon-todo>
set -euo pipefail
app=$1

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
for tool in xfwm4 dbus-run-session xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

# The window manager reads its settings through a session bus of its own.
if [ -z "${QUILLON_E2E_ROOT:-}" ]; then
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  status=0
  dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$QUILLON_E2E_ROOT" 2>/dev/null || { sleep 0.5; rm -rf "$QUILLON_E2E_ROOT" || true; }
  exit "$status"
fi

root=$QUILLON_E2E_ROOT
wm_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER

welcome_file() { cat "$XDG_DATA_HOME"/QuillonTodo*/welcome.json 2>/dev/null || true; }
pending='{"version":1,"completed":false,"menuBarHintSeen":false}'
geometry() { # "x y" of a window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}
# The app's visible 780 px wide window: the welcome.
welcome=""
find_welcome() {
  local w
  welcome=""
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -eq 780 ]; then welcome=$w; return 0; fi
  done
  return 1
}
start_app() {
  "$app" &
  app_pid=$!
  wait_for 30 find_welcome || fail "no welcome window on start $1"
}
stop_app() {
  kill -TERM "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "SIGTERM ended the app with status $status"
}

xfwm4 --compositor=off >"$root/xfwm4.log" 2>&1 &
wm_pid=$!
wait_for 30 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "xfwm4 did not start"

start_app 1
[ "$(welcome_file)" = "$pending" ] || fail "a fresh home did not write the pending welcome: $(welcome_file)"
echo "start 1: the welcome shows, welcome.json pending"

# Dragging by the background: the empty top-left corner of the header.
read -r x y < <(geometry "$welcome")
xdotool mousemove $((x + 30)) $((y + 30))
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((x + 30 + step * 12)) $((y + 30 + step * 7))
  sleep 0.03
done
xdotool mouseup 1
moved() { read -r nx ny < <(geometry "$welcome"); [ $((nx - x)) -ge 100 ] && [ $((ny - y)) -ge 50 ]; }
wait_for 10 moved || fail "dragging the background did not move the window (from $x,$y to $nx,$ny)"
echo "drag: the window moved from $x,$y to $nx,$ny"
[ "$(welcome_file)" = "$pending" ] || fail "the drag changed welcome.json: $(welcome_file)"

stop_app
[ "$(welcome_file)" = "$pending" ] || fail "SIGTERM during the welcome finished it: $(welcome_file)"
[ "$(log_lines | grep -cF '"event":"normal_exit"')" -ge 1 ] || fail "no normal_exit record"
echo "SIGTERM: normal exit, welcome.json still pending"

start_app 2
echo "start 2: the welcome shows again"
stop_app
[ "$(welcome_file)" = "$pending" ] || fail "the second SIGTERM finished the welcome: $(welcome_file)"
echo "1 passed, 0 failed"

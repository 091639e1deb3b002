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
  rerun_in_session_bus "$0" "$@"
fi

root=$QUILLON_E2E_ROOT
wm_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  end_processes $wm_pid
}
on_exit cleanup
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER
# The desktop's programs would start an accessibility bus first, slow on a loaded machine.
export NO_AT_BRIDGE=1

welcome_file() { cat "$XDG_DATA_HOME"/QuillonTodo*/welcome.json 2>/dev/null || true; }
pending='{"version":1,"completed":false,"menuBarHintSeen":false}'
# The app's visible 780 px wide window: the welcome.
welcome=""
find_welcome() { find_window_of "$app_pid" 780 && welcome=${found_window%% *}; }
start_app() {
  "$app" 2>"$root/app.err" &
  app_pid=$!
  wait_for 60 find_welcome || fail "no welcome window on start $1: $(cat "$root/app.err")"
}

xfwm4 --compositor=off >"$root/xfwm4.log" 2>&1 &
wm_pid=$!
wm_running() { local check; check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *"window id"* ]]; }
wait_for 120 wm_running || fail "xfwm4 did not start: $(cat "$root/xfwm4.log")"

welcome_pending() { [ "$(welcome_file)" = "$pending" ]; }
start_app 1
wait_for 30 welcome_pending || fail "a fresh home did not write the pending welcome: $(welcome_file)"
echo "start 1: the welcome shows, welcome.json pending"

# Dragging by the background: the empty top-left corner of the header. The window manager
# takes the drag over once the app has asked it to, a moment after the press (long on a
# loaded machine): the button stays down and the pointer stirs until the window follows,
# then goes the rest of the way.
window_geometry "$welcome" || fail "the welcome window went away"
x=$win_x y=$win_y nx=$x ny=$y
press() { xdotool "$@" || fail "xdotool $* failed"; }
press mousemove $((x + 30)) $((y + 30))
press mousedown 1
stir=0
following() {
  stir=$(( 1 - stir ))
  press mousemove $((x + 42 + stir)) $((y + 37 + stir))
  window_geometry "$welcome" && nx=$win_x ny=$win_y && { [ "$nx" -ne "$x" ] || [ "$ny" -ne "$y" ]; }
}
wait_for 30 following || { xdotool mouseup 1; fail "a press on the background did not start a drag: the window stayed at $x,$y"; }
for step in 2 3 4 5 6 7 8 9 10; do
  press mousemove $((x + 30 + step * 12)) $((y + 30 + step * 7))
  sleep 0.03
done
moved() { window_geometry "$welcome" && nx=$win_x ny=$win_y && [ $((nx - x)) -ge 100 ] && [ $((ny - y)) -ge 50 ]; }
wait_for 30 moved || { xdotool mouseup 1; fail "dragging the background did not move the window (from $x,$y to $nx,$ny)"; }
press mouseup 1
echo "drag: the window moved from $x,$y to $nx,$ny"
[ "$(welcome_file)" = "$pending" ] || fail "the drag changed welcome.json: $(welcome_file)"

stop_app
[ "$(welcome_file)" = "$pending" ] || fail "SIGTERM during the welcome finished it: $(welcome_file)"
has_records normal_exit "" 1 || fail "no normal_exit record"
echo "SIGTERM: normal exit, welcome.json still pending"

start_app 2
echo "start 2: the welcome shows again"
stop_app
[ "$(welcome_file)" = "$pending" ] || fail "the second SIGTERM finished the welcome: $(welcome_file)"
echo "1 passed, 0 failed"

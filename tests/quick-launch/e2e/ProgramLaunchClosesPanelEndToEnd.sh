#!/usr/bin/env bash
# An application shortcut launched from the quick-launch panel of the installed app on a
# real desktop (run inside xvfb-run by ctest): xfwm4 and a top xfce4-panel on a private
# session bus. The shortcut is XTerm's own Desktop Entry; a click on its tile starts
# XTerm, which takes the keyboard at once, before the app counts it as started. The
# panel closes, and its record gives the reason "launch", never "outside_click" or
# "app_inactive". The tile is found where a screen reader finds it (AT-SPI), so the
# accessibility bus is on; ends with 77 (not run) where at-spi2-core is not installed.
#   ProgramLaunchClosesPanelEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
set -euo pipefail
app=$1
reader=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "the shortcut's tile cannot be found"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xdotool xprop xterm; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done
xterm_entry=/usr/share/applications/debian-xterm.desktop
[ -f "$xterm_entry" ] || fail "XTerm's Desktop Entry $xterm_entry is missing (package xterm)"

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
pids=()
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  end_processes "${pids[@]}"
  # The XTerm the app started belongs to this run alone (its private home).
  for pid in $(pgrep -u "$(id -u)" -x xterm 2>/dev/null || true); do
    [ "$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -cxF "HOME=$HOME" || true)" -gt 0 ] && kill "$pid" 2>/dev/null
  done
}
on_exit cleanup
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS

start_accessibility_bus "$root"

# The desktop: its settings daemon, the window manager (which gives a new window the
# keyboard) and its top panel.
start_xfce_desktop "$root"

# One application shortcut: XTerm, with the bookmark the app makes of a chosen entry (its
# path, file identity and desktop-file ID).
skip_welcome
bookmark=$(printf '{"v":1,"path":"%s","dev":%s,"ino":%s,"app":"debian-xterm.desktop"}' \
  "$xterm_entry" "$(stat -c %d "$xterm_entry")" "$(stat -c %i "$xterm_entry")" | base64 -w0)
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"hasPinnedOnce":true,"upper":[],"lower":[{"id":"0B6F9D2A-1C3E-4F5A-8B7C-9D0E1F2A3B4C","name":"XTerm","kind":1,"url":"file://%s","bookmark":"%s"}]}' \
    "$xterm_entry" "$bookmark" >"$XDG_DATA_HOME/$folder/shortcuts.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

# Sets cx cy to the centre of the shown object named $1, as a screen reader finds it.
tree="" reader_said="" cx="" cy=""
find_control() {
  local role x y width height name found=""
  tree=$("$reader" QuillonTodo 2>"$root/reader.err") || { reader_said=$(cat "$root/reader.err"); return 1; }
  tree=$(cut -f2- <<<"$tree")
  while IFS=$'\t' read -r role x y width height name; do
    if [ "$name" = "$1" ] && [[ $x =~ ^-?[0-9]+$ && $y =~ ^-?[0-9]+$ && $width =~ ^[1-9] ]]; then
      cx=$(( x + width / 2 )) cy=$(( y + height / 2 )) found=1
    fi
  done <<<"$tree"
  [ -n "$found" ] && return 0
  reader_said="nothing shown is named \"$1\"; the named objects: $(cut -f1,6 <<<"$tree" | grep -v $'\t$' | tr '\t\n' ': ' | tail -c 1500)"
  return 1
}
quick_launch_closes() { count_records panel.closed '"module":"quickLaunch"'; }
closed_more_than() { [ "$(quick_launch_closes)" -gt "$1" ]; }
opened_more_than() { [ "$(count_records panel.opened '"module":"quickLaunch"')" -gt "$1" ]; }
xterm_shown() { [ -n "$(shown_windows --class XTerm)" ]; }

# The panel, opened by a click on the strip's quick-launch item.
wait_for 120 find_control "打开快捷启动" ||
  fail "the strip's quick-launch item never showed: $reader_said; app: $(tail -c 600 "$root/app.err")"
opened=$(count_records panel.opened '"module":"quickLaunch"')
xdotool mousemove "$cx" "$cy" click 1 || fail "xdotool could not click the quick-launch item"
wait_for 30 opened_more_than "$opened" || fail "a click on the quick-launch item did not open its panel"
wait_for 30 find_control "打开XTerm" || fail "the panel shows no XTerm tile: $reader_said"

# A click on the tile: XTerm starts and takes the keyboard; the panel closes for the launch.
closed=$(quick_launch_closes)
xdotool mousemove "$cx" "$cy" click 1 || fail "xdotool could not click the XTerm tile"
wait_for 60 xterm_shown || fail "the click on the tile started no XTerm: $(log_lines | grep -F quickLaunch | tail -n 3)"
wait_for 30 closed_more_than "$closed" ||
  fail "the panel did not close after XTerm started: $(last_record panel.closed '"module":"quickLaunch"')"
record=$(last_record panel.closed '"module":"quickLaunch"')
[[ $record == *'"reason":"launch"'* ]] || fail "the panel closed by the launch is recorded as: $record"
echo "XTerm started from its tile: the panel closed with the reason launch"

# Nothing else closed it: one close for one launch. (A click elsewhere while no launch is
# pending keeps its own reason: the shell's unit tests and LaunchEndToEnd.sh.)
[ "$(quick_launch_closes)" -eq $(( closed + 1 )) ] ||
  fail "more than one close followed the launch: $(log_lines | grep -F panel.closed | tail -n 3)"
stop_app
echo "1 passed, 0 failed"

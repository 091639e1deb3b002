#!/usr/bin/env bash
# The installed app as a screen reader meets it (run inside xvfb-run by ctest): on a real
# desktop (xfwm4 and a top xfce4-panel on a private session bus) with the desktop's
# accessibility bus and a screen reader switched on, the app registers on the bus, its
# menu-bar strip's items come in the order they are drawn, left to right, and the motto
# item is named after the motto it shows. Ends with 77 (not run) where at-spi2-core,
# which serves the accessibility bus, is not installed.
#   DesktopAccessibilityEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
set -euo pipefail
app=$1
reader=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
# The program the desktop's session bus starts for org.a11y.Bus. The tests' own bus starts
# nothing, so the script starts it itself.
bus_launcher=$(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.a11y.Bus.service 2>/dev/null || true)
if [ ! -x "${bus_launcher%% *}" ]; then
  echo "SKIP: at-spi2-core is not installed (no org.a11y.Bus service): no accessibility bus to read"
  e2e_reason_given=1
  exit 77
fi
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

if [ -z "${QUILLON_E2E_ROOT:-}" ]; then
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  # The accessibility bus keeps its settings under the home folder: a private one.
  export HOME=$QUILLON_E2E_ROOT/home
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  cp "$here/xfce/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
  rerun_in_session_bus "$0" "$@"
fi

root=$QUILLON_E2E_ROOT
pids=()
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
on_exit cleanup
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS

# The accessibility bus, as a desktop session has it. It keeps the screen reader's switch
# in GSettings; without the desktop's settings service on this bus the switch would fall
# back at once, so it is kept in memory.
GSETTINGS_BACKEND=memory $bus_launcher >"$root/a11y-bus.log" 2>&1 &
pids+=($!)
wait_for 60 bus_name_owned org.a11y.Bus || fail "the accessibility bus did not start: $(cat "$root/a11y-bus.log")"
# A screen reader switches this on as it starts; the app reads it as it starts.
a11y_status() { # <property> [variant]: sets it when given a value, else prints it
  if [ $# -gt 1 ]; then
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
  else
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
      string:org.a11y.Status "string:$1"
  fi
}
a11y_status ScreenReaderEnabled true || fail "the accessibility bus refused the screen reader's switch"
screen_reader_on() { local reply; reply=$(a11y_status ScreenReaderEnabled) && [[ $reply == *"boolean true"* ]]; }
screen_reader_on || fail "the screen reader's switch did not stay on: $(a11y_status ScreenReaderEnabled 2>&1)"

# The desktop: its settings daemon, the window manager and its top panel, which join the
# accessibility bus first, as on a desktop that started before the app (they publish the
# bus's address on the root window, where Qt finds it too).
xfconfd_pid=""
start_xfconfd "$root"
pids+=("$xfconfd_pid")
xfwm4 --compositor=off >"$root/xfwm4.log" 2>&1 &
pids+=($!)
wm_running() { local check; check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) && [[ $check == *"window id"* ]]; }
wait_for 120 wm_running || fail "xfwm4 did not start: $(cat "$root/xfwm4.log")"
xfce4-panel --disable-wm-check >"$root/panel.log" 2>&1 &
pids+=($!)

# One motto, shown in the menu bar.
motto="Stay curious"
skip_welcome
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"state":{"items":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F1","text":"%s","region":"displayed","createdAt":700000000}],"mode":"vertical","interval":15}}' \
    "$motto" >"$XDG_DATA_HOME/$folder/mottos.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

# The strip's items as the reader finds them: the push buttons beside the motto item (its
# parent's children), in the order they come, as "<x> <width> <name>" lines.
motto_name="座右铭：$motto"
items=() reader_said=""
read_strip() {
  local tree depths=() roles=() xs=() widths=() names=() depth role x y width height name m=-1 i
  tree=$("$reader" QuillonTodo 2>"$root/reader.err") || { reader_said=$(cat "$root/reader.err"); return 1; }
  while IFS=$'\t' read -r depth role x y width height name; do
    depths+=("$depth") roles+=("$role") xs+=("$x") widths+=("$width") names+=("$name")
    [ "$m" -lt 0 ] && [ "$role" = "push button" ] && [ "$name" = "$motto_name" ] && m=$(( ${#depths[@]} - 1 ))
  done <<<"$tree"
  if [ "$m" -lt 0 ]; then
    reader_said="no push button is named \"$motto_name\"; the buttons: $(for i in "${!roles[@]}"; do
      [ "${roles[i]}" = "push button" ] && printf '%s; ' "${names[i]}"; done)"
    return 1
  fi
  depths+=(-1)  # the end of the tree
  i=$m
  while [ "$i" -gt 0 ] && [ "${depths[i]}" -ge "${depths[m]}" ]; do i=$(( i - 1 )); done
  items=()
  for (( i = i + 1; depths[i] >= depths[m]; i++ )); do
    [ "${depths[i]}" -eq "${depths[m]}" ] && [ "${roles[i]}" = "push button" ] && [[ ${widths[i]} =~ ^[1-9][0-9]*$ ]] &&
      items+=("${xs[i]} ${widths[i]} ${names[i]}")
  done
  # Every item of the strip: to-do, Pomodoro, motto, quick launch, system status, the app.
  [ "${#items[@]}" -ge 6 ] || { reader_said="${#items[@]} items: $(printf '%s; ' "${items[@]}")"; return 1; }
}
# Left to right: each item starts right of where the one before it ends. The strip may
# still be laying out (it moves below the desktop's panel as that shows), so the items are
# read again until they are, and only a fault reaches the deadline.
items_left_to_right() {
  local item x width name last_end=-1
  for item in "${items[@]}"; do
    read -r x width name <<<"$item"
    if [ "$x" -lt "$last_end" ]; then
      reader_said="\"$name\" at x=$x comes after an item that ends at $last_end: $(printf '%s; ' "${items[@]}")"
      return 1
    fi
    last_end=$(( x + width ))
  done
}
strip_read_left_to_right() { read_strip && items_left_to_right; }
wait_for 120 strip_read_left_to_right ||
  fail "a screen reader does not meet the strip's items left to right: $reader_said; app: $(tail -c 600 "$root/app.err")"
echo "the strip as a screen reader meets it:"
printf '  %s\n' "${items[@]}"

stop_app
echo "1 passed, 0 failed"

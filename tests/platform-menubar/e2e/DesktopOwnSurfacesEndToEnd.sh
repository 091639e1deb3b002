#!/usr/bin/env bash
# The installed app on a real Wayland desktop that runs it on XWayland, nested in this X
# server (DISPLAY), where the desktop's own surfaces are the compositor's and not X windows:
# - gnome: GNOME Shell 43 with the strip. A click on the top bar's empty part and one on
#   the empty desktop each close an open panel, three times each, and the keyboard is then
#   on no window of the app; a click on the open panel's own item still closes it as a
#   second click of the item, and a click into another program's window (xterm) closes it
#   with the keys typed next going into that window.
# - plasma: KWin 5.27 and plasmashell with the app's items in Plasma's tray. A click on the
#   panel's empty part closes an open panel, three times, the keyboard then on no window of
#   the app.
# The clicks are real pointer input of the compositor (xdotool on the X server the desktop
# is nested in). Skipped, with the reason, where the desktop is not installed.
#   DesktopOwnSurfacesEndToEnd.sh <bundle bin/quillon-todo> gnome|plasma
set -euo pipefail
app=$1
desktop=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
case $desktop in
  gnome) tools="gnome-shell dbus-run-session xterm" ;;
  plasma) tools="kwin_wayland plasmashell kded5 dbus-run-session" ;;
  *) fail "no such desktop: $desktop (gnome or plasma)" ;;
esac
for tool in $tools Xwayland dbus-daemon dbus-send xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/packages.txt)"
done
activity_manager=/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd
[ "$desktop" != plasma ] || [ -x "$activity_manager" ] || skip "kactivitymanagerd is not installed (scripts/packages.txt)"
python=/usr/bin/python3
[ -x "$python" ] && "$python" -c 'from PIL import ImageGrab' 2>/dev/null || skip "the system's python3 with Pillow (python3-pil) is missing"
[ -n "${DISPLAY:-}" ] || fail "no X server to nest the desktop in (run under run-on-own-x-server)"
host=$DISPLAY

root=$(mktemp -d)
app_pid=""
compositor_pid=""
session_pid=""
# Every process of this run's desktop: known by its private runtime folder, whoever started it.
desktop_pids() {
  local pid
  for pid in /proc/[0-9]*; do
    pid=${pid#/proc/}
    [ "$pid" = "$$" ] && continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "$pid"
  done
  return 0
}
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  # The compositor first: its session bus ends with it.
  end_processes $compositor_pid
  end_processes $session_pid
  # shellcheck disable=SC2046 # one pid a word
  end_processes $(desktop_pids)
  if [ -n "${QUILLON_E2E_KEEP:-}" ]; then echo "kept: $root"; else rm -rf "$root"; fi
}
on_exit cleanup
use_private_xdg_folders "$root"
export HOME=$root/home LANG=C.UTF-8
mkdir -p "$HOME"
unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES WAYLAND_DISPLAY SWAYSOCK SESSION_MANAGER XAUTHORITY
skip_welcome
socket=wayland-quillon-$$
export XDG_SESSION_TYPE=wayland NO_AT_BRIDGE=1 GTK_A11Y=none

# The compositor and, in it, the X server the app runs on.
if [ "$desktop" = gnome ]; then
  # No logind here: a stand-in system bus.
  dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="unix:path=$XDG_RUNTIME_DIR/system_bus_socket" \
    --fork --print-pid >"$root/system-bus.pid"
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus_socket
  export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
  MUTTER_DEBUG_DUMMY_MODE_SPECS=1440x900 \
    dbus-run-session -- gnome-shell --nested --wayland --wayland-display="$socket" --sm-disable >"$root/desktop.log" 2>&1 &
  session_pid=$!
  compositor_name=gnome-shell
else
  # A screen locker that comes on after minutes of no input (a slow run) would take the clicks.
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
  # The installed kwin_wayland carries a file capability that exec may refuse: a plain copy runs.
  cp "$(command -v kwin_wayland)" "$root/kwin_wayland"
  export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1
  QT_QPA_PLATFORM=wayland dbus-run-session -- "$root/kwin_wayland" --x11-display "$host" --xwayland \
    --socket "$socket" --width 1440 --height 900 >"$root/desktop.log" 2>&1 &
  session_pid=$!
  compositor_name=kwin_wayland
fi
compositor_ready() {
  local xwayland args
  compositor_pid=$(pgrep -P "$session_pid" -x "$compositor_name") || return 1
  xwayland=$(pgrep -P "$compositor_pid" -x Xwayland) || return 1
  args=$(ps -o args= -p "$xwayland") || return 1
  # The display is Xwayland's first argument; its authority file follows -auth where given.
  export DISPLAY
  DISPLAY=$(awk '{ print $2 }' <<<"$args")
  [[ $DISPLAY == :* ]] || return 1
  if [[ $args == *"-auth "* ]]; then
    XAUTHORITY=${args##*-auth }
    export XAUTHORITY=${XAUTHORITY%% *}
  else
    XAUTHORITY=$(tr '\0' '\n' <"/proc/$xwayland/environ" 2>/dev/null | sed -n 's/^XAUTHORITY=//p')
    [ -n "$XAUTHORITY" ] && export XAUTHORITY || unset XAUTHORITY
  fi
  export "$(tr '\0' '\n' <"/proc/$compositor_pid/environ" | grep -E '^DBUS_SESSION_BUS_ADDRESS=')"
  wm_running
}
wait_for 90 compositor_ready || fail "$compositor_name did not come up with XWayland: $(tail -c 1500 "$root/desktop.log")"
export WAYLAND_DISPLAY=$socket
on_host() { DISPLAY=$host XAUTHORITY= xdotool "$@"; }

if [ "$desktop" = gnome ]; then
  # GNOME Shell starts in the overview: leave it for the desktop.
  overview_active() {
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Get \
      string:org.gnome.Shell string:OverviewActive 2>/dev/null | grep -q 'boolean true'
  }
  shell_answers() { dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell \
    org.freedesktop.DBus.Properties.Get string:org.gnome.Shell string:OverviewActive >/dev/null 2>&1; }
  wait_for 60 shell_answers || fail "GNOME Shell does not answer on its bus"
  leave_overview() { overview_active || return 0; on_host key Escape; sleep 0.3; ! overview_active; }
  wait_for 30 leave_overview || fail "GNOME Shell stayed in its overview"
else
  QT_QPA_PLATFORM=wayland kded5 >"$root/kded5.log" 2>&1 &
  QT_QPA_PLATFORM=wayland "$activity_manager" >"$root/kamd.log" 2>&1 &
  wait_for 30 bus_name_owned org.kde.StatusNotifierWatcher || fail "kded5 did not bring the status-notifier watcher"
  QT_QPA_PLATFORM=wayland plasmashell --no-respawn >"$root/plasmashell.log" 2>&1 &
  # The panel is up once KWin leaves its room out of the work area it tells X clients.
  panel_reserved() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 0, 1440, [0-8][0-9]*$'; }
  wait_for 90 panel_reserved || fail "plasmashell's panel did not come: $(xprop -root _NET_WORKAREA 2>&1) $(tail -c 1500 "$root/plasmashell.log")"
fi

if [ "$desktop" = gnome ]; then bar=strip; else bar=tray; fi
QT_QPA_PLATFORM=xcb "$app" --menu-bar=$bar >"$root/app.out" 2>"$root/app.err" &
app_pid=$!

# The app's windows and where the keyboard is.
app_windows() { xdotool search --all --pid "$app_pid" 2>/dev/null || true; }
keyboard_on_app() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  app_windows | grep -qxF "$focus"
}
opened() { count_records panel.opened; }
closes() { count_records panel.closed "$1"; }

if [ "$desktop" = gnome ]; then
  # The to-do item, the strip's left-most: the first column of ink from the strip's left edge.
  strip_shown() {
    local id
    id=$(xdotool search --onlyvisible --name '^QuillonTodo menu bar$' 2>/dev/null) || return 1
    strip_geometry=$(xwininfo -id "${id%%$'\n'*}" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
      /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    [ -n "$strip_geometry" ]
  }
  wait_for 60 strip_shown || fail "the strip did not show: $(tail -c 800 "$root/app.err")"
  find_todo_item() {
    todo_item=$(DISPLAY=$host XAUTHORITY= "$python" - $strip_geometry <<'EOF'
import sys
from PIL import ImageGrab
x, y, w, h = map(int, sys.argv[1:5])
im = ImageGrab.grab().convert("RGB")
back = im.getpixel((x + 1, y + h // 2))
for column in range(x + 2, x + w):
    if any(sum(abs(a - b) for a, b in zip(im.getpixel((column, row)), back)) > 120 for row in range(y + 4, y + h - 4)):
        print(column + 6, y + h // 2)
        sys.exit(0)
sys.exit(1)
EOF
    ) && [ -n "$todo_item" ]
  }
  wait_for 30 find_todo_item || fail "no item drawn on the strip at $strip_geometry"
  read -r item_x item_y <<<"$todo_item"
  open_panel() { on_host mousemove "$item_x" "$item_y" click 1; }
  # The top bar's empty part (left of the clock, right of Activities) and the empty desktop.
  targets="top-bar:300,12 desktop:300,600"
else
  # The to-do item is the one whose Title carries the first place of the bar's order; the tray
  # activates it with the click's place, which the panel opens above.
  todo_service=""
  find_todo_item() {
    local entry service path
    todo_service=""
    for entry in $(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p'); do
      service=${entry%%/*} path=/${entry#*/}
      if dbus-send --session --print-reply --dest="$service" "$path" org.freedesktop.DBus.Properties.Get \
          string:org.kde.StatusNotifierItem string:Title 2>/dev/null | grep -q '"QuillonTodo 01 '; then
        todo_service=$service todo_path=$path
      fi
    done
    [ -n "$todo_service" ]
  }
  wait_for 60 find_todo_item || fail "the to-do item did not reach Plasma's tray: $(tail -c 800 "$root/app.err")"
  open_panel() {
    dbus-send --session --print-reply --dest="$todo_service" "$todo_path" org.kde.StatusNotifierItem.Activate \
      int32:1070 int32:878 >/dev/null
  }
  # The panel's empty part, between the task manager's start and the tray.
  targets="panel:700,878"
fi

# The pixels around a place ($1 = x,y) as the compositor shows them, into $2: what covers
# the surface there while a panel is open must not show.
around() { DISPLAY=$host XAUTHORITY= "$python" - "${1%,*}" "${1#*,}" "$2" <<'EOF'
import sys
from PIL import ImageGrab
x, y = int(sys.argv[1]), int(sys.argv[2])
ImageGrab.grab(bbox=(x - 40, max(0, y - 10), x + 40, y + 10)).save(sys.argv[3])
EOF
}
same_pictures() { "$python" - "$1" "$2" <<'EOF'
import sys
from PIL import Image, ImageChops
a, b = (Image.open(name).convert("RGB") for name in sys.argv[1:3])
sys.exit(0 if ImageChops.difference(a, b).getbbox() is None else 1)
EOF
}

# Each target, three times: open the to-do panel, click there, and the panel goes with the
# keyboard, which no window of the app keeps.
for target in $targets; do
  name=${target%%:*} place=${target#*:}
  for round in 1 2 3; do
    before_open=$(opened) before_close=$(closes '"reason":"outside_click"')
    [ "$round" -gt 1 ] || around "$place" "$root/$name-closed.png"
    open_panel || fail "the to-do item could not be clicked"
    wait_for 20 has_more_records panel.opened "" "$before_open" || fail "$name, round $round: no panel opened: $(tail -c 600 "$root/app.err")"
    wait_for 20 keyboard_on_app || fail "$name, round $round: the open panel does not have the keyboard"
    sleep 0.3  # the panel settled, as a user's next click comes
    if [ "$round" = 1 ]; then
      around "$place" "$root/$name-open.png"
      same_pictures "$root/$name-closed.png" "$root/$name-open.png" ||
        fail "the $name around $place looks different while the panel is open (QUILLON_E2E_KEEP=1 keeps $name-*.png)"
    fi
    on_host mousemove "${place%,*}" "${place#*,}" click 1
    wait_for 10 has_more_records panel.closed '"reason":"outside_click"' "$before_close" ||
      fail "$name, round $round: a click at $place left the panel open: $(last_record panel.opened)"
    ! keyboard_on_app || fail "$name, round $round: the panel closed but the app kept the keyboard"
  done
  echo "$desktop: three clicks on the $name closed the panel"
done

if [ "$desktop" = gnome ]; then
  # The open panel's own item is not covered: a second click there closes it as a toggle.
  before_open=$(opened) before_close=$(closes '"reason":"toggle"')
  open_panel
  wait_for 20 has_more_records panel.opened "" "$before_open" || fail "the item no longer opens its panel"
  sleep 0.3
  open_panel
  wait_for 10 has_more_records panel.closed '"reason":"toggle"' "$before_close" ||
    fail "a second click on the item did not close its panel: $(last_record panel.closed)"
  echo "gnome: a second click on the item closed its panel"

  # Another program's window is not covered: a click into it closes the panel and the keys follow.
  typed=$root/typed
  : >"$typed"
  xterm -geometry 60x10+100+300 -e sh -c "cat >> '$typed'" >"$root/xterm.log" 2>&1 &
  xterm_pid=$!
  terminal_shown() {
    local id
    id=$(xdotool search --onlyvisible --pid "$xterm_pid" 2>/dev/null) || return 1
    terminal=$(xwininfo -id "${id%%$'\n'*}" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
      /Width:/ {w=$2} /Height:/ {h=$2} END {print int(x + w / 2), int(y + h / 2)}')
    [ -n "$terminal" ]
  }
  wait_for 30 terminal_shown || fail "xterm did not show: $(cat "$root/xterm.log")"
  read -r term_x term_y <<<"$terminal"
  before_open=$(opened) before_close=$(closes '"reason":"outside_click"')
  open_panel
  wait_for 20 has_more_records panel.opened "" "$before_open" || fail "the item did not open its panel beside xterm"
  wait_for 20 keyboard_on_app || fail "the panel opened beside xterm does not have the keyboard"
  sleep 0.3
  on_host mousemove "$term_x" "$term_y" click 1
  wait_for 10 has_more_records panel.closed '"reason":"outside_click"' "$before_close" ||
    fail "a click into xterm left the panel open"
  on_host type --delay 30 "into the terminal"
  on_host key Return
  wait_for 10 grep -qF "into the terminal" "$typed" || fail "the words typed after the click did not reach xterm: $(cat "$typed")"
  kill "$xterm_pid" 2>/dev/null || true
  echo "gnome: a click into xterm closed the panel and the keys went there"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the app ended: $(tail -c 800 "$root/app.err")"

#!/usr/bin/env bash
# The installed app on a real desktop that ignores docks: headless sway with XWayland and
# waybar as its tray, a pointer and keyboard through wayvnc that stay attached (rfb.py),
# foot as the terminal that had the keyboard. The desktops' own scripts drive it.
# - A pointer that jumps (a tablet, a touch screen, a fast mouse) from the to-do icon onto
#   the panel's add button keeps the panel open, the words typed at once become a to-do,
#   and a click back into the terminal closes the panel, its keys following it there
#   (sway_jumpclick.py --stay, ten times).
# - The panel, polled in sway's tree every 50 ms through those clicks and a dozen more
#   openings, is never seen anywhere but under the bar: not for a moment in the middle
#   of the screen, where sway puts a new floating window.
# - While the bar is away (waybar killed) the strip shows the items; a bar that returns
#   takes them again and the strip goes.
# Skipped, with the reason, where sway and its companions are not installed.
#   SwayEndToEnd.sh <bundle bin/quillon-todo> <the desktops folder with sway/ and noroot-drop.c>
# (QUILLON_DESKTOPS names that folder instead, for a checkout that has none beside it).
set -euo pipefail
app=$1
desktops=${QUILLON_DESKTOPS:-$2}

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
skip() {
  echo "SKIP: $*"
  e2e_reason_given=1
  exit 77
}
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
for tool in sway swaymsg waybar wayvnc foot grim Xwayland dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/packages.txt)"
done
# The desktops' scripts run on the system's Python, which has Pillow from Debian.
python=/usr/bin/python3
[ -x "$python" ] && "$python" -c 'import PIL' 2>/dev/null || skip "the system's python3 with Pillow (python3-pil) is missing"
for file in sway/sway_jumpclick.py sway/panel_rect_poll.py sway/rfb.py sway/waybar.json sway/waybar.css noroot-drop.c; do
  [ -f "$desktops/$file" ] || skip "the desktops folder has no $file ($desktops)"
done

root=$(mktemp -d)
pids=()
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  end_processes "${pids[@]}" ${sway_pid:-}
  stop_private_session_bus
  if [ -n "${QUILLON_E2E_KEEP:-}" ]; then echo "kept: $root"; else rm -rf "$root"; fi
}
on_exit cleanup
use_private_xdg_folders "$root"
export HOME=$root/home OUT=$root/out LANG=C.UTF-8
mkdir -p "$HOME" "$OUT"
unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES WAYLAND_DISPLAY DISPLAY SWAYSOCK SESSION_MANAGER
skip_welcome
start_private_session_bus "$root"

# sway refuses to start as root; the desktops' shim lets it (it unloads itself for sway's children).
preload=""
if [ "$(id -u)" = 0 ]; then
  cc -shared -fPIC -o "$root/noroot-drop.so" "$desktops/noroot-drop.c" || fail "the root shim for sway does not build"
  preload=$root/noroot-drop.so
fi
bar_command="waybar -c $desktops/sway/waybar.json -s $desktops/sway/waybar.css"
cat >"$root/sway.config" <<EOF
output HEADLESS-1 resolution 1440x900 position 0 0 bg #336699 solid_color
xwayland force
default_border normal 2
focus_follows_mouse no
exec $bar_command
EOF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway NO_AT_BRIDGE=1 GTK_A11Y=none \
  LD_PRELOAD=$preload sway -V -c "$root/sway.config" >"$root/sway.log" 2>&1 &
sway_pid=$!

sway_ready() {
  local socket display
  socket=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock") || return 1
  display=$(grep -o 'Starting Xwayland on :[0-9]*' "$root/sway.log" | tail -n 1) || return 1
  [ -n "$display" ] || return 1
  export SWAYSOCK=${socket%%$'\n'*} DISPLAY=${display##* }
  swaymsg -t get_version >/dev/null 2>&1
}
wait_for 60 sway_ready || fail "sway did not start: $(tail -c 1500 "$root/sway.log")"
for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
  [[ $socket == *.lock ]] || export WAYLAND_DISPLAY=${socket##*/}
done
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
wait_for 60 bus_name_owned org.kde.StatusNotifierWatcher || fail "waybar's tray did not come: $(tail -c 1500 "$root/sway.log")"

# The pointer and keyboard of wayvnc, kept attached by rfb.py.
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
wayvnc 127.0.0.1 "$port" >"$root/wayvnc.log" 2>&1 &
pids+=($!)
port_open() { "$python" -c "import socket; socket.create_connection(('127.0.0.1', $port), 1).close()" 2>/dev/null; }
wait_for 30 port_open || fail "wayvnc did not listen: $(cat "$root/wayvnc.log")"
"$python" "$desktops/sway/rfb.py" serve "127.0.0.1:$port" "$OUT/rfb.sock" >"$root/rfb.log" 2>&1 &
pids+=($!)
wait_for 30 test -S "$OUT/rfb.sock" || fail "rfb.py did not attach to wayvnc: $(cat "$root/rfb.log")"

# The terminal, which has the keyboard before any panel opens.
typed=$root/typed
: >"$typed"
foot -e sh -c "cat >> '$typed'" >"$root/foot.log" 2>&1 &
pids+=($!)
focused_window_is() { swaymsg -t get_tree 2>/dev/null | "$python" -c '
import json, sys
def walk(n):
    if n.get("focused"): return n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        f = walk(c)
        if f: return f
f = walk(json.load(sys.stdin)) or {}
sys.exit(0 if (f.get("app_id") or f.get("name") or "") == sys.argv[1] else 1)' "$1"; }
wait_for 30 focused_window_is foot || fail "foot did not start: $(cat "$root/foot.log")"

registered_items() { # how many items waybar's watcher has
  local reply
  reply=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null) || { echo 0; return; }
  grep -c 'string "' <<<"$reply" || true
}
QT_QPA_PLATFORM=xcb "$app" >"$root/app.out" 2>"$root/app.err" &
app_pid=$!
echo "$app_pid" >"$OUT/app.pid"
six_items() { [ "$(registered_items)" -ge 6 ]; }
wait_for 60 six_items || fail "the app's icons did not reach waybar ($(registered_items) registered): $(tail -c 800 "$root/app.err")"

# The to-do icon is the tray's left-most (waybar shows the icons in Menu Bar order): the
# first column of the tray's background that is not the background.
todo_icon=""
find_todo_icon() {
  grim "$root/bar.png" 2>/dev/null || return 1
  todo_icon=$("$python" - "$root/bar.png" <<'EOF'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
tray = (0x70, 0x30, 0x30)
y = 14
xs = [x for x in range(im.width) if im.getpixel((x, 3)) == tray]
if not xs:
    sys.exit(1)
for x in range(min(xs), max(xs) + 1):
    if any(im.getpixel((x, yy)) != tray for yy in range(6, 24)):
        print(x + 10, y)
        sys.exit(0)
sys.exit(1)
EOF
  ) && [ -n "$todo_icon" ]
}
wait_for 30 find_todo_icon || fail "no icon found in waybar's tray"
read -r icon_x icon_y <<<"$todo_icon"

# The panel's place in sway's tree, polled every 50 ms while it opens and grows: it is
# never seen anywhere but under the bar, where it belongs (sway puts a new floating window,
# and one that asks for another size, in the middle of the screen).
workspace_top=$(swaymsg -t get_workspaces | "$python" -c '
import json, sys
print(min(w["rect"]["y"] for w in json.load(sys.stdin) if w.get("visible")))')
"$python" "$desktops/sway/panel_rect_poll.py" "$app_pid" 400 >"$root/rects.log" 2>&1 &
poll_pid=$!
pids+=($poll_pid)

# 1. Ten jump clicks onto the add button: the panel stays, the words become a to-do, and
#    the click back into the terminal closes it with the keys following.
if ! (cd "$OUT" && "$python" "$desktops/sway/sway_jumpclick.py" "$icon_x" "$icon_y" 500 500 10 "$typed" --stay \
      >"$root/jumpclick.log" 2>&1); then
  fail "jump clicks on sway: $(cat "$root/jumpclick.log"); the log: $(log_lines | grep -F '"panel.' | tail -n 30)"
fi
cat "$root/jumpclick.log"

# 2. A dozen openings of the to-do panel, now with ten to-dos, each closed again by a
#    click into the terminal.
panel_shown() { swaymsg -t get_tree 2>/dev/null | "$python" -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from walk(c)
pid = int(sys.argv[1])
sys.exit(0 if any(n.get("pid") == pid and n.get("name") != "QuillonTodo menu bar" and n.get("visible")
                  for n in walk(json.load(sys.stdin))) else 1)' "$app_pid"; }
panel_gone() { ! panel_shown; }
rfb() { "$python" "$desktops/sway/rfb.py" cmd "$OUT/rfb.sock" "$@"; }
for round in $(seq 1 12); do
  rfb "click $icon_x $icon_y"
  wait_for 10 panel_shown || fail "opening $round: no panel"
  sleep 0.4
  rfb "click 500 500"
  wait_for 10 panel_gone || fail "opening $round: the click into the terminal left the panel open"
done
kill "$poll_pid" 2>/dev/null || true
wait "$poll_pid" 2>/dev/null || true
misplaced=$("$python" - "$root/rects.log" "$workspace_top" <<'EOF'
import ast, sys
top = int(sys.argv[2])
seen = bad = 0
for line in open(sys.argv[1]):
    parts = line.split(None, 1)
    if len(parts) != 2 or not parts[1].startswith("("):
        continue
    for x, y, w, h in ast.literal_eval(parts[1]):
        seen += 1
        # Under the bar: the panel's top sits a few pixels below the workspace's top.
        if not top <= y <= top + 16:
            bad += 1
            print(f"{parts[0]}s: {w}x{h} at {x},{y}")
if not seen:
    sys.exit("no place of a panel was seen")
EOF
) || fail "the panels' places could not be read: $misplaced $(tail -n 20 "$root/rects.log")"
[ -z "$misplaced" ] || fail "a panel showed away from its place under the bar (top $workspace_top): $misplaced"
echo "sway: every place of the panels seen was under the bar ($(grep -c '(' "$root/rects.log") changes)"

# 3. The bar goes: the strip shows the items; the bar comes back: it takes them again.
strip_shown() { swaymsg -t get_tree 2>/dev/null | "$python" -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from walk(c)
pid = int(sys.argv[1])
sys.exit(0 if any(n.get("pid") == pid and n.get("name") == "QuillonTodo menu bar" and n.get("visible")
                  for n in walk(json.load(sys.stdin))) else 1)' "$app_pid"; }
strip_gone() { ! strip_shown; }
bar_pids() { # the waybar of this run's sway (sway starts it through a shell: known by its runtime folder)
  local pid
  for pid in $(pgrep -x waybar || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "$pid"
  done
  return 0
}
bars=$(bar_pids)
[ -n "$bars" ] || fail "waybar is not running under this sway"
kill $bars
wait_for 20 strip_shown || fail "with the bar killed, no strip came back (items registered: $(registered_items)): $(tail -c 800 "$root/app.err")"
swaymsg exec "$bar_command" >/dev/null || fail "sway did not start waybar again"
wait_for 30 six_items || fail "the returning bar did not get the icons ($(registered_items) registered)"
wait_for 20 strip_gone || fail "the strip stayed after the bar came back"
kill -0 "$app_pid" 2>/dev/null || fail "the app ended: $(tail -c 800 "$root/app.err")"
echo "sway: the bar went and came back; the strip came and went"

# shellcheck shell=bash
# A real headless sway for the end-to-end scripts: XWayland, a bar with a tray (waybar, or
# sway's own swaybar), wayvnc's pointer and keyboard kept attached by the desktops' rfb.py,
# foot as the terminal that has the keyboard before any panel opens, and the installed app
# with its icons in the bar. Sourced, after EndToEndHelpers.sh, by a script that set
# $app, $desktops and $python (begin_sway_run makes $root); each start_* function records what it started in
# ${pids[@]} (sway itself in $sway_pid, the app in $app_pid), which the script's clean-up
# ends with end_processes.

# A run of its own: private folders under $root (a HOME, XDG folders, the data the
# desktops' scripts read from $OUT), a session bus of its own, the welcome seen, and a
# clean-up that ends the app, everything in ${pids[@]} (end_started) and then sway.
begin_sway_run() {
  root=$(mktemp -d)
  end_started_on_exit
  on_exit end_sway_run
  use_private_xdg_folders "$root"
  export HOME=$root/home OUT=$root/out LANG=C.UTF-8
  mkdir -p "$HOME" "$OUT"
  unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES WAYLAND_DISPLAY DISPLAY SWAYSOCK SESSION_MANAGER
  skip_welcome
  start_private_session_bus "$root"
}
end_sway_run() {
  end_processes ${sway_pid:-}
  stop_private_session_bus
  if [ -n "${QUILLON_E2E_KEEP:-}" ]; then echo "kept: $root"; else rm -rf "$root"; fi
}

# Skips, with the reason, where sway, the bar or their companions are missing.
need_sway_desktop() { # <bar: waybar|swaybar>
  local tool
  for tool in sway swaymsg "$1" wayvnc foot grim Xwayland dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/packages.txt)"
  done
  [ -x "$python" ] && "$python" -c 'import PIL' 2>/dev/null || skip "the system's python3 with Pillow (python3-pil) is missing"
  for file in sway/rfb.py sway/waybar.json sway/waybar.css noroot-drop.c; do
    [ -f "$desktops/$file" ] || skip "the desktops folder has no $file ($desktops)"
  done
}

# sway with its bar, its IPC socket in $SWAYSOCK, XWayland's display in $DISPLAY and its
# own in $WAYLAND_DISPLAY; the bar's tray watcher is on the session bus when it returns.
start_sway() { # <bar: waybar|swaybar>
  # sway refuses to start as root; the desktops' shim lets it (it unloads itself for sway's children).
  local preload="" bar_lines
  if [ "$(id -u)" = 0 ]; then
    cc -shared -fPIC -o "$root/noroot-drop.so" "$desktops/noroot-drop.c" || fail "the root shim for sway does not build"
    preload=$root/noroot-drop.so
  fi
  bar_command="waybar -c $desktops/sway/waybar.json -s $desktops/sway/waybar.css"
  if [ "$1" = swaybar ]; then
    bar_lines=$'bar {\n    position top\n}'
  else
    bar_lines="exec $bar_command"
  fi
  cat >"$root/sway.config" <<EOF
output HEADLESS-1 resolution 1440x900 position 0 0 bg #336699 solid_color
xwayland force
default_border normal 2
focus_follows_mouse no
$bar_lines
EOF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway NO_AT_BRIDGE=1 GTK_A11Y=none \
    LD_PRELOAD=$preload sway -V -c "$root/sway.config" >"$root/sway.log" 2>&1 &
  sway_pid=$!
  wait_for 60 sway_ready || fail "sway did not start: $(tail -c 1500 "$root/sway.log")"
  local socket
  for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
    [[ $socket == *.lock ]] || export WAYLAND_DISPLAY=${socket##*/}
  done
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
  wait_for 60 bus_name_owned org.kde.StatusNotifierWatcher || fail "the bar's tray ($1) did not come: $(tail -c 1500 "$root/sway.log")"
}
sway_ready() {
  local socket display
  socket=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock") || return 1
  display=$(grep -o 'Starting Xwayland on :[0-9]*' "$root/sway.log" | tail -n 1) || return 1
  [ -n "$display" ] || return 1
  export SWAYSOCK=${socket%%$'\n'*} DISPLAY=${display##* }
  swaymsg -t get_version >/dev/null 2>&1
}

# The pointer and keyboard of wayvnc, kept attached by rfb.py at $OUT/rfb.sock.
start_pointer() {
  local port
  port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  wayvnc 127.0.0.1 "$port" >"$root/wayvnc.log" 2>&1 &
  pids+=($!)
  wait_for 30 port_open "$port" || fail "wayvnc did not listen: $(cat "$root/wayvnc.log")"
  "$python" "$desktops/sway/rfb.py" serve "127.0.0.1:$port" "$OUT/rfb.sock" >"$root/rfb.log" 2>&1 &
  pids+=($!)
  wait_for 30 test -S "$OUT/rfb.sock" || fail "rfb.py did not attach to wayvnc: $(cat "$root/rfb.log")"
}
port_open() { "$python" -c "import socket; socket.create_connection(('127.0.0.1', $1), 1).close()" 2>/dev/null; }
rfb() { "$python" "$desktops/sway/rfb.py" cmd "$OUT/rfb.sock" "$@"; }

# foot, writing what it is typed into the file $1; it has sway's focus when this returns.
start_terminal() { # <typed file>
  : >"$1"
  foot -e sh -c "cat >> '$1'" >"$root/foot.log" 2>&1 &
  pids+=($!)
  wait_for 30 focused_window_is foot || fail "foot did not start: $(cat "$root/foot.log")"
}
focused_window_is() { swaymsg -t get_tree 2>/dev/null | "$python" -c '
import json, sys
def walk(n):
    if n.get("focused"): return n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        f = walk(c)
        if f: return f
f = walk(json.load(sys.stdin)) or {}
sys.exit(0 if (f.get("app_id") or f.get("name") or "") == sys.argv[1] else 1)' "$1"; }

# The installed app on XWayland, its pid also in $OUT/app.pid; returns once its six icons
# are registered with the bar's watcher.
start_app() {
  QT_QPA_PLATFORM=xcb "$app" >"$root/app.out" 2>"$root/app.err" &
  app_pid=$!
  echo "$app_pid" >"$OUT/app.pid"
  wait_for 60 six_items || fail "the app's icons did not reach the bar ($(registered_items) registered): $(tail -c 800 "$root/app.err")"
}
registered_items() { # how many items the bar's watcher has
  local reply
  reply=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null) || { echo 0; return; }
  grep -c 'string "' <<<"$reply" || true
}
six_items() { [ "$(registered_items)" -ge 6 ]; }

# The top of the visible workspace: the bar's height.
workspace_top() { swaymsg -t get_workspaces | "$python" -c '
import json, sys
print(min(w["rect"]["y"] for w in json.load(sys.stdin) if w.get("visible")))'; }

# The to-do icon is the tray's left-most (both bars show the icons in Menu Bar order):
# "x y" of a point on it in $todo_icon. waybar's tray has a background of its own
# (waybar.css); swaybar's icons sit at the right end of its plain black bar.
todo_icon=""
find_todo_icon() { # <bar: waybar|swaybar>
  grim "$root/bar.png" 2>/dev/null || return 1
  todo_icon=$("$python" - "$root/bar.png" "$1" "$(workspace_top)" <<'EOF'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
bar, height = sys.argv[2], int(sys.argv[3])
if bar == "waybar":
    tray = (0x70, 0x30, 0x30)
    xs = [x for x in range(im.width) if im.getpixel((x, 3)) == tray]
    if not xs:
        sys.exit(1)
    for x in range(min(xs), max(xs) + 1):
        if any(im.getpixel((x, yy)) != tray for yy in range(6, 24)):
            print(x + 10, 14)
            sys.exit(0)
    sys.exit(1)
back = im.getpixel((im.width // 2, height // 2))
xs = [x for x in range(im.width // 2, im.width) if any(im.getpixel((x, y)) != back for y in range(2, height - 2))]
if not xs:
    sys.exit(1)
print(min(xs) + 4, height // 2)
EOF
  ) && [ -n "$todo_icon" ]
}

# Some window of the app other than its strip is shown (a panel).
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

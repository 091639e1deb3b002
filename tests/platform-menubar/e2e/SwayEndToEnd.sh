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
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
# The desktops' scripts run on the system's Python, which has Pillow from Debian.
python=/usr/bin/python3
. "$(dirname "$0")/SwaySession.sh"
need_sway_desktop waybar
for file in sway/sway_jumpclick.py sway/panel_rect_poll.py; do
  [ -f "$desktops/$file" ] || skip "the desktops folder has no $file ($desktops)"
done

begin_sway_run

start_sway waybar
start_pointer
typed=$root/typed
start_terminal "$typed"
start_app
wait_for 30 find_todo_icon waybar || fail "no icon found in waybar's tray"
read -r icon_x icon_y <<<"$todo_icon"

# The panel's place in sway's tree, polled every 50 ms while it opens and grows: it is
# never seen anywhere but under the bar, where it belongs (sway puts a new floating window,
# and one that asks for another size, in the middle of the screen).
workspace_top=$(workspace_top)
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

#!/usr/bin/env bash
# The installed app on real headless sway with a bar (waybar, or sway's own swaybar), a
# pointer and keyboard through wayvnc that stay attached (rfb.py) and foot as the terminal
# that had the keyboard. A click on the bar while a panel is open is a click outside it:
# on the focused workspace's button and on the bar's empty part (the desktops'
# sway_otherclick.py, three rounds each), the panel is gone a second later and the words
# typed next reach the terminal. A click on the open panel's own icon closes it too.
# Skipped, with the reason, where sway and its companions are not installed.
#   SwayBarClickEndToEnd.sh <bundle bin/quillon-todo> <the desktops folder> <waybar|swaybar>
# (QUILLON_DESKTOPS names that folder instead, for a checkout that has none beside it).
set -euo pipefail
app=$1
desktops=${QUILLON_DESKTOPS:-$2}
bar=$3

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ "$bar" = waybar ] || [ "$bar" = swaybar ] || fail "no such bar: $bar"
# The desktops' scripts run on the system's Python, which has Pillow from Debian.
python=/usr/bin/python3
. "$(dirname "$0")/SwaySession.sh"
need_sway_desktop "$bar"
[ -f "$desktops/sway/sway_otherclick.py" ] || skip "the desktops folder has no sway/sway_otherclick.py ($desktops)"

begin_sway_run

start_sway "$bar"
start_pointer
typed=$root/typed
start_terminal "$typed"
start_app
wait_for 30 find_todo_icon "$bar" || fail "no icon found in $bar's tray"
read -r icon_x icon_y <<<"$todo_icon"
top=$(workspace_top)
[ "$top" -gt 4 ] || fail "no room for $bar at the screen's top (the workspace starts at $top)"

# The focused workspace's button is the bar's first; the bar's middle is empty on both
# (waybar's window title ends well before it, swaybar shows nothing there).
export WS="8,$(( top / 2 ))"
empty="at:720,$(( top / 2 ))"
run_clicks() { # <what> <rounds> <target…>
  local what=$1 log=$root/otherclick-$1.log rounds=$2 lines
  shift 2
  if ! (cd "$OUT" && timeout 180 "$python" "$desktops/sway/sway_otherclick.py" "$icon_x" "$icon_y" "$typed" "$rounds" "$@" \
        >"$log" 2>&1); then
    fail "$what on $bar: $(cat "$log"); the log: $(log_lines | grep -F '"panel.' | tail -n 20)"
  fi
  cat "$log"
  # Every round closed the panel and the words went to the terminal.
  lines=$(grep -c '^round ' "$log" || true)
  [ "$lines" -eq $(( rounds * $# )) ] || fail "$what on $bar: $lines rounds of $(( rounds * $# )) ran: $(cat "$log")"
  if grep '^round ' "$log" | grep -v 'panel closed;.*keys -> terminal$'; then
    fail "$what on $bar: the words typed after a round did not reach the terminal: $(cat "$log")"
  fi
}
run_clicks "clicks on the bar" 3 ws "$empty"
run_clicks "clicks on the open panel's icon" 1 "at:$icon_x,$icon_y"
kill -0 "$app_pid" 2>/dev/null || fail "the app ended: $(tail -c 800 "$root/app.err")"
echo "$bar: every click on the bar closed the open panel, and the keys went to the terminal"

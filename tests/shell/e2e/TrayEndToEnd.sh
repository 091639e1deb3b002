#!/usr/bin/env bash
# The installed app with the tray (--menu-bar=tray) on a real X server (run inside
# xvfb-run by ctest) and a private session bus whose tray is status_notifier_tray, a
# status-notifier watcher and host: the six items register with it; only the app's
# item exports a menu, and it is the app menu; the system-status icon comes in every
# size with its figure drawn for the size; each module item activated with
# Activate(x, y), as a tray does on a click, opens its panel at that position (not at
# the pointer), inside the screen and above an item low on the screen, and a second
# Activate closes it; the app item's Activate opens the settings.
#   TrayEndToEnd.sh <bundle bin/quillon-todo> <status_notifier_tray>
set -euo pipefail
app=$1
tray=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
command -v dbus-daemon >/dev/null || fail "no dbus-daemon"

root=$(mktemp -d)
app_pid="" tray_pid="" bus_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$root"
}
on_exit cleanup
use_private_xdg_folders "$root"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QUILLON_TEST QUILLON_MENU_BAR QT_LOGGING_RULES
skip_welcome

# The private session bus.
start_private_session_bus "$root"

field() { sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p"; }
items_file=$root/items
registered() { [ -f "$items_file" ] && [ "$(wc -l <"$items_file")" -ge 6 ]; }

# The tray first, as on a desktop: Qt looks for a watcher once, when the first icon is made.
: >"$items_file"
"$tray" serve "$items_file" &
tray_pid=$!
wait_for 60 bus_name_owned org.kde.StatusNotifierWatcher || fail "the tray did not take its name on the bus"

"$app" --menu-bar=tray 2>"$root/app.err" &
app_pid=$!
wait_for 60 registered || fail "expected six items to register, got: $(tr '\n' ' ' <"$items_file"); stderr: $(cat "$root/app.err")"
mapfile -t services <"$items_file"
echo "registered: ${services[*]}"

# What a host reads: only the app's item carries a menu, the app menu.
app_service=""
for service in "${services[@]}"; do
  "$tray" describe "$service" >"$root/describe" 2>"$root/describe.err" \
    || fail "cannot read the item $service: $(cat "$root/describe.err")"
  menu=$(awk '$1 == "menu" { print $2 }' "$root/describe")
  [ -n "$menu" ] || fail "the item $service has no menu property: $(cat "$root/describe")"
  if [ "$menu" != "/NO_DBUSMENU" ]; then
    [ -z "$app_service" ] || fail "two items export a menu ($app_service, $service)"
    app_service=$service
    labels=$(sed -n 's/^menu_labels //p' "$root/describe")
    echo "the app item's menu: $labels"
    for entry in "Quit|退出" "About|关于" "Settings|设置" "Welcome|欢迎"; do
      [[ $labels =~ $entry ]] || fail "the app menu has no entry matching $entry: $labels"
    done
  fi
done
[ -n "$app_service" ] || fail "no item exports the app menu"

# Each module item: Activate at a position far from the pointer opens the panel there.
xdotool mousemove 5 400
screen_w=1280 screen_h=800
declare -A item_module
i=0
for service in "${services[@]}"; do
  [ "$service" = "$app_service" ] && continue
  x=$((420 + 110 * i))
  # The last item sits low, as on a tray at the bottom of the screen.
  if [ "$i" -eq 4 ]; then y=$((screen_h - 12)); else y=12; fi
  opened=$(count_records panel.opened)
  closed=$(count_records panel.closed '"reason":"toggle"')
  "$tray" activate "$service" "$x" "$y" 2>"$root/activate.err" || fail "Activate failed on $service: $(cat "$root/activate.err")"
  wait_for 30 has_more_records panel.opened "" "$opened" \
    || fail "Activate($x, $y) on $service opened no panel; the log ends: $(log_lines | tail -n 3)"
  record=$(last_record panel.opened)
  module=$(field module <<<"$record")
  item_module[$service]=$module
  [ "$(field anchor_source <<<"$record")" = activation ] || fail "$module: the panel did not open at the activation: $record"
  # The record comes as the panel is asked to show; its window maps a moment later.
  wait_for 30 find_window_of "$app_pid" 404 344 || fail "$module: no panel window is shown"
  read -r id px py pw ph <<<"$found_window"
  echo "$module: Activate($x, $y) → panel at $px,$py ${pw}×${ph}"
  [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ $((px + pw)) -le "$screen_w" ] && [ $((py + ph)) -le "$screen_h" ] \
    || fail "$module: the panel is not inside the screen"
  [ "$px" -le "$x" ] && [ "$x" -le $((px + pw)) ] || fail "$module: the panel is not under x=$x"
  if [ "$y" -gt $((screen_h / 2)) ]; then
    [ $((py + ph)) -le $((y - 1)) ] || fail "$module: the panel does not open above an item low on the screen"
  else
    [ "$py" -ge $((y + 1)) ] && [ "$py" -le $((y + 4)) ] || fail "$module: the panel is not right under y=$y"
  fi
  "$tray" activate "$service" "$x" "$y" 2>"$root/activate.err" \
    || fail "the second Activate failed on $service: $(cat "$root/activate.err")"
  wait_for 30 has_more_records panel.closed '"reason":"toggle"' "$closed" \
    || fail "$module: a second Activate did not close the panel"
  wait_for 30 window_gone "$app_pid" "$id" || fail "$module: the panel window is still shown"
  i=$((i + 1))
done
seen=$(printf '%s\n' "${item_module[@]}" | sort | tr '\n' ' ')
echo "modules opened: $seen"
[ "$seen" = "motto pomodoro quickLaunch systemStatus todo " ] || fail "not every module's panel opened: $seen"

# The system-status icon: every size, the figure filling the square (not a wide picture shrunk).
for service in "${!item_module[@]}"; do [ "${item_module[$service]}" = systemStatus ] && system=$service; done
legible() {
  "$tray" describe "$system" >"$root/system" 2>/dev/null || return 1
  local ink
  ink=$(sed -n 's/^pixmap 48x48 ink \([0-9]* [0-9]* [0-9]* [0-9]*\)$/\1/p' "$root/system")
  [ -n "$ink" ] || return 1
  read -r left top right bottom <<<"$ink"
  [ $((bottom - top + 1)) -ge 14 ] && [ $((right - left + 1)) -ge 24 ]
}
wait_for 30 legible || fail "the system-status icon is not drawn legibly at 48 px: $(grep ^pixmap "$root/system" | tr '\n' ';')"
for size in 16 22 24 32 48; do grep -q "^pixmap ${size}x${size} " "$root/system" || fail "no ${size} px system-status icon"; done
echo "system-status icon: $(grep ^pixmap "$root/system" | tr '\n' ';')"

# The app's item opens the settings.
"$tray" activate "$app_service" 1200 12 2>"$root/activate.err" || fail "Activate failed on the app item: $(cat "$root/activate.err")"
wait_for 30 has_records window.opened '"module":"general"' 1 \
  || fail "the app item did not open the settings"

stop_app
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The main menu's two keys in the installed app on a real X server with xfwm4 (run inside
# xvfb-run by ctest), pressed as a user presses them (xdotool, through the X server) in every window of
# ours that can have the keyboard: the welcome window, the settings window, each module
# panel and the main menu opened from the app's item.
#   Ctrl+, opens the settings window: a "window.opened" record for the General page, and
#   the settings window (960 px wide) shown.
#   Ctrl+Q quits: the app ends with status 0 and its log has "normal_exit"; one start of
#   the app per place.
#   MainMenuKeysEndToEnd.sh <bundle bin/quillon-todo> <strip_probe>
set -euo pipefail
app=$1
probe=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
for tool in xfwm4 dbus-run-session xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

# xfwm4 reads its settings through a session bus of its own.
if [ -z "${QUILLON_E2E_ROOT:-}" ]; then
  QUILLON_E2E_ROOT=$(mktemp -d)
  export QUILLON_E2E_ROOT
  use_private_xdg_folders "$QUILLON_E2E_ROOT"
  rerun_in_session_bus "$0" "$@"
fi

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset QUILLON_TEST QUILLON_MENU_BAR SESSION_MANAGER

start_xfwm4 "$root" 60

key() { xdotool key "$@" || fail "xdotool could not press $*"; }
# The window with the keyboard is $1.
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Sets new_window to a shown window of the app that is not among $known (ids, one a line).
new_window=""
find_new_window() {
  local id
  new_window=""
  for id in $(shown_windows --pid "$app_pid"); do
    grep -qx "$id" <<<"$known" || { new_window=$id; return 0; }
  done
  return 1
}
# Sets welcome_window to the shown window titled with the product's name (the welcome's).
welcome_window=""
find_welcome() {
  local ids
  ids=$(shown_windows --all --pid "$app_pid" --name '^(皮瑞菜单|PirelMenu)$') && [ -n "$ids" ] && welcome_window=${ids%%$'\n'*}
}
remember_windows() { known=$(shown_windows --pid "$app_pid") || known=""; }
settings_shown() { find_window_of "$app_pid" 960; }
settings_records() { count_records window.opened '"module":"general"'; }

# Starts the app and waits until it is up: with the welcome pending, until its window has
# the keyboard (welcome_window); otherwise until the strip shows all seven runs of ink
# (the five module items, system status as glyph and figures, the app's item) in `runs`.
items_drawn() { mapfile -t runs < <("$probe" --band 24 --gap 6); [ "${#runs[@]}" -eq 7 ]; }
start_app() {
  local settings_read
  settings_read=$(count_records reminder.settings)
  "$app" 2>>"$root/app.err" &
  app_pid=$!
  if [ "$1" = welcome ]; then
    wait_for 60 find_welcome || fail "the welcome window did not show: $(tail -c 600 "$root/app.err")"
    wait_for 30 has_keyboard "$welcome_window" || fail "the welcome window did not take the keyboard"
  else
    wait_for 60 items_drawn || fail "the strip never showed every item: $(printf '%s; ' "${runs[@]}")"
    # The panels size themselves from what the notification service answered at start.
    wait_for 60 has_more_records reminder.settings "" "$settings_read" || fail "the app never read the notification settings"
  fi
}

# Opens the panel of the item drawn as run $1 and waits until it has the keyboard.
modules_known="todo pomodoro motto quickLaunch systemStatus"
opened_per_module() { local m; for m in $modules_known; do printf '%s=%s ' "$m" "$(count_records panel.opened "\"module\":\"$m\"")"; done; }
open_panel() {
  local left right opened before after m
  read -r left right <<<"${runs[$1]}"
  opened=$(count_records panel.opened)
  before=$(opened_per_module)
  remember_windows
  xdotool mousemove $(( (left + right) / 2 )) 12 click 1 || fail "xdotool could not click item $1"
  wait_for 30 has_more_records panel.opened "" "$opened" || fail "a click on item $1 opened no panel"
  wait_for 30 find_new_window || fail "the panel of item $1 did not show"
  panel_window=$new_window
  wait_for 30 has_keyboard "$panel_window" || fail "the panel of item $1 did not take the keyboard"
  # The log's segments of several runs are read in no order of time: the module is the
  # one with one more opening.
  after=$(opened_per_module)
  panel_module=""
  for m in $modules_known; do
    [[ " $before" == *" $m=$(count_records panel.opened "\"module\":\"$m\"") "* ]] || panel_module=$m
  done
  [ -n "$panel_module" ] || fail "no module's panel recorded its opening: before $before, after $after"
}
# Opens the main menu with a secondary click on the app's item (the rightmost run).
open_main_menu() {
  local left right
  read -r left right <<<"${runs[6]}"
  remember_windows
  xdotool mousemove $(( (left + right) / 2 )) 12 click 3 || fail "xdotool could not click the app's item"
  wait_for 30 find_new_window || fail "the main menu did not open"
  menu_window=$new_window
}

# Presses Ctrl+, in the place named $1 and checks that the settings window shows.
settings_key_opens_settings() {
  local before
  before=$(settings_records)
  key ctrl+comma
  wait_for 30 has_more_records window.opened '"module":"general"' "$before" || fail "Ctrl+, in $1 did not open the settings"
  wait_for 30 settings_shown || fail "Ctrl+, in $1 recorded the settings but no settings window shows"
  echo "Ctrl+, in $1: settings shown"
}
# Presses Ctrl+Q in the place named $1 and checks that the app quits cleanly.
quit_key_quits() {
  local exits status=0
  exits=$(count_records normal_exit)
  key ctrl+q
  wait_for 60 process_ended "$app_pid" || fail "Ctrl+Q in $1 did not end the app"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "Ctrl+Q in $1 ended the app with status $status: $(tail -c 600 "$root/app.err")"
  has_more_records normal_exit "" "$exits" || fail "Ctrl+Q in $1 ended the app without a normal_exit record"
  echo "Ctrl+Q in $1: quit, normal_exit"
}

# The welcome window (first start in a fresh home), then the settings window it led to.
start_app welcome
settings_key_opens_settings "the welcome window"
read -r settings_window _ <<<"$found_window"
wait_for 30 has_keyboard "$settings_window" || fail "the settings window did not take the keyboard"
settings_key_opens_settings "the settings window"
quit_key_quits "the settings window"

start_app welcome
quit_key_quits "the welcome window"

# From here on the welcome is done: the app starts into the menu bar.
skip_welcome
start_app items
# Runs 0 to 4: the five module items (system status's glyph is run 4, its figures run 5).
modules=""
for run in 0 1 2 3 4; do
  open_panel "$run"
  settings_key_opens_settings "the $panel_module panel"
  modules="$modules $panel_module"
done
[ "$(tr ' ' '\n' <<<"$modules" | sort -u | grep -c .)" -eq 5 ] || fail "the items opened not five different panels:$modules"
open_main_menu
settings_key_opens_settings "the main menu"
wait_for 30 window_gone "$app_pid" "$menu_window" || fail "the main menu stayed open after Ctrl+,"
read -r settings_window _ <<<"$found_window"
wait_for 30 has_keyboard "$settings_window" || fail "the settings window did not take the keyboard"
quit_key_quits "the settings window, with the welcome done"

modules=""
for run in 0 1 2 3 4; do
  start_app items
  open_panel "$run"
  quit_key_quits "the $panel_module panel"
  modules="$modules $panel_module"
done
[ "$(tr ' ' '\n' <<<"$modules" | sort -u | grep -c .)" -eq 5 ] || fail "Ctrl+Q was not pressed in five different panels:$modules"
start_app items
open_main_menu
quit_key_quits "the main menu"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The installed app on a real desktop (run inside xvfb-run by ctest): xfwm4 and a top
# xfce4-panel on a private session bus. Actions that answer with a toast offering undo
# must leave their panel open: a to-do completed eight times (a click on its circle), a
# reminder added from a to-do's menu, a motto deleted from its menu. After each the panel
# is still shown and the event log has no "panel.closed" but the ones the script asked
# for. The strip's items are found where a screen reader finds them (AT-SPI), so the
# accessibility bus is on; ends with 77 (not run) where at-spi2-core is not installed.
#   ToastKeepsPanelOpenEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
set -euo pipefail
app=$1
reader=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "the controls cannot be found"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xdotool xprop sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS

start_accessibility_bus "$root"

# The desktop: its settings daemon, the window manager and its top panel.
start_xfce_desktop "$root"

# Nine to-dos, two mottos (one shown in the menu bar, one in the panel only).
skip_welcome
todos='' comma=''
for n in 1 2 3 4 5 6 7 8 9; do
  todos+="$comma{\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964A$n\",\"title\":\"task $n\",\"subtasks\":[],\"createdAt\":$(( 700000000 + n ))}"
  comma=,
done
for folder in QuillonTodo QuillonTodo-Development; do
  sqlite3 "$XDG_DATA_HOME/$folder/tasks.sqlite" \
    "CREATE TABLE app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);
     INSERT INTO app_state VALUES(1, 1, CAST('{\"active\":[$todos],\"archived\":[]}' AS BLOB));" ||
    fail "sqlite3 could not write the to-dos"
  printf '{"version":1,"state":{"items":[%s,%s],"mode":"vertical","interval":15}}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F1","text":"Stay curious","region":"displayed","createdAt":700000000}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F2","text":"Keep going","region":"hidden","createdAt":700000001}' \
    >"$XDG_DATA_HOME/$folder/mottos.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

# The app's objects as a screen reader finds them: "<role>\t<x>\t<y>\t<width>\t<height>\t<name>".
tree="" reader_said=""
read_tree() {
  tree=$("$reader" QuillonTodo 2>"$root/reader.err") || { reader_said=$(cat "$root/reader.err"); return 1; }
  tree=$(cut -f2- <<<"$tree")
}
# Sets cx cy to the centre of the shown object named $1 (the last one found: a window shown
# later comes later in the tree).
cx="" cy=""
find_control() {
  local role x y width height name found=""
  read_tree || return 1
  while IFS=$'\t' read -r role x y width height name; do
    if [ "$name" = "$1" ] && [[ $x =~ ^-?[0-9]+$ && $y =~ ^-?[0-9]+$ && $width =~ ^[1-9] ]]; then
      cx=$(( x + width / 2 )) cy=$(( y + height / 2 )) found=1
    fi
  done <<<"$tree"
  [ -n "$found" ] && return 0
  reader_said="nothing shown is named \"$1\"; the named objects: $(cut -f1,6 <<<"$tree" | grep -v $'\t$' | tr '\t\n' ': ' | tail -c 1500)"
  return 1
}
key() { xdotool key "$@" || fail "xdotool could not press $*"; }

# Every close so far that the script did not ask for.
unasked_closes() { log_lines | grep -F '"event":"panel.closed"' | grep -vF -e '"reason":"toggle"' -e '"reason":"module_switch"' || true; }
panel_closed_unasked() { [ -n "$(unasked_closes)" ]; }
# The module's panel is open: opened more often than closed, and a 404 px wide window of the app is shown.
panel_open() {
  [ "$(count_records panel.opened "\"module\":\"$1\"")" -gt "$(count_records panel.closed "\"module\":\"$1\"")" ] &&
    find_window_of "$app_pid" 404
}
# After an action that raised a toast: the panel stays open. A panel that closes itself does
# so within moments of the action; two seconds without a close pass on any machine, and the
# next action finds the panel's controls (or fails) in any case.
expect_panel_open() { # <module> <what was done>
  if wait_for 2 panel_closed_unasked; then
    fail "the $1 panel closed itself after $2: $(unasked_closes); app: $(tail -c 600 "$root/app.err")"
  fi
  panel_open "$1" || fail "the $1 panel is not shown after $2 (no close recorded); windows: $(shown_windows --pid "$app_pid" | tr '\n' ' ')"
}
saved() { has_records "$1" "\"module\":\"$2\"" "$3"; }

# The strip's items: wait until a screen reader finds the motto item.
wait_for 120 find_control "座右铭：Stay curious" ||
  fail "the strip's motto item never showed: $reader_said; app: $(tail -c 600 "$root/app.err")"
motto_x=$cx motto_y=$cy

# The to-do panel, opened from its item: the strip's left-most, on the motto item's row.
todo_x="" todo_y=""
find_todo_item() {
  local role x y width height name
  read_tree || return 1
  todo_x="" todo_y=""
  while IFS=$'\t' read -r role x y width height name; do
    [ "$role" = "push button" ] && [[ $x =~ ^[0-9]+$ && $y =~ ^[0-9]+$ && $height =~ ^[1-9][0-9]*$ ]] || continue
    [ "$y" -le "$motto_y" ] && [ $(( y + height )) -gt "$motto_y" ] || continue
    if [ -z "$todo_x" ] || [ $(( x + width / 2 )) -lt "$todo_x" ]; then todo_x=$(( x + width / 2 )) todo_y=$(( y + height / 2 )); fi
  done <<<"$tree"
  [ -n "$todo_x" ] && [ "$todo_x" -lt "$motto_x" ]
}
open_todo_panel() {
  wait_for 30 find_todo_item || fail "a screen reader finds no strip item left of the motto item: $reader_said"
  xdotool mousemove "$todo_x" "$todo_y" click 1 || fail "xdotool could not click the to-do item"
  wait_for 30 panel_open todo || fail "a click on the to-do item did not leave its panel open: $(last_record panel.open_rejected) $(last_record panel.opened) $(last_record panel.closed); windows: $(shown_windows --pid "$app_pid" | tr "\n" " ")"
}
open_todo_panel
echo "to-do panel open"

# Eight completions, each from the circle of the first to-do in the list: 30 px wide at
# x 20 of the panel, on the first card's title line. The list's cards are read by screen
# readers as list items without their places, so the circle's height is found once by
# clicking down that column until a click completes the first to-do.
wait_for 30 find_window_of "$app_pid" 404 || fail "no 404 px wide panel window is shown"
read -r _ panel_x panel_y _ _ <<<"$found_window"
circle_x=$(( panel_x + 35 )) circle_y=""
completed() { saved 'complete(_:).saved' todo "$1"; }
for offset in 72 78 84 90 96 102 108 114 120 126; do
  xdotool mousemove "$circle_x" $(( panel_y + offset )) click 1 || fail "xdotool could not click the panel"
  if wait_for 3 completed 1; then circle_y=$(( panel_y + offset )); break; fi
done
[ -n "$circle_y" ] || fail "no click down the circles' column (x $circle_x, y $(( panel_y + 72 ))..$(( panel_y + 126 ))) completed a to-do"
expect_panel_open todo "completing \"task 1\""
echo "completed task 1 (its circle at y $circle_y): the panel stays open"
for n in 2 3 4 5 6 7 8; do
  xdotool mousemove "$circle_x" "$circle_y" click 1 || fail "xdotool could not click the circle"
  wait_for 30 completed "$n" || fail "clicking the circle of \"task $n\" completed nothing"
  expect_panel_open todo "completing \"task $n\""
  echo "completed task $n: the panel stays open"
done

# A reminder, added from the menu of the to-do left (now the first): its "more" button is
# 30 px wide at x 354 on the circle's line, 添加提醒… its fourth entry.
before=$(shown_windows --pid "$app_pid") || fail "the app's windows could not be listed"
new_window=""
window_came() { # a shown window of the app that was not there before, other than $1
  local id
  new_window=""
  for id in $(shown_windows --pid "$app_pid"); do
    grep -qx "$id" <<<"$before" || [ "$id" = "${1:-}" ] || { new_window=$id; return 0; }
  done
  return 1
}
xdotool mousemove $(( panel_x + 369 )) "$circle_y" click 1 || fail "xdotool could not click the to-do's menu button"
wait_for 30 window_came || fail "a click on the first to-do's menu button (x $(( panel_x + 369 )), y $circle_y) opened no menu"
menu=$new_window
key Down Down Down Down Return
editor_came() { window_gone "$app_pid" "$menu" && window_came "$menu"; }
wait_for 30 editor_came || fail "添加提醒… in the to-do's menu opened no reminder editor"
key Return  # the editor saves on Return
wait_for 30 saved 'setReminder(_:date:at:).saved' todo 1 || fail "the reminder editor saved no reminder"
expect_panel_open todo "adding a reminder"
echo "reminder added: the panel stays open"

# A motto, deleted from its menu: the rows' "more" buttons are 30 px wide at x 354 of the
# panel, found by clicking down that column until a menu opens; 删除座右铭 is the menu's
# fourth entry, and the confirmation that follows deletes on Return.
xdotool mousemove "$motto_x" "$motto_y" click 1 || fail "xdotool could not click the motto item"
wait_for 30 panel_open motto || fail "a click on the motto item did not open its panel"
read -r _ panel_x panel_y _ _ <<<"$found_window"
before=$(shown_windows --pid "$app_pid") || fail "the app's windows could not be listed"
menu=""
for offset in 60 68 76 84 92 100 108 116 124 132 140 148 156 164 172 180; do
  xdotool mousemove $(( panel_x + 369 )) $(( panel_y + offset )) click 1 || fail "xdotool could not click the panel"
  if wait_for 2 window_came; then menu=$new_window; break; fi
done
[ -n "$menu" ] || fail "no click down the motto rows' menu column (x $(( panel_x + 369 ))) opened a menu"
key Down Down Down Down Return
menu_gone() { window_gone "$app_pid" "$menu"; }
wait_for 30 menu_gone || fail "the motto's menu stayed open"
key Return  # the confirmation deletes on Return
wait_for 30 saved 'delete(_:).saved' motto 1 || fail "deleting the motto saved nothing"
expect_panel_open motto "deleting a motto"
echo "motto deleted: the panel stays open"

[ -z "$(unasked_closes)" ] || fail "panels closed that nobody closed: $(unasked_closes)"
stop_app
echo "1 passed, 0 failed"

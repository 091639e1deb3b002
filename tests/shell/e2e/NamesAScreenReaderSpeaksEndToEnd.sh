#!/usr/bin/env bash
# The names a screen reader speaks in the installed app (run inside xvfb-run by ctest), on a
# real desktop (xfwm4 and a top xfce4-panel on a private session bus) with the
# accessibility bus and a screen reader on:
# - the keyboard's Tab walk of the quick-launch panel, after a shortcut is removed from its
#   menu, and of the to-do panel: every stop the focus lands on has a name;
# - the strip's app item after a live language switch in the settings window, both ways:
#   its name is the one of the language chosen.
# Ends with 77 (not run) where at-spi2-core is not installed.
#   NamesAScreenReaderSpeaksEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
set -euo pipefail
app=$1
reader=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "no accessibility bus to read"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xprop xdotool sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb LANGUAGE=zh_CN LANG=C.UTF-8
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS LC_ALL LC_MESSAGES

start_accessibility_bus "$root"
start_xfce_desktop "$root"

# Three web shortcuts and two to-dos.
skip_welcome
shortcut() { printf '{"id":"0B6F9D2A-1C3E-4F5A-8B7C-9D0E1F2A3B4%s","name":"%s","kind":0,"url":"https://%s/"}' "$1" "$2" "$2"; }
todos='{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964A1","title":"task 1","subtasks":[],"createdAt":700000001},{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964A2","title":"task 2","subtasks":[],"createdAt":700000002}'
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"hasPinnedOnce":true,"upper":[],"lower":[%s,%s,%s]}' "$(shortcut 1 a.example)" \
    "$(shortcut 2 b.example)" "$(shortcut 3 c.example)" >"$XDG_DATA_HOME/$folder/shortcuts.json"
  sqlite3 "$XDG_DATA_HOME/$folder/tasks.sqlite" \
    "CREATE TABLE app_state (id INTEGER PRIMARY KEY CHECK(id = 1), version INTEGER NOT NULL, payload BLOB NOT NULL);
     INSERT INTO app_state VALUES(1, 1, CAST('{\"active\":[$todos],\"archived\":[]}' AS BLOB));" ||
    fail "sqlite3 could not write the to-dos"
done

"$app" 2>"$root/app.err" &
app_pid=$!

app_windows() { { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true; } | wc -l; }
more_app_windows_than() { [ "$(app_windows)" -gt "$1" ]; }
wait_for 120 meets "打开快捷启动" || fail "the strip's quick-launch item never showed: $(tail -c 600 "$root/app.err")"

# tab_walk <what> <presses>: presses Tab, and after each press the focus must have moved
# to another stop (each walked here has several: a stop read the same as the one before
# is a stop a reader user hears twice), and what has it must have a name; the stops are
# listed on the way.
focus_moved() { reader_do focused && [ "$(cat "$root/reader.out")" != "$1" ]; }
tab_walk() {
  local what=$1 presses=$2 press before stop
  for (( press = 1; press <= presses; press++ )); do
    before=$(reader_do focused && cat "$root/reader.out" || true)
    xdotool key Tab || fail "xdotool could not press Tab"
    wait_for 10 reader_do focused || fail "$what: after Tab $press nothing has the focus: $reader_said"
    wait_for 10 focus_moved "$before" || fail "$what: Tab $press did not move on from \"$before\" (shown: $(names_met | tr '\n' ';'))"
    stop=$(cat "$root/reader.out")
    echo "  $what, Tab $press: $stop"
    [ -n "${stop#*$'\t'}" ] || fail "$what: Tab $press lands on a stop without a name: \"$stop\" (shown: $(names_met | tr '\n' ';'))"
  done
}

# The quick-launch panel, from the strip. The menu of b.example's tile removes it (its last
# entry); the walk starts where the menu leaves the focus.
reader_do act "打开快捷启动" Press || fail "the strip's quick-launch item cannot be pressed: $reader_said"
wait_for 30 meets "打开 b.example" || fail "the panel shows no b.example tile: $(names_met | tr '\n' ';')"
windows=$(app_windows)
reader_do act "打开 b.example" "更多操作" || fail "the tile's menu cannot be opened: $reader_said"
wait_for 30 more_app_windows_than "$windows" || fail "the tile's menu did not open"
xdotool key Up Return
removed() { ! meets "打开 b.example"; }
wait_for 30 removed || fail "the menu's last entry did not remove b.example: $(names_met | tr '\n' ';')"
tab_walk "quick-launch panel after a removal" 9

# The to-do panel, from the strip: the header's buttons, the cards, the add button, round again.
xdotool key Escape
reader_do act "打开待办" Press 2>/dev/null || {
  todo_item=$(names_met | grep -m1 -F "待办" || true)
  reader_do act "$todo_item" Press || fail "the strip's to-do item cannot be pressed: $reader_said"
}
wait_for 30 meets "完成task 1" || fail "the to-do panel did not open: $(names_met | tr '\n' ';')"
tab_walk "to-do panel" 14
xdotool key Escape

# A live language switch in the settings window, both ways: the strip's app item is named
# in the language chosen. The language picker is reached by the keyboard, as a reader user does.
reader_do act "皮瑞菜单 设置" Press || fail "the strip's app item cannot be pressed: $reader_said"
wait_for 30 meets "语言" || fail "the settings window shows no language picker: $(names_met | tr '\n' ';')"
switch_language() { # <picker, named by its value> <keys…>: opens the picker's list and moves in it
  local picker=$1 windows; shift
  windows=$(app_windows)
  reader_do actions "$picker" || fail "the language picker is not met: $reader_said"
  reader_do act "$picker" "$(head -n 1 "$root/reader.out")" || fail "the language picker cannot be opened: $reader_said"
  wait_for 30 more_app_windows_than "$windows" || fail "the language picker's list did not open (actions: $(tr '\n' ' ' <"$root/reader.out"))"
  xdotool key "$@" Return || fail "xdotool could not press $*"
}
switch_language "跟随系统" Down Down  # 跟随系统 → 简体中文 → English (the first picker of that value: the language)
wait_for 30 meets "PirelMenu Settings" ||
  fail "after switching to English the app item is named: $(names_met | grep -F -e 设置 -e Settings | tr '\n' ';')"
! meets "皮瑞菜单 设置" || fail "after switching to English the Chinese name is still met"
echo "switched to English: the app item is named PirelMenu Settings"
wait_for 30 meets "Language" || fail "the settings window did not follow the language"
switch_language "English" Up  # English → 简体中文
wait_for 30 meets "皮瑞菜单 设置" ||
  fail "after switching back to Chinese the app item is named: $(names_met | grep -F -e 设置 -e Settings | tr '\n' ';')"
! meets "PirelMenu Settings" || fail "after switching back to Chinese the English name is still met"
echo "switched back to Chinese: the app item is named 皮瑞菜单 设置"

stop_app
echo "3 passed, 0 failed"

#!/usr/bin/env bash
# What a screen reader speaks at the keyboard's stops in the installed app (run inside
# xvfb-run by ctest), on a real desktop (xfwm4 and a top xfce4-panel on a private session
# bus) with the accessibility bus and a screen reader on: the motto and Pomodoro panels,
# opened from the strip, each open with the keyboard on a control that has a name, and
# every Tab stop after has one; the settings window opens on a named stop too. The Pomodoro
# panel is opened a second time after a focus was started from its button, which takes no
# focus.
# Ends with 77 (not run) where at-spi2-core is not installed.
#   PanelTabWalksEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
set -euo pipefail
app=$1
reader=$2

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "no accessibility bus to read"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xprop xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.txt)"
done

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb LANGUAGE=zh_CN LANG=C.UTF-8
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS LC_ALL LC_MESSAGES

start_accessibility_bus "$root"
start_xfce_desktop "$root"

# One motto shown in the menu bar, two kept out of it.
motto_name="座右铭：Stay curious"
skip_welcome
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"state":{"items":[%s,%s,%s],"mode":"vertical","interval":15}}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F1","text":"Stay curious","region":"displayed","createdAt":700000000}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F2","text":"Less is more","region":"hidden","createdAt":700000001}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F3","text":"Keep going","region":"hidden","createdAt":700000002}' \
    >"$XDG_DATA_HOME/$folder/mottos.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

wait_for 120 meets "$motto_name" || fail "the strip's motto item never showed: $(tail -c 600 "$root/app.err")"

# opened_on_a_name <what>: the keyboard, once it has settled in what just opened, is on a
# stop with a name.
focus_named() { reader_do focused && [ -n "$(cut -f2 "$root/reader.out")" ]; }
opened_on_a_name() {
  wait_for 30 focus_named ||
    fail "$1 opens with the keyboard on a stop without a name: \"$(cat "$root/reader.out" 2>/dev/null)\" ($reader_said)"
  echo "  $1 opens on: $(cat "$root/reader.out")"
}
# tab_walk <what> <presses>: presses Tab, and after each press what has the focus must
# have a name; the stops are listed on the way.
focus_moved() { reader_do focused && [ "$(cat "$root/reader.out")" != "$1" ]; }
tab_walk() {
  local what=$1 presses=$2 press before stop
  for (( press = 1; press <= presses; press++ )); do
    before=$(reader_do focused && cat "$root/reader.out" || true)
    xdotool key Tab || fail "xdotool could not press Tab"
    wait_for 10 focus_moved "$before" || true  # a walk of one stop stays where it is
    wait_for 10 reader_do focused || fail "$what: after Tab $press nothing has the focus: $reader_said"
    stop=$(cat "$root/reader.out")
    echo "  $what, Tab $press: $stop"
    [ -n "${stop#*$'\t'}" ] || fail "$what: Tab $press lands on a stop without a name: \"$stop\" (shown: $(names_met | tr '\n' ';'))"
  done
}
closed() { ! meets "$1"; }
close_panel() { # <a name only the panel shows>
  xdotool key Escape || fail "xdotool could not press Escape"
  wait_for 30 closed "$1" || fail "Escape did not close the panel that shows \"$1\""
}

# The motto panel, from the strip.
reader_do act "$motto_name" Press || fail "the strip's motto item cannot be pressed: $reader_said"
wait_for 30 meets "Less is more" || fail "the motto panel did not open: $(names_met | tr '\n' ';')"
opened_on_a_name "the motto panel"
tab_walk "motto panel" 10
close_panel "Less is more"

# The Pomodoro panel, from the strip; then a focus started by a click on its start button
# (which takes no focus), and the panel opened again.
reader_do act "番茄钟" Press || fail "the strip's Pomodoro item cannot be pressed: $reader_said"
wait_for 30 meets "开始专注" || fail "the Pomodoro panel did not open: $(names_met | tr '\n' ';')"
opened_on_a_name "the Pomodoro panel"
tab_walk "Pomodoro panel" 8
start_at() { # the start button's middle, from the reader's tree
  local depth role x y width height name
  while IFS=$'\t' read -r depth role x y width height name; do
    if [ "$name" = "开始专注" ] && [[ $width =~ ^[1-9][0-9]*$ ]]; then
      xdotool mousemove $(( x + width / 2 )) $(( y + height / 2 )) click 1 || return 1
      return 0
    fi
  done < <("$reader" QuillonTodo 2>"$root/reader.err")
  return 1
}
wait_for 30 start_at || fail "the start button cannot be clicked: $(names_met | tr '\n' ';')"
wait_for 30 meets "暂停专注" || fail "the click started no focus: $(names_met | tr '\n' ';')"
close_panel "暂停专注"
reader_do act "番茄钟" Press 2>/dev/null || {
  pomodoro_item=$(names_met | grep -m1 -F "番茄钟：" || true)
  reader_do act "$pomodoro_item" Press || fail "the strip's running Pomodoro item cannot be pressed: $reader_said"
}
wait_for 30 meets "暂停专注" || fail "the Pomodoro panel did not open again: $(names_met | tr '\n' ';')"
opened_on_a_name "the Pomodoro panel opened again after a click on its start button"
tab_walk "running Pomodoro panel" 8
close_panel "暂停专注"

# The settings window, from the app item. (Its Tab walk is left to the unit tests: over
# AT-SPI the sidebar's current entry says it has the focus wherever the keyboard is.)
reader_do act "皮瑞菜单 设置" Press || fail "the strip's app item cannot be pressed: $reader_said"
wait_for 30 meets "语言" || fail "the settings window did not open: $(names_met | tr '\n' ';')"
opened_on_a_name "the settings window"

stop_app
echo "1 passed, 0 failed"

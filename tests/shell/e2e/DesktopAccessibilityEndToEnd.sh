#!/usr/bin/env bash
# The installed app as a screen reader meets it (run inside xvfb-run by ctest): on a real
# desktop (xfwm4 and a top xfce4-panel on a private session bus) with the desktop's
# accessibility bus and a screen reader switched on, the app registers on the bus, its
# menu-bar strip's items come in the order they are drawn, left to right, and the motto
# item is named after the motto it shows. Then the panels as the reader works them: a
# motto is moved down and up again by its row's actions, nothing of the motto panel is
# met behind its delete question, the quick-launch panel's web address error is heard as
# its message, and nothing of the Pomodoro panel is met behind its early-stop question. Ends with 77 (not run) where at-spi2-core, which serves the
# accessibility bus, is not installed.
#   DesktopAccessibilityEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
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
export QT_QPA_PLATFORM=xcb
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS

start_accessibility_bus "$root"

# The desktop: its settings daemon, the window manager and its top panel, which join the
# accessibility bus first, as on a desktop that started before the app (they publish the
# bus's address on the root window, where Qt finds it too).
start_xfce_desktop "$root"

# One motto shown in the menu bar, two kept out of it.
motto="Stay curious"
skip_welcome
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"version":1,"state":{"items":[%s,%s,%s],"mode":"vertical","interval":15}}' \
    "{\"id\":\"6F9619FF-8B86-D011-B42D-00CF4FC964F1\",\"text\":\"$motto\",\"region\":\"displayed\",\"createdAt\":700000000}" \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F2","text":"Less is more","region":"hidden","createdAt":700000001}' \
    '{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964F3","text":"Keep going","region":"hidden","createdAt":700000002}' \
    >"$XDG_DATA_HOME/$folder/mottos.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

# The strip's items as the reader finds them: the push buttons beside the motto item (its
# parent's children), in the order they come, as "<x> <width> <name>" lines.
motto_name="座右铭：$motto"
items=() reader_said=""
read_strip() {
  local tree depths=() roles=() xs=() widths=() names=() depth role x y width height name m=-1 i
  tree=$("$reader" QuillonTodo 2>"$root/reader.err") || { reader_said=$(cat "$root/reader.err"); return 1; }
  while IFS=$'\t' read -r depth role x y width height name; do
    depths+=("$depth") roles+=("$role") xs+=("$x") widths+=("$width") names+=("$name")
    [ "$m" -lt 0 ] && [ "$role" = "push button" ] && [ "$name" = "$motto_name" ] && m=$(( ${#depths[@]} - 1 ))
  done <<<"$tree"
  if [ "$m" -lt 0 ]; then
    reader_said="no push button is named \"$motto_name\"; the buttons: $(for i in "${!roles[@]}"; do
      [ "${roles[i]}" = "push button" ] && printf '%s; ' "${names[i]}"; done)"
    return 1
  fi
  depths+=(-1)  # the end of the tree
  i=$m
  while [ "$i" -gt 0 ] && [ "${depths[i]}" -ge "${depths[m]}" ]; do i=$(( i - 1 )); done
  items=()
  for (( i = i + 1; depths[i] >= depths[m]; i++ )); do
    [ "${depths[i]}" -eq "${depths[m]}" ] && [ "${roles[i]}" = "push button" ] && [[ ${widths[i]} =~ ^[1-9][0-9]*$ ]] &&
      items+=("${xs[i]} ${widths[i]} ${names[i]}")
  done
  # Every item of the strip: to-do, Pomodoro, motto, quick launch, system status, the app.
  [ "${#items[@]}" -ge 6 ] || { reader_said="${#items[@]} items: $(printf '%s; ' "${items[@]}")"; return 1; }
}
# Left to right: each item starts right of where the one before it ends. The strip may
# still be laying out (it moves below the desktop's panel as that shows), so the items are
# read again until they are, and only a fault reaches the deadline.
items_left_to_right() {
  local item x width name last_end=-1
  for item in "${items[@]}"; do
    read -r x width name <<<"$item"
    if [ "$x" -lt "$last_end" ]; then
      reader_said="\"$name\" at x=$x comes after an item that ends at $last_end: $(printf '%s; ' "${items[@]}")"
      return 1
    fi
    last_end=$(( x + width ))
  done
}
strip_read_left_to_right() { read_strip && items_left_to_right; }
wait_for 120 strip_read_left_to_right ||
  fail "a screen reader does not meet the strip's items left to right: $reader_said; app: $(tail -c 600 "$root/app.err")"
echo "the strip as a screen reader meets it:"
printf '  %s\n' "${items[@]}"

# The panels as the reader works them. Each step acts as the reader would, then waits for
# what it must meet.
names_met() { # the names of the objects the reader meets, one a line
  "$reader" QuillonTodo shown 2>"$root/reader.err"
}
meets_none_of() { local met; met=$(names_met) || return 1; for name; do ! grep -qxF -- "$name" <<<"$met" || return 1; done; }
offers() { # <object> <action>…: the object offers every action given
  local object=$1; shift
  reader_do actions "$object" || return 1
  for action; do grep -qxF -- "$action" "$root/reader.out" || { reader_said="\"$object\" offers: $(tr '\n' ' ' <"$root/reader.out")"; return 1; }; done
}
offers_not() { reader_do actions "$1" && ! grep -qxF -- "$2" "$root/reader.out"; }
# The app's windows on screen (a menu is one of its own).
app_windows() { { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true; } | wc -l; }
more_app_windows_than() { [ "$(app_windows)" -gt "$1" ]; }
in_order() { # <first> <second>: the reader meets the first before the second
  local met; met=$(names_met) || return 1
  local a b; a=$(grep -nxF -- "$1" <<<"$met" | head -1 | cut -d: -f1); b=$(grep -nxF -- "$2" <<<"$met" | head -1 | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

# The motto panel, opened from the strip. Each row's text is a button that edits the motto
# and moves it within its section where it can go.
reader_do act "$motto_name" Press || fail "the strip's motto item cannot be pressed: $reader_said"
wait_for 30 offers "Less is more" Press "下移" ||
  fail "the first hidden motto does not offer editing and \"下移\": $reader_said; the reader meets: $(names_met | tr '\n' ';')"
offers_not "Less is more" "上移" || fail "the first motto of its section offers \"上移\": $(tr '\n' ' ' <"$root/reader.out")"
offers_not "Keep going" "下移" || fail "the last motto of its section offers \"下移\": $(tr '\n' ' ' <"$root/reader.out")"
in_order "Less is more" "Keep going" || fail "the hidden mottos are not met in their stored order"
reader_do act "Less is more" "下移" || fail "\"下移\" could not be performed: $reader_said"
wait_for 30 in_order "Keep going" "Less is more" || fail "\"下移\" did not move the motto down: $(names_met | tr '\n' ';')"
reader_do act "Less is more" "上移" || fail "\"上移\" could not be performed: $reader_said"
wait_for 30 in_order "Less is more" "Keep going" || fail "\"上移\" did not move the motto back up: $(names_met | tr '\n' ';')"
echo "a screen reader moved a motto down and up again"

# The delete question from the item menu (the reader presses the menu button; the menu's
# last entry deletes). Behind it the reader meets nothing of the panel.
windows=$(app_windows)
reader_do act "更多操作：Keep going" Press || fail "the motto's menu button cannot be pressed: $reader_said"
wait_for 30 more_app_windows_than "$windows" || fail "the motto's menu did not open"
xdotool key Up Return
wait_for 30 meets "删除这句座右铭？" || fail "the delete question did not open: $(names_met | tr '\n' ';')"
meets_none_of "Less is more" "Keep going" "添加座右铭" "座右铭设置" ||
  fail "behind the delete question a screen reader meets the panel: $(names_met | tr '\n' ';')"
reader_do act "取消" Press || fail "the question's cancel cannot be pressed: $reader_said"
wait_for 30 meets "Keep going" || fail "after the question the panel is not met again: $(names_met | tr '\n' ';')"
echo "a screen reader meets only the delete question while it is open"

# The quick-launch panel's web address editor: an address with a space, then save. The
# error line is heard as its message.
reader_do act "打开快捷启动" Press || fail "the strip's quick-launch item cannot be pressed: $reader_said"
windows=$(app_windows)
wait_for 30 reader_do act "添加快捷项" Press || fail "the add button cannot be pressed: $reader_said"
wait_for 30 more_app_windows_than "$windows" || fail "the add menu did not open"
xdotool key Down Return  # the add menu's first entry: a web page
wait_for 30 meets "网页地址" || fail "the web address editor did not open: $(names_met | tr '\n' ';')"
reader_do set-text "网页地址" "two words" || fail "the address field took no text: $reader_said"
wait_for 30 reader_do act "保存网页" Press || fail "the save button cannot be pressed: $reader_said"
wait_for 30 meets "网址中不能包含空格" ||
  fail "the web address error is not heard as its message: $(names_met | tr '\n' ';')"
echo "a screen reader hears the web address error as its message"

# The Pomodoro panel's early-stop question: behind it the reader meets nothing of the
# panel and presses nothing; after "取消" the panel is met again and the focus runs on.
reader_do act "番茄钟" Press || fail "the strip's Pomodoro item cannot be pressed: $reader_said"
wait_for 30 reader_do act "开始专注" Press || fail "a focus cannot be started: $reader_said"
wait_for 30 meets "暂停专注" || fail "the focus did not start: $(names_met | tr '\n' ';')"
reader_do act "结束专注" Press || fail "the end button cannot be pressed: $reader_said"
wait_for 30 meets "提前结束本次专注？" || fail "the early-stop question did not open: $(names_met | tr '\n' ';')"
meets_none_of "番茄钟设置" "暂停专注" ||
  fail "behind the early-stop question a screen reader meets the panel: $(names_met | tr '\n' ';')"
reader_do act "暂停专注" Press || true  # the reader finds no such control to press
reader_do act "取消" Press || fail "the question's cancel cannot be pressed: $reader_said"
wait_for 30 meets "暂停专注" || fail "after the question the Pomodoro panel is not met again: $(names_met | tr '\n' ';')"
! meets "继续专注" || fail "a press behind the early-stop question paused the focus"
echo "a screen reader meets only the early-stop question while it is open"

stop_app
echo "5 passed, 0 failed"

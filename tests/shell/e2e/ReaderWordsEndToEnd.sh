#!/usr/bin/env bash
# The installed app's words as a screen reader meets them, in Chinese and in English (run
# inside xvfb-run by ctest): on a desktop (xfwm4 and a top xfce4-panel on a private session
# bus) with the accessibility bus and a screen reader switched on.
#   The settings window's pickers: each pop-up picker and duration field is labelled by its
#   row's words ("labelled-by" over AT-SPI; a combo box's own name is its current entry),
#   the to-do page's completion picker by "Display after completion" / "完成后展示".
#   The motto panel's rows: the moves, the text's hint and the menu button's name in the
#   interface language.
# Ends with 77 (not run) where at-spi2-core, which serves the accessibility bus, is not
# installed.
#   ReaderWordsEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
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

# The pickers a reader meets, "<name>\t<labels>" a line, in $root/reader.out.
read_labels() { reader_do labels; }
# Every picker given ($@, as "label") is met with exactly that label.
labelled() {
  local label
  read_labels || return 1
  for label; do
    cut -f2 "$root/reader.out" | grep -qxF -- "$label" || { reader_said="no picker is labelled \"$label\""; return 1; }
  done
}
# Clicks the sidebar entry (a list item) named $1 of the settings window.
show_page() {
  local tree depth role x y width height name
  tree=$("$reader" QuillonTodo 2>"$root/reader.err") || { reader_said=$(cat "$root/reader.err"); return 1; }
  while IFS=$'\t' read -r depth role x y width height name; do
    if [ "$role" = "list item" ] && [ "$name" = "$1" ] && [[ $width =~ ^[1-9][0-9]*$ ]]; then
      xdotool mousemove $(( x + width / 2 )) $(( y + height / 2 )) click 1 || return 1
      return 0
    fi
  done <<<"$tree"
  reader_said="no sidebar entry \"$1\""
  return 1
}
offers() { # <object> <action>…: the object offers every action given
  local object=$1; shift
  reader_do actions "$object" || return 1
  for action; do grep -qxF -- "$action" "$root/reader.out" || { reader_said="\"$object\" offers: $(tr '\n' ' ' <"$root/reader.out")"; return 1; }; done
}
meets() { "$reader" QuillonTodo shown 2>"$root/reader.err" | grep -qxF -- "$1"; }
described() { reader_do description "$1" && [ "$(cat "$root/reader.out")" = "$2" ]; }

check_language() { # <LANGUAGE> <words…, in the order below>
  local language=$1 general=$2 appearance=$3 theme=$4 trigger=$5 todo_page=$6 expand=$7 completion=$8 countdown=$9
  local pomodoro_page=${10} focus=${11} rest=${12} down=${13} up=${14} hint=${15} more=${16}
  echo "in $language:"
  LANGUAGE=$language "$app" --show-settings 2>"$root/app.err" &
  app_pid=$!

  wait_for 120 labelled "$general" "$appearance" "$theme" "$trigger" ||
    fail "$language: the General page's pickers are not labelled by their rows: $reader_said; met: $(tr '\t\n' '=;' <"$root/reader.out")"
  echo "  General: $(tr '\t\n' '=;' <"$root/reader.out")"
  wait_for 30 show_page "$todo_page" || fail "$language: the to-do page cannot be shown: $reader_said"
  wait_for 30 labelled "$expand" "$completion" "$countdown" ||
    fail "$language: the to-do page's pickers are not labelled: $reader_said; met: $(tr '\t\n' '=;' <"$root/reader.out")"
  echo "  To-do: $(tr '\t\n' '=;' <"$root/reader.out")"
  wait_for 30 show_page "$pomodoro_page" || fail "$language: the Pomodoro page cannot be shown: $reader_said"
  wait_for 30 labelled "$focus" "$rest" ||
    fail "$language: the Pomodoro page's duration fields are not labelled: $reader_said; met: $(tr '\t\n' '=;' <"$root/reader.out")"
  echo "  Pomodoro: $(tr '\t\n' '=;' <"$root/reader.out")"

  # The motto panel, opened from the strip: its rows' words.
  reader_do act "$motto_name" Press || fail "$language: the strip's motto item cannot be pressed: $reader_said"
  wait_for 30 offers "Less is more" Press "$down" ||
    fail "$language: the first hidden motto does not offer \"$down\": $reader_said"
  offers "Keep going" "$up" || fail "$language: the last hidden motto does not offer \"$up\": $reader_said"
  described "Less is more" "$hint" || fail "$language: the motto's text is not described \"$hint\": $(cat "$root/reader.out")"
  meets "$more" || fail "$language: no menu button named \"$more\""
  echo "  motto rows: $down, $up, \"$hint\", \"$more\""
  stop_app
}

check_language zh_CN "语言" "外观" "面板主题" "打开方式" "待办提醒" "子任务展开" "完成后展示" "倒计时时长" \
  "番茄钟" "专注时长" "休息时长" "下移" "上移" "点击编辑，拖拽排序" "更多操作：Keep going"
check_language en_US "Language" "Appearance" "Panel theme" "Open panels with" "To-Do Reminders" "Expand subtasks" \
  "Display after completion" "Countdown" "Pomodoro" "Focus" "Break" "Move down" "Move up" \
  "Click to edit, drag to reorder" "More actions: Keep going"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The windows and menus the app opens of its own, in the Dark appearance and in both
# languages, in the installed app (run inside xvfb-run by ctest) on a real desktop (xfwm4
# and a top xfce4-panel on a private session bus, the accessibility bus on): the app
# item's menu (a secondary click on it) and quick launch's "添加 APP…" and "添加文件…"
# choosers are drawn dark, as read from the screen; the file chooser's list in detail is
# heard in the interface language (a folder's type and date), though the system's locale is C.
# Ends with 77 (not run) where at-spi2-core is not installed.
#   DarkWindowsEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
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
# The drawn windows are read with the system's Python and Pillow.
python=/usr/bin/python3
"$python" -c 'from PIL import ImageGrab' 2>/dev/null || fail "the system's python3 with Pillow (python3-pil) is missing"

rerun_on_private_xfce_desktop "$0" "$@"

root=$QUILLON_E2E_ROOT
end_started_on_exit
export QT_QPA_PLATFORM=xcb LANGUAGE=zh_CN LANG=C.UTF-8
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS LC_ALL LC_MESSAGES

start_accessibility_bus "$root"
start_xfce_desktop "$root"
skip_welcome

app_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort || true; }

# The mean lightness (0–255) of window $1 as drawn on the screen.
lightness_of_window() {
  eval "$(xdotool getwindowgeometry --shell "$1")" || return 1
  "$python" - "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
import os, sys
from PIL import ImageGrab
x, y, w, h = (int(v) for v in sys.argv[1:5])
image = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("L")
pixels = list(image.getdata())
print(sum(pixels) // len(pixels))
EOF
}
# The one window of the app shown now that was not shown in the list $1; fails while there is none.
new_window=""
a_new_window() {
  new_window=$(comm -13 <(printf '%s\n' "$1") <(app_windows) | tail -n 1)
  [ -n "$new_window" ]
}
drawn_dark() { # <what> <window>
  local value
  sleep 0.5  # drawn once after it was mapped
  value=$(lightness_of_window "$2") || fail "$1 cannot be read from the screen"
  echo "  $1: mean lightness $value"
  [ "$value" -lt 128 ] || fail "$1 is drawn light in Dark (mean lightness $value)"
}

# The app's working folder, where the file chooser opens: a folder last changed at a known moment.
files=$root/files
mkdir -p "$files/reports"
touch -d '2026-03-04 05:06:07' "$files/reports"

# Starts the app in $language (Dark) and waits for its strip.
start_app() {
  local folder
  for folder in QuillonTodo QuillonTodo-Development; do
    printf '{"language":"%s","appearance":"dark","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell"}' \
      "$language" >"$XDG_DATA_HOME/$folder/preferences.json"
  done
  (cd "$files" && exec "$app") 2>"$root/app.err" &
  app_pid=$!
  wait_for 120 meets "$app_item" || fail "the strip's app item never showed in $language: $(tail -c 600 "$root/app.err")"
}
# A chooser holds the app in its own loop, out of the reach of Escape while the window
# manager has not handed it the keyboard: the app is ended instead, and started again.
end_app() {
  kill -9 "$app_pid" 2>/dev/null || true
  wait_for 30 process_ended "$app_pid" || fail "the app did not end"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

for language in chinese english; do
  app_item="皮瑞菜单 设置"
  [ "$language" = english ] && app_item="PirelMenu Settings"
  start_app
  echo "$language, Dark:"

  # The app item's menu, from a secondary click on the item where the reader finds it.
  item_place() { "$reader" QuillonTodo 2>/dev/null | awk -F'\t' -v name="$app_item" '$7 == name && $3 != "-" { print $3, $4, $5, $6; exit }'; }
  place=$(item_place) || true
  [ -n "$place" ] || fail "the app item has no place on the screen"
  read -r x y w h <<<"$place"
  before=$(app_windows)
  xdotool mousemove $(( x + w / 2 )) $(( y + h / 2 )) click 3 || fail "xdotool could not click"
  wait_for 30 a_new_window "$before" || fail "a secondary click on the app item opened no menu"
  drawn_dark "the app item's menu" "$new_window"
  xdotool key Escape

  # Quick launch's choosers, from the panel's add menu: its second and third entries.
  for entry in 2 3; do
    [ -n "$app_pid" ] || start_app
    reader_do act "打开快捷启动" Press || fail "the strip's quick-launch item cannot be pressed: $reader_said"
    wait_for 30 reader_do act "添加快捷项" Press || fail "the add button cannot be pressed: $reader_said"
    before=$(app_windows)
    wait_for 30 a_new_window "$before" || true  # the add menu
    keys=(Down)
    for (( i = 1; i < entry; i++ )); do keys+=(Down); done
    xdotool key "${keys[@]}" Return || fail "xdotool could not choose in the add menu"
    title="选择 APP"
    [ "$entry" = 3 ] && title="选择文件"
    shown_titled() { xdotool search --onlyvisible --pid "$app_pid" --name "^$title\$" >/dev/null 2>&1; }
    wait_for 30 shown_titled || fail "the add menu's entry $entry opened no window titled $title"
    drawn_dark "the chooser \"$title\"" "$(xdotool search --onlyvisible --pid "$app_pid" --name "^$title\$" | tail -n 1)"
    if [ "$entry" = 3 ]; then
      # In detail, the working folder's folder as a reader hears it: "文件夹" and
      # "2026/3/4 05:06" in Chinese, "Folder" and "3/4/26 5:06 AM" in English, never C's
      # "4 Mar 2026 05:06:07".
      folder_type="Folder" date_pattern='^0?3/0?4/(20)?26,? 0?5:06.*AM$'
      [ "$language" = chinese ] && folder_type="文件夹" date_pattern='^2026/0?3/0?4 0?5:06$'
      names=$(names_met)
      detail=$(grep -m1 -E '^(详(细|情)视图|Detail View)$' <<<"$names" || true)
      [ -n "$detail" ] || fail "the chooser \"$title\" has no detail view button: $(tr '\n' ';' <<<"$names")"
      reader_do act "$detail" Press || fail "the chooser's detail view button cannot be pressed: $reader_said"
      wait_for 30 file_row_read reports || fail "the chooser \"$title\" lists no folder reports in detail: $(names_met | tr '\n' ';')"
      [ "$(file_cell 3)" = "$folder_type" ] || fail "the chooser \"$title\" reads a folder's type as \"$(file_cell 3)\" in $language"
      grep -qE "$date_pattern" <<<"$(file_cell 4)" || fail "the chooser \"$title\" reads a folder's date as \"$(file_cell 4)\" in $language"
      echo "  the chooser \"$title\" reads a folder as \"$(file_cell 3)\", \"$(file_cell 4)\""
    fi
    end_app
  done
done

echo "8 passed, 0 failed"

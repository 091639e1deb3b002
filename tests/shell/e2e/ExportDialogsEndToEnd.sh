#!/usr/bin/env bash
# The diagnostics export's alert and save dialog as a user of a Chinese interface meets
# them in the installed app (run inside xvfb-run by ctest), on a real desktop (xfwm4 and a
# top xfce4-panel on a private session bus) with the accessibility bus on, Appearance at
# System and the desktop's own preference dark (a stand-in settings portal): both are
# drawn dark, the save dialog follows the desktop to light while it is shown, and it
# speaks Chinese in Qt's own words too (none of "Look in:", "File name:", "Files of
# type:", "Cancel"), its file list in detail included: a folder's type is Chinese though
# the system's locale is not. A reader hears the list's dates and sizes in the interface
# language too, where the system names itself after its messages (LANGUAGE) but writes
# dates and numbers in another's: in Chinese on a C system, and again in English on a
# German one. Ends with 77 (not run) where at-spi2-core is not installed.
#   ExportDialogsEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader> <settings_portal_stand_in>
set -euo pipefail
app=$1
reader=$2
portal=$3

. "$(dirname "$0")/../../support/EndToEndHelpers.sh"
[ -x "$app" ] || fail "no installed app at $app (run ./scripts/build)"
[ -n "${DISPLAY:-}" ] || fail "no X display"
need_accessibility_bus "no accessibility bus to read"
for tool in xfwm4 xfce4-panel dbus-run-session dbus-send xprop xdotool xwininfo; do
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

# The interface language follows the system (Chinese here); the appearance follows the
# desktop, whose settings portal says dark.
skip_welcome
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"language":"system","appearance":"system","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell"}' \
    >"$XDG_DATA_HOME/$folder/preferences.json"
done

# The portal is told what to send, as a night-mode schedule would, on a pipe.
mkfifo "$root/portal.in"
"$portal" dark <"$root/portal.in" >"$root/portal.out" 2>&1 &
portal_pid=$!
pids+=("$portal_pid")
exec 5>"$root/portal.in"
portal_ready() { grep -qx ready "$root/portal.out"; }
wait_for 30 portal_ready || fail "the stand-in settings portal did not start: $(cat "$root/portal.out")"

# The folder the save dialog opens in (the app's working folder): a folder and an archive,
# both last changed at a known moment.
files=$root/files
mkdir -p "$files/reports"
head -c 123456 /dev/zero >"$files/earlier.zip"
touch -d '2026-03-04 05:06:07' "$files/reports" "$files/earlier.zip"
start_app() {
  (cd "$files" && exec "$app") 2>"$root/app.err" &
  app_pid=$!
}
start_app

wait_for 120 meets "皮瑞菜单 设置" || fail "the strip's app item never showed: $(tail -c 600 "$root/app.err")"

# The id of the app's shown window titled exactly $1. (xdotool's search joins --pid and
# --name with "or" unless told --all: it answers every window of the app, the strip too.)
window_titled() { # <window title>
  local id
  for id in $(shown_windows --pid "$app_pid"); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# The mean lightness (0–255) of the app's shown window titled $1, as drawn on the screen.
lightness_of() { # <window title>
  local window
  local info x="" y="" width="" height=""
  window=$(window_titled "$1") || return 1
  # Its place on the screen as the X server has it (xdotool's answers the frame's offset).
  info=$(xwininfo -id "$window" 2>/dev/null) || return 1
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  [[ $x =~ ^-?[0-9]+$ && $y =~ ^-?[0-9]+$ && $width =~ ^[0-9]+$ && $height =~ ^[0-9]+$ ]] || return 1
  "$python" - "$x" "$y" "$width" "$height" <<'EOF'
import os, sys
from PIL import ImageGrab
x, y, w, h = (int(v) for v in sys.argv[1:5])
image = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("L")
pixels = list(image.getdata())
print(sum(pixels) // len(pixels))
EOF
}
shown_titled() { window_titled "$1" >/dev/null; }
# The window titled $2 is drawn $1 (dark: mean lightness below half; light: at least half);
# its lightness is left in $lightness.
lightness=""
drawn() { # <dark|light> <window title>
  lightness=$(lightness_of "$2") || return 1
  if [ "$1" = dark ]; then [ "$lightness" -lt 128 ]; else [ "$lightness" -ge 128 ]; fi
}

reader_do act "皮瑞菜单 设置" Press || fail "the strip's app item cannot be pressed: $reader_said"
wait_for 30 meets "导出诊断信息…" || fail "the settings window shows no export button: $(names_met | tr '\n' ';')"
reader_do act "导出诊断信息…" Press || fail "the export button cannot be pressed: $reader_said"

# The alert that asks first.
wait_for 30 meets "导出…" || fail "the export alert did not show: $(names_met | tr '\n' ';')"
wait_for 30 shown_titled "皮瑞菜单" || fail "the export alert is no window titled 皮瑞菜单"
wait_for 30 drawn dark "皮瑞菜单" ||
  fail "the export alert is drawn light on a dark desktop with Appearance at System (mean lightness ${lightness:-unread})"
echo "the export alert's mean lightness: $lightness"

# The save dialog it leads to.
reader_do act "导出…" Press || fail "the alert's export button cannot be pressed: $reader_said"
wait_for 30 shown_titled "导出诊断信息" || fail "the save dialog did not show: $(names_met | tr '\n' ';')"
wait_for 30 meets "导出" || fail "the save dialog has no 导出 button: $(names_met | tr '\n' ';')"
names=$(names_met)
for english in "Look in:" "File name:" "Files of type:" "Cancel" "&Cancel"; do
  ! grep -qxF -- "$english" <<<"$names" || fail "the save dialog says \"$english\" in a Chinese interface: $(tr '\n' ';' <<<"$names")"
done
grep -qxF "取消" <<<"$names" || fail "the save dialog has no 取消 button: $(tr '\n' ';' <<<"$names")"
echo "the save dialog speaks Chinese: $(grep -E '[^ -~]' <<<"$names" | head -n 8 | tr '\n' ';')"
wait_for 30 drawn dark "导出诊断信息" ||
  fail "the save dialog is drawn light on a dark desktop with Appearance at System (mean lightness ${lightness:-unread})"
echo "the save dialog's mean lightness: $lightness"

# Its file list in detail, as a reader meets it: a folder's type is the interface
# language's too, though the system's locale (C here) is not Chinese.
detail=$(grep -m1 -E '^详(细|情)视图$' <<<"$names" || true)
[ -n "$detail" ] || fail "the save dialog has no detail view button: $(tr '\n' ';' <<<"$names")"
reader_do act "$detail" Press || fail "the detail view button cannot be pressed: $reader_said"
lists_a_folder() { names_met | grep -qxF -e "文件夹" -e "Folder"; }
wait_for 30 lists_a_folder || fail "the save dialog's detail view lists no folder's type: $(names_met | tr '\n' ';')"
names=$(names_met)
! grep -qxF "Folder" <<<"$names" || fail "the save dialog lists a folder's type as \"Folder\": $(tr '\n' ';' <<<"$names")"
echo "the save dialog lists a folder's type as $(grep -m1 -xF "文件夹" <<<"$names")"
# A date cell and a size cell heard in the interface language: $1 the language, $2 and $3
# what the date and size must match (extended regular expressions).
dates_and_sizes_heard() { # <language> <date pattern> <size pattern>
  local size date
  # The file's size is read in the background: the size cell fills in once it is.
  size_known() { file_row_read earlier.zip && [ -n "$(file_cell 2)" ]; }
  wait_for 30 size_known || fail "the $1 save dialog's detail view never says earlier.zip's size: $(tr '\t' '|' <<<"$file_row")"
  size=$(file_cell 2) date=$(file_cell 4)
  grep -qE "$3" <<<"$size" || fail "the $1 save dialog reads earlier.zip's size as \"$size\""
  grep -qE "$2" <<<"$date" || fail "the $1 save dialog reads earlier.zip's date as \"$date\""
  file_row_read reports || fail "the $1 save dialog's detail view has no row for reports"
  grep -qE "$2" <<<"$(file_cell 4)" || fail "the $1 save dialog reads the folder's date as \"$(file_cell 4)\""
  echo "the $1 save dialog reads a date as \"$date\" and a size as \"$size\""
}
# In Chinese on a C system: "2026/3/4 05:06", never C's "4 Mar 2026 05:06:07".
dates_and_sizes_heard Chinese '^2026/0?3/0?4 0?5:06$' '^120\.56 KiB$'

# The desktop turns light, as a night-mode schedule does in the morning: the shown dialog follows.
kill -0 "$portal_pid" 2>/dev/null || fail "the stand-in settings portal is gone"
echo light >&5
wait_for 30 drawn light "导出诊断信息" ||
  fail "the save dialog stayed dark after the desktop turned light (mean lightness ${lightness:-unread})"
echo "the save dialog after the desktop turned light: mean lightness $lightness"
xdotool key Escape
stop_app

# In English on a system named after its English messages that writes dates and numbers
# in German ("04.03.26 05:06", "120,56 KiB"): US English's "3/4/26 5:06 AM" and "120.56 KiB".
export LANGUAGE=en_US LANG=de_DE.UTF-8
start_app
wait_for 120 meets "PirelMenu Settings" || fail "the strip's app item never showed in English: $(tail -c 600 "$root/app.err")"
reader_do act "PirelMenu Settings" Press || fail "the strip's app item cannot be pressed in English: $reader_said"
wait_for 30 meets "Export Diagnostics…" || fail "the English settings window shows no export button: $(names_met | tr '\n' ';')"
reader_do act "Export Diagnostics…" Press || fail "the English export button cannot be pressed: $reader_said"
wait_for 30 meets "Export…" || fail "the English export alert did not show: $(names_met | tr '\n' ';')"
reader_do act "Export…" Press || fail "the English alert's export button cannot be pressed: $reader_said"
wait_for 30 shown_titled "Export Diagnostics" || fail "the English save dialog did not show: $(names_met | tr '\n' ';')"
wait_for 30 meets "Detail View" || fail "the English save dialog has no detail view button: $(names_met | tr '\n' ';')"
reader_do act "Detail View" Press || fail "the English detail view button cannot be pressed: $reader_said"
dates_and_sizes_heard English '^0?3/0?4/(20)?26,? 0?5:06.*AM$' '^120\.56 KiB$'
xdotool key Escape
stop_app
echo "4 passed, 0 failed"

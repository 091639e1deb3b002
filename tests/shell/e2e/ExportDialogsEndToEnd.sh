#!/usr/bin/env bash
# The diagnostics export's alert and save dialog as a user of a Chinese interface in the
# Dark appearance meets them in the installed app (run inside xvfb-run by ctest), on a
# real desktop (xfwm4 and a top xfce4-panel on a private session bus) with the
# accessibility bus on: both are drawn dark, and the save dialog speaks Chinese in Qt's
# own words too (none of "Look in:", "File name:", "Files of type:", "Cancel"), its file
# list in detail included: a folder's type is Chinese though the system's locale is not.
# Ends with 77 (not run) where at-spi2-core is not installed.
#   ExportDialogsEndToEnd.sh <bundle bin/quillon-todo> <atspi_reader>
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
pids=()
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
on_exit cleanup
export QT_QPA_PLATFORM=xcb LANGUAGE=zh_CN LANG=C.UTF-8
unset QUILLON_TEST SESSION_MANAGER QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS LC_ALL LC_MESSAGES

start_accessibility_bus "$root"
start_xfce_desktop "$root"

# The interface language follows the system (Chinese here); the appearance is Dark.
skip_welcome
for folder in QuillonTodo QuillonTodo-Development; do
  printf '{"language":"system","appearance":"dark","panelTheme":"simple","panelTrigger":"click","showAppIcon":true,"keepInDock":false,"moduleOrder":["todo","pomodoro","motto","quickLaunch","systemStatus"],"hiddenModules":[],"showTodoTime":true,"subtaskExpansion":"current","completionDisplay":"next","todoMinutes":25,"focusMinutes":15,"restMinutes":5,"notifyPomodoro":true,"playPomodoroSound":false,"music":"bell"}' \
    >"$XDG_DATA_HOME/$folder/preferences.json"
done

"$app" 2>"$root/app.err" &
app_pid=$!

reader_said=""
reader_do() { # <command> <arguments…>: runs the reader, keeping what it said
  "$reader" QuillonTodo "$@" >"$root/reader.out" 2>"$root/reader.err" || { reader_said=$(cat "$root/reader.err"); return 1; }
}
names_met() { "$reader" QuillonTodo shown 2>"$root/reader.err"; }
meets() { names_met | grep -qxF -- "$1"; }
wait_for 120 meets "皮瑞菜单 设置" || fail "the strip's app item never showed: $(tail -c 600 "$root/app.err")"

# The mean lightness (0–255) of the app's shown window titled $1, as drawn on the screen.
lightness_of() { # <window title>
  local window
  window=$(xdotool search --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | tail -n 1) || return 1
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  "$python" - "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
import os, sys
from PIL import ImageGrab
x, y, w, h = (int(v) for v in sys.argv[1:5])
image = ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).convert("L")
pixels = list(image.getdata())
print(sum(pixels) // len(pixels))
EOF
}
shown_titled() { xdotool search --onlyvisible --pid "$app_pid" --name "^$1\$" >/dev/null 2>&1; }

reader_do act "皮瑞菜单 设置" Press || fail "the strip's app item cannot be pressed: $reader_said"
wait_for 30 meets "导出诊断信息…" || fail "the settings window shows no export button: $(names_met | tr '\n' ';')"
reader_do act "导出诊断信息…" Press || fail "the export button cannot be pressed: $reader_said"

# The alert that asks first.
wait_for 30 meets "导出…" || fail "the export alert did not show: $(names_met | tr '\n' ';')"
wait_for 30 shown_titled "皮瑞菜单" || fail "the export alert is no window titled 皮瑞菜单"
sleep 0.5  # drawn once after it was mapped
alert=$(lightness_of "皮瑞菜单") || fail "the export alert's window cannot be read"
echo "the export alert's mean lightness: $alert"
[ "$alert" -lt 128 ] || fail "the export alert is drawn light in Dark (mean lightness $alert)"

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
sleep 0.5
dialog=$(lightness_of "导出诊断信息") || fail "the save dialog's window cannot be read"
echo "the save dialog's mean lightness: $dialog"
[ "$dialog" -lt 128 ] || fail "the save dialog is drawn light in Dark (mean lightness $dialog)"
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
xdotool key Escape

stop_app
echo "3 passed, 0 failed"
